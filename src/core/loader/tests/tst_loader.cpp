/*
 * Checks the window loader and the window placement rule through their public calls, with small
 * windows and a fake frame in place of the program's own. Before each test init resets the
 * globals, installs an empty host and registers frmAccounts; after it cleanup deletes what is
 * still open. A test sets SecurityLevel, loads or tracks windows by name, then reads what the
 * fakes recorded. Message boxes are answered by ScriptedMessages, so a test queues its answers
 * before the call that raises a box.
 */
#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "core/loader/WindowCalls.h"
#include "core/loader/WindowLoader.h"
#include "core/loader/WindowPlacement.h"

#include <QDialog>
#include <QGuiApplication>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <memory>

using qv::test::ScriptedMessages;

namespace
{

// Records the calls the loader makes to the frame. It neither reparents nor deletes a window, so
// the windows added to it remain for cleanup to delete. It has to stay assignable, because init
// replaces it with a fresh one.
struct FakeHost : qv::MdiHost {
    QList<QWidget*> added;
    QList<QWidget*> activated;
    int tabRefreshes = 0;
    void addChildWindow(QWidget* w) override { added << w; }
    void activateChildWindow(QWidget* w) override { activated << w; }
    void refreshTabs() override { ++tabRefreshes; }
};

// A window with combo lists, as record windows declare them.
class ListWindow : public QWidget, public qv::ComboListWindow
{
    Q_OBJECT
public:
    // One entry for each call, so comparing with a list of one value checks both the kind passed
    // on and that the window was asked just once.
    QList<int> kinds;
    bool RefreshComboLists(int kind) override
    {
        kinds << kind;
        return true;
    }
};

// One whose refill answers false, or fails: the broadcast goes on.
class RefusingListWindow : public QWidget, public qv::ComboListWindow
{
    Q_OBJECT
public:
    QList<int> kinds;
    bool fail = false;
    bool RefreshComboLists(int kind) override
    {
        // Noted before the failure is raised, so a test can see that the window was asked even
        // when its refill failed.
        kinds << kind;
        if (fail)
            qv::Raise(qv::errApplication, QStringLiteral("frmOffice"), QStringLiteral("refill"));
        return false;
    }
};

// A window that only has a slot of that name is not asked: the broadcast
// reaches the windows that say they have combo lists.
class NamedOnlyWindow : public QWidget
{
    Q_OBJECT
public:
    QList<int> kinds;
public slots:
    // As a slot it could be called by its name through the meta-object, so a list of kinds that
    // stays empty shows that the broadcast goes by the ComboListWindow base instead.
    bool RefreshComboLists(int kind)
    {
        kinds << kind;
        return true;
    }
};

// Notes whether a window was closed while a condition held.
struct CloseWatch : QObject {
    // The watch is a filter on the window, and its condition is evaluated later, while the close
    // event is being delivered. Whatever the condition captures by reference must still be alive
    // then.
    CloseWatch(QWidget* w, std::function<bool()> cond) : cond_(std::move(cond))
    {
        w->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        // The condition is read at the moment of the close, before the window handles the event.
        // If no close arrives, closedFirst stays false and the test that relies on it fails.
        if (e->type() == QEvent::Close)
            closedFirst = cond_();
        // The event is passed on, so the window really closes.
        return false;
    }
    bool closedFirst = false;
    std::function<bool()> cond_;
};

// A record window that shows only the records it is given, and refuses the
// rest; one that refuses may have said why itself.
class RecordWindow : public QWidget, public qv::RecordWindowCalls
{
    Q_OBJECT
public:
    // The keys this window accepts. For another key getRecord answers false and leaves the shown
    // record alone, which lets a test tell whether a refusal disturbed the window.
    QStringList records;
    QString shown;
    bool saysWhy = false;
    std::optional<bool> getRecord(const QString& key, bool) override
    {
        if (!records.contains(key))
            return false;
        shown = key;
        return true;
    }
    // When this is true the window counts as having explained the refusal, and OpenRecordWindow is
    // expected to show no box of its own.
    bool refusalSaid() const override { return saysWhy; }
};

} // namespace

class TestLoader : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every test function and again for every data row, so counts such as created_ and
    // tabRefreshes start from zero each time.
    void init()
    {
        qv::ResetGlobals();
        host_ = FakeHost();
        qv::SetMdiHost(&host_);
        created_ = 0;
        // The factory counts its calls, which is how a test tells a reused window from a new one.
        qv::RegisterForm(QStringLiteral("frmAccounts"), [this] {
            ++created_;
            return new QWidget;
        });
    }

    void cleanup()
    {
        // OpenForms returns a list by value, so deleting windows does not disturb the loop.
        // Windows that a test tracked are deleted here too and must therefore be on the heap.
        for (QWidget* w : qv::OpenForms())
            delete w;
        // No event loop runs between the tests, so windows that were closed and wait for a
        // deferred deletion are deleted here rather than during a later test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qv::SetMdiHost(nullptr);
    }

    void tableHoldsTheProgramsWindows()
    {
        const QStringList& names = qv::FormNames();
        QCOMPARE(names.size(), 46);
        // A set drops duplicates, so the same count again proves that no name is listed twice.
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), 46);
        for (const char* n : {"frmAbout", "frmMDI", "frmContracts", "frmLookUp", "frmVokt",
                              "frmSecurityD", "frmTicklerAdv", "frmRptSettings"})
            QVERIFY2(names.contains(QLatin1String(n)), n);
        QVERIFY(!names.contains(QStringLiteral("frmExport")));
    }

    // Builds a row for each table name, at six levels and in three spellings: 46 x 6 x 3 = 828
    // rows, and one more for a name outside the table.
    void rights_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("expected");

        // These windows are closed to levels 0 and 1 and give full rights from level 2: frmAudit
        // expects 0 at level 1 and 1111 at level 2. The partner windows still give 1100 at the low
        // levels.
        const QStringList reference = {"frmAccounts",       "frmAudit",          "frmCompany",
                                       "frmProposalClause", "frmContractClause", "frmDemographic",
                                       "frmDocReference",   "frmFundCode",       "frmLookUp"};
        const QStringList partner = {"frmVendor", "frmClient"};
        const QStringList owned = {"frmProjects", "frmProposal", "frmNewContract"};
        for (const QString& name : qv::FormNames()) {
            for (int level : {0, 1, 2, 3, 4, 5}) {
                int expected = 1111;
                // Level 5 has to be tested first, since it outranks the lists below: frmSecurityD
                // expects 0 at level 4 but 1111 at level 5. A table name in none of the lists
                // keeps 1111 at every level.
                if (level == 5)
                    expected = 1111;
                else if (partner.contains(name))
                    expected = level > 1 ? 1111 : 1100;
                else if (owned.contains(name))
                    expected = 1000; // the loader's empty owner is not the user "u"
                else if (reference.contains(name))
                    expected = level > 1 ? 1111 : 0;
                else if (name == QLatin1String("frmSecurityD"))
                    expected = 0;
                // The same answer for the name in any letter case.
                for (const QString& spelt : {name, name.toLower(), name.toUpper()})
                    QTest::addRow("%s@%d", qPrintable(spelt), level) << spelt << level << expected;
            }
        }
        // The rights check lets an unknown name through with full rights; it is LoadForm that
        // answers 0 for such a name when no window of that name is open.
        QTest::newRow("outside the table") << "frmExport" << 1 << 1111;
    }

    void rights()
    {
        QFETCH(QString, name);
        QFETCH(int, level);
        QFETCH(int, expected);
        // Level and user are globals that CheckSecurity reads, so both are set before the call.
        // The owner is left at its empty default, which differs from "u".
        qv::SecurityLevel = level;
        qv::CurrentUserID = QStringLiteral("u");
        QCOMPARE(int(qv::CheckSecurity(name)), expected);
    }

    void ownerOfARecordHasFullRights()
    {
        qv::SecurityLevel = 1;
        qv::CurrentUserID = QStringLiteral("ann");
        QCOMPARE(int(qv::CheckSecurity("frmProposal", "ann")), 1111);
        // User names are compared with case, unlike window names, so "ANN" is not the owner "ann"
        // and gets 1000.
        QCOMPARE(int(qv::CheckSecurity("frmProposal", "ANN")), 1000);
        QCOMPARE(int(qv::CheckSecurity("frmProjects", "bob")), 1000);
    }

    void loadsOnceAndReusesTheWindow()
    {
        qv::SecurityLevel = 5;
        QCOMPARE(int(qv::LoadForm("frmAccounts", true)), 1);
        QWidget* w = qv::FindOpenForm("frmAccounts");
        QVERIFY(w);
        QCOMPARE(w->objectName(), QStringLiteral("frmAccounts"));
        QVERIFY(w->isVisible());
        // Closing a loaded window also deletes it, so a later load has to make a new one.
        QVERIFY(w->testAttribute(Qt::WA_DeleteOnClose));
        for (const char* spelt : {"frmAccounts", "FRMACCOUNTS", "frmaccounts"})
            QCOMPARE(int(qv::LoadForm(spelt, true)), 1);
        QCOMPARE(created_, 1);
        QCOMPARE(qv::OpenForms().size(), 1);
        // One first load and three reuses give four refreshes: the tabs are rebuilt even when the
        // window was already open.
        QCOMPARE(host_.tabRefreshes, 4);
    }

    void loadsHiddenWhenNotAskedToShow()
    {
        qv::SecurityLevel = 5;
        QCOMPARE(int(qv::LoadForm("frmAccounts", false)), 1);
        QWidget* w = qv::FindOpenForm("frmAccounts");
        QVERIFY(w);
        QVERIFY(!w->isVisible());
    }

    void refusesBelowTheLevelInAnySpelling_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("exact") << "frmAccounts";
        QTest::newRow("lower") << "frmaccounts";
        QTest::newRow("upper") << "FRMACCOUNTS";
    }

    void refusesBelowTheLevelInAnySpelling()
    {
        QFETCH(QString, name);
        // The window is open from before (as an administrator).
        qv::SecurityLevel = 5;
        QCOMPARE(int(qv::LoadForm("frmAccounts", true)), 1);
        // A guarded pointer, because the refused load below deletes this window and the test must
        // notice that without touching it.
        QPointer<QWidget> open = qv::FindOpenForm("frmAccounts");

        qv::SecurityLevel = 1;
        ScriptedMessages msgs;
        msgs.answer(qv::vbOK);
        // The condition holds as long as no box has been shown, so closedFirst becomes true only
        // if the close comes before the refusal message.
        CloseWatch watch(open.data(), [&] { return msgs.boxes().isEmpty(); });
        const int refreshesBefore = host_.tabRefreshes;
        QCOMPARE(int(qv::LoadForm(name, true)), 0);
        QCOMPARE(msgs.boxes().size(), 1);
        QCOMPARE(msgs.boxes()[0].text, QStringLiteral("You do not have access to this screen."));
        QCOMPARE(msgs.boxes()[0].title, QStringLiteral("Access Denied"));
        QCOMPARE(msgs.boxes()[0].icon(), int(qv::vbInformation));
        QCOMPARE(msgs.boxes()[0].buttons(), int(qv::vbOKOnly));
        // The close hides the window at once, but its deletion may still be pending; both states
        // are accepted here, and the deletion is then forced and checked.
        QVERIFY(open.isNull() || !open->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(open.isNull());
        QVERIFY2(watch.closedFirst, "the open window is closed before the message");
        QCOMPARE(created_, 1);
        // The refused load refreshes the tabs once, as the window it closed must lose its tab.
        QCOMPARE(host_.tabRefreshes, refreshesBefore + 1);
    }

    void userSecurityOpensOnlyAtLevelFive()
    {
        qv::RegisterForm("frmSecurityD", [] { return new QWidget; });
        ScriptedMessages msgs;
        // Two answers for the two refusals, at levels 3 and 4. The load at level 5 must raise no
        // box, which the count of 2 at the end confirms.
        msgs.answer(qv::vbOK).answer(qv::vbOK);
        qv::SecurityLevel = 3;
        QCOMPARE(int(qv::LoadForm("frmSecurityD", true)), 0);
        qv::SecurityLevel = 4;
        QCOMPARE(int(qv::LoadForm("frmSecurityD", true)), 0);
        qv::SecurityLevel = 5;
        QCOMPARE(int(qv::LoadForm("frmSecurityD", true)), 1);
        QCOMPARE(msgs.boxes().size(), 2);
    }

    void unknownOrUnregisteredNamesAnswerZeroSilently_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("outside the table") << "frmExport";
        QTest::newRow("empty") << "";
        // This row needs a table name without a factory, so no test here may register frmVokt.
        QTest::newRow("in the table, not registered") << "frmVokt";
    }

    void unknownOrUnregisteredNamesAnswerZeroSilently()
    {
        QFETCH(QString, name);
        ScriptedMessages msgs; // any box would fail the test
        qv::SecurityLevel = 5;
        QCOMPARE(int(qv::LoadForm(name, true)), 0);
        QCOMPARE(host_.tabRefreshes, 0);
        QVERIFY(qv::OpenForms().isEmpty());
    }

    void anOpenWindowIsReusedByItsExactNameOutsideTheTable()
    {
        auto* exportDialog = new QWidget;
        // Tracking makes the dialog known under a name the table lacks; LoadForm then finds and
        // shows it, though it has no factory for it.
        qv::TrackForm(exportDialog, "frmExport");
        qv::SecurityLevel = 1;
        QCOMPARE(int(qv::LoadForm("frmExport", true)), 1);
        QVERIFY(exportDialog->isVisible());
        // Letter case is ignored for names of the table only. Outside it another spelling does not
        // find the open window, and the answer is 0.
        QCOMPARE(int(qv::LoadForm("FRMEXPORT", true)), 0);
    }

    void childWindowsGoIntoTheFrame()
    {
        qv::RegisterForm("frmContracts", [] {
            auto* w = new QWidget;
            w->setProperty("MDIChild", true);
            return w;
        });
        qv::SecurityLevel = 1;
        // Loading hidden already puts the window in the frame but does not activate it. The later
        // load with show activates it and must not add it a second time.
        QCOMPARE(int(qv::LoadForm("frmContracts", false)), 1);
        QWidget* w = qv::FindOpenForm("frmContracts");
        QCOMPARE(host_.added, QList<QWidget*>{w});
        QVERIFY(host_.activated.isEmpty());
        QCOMPARE(int(qv::LoadForm("frmContracts", true)), 1);
        QCOMPARE(host_.added.size(), 1);
        QCOMPARE(host_.activated, QList<QWidget*>{w});
    }

    void aFailedLoadIsReported()
    {
        // A factory that returns no window stands for a failed load. It ends in a reported error,
        // a result of 0 and no refresh of the tabs, unlike an unknown name, which is answered
        // silently.
        qv::RegisterForm("frmOffice", [] { return nullptr; });
        qv::SecurityLevel = 5;
        qv::test::ProgramFolderFixture folder; // the error log goes there
        ScriptedMessages msgs;
        msgs.answer(qv::vbOK);
        QCOMPARE(int(qv::LoadForm("frmOffice", true)), 0);
        QCOMPARE(msgs.boxes().size(), 1);
        QVERIFY(msgs.boxes()[0].text.contains(QStringLiteral("modLookup-LoadForm")));
        QCOMPARE(host_.tabRefreshes, 0);
    }

    void comboListBroadcastSkipsTheMainWindow()
    {
        // Created on the heap and tracked, so that cleanup deletes it with the other windows.
        auto* main = new QMainWindow;
        qv::MainWindow = main;
        qv::TrackForm(main, "frmMDI");
        auto* lists = new ListWindow;
        qv::TrackForm(lists, "frmLookUp");
        auto* voidLists = new RefusingListWindow;
        qv::TrackForm(voidLists, "frmOffice");
        qv::TrackForm(new QWidget, "frmAbout"); // no such operation: passed over
        qv::RefreshAllComboLists(2);
        QCOMPARE(lists->kinds, QList<int>{2});
        // This window answers false, yet it is asked exactly once, like the one that answers true.
        QCOMPARE(voidLists->kinds, QList<int>{2});
    }

    // A failed refill is the window's own affair: the windows after it still
    // get theirs, and nothing escapes the broadcast.
    void comboListBroadcastGoesOnPastAFailure()
    {
        auto* failing = new RefusingListWindow;
        failing->fail = true;
        // Tracked ahead of the other two, so that the broadcast has windows left to reach after
        // the failure.
        qv::TrackForm(failing, "frmOffice");
        auto* lists = new ListWindow;
        qv::TrackForm(lists, "frmLookUp");
        auto* namedOnly = new NamedOnlyWindow;
        qv::TrackForm(namedOnly, "frmAccounts");
        qv::RefreshAllComboLists(1);
        QCOMPARE(failing->kinds, QList<int>{1});
        QCOMPARE(lists->kinds, QList<int>{1});
        QVERIFY(namedOnly->kinds.isEmpty());
    }

    void tabsAreRefreshedOnlyWithAFrame()
    {
        qv::RefreshTabs();
        QCOMPARE(host_.tabRefreshes, 1);
        qv::SetMdiHost(nullptr);
        qv::RefreshTabs(); // no frame: nothing happens
    }

    // A window that is not a tab opens centred on the main window, wherever
    // the main window is; when it comes again it opens where it was left,
    // unless that place is off the screen.
    void windowsOutsideTheFrameOpenOverTheMainWindow()
    {
        qv::InstallWindowPlacement();
        qv::InstallWindowPlacement(); // once is enough
        qv::ForgetWindowPlaces();
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QMainWindow main;
        main.setGeometry(screen.left() + 100, screen.top() + 60, 500, 400);
        main.show();
        qv::MainWindow = &main;
        // Each call makes a new window with the same object name, since the placement rule
        // remembers places by that name and not by the window. The size is set before show,
        // because the place is worked out from it as the window is shown.
        const auto open = [](Qt::WindowType type) {
            auto* w = new QWidget(nullptr, type);
            w->setObjectName(QStringLiteral("frmCompany"));
            w->resize(200, 120);
            w->show();
            return w;
        };
        const auto centreOf = [](QWidget* w) { return w->frameGeometry().center(); };
        for (const Qt::WindowType type : {Qt::Tool, Qt::Window}) {
            // Places are remembered by name whatever the window type, so the place left by the
            // tool window would otherwise decide where the ordinary window first opens.
            qv::ForgetWindowPlaces();
            std::unique_ptr<QWidget> w(open(type));
            // One pixel of tolerance allows for the integer halving of sizes when the centre is
            // worked out.
            QVERIFY(qAbs(centreOf(w.get()).x() - main.frameGeometry().center().x()) <= 1);
            QVERIFY(qAbs(centreOf(w.get()).y() - main.frameGeometry().center().y()) <= 1);
            // Moved by the user and closed: it comes back there.
            const QPoint left = screen.topLeft() + QPoint(20, 300);
            w->move(left);
            // The place is noted when the window is hidden, so it has to be hidden before the next
            // one opens.
            w->hide();
            w.reset(open(type));
            QCOMPARE(w->pos(), left);
            // A place off the screen is not kept.
            w->move(screen.right() - 50, screen.top() + 10);
            w->hide();
            w.reset(open(type));
            QVERIFY(qAbs(centreOf(w.get()).x() - main.frameGeometry().center().x()) <= 1);
        }
        // A window that placed itself, and a dialog with an owner, keep
        // their own place.
        qv::ForgetWindowPlaces();
        // Moving a widget before it is shown marks it as moved, and the placement rule then leaves
        // it where it is.
        QWidget self(nullptr, Qt::Tool);
        self.resize(100, 80);
        self.move(screen.topLeft() + QPoint(5, 7));
        self.show();
        QCOMPARE(self.pos(), screen.topLeft() + QPoint(5, 7));
        // The rule passes over a dialog that has a parent, and Qt does not centre one that was
        // moved beforehand, so the position set here must survive the show.
        QDialog owned(&main);
        owned.resize(100, 80);
        owned.move(screen.topLeft() + QPoint(9, 11));
        owned.show();
        QCOMPARE(owned.pos(), screen.topLeft() + QPoint(9, 11));
        // The main window of this test is a local object, so the global is cleared before it goes
        // out of scope.
        qv::MainWindow = nullptr;
    }

    // A record the window refuses leaves no window opened for it: one that
    // was not open goes, one that was loaded hidden is hidden again, one
    // that was shown stays as it was; the refusal is said once.
    void aRefusedRecordLeavesNoWindowOpenedForIt_data()
    {
        QTest::addColumn<int>("before"); // 0 not loaded, 1 loaded hidden, 2 shown
        QTest::addColumn<bool>("saysWhy");
        QTest::newRow("not loaded") << 0 << false;
        QTest::newRow("loaded hidden") << 1 << false;
        QTest::newRow("shown") << 2 << false;
        QTest::newRow("not loaded, said by the window") << 0 << true;
    }

    void aRefusedRecordLeavesNoWindowOpenedForIt()
    {
        QFETCH(int, before);
        QFETCH(bool, saysWhy);
        // At level 1 frmProjects gives 1000, which is still enough to open it; only rights of 0
        // refuse a load.
        qv::SecurityLevel = 1;
        qv::RegisterForm(QStringLiteral("frmProjects"), [saysWhy] {
            auto* w = new RecordWindow;
            w->records = {QStringLiteral("7")};
            w->saysWhy = saysWhy;
            return w;
        });
        if (before > 0)
            QCOMPARE(int(qv::LoadForm("frmProjects", before == 2)), 1);
        QPointer<QWidget> earlier = qv::FindOpenForm("frmProjects");
        if (before == 2) {
            // Gives the shown window record 7 first, so that the end of the test can check that
            // the refused record 9 did not replace it.
            QCOMPARE(*qv::recordwindow::OpenRecordWindow("frmProjects", "7"), true);
            QCOMPARE(static_cast<RecordWindow*>(earlier.data())->shown, QStringLiteral("7"));
        }
        ScriptedMessages msgs;
        // An answer is queued only where a box is expected; a window that said why itself must
        // cause no second message.
        if (!saysWhy)
            msgs.answer(qv::vbOK);
        QCOMPARE(qv::recordwindow::OpenRecordWindow("frmProjects", "9"),
                 std::optional<bool>(false));
        // Forces the deletion of a window that was closed for the refusal, so that the search
        // below sees the final state.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(msgs.boxes().size(), saysWhy ? 0 : 1);
        if (!saysWhy)
            QCOMPARE(msgs.boxes()[0].title, QStringLiteral("Permission Denied"));
        QWidget* after = qv::FindOpenForm("frmProjects");
        switch (before) {
        case 0:
            QVERIFY(!after);
            break;
        case 1:
            QCOMPARE(after, earlier.data());
            QVERIFY(after->isHidden());
            break;
        default:
            QCOMPARE(after, earlier.data());
            QVERIFY(after->isVisible());
            QCOMPARE(static_cast<RecordWindow*>(after)->shown, QStringLiteral("7"));
        }
        // A record the window shows opens it.
        QCOMPARE(*qv::recordwindow::OpenRecordWindow("frmProjects", "7"), true);
        QVERIFY(qv::FindOpenForm("frmProjects")->isVisible());
    }

private:
    FakeHost host_;
    int created_ = 0;
};

// Supplies the application object, without which InstallWindowPlacement does nothing. The classes
// with Q_OBJECT are defined in this source file, so the moc file included after it is needed for
// them to link.
QTEST_MAIN(TestLoader)
#include "tst_loader.moc"
