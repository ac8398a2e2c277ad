#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "core/loader/WindowCalls.h"
#include "core/loader/WindowLoader.h"

#include <QMainWindow>
#include <QPointer>
#include <QTest>

using qv::test::ScriptedMessages;

namespace
{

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
    bool RefreshComboLists(int kind)
    {
        kinds << kind;
        return true;
    }
};

// Notes whether a window was closed while a condition held.
struct CloseWatch : QObject {
    CloseWatch(QWidget* w, std::function<bool()> cond) : cond_(std::move(cond))
    {
        w->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Close)
            closedFirst = cond_();
        return false;
    }
    bool closedFirst = false;
    std::function<bool()> cond_;
};

} // namespace

class TestLoader : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        qv::ResetGlobals();
        host_ = FakeHost();
        qv::SetMdiHost(&host_);
        created_ = 0;
        qv::RegisterForm(QStringLiteral("frmAccounts"), [this] {
            ++created_;
            return new QWidget;
        });
    }

    void cleanup()
    {
        for (QWidget* w : qv::OpenForms())
            delete w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qv::SetMdiHost(nullptr);
    }

    void tableHoldsTheProgramsWindows()
    {
        const QStringList& names = qv::FormNames();
        QCOMPARE(names.size(), 46);
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), 46);
        for (const char* n : {"frmAbout", "frmMDI", "frmContracts", "frmLookUp", "frmVokt",
                              "frmSecurityD", "frmTicklerAdv", "frmRptSettings"})
            QVERIFY2(names.contains(QLatin1String(n)), n);
        QVERIFY(!names.contains(QStringLiteral("frmExport")));
    }

    void rights_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("expected");

        const QStringList reference = {"frmAccounts",       "frmAudit",          "frmCompany",
                                       "frmProposalClause", "frmContractClause", "frmDemographic",
                                       "frmDocReference",   "frmFundCode",       "frmLookUp"};
        const QStringList partner = {"frmVendor", "frmClient"};
        const QStringList owned = {"frmProjects", "frmProposal", "frmNewContract"};
        for (const QString& name : qv::FormNames()) {
            for (int level : {0, 1, 2, 3, 4, 5}) {
                int expected = 1111;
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
        QTest::newRow("outside the table") << "frmExport" << 1 << 1111;
    }

    void rights()
    {
        QFETCH(QString, name);
        QFETCH(int, level);
        QFETCH(int, expected);
        qv::SecurityLevel = level;
        qv::CurrentUserID = QStringLiteral("u");
        QCOMPARE(int(qv::CheckSecurity(name)), expected);
    }

    void ownerOfARecordHasFullRights()
    {
        qv::SecurityLevel = 1;
        qv::CurrentUserID = QStringLiteral("ann");
        QCOMPARE(int(qv::CheckSecurity("frmProposal", "ann")), 1111);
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
        QVERIFY(w->testAttribute(Qt::WA_DeleteOnClose));
        for (const char* spelt : {"frmAccounts", "FRMACCOUNTS", "frmaccounts"})
            QCOMPARE(int(qv::LoadForm(spelt, true)), 1);
        QCOMPARE(created_, 1);
        QCOMPARE(qv::OpenForms().size(), 1);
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
        QPointer<QWidget> open = qv::FindOpenForm("frmAccounts");

        qv::SecurityLevel = 1;
        ScriptedMessages msgs;
        msgs.answer(qv::vbOK);
        CloseWatch watch(open.data(), [&] { return msgs.boxes().isEmpty(); });
        const int refreshesBefore = host_.tabRefreshes;
        QCOMPARE(int(qv::LoadForm(name, true)), 0);
        QCOMPARE(msgs.boxes().size(), 1);
        QCOMPARE(msgs.boxes()[0].text, QStringLiteral("You do not have access to this screen."));
        QCOMPARE(msgs.boxes()[0].title, QStringLiteral("Access Denied"));
        QCOMPARE(msgs.boxes()[0].icon(), int(qv::vbInformation));
        QCOMPARE(msgs.boxes()[0].buttons(), int(qv::vbOKOnly));
        QVERIFY(open.isNull() || !open->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(open.isNull());
        QVERIFY2(watch.closedFirst, "the open window is closed before the message");
        QCOMPARE(created_, 1);
        QCOMPARE(host_.tabRefreshes, refreshesBefore + 1);
    }

    void userSecurityOpensOnlyAtLevelFive()
    {
        qv::RegisterForm("frmSecurityD", [] { return new QWidget; });
        ScriptedMessages msgs;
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
        qv::TrackForm(exportDialog, "frmExport");
        qv::SecurityLevel = 1;
        QCOMPARE(int(qv::LoadForm("frmExport", true)), 1);
        QVERIFY(exportDialog->isVisible());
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
        QCOMPARE(voidLists->kinds, QList<int>{2});
    }

    // A failed refill is the window's own affair: the windows after it still
    // get theirs, and nothing escapes the broadcast.
    void comboListBroadcastGoesOnPastAFailure()
    {
        auto* failing = new RefusingListWindow;
        failing->fail = true;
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

private:
    FakeHost host_;
    int created_ = 0;
};

QTEST_MAIN(TestLoader)
#include "tst_loader.moc"
