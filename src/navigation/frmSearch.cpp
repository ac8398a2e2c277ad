/*
 * Builds the search window, fills its lists and reacts to its controls; the search itself is run
 * by cmdSearch_Click. The constructor calls build, which creates the widgets, and then Form_Load,
 * which sets the starting state through the same handlers the user's clicks reach. Choosing a
 * section runs UpdateSection, which refills SearchTables and SearchFields; row keys in the lists
 * are indexes into those vectors, so lists and vectors must change together. SearchRunning,
 * searchDepth_ and closeRequested_ carry the state of a running search, and closeEvent uses them
 * to put off a close until that search has returned.
 */
#include "frmSearch.h"

#include "ProportionalResizer.h"
#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "core/loader/WindowLoader.h"
#include "core/search/SearchResultList.h"
#include "core/style/ListViewHelpers.h"
#include "platform/Twips.h"
#include "toolkit/Accessibility.h"
#include "toolkit/forms/ComboLists.h"
#include "toolkit/inputs/DateInput.h"
#include "toolkit/inputs/LookupCombo.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>

namespace qv
{

namespace
{

// The design size of the window, in twips.
constexpr int kWidth = 6780;
// The size the coordinates in build are measured against; a change here shifts the proportions of
// all that the window's own resizer places.
constexpr int kHeight = 6600;

struct CategoryPlace {
    int left;
    int top;
};
// Indexed by category number, which is not the order on the screen: entry 7 stands at top 1560,
// above entry 5 at 1860 in the same column. The same number selects the caption, the check box and
// the tables in areaSearch, so entries cannot be reordered here alone.
constexpr std::array<CategoryPlace, 9> kCategoryPlaces = {{
    {615, 645},
    {615, 948},
    {615, 1245},
    {3540, 645},
    {3540, 948},
    {615, 1860},
    {3540, 1245},
    {615, 1560},
    {3540, 1560},
}};

// The parent owns the line through Qt, so callers need keep no pointer to it.
QFrame* makeLine(QWidget* parent, const QString& name, bool vertical)
{
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(vertical ? QFrame::VLine : QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

// build must come before Form_Load, which uses the control pointers that are null until then.
frmSearch::frmSearch(QWidget* parent) : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("frmSearch"));
    setWindowTitle(QStringLiteral("Search Results"));
    setProperty("MDIChild", false);
    // A closed search window is gone: the next one starts afresh.
    setAttribute(Qt::WA_DeleteOnClose);
    build();
    Form_Load();
}

// A running search lets events run, so the window can be destroyed beneath it. The search
// functions hold their own copy of this shared flag and read it after each table; once it is false
// they return without touching a member.
frmSearch::~frmSearch()
{
    *alive_ = false;
}

// Creates the controls once and connects them. Positions are in twips of the design size; the two
// tab frames each have a resizer of their own, so positions inside them count from the frame's
// corner and not from the window's.
void frmSearch::build()
{
    QFont windowFont(QStringLiteral("Arial"));
    windowFont.setPointSize(8);
    setFont(windowFont);
    resize(twips(kWidth), twips(kHeight));
    auto* resizer = new ProportionalResizer(this, kWidth, kHeight);

    // The index decides the slot in lblCaption_, and other code relies on it: 5 and 3 are the
    // captions of the two dates, 7 is the status line and 0 is the buddy of the search text.
    auto label = [this](QWidget* parent, ProportionalResizer* r, int index, const QString& text,
                        Qt::Alignment align, int l, int t, int w, int h) {
        auto* lbl = new QLabel(text, parent);
        lbl->setObjectName(QStringLiteral("lblCaption(%1)").arg(index));
        lbl->setAlignment(align | Qt::AlignVCenter);
        r->place(lbl, l, t, w, h);
        lblCaption_[index] = lbl;
        return lbl;
    };
    // A heading drawn over its line: the label's own ground hides the line
    // behind the text.
    auto heading = [&](QWidget* parent, ProportionalResizer* r, int index, const QString& text,
                       int l, int t, int w, int h, const QString& lineName, int lineLeft,
                       int lineTop, int lineRight) {
        // The line is 30 high and is placed 15 above lineTop, so lineTop is its middle. For the
        // section heading, lineTop 195 gives 180 to 210, and the label from 90 to 300 has its
        // middle at 195 too.
        QFrame* line = makeLine(parent, lineName, false);
        r->place(line, lineLeft, lineTop - 15, lineRight - lineLeft, 30);
        QLabel* lbl = label(parent, r, index, text, Qt::AlignHCenter, l, t, w, h);
        lbl->setAutoFillBackground(true);
        // Keeps the label above the line among its siblings; otherwise the line could run through
        // the text.
        lbl->raise();
    };
    // The accessible name is the caption without its mnemonic mark, so "&Search whole database" is
    // announced without the ampersand.
    auto check = [](QWidget* parent, const QString& name, const QString& text) {
        auto* box = new QCheckBox(text, parent);
        box->setObjectName(name);
        box->setAccessibleName(QString(text).remove(QLatin1Char('&')).trimmed());
        return box;
    };
    // Not editable, so the user can only pick a row, and the searches can go by the row's key
    // instead of typed text.
    auto combo = [this](QWidget* parent, int index, const QString& caption) {
        auto* c = new LookupCombo(parent);
        c->setObjectName(QStringLiteral("cmbType(%1)").arg(index));
        c->setCaption(caption);
        c->setEditable(false);
        cmbType_[index] = c;
        return c;
    };

    // The two tabs and the frames they switch between.
    tsSearch_ = new QTabBar(this);
    tsSearch_->setObjectName(QStringLiteral("tsSearch"));
    tsSearch_->addTab(QStringLiteral(" Search Area "));
    tsSearch_->setTabToolTip(
        0, QStringLiteral("General search of entire database or sections of it."));
    tsSearch_->addTab(QStringLiteral(" Search Section "));
    tsSearch_->setTabToolTip(1, QStringLiteral("Search specific section of database"));
    resizer->place(tsSearch_, 120, 90, 6540, 360);
    // Created before the two tab frames, so it lies behind them and serves as their common border.
    auto* body = new QFrame(this);
    body->setObjectName(QStringLiteral("fraTabBody"));
    body->setFrameShape(QFrame::StyledPanel);
    resizer->place(body, 120, 420, 6540, 2835);
    // Connected after the tabs are added: adding the first tab makes it current and emits
    // currentChanged, and the handler would then use frames that do not exist yet.
    connect(tsSearch_, &QTabBar::currentChanged, this, &frmSearch::tsSearch_Click);

    fraArea_ = new QFrame(this);
    fraArea_->setObjectName(QStringLiteral("fraArea"));
    fraArea_->setFrameShape(QFrame::NoFrame);
    // Both tab frames take the same place in the window; tsSearch_Click shows one and hides the
    // other.
    resizer->place(fraArea_, 420, 465, 6045, 2745);
    auto* area = new ProportionalResizer(fraArea_, 6045, 2745);
    chkAll_ = check(fraArea_, QStringLiteral("chkAll"),
                    QStringLiteral("&Search whole database  (recommended)"));
    area->place(chkAll_, 210, 120, 5490, 330);
    connect(chkAll_, &QCheckBox::clicked, this, &frmSearch::chkAll_Click);
    heading(fraArea_, area, 6, QStringLiteral("Quicker Search"), 2100, 435, 1575, 270,
            QStringLiteral("Line2(0)"), 180, 555, 5805);
    for (int i = 0; i < 9; ++i) {
        QCheckBox* box = check(fraArea_, QStringLiteral("chkCategory(%1)").arg(i),
                               QLatin1String(CategoryCaption(i)));
        // Boxes in the left column are wider. One at 615 with width 2850 ends at 3465, short of
        // the right column at 3540; one there with width 2400 ends at 5940, inside the frame's
        // 6045.
        const int width = kCategoryPlaces[i].left < 3000 ? 2850 : 2400;
        area->place(box, kCategoryPlaces[i].left, kCategoryPlaces[i].top, width, 300);
        connect(box, &QCheckBox::clicked, this, &frmSearch::chkCategory_Click);
        chkCategory_[i] = box;
    }
    QFrame* line21 = makeLine(fraArea_, QStringLiteral("Line2(1)"), false);
    area->place(line21, 180, 2205, 5625, 30);
    chkOwner_[0] =
        check(fraArea_, QStringLiteral("chkOwner(0)"), QStringLiteral("Show only my records"));
    area->place(chkOwner_[0], 615, 2250, 2460, 405);

    fraSection_ = new QFrame(this);
    fraSection_->setObjectName(QStringLiteral("fraSection"));
    fraSection_->setFrameShape(QFrame::NoFrame);
    fraSection_->setAccessibleName(QStringLiteral("Search Section"));
    resizer->place(fraSection_, 420, 465, 6045, 2745);
    auto* section = new ProportionalResizer(fraSection_, 6045, 2745);
    heading(fraSection_, section, 2, QStringLiteral(" Choose Section to Search "), 1815, 90, 2235,
            210, QStringLiteral("Line2(3)"), 195, 195, 5820);
    section->place(combo(fraSection_, 0, QStringLiteral("Choose Section to Search")), 375, 375,
                   5295, 300);
    label(fraSection_, section, 4, QStringLiteral("Search Table(s):"), Qt::AlignRight, 420, 825,
          1335, 210);
    section->place(combo(fraSection_, 1, QStringLiteral("Search Table(s):")), 1830, 795, 3840, 300);
    heading(fraSection_, section, 1, QStringLiteral(" Advanced Search Options (Optional) "), 1395,
            1245, 3075, 210, QStringLiteral("Line2(2)"), 195, 1350, 5820);
    chkOwner_[1] = check(fraSection_, QStringLiteral("chkOwner(1)"), QStringLiteral("Search by:"));
    section->place(chkOwner_[1], 630, 1500, 1320, 405);
    section->place(combo(fraSection_, 2, QStringLiteral("Search by:")), 1830, 1530, 3840, 300);
    // The value list and the two dates share one row at top 1965. UpdateSearchItem shows whichever
    // suits the chosen field, so the two sets are not meant to be visible together.
    section->place(combo(fraSection_, 3, QStringLiteral("Value")), 1830, 1965, 3840, 300);
    label(fraSection_, section, 5, QStringLiteral("From:"), Qt::AlignRight, 1275, 1995, 480, 210);
    label(fraSection_, section, 3, QStringLiteral("To:"), Qt::AlignRight, 3690, 1995, 255, 210);
    for (int i = 0; i < 2; ++i) {
        auto* date = new DateInput(fraSection_);
        date->setObjectName(QStringLiteral("wwDate(%1)").arg(i));
        date->setCaption(i == 0 ? QStringLiteral("From:") : QStringLiteral("To:"));
        section->place(date, i == 0 ? 1830 : 4005, 1965, 1665, 300);
        wwDate_[i] = date;
    }
    chkOwner_[2] =
        check(fraSection_, QStringLiteral("chkOwner(2)"), QStringLiteral("Show only my records"));
    section->place(chkOwner_[2], 630, 2325, 2460, 330);
    // clicked is not emitted by setChecked, so code that changes this box calls chkOwner_Click(1)
    // itself to bring the dependent controls into step.
    connect(chkOwner_[1], &QCheckBox::clicked, this, [this] { chkOwner_Click(1); });
    // activated reports a choice made by the user. Code that sets the selection calls
    // UpdateSection or UpdateSearchItem afterwards, as Form_Load and BeginSearch do.
    connect(cmbType_[0], &QComboBox::activated, this, [this] { cmbType_Validate(0); });
    connect(cmbType_[2], &QComboBox::activated, this, [this] { cmbType_Validate(2); });

    // The search text, the buttons, the results and the progress.
    label(this, resizer, 0, QStringLiteral("Search for:"), Qt::AlignRight, 195, 3420, 990, 270);
    txtSearch_ = new QLineEdit(this);
    txtSearch_->setObjectName(QStringLiteral("txtSearch"));
    txtSearch_->setAccessibleName(QStringLiteral("Search for:"));
    resizer->place(txtSearch_, 1245, 3375, 5385, 330);
    lblCaption_[0]->setBuddy(txtSearch_);
    resizer->place(makeLine(this, QStringLiteral("Line1"), false), 135, 3810, 6525, 30);

    auto button = [&](const QString& name, const QString& text, QStyle::StandardPixmap picture,
                      int left) {
        auto* b = new QPushButton(style()->standardIcon(picture), text, this);
        b->setObjectName(name);
        b->setAccessibleName(text.trimmed());
        resizer->place(b, left, 3915, 1305, 465);
        return b;
    };
    cmdSearch_ = button(QStringLiteral("cmdSearch"), QStringLiteral("Search  "),
                        QStyle::SP_FileDialogContentsView, 2505);
    cmdStop_ =
        button(QStringLiteral("cmdStop"), QStringLiteral("Stop   "), QStyle::SP_BrowserStop, 3930);
    cmdClose_ = button(QStringLiteral("cmdClose"), QStringLiteral("Close  "),
                       QStyle::SP_DialogCloseButton, 5355);
    connect(cmdSearch_, &QPushButton::clicked, this, &frmSearch::cmdSearch_Click);
    connect(cmdStop_, &QPushButton::clicked, this, &frmSearch::cmdStop_Click);
    // Goes through closeEvent, so the button gets the same delayed close during a search as the
    // window's own close control.
    connect(cmdClose_, &QPushButton::clicked, this, &QWidget::close);

    lsvSearch_ = new SearchResultList(this);
    lsvSearch_->setObjectName(QStringLiteral("lsvSearch"));
    lsvSearch_->setAccessibleName(QStringLiteral("Search Results"));
    lsvSearch_->setImageList({style()->standardIcon(QStyle::SP_FileIcon)});
    resizer->place(lsvSearch_, 90, 4440, 6585, 1680);
    // Lets eventFilter follow the list's focus and take over Enter while the list has it.
    lsvSearch_->installEventFilter(this);
    // A click on a header sorts through the list itself.
    connect(lsvSearch_, &QAbstractItemView::doubleClicked, this, &frmSearch::lsvSearch_DblClick);
    // The list sorts only when a column heading is clicked.
    lsvSearch_->header()->setSectionsClickable(true);

    resizer->place(makeLine(this, QStringLiteral("Line3"), false), 135, 6180, 6525, 30);
    pbSearch_ = new QProgressBar(this);
    pbSearch_->setObjectName(QStringLiteral("pbSearch"));
    pbSearch_->setTextVisible(false);
    resizer->place(pbSearch_, 150, 6255, 1890, 225);
    resizer->place(makeLine(this, QStringLiteral("Line4(0)"), true), 2085, 6240, 15, 250);
    resizer->place(makeLine(this, QStringLiteral("Line4(1)"), true), 2100, 6240, 15, 250);
    // Starts empty; setStatus writes the progress and the outcome here.
    label(this, resizer, 7, QString(), Qt::AlignLeft, 2175, 6255, 4470, 210);
}

// Puts the controls into their starting state. It sets values in code, which does not run the
// click handlers, so it calls them directly where their effect is needed.
void frmSearch::Form_Load()
{
    ErrorScope es(QStringLiteral("frmSearch-Form_Load"));
    try {
        es.at(10);
        // Below level 2 the user may search only their own records: both "Show only my records"
        // boxes are hidden and the area box stays ticked, which areaSearch reads. The section box
        // is unticked again further on, but sectionSearch tests the level itself, so the
        // restriction holds there whatever the box says.
        const bool ownOnly = SecurityLevel < 2;
        for (int i : {0, 2}) {
            chkOwner_[i]->setVisible(!ownOnly);
            if (ownOnly)
                chkOwner_[i]->setChecked(true);
        }
        es.at(20);
        lsvSearch_->clear();
        for (int c = 0; c < 3; ++c)
            lsvSearch_->header()->resizeSection(c, twips(1000));
        es.at(30);
        // Each row's key is the module number, which UpdateSection and BeginSearch use to identify
        // the section; the row's position says nothing once the list is sorted.
        cmbType_[0]->clearRows();
        for (const SectionItem& s : SearchSectionItems())
            cmbType_[0]->addRow(QLatin1String(s.text), QString::number(s.module));
        cmbType_[0]->setSelectedIndex(0);
        cmbType_[0]->setSorted(true);
        cmbType_[1]->setSorted(false);
        cmbType_[2]->setSorted(false);
        es.at(40);
        // Forgets the last section, so that UpdateSection does not take the first one for
        // unchanged and leave the table and field lists empty.
        LastSection.clear();
        UpdateSection();
        UpdateSearchItem();
        es.at(50);
        CheckGuard = 0;
        chkOwner_[1]->setChecked(false);
        chkOwner_[2]->setChecked(false);
        // Disables the search-by controls to match the box that was just unticked.
        chkOwner_Click(1);
        es.at(60);
        // Tab 0 is usually current already, in which case no change is signalled; the direct call
        // below still hides the section frame.
        tsSearch_->setCurrentIndex(0);
        tsSearch_Click(0);
        es.at(70);
        SearchRunning = false;
        cmdStop_->setEnabled(false);
        QFont status(QStringLiteral("Arial"));
        status.setPointSize(8);
        lblCaption_[7]->setFont(status);
    } catch (...) {
        es.report();
    }
}

bool frmSearch::RefreshComboLists(int)
{
    return true;
}

// Any index but 0 shows the section frame, the same test cmdSearch_Click uses to choose between
// the two searches.
void frmSearch::tsSearch_Click(int index)
{
    SkipOnFailure([&] {
        fraArea_->setVisible(index == 0);
        fraSection_->setVisible(index != 0);
    });
}

// Copies the state of the whole-database box to the category boxes, ticking or clearing them
// together.
void frmSearch::chkAll_Click()
{
    // CheckGuard is 1 while this handler writes the category boxes, -1 while chkCategory_Click
    // writes the whole-database box and 0 otherwise. Each handler returns at once when the other
    // is at work, so the two cannot call each other in a circle.
    if (CheckGuard == -1)
        return;
    CheckGuard = 1;
    for (QCheckBox* box : chkCategory_)
        SkipOnFailure([&] { box->setChecked(chkAll_->isChecked()); });
    CheckGuard = 0;
}

// Keeps the whole-database box equal to "all nine are ticked": ticking the ninth box ticks it, and
// clearing a single one clears it.
void frmSearch::chkCategory_Click()
{
    if (CheckGuard == 1)
        return;
    ErrorScope es(QStringLiteral("frmSearch-chkCategory_Click"));
    try {
        es.at(10);
        CheckGuard = -1;
        bool all = true;
        for (QCheckBox* box : chkCategory_)
            all = all && box->isChecked();
        es.at(20);
        if (all && !chkAll_->isChecked())
            chkAll_->setChecked(true);
        else if (!all && chkAll_->isChecked())
            chkAll_->setChecked(false);
        CheckGuard = 0;
    } catch (...) {
        // Released on failure as well; a guard left at -1 would make chkAll_Click return without
        // doing anything from then on.
        CheckGuard = 0;
        es.report();
    }
}

// Only box 1 has dependent controls. Enabling is separate from visibility: this switches the value
// list and the dates on or off, while UpdateSearchItem decides which of them are shown.
void frmSearch::chkOwner_Click(int index)
{
    if (index != 1)
        return;
    const bool on = chkOwner_[1]->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(cmbType_[2]), static_cast<QWidget*>(cmbType_[3]),
                       static_cast<QWidget*>(lblCaption_[5]), static_cast<QWidget*>(lblCaption_[3]),
                       static_cast<QWidget*>(wwDate_[0]), static_cast<QWidget*>(wwDate_[1])})
        w->setEnabled(on);
}

void frmSearch::cmbType_Validate(int index)
{
    if (index == 0)
        UpdateSection();
    else if (index == 2)
        UpdateSearchItem();
}

// Rebuilds what depends on the chosen section: its tables, its searchable fields and whether the
// owner box applies. It ends by clearing the optional conditions, since a field chosen for one
// section has no meaning in another.
void frmSearch::UpdateSection()
{
    ErrorScope es(QStringLiteral("frmSearch-UpdateSection"));
    try {
        es.at(10);
        const QString key = cmbType_[0]->rowKey(cmbType_[0]->selectedIndex());
        // Choosing the same section again changes nothing, so the table, field and owner choices
        // already made are kept.
        if (key == LastSection)
            return;
        es.at(20);
        LastSection = key;
        cmbType_[1]->clearRows();
        es.at(30);
        const std::int32_t m = key.toInt();
        // One entry more than GetTableCount returns: a count of 3 gives entries 0 to 3. Entry 0 is
        // the head table, whose keys the searches pass along with each table.
        SearchTables.assign(std::size_t(GetTableCount(m)) + 1, TableInfo{});
        bool owner = false;
        if (GetModuleTables(m, SearchTables, owner)) {
            sectionOwnerFlag_ = owner;
            es.at(40);
            // The key -1 stands for all tables. The rows after it carry the index into
            // SearchTables, so sectionSearch can go straight from key to entry.
            cmbType_[1]->addRow(QStringLiteral("Search All Tables in Category..."),
                                QStringLiteral("-1"));
            for (std::size_t i = 0; i < SearchTables.size(); ++i)
                cmbType_[1]->addRow(SearchTables[i].Caption, QString::number(i));
            cmbType_[1]->setSelectedIndex(0);
            es.at(50);
            // Sorting is off while the blank item goes in, and is turned on only for the fields
            // that follow.
            cmbType_[2]->setSorted(false);
            cmbType_[2]->clearRows();
            // "None" is not a number, and that is how UpdateSearchItem and sectionCondition
            // recognise that no field is chosen.
            cmbType_[2]->addRow(QStringLiteral(" "), QStringLiteral("None"));
            const std::vector<SectionField> fields = SectionFields(m);
            SearchFields.assign(std::max<std::size_t>(fields.size(), 1), SearchField{});
            // The blank item stays first; the fields show sorted by caption.
            cmbType_[2]->setSorted(true);
            // The index goes along as the row key because sorting moves the rows: the field at
            // index 2 keeps the key "2" wherever its caption lands.
            for (std::size_t i = 0; i < fields.size(); ++i)
                AddSearchField(fields[i].Field.LookupType, fields[i].Field.FieldName,
                               fields[i].Caption, fields[i].Field.TableName, int(i));
            cmbType_[2]->setSelectedIndex(0);
            UpdateSearchItem();
            es.at(60);
            // A family without owners has nothing for this box to restrict, so it is disabled.
            chkOwner_[2]->setEnabled(owner);
        }
        es.at(70);
        chkOwner_[1]->setChecked(false);
        chkOwner_[2]->setChecked(false);
        chkOwner_Click(1);
    } catch (...) {
        es.report();
    }
}

// Stores the field and adds its row under the same index. at() throws for an index beyond
// SearchFields instead of writing past its end, and the vector must therefore be sized before the
// first call.
void frmSearch::AddSearchField(std::int32_t lookupType, const QString& column,
                               const QString& caption, const QString& table, int index)
{
    SkipOnFailure([&] {
        SearchFields.at(std::size_t(index)) = SearchField{lookupType, column, table};
    });
    SkipOnFailure([&] { cmbType_[2]->addRow(caption, QString::number(index)); });
}

// Shows the input that fits the chosen field: nothing for the blank item, the two dates for a
// negative LookupType, and otherwise a value list filled for that type.
void frmSearch::UpdateSearchItem()
{
    ErrorScope es(QStringLiteral("frmSearch-UpdateSearchItem"));
    try {
        es.at(10);
        const QString key = cmbType_[2]->rowKey(cmbType_[2]->selectedIndex());
        bool numeric = false;
        const int index = key.toInt(&numeric);
        QWidget* dates[] = {lblCaption_[5], wwDate_[0], lblCaption_[3], wwDate_[1]};
        es.at(20);
        // Covers the blank item, whose key is not a number, and a key that no longer fits the
        // current SearchFields.
        if (!numeric || index < 0 || std::size_t(index) >= SearchFields.size()) {
            cmbType_[3]->setVisible(false);
            for (QWidget* w : dates)
                w->setVisible(false);
            return;
        }
        const SearchField& field = SearchFields[std::size_t(index)];
        es.at(30);
        if (field.LookupType < 0) {
            cmbType_[3]->setVisible(false);
            for (QWidget* w : dates)
                w->setVisible(true);
            return;
        }
        es.at(40);
        // Rows of the field chosen before are removed first, so that a key from another lookup
        // cannot be picked for this one.
        cmbType_[3]->clearRows();
        FillLookupCombo(cmbType_[3], field.LookupType);
        cmbType_[3]->setSelectedIndex(0);
        cmbType_[3]->setVisible(true);
        for (QWidget* w : dates)
            w->setVisible(false);
    } catch (...) {
        es.report();
    }
}

void frmSearch::setStatus(const QString& text)
{
    SetOutcomeText(lblCaption_[7], text);
}

// Ends a search by clearing SearchRunning, which the search loops test between tables, and resets
// the buttons and the progress. It does not wait: a running search returns later, and searchDepth_
// stays above 0 until it has. The steps are guarded one by one so that the flag is cleared even if
// a control fails.
void frmSearch::StopSearch()
{
    SkipOnFailure([this] { cmdStop_->setEnabled(false); });
    SkipOnFailure([this] { cmdSearch_->setVisible(true); });
    SkipOnFailure([this] { pbSearch_->setValue(0); });
    SearchRunning = false;
}

// The text stands only until the running search returns; cmdSearch_Click then replaces it with
// "Search Stopped" and the count found so far.
void frmSearch::cmdStop_Click()
{
    SkipOnFailure([this] { setStatus(QStringLiteral("Search cancelled.")); });
    StopSearch();
}

void frmSearch::Unload()
{
    close();
}

// Closes at once when no search runs. During a search it only stops the search, hides the window
// and ignores the event; cmdSearch_Click calls close() again when it has finished, and that second
// event gets through.
void frmSearch::closeEvent(QCloseEvent* event)
{
    if (searchDepth_ > 0) {
        // The running search still reads this window: it is stopped now and
        // the window goes once the search has returned.
        StopSearch();
        closeRequested_ = true;
        // Whoever asked for the close (the main window's Exit) goes on once
        // the window has gone.
        MarkClosingWhenDone(this);
        // A search waiting to start after this one is dropped, since the window is going away.
        pending_.reset();
        hide();
        event->ignore();
        return;
    }
    SkipOnFailure([this] { SearchTables.clear(); });
    SkipOnFailure([this] { SearchFields.clear(); });
    if (cmdStop_->isEnabled())
        StopSearch();
    event->accept();
}

void frmSearch::showEvent(QShowEvent* event)
{
    // Shown again while its stopped search was still ending: it stays.
    closeRequested_ = false;
    QWidget::showEvent(event);
}

// Receives Enter when the focused control has not used it, and treats it as a press of the Search
// button unless the result list has the focus.
void frmSearch::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && searchIsDefault_) {
        cmdSearch_Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Watches the result list only. Focus events decide whether Enter starts a search, and key
// releases go to lsvSearch_KeyUp, which opens the chosen result.
bool frmSearch::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lsvSearch_) {
        switch (event->type()) {
        case QEvent::FocusIn:
            // Enter in the list opens a result rather than searching again.
            searchIsDefault_ = false;
            break;
        case QEvent::FocusOut:
            searchIsDefault_ = true;
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Consuming the press keeps the list from acting on Enter itself, so that one
            // keystroke opens the result once.
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                return true; // acted on when the key comes up
            break;
        }
        case QEvent::KeyRelease:
            lsvSearch_KeyUp(static_cast<QKeyEvent*>(event)->key());
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// SortListView is given the column number counted from 1, so header column 0 is passed as 1.
void frmSearch::lsvSearch_ColumnClick(int column)
{
    SkipOnFailure([&] { SortListView(lsvSearch_, column + 1); });
}

} // namespace qv
