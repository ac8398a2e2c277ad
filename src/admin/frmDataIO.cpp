/*
 * Leads the user through an import or export of database tables on four pages, of which setPage
 * shows one at a time. Import takes pages 1 and 3, export pages 1, 2 and 4. Next and Previous go
 * through cmdAction_Click, which lets ValidateWizardPage record the choice and then MoveWizardPage
 * find the next page from it and prepare its lists and file name. The last page of each path does
 * its work in the click handler itself, with setBusy closing the buttons before and opening them
 * after. `allTables_` records a confirmed full export and overrides the selection in the lists.
 */
#include "frmDataIO.h"

#include "ExportTables.h"
#include "ImportFile.h"
#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/database/Export.h"
#include "core/loader/WindowLoader.h"
#include "platform/MessageService.h"
#include "platform/ProgramFolder.h"
#include "platform/Twips.h"
#include "platform/WholeFile.h"
#include "toolkit/clsDIALOGS.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace qv::admin
{

namespace
{

// Page numbers in the order each path visits them, indexed by `pagePosition_` less 1.
// MoveWizardPage holds their lengths, 2 and 3, as literals, so a page added here needs a change
// there.
const int kImportPages[] = {1, 3};
const int kExportPages[] = {1, 2, 4};

void paint(QWidget* w, const QColor& color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::ButtonText, color);
    w->setPalette(p);
}

// `bar` and `status` have no initial value; cmdExport_Click sets both before the first table is
// written, and neither is owned here.
struct ExportBar : ExportProgress {
    QProgressBar* bar;
    QLabel* status;
    void setMaximum(int m) override { bar->setMaximum(m); }
    void setValue(int v) override { bar->setValue(v); }
    void setVisible(bool v) override { bar->setVisible(v); }
    void setStatus(const QString& t) override
    {
        status->setText(t);
        // The export runs inside a click handler without returning to the event loop, so the text
        // is drawn at once instead of waiting for it.
        status->repaint();
    }
};

struct ImportBar : ImportProgress {
    QProgressBar* bar;
    QLabel* status;
    void setStatus(const QString& t) override
    {
        bar->show();
        status->setText(t);
        status->repaint();
    }
    // The row number is not used, as the bar only shows that work goes on. It runs in a circle:
    // with the maximum of 20 set in buildPages, 19 goes to 20 and 20 to (20 + 1) % 21, which is 0.
    void setRow(qint64) override { bar->setValue((bar->value() + 1) % (bar->maximum() + 1)); }
};

// Whether a file's own name has an extension: a dot in one of its folders
// (".local") says nothing of the file.
bool HasFileExtension(const QString& path)
{
    return QFileInfo(path).fileName().contains(QLatin1Char('.'));
}

} // namespace

frmDataIO::frmDataIO(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmDataIO"));
    setWindowTitle(QStringLiteral("Import/Export Data"));
    setProperty("MDIChild", false);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    buildPages();
    ErrorScope es(QStringLiteral("frmDataIO_Load"));
    try {
        cmdAction_[2]->setEnabled(false);
        // Index 0 is the import and 1 the export in `txtInput_` and `cmdFind_`. Neither text has
        // an extension yet; defaultFile adds it when the page is opened and the format is known.
        txtInput_[1]->setText(ProgramFolder() + QStringLiteral("/Export"));
        txtInput_[0]->setText(ProgramFolder() + QStringLiteral("/Import"));
        fraFormat_->setEnabled(false);
        lblGuid_[1]->setEnabled(false);
        optFormat_[3]->hide();
        setPage(1);
    } catch (...) {
        es.report();
    }
    setFixedSize(sizeHint().expandedTo(QSize(twips(7800), twips(6600))));
}

frmDataIO::~frmDataIO()
{
    RefreshTabs();
}

void frmDataIO::buildPages()
{
    auto* layout = new QVBoxLayout(this);
    auto* header = new QLabel(QStringLiteral("Welcome to the Import and Export Wizard"), this);
    header->setObjectName(QStringLiteral("lblHeader"));
    QFont big = header->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 3);
    header->setFont(big);
    auto* message = new QLabel(QStringLiteral("This wizard will step you through the process of "
                                              "either importing or exporting Quorvane database "
                                              "information."),
                               this);
    message->setObjectName(QStringLiteral("lblMessage"));
    message->setWordWrap(true);
    layout->addWidget(header);
    layout->addWidget(message);

    // Keeps each label under its number, since later code needs some of them again: 1 is enabled
    // with the formats, 2 to 5 lend their texts as accessible names, and 6 and 7 carry the status
    // of export and import.
    auto guide = [this](int n, const char* text, QWidget* parent) {
        lblGuid_[n] = new QLabel(QLatin1String(text), parent);
        lblGuid_[n]->setObjectName(QStringLiteral("lblGuid(%1)").arg(n));
        lblGuid_[n]->setWordWrap(true);
        return lblGuid_[n];
    };
    // All four pages share one layout; a hidden widget takes no room in it, so the visible page
    // fills the space. The arrays for pages, choices and formats count from 1.
    for (int p = 1; p <= 4; ++p) {
        fraBack_[p] = new QWidget(this);
        fraBack_[p]->setObjectName(QStringLiteral("fraBack(%1)").arg(p));
        layout->addWidget(fraBack_[p], 1);
    }

    // Page 1: import or export, and the format.
    {
        auto* v = new QVBoxLayout(fraBack_[1]);
        v->addWidget(guide(0, "Please make a selection below:", fraBack_[1]));
        const char* choices[] = {"", "Import Quorvane information from a previous export.",
                                 "Export Quorvane information for backup and import purposes."};
        for (int i = 1; i <= 2; ++i) {
            optWizard_[i] = new QRadioButton(QLatin1String(choices[i]), fraBack_[1]);
            optWizard_[i]->setObjectName(QStringLiteral("optWizard(%1)").arg(i));
            optWizard_[i]->setProperty("Tag", QString::number(i));
            v->addWidget(optWizard_[i]);
            connect(optWizard_[i], &QRadioButton::clicked, this, [this, i] {
                fraFormat_->setEnabled(true);
                lblGuid_[1]->setEnabled(true);
                for (int n = 1; n <= 2; ++n)
                    paint(optWizard_[n], n == i ? Qt::blue : Qt::black);
            });
        }
        v->addWidget(
            guide(1, "Please make a selection below and click 'Next' to continue:", fraBack_[1]));
        fraFormat_ = new QGroupBox(QStringLiteral("Format Style"), fraBack_[1]);
        fraFormat_->setObjectName(QStringLiteral("fraFormat"));
        auto* f = new QVBoxLayout(fraFormat_);
        const char* formats[] = {"", "Tab Delimited Values", "Comma Seperated Values (.csv)",
                                 "XML"};
        for (int i = 1; i <= 3; ++i) {
            optFormat_[i] = new QRadioButton(QLatin1String(formats[i]), fraFormat_);
            optFormat_[i]->setObjectName(QStringLiteral("optFormat(%1)").arg(i));
            f->addWidget(optFormat_[i]);
            // Checking a button from code would not change `formatChoice_`, since setChecked emits
            // no clicked signal. cmdExport_Click takes the delimiter from it, while extension()
            // and ValidateWizardPage look at the buttons, so the two must agree.
            connect(optFormat_[i], &QRadioButton::clicked, this, [this, i] {
                for (int n = 1; n <= 3; ++n)
                    paint(optFormat_[n], n == i ? Qt::blue : Qt::black);
                formatChoice_ = i;
            });
        }
        v->addWidget(fraFormat_);
        v->addStretch();
    }

    // Page 2: tables and fields.
    {
        auto* g = new QGridLayout(fraBack_[2]);
        g->addWidget(guide(2, "Please choose a single Table or select all Tables:", fraBack_[2]), 0,
                     0);
        g->addWidget(guide(3, "Please choose which Fields you want to Export:", fraBack_[2]), 0, 1);
        lstTable_ = new QListWidget(fraBack_[2]);
        lstTable_->setObjectName(QStringLiteral("lstTable"));
        lstTable_->setAccessibleName(lblGuid_[2]->text());
        lstTable_->setSelectionMode(QAbstractItemView::MultiSelection);
        lstField_ = new QListWidget(fraBack_[2]);
        lstField_->setObjectName(QStringLiteral("lstField"));
        lstField_->setAccessibleName(lblGuid_[3]->text());
        lstField_->setSelectionMode(QAbstractItemView::MultiSelection);
        g->addWidget(lstTable_, 1, 0);
        g->addWidget(lstField_, 1, 1);
        for (int i = 0; i < 2; ++i) {
            chkAll_[i] = new QCheckBox(QStringLiteral("All"), fraBack_[2]);
            chkAll_[i]->setObjectName(QStringLiteral("chkAll(%1)").arg(i));
            chkAll_[i]->setToolTip(QStringLiteral("Select or deselect all items"));
            chkAll_[i]->setAccessibleName(i == 0 ? QStringLiteral("Select or deselect all tables")
                                                 : QStringLiteral("Select or deselect all fields"));
            g->addWidget(chkAll_[i], 2, i);
            connect(chkAll_[i], &QCheckBox::clicked, this, [this, i] { chkAll_Click(i); });
        }
        connect(lstTable_, &QListWidget::itemClicked, this, &frmDataIO::lstTable_Click);
        connect(lstField_, &QListWidget::itemClicked, this, [this] {
            // An empty list is excluded, or 0 selected of 0 would tick the box.
            const bool all =
                lstField_->count() > 0 && lstField_->selectedItems().size() == lstField_->count();
            // While this is set chkAll_Click returns at once, so a box that only mirrors the
            // selection cannot change it.
            suppressCheck_ = true;
            chkAll_[1]->setChecked(all);
            suppressCheck_ = false;
        });
    }

    // Pages 3 and 4: the file, the button and the progress.
    for (int n = 0; n < 2; ++n) {
        // The loop builds page 3 for n = 0 and page 4 for n = 1, with the same layout. `n` is also
        // the index that cmdFind_Click gets and under which the path box is stored.
        QWidget* page = fraBack_[n == 0 ? 3 : 4];
        auto* g = new QGridLayout(page);
        g->addWidget(guide(n == 0 ? 4 : 5,
                           n == 0 ? "Please locate the file to import data:"
                                  : "Please choose a location for the output file:",
                           page),
                     0, 0, 1, 2);
        txtInput_[n] = new QLineEdit(page);
        txtInput_[n]->setObjectName(QStringLiteral("txtInput(%1)").arg(n));
        txtInput_[n]->setAccessibleName(lblGuid_[n == 0 ? 4 : 5]->text());
        cmdFind_[n] = new QPushButton(QStringLiteral("..."), page);
        cmdFind_[n]->setObjectName(QStringLiteral("cmdFind(%1)").arg(n));
        cmdFind_[n]->setToolTip(
            n == 0 ? QStringLiteral("Press this button to choose a file to import")
                   : QStringLiteral("Press this button to choose a location to export"));
        cmdFind_[n]->setAccessibleName(cmdFind_[n]->toolTip());
        g->addWidget(txtInput_[n], 1, 0);
        g->addWidget(cmdFind_[n], 1, 1);
        connect(cmdFind_[n], &QPushButton::clicked, this, [this, n] { cmdFind_Click(n); });
        auto* run = new QPushButton(
            n == 0 ? QStringLiteral("Perform Import") : QStringLiteral("Perform Export"), page);
        run->setAccessibleName(run->text());
        g->addWidget(run, 2, 0, 1, 2, Qt::AlignLeft);
        // A blank path disables the button that would use it. The constructor sets its default
        // texts after this connection, so they pass through it as well.
        connect(txtInput_[n], &QLineEdit::textChanged, run,
                [run](const QString& t) { run->setEnabled(!t.trimmed().isEmpty()); });
        if (n == 0) {
            cmdImport_ = run;
            cmdImport_->setObjectName(QStringLiteral("cmdImport"));
            connect(run, &QPushButton::clicked, this, &frmDataIO::cmdImport_Click);
            pIRecord_ = new QProgressBar(page);
            pIRecord_->setObjectName(QStringLiteral("pIRecord"));
            pIRecord_->setRange(0, 20);
            pIRecord_->setTextVisible(false);
            pIRecord_->hide();
            g->addWidget(pIRecord_, 3, 0, 1, 2);
            g->addWidget(guide(7, "", page), 4, 0, 1, 2);
        } else {
            cmdExport_ = run;
            cmdExport_->setObjectName(QStringLiteral("cmdExport"));
            connect(run, &QPushButton::clicked, this, &frmDataIO::cmdExport_Click);
            pTables_ = new QProgressBar(page);
            pTables_->setObjectName(QStringLiteral("pTables"));
            pTables_->hide();
            pRecords_ = new QProgressBar(page);
            pRecords_->setObjectName(QStringLiteral("pRecords"));
            pRecords_->hide();
            g->addWidget(pTables_, 3, 0, 1, 2);
            g->addWidget(pRecords_, 4, 0, 1, 2);
            g->addWidget(guide(6, "", page), 5, 0, 1, 2);
        }
        g->setRowStretch(6, 1);
    }

    auto* buttons = new QHBoxLayout;
    const char* captions[] = {"&Close", "&Next", "&Previous"};
    // The index is what cmdAction_Click receives: 0 closes, 1 goes on, 2 goes back. The row below
    // shows them in another order, so the position on screen says nothing of the index.
    for (int i = 0; i < 3; ++i) {
        cmdAction_[i] = new QPushButton(QLatin1String(captions[i]), this);
        cmdAction_[i]->setObjectName(QStringLiteral("cmdAction(%1)").arg(i));
        cmdAction_[i]->setAccessibleName(QString::fromLatin1(captions[i]).remove(QLatin1Char('&')));
        connect(cmdAction_[i], &QPushButton::clicked, this, [this, i] { cmdAction_Click(i); });
    }
    buttons->addWidget(cmdAction_[0]);
    buttons->addStretch();
    buttons->addWidget(cmdAction_[2]);
    buttons->addWidget(cmdAction_[1]);
    layout->addLayout(buttons);
}

bool frmDataIO::RefreshComboLists(int)
{
    return true;
}

void frmDataIO::setPage(int page)
{
    // This is the page's number, not its place in the path: on export, page 4 is place 3 in
    // `pagePosition_`.
    currentPage_ = page;
    for (int p = 1; p <= 4; ++p)
        fraBack_[p]->setVisible(p == page);
}

void frmDataIO::cmdAction_Click(int index)
{
    if (index == 0) {
        // Posted, so the close, which deletes the window, does not run inside the button's own
        // click.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    if (ValidateWizardPage(currentPage_))
        MoveWizardPage(index == 1);
}

bool frmDataIO::ValidateWizardPage(int page)
{
    if (page != 1)
        return true;
    QString message;
    // Stored before the format is checked and before any move, since MoveWizardPage picks the path
    // by it. 0 means that neither button is checked.
    wizardChoice_ = optWizard_[1]->isChecked() ? 1 : optWizard_[2]->isChecked() ? 2 : 0;
    if (wizardChoice_ == 0)
        message = QStringLiteral("Please select either Import or Export to continue!");
    else if (!optFormat_[1]->isChecked() && !optFormat_[2]->isChecked() &&
             !optFormat_[3]->isChecked())
        message = QStringLiteral("Please choose a file format to continue!");
    if (message.isEmpty())
        return true;
    MsgBox(message, vbCritical, QStringLiteral("Invalid selection:"));
    return false;
}

QString frmDataIO::extension() const
{
    if (optFormat_[1]->isChecked())
        return QStringLiteral(".tab");
    if (optFormat_[2]->isChecked())
        return QStringLiteral(".csv");
    if (optFormat_[3]->isChecked())
        return QStringLiteral(".xml");
    return QStringLiteral(".dat");
}

void frmDataIO::defaultFile(int input, const QString& name)
{
    QLineEdit* box = txtInput_[input];
    // An existing file is taken as the user's choice and kept, whatever its extension.
    if (QFileInfo(box->text()).isFile())
        return;
    QString file = box->text().trimmed();
    // On the export page with CSV chosen, `C:/data/Export` becomes `C:/data/Export.csv`, and an
    // existing folder `C:/out.old` becomes `C:/out.old/Export.csv`. A name that already has a dot
    // and is no folder stays as it is.
    if (file.isEmpty())
        file = ProgramFolder() + QLatin1Char('/') + name + extension();
    else if (!HasFileExtension(file))
        file += extension();
    // A folder is where the file goes, never the file itself.
    if (QFileInfo(file).isDir())
        file = QDir(file).filePath(name + extension());
    box->setText(file);
}

void frmDataIO::MoveWizardPage(bool forward)
{
    // Both paths start with page 1, so a changed choice needs no reset of the position. On export,
    // Next at place 2 gives 3, and pages[2] is page 4; the two tests below keep the place between
    // 1 and `last`.
    const int* pages = wizardChoice_ == 1 ? kImportPages : kExportPages;
    const int last = wizardChoice_ == 1 ? 2 : 3;
    if (forward && pagePosition_ < last)
        ++pagePosition_;
    else if (!forward && pagePosition_ >= 2)
        --pagePosition_;
    setPage(pages[pagePosition_ - 1]);
    cmdAction_[1]->setEnabled(true);
    cmdAction_[2]->setEnabled(currentPage_ != 1);
    if (currentPage_ == 2) {
        lstField_->clear();
        LoadTableList();
        if (allTables_) {
            // Selecting from code emits no itemClicked, so neither lstTable_Click nor the question
            // of ConfirmFullExport is started again. The fields stay closed, as a full export
            // takes them all.
            lstTable_->selectAll();
            EnableFieldList(false);
        } else {
            EnableFieldList(true);
        }
    } else if (currentPage_ == 3) {
        defaultFile(0, QStringLiteral("Import"));
        cmdAction_[1]->setEnabled(false);
    } else if (currentPage_ == 4) {
        defaultFile(1, QStringLiteral("Export"));
        cmdAction_[1]->setEnabled(false);
    }
}

void frmDataIO::LoadTableList()
{
    if (NoDatabase)
        return;
    SkipOnFailure([&] {
        lstTable_->clear();
        // A table is offered when the database has it and the user's level allows it. The lookup
        // is in lower case, so ExportTables has to name its tables that way, while the list shows
        // the database's spelling.
        const QStringList wanted = ExportTables(SecurityLevel);
        for (const QString& table : GetTableList())
            if (wanted.contains(table.toLower()))
                lstTable_->addItem(table);
    });
}

void frmDataIO::lstTable_Click()
{
    const bool all =
        lstTable_->count() > 0 && lstTable_->selectedItems().size() == lstTable_->count();
    suppressCheck_ = true;
    chkAll_[0]->setChecked(all);
    suppressCheck_ = false;
    LoadFieldList();
}

void frmDataIO::LoadFieldList()
{
    lstField_->clear();
    QListWidgetItem* current = lstTable_->currentItem();
    if (current && current->isSelected()) {
        // `1 = 0` is true for no row, so the query returns the column names without any data.
        SkipOnFailure([&] {
            // Every column, keys included, so that what is exported imports back.
            RecordSetPtr rs = BuildRecordSet(QStringLiteral("select * from ") + current->text() +
                                                 QStringLiteral(" where 1 = 0"),
                                             true, false, false);
            if (rs)
                for (int i = 0; i < rs->fieldCount(); ++i)
                    lstField_->addItem(rs->fieldName(i));
        });
        // Remembers whose fields are listed, and cmdExport_Click compares it with the one selected
        // table before it uses the chosen fields.
        lstField_->setProperty("table", current->text());
    }
    if (lstField_->count() == 0 && chkAll_[1]->isChecked()) {
        suppressCheck_ = true;
        chkAll_[1]->setChecked(false);
        suppressCheck_ = false;
    }
}

void frmDataIO::chkAll_Click(int index)
{
    if (suppressCheck_)
        return;
    QListWidget* list = index == 0 ? lstTable_ : lstField_;
    if (chkAll_[index]->isChecked()) {
        list->selectAll();
        // Ticking all tables needs an answer first: ConfirmFullExport either goes on to the file
        // page or takes the selection back.
        if (index == 0)
            ConfirmFullExport();
    } else {
        list->clearSelection();
        if (index == 0) {
            allTables_ = false;
            EnableFieldList(true);
        }
    }
}

void frmDataIO::ConfirmFullExport()
{
    if (MsgBox(QStringLiteral("Assume you want to perform a full export of all fields for each "
                              "table?"),
               vbYesNo | vbInformation, QStringLiteral("Full database export:")) == vbYes) {
        allTables_ = true;
        EnableFieldList(false);
        cmdAction_Click(1);
        return;
    }
    allTables_ = false;
    // Undoes what chkAll_Click has just selected; unticking from code emits no clicked signal and
    // does not call it again.
    chkAll_[0]->setChecked(false);
    lstTable_->clearSelection();
    EnableFieldList(true);
}

void frmDataIO::EnableFieldList(bool on)
{
    lstField_->setEnabled(on);
    chkAll_[1]->setEnabled(on);
}

void frmDataIO::cmdFind_Click(int index)
{
    SkipOnFailure([&] {
        // `own` outlives the dialog calls below and is filled only when the shared Dialogs object
        // is no clsDIALOGS; it frees the private one when the block ends.
        std::unique_ptr<clsDIALOGS> own;
        auto* dialogs = qobject_cast<clsDIALOGS*>(Dialogs);
        if (!dialogs) {
            own = std::make_unique<clsDIALOGS>();
            own->setBlnUsePersistence(false);
            dialogs = own.get();
        }
        dialogs->setStrInitialDir(QString());
        dialogs->setLngHWnd(this);
        QString filter = QStringLiteral("All Files (*.*)|*.*|Text Files (*.TXT)|*.TXT|");
        if (optFormat_[1]->isChecked())
            filter += QStringLiteral("Tab Delimited Files (*.TAB)|*.TAB|");
        else if (optFormat_[2]->isChecked())
            filter += QStringLiteral("Comma Delimited Files (*.CSV)|*.CSV|");
        else
            filter += QStringLiteral("XML Files (*.XML)|*.XML|");
        filter += QStringLiteral("Import/Export Files (*.DAT)|*.DAT");
        dialogs->setStrFilter(filter);
        QString chosen;
        if (index == 0) {
            dialogs->setBlnAllowMultipleFileSelect(false);
            chosen = dialogs->strGetOpenFileName(QString());
        } else {
            chosen = dialogs->strGetSaveFileName(ProgramFolder());
        }
        chosen = chosen.trimmed();
        if (chosen.isEmpty())
            return;
        // Unlike defaultFile, this adds `.dat` whatever the format is: `C:/out/clients` becomes
        // `C:/out/clients.dat`.
        if (!HasFileExtension(chosen))
            chosen += QStringLiteral(".dat");
        txtInput_[index]->setText(chosen);
    });
}

void frmDataIO::setBusy(bool busy)
{
    // Once no longer busy, each button returns to what its page allows and not simply to enabled:
    // on page 4 Close and Previous come back, while Next stays off.
    for (QPushButton* b : cmdAction_)
        b->setEnabled(!busy && (b != cmdAction_[1] || (currentPage_ != 3 && currentPage_ != 4)) &&
                      (b != cmdAction_[2] || currentPage_ != 1));
    for (QPushButton* b : cmdFind_)
        b->setEnabled(!busy);
    cmdImport_->setEnabled(!busy && !txtInput_[0]->text().trimmed().isEmpty());
    cmdExport_->setEnabled(!busy && !txtInput_[1]->text().trimmed().isEmpty());
    // Lets the changed buttons be drawn before the caller starts work that holds up the event
    // loop.
    QCoreApplication::processEvents();
}

void frmDataIO::cmdExport_Click()
{
    const QString file = txtInput_[1]->text().trimmed();
    // What is selected now is what is written.
    QStringList tables;
    QStringList fields;
    if (allTables_) {
        tables = ExportTables(SecurityLevel);
    } else {
        for (int i = 0; i < lstTable_->count(); ++i)
            if (lstTable_->item(i)->isSelected())
                tables << lstTable_->item(i)->text();
        // Chosen fields count only for a single table whose own fields are listed. With two
        // tables, or no field chosen, `fields` stays empty and the export gets a null pointer in
        // its place.
        if (tables.size() == 1 && lstField_->property("table").toString() == tables.front())
            for (QListWidgetItem* item : lstField_->selectedItems())
                fields << item->text();
    }
    if (tables.isEmpty()) {
        MsgBox(QStringLiteral("Please choose a single Table or select all Tables:"), vbCritical,
               QStringLiteral("Invalid selection:"));
        return;
    }
    const bool existed = QFileInfo::exists(file);
    if (existed &&
        MsgBox(QStringLiteral("File already has data ... do you wish to overwrite this file?"),
               vbYesNo | vbInformation, QStringLiteral("File is not empty!")) != vbYes)
        return;
    pTables_->setMaximum(int(tables.size()));
    pTables_->setValue(0);
    pTables_->show();
    bool ok = formatChoice_ == 1 || formatChoice_ == 2;
    const QString delimiter = formatChoice_ == 1 ? QStringLiteral("\t") : QStringLiteral(",");
    // Set only after the last question, so that the early returns above leave the buttons as they
    // were.
    setBusy(true);
    ExportBar progress;
    progress.bar = pRecords_;
    progress.status = lblGuid_[6];
    // The tables go into a new file that replaces the old one only when all
    // of them were written; a failure leaves the old file as it was.
    WholeFile out(file);
    if (ok && !out.open()) {
        ReportWriteFailure(file, out.errorString());
        // No return here: each later step tests `ok`, and the method still has to end the busy
        // state and show the result.
        ok = false;
    }
    // Stops at the first table that fails, and then neither cancel nor commit is called.
    for (int i = 0; ok && i < tables.size(); ++i) {
        ok = ExportCommaSeperatedFile(tables[i], out, delimiter,
                                      fields.isEmpty() ? nullptr : &fields, &progress);
        pTables_->setValue(i + 1);
    }
    if (ok && out.device()->pos() == 0) {
        // Only empty tables: no file, as when nothing was ever exported.
        out.cancel();
        // The user has agreed to lose the old file, and if left it could pass for the result of
        // this export.
        if (existed)
            QFile::remove(file);
    } else if (ok && !out.commit()) {
        // Replacing the old file can still fail after all tables were written, so the result is
        // only known here.
        ReportWriteFailure(file, out.errorString());
        ok = false;
    }
    setBusy(false);
    lblGuid_[6]->setText(ok ? QStringLiteral("Database export completed!")
                            : QStringLiteral("Database export failed!"));
    paint(lblGuid_[6], ok ? Qt::blue : Qt::red);
}

void frmDataIO::cmdImport_Click()
{
    setBusy(true);
    ImportBar progress;
    progress.bar = pIRecord_;
    progress.status = lblGuid_[7];
    // The import is given the tables ExportTables allows at the user's level, the same list the
    // export draws on.
    const bool ok =
        ImportDelimited(txtInput_[0]->text().trimmed(), ExportTables(SecurityLevel), &progress);
    pIRecord_->hide();
    setBusy(false);
    lblGuid_[7]->setText(ok ? QStringLiteral("Database import completed successfully!")
                            : QStringLiteral("Database import failed to complete!"));
    paint(lblGuid_[7], ok ? Qt::blue : Qt::red);
}

} // namespace qv::admin
