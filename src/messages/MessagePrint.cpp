/*
 * Prints messages by running a fixed layout over the rows of a statement and handing the finished
 * document to the preview window. The layout's field names are the column names the statement must
 * deliver, so the two have to change together. A print reads the rows first and ends with a notice
 * when there are none; otherwise it sets the heading texts, runs the report and shows the result.
 */
#include "MessagePrint.h"

#include "core/database/Database.h"
#include "platform/MessageService.h"
#include "reports/engine/ReportRun.h"
#include "reports/layouts/CompanyHeader.h"
#include "reports/windows/ReportPreview.h"
#include "reports/windows/ReportRunPath.h"

namespace qv::messages
{

using namespace reports;

std::shared_ptr<const Layout> MessageLayout()
{
    // Built on the first call and shared by the later ones; it is const because every print reads
    // the same object.
    static const std::shared_ptr<const Layout> layout = [] {
        auto l = std::make_shared<Layout>();
        l->name = QStringLiteral("arMessage");
        AddReportFrame(*l, QStringLiteral("Messages"));
        l->pageHeader.name = QStringLiteral("PageHeader");
        l->detail.name = QStringLiteral("Detail");
        // Captions end at 1400 and values start at 1500, a gap of 100; the width lets a value
        // reach the right edge of the printable area.
        const int caption = 1400, value = 1500, width = PrintableWidth(l->orientation) - value;
        // The field is appended after its label, so controls.last() is the field of the row added
        // last.
        const auto row = [&](const char* name, const char* text, const char* field, int top,
                             int height, const QString& format = QString()) {
            l->detail.controls << MakeLabel(QStringLiteral("lbl") + QLatin1String(name),
                                            QLatin1String(text), 0, top, caption, 250, 9, true,
                                            Qt::AlignRight)
                               << MakeField(QStringLiteral("txt") + QLatin1String(name),
                                            QLatin1String(field), value, top, width, height, 9,
                                            false, Qt::AlignLeft, format);
        };
        row("MessageTime", "Date/Time:", "message_time", 60, 250,
            QStringLiteral("mm/dd/yyyy hh:nn AMPM"));
        row("From", "From:", "MessageFrom", 330, 250);
        row("Subject", "Subject:", "message_subject", 600, 250);
        row("Message", "Message:", "message_text", 870, 750);
        // A long message grows its block rather than being cut.
        l->detail.controls.last().canGrow = true;
        l->detail.controls.last().wordWrap = true;
        // The message field ends at 870 + 750 = 1620, which leaves 120 before the next block.
        l->detail.height = 1740;
        return l;
    }();
    return layout;
}

bool PrintMessages(const QString& statement, bool currentOnly)
{
    RecordSetPtr rs = BuildRecordSet(statement, true, true, true);
    if (!rs || rs->eof()) {
        if (rs)
            rs->close();
        MsgBox(QStringLiteral("No message found to print."), vbInformation | vbOKOnly,
               QStringLiteral("No Messages"));
        return false;
    }
    ReportRun run(*MessageLayout());
    run.setText(QStringLiteral("txtDateTime"), PrintTimeText());
    run.setText(QStringLiteral("lblReportTitle"),
                currentOnly ? QStringLiteral("Message") : QStringLiteral("Messages"));
    // rows takes rs over, so rs is not to be used from here on.
    RecordSetRows rows(std::move(rs));
    Document doc = run.run(&rows);
    doc.title = QStringLiteral("Messages");
    ReportPreview::show(MessageLayout()->name, QStringLiteral("Messages"), std::move(doc));
    return true;
}

} // namespace qv::messages
