// Real windows side by side in the main window's frame: a change made in a
// reference window reaches the combos of the other open windows when the
// user leaves it, once, and keeps their choices.

#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "contracts/window/frmContracts.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/loader/WindowCalls.h"
#include "core/loader/WindowLoader.h"
#include "organisation/OrganisationWindows.h"
#include "organisation/frmCompany.h"
#include "records/RecordPage.h"
#include "reference/ReferenceWindow.h"
#include "reference/ReferenceWindows.h"
#include "toolkit/ctlAMDCButton2.h"
#include "toolkit/forms/ComboLists.h"
#include "toolkit/inputs/LookupCombo.h"
#include "toolkit/inputs/SSScroll.h"

#include <QApplication>
#include <QGroupBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

using namespace qv;
using namespace qv::reference;
using records::InputKind;

// Another open window that counts the refills it is asked for.
class RefillSpy : public QWidget, public ComboListWindow
{
    Q_OBJECT
public:
    // The kinds in order of arrival, so a test can check how many refills came as well as which.
    QList<int> kinds;
    bool RefreshComboLists(int kind) override
    {
        kinds << kind;
        return true;
    }
};

// The folder and database last for the whole run, while the message script, the frame and the spy
// are made anew for each test. A test places windows in the frame, saves a row in one of them,
// activates another and then compares combo rows and the spy's list.
class tst_combobroadcast : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void contractPageFollowsTheReferenceWindows_data();
    void contractPageFollowsTheReferenceWindows();
    void lookupWindowTellsOnLeaving();
    void officesFollowAccountsAndFundCodes();
    void viewingOnlySendsNothing();
    void everyWindowLaysOutItsPanel();

private:
    // Returns the frame's sub-window, which a test needs to come back to this window later.
    QMdiSubWindow* place(QWidget* w, const QString& name);
    void activate(QMdiSubWindow* sub);
    ReferenceWindow* reference(const ReferenceDescription& d);

    // The database is built on this folder, so the folder is declared first and released last.
    std::unique_ptr<test::ProgramFolderFixture> folder_;
    std::unique_ptr<test::TestDatabase> db_;
    std::unique_ptr<test::ScriptedMessages> boxes_;
    std::unique_ptr<QMdiArea> area_;
    // Not owned here: init tracks it as an open form, and cleanup deletes it with the others.
    RefillSpy* spy_ = nullptr;
};

void tst_combobroadcast::initTestCase()
{
    folder_ = std::make_unique<test::ProgramFolderFixture>();
    db_ = std::make_unique<test::TestDatabase>(*folder_);
    QV_REQUIRE_DB(*db_);
    CurrentUserID = QStringLiteral("Admin");
    SecurityLevel = 5;
    RegisterContractWindow();
}

void tst_combobroadcast::cleanupTestCase()
{
    // The reverse of the order in initTestCase, since the database was made from the folder.
    db_.reset();
    folder_.reset();
}

void tst_combobroadcast::init()
{
    // contracts is emptied first because its rows carry the numbers of rows in the tables that
    // follow.
    for (const char* table : {"contracts", "doc_references", "demographic_areas", "lookup_table",
                              "accounts", "fund_code", "offices"})
        QVERIFY(ExecuteSQL(QStringLiteral("delete from ") + QLatin1String(table)));
    // The contract C-1 points at record 1 in each of the other three tables, so its combos start
    // with a choice that a refill could lose. Look-up type 43 is the list behind the contract
    // page's type combo.
    const QStringList rows = {
        "insert into doc_references (doc_reference, policy) values (1, 'Zoning')",
        "insert into demographic_areas (demographic_area, area_name) values (1, 'East')",
        "insert into lookup_table (record_no, lookup_type, description) values (1, 43, 'Lease')",
        "insert into contracts (contract_number, title, doc_reference, demographic_area, "
        "contract_type) values ('C-1', 'Road', 1, 1, 1)",
    };
    for (const QString& s : rows)
        QVERIFY2(ExecuteSQL(s), qPrintable(s));
    boxes_ = std::make_unique<test::ScriptedMessages>();
    area_ = std::make_unique<QMdiArea>();
    area_->resize(1000, 800);
    area_->show();
    // Never shown or activated; being tracked is enough for it to be told of refills.
    spy_ = new RefillSpy;
    TrackForm(spy_, QStringLiteral("frmSpy"));
}

void tst_combobroadcast::cleanup()
{
    // Windows go before the frame that holds them, and the message script outlives both, so a box
    // raised while they are taken down is still counted.
    for (QWidget* w : OpenForms()) {
        if (auto* r = qobject_cast<ReferenceWindow*>(w))
            r->setUnloadMode(3);
        delete w;
    }
    area_.reset();
    // Both results are read before the script is released and checked last, because a failing
    // QVERIFY or QCOMPARE returns at once and would skip the rest of the cleanup.
    const bool used = boxes_->allAnswersUsed();
    const int unanswered = boxes_->unanswered();
    boxes_.reset();
    QVERIFY(used);
    QCOMPARE(unanswered, 0);
}

// Tracks the window under its name, puts it in the frame, and makes it the active one. Placing a
// second window therefore also means leaving the first.
QMdiSubWindow* tst_combobroadcast::place(QWidget* w, const QString& name)
{
    TrackForm(w, name);
    QMdiSubWindow* sub = area_->addSubWindow(w);
    w->show();
    activate(sub);
    return sub;
}

void tst_combobroadcast::activate(QMdiSubWindow* sub)
{
    area_->setActiveSubWindow(sub);
    // Lets events posted by the switch run before the caller compares anything.
    QCoreApplication::processEvents();
}

// The window has no parent yet; the caller must place or track it so that cleanup finds it.
ReferenceWindow* tst_combobroadcast::reference(const ReferenceDescription& d)
{
    return new ReferenceWindow(d);
}

void tst_combobroadcast::contractPageFollowsTheReferenceWindows_data()
{
    QTest::addColumn<int>("window"); // 0 document references, 1 demographic areas
    QTest::addColumn<int>("combo");  // the contract page's combo
    QTest::addColumn<QString>("kept");
    // Combo 6 of the contract page lists the document references and combo 3 the demographic
    // areas. The kept key 1 is what init stored in C-1.
    QTest::newRow("document reference") << 0 << 6 << "1";
    QTest::newRow("demographic area") << 1 << 3 << "1";
}

void tst_combobroadcast::contractPageFollowsTheReferenceWindows()
{
    QFETCH(int, window);
    QFETCH(int, combo);
    QFETCH(QString, kept);
    auto* contract = new frmContracts;
    QMdiSubWindow* contractSub = place(contract, QStringLiteral("frmContracts"));
    QVERIFY(contract->GetRecord(QStringLiteral("C-1")));
    auto* page = qobject_cast<records::RecordPage*>(contract->page());
    QVERIFY(page);
    LookupCombo* box = page->combo(combo);
    QCOMPARE(GetComboValue(box), kept);
    // Taken after the record is loaded, so the later difference comes from the two added rows
    // alone.
    const int before = box->rowCount();

    ReferenceWindow* ref = reference(window == 0 ? DocReferenceDescription()
                                                 : organisation::DemographicAreasDescription());
    place(ref, ref->description().name);
    // Two separate saves without leaving the window, to show that changes are gathered into one
    // notice.
    for (const QString& name : {QStringLiteral("Audit"), QStringLiteral("Budget")}) {
        ref->cmdAdd_Click();
        // Text 1 is the name. The key is left alone, as these tables number their rows themselves.
        ref->page()->setInputText({InputKind::Text, 1}, name);
        ref->cmdModify_Click();
    }
    QCOMPARE(box->rowCount(), before); // not at the moment of the change
    QVERIFY(spy_->kinds.isEmpty());
    activate(contractSub);
    QCOMPARE(box->rowCount(), before + 2);
    QCOMPARE(GetComboValue(box), kept);
    // Refilling must not count as an edit, or the user would be asked to save a contract nobody
    // touched.
    QVERIFY(!contract->isChanged());
    QCOMPARE(spy_->kinds, QList<int>{2}); // two changes, one refill
}

void tst_combobroadcast::lookupWindowTellsOnLeaving()
{
    auto* contract = new frmContracts;
    QMdiSubWindow* contractSub = place(contract, QStringLiteral("frmContracts"));
    QVERIFY(contract->GetRecord(QStringLiteral("C-1")));
    LookupCombo* type = qobject_cast<records::RecordPage*>(contract->page())->combo(4);
    // The blank row and Lease.
    QCOMPARE(type->rowCount(), 2);

    auto* lookup = reference(LookupWindowDescription());
    // Tracked but not placed, since this window stands outside the frame.
    TrackForm(lookup, QStringLiteral("frmLookUp"));
    lookup->show();
    LookupCombo* types = lookup->typeCombo();
    // The new row belongs to the type chosen here, so it has to be the list that the contract's
    // combo 4 shows.
    for (int i = 0; i < types->rowCount(); ++i)
        if (types->rowText(i) == QLatin1String("Contract Types"))
            types->setSelectedIndex(i);
    lookup->cmdAdd_Click();
    lookup->page()->setInputText({InputKind::Text, 2}, QStringLiteral("Grant"));
    lookup->cmdModify_Click();
    QCOMPARE(type->rowCount(), 2);
    // The look-up window stands outside the frame: going back to the frame
    // is its deactivation.
    QApplication::setActiveWindow(lookup);
    QApplication::setActiveWindow(area_.get());
    activate(contractSub);
    // Blank, Lease and now Grant, with Lease still chosen.
    QCOMPARE(type->rowCount(), 3);
    QCOMPARE(GetComboValue(type), QStringLiteral("1"));
    // The look-up window sends kind 1, where the windows for whole tables send 2.
    QCOMPARE(spy_->kinds, QList<int>{1});
}

// One reference window depends on two others: the offices' combo 1 lists accounts and combo 2 fund
// codes. Each is given its first row while the offices window stays open behind it.
void tst_combobroadcast::officesFollowAccountsAndFundCodes()
{
    auto* offices = reference(organisation::OfficesDescription());
    QMdiSubWindow* officesSub = place(offices, QStringLiteral("frmOffice"));
    QCOMPARE(offices->page()->combo(1)->rowCount(), 1); // the blank row alone
    struct Step {
        ReferenceDescription d;
        int combo;
        QString key;
    };
    // The quote and the hash in the keys show that typed keys reach the combo unaltered.
    for (const Step& step : {Step{organisation::AccountsDescription(), 1, "A'1"},
                             Step{organisation::FundCodesDescription(), 2, "F#1"}}) {
        ReferenceWindow* w = reference(step.d);
        place(w, step.d.name);
        w->cmdAdd_Click();
        w->page()->setInputText({InputKind::Text, 0}, step.key);
        w->page()->setInputText({InputKind::Text, 1}, QStringLiteral("Name"));
        w->cmdModify_Click();
        // Leaving the account or fund code window sends the refill; the offices window is then the
        // active one and must hold the new row after its blank one.
        activate(officesSub);
        QCOMPARE(offices->page()->combo(step.combo)->rowCount(), 2);
        QCOMPARE(offices->page()->combo(step.combo)->rowKey(1), step.key);
    }
    // One notice for each window left, none for coming back to the offices.
    QCOMPARE(spy_->kinds, (QList<int>{2, 2}));
}

// A window may be left in two ways, by activating another and by closing it. Neither sends a
// notice when records were only looked at, and opening the second window sends none either.
void tst_combobroadcast::viewingOnlySendsNothing()
{
    auto* refs = reference(DocReferenceDescription());
    place(refs, QStringLiteral("frmDocReference"));
    refs->ViewRecord(QStringLiteral("1"));
    auto* areas = reference(organisation::DemographicAreasDescription());
    place(areas, QStringLiteral("frmDemographic"));
    refs->close();
    QVERIFY(spy_->kinds.isEmpty());
}

// Each window, maximised in the frame: its labels and inputs stand inside the
// panel, the bar and the list below it. With QUORVANE_SHOTS set, each window
// is also written there as a picture, to be looked at.
void tst_combobroadcast::everyWindowLaysOutItsPanel()
{
    const QString shots = qEnvironmentVariable("QUORVANE_SHOTS");
    FormColor = 0x8000000F; // the settings' default: the system's face colour
    const std::vector<ReferenceDescription> windows = {LookupWindowDescription(),
                                                       ContractClauseDescription(),
                                                       ProposalClauseDescription(),
                                                       DocReferenceDescription(),
                                                       StandardItemsDescription(),
                                                       organisation::AccountsDescription(),
                                                       organisation::FundCodesDescription(),
                                                       organisation::AccountingPeriodsDescription(),
                                                       organisation::DemographicAreasDescription(),
                                                       organisation::OfficesDescription()};
    for (const ReferenceDescription& d : windows) {
        ReferenceWindow* w = reference(d);
        // A top-level window gets no place in the frame, so it is tracked and shown by itself at
        // its own size.
        if (d.topLevel) {
            TrackForm(w, d.name);
            w->show();
        } else {
            place(w, d.name)->showMaximized();
        }
        QCoreApplication::processEvents();
        QWidget* frame = w->page()->frame(0);
        // The panel and each input are both expressed in the page's coordinates; otherwise their
        // rectangles could not be compared.
        const QRect panel(frame->mapTo(w->page(), QPoint(0, 0)), frame->size());
        for (QWidget* child : w->page()->findChildren<QWidget*>()) {
            // Looks at visible direct children of the panel. The inner parts of a combo have the
            // combo as parent and are passed over.
            if (child->isHidden() || !child->parentWidget() ||
                child->parentWidget()->objectName() != QLatin1String("fraControls"))
                continue;
            const QRect r(child->mapTo(w->page(), QPoint(0, 0)), child->size());
            QVERIFY2(panel.contains(r), qPrintable(d.name + ": " + child->objectName()));
        }
        QVERIFY(w->ctlButton()->geometry().top() >= w->SSScroll1()->geometry().bottom());
        // A window in the frame is pictured together with the frame, a top-level one alone.
        if (!shots.isEmpty())
            (d.topLevel ? w->grab() : area_->grab()).save(shots + "/" + d.name + ".png");
        w->setUnloadMode(3);
        // Removed at once so the next window is laid out, and pictured, without this one.
        delete w;
    }
    // Checked only for opening and showing without failure; its inputs are not measured. Cleanup
    // deletes it as a tracked form.
    auto* company = new organisation::frmCompany;
    TrackForm(company, QStringLiteral("frmCompany"));
    company->show();
    if (!shots.isEmpty())
        company->grab().save(shots + "/frmCompany.png");
}

QTEST_MAIN(tst_combobroadcast)
#include "tst_combobroadcast.moc"
