/*
 * Shows the wizard that imports vendor information, imports a vendor's bids or exports a proposal.
 * steps_ decides the frame and the buttons, ShowStep carries its moves out on the widgets, and
 * cmdAction_Click hands the work to the functions in qv::bids. Part of the state is kept in the
 * widgets: lblText_[0] and lblText_[1] hold the proposal and the vendor and are read back as data,
 * and cmbInput_ holds either proposals or vendors, depending on task and step. m_FilePath follows
 * the file field, and bids_ holds the bids behind the grid's rows. Choosing a task resets this
 * state.
 */
#include "frmVokt.h"

#include "BidOperations.h"
#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "core/loader/WindowLoader.h"
#include "core/style/ListViewHelpers.h"
#include "platform/ProgramFolder.h"
#include "platform/Twips.h"
#include "toolkit/Accessibility.h"
#include "toolkit/clsDIALOGS.h"
#include "toolkit/forms/ComboLists.h"
#include "toolkit/inputs/LookupCombo.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidget>

#include <memory>

namespace qv
{

namespace
{

// Layout numbers are in twips and pass through twips() on their way to Qt. The frames reach from
// 1055 to 3635, which leaves room for the proposal line at 3690 above the bottom band, which
// starts at 4800 - 825 = 3975.
constexpr int kClientWidth = 6420;
constexpr int kClientHeight = 4800;
constexpr int kTopBand = 1005;
constexpr int kBottomBand = 825;
const QColor kBand(0, 0, 128);

// The values index cmdAction_ and the captions in the constructor, and they also go into the
// object names and the error position, so a new order here needs the same order there.
enum Button {
    FileButton = 0,
    Action = 1,
    NewVendor = 2,
    AddBidsButton = 3,
    Close = 4,
    Next = 5,
    Back = 6,
    AddVendor = 7,
    Refresh = 8
};

const QString kNoProposal = QStringLiteral("No Proposal Selected");
const QString kVendorPrompt = QStringLiteral(
    "Please select the Vendor from the list or press the New Vendor button if the Vendor is not "
    "in the list.");

QFont arial(double points, bool bold = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

void place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(twips(left), twips(top), twips(width), twips(height));
}

QLabel* label(QWidget* parent, const QString& text, const QFont& font, int left, int top, int width,
              int height)
{
    auto* l = new QLabel(text, parent);
    l->setFont(font);
    l->setWordWrap(true);
    place(l, left, top, width, height);
    return l;
}

QWidget* band(QWidget* parent, int top, int height)
{
    auto* b = new QWidget(parent);
    b->setAutoFillBackground(true);
    QPalette p = b->palette();
    p.setColor(QPalette::Window, kBand);
    b->setPalette(p);
    place(b, 5, top, kClientWidth - 10, height);
    return b;
}

void setTextColor(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    w->setPalette(p);
}

} // namespace

// Builds the widgets first and only then chooses a task, because optInput_Click and ShowStep touch
// controls of several frames. The widgets are owned through their parents, so there is nothing to
// delete by hand.
frmVokt::frmVokt(QWidget* parent) : QWidget(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("frmVokt"));
    setProperty("MDIChild", false);
    setWindowTitle(QStringLiteral("Vokt Import/Export"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setFixedSize(twips(kClientWidth), twips(kClientHeight));
    setFont(arial(9, true));

    QWidget* top = band(this, 1, kTopBand);
    auto* header = label(top, QStringLiteral("Welcome to the Vokt Import/Export Wizard"), arial(15),
                         0, 80, kClientWidth - 10, 450);
    auto* message = label(top,
                          QStringLiteral("This wizard will step you through the process of "
                                         "importing or exporting proposals for the Vokt "
                                         "application."),
                          arial(9.75), 200, 520, kClientWidth - 410, 450);
    for (QLabel* l : {header, message}) {
        l->setAlignment(Qt::AlignCenter);
        setTextColor(l, Qt::white);
    }
    QWidget* bottom = band(this, kClientHeight - kBottomBand, kBottomBand);

    const std::array<QString, 9> captions = {QString(),
                                             QStringLiteral("&Import"),
                                             QStringLiteral("New &Vendor"),
                                             QStringLiteral("&Add Bids"),
                                             QStringLiteral("&Close"),
                                             QStringLiteral("&Next"),
                                             QStringLiteral("&Back"),
                                             QStringLiteral("Add &Vendor"),
                                             QStringLiteral("&Refresh List")};
    // The buttons are made without a parent, and each gets one further down, when it is placed in
    // the bottom band or in its frame. They all exist before the file field is connected, because
    // txtInput_Change switches the Action button.
    for (std::size_t i = 0; i < captions.size(); ++i) {
        auto* b = new QPushButton(captions[i]);
        b->setObjectName(QStringLiteral("cmdAction%1").arg(i));
        b->setFont(arial(9, true));
        b->setAccessibleName(QString(captions[i]).remove(QLatin1Char('&')));
        connect(b, &QPushButton::clicked, this, [this, i] { cmdAction_Click(int(i)); });
        cmdAction_[i] = b;
    }
    for (const auto& [button, left] : {std::pair{Back, 2280}, {Next, 3645}, {Close, 5010}}) {
        cmdAction_[button]->setParent(bottom);
        place(cmdAction_[button], left, 200, 1275, 420);
    }

    for (std::size_t i = 0; i < fraStep_.size(); ++i) {
        fraStep_[i] = new QWidget(this);
        fraStep_[i]->setObjectName(QStringLiteral("fraStep%1").arg(i));
        // All frames lie on the same spot, (6420 - 6390) / 2 = 15 twips from the left, so one has
        // to be hidden before the next is shown.
        place(fraStep_[i], (kClientWidth - 6390) / 2, kTopBand + 50, 6390, 2580);
        fraStep_[i]->hide();
    }
    lblCaption_[0] = label(this, QStringLiteral("Proposal:"), arial(9, true), 240, 3690, 900, 250);
    lblText_[0] = label(this, kNoProposal, arial(9), 1160, 3690, 5000, 250);

    // Frame 0: the task.
    lblCaption_[1] = label(fraStep_[0], QStringLiteral("What would you like to do?"),
                           arial(9, true), 240, 150, 5900, 300);
    const std::array<QString, 3> tasks = {QStringLiteral("Import Vendor Information"),
                                          QStringLiteral("Import Vendor Bid"),
                                          QStringLiteral("Export Proposal for Bidding")};
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        auto* o = new QRadioButton(tasks[i], fraStep_[0]);
        o->setObjectName(QStringLiteral("optInput%1").arg(i));
        o->setAccessibleName(tasks[i]);
        place(o, 720, 650 + int(i) * 450, 4500, 330);
        connect(o, &QRadioButton::clicked, this, [this, i] { optInput_Click(int(i)); });
        optInput_[i] = o;
    }

    // Frame 1: the file.
    lblCaption_[4] = label(fraStep_[1], QStringLiteral("Select a file to import."), arial(9, true),
                           240, 120, 5900, 450);
    txtInput_ = new QLineEdit(fraStep_[1]);
    txtInput_->setObjectName(QStringLiteral("txtInput0"));
    txtInput_->setAccessibleName(QStringLiteral("File"));
    txtInput_->setFont(arial(8.25));
    place(txtInput_, 240, 700, 5400, 330);
    connect(txtInput_, &QLineEdit::textChanged, this, [this] { txtInput_Change(); });
    cmdAction_[FileButton]->setParent(fraStep_[1]);
    cmdAction_[FileButton]->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    cmdAction_[FileButton]->setAccessibleName(QStringLiteral("Choose file"));
    place(cmdAction_[FileButton], 5700, 685, 450, 360);
    cmdAction_[Action]->setParent(fraStep_[1]);
    place(cmdAction_[Action], 240, 1200, 1275, 420);
    cmdAction_[Action]->setEnabled(false);
    pTables_ = new QProgressBar(fraStep_[1]);
    pTables_->setObjectName(QStringLiteral("pTables0"));
    pTables_->setTextVisible(false);
    place(pTables_, 1700, 1260, 4450, 300);
    pTables_->hide();
    lblGuid_[1] = label(fraStep_[1], QString(), arial(9, true), 240, 1800, 5900, 700);
    setTextColor(lblGuid_[1], Qt::red);

    // Frame 2: proposal or vendor.
    lblCaption_[3] = label(fraStep_[2], QString(), arial(9, true), 240, 100, 5900, 600);
    lblCaption_[2] =
        label(fraStep_[2], QStringLiteral("Vendor:"), arial(9, true), 240, 780, 1000, 300);
    lblText_[1] = label(fraStep_[2], QString(), arial(9), 1300, 780, 4850, 300);
    cmbInput_ = new LookupCombo(fraStep_[2]);
    cmbInput_->setObjectName(QStringLiteral("cmbInput0"));
    cmbInput_->setCaption(QStringLiteral("Selection"));
    place(cmbInput_, 240, 1200, 5910, 330);
    connect(cmbInput_, &QComboBox::currentIndexChanged, this, [this] { cmbInput_Change(); });
    for (const Button b : {Refresh, NewVendor}) {
        cmdAction_[b]->setParent(fraStep_[2]);
        place(cmdAction_[b], 4875, 1750, 1275, 420);
    }

    // Frame 3: the bids read.
    lblCaption_[5] =
        label(fraStep_[3], QStringLiteral("Line Item Bids:"), arial(9, true), 240, 60, 3000, 300);
    lsvGrid_ = new QTreeWidget(fraStep_[3]);
    lsvGrid_->setObjectName(QStringLiteral("lsvGrid"));
    lsvGrid_->setAccessibleName(QStringLiteral("Line Item Bids"));
    lsvGrid_->setRootIsDecorated(false);
    lsvGrid_->setUniformRowHeights(true);
    lsvGrid_->setFont(arial(8.25));
    place(lsvGrid_, 240, 380, 5910, 1600);
    cmdAction_[AddBidsButton]->setParent(fraStep_[3]);
    cmdAction_[AddBidsButton]->setToolTip(
        QStringLiteral("Add Line Item Bids from Vendor to Proposal"));
    cmdAction_[AddBidsButton]->setEnabled(false);
    place(cmdAction_[AddBidsButton], 240, 2080, 1275, 420);

    // Frame 4: storing the vendor's information.
    lblCaption_[6] = label(fraStep_[4],
                           QStringLiteral("To finish Importing the Vendor Information, press the "
                                          "Add Vendor button.  "),
                           arial(9, true), 240, 400, 5900, 600);
    lblCaption_[6]->setAlignment(Qt::AlignCenter);
    cmdAction_[AddVendor]->setParent(fraStep_[4]);
    place(cmdAction_[AddVendor], 2557, 1200, 1275, 420);
    lblGuid_[0] = label(fraStep_[4], QString(), arial(9, true), 240, 1800, 5900, 400);
    lblGuid_[0]->setAlignment(Qt::AlignCenter);
    setTextColor(lblGuid_[0], Qt::red);

    for (QLabel* l : lblCaption_)
        if (l)
            l->setObjectName(QStringLiteral("lblCaption%1")
                                 .arg(int(std::find(lblCaption_.begin(), lblCaption_.end(), l) -
                                          lblCaption_.begin())));

    // Form_Load.
    optInput_[0]->setChecked(true);
    // setChecked does not emit clicked, so the handler is called by hand to fill the texts, the
    // list and the default path.
    optInput_Click(0);
    SetOutcomeText(lblText_[0], kNoProposal);
    SetOutcomeText(lblText_[1], QString());
    // The step index is still -1 here; this first forward move brings it to 0 and shows frame 0
    // with nothing to hide.
    ShowStep(true);
    lsvGrid_->setHeaderLabels({QStringLiteral("Line Number"), QStringLiteral("Bid Amount"),
                               QStringLiteral("Proposed Completion Period"), QStringLiteral(" ")});
    lsvGrid_->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    lsvGrid_->headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);

    if (parentWidget()) {
        const QRect owner = parentWidget()->window()->geometry();
        move(owner.center() - rect().center());
    }
}

// Answers true without refilling anything; the list is filled by FillSelectionList, on a task
// change, on some steps and by the Refresh button.
bool frmVokt::RefreshComboLists(int)
{
    return true;
}

int frmVokt::visibleFrame() const
{
    // isHidden tells whether the frame itself was hidden, so the answer also holds while the whole
    // window is not on screen; isVisible would then be false for every frame.
    for (std::size_t i = 0; i < fraStep_.size(); ++i)
        if (!fraStep_[i]->isHidden())
            return int(i);
    return -1;
}

// Both buttons are built on the same spot, so Refresh is moved to the left of New Vendor: 4875 -
// 1275 - 100 = 3500 twips. The place is worked out from New Vendor, which does not move, so
// repeated calls do not shift it, and it stays put when New Vendor is hidden.
void frmVokt::placeRefreshButton(bool showNewVendor)
{
    QPushButton* refresh = cmdAction_[Refresh];
    QPushButton* newVendor = cmdAction_[NewVendor];
    refresh->move(newVendor->x() - refresh->width() - twips(100), newVendor->y());
    newVendor->setVisible(showNewVendor);
}

void frmVokt::showVendorCaptions()
{
    lblCaption_[3]->setText(kVendorPrompt);
    lblCaption_[2]->show();
    lblText_[1]->show();
    cmdAction_[Refresh]->setToolTip(QStringLiteral("Refresh list of Vendors"));
    placeRefreshButton(true);
    lblCaption_[3]->show();
}

void frmVokt::optInput_Click(int index)
{
    ErrorScope es(QStringLiteral("frmVokt-optInput-Click"));
    try {
        es.at(10);
        txtInput_->clear();
        SetOutcomeText(lblText_[0], kNoProposal);
        SetOutcomeText(lblText_[1], QString());
        m_FilePath.clear();
        lsvGrid_->clear();
        bids_.clear();
        // The task has to change before the list is filled and a path is set below:
        // FillSelectionList asks it whether to load proposals or vendors, and txtInput_Change
        // whether the file must already exist.
        steps_.setTask(bids::BidSteps::Task(index));
        optInput_[std::size_t(index)]->setChecked(true);
        es.at(20);
        const bool exporting = index == bids::BidSteps::ExportProposal;
        lblCaption_[3]->setVisible(!exporting);
        lblCaption_[2]->setVisible(true);
        lblText_[1]->setVisible(!exporting);
        placeRefreshButton(!exporting);
        // The caption is a short label beside the vendor name, or the
        // export's whole instruction.
        place(lblCaption_[2], 240, 780, exporting ? 5900 : 1000, 300);
        if (!exporting) {
            lblCaption_[2]->setText(QStringLiteral("Vendor:"));
            cmdAction_[FileButton]->setToolTip(QStringLiteral("Choose file to Import"));
            FillSelectionList();
            cmdAction_[Refresh]->setToolTip(QStringLiteral("Refresh list of Vendors"));
            lblCaption_[3]->setText(
                index == 0 ? kVendorPrompt
                           : QStringLiteral("Please select the Vendor from the list or press the "
                                            "New Vendor button if it is a new Vendor."));
            lblCaption_[4]->setText(
                index == 0
                    ? QStringLiteral("Please select a file containing Vendor Information to "
                                     "import.")
                    : QStringLiteral("Please select a file containing Vendor Bids to import."));
            // Setting the text runs txtInput_Change, which copies the path to m_FilePath and turns
            // Import on only if the default file is there.
            txtInput_->setText(ProgramPath(index == 0 ? QStringLiteral("vendor_extract.dat")
                                                      : QStringLiteral("electronicbid.dat")));
            cmdAction_[Action]->setText(QStringLiteral("&Import"));
        } else {
            cmdAction_[FileButton]->setToolTip(QStringLiteral("Choose file to Export"));
            lblCaption_[2]->setText(QStringLiteral("Please select the Proposal from the list to "
                                                   "Export."));
            FillSelectionList();
            cmdAction_[Refresh]->setToolTip(QStringLiteral("Refresh list of Proposals"));
            lblCaption_[4]->setText(
                QStringLiteral("Please choose the location to save the Proposal Bid."));
            txtInput_->setText(ProgramPath(QStringLiteral("ProposalBid.dat")));
            cmdAction_[Action]->setText(QStringLiteral("&Export"));
        }
        cmdAction_[Action]->setAccessibleName(cmdAction_[Action]->text().remove(QLatin1Char('&')));
        es.at(30);
        for (std::size_t i = 0; i < optInput_.size(); ++i)
            setTextColor(optInput_[i], int(i) == index ? Qt::blue : Qt::black);
        // During construction the index is -1 and no frame is shown; the ShowStep call that
        // follows sets the buttons then.
        if (steps_.index() >= 0)
            updateButtons();
    } catch (...) {
        es.report();
    }
}

void frmVokt::FillSelectionList()
{
    // Without the blocker, refilling could run cmbInput_Change, which for an export resets the
    // proposal label and the path and for vendor information switches Next.
    const QSignalBlocker quiet(cmbInput_);
    cmbInput_->setText(QString());
    // One combo serves both lists. Proposals are loaded for an export and at step 2 of the vendor
    // information task, vendors otherwise, so the step must already have moved when this is
    // called.
    const bool proposals =
        steps_.task() == bids::BidSteps::ExportProposal || steps_.atProposalList();
    FillCombo(cmbInput_, QString(), proposals ? ComboProposals : ComboVendors, ShowAllCombo);
    // Entries show titles and names; the key is read from the chosen row.
    cmbInput_->setMode(LookupCombo::Mode::PickList);
    cmbInput_->setTwoColumnDisplay(true);
    cmbInput_->setSelectedIndex(-1);
}

// The chosen row's own key: two proposals with one title, or two vendors
// with one name, are never confused.
QString frmVokt::GetSelectedKey() const
{
    const int row = cmbInput_->selectedIndex();
    if (row < 0 || cmbInput_->text().isEmpty())
        return QString();
    const QString key = cmbInput_->rowKey(row);
    return key == QLatin1String(LookupCombo::kNoValueKey) ? QString() : key;
}

// Runs on every change of the field, typed or set by code, and keeps m_FilePath equal to it. An
// import needs an existing file, and a folder does not count; an export may name a new one.
void frmVokt::txtInput_Change()
{
    m_FilePath = txtInput_->text();
    cmdAction_[Action]->setEnabled(
        !m_FilePath.isEmpty() &&
        (steps_.task() == bids::BidSteps::ExportProposal || QFileInfo(m_FilePath).isFile()));
}

// Runs when the user picks an entry; FillSelectionList keeps it quiet during a refill. For an
// export the choice also names the proposal and the target file, replacing a path typed before.
void frmVokt::cmbInput_Change()
{
    switch (steps_.task()) {
    case bids::BidSteps::ExportProposal: {
        const QString key = GetSelectedKey();
        if (key.isEmpty()) {
            SetOutcomeText(lblText_[0], kNoProposal);
            txtInput_->setText(ProgramPath(QStringLiteral("ProposalBid.dat")));
            cmdAction_[Next]->setEnabled(false);
        } else {
            SetOutcomeText(lblText_[0], key);
            // Path separators in a proposal number would lead elsewhere.
            QString name = key;
            // For example, the number A 12/3 gives the file name A12-3Bid.dat.
            name.remove(QLatin1Char(' ')).replace(QLatin1Char('/'), QLatin1Char('-'));
            name.replace(QLatin1Char('\\'), QLatin1Char('-'));
            txtInput_->setText(ProgramPath(name + QStringLiteral("Bid.dat")));
            cmdAction_[Next]->setEnabled(true);
        }
        break;
    }
    case bids::BidSteps::VendorInformation:
        // Row 0 is the blank entry, so only a higher row counts as a choice, the same rule as in
        // BidSteps::buttons.
        cmdAction_[Next]->setEnabled(cmbInput_->selectedIndex() > 0);
        break;
    // Next does not depend on the vendor chosen here; AddBids finds a missing vendor at the end
    // and leads back to the list.
    case bids::BidSteps::VendorBid:
        break;
    }
}

void frmVokt::ShowStep(bool forward)
{
    // Read before the move, because the label may be overwritten further down. The text looked for
    // differs from the starting text "No Proposal Selected", which does not count as a file that
    // names no proposal.
    const bool noProposal = lblText_[0]->text().contains(QLatin1String("No Proposal Number"));
    const bool information = steps_.task() == bids::BidSteps::VendorInformation;
    const int from = steps_.index();
    const bids::BidSteps::Move move = forward ? steps_.forward(noProposal) : steps_.back();
    if (move.moved()) {
        if (move.hide >= 0)
            fraStep_[std::size_t(move.hide)]->hide();
        // Only the detour lands on step 2 coming from step 1: frame 2 then serves as a proposal
        // list, without the vendor line and the New Vendor button. The steps have already moved,
        // so FillSelectionList finds atProposalList true and loads proposals.
        if (forward && information && from == 1 && steps_.index() == 2) {
            lblCaption_[3]->setText(QStringLiteral(
                "Please select a Proposal from the list to add the Vendor Information to."));
            lblCaption_[2]->hide();
            lblText_[1]->hide();
            cmdAction_[Refresh]->setToolTip(QStringLiteral("Refresh list of Proposals"));
            placeRefreshButton(false);
            lblCaption_[3]->show();
            FillSelectionList();
        } else if (forward && information && steps_.index() == 3) {
            if (noProposal) {
                // The chosen proposal must be saved in the label before the refill, which drops
                // the selection. The index is 3 by now, so the refill loads vendors into the
                // combo.
                SetOutcomeText(lblText_[0], GetSelectedKey());
                FillSelectionList();
            }
            showVendorCaptions();
        }
        fraStep_[std::size_t(move.show)]->show();
    }
    updateButtons();
}

void frmVokt::updateButtons()
{
    bids::BidSteps::Screen screen;
    screen.vendorNameEmpty = lblText_[1]->text().isEmpty();
    screen.selectedIndex = cmbInput_->selectedIndex();
    screen.pathEmpty = txtInput_->text().isEmpty();
    screen.hasBids = lsvGrid_->topLevelItemCount() > 0;
    const bids::BidSteps::Buttons b = steps_.buttons(screen);
    cmdAction_[Next]->setEnabled(b.next);
    // The answer for Add Bids is worked out only for frame 3 and is false elsewhere, so it is
    // applied only there.
    if (steps_.frame() == 3)
        cmdAction_[AddBidsButton]->setEnabled(b.addBids);
    if (steps_.frame() == 1) {
        SetOutcomeText(lblGuid_[1], QString());
        pTables_->setValue(0);
    }
    cmdAction_[Back]->setEnabled(b.back);
}

void frmVokt::BrowseForFile()
{
    // Filled only when DialogsObject gives none; the object made here is freed at the end, while
    // the other is just borrowed.
    std::unique_ptr<clsDIALOGS> own;
    clsDIALOGS* dialogs = DialogsObject();
    if (!dialogs) {
        own = std::make_unique<clsDIALOGS>();
        own->setBlnUsePersistence(false);
        dialogs = own.get();
    }
    dialogs->setStrInitialDir(QString());
    dialogs->setLngHWnd(this);
    if (steps_.task() == bids::BidSteps::ExportProposal) {
        m_FilePath = dialogs->strGetSaveFileName(QString());
    } else {
        dialogs->setBlnAllowMultipleFileSelect(false);
        m_FilePath = dialogs->strGetOpenFileName(QString());
    }
    // A blank answer clears the path. A name without a dot gets its ending from the filter: up to
    // 2 gives .dat, above that .txt, so "bid" with filter 3 becomes bid.txt.
    if (m_FilePath.trimmed().isEmpty())
        m_FilePath.clear();
    else if (!m_FilePath.contains(QLatin1Char('.')))
        m_FilePath +=
            dialogs->lngLastSaveFilter() <= 2 ? QStringLiteral(".dat") : QStringLiteral(".txt");
    txtInput_->setText(m_FilePath);
}

void frmVokt::cmdAction_Click(int index)
{
    ErrorScope es(QStringLiteral("frmVokt-cmdAction_Click"));
    try {
        es.at(index * 10);
        switch (index) {
        case FileButton:
            BrowseForFile();
            break;
        case Action: {
            // Both buttons are off while the work runs. Next comes back only after success and
            // only if a step follows: an export runs on its last step, frame 1, so there Next
            // stays off.
            cmdAction_[Action]->setEnabled(false);
            cmdAction_[Next]->setEnabled(false);
            bool ok = false;
            switch (steps_.task()) {
            case bids::BidSteps::VendorInformation:
                ok = ImportVendorFile(false);
                break;
            case bids::BidSteps::VendorBid:
                ok = ImportBidFile();
                break;
            case bids::BidSteps::ExportProposal:
                ok = ExportFile();
                break;
            }
            if (ok && !steps_.atLast())
                cmdAction_[Next]->setEnabled(true);
            cmdAction_[Action]->setEnabled(true);
            break;
        }
        case NewVendor:
            if (MdiHost* host = CurrentMdiHost())
                host->openNewRecordWindow(6);
            break;
        case AddBidsButton:
            AddBids();
            break;
        case Close:
            close();
            break;
        case Next:
            ShowStep(true);
            break;
        case Back:
            ShowStep(false);
            break;
        case AddVendor:
            ImportVendorFile(true);
            break;
        case Refresh:
            FillSelectionList();
            break;
        default:
            break;
        }
    } catch (...) {
        es.report();
        cmdAction_[Action]->setEnabled(true);
    }
}

void frmVokt::showStatus(const bids::Status& status)
{
    SetOutcomeText(lblGuid_[1], status.text);
    setTextColor(lblGuid_[1], status.blue ? Qt::blue : Qt::red);
}

bool frmVokt::ExportFile()
{
    SetOutcomeText(lblGuid_[1], QString());
    pTables_->setValue(0);
    pTables_->show();
    const bids::Status s = bids::ExportFile(lblText_[0]->text(), cmbInput_->text(), m_FilePath,
                                            [this](int done, int total) {
                                                // The bar's maximum is set at every report, because
                                                // the total is known only from there. QProgressBar
                                                // ignores a value above its maximum, so 12 of 10 is
                                                // held to 10.
                                                pTables_->setMaximum(total);
                                                pTables_->setValue(std::min(done, total));
                                            });
    if (s.stoppedEarly) {
        txtInput_->setFocus();
        return false;
    }
    showStatus(s);
    return s.ok;
}

// Runs twice in the task: at step 1 with save off, to learn the proposal and vendor, and at the
// last step with save on, together with the vendor key chosen at step 3. Proposal and vendor go in
// from the labels and are written back afterwards, because the call may replace them.
bool frmVokt::ImportVendorFile(bool save)
{
    SetOutcomeText(lblGuid_[1], QString());
    QString proposal = lblText_[0]->text();
    QString vendor = lblText_[1]->text();
    const bids::Status s = bids::ImportVendorFile(m_FilePath, save, proposal, vendor,
                                                  save ? GetSelectedKey() : QString());
    SetOutcomeText(lblText_[0], proposal);
    SetOutcomeText(lblText_[1], vendor);
    if (s.fileMissing) {
        cmdAction_[Action]->setEnabled(false);
        // When saving, frame 4 is on screen and the field on frame 1 is hidden, so it gets the
        // focus only if it can be seen.
        if (txtInput_->isVisible())
            txtInput_->setFocus();
    } else {
        showStatus(s);
    }
    cmdAction_[AddBidsButton]->setEnabled(lsvGrid_->topLevelItemCount() > 0);
    return s.ok;
}

bool frmVokt::ImportBidFile()
{
    bids::BidFile file;
    const bids::Status s = bids::ImportBidFile(m_FilePath, file);
    if (s.stoppedEarly && !s.fileMissing)
        return false; // no company record: nothing changes
    // The former bids are dropped before the new result is used, so a missing file leaves an empty
    // grid and an empty bids_ rather than bids from another file.
    cmdAction_[AddBidsButton]->setEnabled(false);
    SetOutcomeText(lblGuid_[1], QString());
    pTables_->hide();
    lsvGrid_->clear();
    bids_.clear();
    if (s.fileMissing) {
        cmdAction_[Action]->setEnabled(false);
        if (txtInput_->isVisible())
            txtInput_->setFocus();
        return false;
    }
    // A file can fail after its header was read; its proposal and vendor are then shown all the
    // same. Otherwise the labels keep what they had.
    if (file.headerRead) {
        SetOutcomeText(lblText_[0], file.proposal);
        SetOutcomeText(lblText_[1], file.vendor);
    }
    // The rows go into the list in one insertion: one at a time, the list
    // lays itself out again for every row.
    QList<QTreeWidgetItem*> rows;
    rows.reserve(file.bids.size());
    for (const bids::Bid& bid : file.bids) {
        auto* row = new QTreeWidgetItem(QStringList{bid.shownLine(), bid.shownAmount(),
                                                    bid.shownPeriod(), QStringLiteral(" ")});
        row->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        row->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        rows.append(row);
    }
    lsvGrid_->addTopLevelItems(rows);
    bids_ = std::move(file.bids);
    cmdAction_[AddBidsButton]->setEnabled(!bids_.isEmpty());
    AutosizeListView(lsvGrid_, false);
    showStatus(s);
    return s.ok;
}

void frmVokt::AddBids()
{
    // The proposal comes from the label, the vendor from the combo and the bids from the last
    // import. If the vendor is missing, one step back from step 3 shows the vendor list on frame 2
    // again.
    const bids::AddBidsResult r = bids::AddBids(lblText_[0]->text(), GetSelectedKey(), bids_);
    if (r.needVendor)
        ShowStep(false);
}

void RegisterVoktForm()
{
    // The window is made only when the registered function is called, and MainWindow is read at
    // that moment, not at registration.
    RegisterForm(QStringLiteral("frmVokt"), [] { return new frmVokt(MainWindow); });
}

} // namespace qv
