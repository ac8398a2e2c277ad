// The messages window: its parts, the loading of the two mailboxes, showing,
// composing, sending, deleting and printing a message, and the timed reload.

#include "frmMsg.h"
#include "core/style/ToolbarNames.h"

#include "MessagePrint.h"
#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "core/ProgramClock.h"
#include "core/database/Database.h"
#include "core/database/Sql.h"
#include "core/loader/WindowLoader.h"
#include "core/style/FormStyle.h"
#include "core/style/ListViewHelpers.h"
#include "core/style/RowList.h"
#include "platform/MessageService.h"
#include "toolkit/forms/ComboLists.h"
#include "toolkit/inputs/LookupCombo.h"
#include "toolkit/inputs/MemoInput.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStyle>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace qv::messages
{

namespace
{

// The least time between two timed reads of the Inbox. The timer ticks every 10 seconds and
// compares the clock with nextReload_, so the read comes with the first tick at or after the 60
// seconds.
constexpr int kReloadSeconds = 60;
// A row's values beyond its shown columns (the picture, the time, the
// other party's name, the subject).
constexpr std::size_t kTime = 1;    // the message's time, shown in the Date/Time column
// These indexes must match the order in which listBox adds the cells; cells 0 to 3 are the shown
// columns.
constexpr std::size_t kParty = 4;   // the other party's user id
constexpr std::size_t kRead = 5;    // read by its recipient
constexpr std::size_t kMessage = 6; // a message row, not the placeholder
const QString kTimeFormat = QStringLiteral("MM/dd/yyyy hh:mm:ss AP");
// What the user may type as a subject, and what the column holds: a reply
// puts "Re: " before a subject typed in full.
constexpr int kTypedSubject = 60;
// The 60 typed characters and the 4 of "Re: ". A reply to a subject that already has 64 is cut at
// the end.
constexpr int kStoredSubject = 64;

// Gives the subject box a subject the program made (a reply's, a
// forward's) whole, up to what the column holds. Only typing is held to the
// typed length: the box never takes more than it holds or was given.
void setGivenSubject(QLineEdit* box, const QString& text)
{
    const QString subject = text.left(kStoredSubject);
    // The limit is set before the text, because QLineEdit cuts a text to its current limit. A
    // subject of 62 characters gives a limit of 62, one of 10 leaves it at 60.
    box->setMaxLength(std::max(kTypedSubject, int(subject.size())));
    box->setText(subject);
}

// Picture 1 of the list marks an unread message (a closed envelope), picture
// 2 a read one (an opened envelope).
QIcon envelope(bool read)
{
    QPixmap pm(16, 16);
    // A new pixmap has undefined contents, so it is cleared before the envelope is drawn.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 90, 90), 1));
    if (read) {
        p.setBrush(QColor(235, 235, 235));
        p.drawPolygon(
            QPolygon({QPoint(1, 7), QPoint(8, 2), QPoint(15, 7), QPoint(15, 14), QPoint(1, 14)}));
        p.drawPolyline(QPolygon({QPoint(1, 7), QPoint(8, 11), QPoint(15, 7)}));
    } else {
        p.setBrush(QColor(255, 230, 120));
        p.drawRect(1, 3, 14, 10);
        p.drawPolyline(QPolygon({QPoint(1, 3), QPoint(8, 9), QPoint(15, 3)}));
    }
    return QIcon(pm);
}

// The list's columns: the picture, the time (sorted by the time itself, not
// by its text, which would put January of any year first), the other party
// and the subject.
std::vector<RowListColumn> messageColumns(bool inbox)
{
    RowListColumn picture{QString()};
    // The cell's text is kept empty, which leaves the column to the row's picture.
    picture.format = [](const QVariant&, const RowListRow&) { return QString(); };
    RowListColumn time{QStringLiteral("Date/Time"), Qt::AlignLeft | Qt::AlignVCenter, SortAs::Date};
    time.format = [](const QVariant& v, const RowListRow&) {
        // The placeholder puts its "No Messages" text in this column, so a value that is not a
        // date-time is shown as text.
        return v.typeId() == QMetaType::QDateTime ? v.toDateTime().toString(kTimeFormat)
                                                  : TextForm(v);
    };
    return {picture,
            time,
            {inbox ? QStringLiteral("From") : QStringLiteral("To")},
            {QStringLiteral("Subject")}};
}

void askMainWindowToCountMail()
{
    // There may be no main window to ask; then the count is left alone.
    if (MdiHost* host = CurrentMdiHost())
        host->checkInternalMail();
}

} // namespace

frmMsg::frmMsg(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmMsg"));
    setWindowTitle(QStringLiteral("Messages"));
    setProperty("MDIChild", true);
    // The widgets have to exist before Form_Load fills the recipients and lists the Inbox.
    buildLayout();
    Form_Load();
}

frmMsg::~frmMsg()
{
    // An exception that leaves a destructor ends the program, so a failure here is dropped.
    SkipOnFailure([] { RefreshTabs(); });
}

void frmMsg::buildLayout()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    tlbMenu_ = new QToolBar(this);
    tlbMenu_->setObjectName(QStringLiteral("tlbMenu"));
    NameToolbarExtension(tlbMenu_);
    tlbMenu_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // `place` is the key under which each action is kept in buttons_; the rest of the window finds
    // its buttons by it, not by their order in the toolbar.
    const struct {
        int place;
        const char* caption;
        const char* tip;
        QStyle::StandardPixmap picture;
    } buttons[] = {
        {NewMail, "New Mail", "Create a new Message", QStyle::SP_FileIcon},
        {Reply, "Reply", "Reply to a Message", QStyle::SP_ArrowBack},
        {Forward, "Forward", "Forward a Message", QStyle::SP_ArrowForward},
        {Print, "Print", "Print a Message", QStyle::SP_FileDialogDetailedView},
        {Delete, "Delete", "Delete a Message", QStyle::SP_TrashIcon},
        {SendRecv, "Send/Recv", "Send and Receive Messages", QStyle::SP_BrowserReload},
    };
    for (const auto& b : buttons) {
        if (b.place > 1)
            tlbMenu_->addSeparator();
        auto* action =
            new QAction(style()->standardIcon(b.picture), QLatin1String(b.caption), this);
        action->setToolTip(QLatin1String(b.tip));
        tlbMenu_->addAction(action);
        if (auto* tb = qobject_cast<QToolButton*>(tlbMenu_->widgetForAction(action)))
            tb->setAccessibleName(QLatin1String(b.caption));
        buttons_.insert(b.place, action);
    }
    auto* printMenu = new QMenu(this);
    // The order matters: entry 0 prints the current message and entry 1 all of them, both in the
    // connections below and in printMenuItem.
    printMenu_ << printMenu->addAction(QStringLiteral("Print Current Message"))
               << printMenu->addAction(QStringLiteral("Print All Messages"));
    buttons_.value(Print)->setMenu(printMenu);
    // Split button: a click on its face prints the current message at once, and the arrow beside
    // it opens the menu.
    if (auto* tb = qobject_cast<QToolButton*>(tlbMenu_->widgetForAction(buttons_.value(Print))))
        tb->setPopupMode(QToolButton::MenuButtonPopup);
    outer->addWidget(tlbMenu_);

    connect(buttons_.value(NewMail), &QAction::triggered, this, &frmMsg::NewMessage);
    connect(buttons_.value(Reply), &QAction::triggered, this, &frmMsg::ReplyMessage);
    connect(buttons_.value(Forward), &QAction::triggered, this, &frmMsg::ForwardMessage);
    connect(buttons_.value(Print), &QAction::triggered, this, [this] { PrintMessage(true); });
    connect(printMenu_[0], &QAction::triggered, this, [this] { PrintMessage(true); });
    connect(printMenu_[1], &QAction::triggered, this, [this] { PrintMessage(false); });
    connect(buttons_.value(Delete), &QAction::triggered, this, &frmMsg::DeleteMessage);
    connect(buttons_.value(SendRecv), &QAction::triggered, this, &frmMsg::SendReceive);

    splitter_ = new QSplitter(Qt::Vertical, this);
    splitter_->setObjectName(QStringLiteral("SSSplitter1"));
    outer->addWidget(splitter_, 1);

    auto* fraLists = new QWidget(splitter_);
    fraLists->setObjectName(QStringLiteral("fraLists"));
    auto* lists = new QVBoxLayout(fraLists);
    lists->setContentsMargins(2, 2, 2, 0);
    lists->setSpacing(0);
    ts_ = new QTabBar(fraLists);
    ts_->setObjectName(QStringLiteral("ts"));
    ts_->addTab(QStringLiteral("Inbox"));
    ts_->addTab(QStringLiteral("Outbox"));
    ts_->setTabToolTip(0, QStringLiteral("List of Messages Received"));
    ts_->setTabToolTip(1, QStringLiteral("List of Messages Sent"));
    ts_->setAccessibleName(QStringLiteral("Inbox"));
    lists->addWidget(ts_);
    ListView1_ = new RowListView(fraLists);
    ListView1_->setObjectName(QStringLiteral("ListView1"));
    ListView1_->setAccessibleName(QStringLiteral("Messages"));
    ListView1_->rows()->setColumns(messageColumns(true));
    // Position 0 is the unread picture and 1 the read one; a row's image number is an index into
    // this list.
    ListView1_->rows()->setImages({envelope(false), envelope(true)});
    ListView1_->header()->setSectionsMovable(true);
    ListView1_->header()->setMinimumSectionSize(0);
    // Mouse events arrive at the viewport and key events at the list itself, so eventFilter has to
    // watch both.
    ListView1_->viewport()->installEventFilter(this);
    ListView1_->installEventFilter(this);
    lists->addWidget(ListView1_, 1);
    // A click on the tab shown reads its list again; any other way to the
    // other tab (a click, the arrow keys, a screen reader) reads that one.
    // The list's rows are taken for the tab's: shown under the other tab,
    // a delete would look for the message in the wrong box.
    connect(ts_, &QTabBar::tabBarClicked, this, [this](int index) {
        // A click beside the tabs comes with index -1 and does nothing. Choosing the other tab
        // only sets the index here; its list is then read once, through currentChanged.
        if (index >= 0 && index == ts_->currentIndex())
            ts_Click();
        else if (index >= 0)
            ts_->setCurrentIndex(index);
    });
    // Connected after the tabs were added, since adding the first one makes it current and would
    // load a list while the window is still being built.
    connect(ts_, &QTabBar::currentChanged, this, [this] { ts_Click(); });

    auto* fraMessage = new QWidget(splitter_);
    fraMessage->setObjectName(QStringLiteral("fraMessage"));
    auto* grid = new QGridLayout(fraMessage);
    grid->setContentsMargins(6, 6, 6, 6);
    QFont bold = font();
    bold.setBold(true);
    lblToFrom_ = new QLabel(QStringLiteral("To: "), fraMessage);
    lblToFrom_->setObjectName(QStringLiteral("lblToFrom"));
    lblToFrom_->setFont(bold);
    lblFrom_ = new QLabel(fraMessage);
    lblFrom_->setObjectName(QStringLiteral("lblFrom"));
    cmbTo_ = new LookupCombo(fraMessage);
    cmbTo_->setObjectName(QStringLiteral("cmbTo"));
    cmbTo_->setCaption(QStringLiteral("To:"));
    lblToFrom_->setBuddy(cmbTo_);
    cmbTo_->setTwoColumnDisplay(true);
    lblSubjectCaption_ = new QLabel(QStringLiteral("Subject:"), fraMessage);
    lblSubjectCaption_->setObjectName(QStringLiteral("lblSubjectCaption"));
    lblSubjectCaption_->setFont(bold);
    lblSubject_ = new QLabel(fraMessage);
    lblSubject_->setObjectName(QStringLiteral("lblSubject"));
    txtSubject_ = new QLineEdit(fraMessage);
    txtSubject_->setObjectName(QStringLiteral("txtSubject"));
    txtSubject_->setAccessibleName(QStringLiteral("Subject:"));
    txtSubject_->setMaxLength(kTypedSubject);
    // A given subject longer than what may be typed shrinks its limit as the
    // user shortens it, down to the typed length.
    connect(txtSubject_, &QLineEdit::textEdited, this, [this](const QString& text) {
        txtSubject_->setMaxLength(std::max(kTypedSubject, int(text.size())));
    });
    rtbMessage_ = new QPlainTextEdit(fraMessage);
    rtbMessage_->setObjectName(QStringLiteral("rtbMessage"));
    rtbMessage_->setAccessibleName(QStringLiteral("Message"));
    // Reading and composing share the places beside the captions.
    grid->addWidget(lblToFrom_, 0, 0);
    grid->addWidget(lblFrom_, 0, 1);
    grid->addWidget(cmbTo_, 0, 1);
    grid->addWidget(lblSubjectCaption_, 1, 0);
    grid->addWidget(lblSubject_, 1, 1);
    grid->addWidget(txtSubject_, 1, 1);
    grid->addWidget(rtbMessage_, 2, 0, 1, 3);
    // The message box spans three columns while the recipient and the subject sit in the middle
    // one, so they get two thirds of the spare width.
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(2, 1);
    splitter_->setStretchFactor(0, 1);
    splitter_->setStretchFactor(1, 1);
    connect(splitter_, &QSplitter::splitterMoved, this,
            [this] { SkipOnFailure([this] { sizeColumns(); }); });

    tmrEmail_.setInterval(10000);
    connect(&tmrEmail_, &QTimer::timeout, this, &frmMsg::tmrEmail_Timer);
}

// Counts from 1: 1 is "Print Current Message", 2 is "Print All Messages". An index outside the
// menu gives null.
QAction* frmMsg::printMenuItem(int index) const
{
    return printMenu_.value(index - 1);
}

// Answers for the tab chosen, while listedBox_ tells which box the rows came from. The two differ
// between a change of tab and the end of the load.
bool frmMsg::inbox() const
{
    return ts_->currentIndex() == 0;
}

void frmMsg::Form_Load()
{
    ErrorScope es(QStringLiteral("frmMsg-Form_Load"));
    try {
        // Lets the next Form_Activate make its one check for users to write to.
        activated_ = false;
        es.at(10);
        SkipOnFailure([this] {
            ApplyFormColor(this);
            ApplyFontSettings(2, this);
        });
        setGridLines(false);
        es.at(20);
        // The recipients are filled before the first message is listed, so the To box is ready for
        // NewMessage below.
        FillCombo(cmbTo_, QString(), ComboUsers, ShowAllCombo);
        SetComboValue(cmbTo_, QString());
        es.at(30);
        LoadInbox();
        es.at(40);
        // Started after LoadInbox, which has set the nextReload_ that the ticks compare with.
        tmrEmail_.start();
        es.at(50);
        // Has to come last: LoadInbox opens the first message in the pane, and this turns the pane
        // back to an empty message for writing.
        NewMessage();
    } catch (...) {
        es.report();
    }
}

// The "reloading" property is set on the timer only around the call from tmrEmail_Timer. At other
// times it reads as false, and the first message is opened.
void frmMsg::LoadInbox()
{
    ErrorScope es(QStringLiteral("frmMsg-LoadInbox"));
    try {
        // A timed reload only lists again: it neither takes the place of a
        // message being written or read, nor marks a message read.
        loadList(true, !tmrEmail_.property("reloading").toBool());
    } catch (...) {
        es.report();
    }
}

void frmMsg::LoadOutbox()
{
    ErrorScope es(QStringLiteral("frmMsg-LoadOutbox"));
    try {
        loadList(false, true);
    } catch (...) {
        es.report();
    }
}

// Replaces the rows with those of rs and closes it. A null rs lists the placeholder. With
// showFirst the first row is opened; without it the message that was current is looked up again
// and merely made current.
void frmMsg::listBox(bool inboxList, RecordSetPtr rs, bool showFirst)
{
    RowListModel& list = *ListView1_->rows();
    // The message current before a reload of the same box stays current.
    std::optional<std::pair<QString, QDateTime>> kept;
    // An empty listedBox_ equals neither true nor false, so nothing is kept after a failed read.
    // Sender or recipient and time identify the message, as its row number may change with the
    // reload.
    if (const int current = ListView1_->currentRow(); !showFirst && listedBox_ == inboxList &&
                                                      current >= 0 &&
                                                      list.row(current).cells.at(kMessage).toBool())
        kept.emplace(list.row(current).cells.text(kParty),
                     list.row(current).cells.at(kTime).toDateTime());
    // kept holds its own copies by now, as the row it was read from goes here.
    list.clear();
    list.setColumns(messageColumns(inboxList));
    std::vector<RowListRow> rows;
    if (rs) {
        for (; !rs->eof(); rs->moveNext()) {
            // The positions follow InboxStatement and OutboxStatement: 0 time, 1 the other party's
            // id, 2 subject, 3 read mark, 4 the other party's name.
            const QDateTime time = StoredTime(rs->value(0));
            const QString party = GetFieldValue(*rs, 1);
            const QString mark = GetFieldValue(*rs, 3);
            const bool read = mark == QLatin1String("Y");
            // The cells are added in index order: picture, time, name, subject, then the hidden
            // party id, read mark and message mark that kParty, kRead and kMessage point to.
            RowCells::Builder cells;
            cells.addInvalid();
            cells.addDateTime(time);
            cells.addText(QStringView(GetFieldValue(*rs, 4, false)));
            cells.addText(QStringView(GetFieldValue(*rs, 2, false)));
            cells.addText(QStringView(party));
            cells.addBool(read);
            cells.addBool(true);
            rows.push_back(RowListRow{QString(), cells.take(), read ? 1 : 0});
        }
        rs->close();
    }
    // Asked before the rows are moved into the model, after which the vector says nothing about
    // them.
    const bool none = rows.empty();
    list.setRows(std::move(rows));
    // A list sorted before stays sorted by the same column.
    if (ListView1_->isSortingEnabled())
        ListView1_->sortByColumn(ListView1_->header()->sortIndicatorSection(),
                                 ListView1_->header()->sortIndicatorOrder());
    if (none)
        addPlaceholder();
    else
        setGridLines(true);

    // After a failed read the list belongs to neither box. The next load then replaces it whatever
    // the result, instead of keeping it as a repeat of the same box.
    listedBox_ = rs ? std::optional<bool>(inboxList) : std::nullopt;
    // Row 0 is the fallback when nothing was kept or the message is gone. In a list shown newest
    // first, with row 2 current and one new message on top, the search ends at row 3.
    int current = 0;
    for (int i = 0; kept && i < list.size(); ++i)
        if (const RowCells& cells = list.row(i).cells;
            cells.at(kMessage).toBool() && cells.text(kParty) == kept->first &&
            cells.at(kTime).toDateTime() == kept->second) {
            current = i;
            break;
        }
    // Making a row current opens nothing; showSelected does that, and in the Inbox it also marks
    // the message read.
    ListView1_->setCurrentRow(current);
    if (showFirst)
        showSelected();
}

// Reads one box, lists it and sets the buttons for it. Its callers catch what is thrown here.
void frmMsg::loadList(bool inboxList, bool showFirst)
{
    RecordSetPtr rs =
        BuildRecordSet(inboxList ? InboxStatement(CurrentUserID) : OutboxStatement(CurrentUserID),
                       true, true, true);
    // The same box read again in vain (the server cannot be reached; the
    // user has been told) keeps the messages listed: "No Messages" would
    // say the box is empty.
    if (rs || listedBox_ != inboxList)
        listBox(inboxList, std::move(rs), showFirst);
    // Opening the first message may have switched Delete off already, and this line switches it on
    // again. That is why the Outbox applies the rule once more below.
    buttons_.value(Delete)->setEnabled(true);
    // Reply, Forward and Print work on received messages; answerShown checks its button and
    // PrintMessage checks the tab for the same reason.
    buttons_.value(Reply)->setEnabled(inboxList);
    buttons_.value(Forward)->setEnabled(inboxList);
    buttons_.value(Print)->setEnabled(inboxList);
    if (!inboxList && showFirst)
        setDeleteByRule();
    if (ListView1_->isVisible()) {
        // The timed reload leaves the focus where the user has it: in the
        // message being written, or in another window, where a key meant
        // there (Delete) would act on the list.
        if (!tmrEmail_.property("reloading").toBool())
            focusList();
        sizeColumns();
    }
    if (inboxList) {
        // Each load of the Inbox, by hand or by the timer, starts the wait anew. This also holds
        // when the read brought nothing, so a server out of reach is not asked again at every
        // tick.
        nextReload_ = Now().addSecs(kReloadSeconds);
        askMainWindowToCountMail();
    }
}

// Keeps an empty list from having no row at all. The row has no kMessage cell, and selectedMessage
// relies on that to tell it from a message; image -1 is neither of the two envelopes.
void frmMsg::addPlaceholder()
{
    ListView1_->rows()->addRow(
        RowListRow{QString(), RowCells{QVariant(), QStringLiteral("No Messages")}, -1});
    setGridLines(false);
}

void frmMsg::setGridLines(bool on)
{
    ListView1_->setProperty("GridLines", on);
    ListView1_->setAlternatingRowColors(on);
}

// Hands the quoted id to ShownNameSql in place of a column. The SQL falls back to the id by
// itself; the test here covers a query that brings no value.
QString frmMsg::shownName(const QString& userId) const
{
    const QString name =
        GetSingleValue(QStringLiteral("select ") + ShownNameSql(Sql::quote(userId)));
    return name.isEmpty() ? userId : name;
}

// The common gate for acting on a message: -1 when no row is current, when the current row is not
// selected, or when it is the placeholder. Callers test for this before keyOf, which checks
// nothing.
int frmMsg::selectedMessage() const
{
    const int row = ListView1_->currentRow();
    if (row < 0 || !ListView1_->selectionModel()->isRowSelected(row, QModelIndex()) ||
        !ListView1_->rows()->row(row).cells.at(kMessage).toBool())
        return -1;
    return row;
}

// The tab decides on which side the logged-in user stands. For user A and a row whose other party
// is B, the Inbox gives to = A and from = B, the Outbox to = B and from = A. The row must be a
// message of the tab shown.
MessageKey frmMsg::keyOf(int row) const
{
    const RowCells& cells = ListView1_->rows()->row(row).cells;
    const QString party = cells.text(kParty);
    MessageKey key;
    key.to = inbox() ? CurrentUserID : party;
    key.from = inbox() ? party : CurrentUserID;
    key.time = cells.at(kTime).toDateTime();
    return key;
}

void frmMsg::showSelected()
{
    const int current = ListView1_->currentRow();
    // A current row need not be selected, and selectedMessage asks for both.
    if (current >= 0)
        ListView1_->selectionModel()->select(ListView1_->rows()->index(current, 0),
                                             QItemSelectionModel::Select |
                                                 QItemSelectionModel::Rows);
    if (const int row = selectedMessage(); row >= 0)
        ViewRecord(keyOf(row));
    focusList();
}

void frmMsg::setReading()
{
    // From here SendReceive finds no recipient, whatever is still chosen in the hidden To box.
    composing_ = false;
    lblToFrom_->setText(inbox() ? QStringLiteral("From: ") : QStringLiteral("To: "));
    cmbTo_->hide();
    txtSubject_->hide();
    lblFrom_->show();
    lblSubject_->show();
}

// Turns the pane to reading and fills it from a fresh read of the message, since the list holds no
// message text. The row in the list is then brought up to date with the read mark found or just
// set.
void frmMsg::ViewRecord(const MessageKey& key)
{
    ErrorScope es(QStringLiteral("frmMsg-ViewRecord"));
    try {
        es.at(10);
        setReading();
        es.at(20);
        RecordSetPtr rs = BuildRecordSet(ReadStatement(key), true, true, true);
        if (!rs || rs->eof()) {
            // Deleted meanwhile: nothing to show.
            rtbMessage_->clear();
            lblSubject_->clear();
            lblFrom_->clear();
        } else {
            es.at(30);
            rtbMessage_->setPlainText(GetFieldValue(*rs, QStringLiteral("message_text"), false));
            lblFrom_->setText(
                shownName(GetFieldValue(*rs, inbox() ? QStringLiteral("message_from_id")
                                                     : QStringLiteral("message_to_id"))));
            lblSubject_->setText(GetFieldValue(*rs, QStringLiteral("message_subject"), false));
            bool read = GetFieldValue(*rs, QStringLiteral("read_message")) == QLatin1String("Y");
            rs->close();
            if (inbox()) {
                // Shown in the Inbox is read; the mark itself is not audited.
                es.at(40);
                Execute(MarkReadStatement(key), false);
                // The record was read before the update, so the new mark is noted by hand.
                read = true;
            }
            if (read) {
                if (const int row = selectedMessage(); row >= 0) {
                    // Cell and picture are changed together: setDeleteByRule goes by the cell, the
                    // user by the picture. Updating the one row saves reading the whole list
                    // again.
                    RowListRow shown = ListView1_->rows()->row(row);
                    shown.cells.set(kRead, true);
                    shown.image = 1;
                    ListView1_->rows()->updateInPlace(row, std::move(shown));
                }
            }
        }
        es.at(50);
        // Comes after the row's update, because the rule reads the kRead cell. An Outbox message
        // that its recipient has opened since it was listed thus loses its Delete button now.
        setDeleteByRule();
        focusList();
    } catch (...) {
        es.report();
    }
}

void frmMsg::setDeleteByRule()
{
    // In the Outbox a message its recipient has read is no longer the
    // sender's to take back.
    const int row = selectedMessage();
    // Without a selected message the button stays on; DeleteMessage then stops for want of a row.
    const bool read = row >= 0 && ListView1_->rows()->row(row).cells.at(kRead).toBool();
    buttons_.value(Delete)->setEnabled(inbox() || !read);
}

void frmMsg::NewMessage()
{
    // Each step below is guarded by itself, so one that fails does not keep the others from
    // turning the pane to writing.
    composing_ = true;
    SkipOnFailure([this] { SetComboValue(cmbTo_, QString()); });
    SkipOnFailure([this] { setGivenSubject(txtSubject_, QString()); });
    SkipOnFailure([this] {
        lblSubject_->hide();
        lblFrom_->hide();
    });
    SkipOnFailure([this] { lblToFrom_->setText(QStringLiteral("To: ")); });
    SkipOnFailure([this] {
        cmbTo_->show();
        txtSubject_->show();
    });
    SkipOnFailure([this] { rtbMessage_->clear(); });
    SkipOnFailure([this] {
        // While the window is still loading the box is not visible yet, and the focus is left
        // alone.
        if (cmbTo_->isVisible())
            cmbTo_->setFocus(Qt::OtherFocusReason);
    });
}

void frmMsg::ReplyMessage()
{
    // The sender by id: two users may share a name.
    answerShown(Reply, true, QStringLiteral("Re: "), rtbMessage_);
}

void frmMsg::ForwardMessage()
{
    // No recipient and no prefix: the user has to choose to whom it goes, so the focus starts in
    // the To box.
    answerShown(Forward, false, QString(), cmbTo_);
}

// Turns the message being read into a new one to be sent. `button` names the action whose enabled
// state must allow it, which rules out the Outbox.
void frmMsg::answerShown(int button, bool toSender, const QString& subjectPrefix, QWidget* focus)
{
    ErrorScope es(QStringLiteral("frmMsg-tlbMenu_ButtonClick"));
    try {
        const int row = selectedMessage();
        if (row < 0 || !buttons_.value(button)->isEnabled())
            return;
        // Taken first, because the text box serves both reading and writing and is overwritten
        // below.
        const QString body = rtbMessage_->toPlainText();
        const QString subject = lblSubject_->text();
        composing_ = true;
        lblSubject_->hide();
        lblFrom_->hide();
        lblToFrom_->setText(QStringLiteral("To: "));
        SetComboValue(cmbTo_, toSender ? keyOf(row).from : QString());
        // "Re: " before a subject of 62 characters makes 66, which setGivenSubject cuts to 64.
        setGivenSubject(txtSubject_, subjectPrefix + subject);
        cmbTo_->show();
        txtSubject_->show();
        // setPlainText leaves the cursor at the start, so the answer is typed above the earlier
        // text.
        rtbMessage_->setPlainText(QStringLiteral("\n\n") + body);
        // Comes after the fields are shown, as the To box is hidden while a message is read.
        focus->setFocus(Qt::OtherFocusReason);
    } catch (...) {
        es.report();
    }
}

// Stores the message being written, if a recipient is chosen, and then reads the shown box again
// in either case.
void frmMsg::SendReceive()
{
    ErrorScope es(QStringLiteral("frmMsg-SendReceive"));
    try {
        es.at(10);
        // The chosen user's id, never a name looked up again.
        const QString recipient = composing_ ? GetComboValue(cmbTo_) : QString();
        if (recipient.isEmpty()) {
            MsgBox(QStringLiteral("There is no user selected to send messages to."),
                   vbInformation | vbOKOnly, QStringLiteral("No User Selected"));
        } else {
            es.at(20);
            // The sender is whoever is logged in.
            StoreMessage(recipient, CurrentUserID, txtSubject_->text(), CrLfText(*rtbMessage_),
                         Now());
            es.at(30);
            // Reached only when StoreMessage has returned; if it throws, the pane is not cleared.
            NewMessage();
        }
        es.at(40);
        if (inbox())
            LoadInbox();
        else
            LoadOutbox();
    } catch (...) {
        // Nothing stored: the message stays in the pane to be sent again.
        es.report();
    }
}

void frmMsg::DeleteMessage()
{
    ErrorScope es(QStringLiteral("frmMsg-DeleteMessage"));
    try {
        // The Delete key keeps the button's rule.
        const int row = selectedMessage();
        // The toolbar keeps a disabled button from firing, but the Delete key calls this method
        // directly, so the state is tested here.
        if (row < 0 || !buttons_.value(Delete)->isEnabled())
            return;
        es.at(10);
        // The row leaves the list only after the delete has succeeded, and without reading the box
        // again.
        if (ExecuteSQL(DeleteStatement(keyOf(row)), true)) {
            es.at(20);
            RemoveRecordItem(row);
            // Opens the message that is current after the removal; in the Inbox this marks it
            // read.
            showSelected();
        }
        focusList();
    } catch (...) {
        es.report();
    }
}

void frmMsg::RemoveRecordItem(int row)
{
    ErrorScope es(QStringLiteral("frmMsg-RemoveRecordItem"));
    try {
        ListView1_->rows()->removeRow(row);
        // The list is left with the placeholder rather than with no row.
        if (ListView1_->rows()->size() == 0)
            addPlaceholder();
    } catch (...) {
        es.report();
    }
}

void frmMsg::PrintMessage(bool currentOnly)
{
    ErrorScope es(QStringLiteral("frmMsg-PrintMessage"));
    try {
        const int row = selectedMessage();
        // A selected message is required for printing all of them too, so nothing is printed from
        // an empty Inbox.
        if (row < 0 || !inbox())
            return;
        es.at(10);
        const MessageKey key = keyOf(row);
        // A null key asks for the whole Inbox. PrintStatement reads the key while it builds its
        // text and keeps no pointer to it.
        PrintMessages(PrintStatement(CurrentUserID, currentOnly ? &key : nullptr), currentOnly);
    } catch (...) {
        es.report();
    }
}

bool frmMsg::RefreshComboLists(int)
{
    return true; // the recipients are read once, when the window opens
}

void frmMsg::ListView1_Click()
{
    ErrorScope es(QStringLiteral("frmMsg-Listview1_Click"));
    try {
        if (const int row = selectedMessage(); row >= 0)
            ViewRecord(keyOf(row));
        focusList();
    } catch (...) {
        es.report();
    }
}

// Keys other than Delete and Insert open the selected message, which is how moving with the arrow
// keys shows each message the user stops at.
void frmMsg::ListView1_KeyUp(int key)
{
    ErrorScope es(QStringLiteral("frmMsg-Listview1_KeyUp"));
    try {
        if (ListView1_->rows()->size() == 0)
            return;
        if (key == Qt::Key_Delete)
            DeleteMessage();
        else if (key == Qt::Key_Insert)
            NewMessage();
        else if (const int row = selectedMessage(); row >= 0)
            ViewRecord(keyOf(row));
        focusList();
    } catch (...) {
        es.report();
    }
}

void frmMsg::ts_Click()
{
    ErrorScope es(QStringLiteral("frmMsg-Tabclick"));
    try {
        if (inbox())
            LoadInbox();
        else
            LoadOutbox();
    } catch (...) {
        es.report();
    }
}

void frmMsg::tmrEmail_Timer()
{
    SkipOnFailure([this] {
        if (Now() < nextReload_)
            return;
        // The Outbox is not reloaded by the timer. The deadline just moves on, and going back to
        // the Inbox reads it anyway.
        if (!inbox()) {
            nextReload_ = Now().addSecs(kReloadSeconds);
            return;
        }
        // LoadInbox and loadList look at this during the call. Left set, it would make a later
        // click on the Inbox tab list the messages without opening one or taking the focus.
        tmrEmail_.setProperty("reloading", true);
        LoadInbox();
        tmrEmail_.setProperty("reloading", false);
    });
}

void frmMsg::Form_Activate()
{
    SkipOnFailure([this] { sizeColumns(); });
    // The columns are fitted at every activation, the check for users below is made once.
    if (activated_)
        return;
    activated_ = true;
    SkipOnFailure([this] {
        // A list of one row or none counts as having no user to write to.
        if (cmbTo_->rowCount() <= 1)
            MsgBox(QStringLiteral("There are no users to send messages to.\r\nYou will not be able "
                                  "to send a message until users are created."),
                   vbInformation | vbOKOnly, QStringLiteral("No Users"));
    });
}

void frmMsg::sizeColumns()
{
    AutosizeListView(ListView1_, false);
}

void frmMsg::focusList()
{
    if (ListView1_->isVisible())
        ListView1_->setFocus(Qt::OtherFocusReason);
}

bool frmMsg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ListView1_->viewport() && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // Run after the current event is done, so the list has finished its own handling of the
        // click and the selection is settled.
        QTimer::singleShot(0, this, &frmMsg::ListView1_Click);
    } else if (watched == ListView1_ && event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        // A held key sends repeated releases. Skipping them means that moving down ten rows with
        // the arrow held does not read, and mark as read, each message passed.
        if (!key->isAutoRepeat())
            ListView1_KeyUp(key->key());
    }
    // The events are only watched: the list still receives each of them.
    return QWidget::eventFilter(watched, event);
}

void frmMsg::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    SkipOnFailure([this] { sizeColumns(); });
}

void frmMsg::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Left until the show event is done, since Form_Activate may open a message box.
    QTimer::singleShot(0, this, &frmMsg::Form_Activate);
    if (property("placed").toBool())
        return;
    // Set before the frame is changed, as hiding and showing the window again can bring another
    // show event; the placing is done once.
    setProperty("placed", true);
    // Maximised in the main window's frame, without control box or minimise
    // button.
    QTimer::singleShot(0, this, [this] {
        // Outside an MDI frame the cast gives null and the window stays as it is.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
            // Changing the flags hides a window in Qt, so showMaximized has to follow.
            sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowMaximizeButtonHint);
            sub->showMaximized();
        }
    });
}

void RegisterMessagesWindow()
{
    // Registers a function rather than a window: nothing is built or read from the database until
    // the form is asked for, and each call makes a new one.
    RegisterForm(QStringLiteral("frmMsg"), [] { return new frmMsg; });
}

} // namespace qv::messages
