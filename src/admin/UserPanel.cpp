#include "UserPanel.h"

#include "core/forms/ComboLists.h"

namespace qv::admin
{

using records::ComboSource;
using records::InputKind;
using records::InputSpec;

namespace
{

constexpr int kLeft = 1665;   // inputs start here, labels end before it
constexpr int kRow = 405;     // one row of the panel
constexpr int kWide = 3855;   // an input that stretches with the frame
constexpr int kHeight = 315;

InputSpec input(InputKind kind, int index, const char* column, const char* caption, int row,
                int width = kWide, int left = kLeft)
{
    InputSpec s;
    s.kind = kind;
    s.index = index;
    s.column = QString::fromLatin1(column);
    s.caption = QString::fromLatin1(caption);
    s.geometry = QRect(left, 300 + row * kRow, width, kHeight);
    return s;
}

InputSpec text(int index, const char* column, const char* caption, int row, int maxLength,
               bool stretch, int width = kWide, int left = kLeft)
{
    InputSpec s = input(InputKind::Text, index, column, caption, row, width, left);
    s.maxLength = maxLength;
    if (stretch)
        s.tag = QStringLiteral("1");
    return s;
}

InputSpec list(int index, const char* column, const char* caption, int row, ComboSource source,
               int arg)
{
    InputSpec s = input(InputKind::Combo, index, column, caption, row);
    s.tag = QStringLiteral("1");
    s.source = source;
    s.sourceArg = arg;
    return s;
}

} // namespace

records::PageDescription UserPanelDescription()
{
    records::PageDescription d;
    d.className = QStringLiteral("ctlSecurity");
    d.pageCode = QStringLiteral("SE");
    d.width = 5730;
    d.height = 7200;
    d.frames = {{QStringLiteral("fraControls"),
                 QStringLiteral("Security"),
                 QRect(0, 0, 5730, 7150),
                 {InputKind::Text, kFirstName}}};
    d.labelPrefix = QStringLiteral("lblVendor");
    InputSpec userId = text(kUserId, "user_id", "User ID:", 7, 15, false, 1935);
    InputSpec password = text(kPassword, "password", "Password:", 8, 15, false, 1935);
    InputSpec confirm = text(kConfirm, "password", "Confirm Password:", 9, 15, false, 1935);
    InputSpec level = list(kLevelList, "security_level", "Security Level :", 10, ComboSource::None, 0);
    level.labelName = QStringLiteral("lblDisplay(0)");
    InputSpec approval = list(kApprovalList, "approval_level", "", 16, ComboSource::None, 0);
    approval.hidden = true;
    InputSpec email = text(5, "e_mail", "", 3, 60, true);
    // In the Part's tab order: name and contact, login, status.
    d.inputs = {
        text(kFirstName, "first_name", "User Name:", 0, 15, false, 1500),
        text(kMidInitial, "mid_initial", "", 0, 1, false, 330, kLeft + 1545),
        text(kLastName, "last_name", "", 0, 15, true, 1935, kLeft + 1920),
        text(4, "title", "Title:", 1, 40, true),
        list(kOfficeList, "user_office", "Office:", 2, ComboSource::Table, ComboOffices),
        email,
        input(InputKind::Phone, 0, "user_phone", "Phone #", 4, 1500),
        text(6, "user_phone_extension", "Ext:", 4, 5, false, 735, kLeft + 2220),
        input(InputKind::Phone, 1, "fax", "Fax #", 5, 1500),
        userId,
        password,
        confirm,
        level,
        list(kStatusList, "status", "Status:", 12, ComboSource::Lookup, 76),
        input(InputKind::Date, 0, "status_date", "Status Date:", 13, 1500),
        input(InputKind::Date, 1, "expiration_date", "Expiration Date:", 14, 1500),
        list(kSupervisorList, "supervisor_id", "Supervisor:", 15, ComboSource::None, 0),
        text(kRemarks, "remarks", "Remarks:", 16, 255, true),
        approval,
    };
    // The rules lie between the groups.
    d.lines = {{QStringLiteral("Line1"), 0, 120, 5610, 300 + 6 * kRow + 60, QStringLiteral("1")},
               {QStringLiteral("Line2"), 0, 120, 5610, 300 + 11 * kRow + 60, QStringLiteral("1")}};
    d.keyRule = records::KeyRule::InputTrimmed;
    d.keyInput = {InputKind::Text, kUserId};
    d.homeInput = {InputKind::Text, kFirstName};
    return d;
}

const QStringList& SecurityColumns()
{
    static const QStringList columns{
        QStringLiteral("user_id"),         QStringLiteral("first_name"),
        QStringLiteral("mid_initial"),     QStringLiteral("last_name"),
        QStringLiteral("title"),           QStringLiteral("e_mail"),
        QStringLiteral("user_phone_extension"), QStringLiteral("remarks"),
        QStringLiteral("password"),        QStringLiteral("status_date"),
        QStringLiteral("expiration_date"), QStringLiteral("user_phone"),
        QStringLiteral("fax"),             QStringLiteral("user_office"),
        QStringLiteral("status"),          QStringLiteral("supervisor_id"),
        QStringLiteral("security_level"),  QStringLiteral("approval_level")};
    return columns;
}

QString UserPanelSelect(const QString& quotedUserId)
{
    return QStringLiteral("select user_id, first_name, mid_initial, last_name, title, e_mail, "
                          "user_phone_extension, remarks, '' as password, '' as confirm_password, "
                          "status_date, expiration_date, user_phone, fax, user_office, status, "
                          "supervisor_id, security_level, approval_level from security "
                          "where user_id = ") +
           quotedUserId;
}

} // namespace qv::admin
