// The note list: loading the user's notes, opening, adding and deleting one,
// and the five-minute reload.

#include "frmNoteList.h"

#include "NoteStore.h"
#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "core/ProgramClock.h"
#include "core/database/Audit.h"
#include "core/database/Database.h"
#include "core/database/Dialect.h"
#include "core/database/Sql.h"
#include "core/loader/WindowLoader.h"
#include "core/style/FormStyle.h"
#include "core/style/ListViewHelpers.h"
#include "core/style/RowList.h"
#include "core/style/SqlRowSource.h"
#include "frmNote.h"
#include "platform/Twips.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPushButton>
#include <QStyle>

namespace qv::notes
{

namespace
{

// Timer1_ ticks every ten seconds and compares the clock with nextReload_, so a reload comes at
// the first tick past the five minutes, not on the second.
constexpr int kReloadSeconds = 300;
// Stands in the key cell of the "No Notes Found" row. Selection, View and Delete compare against
// it, so that row can be selected but never opened or deleted.
const QString kNoRecords = QStringLiteral("NoRecords");
// The note's number follows the three columns' values.
constexpr int kKeyCell = 3;

// The hidden first column and "Date/Time" show the note's time as the
// program writes any time; "Description" the subject, trimmed, its line
// breaks kept.
std::vector<RowListColumn> NoteColumns()
{
    const auto when = [](const QVariant& value, const RowListRow&) { return TextForm(value); };
    const auto subject = [](const QVariant& value, const RowListRow&) {
        return GetFieldValue(value, true, false);
    };
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    // The order must match the first three fields given to SqlRowSource in LoadListView. The
    // fourth field there, the note's number, has no column here and serves only as the row's key.
    return {{QStringLiteral("Note Number"), left, SortAs::Date, when},
            {QStringLiteral("Date/Time"), left, SortAs::Date, when},
            {QStringLiteral("Description"), left, SortAs::Text, subject}};
}

// Takes the layout's measures in twips and gives pixels, as setGeometry wants them.
QRect place(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

} // namespace

// AddNew may keep the old note when its changes could not be saved. The window is shown and raised
// even then, so the user comes back to that note instead of a blank one.
void OpenNewNote()
{
    if (LoadForm(QStringLiteral("frmNote"), false) <= 0)
        return;
    if (auto* note = qobject_cast<frmNote*>(FindOpenForm(QStringLiteral("frmNote")))) {
        note->AddNew();
        note->show();
        note->raise();
    }
}

frmNoteList::frmNoteList(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmNoteList"));
    setWindowTitle(QStringLiteral("Note List"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(8.25);
    setFont(arial);
    // Qt holds back the resize event of a hidden widget until it is shown, so resizeEvent does not
    // run here, before the list and the buttons exist.
    resize(twips(6210), twips(3195));

    // Rows keyed by the note's number, read as they come into sight: a
    // header click sorts them in the database (the view calls SortListView).
    ListView1_ = new RowListView(this);
    ListView1_->setObjectName(QStringLiteral("ListView1"));
    ListView1_->setAccessibleName(QStringLiteral("Note List"));
    ListView1_->rows()->setKeyColumn(kKeyCell);
    // Form_Load gives the first column a width of 0, so the header must allow sections that
    // narrow.
    ListView1_->header()->setMinimumSectionSize(0);
    // Key releases go to the list, which has the focus, and not to this window; eventFilter passes
    // them on to ListView1_KeyUp.
    ListView1_->installEventFilter(this);
    connect(ListView1_, &QAbstractItemView::clicked, this, &frmNoteList::ListView1_Click);
    connect(ListView1_, &QAbstractItemView::doubleClicked, this, &frmNoteList::ListView1_DblClick);

    // The captions end in blanks, which the accessible name drops: "View  " is announced as
    // "View". The position given here holds until the first resize event, which spreads the
    // buttons anew; their size stays.
    const auto button = [this](const QString& caption, QStyle::StandardPixmap picture, int left) {
        auto* b = new QPushButton(style()->standardIcon(picture), caption, this);
        b->setAccessibleName(caption.trimmed());
        b->setGeometry(place(left, 2670, 1200, 480));
        return b;
    };
    cmdView_ = button(QStringLiteral("View  "), QStyle::SP_FileDialogContentsView, 345);
    cmdView_->setObjectName(QStringLiteral("cmdView"));
    cmdAdd_ = button(QStringLiteral("Add   "), QStyle::SP_FileDialogNewFolder, 1785);
    cmdAdd_->setObjectName(QStringLiteral("cmdAdd"));
    cmdDelete_ = button(QStringLiteral("Delete "), QStyle::SP_DialogDiscardButton, 3225);
    cmdDelete_->setObjectName(QStringLiteral("cmdDelete"));
    cmdClose_ = button(QStringLiteral("Close  "), QStyle::SP_DialogCloseButton, 4665);
    cmdClose_->setObjectName(QStringLiteral("cmdClose"));
    connect(cmdView_, &QPushButton::clicked, this, &frmNoteList::cmdView_Click);
    connect(cmdAdd_, &QPushButton::clicked, this, &frmNoteList::cmdAdd_Click);
    connect(cmdDelete_, &QPushButton::clicked, this,
            [this] { SkipOnFailure([this] { DeleteRecord(); }); });
    connect(cmdClose_, &QPushButton::clicked, this, [this] { SkipOnFailure([this] { close(); }); });

    // Only the interval is set here. LoadListView starts the timer once it has set the time of the
    // next reload.
    Timer1_.setInterval(10000);
    connect(&Timer1_, &QTimer::timeout, this, &frmNoteList::Timer1_Timer);
    // Comes last because loading fills the list and switches cmdView_, so both must have been
    // created.
    Form_Load();
}

void frmNoteList::Form_Load()
{
    ErrorScope es(QStringLiteral("frmNoteList-Form_Load"));
    try {
        SkipOnFailure([this] {
            ApplyFormColor(this);
            ApplyFontSettings(2, this);
        });
        es.at(10);
        // The columns go in before the widths: until then the header has no sections 0 to 2 to
        // resize.
        ListView1_->rows()->setColumns(NoteColumns());
        ListView1_->header()->resizeSection(0, 0);
        ListView1_->header()->resizeSection(1, twips(200));
        ListView1_->header()->resizeSection(2, twips(1000));
        cmdView_->setEnabled(false);
        es.at(20);
        LoadListView();
    } catch (...) {
        es.report();
    }
}

bool frmNoteList::RefreshComboLists(int)
{
    return true;
}

// Reads into a new source and hands it to the list only when it holds notes, so a failed read
// cannot spoil what is on show. Every load that gets through selects the first row again and moves
// the next reload five minutes on, whether the timer, an activation or the constructor asked for
// it.
void frmNoteList::LoadListView()
{
    ErrorScope es(QStringLiteral("frmNoteList-LoadListView"));
    try {
        es.at(10);
        Timer1_.stop();
        es.at(20);
        const QString date = CurrentDialect().dateText(QStringLiteral("date_note"));
        // date_note is read twice, once for the hidden column and once for "Date/Time". That puts
        // note_number at index 3, which is kKeyCell; a field added before it means changing that
        // constant and NoteColumns too.
        auto rows = std::make_unique<SqlRowSource>(
            QStringLiteral("notes"),
            QStringList{QStringLiteral("date_note"), QStringLiteral("date_note"),
                        QStringLiteral("subject"), QStringLiteral("note_number")},
            kKeyCell, VisibleToUser(CurrentUserID));
        // Typing finds the times as they are shown.
        rows->setShownText(0, date);
        rows->setShownText(1, date);
        bool read = true;
        // A failure here is reported on the spot and the method goes on, so the selection, the
        // next reload time and the timer are still seen to. An audit entry that cannot be written
        // counts as a failed read as well.
        try {
            rows->open();
            if (AuditEnabled)
                WriteAuditTrail(NoteListStatement(CurrentUserID));
        } catch (...) {
            ErrorScope(QStringLiteral("BuildRecordSet")).report();
            read = false;
        }
        es.at(30);
        RowListModel* model = ListView1_->rows();
        // Notes found replace the list's source. A read that finds none shows the placeholder,
        // even over notes listed before. A failed read shows it only when no notes were listed, as
        // on a first load.
        if (read && rows->count() > 0) {
            // In the order the user last sorted by, else by number.
            model->setSource(std::move(rows));
            ListView1_->setProperty("GridLines", true);
        } else if (read || !listsNotes()) {
            // A reload the server could not answer keeps the notes listed:
            // the user has been told why.
            addPlaceholder();
        }
        AutosizeListView(ListView1_, true);
        es.at(40);
        ListView1_->setCurrentRow(0);
        // Selecting a row in code sends no clicked signal, so the handler is called directly to
        // set the View button for the new selection.
        ListView1_Click();
        // A load at 10:00:00 sets 10:05:00. After a failed read the time moves on too, so the
        // server is asked again five minutes later and not at the next tick.
        nextReload_ = Now().addSecs(kReloadSeconds);
        Timer1_.start();
    } catch (...) {
        es.report();
    }
}

void frmNoteList::addPlaceholder()
{
    // The message sits in the "Date/Time" cell, as the first column has no width, and kNoRecords
    // takes the cell where a note's number would be.
    ListView1_->rows()->setRows(std::vector<RowListRow>(
        1, RowListRow{QString(),
                      RowCells{QString(), QStringLiteral("No Notes Found"), QString(), kNoRecords},
                      -1}));
    ListView1_->setProperty("GridLines", false);
}

// Tells where the rows come from, not how many there are: a source whose last note was just
// deleted still counts, which is why RemoveRecordItem checks the size as well.
bool frmNoteList::listsNotes() const
{
    return ListView1_->rows()->source() != nullptr;
}

QString frmNoteList::selectedKey() const
{
    return ListView1_->currentKey();
}

void frmNoteList::focusList()
{
    // The list is not yet visible while the constructor loads it; the focus is then left alone.
    if (ListView1_->isVisible())
        ListView1_->setFocus(Qt::OtherFocusReason);
}

void frmNoteList::ListView1_Click()
{
    ErrorScope es(QStringLiteral("frmNoteList-Listview1_Click"));
    try {
        if (ListView1_->rows()->size() == 0 || ListView1_->currentRow() < 0) {
            focusList();
            cmdView_->setEnabled(false);
            return;
        }
        cmdView_->setEnabled(selectedKey() != kNoRecords);
    } catch (...) {
        es.report();
    }
}

void frmNoteList::ListView1_DblClick()
{
    ErrorScope es(QStringLiteral("frmNoteList-Listview1_DblClick"));
    try {
        if (ListView1_->currentRow() >= 0)
            ViewRecord(selectedKey());
        else
            focusList();
    } catch (...) {
        es.report();
    }
}

void frmNoteList::ListView1_KeyUp(int key)
{
    ErrorScope es(QStringLiteral("frmNoteList-Listview1_Keyup"));
    try {
        // The placeholder counts as a row, so Insert still adds a note when the user has none.
        if (ListView1_->rows()->size() == 0)
            return;
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && ListView1_->currentRow() >= 0)
            ViewRecord(selectedKey());
        else if (key == Qt::Key_Delete)
            DeleteRecord();
        else if (key == Qt::Key_Insert)
            cmdAdd_Click();
        focusList();
        // A delete may have left only the placeholder, and RemoveRecordItem does not touch the
        // button, so View is judged again here.
        cmdView_->setEnabled(ListView1_->currentRow() >= 0 && selectedKey() != kNoRecords);
    } catch (...) {
        es.report();
    }
}

void frmNoteList::cmdView_Click()
{
    ErrorScope es(QStringLiteral("frmNoteList-cmdView_Click"));
    try {
        if (ListView1_->currentRow() >= 0)
            ViewRecord(selectedKey());
    } catch (...) {
        es.report();
    }
}

void frmNoteList::cmdAdd_Click()
{
    ErrorScope es(QStringLiteral("frmNoteList-cmdAdd_Click"));
    try {
        OpenNewNote();
    } catch (...) {
        es.report();
    }
}

// Fills the note window before showing it. The list is not reloaded here; that happens when the
// user comes back to it and changeEvent sees the activation.
void frmNoteList::ViewRecord(const QString& key)
{
    ErrorScope es(QStringLiteral("frmNoteList-ViewRecord"));
    try {
        if (key == kNoRecords || key.isEmpty())
            return;
        es.at(10);
        if (LoadForm(QStringLiteral("frmNote"), false) <= 0)
            return;
        auto* note = qobject_cast<frmNote*>(FindOpenForm(QStringLiteral("frmNote")));
        if (!note)
            return;
        es.at(20);
        if (note->SetRecord(key)) {
            note->show();
            note->raise();
        } else {
            // Taken over or deleted by another user since the list was read.
            bool unsaved = false;
            // Passing false makes cNote_CloseForm close the window without the question about
            // saving changes.
            note->cNote_CloseForm(unsaved);
        }
    } catch (...) {
        es.report();
    }
}

void frmNoteList::DeleteRecord()
{
    ErrorScope es(QStringLiteral("frmNoteList-DeleteRecord"));
    try {
        const QString key = selectedKey();
        const std::optional<QString> number = Sql::number(key);
        // The row is taken out only after ExecuteSQL reports success; otherwise the list stays as
        // it is.
        if (ListView1_->currentRow() >= 0 && key != kNoRecords && number) {
            // Only a note still ownerless or the user's own goes.
            if (ExecuteSQL(DeleteNoteStatement(CurrentUserID, number->toLongLong()), true))
                RemoveRecordItem(key);
        }
        focusList();
    } catch (...) {
        es.report();
    }
}

void frmNoteList::RemoveRecordItem(const QString& key)
{
    ErrorScope es(QStringLiteral("frmNoteList-RemoveRecordItem"));
    try {
        // The row leaves as the table now stands, whatever its place.
        RowListModel* model = ListView1_->rows();
        // The placeholder has no source behind it, so there is nothing to read again by key.
        if (listsNotes())
            model->refreshKey(key);
        // With the last note gone the list would be blank; the placeholder takes its place.
        if (model->size() == 0)
            addPlaceholder();
        AutosizeListView(ListView1_, true);
        ListView1_->setCurrentRow(0);
    } catch (...) {
        es.report();
    }
}

void frmNoteList::Timer1_Timer()
{
    SkipOnFailure([this] {
        // Most ticks end here. Any load in between, such as one on activation, has already moved
        // nextReload_ on.
        if (Now() <= nextReload_)
            return;
        Timer1_.stop();
        LoadListView();
        // LoadListView starts the timer itself when it gets through. This start covers a load that
        // ended early in an error: nextReload_ is then still past, so the next tick, ten seconds
        // on, tries again.
        Timer1_.start();
    });
}

void frmNoteList::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Qt sends this event both when the window gains and when it loses activation; only the gain
    // reloads. This is how a note just saved in the note window gets into the list.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        SkipOnFailure([this] {
            LoadListView();
            AutosizeListView(ListView1_, true);
        });
}

void frmNoteList::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The list keeps its margins; the buttons stay in a row under it.
    SkipOnFailure([this] {
        // The button height of 480 twips with 105 above and below makes a strip of 690 twips.
        const int bar = twips(480) + twips(105) * 2;
        ListView1_->setGeometry(twips(30), twips(30), width() - twips(60),
                                std::max(20, height() - bar - twips(30)));
        const int top = height() - bar + twips(105);
        // Four buttons leave five equal gaps, two of them at the edges. At the starting width that
        // is (6210 - 4 * 1200) / 5 = 282 twips each, apart from rounding to pixels.
        const int gap = (width() - 4 * twips(1200)) / 5;
        int left = gap;
        for (QPushButton* b : {cmdView_, cmdAdd_, cmdDelete_, cmdClose_}) {
            b->move(left, top);
            left += twips(1200) + gap;
        }
        AutosizeListView(ListView1_, true);
    });
}

void frmNoteList::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window is centred once, so it keeps the place the user gave it when shown again. Without
    // a main window placed_ stays false and a later show tries again.
    if (placed_ || !MainWindow)
        return;
    placed_ = true;
    move(static_cast<QWidget*>(MainWindow)->geometry().center() - rect().center());
}

bool frmNoteList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ListView1_ && event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        // A key held down can send repeated releases. Acting on them would, with Delete, remove
        // one note after another, since each delete selects the first row again.
        if (!key->isAutoRepeat())
            ListView1_KeyUp(key->key());
    }
    return QWidget::eventFilter(watched, event);
}

// Both names are needed for the list to work, as it opens notes through LoadForm with "frmNote".
// The list is created without a parent, so unlike the note window it is not destroyed as a child
// of the main window.
void RegisterNoteWindows()
{
    RegisterNoteWindow();
    RegisterForm(QStringLiteral("frmNoteList"), [] { return new frmNoteList; });
}

} // namespace qv::notes
