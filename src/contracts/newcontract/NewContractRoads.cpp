// The two roads of the new-contract dialog: the typed number alone, and the
// copy of a proposal.

#include "frmNewContract.h"

#include "contracts/ops/ContractKeys.h"
#include "core/ErrorHandler.h"
#include "core/database/Database.h"
#include "core/database/Sql.h"
#include "core/loader/WindowCalls.h"
#include "core/loader/WindowLoader.h"
#include "platform/MessageService.h"

#include <QRegularExpression>

namespace qv
{

namespace
{

constexpr int kMaxNumberLength = 15;
const QString kAskAgain = QStringLiteral("\r\nDo you wish to enter a different number?");

// The leading number of a text, as the system reads a number out of text:
// blanks skipped, an optional sign, digits and one decimal point; 0 when
// nothing can be read.
double leadingNumber(const QString& text)
{
    QString t = text;
    t.remove(QLatin1Char(' '));
    static const QRegularExpression re(QStringLiteral("^[-+]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch m = re.match(t);
    return m.hasMatch() ? m.captured(0).toDouble() : 0.0;
}

// The proposal's value when it reads as a number above 0, else the number 0.
QVariant positiveOrZero(const RecordSet& proposal, const QString& field)
{
    const QVariant value = proposal.value(field);
    return leadingNumber(GetFieldValue(value, false, false)) > 0 ? value : QVariant(0);
}

bool askAgain(const QString& text, const QString& title)
{
    return MsgBox(text + kAskAgain, vbOKCancel, title) == vbOK;
}

// Restores the pointer however the copy ends.
class BusyPointer
{
public:
    explicit BusyPointer(QWidget* w) : w_(w) { w_->setCursor(Qt::WaitCursor); }
    ~BusyPointer() { w_->unsetCursor(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    QWidget* w_;
};

} // namespace

void frmNewContract::Create()
{
    ErrorScope es(QStringLiteral("frmNewContract-Create"));
    try {
        es.at(10);
        if (MsgBox(QStringLiteral("Would you like to create a new contract from an existing "
                                  "Proposal?"),
                   vbYesNo | vbQuestion, QStringLiteral("Add Contract")) == vbYes) {
            es.at(20);
            unloaded_ = false;
            LoadListView();
            show();
            raise();
            activateWindow();
            return;
        }
        es.at(30);
        const QString number = CreateContract();
        if (!number.isEmpty()) {
            es.at(40);
            rs_->addNew();
            rs_->setValue(QStringLiteral("contract_number"), number);
            rs_->update();
            rs_->close();
            rs_.reset();
            es.at(50);
            openContract(number);
        }
    } catch (...) {
        es.report();
    }
    // The direct road never shows the dialog.
    unload();
}

QString frmNewContract::CreateContract()
{
    ErrorScope es(QStringLiteral("frmNewContract-CreateContract"));
    try {
        QString text = QStringLiteral(" ");
        for (;;) {
            es.at(10);
            const std::optional<QString> answer =
                InputBox(QStringLiteral("Please enter a Contract Number and press OK."),
                         QStringLiteral("Enter Contract Number"), text);
            if (!answer || answer->isEmpty())
                return {};
            text = *answer;
            es.at(20);
            if (answer->trimmed().isEmpty()) {
                if (askAgain(QStringLiteral("Contract Number can not spaces."),
                             QStringLiteral("Invalid Key")))
                    continue;
                return {};
            }
            if (answer->size() > kMaxNumberLength) {
                if (askAgain(QStringLiteral("Contract Number can not be larger than 15 "
                                            "characters."),
                             QStringLiteral("Invalid Key")))
                    continue;
                return {};
            }
            const QString number = answer->trimmed();
            // A number the navigation tree would take for one of its own
            // entries would open the wrong thing there.
            if (contractkeys::IsReservedContractNumber(number)) {
                if (askAgain(contractkeys::ReservedContractNumberText(),
                             QStringLiteral("Invalid Key")))
                    continue;
                return {};
            }
            es.at(30);
            rs_ =
                BuildRecordSet(QStringLiteral("select * from contracts where contract_number = ") +
                                   Sql::quote(number),
                               false, false, true, QStringLiteral("contracts"));
            if (!rs_)
                return {};
            if (rs_->eof())
                return number;
            es.at(40);
            rs_->close();
            rs_.reset();
            text = number;
            if (!askAgain(QStringLiteral("Contract Number already exists. "),
                          QStringLiteral("Duplicate Key")))
                return {};
        }
    } catch (...) {
        es.report();
        rs_.reset();
        return {};
    }
}

void frmNewContract::ViewRecord(const QString& proposalNumber)
{
    ErrorScope es(QStringLiteral("frmNewContract-ViewRecord"));
    RecordSetPtr proposal;
    try {
        es.at(10);
        const BusyPointer busy(this);
        es.at(20);
        proposal =
            BuildRecordSet(QStringLiteral("select * from proposals where proposal_number = ") +
                               Sql::quote(proposalNumber),
                           false, true, true, QStringLiteral("proposals"));
        if (!proposal) {
            MsgBox(QStringLiteral("Error Retrieving Data from the following Table: proposals\r\n"
                                  "Unloading Form."),
                   vbCritical | vbOKOnly, QStringLiteral("Error"));
            unload();
            return;
        }
        // A proposal that was deleted since the list was filled: nothing
        // to copy, and the dialog stays for another choice.
        if (proposal->eof())
            return;
        es.at(30);
        const QString number = CreateContract();
        if (number.isEmpty())
            return;
        es.at(40);
        const RecordSet& p = *proposal;
        // A Null value is copied as an empty text, not as Null.
        auto text = [&p](const char* field) {
            const QString value = GetFieldValue(p, QLatin1String(field), false, false);
            return value.isNull() ? QStringLiteral("") : value;
        };
        rs_->addNew();
        rs_->setValue(QStringLiteral("contract_number"), number);
        rs_->setValue(QStringLiteral("proposal_number"), proposalNumber);
        rs_->setValue(QStringLiteral("title"), text("title"));
        rs_->setValue(QStringLiteral("contract_description"), text("description"));
        rs_->setValue(QStringLiteral("project_number"), text("project_number"));
        rs_->setValue(QStringLiteral("vendor_number"),
                      positiveOrZero(p, QStringLiteral("vendor_selected")));
        rs_->setValue(QStringLiteral("doc_reference"),
                      positiveOrZero(p, QStringLiteral("doc_reference")));
        rs_->setValue(QStringLiteral("special_instructions"), text("special_instructions"));
        // An ownerless proposal gives an ownerless contract (Null), which the
        // owner filters of the lists show to every user.
        const QString owner = text("owner_id");
        rs_->setValue(QStringLiteral("owner_id"), owner.isEmpty() ? QVariant() : QVariant(owner));
        rs_->update();
        es.at(50);
        openContract(number);
        es.at(60);
        rs_->close();
        rs_.reset();
        proposal.reset();
    } catch (...) {
        es.report();
        // The row that was not stored is dropped with its record set; the
        // dialog stays.
        rs_.reset();
        return;
    }
    unload();
}

void frmNewContract::openContract(const QString& number)
{
    // Only the number crosses to the contract window.
    if (LoadForm(QStringLiteral("frmContracts"), true) > 0)
        recordwindow::GetRecord(FindOpenForm(QStringLiteral("frmContracts")), number);
}

} // namespace qv
