/*
 * Runs the main window's commands and checks what they leave behind: status bar text, message
 * boxes, child windows, backup files and scroll positions. initTestCase() registers test forms
 * under the program's form names, so the commands open objects whose counters a test can read
 * through FindOpenForm(). init() gives each test a new program folder and message script, and
 * cleanup() takes them down in reverse order of dependence. Settings that shape the window as it
 * opens, such as the database rows, DBType or CurrentUserID, have to be in place before
 * OpenMainWindow(). Answers to message boxes are queued before the command that raises the box.
 */
#include "MainWindowTest.h"
#include "core/database/Database.h"
#include "mainwindow/DatabaseBackup.h"
#include "mainwindow/PrintCommands.h"
#include "mainwindow/ctlStatusbar.h"
#include "platform/ProfileFile.h"
#include "platform/ProgramFolder.h"
#include "platform/WholeFile.h"

#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtTest/qtestspontaneevent.h>

using namespace qv;
using test::CountingForm;

namespace
{

// A scroll container as record pages have one: positions in twips.
class ScrollContainer : public QScrollArea
{
    Q_OBJECT
    Q_PROPERTY(int VPosition READ vPosition WRITE setVPosition)
    Q_PROPERTY(int ScrollingHeight READ scrollingHeight)
    Q_PROPERTY(int VSmallChange READ vSmallChange WRITE setVSmallChange)

public:
    explicit ScrollContainer(QWidget* parent) : QScrollArea(parent)
    {
        setObjectName(QStringLiteral("SSScroll1"));
        auto* page = new QWidget;
        // Far taller than the 300 pixels of RecordWindow, so the vertical bar gets a range to
        // scroll through.
        page->resize(200, 2000);
        setWidget(page);
    }
    // One pixel counts as 15 twips, so a bar value of 20 reads as 300.
    int vPosition() const { return verticalScrollBar()->value() * 15; }
    // The division drops any remainder: 310 twips become 20 pixels and read back as 300. The
    // scroll bar clamps values outside its range, so a negative position ends at 0.
    void setVPosition(int twips) { verticalScrollBar()->setValue(twips / 15); }
    // Stays 0 until the layout has given the container its size and the bar its range, which is
    // why the wheel tests wait for a value above 0 before they set a position.
    int scrollingHeight() const { return verticalScrollBar()->maximum() * 15; }
    // Kept in twips as given, without the pixel rounding that a position goes through.
    int vSmallChange() const { return smallChange_; }
    void setVSmallChange(int twips) { smallChange_ = twips; }

private:
    // 300 twips are 20 pixels. wheelThroughTheWindow() and wheelLeavesTreesAndHiddenContainers()
    // do not set a value and count on one notch moving the page by this much.
    int smallChange_ = 300;
};

// A record window: a label above the scroll container, and a tree.
class RecordWindow : public CountingForm
{
    Q_OBJECT

public:
    RecordWindow()
    {
        auto* layout = new QVBoxLayout(this);
        label = new QLabel(QStringLiteral("Record"), this);
        scroll = new ScrollContainer(this);
        tree = new QTreeWidget(this);
        tree->setObjectName(QStringLiteral("trvCategories"));
        panel = new QWidget(this);
        panel->setObjectName(QStringLiteral("ctlTreePanel"));
        // The parent is the panel and not the window. The wheel test depends on this difference:
        // focus in this tree still lets the page scroll, focus in the other tree does not.
        panelTree = new QTreeWidget(panel);
        layout->addWidget(label);
        layout->addWidget(scroll, 1);
        layout->addWidget(tree);
        layout->addWidget(panel);
        // Small enough that the 2000 pixel page cannot fit, even with the other children taking no
        // room.
        resize(300, 300);
    }
    // The children belong to the window through Qt's parent links, so these pointers are good only
    // while the window lives.
    QLabel* label;
    ScrollContainer* scroll;
    QTreeWidget* tree;
    QWidget* panel;
    QTreeWidget* panelTree;
};

// Adds one message from a fixed sender on a fixed day. The read mark is a QVariant so that a test
// can store a database null as well as text, and the second keeps the times of several rows apart.
// Values are bound, so an id such as O'Brien needs no escaping.
void insertMessage(const QString& to, const QVariant& read, int second)
{
    ExecuteBound(QStringLiteral("insert into messages (message_to_id, message_from_id, "
                                "message_date, message_time, message_subject, read_message) "
                                "values (?, ?, ?, ?, ?, ?)"),
                 {to, QStringLiteral("sender"), QDate(2024, 1, 2),
                  QDateTime(QDate(2024, 1, 2), QTime(10, 0, second)), QStringLiteral("Hello"),
                  read});
}

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data fills
// the table for the slot of the same name, which then runs once for each row, with init() and
// cleanup() around each run.
class TestMainWindowCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void mailCount();
    void mailCheckEveryFiveMinutes();
    void mailWithoutMessagesTable();
    void mailPanelOpensMessages();
    void backupCopiesTheDatabase();
    void backupNamesNeverCollide();
    void fullDiskDuringBackup_data();
    void fullDiskDuringBackup();
    void wheelScrolls_data();
    void wheelScrolls();
    void wheelThroughTheWindow();
    void wheelLeavesTreesAndHiddenContainers();
    void newRecordCommands_data();
    void newRecordCommands();
    void reportEntries();
    void openByNameEntries();
    void printWithoutWindow();
    void printPicture();
    void propertiesWithoutLibrary();
    void propertiesShowTheComputerInformation();
    void passwordForBuiltInAdmin();
    void closeAllWindows();
    void windowMenuListsChildren();

private:
    // Holds the program folder that the database is created from, so it has to outlive db_.
    std::unique_ptr<test::ProgramFolderFixture> folder_;
    std::unique_ptr<test::ScriptedMessages> messages_;
    // Stays null in tests that need no database; cleanup() can reset it either way.
    std::unique_ptr<test::TestDatabase> db_;
    // A QPointer turns null when the window is destroyed. closeAllWindows() uses that to check
    // that the main window is still there.
    QPointer<frmMDI> window_;
};

// Runs once before the first test, and the registrations serve the whole run. frmAccounts is not
// among the names, and openByNameEntries() relies on that gap.
void TestMainWindowCommands::initTestCase()
{
    const QStringList counting{
        "frmCBAnalysis", "frmProposal",       "frmNewContract",  "frmProjects",    "frmClient",
        "frmVendor",     "frmTickler",        "frmGoTo",         "frmMsg",         "frmNote",
        "frmReportProp", "frmReportContract", "frmReportVendor", "frmRptSettings", "frmLookUp"};
    for (const QString& name : counting)
        RegisterForm(name, [] { return new CountingForm(true); });
    // Registered apart from the others because the wheel tests need the scroll container and the
    // trees, which a plain CountingForm does not bring.
    RegisterForm(QStringLiteral("frmContracts"), [] { return new RecordWindow; });
}

void TestMainWindowCommands::init()
{
    folder_ = std::make_unique<test::ProgramFolderFixture>();
    messages_ = std::make_unique<test::ScriptedMessages>();
    test::ResetProgramState();
    test::QuietFirstActivation();
}

// Qt Test calls this after a failed or skipped test too, so it must cope with members that were
// never set. The windows go first, while the database, the message script and the folder they may
// still use exist; the folder goes last because the database was made from it.
void TestMainWindowCommands::cleanup()
{
    test::CloseTestWindows(window_);
    db_.reset();
    messages_.reset();
    folder_.reset();
}

// Checks which messages count as new for the current user, and that the picture in panel 2 changes
// together with the text in panel 0.
void TestMainWindowCommands::mailCount()
{
    db_ = std::make_unique<test::TestDatabase>(*folder_);
    QV_REQUIRE_DB(*db_);
    NoDatabase = false;
    // An empty mark, N and null all count as unread, while Y does not. Of the six rows four are
    // for tester and one of those is read, which leaves 3; the rows for the other two users must
    // not be counted.
    insertMessage("tester", "", 1);
    insertMessage("tester", "N", 2);
    insertMessage("tester", QVariant(QMetaType(QMetaType::QString)), 3);
    insertMessage("tester", "Y", 4);
    insertMessage("someone", "N", 5);
    insertMessage("O'Brien", "N", 6);
    // Opening the window already makes the first check, so the rows have to be inserted before
    // this line.
    window_ = test::OpenMainWindow();
    ctlStatusbar* bar = window_->Statusbar1();
    QCOMPARE(int(bar->GetPanelImage(2)), 110);
    QCOMPARE(bar->panel(0).Text, QStringLiteral("3 New Message(s)"));

    // A user id with a quote is looked up as it is.
    CurrentUserID = QStringLiteral("O'Brien");
    // The check reads CurrentUserID anew each time, so the count moves to the other user without
    // reopening the window.
    window_->CheckInternalMail();
    QCOMPARE(bar->panel(0).Text, QStringLiteral("1 New Message(s)"));

    // Once everything is read: the empty tray.
    Execute(QStringLiteral("update messages set read_message = 'Y'"));
    window_->CheckInternalMail();
    QCOMPARE(int(bar->GetPanelImage(2)), 109);
    QCOMPARE(bar->panel(0).Text, QStringLiteral("No Messages"));
}

// Covers the interval between two checks without waiting for it: setMailCheckAge() sets how many
// seconds ago the last check seems to have been, and the timer slot is called directly.
void TestMainWindowCommands::mailCheckEveryFiveMinutes()
{
    db_ = std::make_unique<test::TestDatabase>(*folder_);
    QV_REQUIRE_DB(*db_);
    NoDatabase = false;
    window_ = test::OpenMainWindow();
    QVERIFY(window_->tmrEmail()->isActive());
    ctlStatusbar* bar = window_->Statusbar1();
    QCOMPARE(bar->panel(0).Text, QStringLiteral("No Messages"));

    // Inserted after the check made on opening, so the status bar keeps its old text until another
    // check runs.
    insertMessage("tester", "N", 1);
    // 290 seconds are less than five minutes, so this tick must not look at the table. With 301
    // below, the next tick does.
    window_->setMailCheckAge(290);
    window_->tmrEmail_Timer();
    QCOMPARE(bar->panel(0).Text, QStringLiteral("No Messages"));
    window_->setMailCheckAge(301);
    window_->tmrEmail_Timer();
    QCOMPARE(bar->panel(0).Text, QStringLiteral("1 New Message(s)"));
    // A check starts the age again from zero; the margin of 5 seconds leaves room for a slow
    // machine.
    QVERIFY(window_->secondsSinceMailCheck() < 5);
    QVERIFY(window_->tmrEmail()->isActive());

    // Menu help written over the count stays until the next check.
    window_->HelpObj_MenuHelp("", "Some help", true);
    QCOMPARE(bar->panel(0).Text, QStringLiteral("Some help"));
}

// A database without the table has to look the same as an empty mailbox, with no error box. The
// table is dropped before the window opens so that the first check already meets this state.
void TestMainWindowCommands::mailWithoutMessagesTable()
{
    db_ = std::make_unique<test::TestDatabase>(*folder_);
    QV_REQUIRE_DB(*db_);
    NoDatabase = false;
    Execute(QStringLiteral("drop table messages"));
    window_ = test::OpenMainWindow();
    QCOMPARE(int(window_->Statusbar1()->GetPanelImage(2)), 109);
    QCOMPARE(window_->Statusbar1()->panel(0).Text, QStringLiteral("No Messages"));
    QVERIFY(messages_->boxes().isEmpty());
}

// Panel 2 is the mail panel; a click on panel 1 shows that other panels do not open the messages.
void TestMainWindowCommands::mailPanelOpensMessages()
{
    window_ = test::OpenMainWindow();
    window_->Statusbar1_PanelClick(1);
    QVERIFY(!FindOpenForm("frmMsg"));
    window_->Statusbar1_PanelClick(2);
    QVERIFY(FindOpenForm("frmMsg"));
    // Deleted at once and not merely closed, so that the last check cannot find this form and
    // mistake it for a newly opened one.
    delete FindOpenForm("frmMsg");
    // Without a picture the mail panel is no button.
    window_->Statusbar1()->SetPanel(2, 0, QString());
    window_->Statusbar1_PanelClick(2);
    QVERIFY(!FindOpenForm("frmMsg"));
}

void TestMainWindowCommands::backupCopiesTheDatabase()
{
    if (test::testingPostgres()) {
        // Another engine: the entry is not offered and does nothing.
        db_ = std::make_unique<test::TestDatabase>(*folder_);
        QV_REQUIRE_DB(*db_);
        // Set before the window opens, since the visibility of the menu entry is checked right
        // after opening.
        DBType = 2;
        window_ = test::OpenMainWindow();
        QVERIFY(!window_->menuEntry("mnuBackup")->isVisible());
        window_->runMenuCommand("mnuBackup");
        QVERIFY(!QDir(ProgramPath("Backup")).exists());
        return;
    }
    db_ = std::make_unique<test::TestDatabase>(*folder_);
    QV_REQUIRE_DB(*db_);
    NoDatabase = false;
    insertMessage("tester", "Y", 1);
    insertMessage("O'Brien", "N", 2);
    window_ = test::OpenMainWindow();
    window_->runMenuCommand("mnuBackup");
    const QStringList files = QDir(ProgramPath("Backup")).entryList({"*.db"}, QDir::Files);
    QCOMPARE(files.size(), 1);
    // Eight digits of date, a dash and six digits of time, as in 20240304-050607.db.
    QVERIFY(files[0].contains(QRegularExpression("^\\d{8}-\\d{6}\\.db$")));
    QVERIFY(window_->Statusbar1()->panel(0).Text.startsWith("Database backed up to "));
    QVERIFY(QFile::exists(ProgramPath("backuplog.txt")));

    int rows = 0;
    QString obrien;
    {
        // A connection with its own name leaves the program's default connection alone. The inner
        // block ends the life of the query and the connection object before removeDatabase(),
        // which Qt requires: it warns about a connection still in use otherwise.
        QSqlDatabase copy = QSqlDatabase::addDatabase("QSQLITE", "backup_check");
        copy.setDatabaseName(QDir(ProgramPath("Backup")).filePath(files[0]));
        QVERIFY(copy.open());
        QSqlQuery q(copy);
        QVERIFY(q.exec("select message_to_id from messages order by message_to_id"));
        while (q.next()) {
            ++rows;
            if (q.value(0).toString().startsWith("O'"))
                obrien = q.value(0).toString();
        }
        copy.close();
    }
    QSqlDatabase::removeDatabase("backup_check");
    // Both rows arrive whatever their read mark, and the quote in the id survives the copy.
    QCOMPARE(rows, 2);
    QCOMPARE(obrien, QStringLiteral("O'Brien"));
}

// Passes the same time twice, as if two backups fell within one second. The second file gets -2
// before its extension and does not replace the first.
void TestMainWindowCommands::backupNamesNeverCollide()
{
    if (test::testingPostgres())
        QSKIP("the embedded database only");
    db_ = std::make_unique<test::TestDatabase>(*folder_);
    QV_REQUIRE_DB(*db_);
    const QDateTime when(QDate(2024, 3, 4), QTime(5, 6, 7));
    const QString first = BackupEmbeddedDatabase(when);
    const QString second = BackupEmbeddedDatabase(when);
    QVERIFY(first.endsWith("20240304-050607.db"));
    QVERIFY(second.endsWith("20240304-050607-2.db"));
    QVERIFY(QFile::exists(second));
}

void TestMainWindowCommands::fullDiskDuringBackup_data()
{
    // Either a pattern for the copy or the name of the log. The test looks at the ending to tell
    // the two rows apart.
    QTest::addColumn<QString>("failing");
    QTest::newRow("the copy") << "Backup/*.db";
    QTest::newRow("the log") << "backuplog.txt";
}

// A full disk during a backup: no part-written copy is left to be taken for
// a backup, the log keeps its lines, and one box names the file.
void TestMainWindowCommands::fullDiskDuringBackup()
{
    QFETCH(QString, failing);
    if (test::testingPostgres())
        QSKIP("the embedded database only");
    db_ = std::make_unique<test::TestDatabase>(*folder_);
    QV_REQUIRE_DB(*db_);
    NoDatabase = false;
    window_ = test::OpenMainWindow();
    // An earlier line in the log, so the test can show that a failed backup neither loses nor
    // changes what was there.
    const QByteArray log = "2024-01-01 00:00:00 Backup written to somewhere\n";
    {
        QFile f(ProgramPath("backuplog.txt"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(log);
    }
    const bool copyFails = failing.endsWith(".db");
    // Set just before the command and cleared right after it, so that the preparation above and
    // the checks below write and read without the fault. The name of the copy depends on the
    // clock, so its row matches on the extension alone.
    injectWriteFault(copyFails ? QStringLiteral(".db") : failing, 10);
    messages_->answer(vbOK);
    window_->runMenuCommand("mnuBackup");
    clearWriteFault();
    QCOMPARE(messages_->boxes().size(), 1);
    const QString text = messages_->boxes()[0].text;
    QVERIFY2(text.contains("could not be written: No space left on device."), qPrintable(text));
    // Hidden files are listed as well, so a leftover under a dotted name would show up too. A
    // folder that does not exist gives an empty list.
    const QStringList left = QDir(ProgramPath("Backup")).entryList(QDir::Files | QDir::Hidden);
    QFile f(ProgramPath("backuplog.txt"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), log);
    // When the copy fails, the box names the Backup folder, nothing stays in it and no success is
    // reported. When only the log fails, the copy is complete, so it stays and the status bar
    // still announces it.
    if (copyFails) {
        QVERIFY2(text.contains(QDir::toNativeSeparators(ProgramPath("Backup"))), qPrintable(text));
        QCOMPARE(left, QStringList());
        QVERIFY(!window_->Statusbar1()->panel(0).Text.startsWith("Database backed up to "));
    } else {
        QVERIFY2(text.contains(QDir::toNativeSeparators(ProgramPath("backuplog.txt"))),
                 qPrintable(text));
        QCOMPARE(left.size(), 1);
        QVERIFY(window_->Statusbar1()->panel(0).Text.startsWith("Database backed up to "));
    }
}

// Positive notches move the page up and negative ones down, each by smallChange. Going up one
// notch from 150 would give -150 and stops at 0.
void TestMainWindowCommands::wheelScrolls_data()
{
    QTest::addColumn<int>("notches");
    QTest::addColumn<int>("smallChange");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("expected");
    // Positions in twips; the container's page is taller than the window.
    QTest::newRow("up past the top") << 1 << 300 << 150 << 0;
    // 705 - 300 = 405. Both are multiples of 15, so the conversion to pixels loses nothing.
    QTest::newRow("up one notch") << 1 << 300 << 705 << 405;
    QTest::newRow("down two notches") << -2 << 300 << 0 << 600;
    // The end depends on the laid-out size and is not known here, so -1 tells the test to work it
    // out; the start value of this row is then ignored.
    QTest::newRow("down past the end") << -2 << 300 << 1 << -1; // -1: the end
    QTest::newRow("zero stays") << 0 << 300 << 450 << 450;
}

void TestMainWindowCommands::wheelScrolls()
{
    QFETCH(int, notches);
    QFETCH(int, smallChange);
    QFETCH(int, start);
    QFETCH(int, expected);
    window_ = test::OpenMainWindow();
    QCOMPARE(LoadForm("frmContracts", true), std::int16_t(1));
    auto* record = qobject_cast<RecordWindow*>(FindOpenForm("frmContracts"));
    QVERIFY(record);
    QTRY_VERIFY(record->scroll->scrollingHeight() > 0);
    // Read after the wait above, because the range is not known before the layout is done.
    const int end = record->scroll->scrollingHeight();
    record->scroll->setVSmallChange(smallChange);
    // For the -1 row the page starts one pixel above the end, so two notches of 300 twips
    // overshoot and have to stop at the end.
    record->scroll->setVPosition(expected == -1 ? end - 15 : start);
    window_->MouseWheel1_WheelRotate(qint16(notches), 0, 0, 0, nullptr);
    QCOMPARE(record->scroll->vPosition(), expected == -1 ? end : expected);
}

// Sends a real wheel event through the window, where the other wheel tests call the handler
// directly.
void TestMainWindowCommands::wheelThroughTheWindow()
{
    window_ = test::OpenMainWindow();
    QCOMPARE(LoadForm("frmContracts", true), std::int16_t(1));
    auto* record = qobject_cast<RecordWindow*>(FindOpenForm("frmContracts"));
    QTRY_VERIFY(record->scroll->scrollingHeight() > 0);
    record->scroll->setVPosition(0);
    // Turned towards the user over the record's label: the label does not
    // take the wheel, the main window's control sees it and the page moves.
    const QPoint over = record->label->mapTo(window_.data(), record->label->rect().center());
    // Qt counts the wheel in eighths of a degree and 120 make one notch; the minus sign means
    // towards the user. From position 0 this moves the page down by one small change, to 300.
    QWheelEvent wheel(over, window_->mapToGlobal(over), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // Marks the event as coming from the window system; an event handed to notify() directly would
    // otherwise count as sent by the program.
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    // Goes to the native window and not to the label, so that Qt itself finds the widget under the
    // point and passes the event on up through its parents.
    qApp->notify(window_->windowHandle(), &wheel);
    QCOMPARE(record->scroll->vPosition(), 300);
}

void TestMainWindowCommands::wheelLeavesTreesAndHiddenContainers()
{
    window_ = test::OpenMainWindow();
    QCOMPARE(LoadForm("frmContracts", true), std::int16_t(1));
    auto* record = qobject_cast<RecordWindow*>(FindOpenForm("frmContracts"));
    QTRY_VERIFY(record->scroll->scrollingHeight() > 0);
    // Leaves room for two notches up. A notch that should have been ignored would therefore show
    // as a changed position and not be hidden by the stop at 0.
    record->scroll->setVPosition(600);
    // A tree placed on the window has the focus: it scrolls by itself.
    record->tree->setFocus();
    // Focus may arrive only after some events are handled, and the handler's decision depends on
    // the widget that has it.
    QTRY_COMPARE(QApplication::focusWidget(), record->tree);
    window_->MouseWheel1_WheelRotate(1, 0, 0, 0, nullptr);
    QCOMPARE(record->scroll->vPosition(), 600);
    // A tree inside a panel control does not count.
    record->panelTree->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), record->panelTree);
    window_->MouseWheel1_WheelRotate(1, 0, 0, 0, nullptr);
    QCOMPARE(record->scroll->vPosition(), 300);
    // A hidden container does not move.
    record->scroll->hide();
    window_->MouseWheel1_WheelRotate(1, 0, 0, 0, nullptr);
    QCOMPARE(record->scroll->vPosition(), 300);
    // A child window without one does not react either.
    QCOMPARE(LoadForm("frmMsg", true), std::int16_t(1));
    window_->MouseWheel1_WheelRotate(-1, 0, 0, 0, nullptr);
    QVERIFY(messages_->boxes().isEmpty());
}

void TestMainWindowCommands::newRecordCommands_data()
{
    // The position is a tool bar property, and the entry numbers of the View menu follow from it.
    // Only the contract form is created without being shown; the others are shown and start a new
    // record.
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("create");
    QTest::newRow("analysis") << 1 << "frmCBAnalysis" << true << false;
    QTest::newRow("proposal") << 3 << "frmProposal" << true << false;
    QTest::newRow("contract") << 5 << "frmNewContract" << false << true;
    QTest::newRow("project") << 7 << "frmProjects" << true << false;
    QTest::newRow("client") << 9 << "frmClient" << true << false;
    QTest::newRow("vendor") << 11 << "frmVendor" << true << false;
}

void TestMainWindowCommands::newRecordCommands()
{
    QFETCH(int, position);
    QFETCH(QString, window);
    QFETCH(bool, shown);
    QFETCH(bool, create);
    window_ = test::OpenMainWindow();
    // The tool bar's push button at this position.
    QAction* button = nullptr;
    // Searches by property because a place in the action list need not equal the position.
    for (QAction* a : window_->tlbHeader()->actions()) {
        if (a->property("Position").toInt() == position)
            button = a;
    }
    QVERIFY(button);
    button->trigger();
    auto* form = qobject_cast<CountingForm*>(FindOpenForm(window));
    QVERIFY(form);
    QCOMPARE(form->adds, create ? 0 : 1);
    QCOMPARE(form->creates, create ? 1 : 0);
    QCOMPARE(!form->isHidden(), shown);
    // The View menu's entry reuses the open window.
    window_->runMenuCommand(QStringLiteral("mnuMainForms(%1)").arg((position + 1) / 2));
    // The counters belong to the form found earlier. Had the menu opened a second window, this one
    // would still stand at 1.
    QCOMPARE(form->adds + form->creates, 2);
}

// Checks that each menu entry hands its own report code to the form it opens.
void TestMainWindowCommands::reportEntries()
{
    window_ = test::OpenMainWindow();
    window_->runMenuCommand("mnuRptVendor(1)");
    auto* form = qobject_cast<CountingForm*>(FindOpenForm("frmReportProp"));
    QVERIFY(form);
    QCOMPARE(form->reportCode, 6);
    QVERIFY(!form->isHidden());
    window_->runMenuCommand("mnuRptContract(4)");
    QCOMPARE(qobject_cast<CountingForm*>(FindOpenForm("frmReportContract"))->reportCode, 13);
    window_->runMenuCommand("mnuRptCBRA(0)");
    // This entry uses the same form as the first one, so the pointer taken above now shows code 5
    // in place of 6.
    QCOMPARE(form->reportCode, 5);
}

void TestMainWindowCommands::openByNameEntries()
{
    window_ = test::OpenMainWindow();
    window_->runMenuCommand("mnuTickler");
    QVERIFY(FindOpenForm("frmTickler"));
    // The last two push buttons: the reminders and Go to.
    const QList<QAction*> items = window_->tlbHeader()->actions();
    // An index into the whole action list, not the Position property used by newRecordCommands().
    // An action added ahead of it shifts the index.
    items[14]->trigger();
    QVERIFY(FindOpenForm("frmGoTo"));
    window_->runMenuCommand("mnuCreateReport");
    QVERIFY(FindOpenForm("frmRptSettings"));
    window_->runMenuCommand("mnuAddNote");
    auto* note = qobject_cast<CountingForm*>(FindOpenForm("frmNote"));
    QVERIFY(note);
    QCOMPARE(note->notes, 1);
    QVERIFY(!note->isHidden());
    // A window nobody registered yet: nothing opens and nothing is said.
    window_->runMenuCommand("mnuAccounts");
    QVERIFY(!FindOpenForm("frmAccounts"));
    // Below level 2 the loader refuses the look-up list.
    SecurityLevel = 1;
    // Queued first, because the refusal shows its box while the command is still running.
    messages_->answer(vbOK);
    window_->menuEntry("mnuManagement")->setEnabled(true);
    window_->runMenuCommand("mnuLookUp");
    QVERIFY(!FindOpenForm("frmLookUp"));
    QCOMPARE(messages_->boxes().last().text,
             QStringLiteral("You do not have access to this screen."));
}

void TestMainWindowCommands::printWithoutWindow()
{
    window_ = test::OpenMainWindow();
    messages_->answer(vbOK);
    window_->runMenuCommand("mnuPrinter(0)");
    QCOMPARE(messages_->boxes().size(), 1);
    QCOMPARE(messages_->boxes()[0].text, QStringLiteral("No Screen is loaded to Print."));
    QCOMPARE(messages_->boxes()[0].title, QStringLiteral("No Screen"));
    QCOMPARE(messages_->boxes()[0].icon(), int(vbInformation));
    // With a window open, a cancelled print dialog prints nothing.
    QCOMPARE(LoadForm("frmContracts", true), std::int16_t(1));
    messages_->answerPrint(false);
    window_->runMenuCommand("mnuPrinter(0)");
    // Still one box, the one from the first attempt: cancelling the dialog raises no message.
    QCOMPARE(messages_->boxes().size(), 1);
    // Print Setup shows the dialog; its answer changes nothing.
    messages_->answerPrint(true);
    window_->runMenuCommand("mnuPrinter(1)");
    // Shows that Print Setup really asked; without the dialog, the queued answer would be left
    // over.
    QVERIFY(messages_->allAnswersUsed());
}

void TestMainWindowCommands::printPicture()
{
    window_ = test::OpenMainWindow();
    QCOMPARE(LoadForm("frmContracts", true), std::int16_t(1));
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    // Printing to a PDF file needs no printer and leaves something the test can read back.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("page.pdf"));
    PrintWindowPicture(window_->activeChildWindow(), printer);
    // Read while the printer object still exists, so PrintWindowPicture() must have finished the
    // document when it returns.
    QFile pdf(dir.filePath("page.pdf"));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    // A rough lower limit against an almost empty file; the header check below shows that it is a
    // PDF.
    QVERIFY(pdf.size() > 1000);
    QVERIFY(pdf.read(5) == "%PDF-");
}

void TestMainWindowCommands::propertiesWithoutLibrary()
{
    window_ = test::OpenMainWindow();
    messages_->answer(vbOK);
    // The library is built beside the tests: look for one that is not there.
    SetComputerInfoLibraryName("marlute_missing");
    window_->runMenuCommand("mnuProperty");
    // Restored before the checks, because a failing QCOMPARE leaves the function at once and later
    // tests would then look for the missing library.
    SetComputerInfoLibraryName("marlute");
    QCOMPARE(messages_->boxes().size(), 1);
    const QString text = messages_->boxes()[0].text;
    // The description between the two checked ends is left open; it appears in the output if a
    // check fails.
    QVERIFY2(text.startsWith("Error: 429 , Desc:"), qPrintable(text));
    QVERIFY2(text.endsWith(", Line: 30"), qPrintable(text));
    QCOMPARE(messages_->boxes()[0].title, QStringLiteral("Quorvane"));
    QCOMPARE(messages_->boxes()[0].buttons(), int(vbOKOnly));
}

void TestMainWindowCommands::propertiesShowTheComputerInformation()
{
    window_ = test::OpenMainWindow();
    QString title;
    int tabs = 0;
    // The window is modal: look at it and close it once it shows.
    QTimer::singleShot(0, [&] {
        QWidget* shown = QApplication::activeModalWidget();
        if (!shown)
            return;
        // Copied before the window closes, since the window may not outlive its closing. The
        // locals captured by reference are still valid because the test function is waiting in
        // runMenuCommand().
        title = shown->windowTitle();
        if (auto* tabWidget = shown->findChild<QTabWidget*>())
            tabs = tabWidget->count();
        // Ends the modal loop; without it the command below would not return.
        shown->close();
    });
    window_->runMenuCommand("mnuProperty");
    QCOMPARE(title, QStringLiteral("Computer Information - v1.04.00"));
    QCOMPARE(tabs, 4);
    QVERIFY(messages_->boxes().isEmpty());
}

void TestMainWindowCommands::passwordForBuiltInAdmin()
{
    // Set before the window opens, because the entry is expected to be disabled from the start for
    // this user.
    CurrentUserID = QStringLiteral("Admin");
    window_ = test::OpenMainWindow();
    QVERIFY(!window_->menuEntry("mnuPassword")->isEnabled());
    // The user deleted himself and runs on as Admin with the entry enabled.
    window_->menuEntry("mnuPassword")->setEnabled(true);
    messages_->answer(vbOK);
    window_->runMenuCommand("mnuPassword");
    QCOMPARE(messages_->boxes().size(), 1);
    QCOMPARE(messages_->boxes()[0].text,
             QStringLiteral("You need to create a user before you can change the password."));
    QCOMPARE(messages_->boxes()[0].title, QStringLiteral("No Users"));
}

void TestMainWindowCommands::closeAllWindows()
{
    window_ = test::OpenMainWindow();
    QCOMPARE(LoadForm("frmContracts", true), std::int16_t(1));
    QCOMPARE(LoadForm("frmTickler", false), std::int16_t(1));
    QCOMPARE(LoadForm("frmGoTo", true), std::int16_t(1));
    // Ignoring the close event and returning true keeps it from the form and tells Qt that the
    // window refuses to close. Other events pass through.
    struct Refuse : QObject {
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Close) {
                e->ignore();
                return true;
            }
            return false;
        }
    } refuse;
    FindOpenForm("frmGoTo")->installEventFilter(&refuse);
    window_->runMenuCommand("mnuCloseAll");
    // Closed windows may disappear only once the event loop runs, hence the waiting form of the
    // check.
    QTRY_VERIFY(!FindOpenForm("frmContracts"));
    QTRY_VERIFY(!FindOpenForm("frmTickler"));
    QVERIFY(FindOpenForm("frmGoTo"));
    // One refusal must not stop the other child windows from closing, nor take the main window
    // down or leave a wait cursor behind.
    QVERIFY(window_);
    QVERIFY(!QApplication::overrideCursor());
    // Taken off again so that cleanup() can close this window like the others.
    FindOpenForm("frmGoTo")->removeEventFilter(&refuse);
}

void TestMainWindowCommands::windowMenuListsChildren()
{
    window_ = test::OpenMainWindow();
    QCOMPARE(LoadForm("frmContracts", true), std::int16_t(1));
    FindOpenForm("frmContracts")->setWindowTitle("Contracts");
    QMenu* menu = window_->menuEntry("mnuWindow")->menu();
    // The list of child windows is brought up to date on this signal, so emitting it gives the
    // entries without popping up the menu.
    emit menu->aboutToShow();
    QStringList entries;
    for (QAction* a : menu->actions()) {
        if (!a->isSeparator())
            entries << a->text();
    }
    // The child is listed by its current title with its number as the shortcut key; separators
    // were left out above.
    QCOMPARE(entries, (QStringList{"Close &All Windows", "&1 Contracts"}));
}

// Supplies main() with a QApplication and runs the test class. The moc file has to be included
// below because classes with Q_OBJECT are defined in this source file and not in a header.
QTEST_MAIN(TestMainWindowCommands)
#include "tst_mainwindow_commands.moc"
