/*
 * Runs in two stages within one fixed-size window. The first offers the list of types; the OK
 * click then turns the same two buttons into Preview and Close and writes the file before it
 * returns. Whoever opens the dialog fills ReportObject and ReportName before that click, as
 * ExportReport reads both. The caption of the first button tells which stage the dialog is in, and
 * exported_ holds the path that Preview opens.
 */
#include "frmExport.h"

#include "core/ErrorHandler.h"
#include "core/startup/ShellHelpers.h"
#include "core/style/FormStyle.h"
#include "platform/MessageService.h"
#include "platform/ProgramFolder.h"
#include "platform/Twips.h"
#include "reports/engine/ReportClock.h"
#include "reports/export/ReportExport.h"
#include "toolkit/inputs/LookupCombo.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace qv::reports
{

namespace
{

// Empty until SetDriver fills it, and an empty std::function tests false, which is how run() falls
// back to the modal loop. The one driver is shared by all instances, so setting an empty one
// brings modal runs back.
frmExport::Driver& driver()
{
    static frmExport::Driver d;
    return d;
}

} // namespace

void frmExport::SetDriver(Driver d)
{
    driver() = std::move(d);
}

frmExport::frmExport(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmExport"));
    setWindowTitle(QStringLiteral("Export Report"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    setFont(font);
    setFixedSize(twips(6675), twips(1890));

    lblProgress_ = new QLabel(
        QStringLiteral("Please wait while the report is being exported to a file.  "), this);
    lblProgress_->setObjectName(QStringLiteral("lblProgress"));
    QFont big = font;
    big.setPointSizeF(9.75);
    lblProgress_->setFont(big);
    lblProgress_->setGeometry(twips(75), twips(120), twips(6480), twips(300));

    txtFilename_ = new QPlainTextEdit(this);
    txtFilename_->setObjectName(QStringLiteral("txtFilename"));
    txtFilename_->setAccessibleName(QStringLiteral("Exported file"));
    txtFilename_->setReadOnly(true);
    QFont plain = font;
    plain.setBold(false);
    txtFilename_->setFont(plain);
    txtFilename_->setGeometry(twips(90), twips(495), twips(6495), twips(630));
    txtFilename_->hide();

    fraExport_ = new QGroupBox(QStringLiteral("Choose the Type of Export"), this);
    fraExport_->setObjectName(QStringLiteral("fraExport"));
    QFont frame = font;
    frame.setPointSizeF(9);
    fraExport_->setFont(frame);
    fraExport_->setGeometry(twips(60), twips(75), twips(6525), twips(1185));
    // The frame lies over the progress label and the file box, being created after them, so it
    // needs a filled background. Hiding it later brings the label into view.
    fraExport_->setAutoFillBackground(true);
    cmbLookup_ = new LookupCombo(fraExport_);
    cmbLookup_->setObjectName(QStringLiteral("cmbLookup"));
    cmbLookup_->setCaption(QStringLiteral("Choose the Type of Export"));
    cmbLookup_->setGeometry(twips(802), twips(495), twips(5070), twips(330));

    const char* captions[] = {"O&K", "&Cancel"};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(QLatin1String(captions[i]), this);
        b->setObjectName(QStringLiteral("cmdAction(%1)").arg(i));
        b->setAccessibleName(QString::fromLatin1(captions[i]).remove(QLatin1Char('&')));
        // The pair stands centred: 1230 + 90 + 1230 makes 2550 twips, and (6675 - 2550) / 2 is
        // about 2062.
        b->setGeometry(twips(i == 0 ? 2062 : 3382), twips(1365), twips(1230), twips(420));
        connect(b, &QPushButton::clicked, this, [this, i] { cmdAction_Click(i); });
        cmdAction_[i] = b;
    }
    cmdAction_[0]->setDefault(true);

    // Form_Load
    SkipOnFailure([&] {
        cmbLookup_->setTwoColumnDisplay(false);
        cmbLookup_->clearRows();
        // The second column is the key handed to ExportReport. The prompt's "-1" does not get that
        // far, since the click handler accepts rows from index 1 on.
        const char* rows[][2] = {
            {"Select an export type...", "-1"},         {"HTML - HyperText Markup Language", "HTM"},
            {"PDF  - Portable Document Format", "PDF"}, {"RTF  - Rich Text Format", "RTF"},
            {"TIFF - Multi-Page Tiff Image", "TIF"},    {"TXT  - Delimited Text File", "TXT"},
            {"XLS  - Microsoft Excel", "XLS"},
        };
        for (const auto& r : rows)
            cmbLookup_->addRow(QLatin1String(r[0]), QLatin1String(r[1]));
        cmbLookup_->setSelectedIndex(0);
    });
    SkipOnFailure([&] {
        lblProgress_->setText(QStringLiteral("Please wait while the report is being generated."));
    });
    SkipOnFailure([&] { ApplyFormColor(this); });
}

// The stamp follows the trimmed name without a separator: "Budget" at 14:07:09 ends in "_140709"
// before the extension. The clock is read on each call, so a caller that needs the path twice must
// keep the result.
QString frmExport::ExportFileName(const QString& reportName, const QString& key)
{
    return ProgramPath(QStringLiteral("Export")) + QLatin1Char('/') + reportName.trimmed() +
           ReportNow().toString(QStringLiteral("MMddyy_HHmmss")) + ExportExtension(key);
}

void frmExport::run()
{
    if (driver())
        driver()(*this);
    else
        exec();
}

// For an export that cannot finish: Preview stays hidden, so Close moves to the middle of the row,
// about (6675 - 1230) / 2 = 2722 twips from the left, at its old height.
void frmExport::centreClose()
{
    cmdAction_[1]->move((width() - cmdAction_[1]->width()) / 2, cmdAction_[1]->y());
    cmdAction_[1]->show();
}

void frmExport::cmdAction_Click(int index)
{
    if (index == 1) {
        SkipOnFailure([&] { close(); });
        return;
    }
    // The caption is the stage marker, so this text must match the one set below, ampersand
    // included.
    if (cmdAction_[0]->text() == QLatin1String("&Preview")) {
        if (exported_.isEmpty()) {
            cmdAction_[0]->setEnabled(false);
            MsgBox(QStringLiteral("Path not given.  Unable to open file."), vbExclamation,
                   QStringLiteral("Path Missing"));
        } else {
            SkipOnFailure([&] { ShellExecuteFile(QStringLiteral("OPEN"), exported_, 0, 0, 1); });
        }
        return;
    }
    // Index 0 is the prompt and a negative index means no row; both send the focus back to the
    // list.
    if (cmbLookup_->selectedIndex() > 0) {
        const QString key = cmbLookup_->rowKey(cmbLookup_->selectedIndex());
        // Both buttons stay hidden while ExportReport runs; it shows them again itself, according
        // to the outcome.
        cmdAction_[0]->hide();
        cmdAction_[1]->hide();
        cmdAction_[0]->setText(QStringLiteral("&Preview"));
        cmdAction_[1]->setText(QStringLiteral("&Close"));
        // The constructor gave the buttons fixed accessible names, which do not follow setText;
        // without this a screen reader would still say "OK" and "Cancel".
        cmdAction_[0]->setAccessibleName(QStringLiteral("Preview"));
        cmdAction_[1]->setAccessibleName(QStringLiteral("Close"));
        fraExport_->hide();
        ExportReport(key);
    } else {
        SkipOnFailure([&] { cmbLookup_->setFocus(); });
    }
}

void frmExport::ExportReport(const QString& key)
{
    ErrorScope es(QStringLiteral("frmExport-ExportReport"));
    try {
        es.at(10);
        lblProgress_->setText(QStringLiteral("Please wait while the report is being generated."));
        txtFilename_->clear();
        // Forgets an earlier result first, so that a failed run cannot leave Preview pointing at
        // the previous file.
        exported_.clear();
        es.at(20);
        if (!ReportObject) {
            MsgBox(QStringLiteral("Report was not created. Unable to proceed with export."),
                   vbCritical, QStringLiteral("Error"));
            centreClose();
            return;
        }
        es.at(30);
        lblProgress_->setText(
            QStringLiteral("Please wait while the report is being exported to a file."));
        // setText only schedules a paint, and WriteExport keeps the event loop waiting; repaint
        // puts the message on screen at once.
        lblProgress_->repaint();
        es.at(40);
        QDir().mkpath(ProgramPath(QStringLiteral("Export")));
        es.at(50);
        // Taken once and reused for writing, display and Preview: a second call could fall in the
        // next second and name another file.
        const QString file = ExportFileName(ReportName, key);
        WriteExport(*ReportObject, key, file);
        es.at(60);
        lblProgress_->setText(QStringLiteral("Report exported to: "));
        txtFilename_->setPlainText(QDir::toNativeSeparators(file));
        txtFilename_->show();
        // Set after WriteExport has returned without throwing, so a path here means a finished
        // export.
        exported_ = file;
        cmdAction_[0]->show();
        cmdAction_[1]->show();
    } catch (...) {
        // A failure ends with the dialog closing, unlike a null report, which leaves it open with
        // Close alone.
        es.report();
        SkipOnFailure([&] { centreClose(); });
        SkipOnFailure([&] { close(); });
    }
}

} // namespace qv::reports
