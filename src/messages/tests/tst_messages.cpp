// The messages window between two users of one database, driven as they
// drive it: sending, the Inbox and its read marks, the Outbox, deleting,
// the timed reload and printing.

#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "core/Globals.h"
#include "core/ProgramClock.h"
#include "core/database/Database.h"
#include "core/database/RecordSet.h"
#include "core/style/RowList.h"
#include "messages/MessageStore.h"
#include "messages/frmMsg.h"
#include "reports/windows/ReportPreview.h"
#include "toolkit/forms/ComboLists.h"
#include "toolkit/inputs/LookupCombo.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>

using namespace qv;
using namespace qv::messages;

namespace
{

const QString kAnn = QStringLiteral("ann");
const QString kBob = QStringLiteral("O'Hara"); // a quote in an id
const QDateTime kNoon(QDate(2026, 3, 2), QTime(12, 0, 5));

int count(const QString& where)
{
    return GetSingleValue(QStringLiteral("select count(*) from messages where ") + where).toInt();
}

// The stored bodies of the messages chosen, untrimmed.
QStringList bodies(const QString& where)
{
    QStringList out;
    RecordSetPtr rs =
        BuildRecordSet(QStringLiteral("select message_text from messages where ") + where, true);
    for (; rs && !rs->eof(); rs->moveNext())
        out << rs->value(0).toString();
    return out;
}

} // namespace

class tst_messages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void aMessageShowsUnreadInTheOtherUsersInbox();
    void twoMessagesInOneSecondAreBothKept();
    void eachMessageIsNamedByItsSender();
    void theDateTimeHeaderSortsByTime();
    void timedReloadKeepsAMessageBeingWritten();
    void timedReloadKeepsTheMessageBeingRead();
    void timedReloadLeavesTheUserInTheirWindow();
    void aReloadInVainKeepsTheMessagesListed();
    void aSendThatStoredNothingKeepsTheMessage();
    void noRecipientStoresNothing();
    void replyAndForward();
    void givenSubjectsAreKeptWhole_data();
    void givenSubjectsAreKeptWhole();
    void outboxDeleteFollowsTheReadMark();
    void theTabChosenByKeysOrAReaderListsItsOwn();
    void emptyInboxShowsThePlaceholder();
    void printsOneOrAllInboxMessages();
    void aLargeInboxOpensAndReloadsAtOnce();

private:
    frmMsg* openAs(const QString& user);
    void compose(const QString& to, const QString& subject, const QString& body);
    QStringList column(int c) const;

    std::unique_ptr<test::ProgramFolderFixture> folder_;
    std::unique_ptr<test::TestDatabase> db_;
    std::unique_ptr<test::ScriptedMessages> boxes_;
    std::unique_ptr<frmMsg> w_;
};

void tst_messages::initTestCase()
{
    folder_ = std::make_unique<test::ProgramFolderFixture>();
    db_ = std::make_unique<test::TestDatabase>(*folder_);
    QV_REQUIRE_DB(*db_);
    SecurityLevel = 5;
    QVERIFY(ExecuteSQL("insert into security (user_id, first_name, last_name) values "
                       "('ann', 'Ann', 'Lee')"));
    QVERIFY(ExecuteSQL("insert into security (user_id, first_name, last_name) values "
                       "('O''Hara', 'Bob', 'O''Hara')"));
}

void tst_messages::cleanupTestCase()
{
    SetProgramClock(QDateTime());
    db_.reset();
    folder_.reset();
}

void tst_messages::init()
{
    QVERIFY(ExecuteSQL("delete from messages"));
    SetProgramClock(kNoon);
    boxes_ = std::make_unique<test::ScriptedMessages>();
}

void tst_messages::cleanup()
{
    w_.reset();
    const bool used = boxes_->allAnswersUsed();
    const int unanswered = boxes_->unanswered();
    boxes_.reset();
    QVERIFY2(used, "an answer was left over");
    QCOMPARE(unanswered, 0);
}

frmMsg* tst_messages::openAs(const QString& user)
{
    w_.reset();
    CurrentUserID = user;
    w_ = std::make_unique<frmMsg>();
    return w_.get();
}

void tst_messages::compose(const QString& to, const QString& subject, const QString& body)
{
    w_->NewMessage();
    SetComboValue(w_->cmbTo(), to);
    w_->txtSubject()->setText(subject);
    w_->rtbMessage()->setPlainText(body);
}

QStringList tst_messages::column(int c) const
{
    QStringList out;
    for (int i = 0; i < w_->ListView1()->rows()->size(); ++i)
        out << w_->ListView1()->rows()->text(i, c);
    return out;
}

void tst_messages::aMessageShowsUnreadInTheOtherUsersInbox()
{
    openAs(kAnn);
    compose(kBob, QStringLiteral("Budget"), QStringLiteral("Line one\nLine two"));
    w_->SendReceive();
    // Stored from the logged-in user, to the chosen user's id, unread.
    QCOMPARE(count("message_from_id = 'ann' and message_to_id = 'O''Hara' and "
                   "read_message = 'N'"),
             1);
    QVERIFY(w_->composing());
    QVERIFY(w_->txtSubject()->text().isEmpty());
    // The body's line break is stored as CR LF.
    QCOMPARE(bodies("message_from_id = 'ann'"), QStringList{"Line one\r\nLine two"});

    // The other user, on the same database: unread until shown.
    CurrentUserID = kBob;
    QCOMPARE(GetSingleValue("select count(*) from messages where message_to_id = 'O''Hara' and "
                            "read_message <> 'Y'"),
             QStringLiteral("1"));
    openAs(kBob);
    QCOMPARE(column(2), QStringList{"Lee, Ann"});
    QCOMPARE(column(1), QStringList{"03/02/2026 12:00:05 PM"});
    QCOMPARE(column(3), QStringList{"Budget"});
    // Opening showed the newest message (so it is read) and then cleared
    // the pane for a new one.
    QCOMPARE(count("read_message = 'Y'"), 1);
    QVERIFY(w_->composing());

    // Showing it again in the Inbox reads it in full.
    w_->ListView1()->selectionModel()->select(w_->ListView1()->rows()->index(0, 0),
                                              QItemSelectionModel::Select |
                                                  QItemSelectionModel::Rows);
    w_->ListView1_Click();
    QVERIFY(!w_->composing());
    QCOMPARE(w_->lblToFrom()->text(), QStringLiteral("From: "));
    QCOMPARE(w_->lblFrom()->text(), QStringLiteral("Lee, Ann"));
    QCOMPARE(w_->rtbMessage()->toPlainText(), QStringLiteral("Line one\nLine two"));

    // Ann's Outbox shows it read now.
    openAs(kAnn);
    w_->ts()->setCurrentIndex(1);
    w_->ts_Click();
    QCOMPARE(w_->ListView1()->rows()->headerData(2, Qt::Horizontal).toString(),
             QStringLiteral("To"));
    QCOMPARE(column(2), QStringList{"O'Hara, Bob"});
    QVERIFY(!w_->button(frmMsg::Reply)->isEnabled());
    QVERIFY(!w_->button(frmMsg::Delete)->isEnabled());
}

void tst_messages::twoMessagesInOneSecondAreBothKept()
{
    openAs(kAnn);
    compose(kBob, QStringLiteral("First"), QStringLiteral("1"));
    w_->SendReceive();
    compose(kBob, QStringLiteral("Second"), QStringLiteral("2"));
    w_->SendReceive();
    QCOMPARE(count("message_to_id = 'O''Hara'"), 2);

    openAs(kBob);
    QCOMPARE(column(3), (QStringList{"Second", "First"}));
    // Each shows and deletes alone.
    w_->ListView1()->setCurrentRow(1);
    w_->ListView1_Click();
    QCOMPARE(w_->lblSubject()->text(), QStringLiteral("First"));
    w_->DeleteMessage();
    QCOMPARE(count("message_to_id = 'O''Hara'"), 1);
    QCOMPARE(count("message_subject = 'Second'"), 1);
}

void tst_messages::eachMessageIsNamedByItsSender()
{
    // Two senders, one recipient, one second.
    QVERIFY(ExecuteSQL("insert into messages (message_to_id, message_from_id, message_date, "
                       "message_time, message_subject, message_text, read_message) values "
                       "('ann', 'O''Hara', '2026-03-02 11:00:00', '2026-03-02 11:00:00', "
                       "'From Bob', 'b', 'N')"));
    QVERIFY(ExecuteSQL("insert into messages (message_to_id, message_from_id, message_date, "
                       "message_time, message_subject, message_text, read_message) values "
                       "('ann', 'ann', '2026-03-02 11:00:00', '2026-03-02 11:00:00', "
                       "'From Ann', 'a', 'N')"));
    openAs(kAnn);
    QCOMPARE(w_->ListView1()->rows()->size(), 2);
    // Exactly one was shown (and so read) at opening.
    QCOMPARE(count("read_message = 'Y'"), 1);
    for (int i = 0; i < 2; ++i) {
        w_->ListView1()->setCurrentRow(i);
        w_->ListView1_Click();
        QCOMPARE(w_->lblSubject()->text(), w_->ListView1()->rows()->text(i, 3));
    }
    w_->DeleteMessage();
    QCOMPARE(count("message_to_id = 'ann'"), 1);
    QCOMPARE(w_->ListView1()->rows()->size(), 1);
}

void tst_messages::theDateTimeHeaderSortsByTime()
{
    // As text, 01/15/2025 01:00 PM would come before 09:00 AM, and both
    // before 2021.
    const char* times[] = {"2025-01-15 13:00:00", "2021-02-02 10:00:00", "2025-01-15 09:00:00",
                           "2024-12-31 23:00:00"};
    for (const char* t : times)
        QVERIFY(ExecuteSQL(QStringLiteral("insert into messages (message_to_id, message_from_id, "
                                          "message_date, message_time, message_subject, "
                                          "message_text, read_message) values ('ann', "
                                          "'O''Hara', '%1', '%1', '%1', 'b', 'N')")
                               .arg(QLatin1String(t))));
    openAs(kAnn);
    QHeaderView* header = w_->ListView1()->header();
    emit header->sectionClicked(1);
    QCOMPARE(column(3), (QStringList{"2021-02-02 10:00:00", "2024-12-31 23:00:00",
                                     "2025-01-15 09:00:00", "2025-01-15 13:00:00"}));
    emit header->sectionClicked(1);
    QCOMPARE(column(3), (QStringList{"2025-01-15 13:00:00", "2025-01-15 09:00:00",
                                     "2024-12-31 23:00:00", "2021-02-02 10:00:00"}));
}

void tst_messages::timedReloadKeepsAMessageBeingWritten()
{
    openAs(kBob);
    compose(kAnn, QStringLiteral("Draft"), QStringLiteral("half written"));
    // Meanwhile a message arrives, and the minute passes.
    StoreMessage(kBob, kAnn, QStringLiteral("New"), QStringLiteral("x"), kNoon);
    w_->tmrEmail_Timer();
    QCOMPARE(w_->ListView1()->rows()->size(), 1); // not yet due
    SetProgramClock(kNoon.addSecs(61));
    w_->tmrEmail_Timer();
    QCOMPARE(column(3), QStringList{"New"});
    QVERIFY(w_->composing());
    QCOMPARE(w_->txtSubject()->text(), QStringLiteral("Draft"));
    QCOMPARE(w_->rtbMessage()->toPlainText(), QStringLiteral("half written"));
    QCOMPARE(GetComboValue(w_->cmbTo()), kAnn);
    QCOMPARE(count("read_message = 'N'"), 1); // listed, not read
    QCOMPARE(w_->nextReload(), kNoon.addSecs(121));
    // Shown and being written in: the reload leaves the focus in the text,
    // where the next key (Delete) is meant for it, not for the list.
    w_->show();
    QVERIFY(QTest::qWaitForWindowActive(w_.get()));
    w_->rtbMessage()->setFocus();
    QTRY_VERIFY(w_->rtbMessage()->hasFocus());
    SetProgramClock(kNoon.addSecs(190));
    w_->tmrEmail_Timer();
    QCOMPARE(w_->nextReload(), kNoon.addSecs(250));
    QVERIFY(w_->rtbMessage()->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    QCOMPARE(count("message_subject = 'New'"), 1);
}

// Reading an older message when the minute passes and a new one has come:
// the reload lists the new one unread and leaves the pane on the message
// being read; only the user's own step shows (and so reads) another.
void tst_messages::timedReloadKeepsTheMessageBeingRead()
{
    StoreMessage(kBob, kAnn, QStringLiteral("Older"), QStringLiteral("o"), kNoon.addSecs(-120));
    StoreMessage(kBob, kAnn, QStringLiteral("Newer"), QStringLiteral("n"), kNoon.addSecs(-60));
    openAs(kBob);
    QCOMPARE(column(3), (QStringList{"Newer", "Older"}));
    w_->ListView1()->setCurrentRow(1);
    w_->ListView1_Click();
    QVERIFY(!w_->composing());
    QCOMPARE(w_->lblSubject()->text(), QStringLiteral("Older"));

    StoreMessage(kBob, kAnn, QStringLiteral("Arrived"), QStringLiteral("a"), kNoon.addSecs(30));
    SetProgramClock(kNoon.addSecs(61));
    w_->tmrEmail_Timer();
    QCOMPARE(column(3), (QStringList{"Arrived", "Newer", "Older"}));
    QCOMPARE(count("message_subject = 'Arrived' and read_message = 'N'"), 1);
    QCOMPARE(w_->lblSubject()->text(), QStringLiteral("Older"));
    QCOMPARE(w_->rtbMessage()->toPlainText(), QStringLiteral("o"));
}

// The messages open behind another window of the main window, one of them
// read last: the reload neither brings them in front nor takes the keys
// typed in the other window (a Delete there would delete a message).
void tst_messages::timedReloadLeavesTheUserInTheirWindow()
{
    StoreMessage(kBob, kAnn, QStringLiteral("Old"), QStringLiteral("o"), kNoon.addSecs(-60));
    openAs(kBob);
    w_->ListView1()->setCurrentRow(0);
    w_->ListView1_Click();
    QVERIFY(!w_->composing());
    QMdiArea area;
    area.setViewMode(QMdiArea::TabbedView);
    QMdiSubWindow* messages = area.addSubWindow(w_.get());
    auto* other = new QLineEdit;
    QMdiSubWindow* elsewhere = area.addSubWindow(other);
    const auto release = qScopeGuard([&] { area.removeSubWindow(w_.get()); });
    area.show();
    QVERIFY(QTest::qWaitForWindowActive(&area));
    messages->showMaximized();
    elsewhere->showMaximized();
    area.setActiveSubWindow(elsewhere);
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    SetProgramClock(kNoon.addSecs(61));
    w_->tmrEmail_Timer();
    QApplication::processEvents();
    QCOMPARE(area.activeSubWindow(), elsewhere);
    QVERIFY(other->hasFocus());
}

// The timed reload cannot read the messages (the server cannot be
// reached): the user is told, and the messages stay listed rather than an
// empty box shown; the next reload that reads them lists them anew.
void tst_messages::aReloadInVainKeepsTheMessagesListed()
{
    StoreMessage(kAnn, kBob, QStringLiteral("One"), QStringLiteral("x"), kNoon);
    StoreMessage(kAnn, kBob, QStringLiteral("Two"), QStringLiteral("y"), kNoon.addSecs(60));
    openAs(kAnn);
    const QStringList listed = column(3);
    QCOMPARE(listed.size(), 2);
    QVERIFY(ExecuteSQL("alter table messages rename to messages_gone"));
    boxes_->answer(vbOK);
    SetProgramClock(kNoon.addSecs(600));
    w_->tmrEmail_Timer();
    QCOMPARE(boxes_->boxes().size(), 1);
    QCOMPARE(column(3), listed);
    QCOMPARE(w_->nextReload(), kNoon.addSecs(660));
    QVERIFY(ExecuteSQL("alter table messages_gone rename to messages"));
    StoreMessage(kAnn, kBob, QStringLiteral("Three"), QStringLiteral("z"), kNoon.addSecs(120));
    SetProgramClock(kNoon.addSecs(661));
    w_->tmrEmail_Timer();
    QCOMPARE(column(3), (QStringList{"Three", "Two", "One"}));
    // The Outbox, read in vain, is not shown with the Inbox's messages.
    QVERIFY(ExecuteSQL("alter table messages rename to messages_gone"));
    boxes_->answer(vbOK);
    w_->LoadOutbox();
    QVERIFY(ExecuteSQL("alter table messages_gone rename to messages"));
    QCOMPARE(column(1), QStringList{"No Messages"});
}

void tst_messages::aSendThatStoredNothingKeepsTheMessage()
{
    openAs(kAnn);
    compose(kBob, QStringLiteral("Kept"), QStringLiteral("body"));
    QVERIFY(ExecuteSQL("alter table messages rename to messages_gone"));
    boxes_->answer(vbOK);
    w_->SendReceive();
    QVERIFY(ExecuteSQL("alter table messages_gone rename to messages"));
    QCOMPARE(boxes_->boxes().size(), 1);
    QVERIFY(boxes_->boxes().first().text.contains(QStringLiteral("frmMsg-SendReceive")));
    QVERIFY(w_->composing());
    QCOMPARE(GetComboValue(w_->cmbTo()), kBob);
    QCOMPARE(w_->txtSubject()->text(), QStringLiteral("Kept"));
    QCOMPARE(w_->rtbMessage()->toPlainText(), QStringLiteral("body"));
    // Sent again, it is stored.
    w_->SendReceive();
    QCOMPARE(count("message_subject = 'Kept'"), 1);
}

void tst_messages::noRecipientStoresNothing()
{
    openAs(kAnn);
    compose(QString(), QStringLiteral("Nobody"), QStringLiteral("x"));
    boxes_->answer(vbOK);
    w_->SendReceive();
    QCOMPARE(boxes_->boxes().size(), 1);
    QCOMPARE(boxes_->boxes().first().text,
             QStringLiteral("There is no user selected to send messages to."));
    QCOMPARE(boxes_->boxes().first().title, QStringLiteral("No User Selected"));
    QCOMPARE(count("1 = 1"), 0);
}

void tst_messages::replyAndForward()
{
    StoreMessage(kAnn, kBob, QStringLiteral("Question"), QStringLiteral("Why?"), kNoon);
    openAs(kAnn);
    w_->ListView1()->setCurrentRow(0);
    w_->ListView1_Click();
    w_->ReplyMessage();
    QVERIFY(w_->composing());
    QCOMPARE(GetComboValue(w_->cmbTo()), kBob); // by id, not by name
    QCOMPARE(w_->txtSubject()->text(), QStringLiteral("Re: Question"));
    QCOMPARE(w_->rtbMessage()->toPlainText(), QStringLiteral("\n\nWhy?"));
    w_->SendReceive();
    QCOMPARE(count("message_to_id = 'O''Hara' and message_from_id = 'ann' and "
                   "message_subject = 'Re: Question'"),
             1);
    QCOMPARE(bodies("message_subject = 'Re: Question'"), QStringList{"\r\n\r\nWhy?"});

    w_->ListView1()->setCurrentRow(0);
    w_->ListView1_Click();
    w_->ForwardMessage();
    QVERIFY(w_->composing());
    QCOMPARE(GetComboValue(w_->cmbTo()), QString());
    QCOMPARE(w_->txtSubject()->text(), QStringLiteral("Question"));
    QCOMPARE(w_->rtbMessage()->toPlainText(), QStringLiteral("\n\nWhy?"));
}

void tst_messages::givenSubjectsAreKeptWhole_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("reply");
    QTest::addColumn<QString>("expected");
    const QString sixty = QString(56, QLatin1Char('s')) + QStringLiteral("tail");
    const QString full = QString(60, QLatin1Char('f')) + QStringLiteral("tail");
    QTest::newRow("reply to a subject typed in full")
        << 60 << true << QStringLiteral("Re: ") + sixty;
    QTest::newRow("forward of a reply's subject") << 64 << false << full;
    // A reply to a reply of the longest subject: what the column holds.
    QTest::newRow("reply to a reply's subject")
        << 64 << true << (QStringLiteral("Re: ") + full).left(64);
}

void tst_messages::givenSubjectsAreKeptWhole()
{
    QFETCH(int, length);
    QFETCH(bool, reply);
    QFETCH(QString, expected);
    const QString subject =
        QString(length - 4, QLatin1Char(length == 60 ? 's' : 'f')) + QStringLiteral("tail");
    StoreMessage(kAnn, kBob, subject, QStringLiteral("Long"), kNoon);
    openAs(kAnn);
    w_->ListView1()->setCurrentRow(0);
    w_->ListView1_Click();
    if (reply)
        w_->ReplyMessage();
    else
        w_->ForwardMessage();
    SetComboValue(w_->cmbTo(), kBob);
    QCOMPARE(w_->txtSubject()->text(), expected);
    w_->SendReceive();
    QCOMPARE(GetSingleValue("select message_subject from messages where message_to_id = "
                            "'O''Hara'"),
             expected);

    // Typing is held to 60 characters: in a new message, and in a given
    // subject once it is shortened.
    w_->NewMessage();
    QTest::keyClicks(w_->txtSubject(), QString(70, QLatin1Char('x')));
    QCOMPARE(w_->txtSubject()->text().size(), 60);
    w_->ListView1()->setCurrentRow(0);
    w_->ListView1_Click();
    w_->ReplyMessage();
    QLineEdit* box = w_->txtSubject();
    box->setFocus();
    box->end(false);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, QStringLiteral("xyz"));
    QCOMPARE(box->text().size(), std::max(60, int(expected.size()) - 1));
}

void tst_messages::outboxDeleteFollowsTheReadMark()
{
    StoreMessage(kBob, kAnn, QStringLiteral("Read one"), QString(), kNoon);
    StoreMessage(kBob, kAnn, QStringLiteral("Unread one"), QString(), kNoon.addSecs(10));
    QVERIFY(
        ExecuteSQL("update messages set read_message = 'Y' where message_subject = 'Read one'"));
    openAs(kAnn);
    w_->ts()->setCurrentIndex(1);
    w_->ts_Click();
    QCOMPARE(column(3), (QStringList{"Unread one", "Read one"}));
    QVERIFY(w_->button(frmMsg::Delete)->isEnabled());

    // Read by its recipient: neither the button nor the Delete key takes it.
    w_->ListView1()->setCurrentRow(1);
    w_->ListView1_Click();
    QVERIFY(!w_->button(frmMsg::Delete)->isEnabled());
    w_->ListView1_KeyUp(Qt::Key_Delete);
    QCOMPARE(count("message_subject = 'Read one'"), 1);
    // Showing in the Outbox never marks a message read.
    w_->ListView1()->setCurrentRow(0);
    w_->ListView1_Click();
    QVERIFY(w_->button(frmMsg::Delete)->isEnabled());
    QCOMPARE(count("message_subject = 'Unread one' and read_message = 'N'"), 1);
    w_->ListView1_KeyUp(Qt::Key_Delete);
    QCOMPARE(count("message_subject = 'Unread one'"), 0);
}

// The tab chosen with the arrow keys or by a screen reader lists its own
// messages, and a delete then takes the one chosen from its own box.
void tst_messages::theTabChosenByKeysOrAReaderListsItsOwn()
{
    StoreMessage(kAnn, kBob, QStringLiteral("To Ann"), QString(), kNoon);
    StoreMessage(kBob, kAnn, QStringLiteral("From Ann"), QString(), kNoon.addSecs(10));
    openAs(kAnn);
    QCOMPARE(column(3), QStringList{"To Ann"});

    QTest::keyClick(w_->ts(), Qt::Key_Right);
    QCOMPARE(w_->ts()->currentIndex(), 1);
    QCOMPARE(column(3), QStringList{"From Ann"});
    w_->ListView1()->setCurrentRow(0);
    w_->ListView1_Click();
    w_->ListView1_KeyUp(Qt::Key_Delete);
    QCOMPARE(count("message_subject = 'From Ann'"), 0);
    QCOMPARE(count("message_subject = 'To Ann'"), 1);

    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(w_->ts());
    QVERIFY(bar && bar->childCount() >= 2);
    QAccessibleInterface* inboxTab = bar->child(0);
    QCOMPARE(inboxTab->text(QAccessible::Name), QStringLiteral("Inbox"));
    inboxTab->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(w_->ts()->currentIndex(), 0);
    QCOMPARE(column(3), QStringList{"To Ann"});
}

void tst_messages::emptyInboxShowsThePlaceholder()
{
    openAs(kAnn);
    QCOMPARE(column(1), QStringList{"No Messages"});
    QCOMPARE(w_->ListView1()->property("GridLines").toBool(), false);
    w_->ListView1()->setCurrentRow(0);
    w_->ReplyMessage();
    w_->PrintMessage(false);
    w_->DeleteMessage();
    QCOMPARE(column(1), QStringList{"No Messages"});
    QVERIFY(w_->composing());
}

void tst_messages::printsOneOrAllInboxMessages()
{
    StoreMessage(kAnn, kBob, QStringLiteral("One"), QStringLiteral("first text"), kNoon);
    StoreMessage(kAnn, QStringLiteral("gone"), QStringLiteral("Two"), QStringLiteral("second"),
                 kNoon.addSecs(60));
    openAs(kAnn);
    w_->ListView1()->setCurrentRow(1);
    w_->printMenuItem(1)->trigger();
    reports::ReportPreview* preview = reports::ReportPreview::find(QStringLiteral("arMessage"));
    QVERIFY(preview);
    QCOMPARE(preview->windowTitle(), QStringLiteral("Messages"));
    auto texts = [&] {
        QStringList out;
        for (const auto& page : preview->document().pages)
            for (const auto& item : page.items)
                out << item.text;
        return out;
    };
    QVERIFY(texts().contains(QStringLiteral("Message")));
    QVERIFY(texts().contains(QStringLiteral("Bob O'Hara")));
    QVERIFY(!texts().contains(QStringLiteral("second")));

    w_->printMenuItem(2)->trigger();
    const QStringList all = texts();
    QVERIFY(all.contains(QStringLiteral("Messages")));
    // Oldest first; a sender who is not a user prints no name.
    QVERIFY(all.indexOf(QStringLiteral("first text")) < all.indexOf(QStringLiteral("second")));
    QVERIFY(all.contains(QStringLiteral("03/02/2026 12:01 PM")));
    delete preview;
}

// An organisation of some thousands of users, one of whom keeps tens of
// thousands of messages: opening the window and its timed reload each minute
// do not hold the program for seconds. Each sender's name was looked for
// among every user of the To list, for every message listed.
void tst_messages::aLargeInboxOpensAndReloadsAtOnce()
{
    QVERIFY(ExecuteSQL("insert into security (user_id, first_name, last_name) with recursive "
                       "n(i) as (select 1 union all select i + 1 from n where i < 4000) "
                       "select 'u' || cast(i as varchar(10)), 'F', 'L' || cast(i as "
                       "varchar(10)) from n"));
    const auto leave =
        qScopeGuard([] { ExecuteSQL("delete from security where user_id like 'u%'"); });
    // One message from each sender; most senders have left the organisation.
    QVERIFY(ExecuteSQL("insert into messages (message_to_id, message_from_id, message_date, "
                       "message_time, message_subject, message_text, read_message) with "
                       "recursive n(i) as (select 1 union all select i + 1 from n where i < "
                       "20000) select 'ann', 'u' || cast(i as varchar(10)), "
                       "'2026-03-02 11:00:00', '2026-03-02 11:00:00', 'Subject ' || cast(i as "
                       "varchar(10)), 'b', 'Y' from n"));
    QElapsedTimer opening;
    opening.start();
    openAs(kAnn);
    const qint64 opened = opening.elapsed();
    QCOMPARE(w_->ListView1()->rows()->size(), 20000);
    SetProgramClock(kNoon.addSecs(61));
    QElapsedTimer reload;
    reload.start();
    w_->tmrEmail_Timer();
    const qint64 reloaded = reload.elapsed();
    QCOMPARE(w_->ListView1()->rows()->size(), 20000);
    // A sender still a user shows as the To list names them; one who left,
    // by the id.
    const QStringList subjects = column(3);
    const QStringList senders = column(2);
    const int u7 = int(subjects.indexOf(QStringLiteral("Subject 7")));
    const int u7777 = int(subjects.indexOf(QStringLiteral("Subject 7777")));
    QVERIFY(u7 >= 0 && u7777 >= 0);
    w_->cmbTo()->setFieldValue(QVariant(QStringLiteral("u7")));
    QCOMPARE(senders.at(u7), w_->cmbTo()->text());
    QCOMPARE(senders.at(u7), QStringLiteral("L7, F"));
    QCOMPARE(senders.at(u7777), QStringLiteral("u7777"));
    QVERIFY2(opened < 3000, qPrintable(QStringLiteral("opening took %1 ms").arg(opened)));
    QVERIFY2(reloaded < 3000, qPrintable(QStringLiteral("the reload took %1 ms").arg(reloaded)));
}

QTEST_MAIN(tst_messages)
#include "tst_messages.moc"
