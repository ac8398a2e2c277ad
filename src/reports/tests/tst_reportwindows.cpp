// The report windows as a user drives them, on the engine under test: the
// catalogue, the three criteria windows laid out per code, and the Master
// Contracts Listing run to its preview, its printer and every export type.

#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/database/Sql.h"
#include "core/loader/WindowLoader.h"
#include "core/style/RowList.h"
#include "core/style/SqlRowSource.h"
#include "platform/ProgramFolder.h"
#include "platform/WholeFile.h"
#include "reports/engine/ReportClock.h"
#include "reports/layouts/MasterContractsListing.h"
#include "reports/windows/CriteriaWindow.h"
#include "reports/windows/ReportForms.h"
#include "reports/windows/ReportPreview.h"
#include "reports/windows/ReportRunPath.h"
#include "reports/windows/ReportTable.h"
#include "reports/windows/frmExport.h"
#include "reports/windows/frmRptSettings.h"
#include "toolkit/ProgramPrinter.h"
#include "toolkit/inputs/ComboRows.h"
#include "toolkit/inputs/DateInput.h"
#include "toolkit/inputs/LookupCombo.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

using namespace qv;
using namespace qv::reports;

namespace
{

// Closed windows go at once, so the next opening loads afresh.
void settle()
{
    // Closing a window only posts its deletion, and processEvents() alone does not deliver
    // deferred deletes outside a running event loop. They are sent first by name, then whatever
    // they and the close have queued is worked off. Without this, FindOpenForm() could still find
    // a window that a test has just closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Opens the criteria window for a report code and finds it again by form name. Code 4 is tested
// first, then 9 and up, so 0 to 3 and 5 to 8 fall through to the proposal form. The result is null
// when no such form is open or when it is of another class, so callers test it before use.
CriteriaWindow* openCriteria(int code)
{
    OpenReportWindow(code);
    const QString name = code == 4   ? QStringLiteral("frmReportVendor")
                         : code >= 9 ? QStringLiteral("frmReportContract")
                                     : QStringLiteral("frmReportProp");
    return qobject_cast<CriteriaWindow*>(FindOpenForm(name));
}

// Runs a command line tool and gives back its standard output; the exit code and the error output
// are not looked at. A tool that cannot be started also ends in the marker text, since
// waitForFinished() returns false then too. The marker contains none of the expected words, so the
// caller's check fails and can print it.
QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    // The limit is 30 seconds, so a hanging tool fails one check and does not stall the whole run.
    if (!p.waitForFinished(30000))
        return QStringLiteral("<%1 did not finish>").arg(program);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The contract numbers of a listing, in print order.
QStringList listed(const Document& doc)
{
    // A row counts as a contract when its first cell begins with one of the two number forms
    // seeded in initTestCase(). Titles, column headings and the footer begin otherwise and are
    // passed over. A seeded contract with a new prefix would go unnoticed here until the prefix is
    // added.
    QStringList out;
    for (int p = 0; p < doc.pages.size(); ++p)
        for (const QStringList& line : doc.lines(p))
            if (!line.isEmpty() && (line.first().startsWith(QLatin1String("C-")) ||
                                    line.first().startsWith(QLatin1String("O'Brien"))))
                out << line.first();
    return out;
}

} // namespace

// The tests share one database, filled once in initTestCase(), and run in the order of their
// declaration. A test that adds rows or changes owners therefore has to undo it before it ends, or
// the exact lists expected by later tests no longer hold. Each slot ending in _data supplies the
// rows for the slot of the same name without the ending.
class tst_reportwindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test calls init() and cleanup() around every data row, not just once per test function,
    // so each row starts from the same user, level and clock.
    void init();
    void cleanup();
    void catalogueListsAndOpens();
    void contractLayouts_data();
    void contractLayouts();
    void layingOutAgainStartsFromLoadTime();
    void proposalLayouts_data();
    void proposalLayouts();
    void vendorProductsAgainstServices();
    void aProductOfAVendorWithManyIsFound();
    void dateFilter_data();
    void dateFilter();
    void masterListing_data();
    void masterListing();
    void failedQueryShowsOnlyItsError();
    void previewPrintsEveryPage();
    void exports_data();
    void exports();
    void fullDiskKeepsTheOldExport_data();
    void fullDiskKeepsTheOldExport();
    void exportWithoutReport();
    void levelOneListsOnlyOwnContracts_data();
    void levelOneListsOnlyOwnContracts();
    void levelOneListingLeavesOutOthersContracts();
    void levelOneIsRefusedAnotherOwnersTypedContract_data();
    void levelOneIsRefusedAnotherOwnersTypedContract();
    void levelOneContractListingsLeaveOutOthers_data();
    void levelOneContractListingsLeaveOutOthers();
    void levelOneProposalListingsLeaveOutOthers_data();
    void levelOneProposalListingsLeaveOutOthers();

private:
    // Declared before db_ because members are destroyed in reverse order: the database, which was
    // built on this folder, goes first and the folder after it.
    std::unique_ptr<test::ProgramFolderFixture> folder_;
    std::unique_ptr<test::TestDatabase> db_;
};

// Builds the folder, the database on top of it and the form registry, then the common rows. The
// forms have to be registered before any test opens one by name.
void tst_reportwindows::initTestCase()
{
    folder_ = std::make_unique<test::ProgramFolderFixture>();
    db_ = std::make_unique<test::TestDatabase>(*folder_);
    QV_REQUIRE_DB(*db_);
    RegisterReportForms();
    // The award dates sit on the edges of a week around the test clock, 15 March 2024 at 10:00.
    // C-2 is at midnight exactly seven days before, C-4 at noon the day before that, C-3 one
    // minute before the end of the seventh day ahead, and C-1 later on the day itself. O'Brien-5
    // has a dates row without a date, and C-6 has no dates row at all. Moving a date changes the
    // lists expected in masterListing_data().
    const QStringList seed = {
        "insert into lookup_table (record_no, lookup_type, description) values (1, 10, "
        "'Construction')",
        "insert into lookup_table (record_no, lookup_type, description) values (2, 10, 'Services')",
        "insert into lookup_table (record_no, lookup_type, description) values (3, 11, 'High')",
        "insert into lookup_table (record_no, lookup_type, description) values (4, 12, 'Urgent')",
        "insert into lookup_table (record_no, lookup_type, description) values (5, 13, 'Ohio')",
        "insert into lookup_table (record_no, lookup_type, description) values (6, 48, 'Hardware')",
        "insert into company (company_name, address, city, state, zip) values ('O''Neil Works', '1 "
        "Main St', 'Akron', 5, '44301')",
        "insert into contracts (contract_number, title, contract_type, criticality_level, "
        "priority, "
        "project_number, job_number, work_order_number, contract_manager) values ('C-1', 'Road "
        "repair "
        "along the river, a title to wrap', 2, 3, 4, 'P-1', 'J-1', 'W-1', 'Ann Lee')",
        "insert into contracts (contract_number, title, contract_type) values ('C-2', 'Bridge', 2)",
        "insert into contracts (contract_number, title, contract_type) values ('C-3', 'Tunnel', 1)",
        "insert into contracts (contract_number, title, contract_type) values ('C-4', 'School', 1)",
        "insert into contracts (contract_number, title) values ('O''Brien-5', 'Untyped')",
        "insert into contracts (contract_number, title, contract_type) values ('C-6', 'No dates', "
        "1)",
        "insert into contract_dates (contract_number, award_date) values ('C-1', '2024-03-15 "
        "15:30:00')",
        "insert into contract_dates (contract_number, award_date) values ('C-2', '2024-03-08 "
        "00:00:00')",
        "insert into contract_dates (contract_number, award_date) values ('C-3', '2024-03-22 "
        "23:59:00')",
        "insert into contract_dates (contract_number, award_date) values ('C-4', '2024-03-07 "
        "12:00:00')",
        "insert into contract_dates (contract_number) values ('O''Brien-5')",
        "insert into vendors (vendor_number, vendor_name) values (1, 'Acme')",
        "insert into vendors (vendor_number, vendor_name) values (2, 'Bolt')",
        "insert into vendor_products (product_record_no, vendor_number, product_name) values (1, "
        "1, 'Hammer')",
        "insert into vendor_products (product_record_no, vendor_number, product_name) values (2, "
        "2, 'Hammer')",
        "insert into vendor_services (service_record_no, vendor_number, service_name) values (1, "
        "1, 'Repair')",
    };
    // Catches the message boxes raised while seeding, so the text of a database error ends up in
    // the failure message beside the statement that caused it.
    test::ScriptedMessages boxes;
    for (const QString& s : seed)
        QVERIFY2(ExecuteSQL(s),
                 qPrintable(s + QLatin1Char(' ') + boxes.texts().join(QLatin1Char(' '))));
}

// Restores the full-rights user and stops the report clock. The fixed time is what makes the date
// ranges, the footer "03/15/2024  10:00:00 AM" and the export name MCL031524_100000 predictable.
void tst_reportwindows::init()
{
    SecurityLevel = 5;
    CurrentUserID = QStringLiteral("Admin");
    SetReportClock(QDateTime(QDate(2024, 3, 15), QTime(10, 0, 0)));
}

// Runs after a failed test as well, so a window left open by an early return does not reach the
// next test, where it would be reused in whatever state it was left.
void tst_reportwindows::cleanup()
{
    for (QWidget* w : OpenForms())
        w->close();
    settle();
    // The export driver is a lambda that captures locals of the test by reference. It has to be
    // dropped before another test can open the dialog, as those locals no longer exist by then.
    frmExport::SetDriver({});
    SetReportClock({});
}

// Drives the catalogue through its own click handlers: the list and its order, an attempt to build
// with nothing selected, opening by button and by double-click, and closing. In this window button
// 1 builds and button 0 closes, the reverse of the criteria windows, where 0 runs and 1 cancels.
void tst_reportwindows::catalogueListsAndOpens()
{
    test::ScriptedMessages boxes;
    QCOMPARE(LoadForm(QStringLiteral("frmRptSettings")), 1);
    auto* catalogue = qobject_cast<frmRptSettings*>(FindOpenForm(QStringLiteral("frmRptSettings")));
    QVERIFY(catalogue);
    QCOMPARE(catalogue->windowTitle(), QStringLiteral("Create Report"));
    QTreeWidget* list = catalogue->reports();
    QCOMPARE(list->topLevelItemCount(), 15);
    // Position and code differ at the start: the first four items hold 1, 3, 2 and 0, and from the
    // fifth on the position equals the code. The code travels as text in the item's user data, so
    // reordering the list does not change which report an item opens.
    const int codes[] = {1, 3, 2, 0, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    for (int i = 0; i < 15; ++i)
        QCOMPARE(list->topLevelItem(i)->data(0, Qt::UserRole).toString(),
                 QString::number(codes[i]));
    QCOMPARE(list->topLevelItem(7)->text(0), QStringLiteral("Proposal Coordination & Approval"));
    QCOMPARE(list->topLevelItem(14)->text(1),
             QStringLiteral("Display a list of Contracts for a given Award date."));

    // Build with nothing selected does nothing.
    list->clearSelection();
    catalogue->cmdAction_Click(1);
    QVERIFY(!FindOpenForm(QStringLiteral("frmReportProp")));
    // The fourth item is code 0; a double-click on the last opens code 14.
    list->setCurrentItem(list->topLevelItem(3));
    catalogue->cmdAction_Click(1);
    auto* prop = qobject_cast<CriteriaWindow*>(FindOpenForm(QStringLiteral("frmReportProp")));
    QVERIFY(prop && prop->isVisible());
    // Code 0 is a real report, so it must not be mistaken for "nothing selected", which was tried
    // just before.
    QCOMPARE(prop->ReportType, 0);
    list->setCurrentItem(list->topLevelItem(14));
    catalogue->lsvReports_DblClick();
    auto* contract =
        qobject_cast<CriteriaWindow*>(FindOpenForm(QStringLiteral("frmReportContract")));
    QVERIFY(contract);
    QCOMPARE(contract->ReportType, 14);
    QCOMPARE(contract->windowTitle(), QStringLiteral("Master Contracts Listing"));
    // The catalogue stays open; Close closes it.
    QVERIFY(FindOpenForm(QStringLiteral("frmRptSettings")));
    catalogue->cmdAction_Click(0);
    // The closed catalogue is found by name until its deferred deletion has been carried out, so
    // this comes before the check.
    settle();
    QVERIFY(!FindOpenForm(QStringLiteral("frmRptSettings")));
}

void tst_reportwindows::contractLayouts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("picker");    // fraSort's caption, or "" when hidden
    QTest::addColumn<bool>("upper");        // lblCaption(4)
    QTest::addColumn<QString>("dateLabel"); // lblCaption(3) shown with this text, "" hidden
    QTest::addColumn<bool>("dateFilter");   // fraFilter
    QTest::addColumn<bool>("dateTypes");    // cmbLookup(2)
    QTest::addColumn<QString>("second");    // fraType's caption, or "" when hidden
    // The six rows differ in ways that matter together: 9 is the one with a second frame, 13 and
    // 14 have no picker, and 14 shows the lower date label without the upper one. For 10 and 12
    // the date type list counts as shown although the filter frame does not, which is why the two
    // have separate columns.
    QTest::newRow("9") << 9 << "Contract Billing Report"
                       << "Contract" << true << "Invoice Date:" << true << false << "Client";
    QTest::newRow("10") << 10 << "Contract Budget"
                        << "Contract" << false << "" << false << true << "";
    QTest::newRow("11") << 11 << "Contract Payment Report"
                        << "Contract" << true << "Payment Date:" << true << false << "";
    QTest::newRow("12") << 12 << "Contract Record"
                        << "Contract" << false << "" << false << true << "";
    QTest::newRow("13") << 13 << "Contract Status Report"
                        << "" << false << "" << true << true << "";
    QTest::newRow("14") << 14 << "Master Contracts Listing"
                        << "" << false << "Award Date:" << true << false << "";
}

// Opens the window for one code and compares visibility, captions and positions with the row.
// Positions are compared between controls and not with fixed numbers, so a change of height higher
// up does not break the test as long as the spacing holds.
void tst_reportwindows::contractLayouts()
{
    QFETCH(int, code);
    QFETCH(QString, caption);
    QFETCH(QString, picker);
    QFETCH(bool, upper);
    QFETCH(QString, dateLabel);
    QFETCH(bool, dateFilter);
    QFETCH(bool, dateTypes);
    QFETCH(QString, second);
    CriteriaWindow* w = openCriteria(code);
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), caption);
    QCOMPARE(w->isShown(QStringLiteral("fraSort")), !picker.isEmpty());
    if (!picker.isEmpty())
        QCOMPARE(w->frame(QStringLiteral("fraSort"))->title(), picker);
    QCOMPARE(w->isShown(QStringLiteral("lblCaption(4)")), upper);
    QCOMPARE(w->isShown(QStringLiteral("fraFilter")), dateFilter);
    QCOMPARE(w->isShown(QStringLiteral("lblCaption(3)")), !dateLabel.isEmpty());
    if (!dateLabel.isEmpty())
        QCOMPARE(w->label(QStringLiteral("lblCaption(3)"))->text(), dateLabel);
    QCOMPARE(w->isShown(QStringLiteral("cmbLookup(2)")), dateTypes);
    QCOMPARE(w->isShown(QStringLiteral("fraType")), !second.isEmpty());
    QCOMPARE(w->isShown(QStringLiteral("lblCaption(5)")), !second.isEmpty());
    if (!second.isEmpty())
        QCOMPARE(w->frame(QStringLiteral("fraType"))->title(), second);
    QVERIFY(!w->isShown(QStringLiteral("chkOwner")));
    // The filter sits at the top when there is no picker.
    if (picker.isEmpty())
        QCOMPARE(w->top(QStringLiteral("fraFilter")), w->top(QStringLiteral("fraSort")));
    // Buttons 100 twips under the export box, the window 400 under them.
    const int exportBottom =
        w->top(QStringLiteral("chkExport")) + w->height(QStringLiteral("chkExport"));
    // The tolerance of 15 twips is one pixel at 96 dots per inch (1440 / 96), which allows for
    // rounding between twips and pixels.
    QVERIFY(qAbs(w->top(QStringLiteral("cmdAction(0)")) - (exportBottom + 100)) <= 15);
    QCOMPARE(w->top(QStringLiteral("cmdAction(1)")), w->top(QStringLiteral("cmdAction(0)")));
    QVERIFY(qAbs(w->windowHeight() - (w->top(QStringLiteral("cmdAction(0)")) + 420 + 400)) <= 15);
    // Defaults: 7 days, 0 months; the placeholders stay first after sorting.
    QCOMPARE(w->spin(0)->value(), 7);
    QCOMPARE(w->spin(1)->value(), 0);
    QVERIFY(w->option(0)->isChecked());
    // The text begins with a space, which sorts before any letter. That keeps the placeholder in
    // row 0 of a sorted list, and its empty key, checked next, means that no date type has been
    // chosen.
    QCOMPARE(w->list(2)->rowText(0), QStringLiteral(" Select a date type..."));
    QCOMPARE(w->criteria().key(2), QString());
    if (code == 13) {
        // Sixteen rows are the placeholder and fifteen date types. Row 1 is the first real one in
        // alphabetical order, and its key is the column name that goes into the query.
        QCOMPARE(w->list(2)->rowCount(), 16);
        QCOMPARE(w->list(2)->rowText(1), QStringLiteral("Actual Completion Date"));
        QCOMPARE(w->list(2)->rowKey(1), QStringLiteral("actual_completion_date"));
    }
    // Code 9 shows both frames, so the second has to start below the bottom edge of the filter and
    // not overlap it.
    if (code == 9)
        QVERIFY(w->top(QStringLiteral("fraType")) >
                w->top(QStringLiteral("fraFilter")) + w->height(QStringLiteral("fraFilter")));
}

// One window serves all codes of its family, so each layout has to undo what the previous one did.
// The test leaves traces behind, a changed count and controls shown for another code, and then
// asks for a different report in the same window.
void tst_reportwindows::layingOutAgainStartsFromLoadTime()
{
    CriteriaWindow* w = openCriteria(13);
    QVERIFY(w);
    // A negative count turns the wording round from "in the next" to "in the last". Both the
    // number and the wording must be back at their defaults after the next layout.
    w->spin(0)->setValue(-3);
    QCOMPARE(w->option(0)->text(), QStringLiteral("in the last"));
    QCOMPARE(openCriteria(12), w); // the open window is reused
    QCOMPARE(w->ReportType, 12);
    QVERIFY(w->isShown(QStringLiteral("fraSort")));
    QCOMPARE(w->spin(0)->value(), 7);
    QCOMPARE(w->option(0)->text(), QStringLiteral("in the next"));
    // Code 9 hides the date type list and shows the lower label and the second frame; 13 wants the
    // opposite of all three. The returned pointers are not needed, because the window is the one
    // already held in w.
    openCriteria(9);
    openCriteria(13);
    QVERIFY(w->isShown(QStringLiteral("cmbLookup(2)")));
    QVERIFY(!w->isShown(QStringLiteral("lblCaption(3)")));
    QVERIFY(!w->isShown(QStringLiteral("fraType")));
    // Choosing an option enables its own inputs.
    w->option(2)->setChecked(true);
    QVERIFY(w->date(QStringLiteral("mskBeforeDate"))->isEnabled());
    QVERIFY(!w->spin(0)->isEnabled());
    // Moving from option 2 to option 1 has to disable the dates again as well as enable the month
    // count.
    w->option(1)->setChecked(true);
    QVERIFY(w->spin(1)->isEnabled());
    QVERIFY(!w->date(QStringLiteral("mskAfterDate"))->isEnabled());
}

// Code 4 is missing here because it opens the vendor window, which has a test of its own. Heights
// are in twips; codes with the same set of controls share one, such as 2242 for 2, 5 and 8.
void tst_reportwindows::proposalLayouts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("owner"); // chkOwner's caption, "" hidden
    QTest::newRow("0") << 0 << "Ad Tracking Results" << 3465 << "";
    QTest::newRow("1") << 1 << "Master Proposal Listing" << 5475 << "Show only my records";
    QTest::newRow("2") << 2 << "Proposal Results" << 2242 << "";
    QTest::newRow("3") << 3 << "Proposal Scoresheet" << 3112 << "";
    QTest::newRow("5") << 5 << "Cost-Benefit/Risk Analysis" << 2242 << "";
    QTest::newRow("6") << 6 << "Vendor Proposals" << 3437 << "View Analysis of Bids";
    QTest::newRow("7") << 7 << "Proposal Coordination & Approval" << 5475
                       << "Create Worksheet for Signatures";
    QTest::newRow("8") << 8 << "Proposal Detail" << 2242 << "";
}

// Compares one proposal code's caption, height and owner box with the row. The same box carries a
// different caption per report, so its text is compared and not just whether it is shown.
void tst_reportwindows::proposalLayouts()
{
    QFETCH(int, code);
    QFETCH(QString, caption);
    QFETCH(int, height);
    QFETCH(QString, owner);
    CriteriaWindow* w = openCriteria(code);
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), caption);
    // One pixel of rounding is allowed, as in contractLayouts(). The actual height is printed on
    // failure, since the comparison itself would only say that it was false.
    QVERIFY2(qAbs(w->windowHeight() - height) <= 15,
             qPrintable(QString::number(w->windowHeight())));
    QCOMPARE(w->isShown(QStringLiteral("chkOwner")), !owner.isEmpty());
    if (!owner.isEmpty())
        QCOMPARE(w->check(QStringLiteral("chkOwner"))->text(), owner);
    QCOMPARE(w->list(1)->rowText(0).startsWith(QLatin1Char(' ')), true);
    if (code == 0)
        QCOMPARE(w->label(QStringLiteral("lblCaption(3)"))->text(), QStringLiteral("Date Placed:"));
    if (code == 6)
        QCOMPARE(w->frame(QStringLiteral("fraType"))->title(), QStringLiteral("Vendor"));
}

// Lists 4 and 5 choose by product, lists 6 and 7 by service, and a choice on one side disables the
// other. The steps go from one side to the other and back to the placeholder, so that both the
// locking and the unlocking are seen.
void tst_reportwindows::vendorProductsAgainstServices()
{
    CriteriaWindow* w = openCriteria(4);
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Master Vendor Listing"));
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(w->list(i)->selectedIndex(), 0);
        QVERIFY(w->list(i)->isEnabled());
    }
    for (int i = 0; i < 3; ++i)
        QVERIFY(w->isShown(QStringLiteral("chkType(%1)").arg(i)));
    // A product listed once per vendor that carries it.
    QCOMPARE(w->list(4)->rowCount(), 3);
    w->list(4)->setSelectedIndex(1);
    QVERIFY(!w->list(6)->isEnabled() && !w->list(7)->isEnabled());
    w->list(5)->setSelectedIndex(1);
    // Putting list 4 back on its placeholder is enough to free the service lists, although list 5
    // was given a choice one line earlier.
    w->list(4)->setSelectedIndex(0);
    QVERIFY(w->list(6)->isEnabled() && w->list(7)->isEnabled());
    w->list(6)->setSelectedIndex(1);
    QVERIFY(!w->list(4)->isEnabled() && !w->list(5)->isEnabled());
    // By the time a service is chosen, the product choice in list 5 is gone too, so the disabled
    // side holds no criterion that the user can no longer change.
    QCOMPARE(w->list(5)->selectedIndex(), 0);
    // List 0 belongs to neither side, so a choice there leaves the service lists enabled.
    w->list(0)->setSelectedIndex(1);
    QVERIFY(w->list(6)->isEnabled());
    // Cancel runs nothing and closes the window.
    w->cmdAction_Click(1);
    settle();
    QVERIFY(!FindOpenForm(QStringLiteral("frmReportVendor")));
}

// A vendor carries many products: the product list, read a page at a time,
// finds the one typed and settles, however few vendors carry them all.
void tst_reportwindows::aProductOfAVendorWithManyIsFound()
{
    // Adds 1500 products numbered 101 to 1600 and named "Part 1001" to "Part 2500", shared between
    // two vendors by odd and even. For example, i = 750 gives record 850, vendor 1, "Part 1750",
    // the one typed further down.
    QVERIFY(
        ExecuteSQL("with recursive n(i) as (select 1 union all select i + 1 from n where i < 1500) "
                   "insert into vendor_products (product_record_no, vendor_number, product_name) "
                   "select 100 + i, 1 + i % 2, 'Part ' || (1000 + i) from n"));
    // In order of name this one comes after every "Hammer" and "Part", so finding it means
    // reaching the far end of the list. Its number 99 lets a single condition, 99 and up, remove
    // all the added rows and keep the seeded products 1 and 2.
    QVERIFY(ExecuteSQL("insert into vendor_products (product_record_no, vendor_number, "
                       "product_name) values (99, 2, 'Zq widget O''Brien')"));
    // A guard and not a last statement, because a failed check returns from the function at once
    // and the extra rows would spoil the row count in vendorProductsAgainstServices() if that ran
    // later.
    const auto restore = qScopeGuard(
        [] { ExecuteSQL("delete from vendor_products where product_record_no >= 99"); });
    CriteriaWindow* w = openCriteria(4);
    QVERIFY(w);
    LookupCombo* products = w->list(4);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const SqlRowSource* source = products->tableRows()->rows()->source();
    // The source is fetched again on every try, as it may not exist yet or may be replaced while
    // the list loads. The wait ends when there is one that is neither counting nor marking, or
    // fails after ten seconds.
    QTRY_VERIFY_WITH_TIMEOUT((source = products->tableRows()->rows()->source()) &&
                                 !source->counting() && !source->marking(),
                             10000);
    // Counted once: no read meets a change nobody made.
    QTest::qWait(300);
    // The same pointer after a pause means that the list has settled: it did not throw its source
    // away and start reading again.
    QCOMPARE(products->tableRows()->rows()->source(), source);
    QVERIFY(!source->sawChange());
    // The 1500 parts, the three rows the list had before (placeholder and two hammers) and the one
    // widget make 1504.
    QCOMPARE(products->rowCount(), 1500 + 3 + 1);
    const int interval = QApplication::keyboardInputInterval();
    // Keys typed within this interval count as one search text. It is raised to 1.5 seconds so
    // that a slow machine does not split "zq" into two searches, and the guard below puts it back,
    // since it is a setting of the whole application.
    QApplication::setKeyboardInputInterval(1500);
    const auto interval_back =
        qScopeGuard([interval] { QApplication::setKeyboardInputInterval(interval); });
    products->setFocus();
    // Typed in lower case on purpose: the match with "Zq widget O'Brien" must ignore case.
    QTest::keyClicks(products, QStringLiteral("zq"));
    QTRY_COMPARE(products->text(), QStringLiteral("Zq widget O'Brien"));
    // Waits until the typing interval has run out. Otherwise the next keys would be added to "zq"
    // and search for a text that no product has.
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    QTest::keyClicks(products, QStringLiteral("Part 1750"));
    QTRY_COMPARE(products->text(), QStringLiteral("Part 1750"));
    w->cmdAction_Click(1);
    settle();
}

// Every row is worked out from 31 January 2024, a day chosen because the months around it are
// shorter. The expected text is a half-open range: the upper bound is the day after the last one
// wanted, so times during that last day are included.
void tst_reportwindows::dateFilter_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("condition"); // "" for none
    // Seven days on from 31 January is 7 February. That day counts in full, so the bound is
    // "before 8 February".
    QTest::newRow("next 7 days") << 0 << "7"
                                 << ""
                                 << ""
                                 << " d >= '2024-01-31' and d < '2024-02-08'";
    // Backwards, today is the last day and counts in full, giving "before 1 February"; the start
    // is seven days earlier, 24 January.
    QTest::newRow("last 7 days") << 0 << "-7"
                                 << ""
                                 << ""
                                 << " d < '2024-02-01' and d >= '2024-01-24'";
    // A count of zero means no date filter at all, not "today only".
    QTest::newRow("0 days") << 0 << "0"
                            << ""
                            << ""
                            << "";
    // There is no 31 February, so one month on is cut to the 29th in this leap year, and the bound
    // becomes 1 March.
    QTest::newRow("next month, last day") << 1 << "1"
                                          << ""
                                          << ""
                                          << " d >= '2024-01-31' and d < '2024-03-01'";
    // Two months back from 31 January would be 31 November; it is cut to the 30th.
    QTest::newRow("last 2 months") << 1 << "-2"
                                   << ""
                                   << ""
                                   << " d < '2024-02-01' and d >= '2023-11-30'";
    // The first box holds the later date. The two are put in order, so the range runs from 1 to 10
    // February with the 10th included.
    QTest::newRow("between reversed") << 2 << ""
                                      << "02/10/2024"
                                      << "02/01/2024"
                                      << " d >= '2024-02-01' and d < '2024-02-11'";
    QTest::newRow("between one day") << 2 << ""
                                     << "02/10/2024"
                                     << "02/10/2024"
                                     << " d >= '2024-02-10' and d < '2024-02-11'";
    // One date is not enough for a range: with the other box blank there is no filter at all.
    QTest::newRow("between blank") << 2 << ""
                                   << "02/10/2024"
                                   << " "
                                   << "";
    // 30 February is well formed but does not exist, and is treated like a missing date.
    QTest::newRow("between no date") << 2 << ""
                                     << "02/30/2024"
                                     << "02/10/2024"
                                     << "";
}

// Calls the range and condition functions directly, without a window or a query. The day is passed
// in, so the report clock plays no part here.
void tst_reportwindows::dateFilter()
{
    QFETCH(int, option);
    QFETCH(QString, count);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, condition);
    Criteria c;
    c.dateOption = option;
    // The count goes to the field of the chosen option and the other gets "0", so a result can
    // only come from the option under test.
    c.days = option == 0 ? count : QStringLiteral("0");
    c.months = option == 1 ? count : QStringLiteral("0");
    c.before = before;
    c.after = after;
    const auto range = DateFilterRange(c, QDate(2024, 1, 31));
    // No range is compared as an empty string, which is how the rows write "no filter".
    QCOMPARE(range ? DateCondition(QStringLiteral("d"), *range) : QString(), condition);
}

// The lists follow from the award dates seeded in initTestCase() and the clock at 15 March 2024.
// Contracts of type 1 come before those of type 2. C-6 appears in no row, because it has no dates
// row, while O'Brien-5, whose date is empty, is listed once no filter is set.
void tst_reportwindows::masterListing_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("answer");            // to "No Criteria Given", 0 when not asked
    QTest::addColumn<QStringList>("contracts"); // in print order; "-" for "No Records"
    // The range is 8 March to the end of the 15th. C-2 at midnight on the 8th is just inside, C-4
    // at noon on the 7th just outside, and C-1 at 15:30 counts although the clock says 10:00.
    QTest::newRow("last 7 days, today's whole day") << 0 << -7 << ""
                                                    << "" << 0 << QStringList{"C-2", "C-1"};
    // The range ends before 23 March, so C-3 at 23:59 on the 22nd is still in it.
    QTest::newRow("next 7 days") << 0 << 7 << ""
                                 << "" << 0 << QStringList{"C-3", "C-1"};
    QTest::newRow("last month") << 1 << -1 << ""
                                << "" << 0 << QStringList{"C-4", "C-2", "C-1"};
    QTest::newRow("between reversed") << 2 << 0 << "03/22/2024"
                                      << "03/15/2024" << 0 << QStringList{"C-3", "C-1"};
    QTest::newRow("between one day") << 2 << 0 << "03/22/2024"
                                     << "03/22/2024" << 0 << QStringList{"C-3"};
    QTest::newRow("no criteria, yes")
        << 0 << 0 << ""
        << "" << int(vbYes) << QStringList{"C-4", "C-3", "C-2", "C-1", "O'Brien-5"};
    QTest::newRow("no criteria, no") << 0 << 0 << ""
                                     << "" << int(vbNo) << QStringList{};
    QTest::newRow("no records") << 2 << 0 << "01/01/2020"
                                << "01/02/2020" << 0 << QStringList{"-"};
}

// Runs the listing from the criteria window as a user would and reads the result from the
// preview's document. The answers to the message boxes are queued beforehand, because a box comes
// up in the middle of the click and has to find its answer there.
void tst_reportwindows::masterListing()
{
    QFETCH(int, option);
    QFETCH(int, count);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(int, answer);
    QFETCH(QStringList, contracts);
    test::ScriptedMessages boxes;
    if (answer)
        boxes.answer(answer);
    if (contracts == QStringList{"-"})
        boxes.answer(vbOK);
    CriteriaWindow* w = openCriteria(14);
    QVERIFY(w);
    w->option(option)->setChecked(true);
    // Options 0 and 1 use the spin box of the same number. For option 2 the count goes to box 0,
    // where it is 0 and has no effect on a date range.
    w->spin(option == 1 ? 1 : 0)->setValue(count);
    w->date(QStringLiteral("mskBeforeDate"))->setText(before);
    w->date(QStringLiteral("mskAfterDate"))->setText(after);
    // A preview from an earlier row may still exist. Its pointer is kept to tell a reused preview,
    // or one left alone, from a new one.
    ReportPreview* earlier = ReportPreview::find(QStringLiteral("arMCL"));
    w->cmdAction_Click(0);
    settle();
    // The criteria window is gone after each outcome: a listing, no records, and a "No" to the
    // question.
    QVERIFY(!FindOpenForm(QStringLiteral("frmReportContract")));
    // An unused answer means that an expected box did not appear, which the text checks below
    // would not notice in every case.
    QVERIFY(boxes.allAnswersUsed());
    if (answer) {
        QCOMPARE(boxes.boxes().first().text,
                 QStringLiteral("You have chosen to view all Contract Records.\nPress Yes to "
                                "continue or No to Cancel."));
        QCOMPARE(boxes.boxes().first().title, QStringLiteral("No Criteria Given"));
        QCOMPARE(boxes.boxes().first().style, int(vbYesNo));
    }
    if (contracts == QStringList{"-"}) {
        QCOMPARE(boxes.texts(),
                 QStringList{QStringLiteral("No Records Found for the given criteria.")});
        QCOMPARE(boxes.boxes().last().title, QStringLiteral("No Records"));
        return;
    }
    ReportPreview* preview = ReportPreview::find(QStringLiteral("arMCL"));
    if (contracts.isEmpty()) {
        // After "No" the preview is what it was before, either none or the same one.
        QCOMPARE(preview, earlier);
        return;
    }
    QVERIFY(preview);
    if (earlier)
        QCOMPARE(preview, earlier); // a second run replaces the pages of the one preview
    const Document& doc = preview->document();
    QCOMPARE(doc.orientation, QPageLayout::Landscape);
    QStringList got = listed(doc);
    if (answer == vbYes) {
        // Where a missing type sorts is the engine's choice.
        got.removeAll(QStringLiteral("O'Brien-5"));
        contracts.removeAll(QStringLiteral("O'Brien-5"));
        // The contract without a type is taken out of both lists because its place may vary, so
        // its presence is checked by the count of five instead.
        QCOMPARE(listed(doc).size(), 5);
    }
    QCOMPARE(got, contracts);
    const QList<QStringList> first = doc.lines(0);
    QCOMPARE(first.at(0).mid(0, 2), (QStringList{"Quorvane", "O'Neil Works"}));
    QVERIFY(first.contains(QStringList{"Akron", ",", "Ohio", "44301"}));
    // The footer's time comes from the report clock and not from the machine, so it can be
    // compared in full.
    QCOMPARE(first.last(), (QStringList{"03/15/2024  10:00:00 AM", "Page", "1", "of", "1"}));
    if (got.contains(QStringLiteral("C-1"))) {
        bool found = false;
        for (const QStringList& line : first)
            if (line.first() == QLatin1String("C-1")) {
                // The number and the title are skipped, as this title is long enough to wrap. The
                // two levels are stored as record numbers 3 and 4 and must be printed as their
                // descriptions, "High" and "Urgent".
                QCOMPARE(line.mid(2), (QStringList{"P-1", "J-1", "W-1", "Ann Lee", "High", "Urgent",
                                                   "03/15/2024"}));
                found = true;
            }
        QVERIFY(found);
    }
}

// A query that fails and one that finds nothing give the same outcome, NoRecords, so a caller
// cannot tell them apart by it. The difference is in the boxes: after a failure just one is shown,
// and it is not the "No Records Found" text.
void tst_reportwindows::failedQueryShowsOnlyItsError()
{
    test::ScriptedMessages boxes;
    boxes.answer(vbOK);
    ReportJob job;
    job.sql = QStringLiteral("select no_such_column from contracts");
    job.layout = MasterContractsListingLayout();
    job.caption = QStringLiteral("Master Contracts Listing");
    QCOMPARE(RunReportJob(job), RunOutcome::NoRecords);
    QCOMPARE(boxes.boxes().size(), 1);
    QVERIFY(!boxes.texts().contains(QStringLiteral("No Records Found for the given criteria.")));
}

void tst_reportwindows::previewPrintsEveryPage()
{
    test::ScriptedMessages boxes;
    // The first answer is for the "No Criteria Given" question, which a count of zero brings up;
    // the second is for the printing further down.
    boxes.answer(vbYes).answerPrint(true);
    CriteriaWindow* w = openCriteria(14);
    w->spin(0)->setValue(0);
    w->cmdAction_Click(0);
    settle();
    ReportPreview* preview = ReportPreview::find(QStringLiteral("arMCL"));
    QVERIFY(preview);
    QCOMPARE(preview->findChild<QLabel*>(QStringLiteral("lblPage"))->text(),
             QStringLiteral("Page 1 of 1"));
    preview->setZoom(100);
    const QString out = folder_->file(QStringLiteral("printed.pdf"));
    // ProgramPrinter() hands out the same printer on each call, so the format and file name set
    // here are the ones that print() uses. The pages go to a file in the test's folder, where
    // pdfinfo can read them.
    ProgramPrinter().setOutputFormat(QPrinter::PdfFormat);
    ProgramPrinter().setOutputFileName(out);
    QVERIFY(preview->print());
    const QString info = run(QStringLiteral("pdfinfo"), {out});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
    // Letter paper in landscape, in points: 11 by 8.5 inches at 72 points to the inch.
    QVERIFY2(info.contains(QStringLiteral("792 x 612")), qPrintable(info));
}

// The names are built from the report clock: 031524 is 15 March 2024 and 100000 is 10:00:00. The
// key is the one in the type list and need not equal the extension, as TIF gives .tiff and XLS
// gives .xlsx.
void tst_reportwindows::exports_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("file");
    QTest::newRow("HTML") << "HTM"
                          << "MCL031524_100000.htm";
    QTest::newRow("PDF") << "PDF"
                         << "MCL031524_100000.pdf";
    QTest::newRow("RTF") << "RTF"
                         << "MCL031524_100000.rtf";
    QTest::newRow("TIFF") << "TIF"
                          << "MCL031524_100000.tiff";
    QTest::newRow("TXT") << "TXT"
                         << "MCL031524_100000.txt";
    QTest::newRow("XLS") << "XLS"
                         << "MCL031524_100000.xlsx";
}

// Exports the full listing as one type and opens the result with a tool that suits it.
// fullDiskKeepsTheOldExport() uses the same rows and the same way through the dialog.
void tst_reportwindows::exports()
{
    QFETCH(QString, key);
    QFETCH(QString, file);
    test::ScriptedMessages boxes;
    boxes.answer(vbYes);
    QString written;
    // The driver takes the user's place in the export dialog while the click below is still
    // running, so it has to be set before the run. A check that fails inside it leaves just the
    // lambda; written then stays empty, and the comparison of the file name fails as well.
    frmExport::SetDriver([&](frmExport& dialog) {
        // "O&K" on the placeholder only moves the focus to the list.
        dialog.cmdAction_Click(0);
        QCOMPARE(dialog.button(0)->text(), QStringLiteral("O&K"));
        LookupCombo* types = dialog.typeList();
        // A first guess by displayed text. The loop after it selects by key and has the last word,
        // since the text need not begin with the key.
        types->setSelectedIndex(types->findText(key, Qt::MatchStartsWith));
        for (int i = 0; i < types->rowCount(); ++i)
            if (types->rowKey(i) == key)
                types->setSelectedIndex(i);
        dialog.cmdAction_Click(0);
        QCOMPARE(dialog.progress()->text(), QStringLiteral("Report exported to: "));
        // Once the export is done the two buttons change their meaning: OK becomes Preview, and
        // the other becomes Close.
        QCOMPARE(dialog.button(0)->text(), QStringLiteral("&Preview"));
        QCOMPARE(dialog.button(1)->text(), QStringLiteral("&Close"));
        written = dialog.exportedFile();
    });
    CriteriaWindow* w = openCriteria(14);
    w->spin(0)->setValue(0);
    w->check(QStringLiteral("chkExport"))->setChecked(true);
    w->cmdAction_Click(0);
    settle();
    QVERIFY(boxes.allAnswersUsed());
    QCOMPARE(written, ProgramPath(QStringLiteral("Export")) + QLatin1Char('/') + file);
    QVERIFY(QFileInfo(written).size() > 0);
    // The company, the caption and the contracts as they must follow one another in the output.
    // O'Brien-5 is left out because its place in the order is not fixed.
    const QStringList order = {"Quorvane", "O'Neil Works", "Master Contracts Listing", "C-4", "C-3",
                               "C-2",      "C-1"};
    // Each search starts where the previous text was found, so a text that appears only further up
    // does not count. Anything may stand between two of them, which lets one list serve formats
    // with quite different markup.
    auto inOrder = [&](const QString& text) {
        qsizetype at = 0;
        for (const QString& s : order) {
            at = text.indexOf(s, at);
            if (at < 0)
                return false;
        }
        return true;
    };
    if (key == QLatin1String("PDF")) {
        const QString info = run(QStringLiteral("pdfinfo"), {written});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))),
                 qPrintable(info));
        QVERIFY2(info.contains(QStringLiteral("792 x 612")), qPrintable(info)); // landscape letter
        // The final "-" sends the text to standard output, which is what run() returns.
        QVERIFY(inOrder(run(QStringLiteral("pdftotext"),
                            {QStringLiteral("-layout"), written, QStringLiteral("-")})));
    } else if (key == QLatin1String("TIF")) {
        const QString info = run(QStringLiteral("tiffinfo"), {written});
        // A TIFF file has one directory for each image it holds, so one directory means one page.
        // The page is a picture, so its text is not compared.
        QCOMPARE(info.count(QStringLiteral("TIFF Directory")), 1);
    } else if (key == QLatin1String("XLS")) {
        const QString sheet =
            run(QStringLiteral("unzip"),
                {QStringLiteral("-p"), written, QStringLiteral("xl/worksheets/sheet1.xml")});
        // The award dates are numbers (days since 1900) in a date style.
        QVERIFY2(sheet.contains(QStringLiteral("<v>45366.64583")), qPrintable(sheet.left(2000)));
        const QString strings =
            run(QStringLiteral("unzip"),
                {QStringLiteral("-p"), written, QStringLiteral("xl/sharedStrings.xml")});
        // In XML text an apostrophe may be escaped or left as it is; both spellings are correct,
        // so both are accepted.
        QVERIFY(strings.contains(QStringLiteral("O&apos;Neil Works")) ||
                strings.contains(QStringLiteral("O'Neil Works")));
    } else {
        QFile f(written);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        // Here too the apostrophe may be written either way, but it has to stand in a table cell
        // of its own.
        if (key == QLatin1String("HTM"))
            QVERIFY(text.contains(QStringLiteral("<td>O&#x27;Neil Works</td>")) ||
                    text.contains(QStringLiteral("<td>O'Neil Works</td>")));
        QVERIFY2(inOrder(text), qPrintable(text.left(1500)));
        // Nine fields separated by semicolons: the number, the title, six empty ones and the award
        // date without its time of 23:59. The file is opened without text mode, so the carriage
        // returns are still there to be compared.
        if (key == QLatin1String("TXT"))
            QVERIFY(text.contains(QStringLiteral("\r\nC-3;Tunnel;;;;;;;03/22/2024\r\n")));
    }
}

void tst_reportwindows::fullDiskKeepsTheOldExport_data()
{
    // The same types and names as exports(), so a type added there is tried against a full disk
    // too.
    exports_data();
}

// A full disk while a report is exported over an older file of the same
// name: the older file keeps every byte, one box names the file, and the
// dialog does not say the report was exported.
void tst_reportwindows::fullDiskKeepsTheOldExport()
{
    QFETCH(QString, key);
    QFETCH(QString, file);
    const QString path = ProgramPath(QStringLiteral("Export")) + QLatin1Char('/') + file;
    // The folder may not exist yet when this test is run by itself.
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    const QByteArray old = "an older export";
    {
        // The inner block closes the file before the export starts, so that the old bytes are on
        // disk and no handle stands in the way of replacing it.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    test::ScriptedMessages boxes;
    // Two boxes in this order: the question about missing criteria, then the report of the failed
    // write.
    boxes.answer(vbYes).answer(vbOK);
    QString progress;
    QString written;
    // No checks are made in here; the values are carried out and compared after the run, when the
    // write fault has been cleared.
    frmExport::SetDriver([&](frmExport& dialog) {
        dialog.cmdAction_Click(0);
        LookupCombo* types = dialog.typeList();
        for (int i = 0; i < types->rowCount(); ++i)
            if (types->rowKey(i) == key)
                types->setSelectedIndex(i);
        dialog.cmdAction_Click(0);
        progress = dialog.progress()->text();
        written = dialog.exportedFile();
    });
    injectWriteFault(file, 100);
    CriteriaWindow* w = openCriteria(14);
    w->spin(0)->setValue(0);
    w->check(QStringLiteral("chkExport"))->setChecked(true);
    w->cmdAction_Click(0);
    settle();
    // Cleared before the first check, because a failed check returns at once and would leave the
    // fault in place for the rows that follow.
    clearWriteFault();
    QVERIFY(boxes.allAnswersUsed());
    // Box 0 is the question and box 1 the write error. A third would mean that the failure was
    // reported twice.
    QCOMPARE(boxes.boxes().size(), 2);
    QVERIFY2(boxes.boxes()[1].text.contains(QStringLiteral("The file \"%1\" could not be written: ")
                                                .arg(QDir::toNativeSeparators(path))),
             qPrintable(boxes.boxes()[1].text));
    QVERIFY(progress != QStringLiteral("Report exported to: "));
    QVERIFY(written.isEmpty());
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), old);
    // No temporary file is left beside it.
    QCOMPARE(QDir(QFileInfo(path).path()).entryList({"*" + file + "*"}, QDir::Files | QDir::Hidden),
             QStringList{file});
}

// The dialog is made directly and not by a report run, so it has no report to export. Row 2 is
// past the placeholder, so the click gets as far as looking for the report and does not stop at
// the choice of type.
void tst_reportwindows::exportWithoutReport()
{
    test::ScriptedMessages boxes;
    boxes.answer(vbOK);
    frmExport dialog;
    dialog.typeList()->setSelectedIndex(2);
    dialog.cmdAction_Click(0);
    QCOMPARE(boxes.texts(),
             QStringList{QStringLiteral("Report was not created. Unable to proceed with export.")});
    QCOMPARE(boxes.boxes().first().title, QStringLiteral("Error"));
    QVERIFY(dialog.exportedFile().isEmpty());
    QVERIFY(!QDir(ProgramPath(QStringLiteral("Export")))
                 .exists(QStringLiteral("MCL031524_100000.xyz")));
}

namespace
{

// C-3 belongs to another user, O'Brien-5 to the user logged in at level 1;
// the rest have no owner. Undone when the test ends.
struct OwnedContracts {
    // Sets the owners while the rows are still open to change, then switches to a level 1 user.
    // That user's id contains an apostrophe, so an ownership condition that did not quote it
    // properly would break the query and not just miss rows. A test that wants another level has
    // to set it after making this object.
    OwnedContracts()
    {
        ExecuteSQL(QStringLiteral("update contracts set owner_id = 'ada' where contract_number = "
                                  "'C-3'"));
        ExecuteSQL(QStringLiteral("update contracts set owner_id = 'Pat O''Hara' where "
                                  "contract_number = 'O''Brien-5'"));
        SecurityLevel = 1;
        CurrentUserID = QStringLiteral("Pat O'Hara");
    }
    // Clears every owner, which matches the seeded state, as initTestCase() gives no contract one.
    // The level and user go back to the values that init() sets.
    ~OwnedContracts()
    {
        ExecuteSQL(QStringLiteral("update contracts set owner_id = null"));
        SecurityLevel = 5;
        CurrentUserID = QStringLiteral("Admin");
    }
};

} // namespace

// The four contract reports with a contract picker. 13 and 14 have none, and their listings are
// covered by other tests.
void tst_reportwindows::levelOneListsOnlyOwnContracts_data()
{
    QTest::addColumn<int>("code");
    QTest::newRow("billing") << 9;
    QTest::newRow("budget") << 10;
    QTest::newRow("payments") << 11;
    QTest::newRow("record") << 12;
}

void tst_reportwindows::levelOneListsOnlyOwnContracts()
{
    // A level-1 user is refused another owner's contract in every window;
    // the report criteria must not offer it either.
    QFETCH(int, code);
    OwnedContracts owned;
    CriteriaWindow* w = openCriteria(code);
    QVERIFY(w);
    // List 0 is the contract picker, and its row keys are the contract numbers. The three checks
    // cover the user's own contract, one without an owner and one of somebody else; the keys are
    // printed on failure.
    QStringList keys;
    for (int i = 0; i < w->list(0)->rowCount(); ++i)
        keys << w->list(0)->rowKey(i);
    QVERIFY2(keys.contains(QStringLiteral("O'Brien-5")), qPrintable(keys.join(QLatin1Char(','))));
    QVERIFY2(keys.contains(QStringLiteral("C-1")), qPrintable(keys.join(QLatin1Char(','))));
    QVERIFY2(!keys.contains(QStringLiteral("C-3")), qPrintable(keys.join(QLatin1Char(','))));
}

// Code 14 has no picker to narrow, so the restriction has to be in the listing itself. The full
// run goes through the window, unlike the tests further down that build the plan themselves.
void tst_reportwindows::levelOneListingLeavesOutOthersContracts()
{
    OwnedContracts owned;
    test::ScriptedMessages boxes;
    boxes.answer(vbYes); // "No Criteria Given": every contract the user may see
    CriteriaWindow* w = openCriteria(14);
    QVERIFY(w);
    w->option(0)->setChecked(true);
    w->spin(0)->setValue(0);
    w->cmdAction_Click(0);
    settle();
    ReportPreview* preview = ReportPreview::find(QStringLiteral("arMCL"));
    QVERIFY(preview);
    const QStringList got = listed(preview->document());
    QVERIFY2(got.contains(QStringLiteral("C-1")), qPrintable(got.join(QLatin1Char(','))));
    QVERIFY2(!got.contains(QStringLiteral("C-3")), qPrintable(got.join(QLatin1Char(','))));
}

// One row for each kind of ownership that OwnedContracts sets up; only another user's contract is
// refused.
void tst_reportwindows::levelOneIsRefusedAnotherOwnersTypedContract_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    QTest::newRow("another owner's") << "C-3" << true;
    QTest::newRow("the user's own") << "O'Brien-5" << false;
    QTest::newRow("nobody's") << "C-1" << false;
}

// The contract list of a report takes a typed number too: one of another
// owner is refused as every window refuses it, and no report is made.
void tst_reportwindows::levelOneIsRefusedAnotherOwnersTypedContract()
{
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    OwnedContracts owned;
    test::ScriptedMessages boxes;
    // Used only by the refused row. The others leave it unused, so this test does not ask whether
    // all answers were used and looks at the box texts instead.
    boxes.answer(vbOK);
    CriteriaWindow* w = openCriteria(12);
    QVERIFY(w);
    // The number is typed and not picked from the list, which does not offer C-3 at this level.
    // The check when the report is run is therefore what has to stop it.
    w->list(0)->setText(typed);
    ReportPreview* earlier = ReportPreview::find(QStringLiteral("arContractRecord"));
    w->cmdAction_Click(0);
    settle();
    const QString refusal =
        QStringLiteral("Unable to retrieve record. You do not have rights to see this record.");
    if (refused) {
        QCOMPARE(boxes.texts(), QStringList{refusal});
        QCOMPARE(boxes.boxes().first().title, QStringLiteral("Permission Denied"));
        // The same pointer as before the click, so no new preview was opened for the refused
        // contract.
        QCOMPARE(ReportPreview::find(QStringLiteral("arContractRecord")), earlier);
        return;
    }
    QVERIFY2(boxes.texts().isEmpty(), qPrintable(boxes.texts().join(QLatin1Char('|'))));
    QVERIFY(ReportPreview::find(QStringLiteral("arContractRecord")));
}

namespace
{

// Rows put in for one test, and the tables' rows taken out again when it
// ends.
class SeededRows
{
public:
    // Runs the statements at once and keeps the first that failed. The constructor cannot fail a
    // test by itself, so the test checks failed() right after it.
    SeededRows(const QStringList& seed, QStringList tables)
        : tables_(std::move(tables)), failed_(test::FirstFailing(seed))
    {
    }
    // Empties the tables completely, so it may be given only tables that initTestCase() does not
    // fill. They are emptied in the order given, and callers name those that refer to others
    // first, such as ad_tracking before proposals.
    ~SeededRows()
    {
        for (const QString& table : tables_)
            ExecuteSQL(QStringLiteral("delete from ") + table);
    }
    // A copy would empty the tables when it was destroyed, while the original's test might still
    // be using them.
    SeededRows(const SeededRows&) = delete;
    SeededRows& operator=(const SeededRows&) = delete;
    // The first statement that failed; empty when all were run.
    const QString& failed() const { return failed_; }

private:
    QStringList tables_;
    QString failed_;
};

// The values of a plan's column, read by the plan's statement, in order.
QStringList planColumn(const RunnerPlan& plan, const QString& name)
{
    QStringList got;
    RecordSetPtr rs = BuildRecordSet(plan.sql, true, false, true);
    // The marker takes the place of the values, so the comparison in the test fails and shows the
    // statement that could not be run.
    if (!rs)
        return {QStringLiteral("<failed: %1>").arg(plan.sql)};
    int column = 0;
    // compare() gives 0 for equal names, so the loop stops at the first match, whatever the case
    // of the letters. The name has to be one that the plan's statement returns.
    while (column < rs->fieldCount() && rs->fieldName(column).compare(name, Qt::CaseInsensitive))
        ++column;
    for (; !rs->eof(); rs->moveNext())
        got << rs->value(column).toString();
    return got;
}

} // namespace

// Only level 1 is narrowed; levels 2 and 3 see C-3 as well. In the status rows O'Brien-5 is
// missing even though it is the user's own, because it has no award date to fall within the range.
void tst_reportwindows::levelOneContractListingsLeaveOutOthers_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("level");
    QTest::addColumn<QStringList>("contracts");
    QTest::newRow("payments by date, level 1") << 11 << 1 << QStringList{"C-1", "O'Brien-5"};
    QTest::newRow("payments by date, level 2") << 11 << 2 << QStringList{"C-1", "C-3", "O'Brien-5"};
    QTest::newRow("billing by client, level 1") << 9 << 1 << QStringList{"C-1", "O'Brien-5"};
    QTest::newRow("status by award date, level 1") << 13 << 1 << QStringList{"C-1", "C-2", "C-4"};
    QTest::newRow("status by award date, level 3")
        << 13 << 3 << QStringList{"C-1", "C-2", "C-3", "C-4"};
}

// What a listing of contracts' rows reads at security level 1 when no
// contract is chosen: the user's own contracts' and ownerless ones', never
// another owner's.
void tst_reportwindows::levelOneContractListingsLeaveOutOthers()
{
    QFETCH(int, code);
    QFETCH(int, level);
    QFETCH(QStringList, contracts);
    // Each table gets one row for a contract without an owner, one for another user's and one for
    // the user's own. Client and payment date are the same in all three, so ownership alone
    // decides which are left out.
    const QStringList seed = {
        "insert into payments (payment_number, contract_number, payment_date) values (1, 'C-1', "
        "'2024-03-14 00:00:00'), (2, 'C-3', '2024-03-14 00:00:00'), (3, 'O''Brien-5', "
        "'2024-03-14 00:00:00')",
        "insert into contract_clients (contract_number, client_number) values ('C-1', 7), "
        "('C-3', 7), ('O''Brien-5', 7)",
        "insert into contract_billing (record_number, contract_number, client_number) values "
        "(1, 'C-1', 7), (2, 'C-3', 7), (3, 'O''Brien-5', 7)",
    };
    // Emptied in the opposite order to the filling of the last two: billing rows go before the
    // client rows they belong to.
    const SeededRows rows(seed, {"payments", "contract_billing", "contract_clients"});
    QVERIFY2(rows.failed().isEmpty(), qPrintable(rows.failed()));
    OwnedContracts owned;
    // Comes after OwnedContracts, whose constructor sets level 1 and would overwrite it.
    SecurityLevel = level;
    CriteriaWindow* w = openCriteria(code);
    QVERIFY(w);
    // Starts from the window's own defaults and then fills in what the three reports need. One set
    // of criteria serves them all, with the client used for the billing and the date column for
    // the status report.
    Criteria c = w->criteria();
    c.keys[0].clear();
    c.keys[1] = QStringLiteral("7"); // the client, for the billing
    c.keys[2] = QStringLiteral("award_date");
    c.dateOption = 2;
    // The later date is in the first box; the range puts the two in order and covers all of March
    // 2024.
    c.before = QStringLiteral("03/31/2024");
    c.after = QStringLiteral("03/01/2024");
    // The condition is made here the way a level 1 run needs it. At higher levels it is empty,
    // which means no restriction.
    c.ownerOnly = level == 1 ? Sql::ownOrOwnerless(CurrentUserID) : QString();
    QStringList got =
        planColumn(ReportOfCode(code)->plan(c, ReportToday()), QStringLiteral("contract_number"));
    // The order of the listing is not the point here, so both sides are compared sorted.
    got.sort();
    QCOMPARE(got, contracts);
}

void tst_reportwindows::levelOneProposalListingsLeaveOutOthers_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("level");
    QTest::addColumn<QStringList>("proposals");
    // The number P'1 contains an apostrophe, like the user's id, so quoting matters on both sides.
    // It sorts before "P-2" because the apostrophe comes before the hyphen.
    QTest::newRow("proposals, level 1") << 1 << 1 << QStringList{"P'1", "P-3"};
    QTest::newRow("proposals, level 2") << 1 << 2 << QStringList{"P'1", "P-2", "P-3"};
    QTest::newRow("ad tracking, level 1") << 0 << 1 << QStringList{"P'1", "P-3"};
    QTest::newRow("coordination, level 1") << 7 << 1 << QStringList{"P'1", "P-3"};
    QTest::newRow("coordination, level 3") << 7 << 3 << QStringList{"P'1", "P-2", "P-3"};
}

// What a listing of proposals' rows reads at security level 1: the user's
// own proposals' and ownerless ones', never another owner's.
void tst_reportwindows::levelOneProposalListingsLeaveOutOthers()
{
    QFETCH(int, code);
    QFETCH(int, level);
    QFETCH(QStringList, proposals);
    // One proposal of the user's own, one of another user and one without an owner, each with an
    // advertisement and a coordination row. The last two reports read those rows, which have no
    // owner themselves, so the restriction has to come from the proposal they belong to.
    const QStringList seed = {
        "insert into proposals (proposal_number, title, owner_id) values ('P''1', 'Own', 'Pat "
        "O''Hara')",
        "insert into proposals (proposal_number, title, owner_id) values ('P-2', 'Other', 'ada')",
        "insert into proposals (proposal_number, title) values ('P-3', 'Nobody''s')",
        "insert into ad_tracking (ad_number, proposal_number) values (1, 'P''1'), (2, 'P-2'), "
        "(3, 'P-3')",
        "insert into proposal_coordination_approval (coord_record_no, proposal_number) values "
        "(1, 'P''1'), (2, 'P-2'), (3, 'P-3')",
    };
    // The proposals go last, after the two tables whose rows name them.
    const SeededRows rows(seed, {"ad_tracking", "proposal_coordination_approval", "proposals"});
    QVERIFY2(rows.failed().isEmpty(), qPrintable(rows.failed()));
    // Set by hand and not through OwnedContracts, as no contract is involved. init() puts both
    // values back before the next row.
    SecurityLevel = level;
    CurrentUserID = QStringLiteral("Pat O'Hara");
    test::ScriptedMessages boxes;
    boxes.answer(vbYes); // "No Criteria Given": every row the user may see
    CriteriaWindow* w = openCriteria(code);
    QVERIFY(w);
    Criteria c = w->criteria();
    // A count of zero days gives no date filter, so nothing but ownership narrows the result.
    c.dateOption = 0;
    c.days = QStringLiteral("0");
    c.ownerOnly = level == 1 ? Sql::ownOrOwnerless(CurrentUserID) : QString();
    // The plan is made while the scripted answers are in place, and only its statement is then
    // run; no preview is opened.
    const RunnerPlan plan = ReportOfCode(code)->plan(c, ReportToday());
    QStringList got = planColumn(plan, QStringLiteral("proposal_number"));
    got.sort();
    QCOMPARE(got, proposals);
}

// Supplies a main() with a QApplication, which the windows need. The include after it is required
// because a class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(tst_reportwindows)
#include "tst_reportwindows.moc"
