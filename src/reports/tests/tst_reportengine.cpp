// The report engine on rows in memory: group breaks, sums, sub-reports,
// growing text, paging and "Page n of m"; and the formatter.

#include "WorkbookCells.h"
#include "reports/engine/ReportFormat.h"
#include "reports/engine/ReportRun.h"
#include "reports/export/ReportExport.h"
#include "reports/layouts/CompanyHeader.h"
#include "reports/layouts/ContractReports.h"
#include "reports/layouts/MasterContractsListing.h"
#include "reports/layouts/ProposalReports.h"

#include <QTemporaryDir>
#include <QTest>

using namespace qv::reports;

namespace
{

// A listing of (group, name, amount) with a group header, a detail line,
// a group footer with the group's sum, a report footer with the grand total
// and a page footer with "Page n of m".
std::shared_ptr<Layout> listing(int detailHeight = 240)
{
    // A fresh layout is built on each call, so a test can change heights, controls or hooks on its
    // copy without touching another test. Positions and heights are in twips, 1440 to the inch.
    auto l = std::make_shared<Layout>();
    l->name = QStringLiteral("arTest");
    l->reportHeader.name = QStringLiteral("ReportHeader");
    l->reportHeader.height = 400;
    l->reportHeader.controls << MakeLabel(QStringLiteral("lblTitle"), QStringLiteral("Title"), 0, 0,
                                          4000, 300);
    Group g;
    g.header.name = QStringLiteral("ghGroup");
    // A change in this field's value from one row to the next closes the group and opens a new
    // one, so the rows must arrive ordered by grp.
    g.header.groupField = QStringLiteral("grp");
    g.header.height = 300;
    g.header.controls << MakeField(QStringLiteral("txtGroup"), QStringLiteral("grp"), 0, 0, 3000,
                                   250);
    g.footer.name = QStringLiteral("gfGroup");
    g.footer.height = 300;
    Control groupSum =
        MakeField(QStringLiteral("txtGroupSum"), QStringLiteral("amount"), 4000, 0, 2000, 250);
    // MakeField builds an ordinary bound control. Changing its kind turns it into a sum over the
    // same field, and sumGroup names the header section of the group whose rows it adds up.
    groupSum.kind = ControlKind::Sum;
    groupSum.sumGroup = QStringLiteral("ghGroup");
    groupSum.format = QStringLiteral("$#,##0.00");
    g.footer.controls << MakeLabel(QStringLiteral("lblTotal"), QStringLiteral("Total"), 0, 0, 2000,
                                   250)
                      << groupSum;
    l->groups << g;
    l->detail.name = QStringLiteral("Detail");
    // The detail height is the one size a caller can choose. A tall detail fills a page with a
    // handful of rows, which keeps the paging tests small.
    l->detail.height = detailHeight;
    l->detail.controls << MakeField(QStringLiteral("txtName"), QStringLiteral("name"), 0, 0, 3000,
                                    225)
                       << MakeField(QStringLiteral("txtAmount"), QStringLiteral("amount"), 4000, 0,
                                    2000, 225, 8.5, false, Qt::AlignRight,
                                    QStringLiteral("#,##0.00"));
    l->reportFooter.name = QStringLiteral("ReportFooter");
    l->reportFooter.height = 300;
    // The copy is taken after the kind and format are set, so the grand total inherits both.
    // Clearing sumGroup is what widens it from one group to the whole report.
    Control total = groupSum;
    total.name = QStringLiteral("txtGrandTotal");
    total.sumGroup.clear();
    l->reportFooter.controls << MakeLabel(QStringLiteral("lblGrand"), QStringLiteral("Grand Total"),
                                          0, 0, 2000, 250)
                             << total;
    l->pageFooter.name = QStringLiteral("PageFooter");
    l->pageFooter.height = 300;
    // The two page controls have no field, because their values come from the paging and not from
    // a row. Their left edges run 8400, 9000, 9500, 9800, so the footer reads back as
    // "Page|1|of|1".
    Control number = MakeField(QStringLiteral("txtPageNumber"), QString(), 9000, 0, 500, 250);
    number.kind = ControlKind::PageNumber;
    Control count = MakeField(QStringLiteral("txtPageCount"), QString(), 9800, 0, 500, 250);
    count.kind = ControlKind::PageCount;
    l->pageFooter.controls
        << MakeLabel(QStringLiteral("lblPage"), QStringLiteral("Page"), 8400, 0, 500, 250) << number
        << MakeLabel(QStringLiteral("lblOf"), QStringLiteral("of"), 9500, 0, 300, 250) << count;
    return l;
}

MemoryRows rowsOf(const QList<QVariantList>& rows)
{
    // The column names are fixed here, so each row passed in must hold its group, name and amount
    // in this order.
    return MemoryRows({QStringLiteral("grp"), QStringLiteral("name"), QStringLiteral("amount")},
                      rows);
}

// Every line of every page as "cell|cell".
QStringList allLines(const Document& doc)
{
    // Pages are joined end to end with no mark between them. A test that cares where a page ends
    // has to ask the document for the lines of that page.
    QStringList out;
    for (int p = 0; p < doc.pages.size(); ++p)
        for (const QStringList& line : doc.lines(p))
            out << line.join(QLatin1Char('|'));
    return out;
}

} // namespace

// Qt Test runs each private slot as a test of its own. A slot ending in _data is not a test: it
// fills the table of rows for the slot of the same name, which then runs once per row. The class
// has no fields, so the tests share no state and can run alone.
class tst_reportengine : public QObject
{
    Q_OBJECT

private slots:
    void groupBreaksAndSums();
    void moneyAddsUpExactlyAcrossPages();
    void pageNumbersOverTheWholeReport();
    void groupHeaderRepeatsOnNewPage();
    void subReportsPerParentRow();
    void emptyOrMissingSubReportTakesNoRoom();
    void subReportPagesCountInPageCount();
    void growingTextPushesTheNextLineDown();
    void hooksChangeTextsAndHideSections();
    void companyHeaderComma_data();
    void companyHeaderComma();
    void everyMainLayoutLetsItsCompanyBoxReadItsOwnRows_data();
    void everyMainLayoutLetsItsCompanyBoxReadItsOwnRows();
    void formatValue_data();
    void formatValue();
    void formatKinds_data();
    void formatKinds();
    void workbookCellsKeepTheirFieldsFormats();
};

// One page is enough here, so the expected list shows the full order of sections: report header,
// then header, details and footer for each group, then the report footer and the page footer.
void tst_reportengine::groupBreaksAndSums()
{
    auto layout = listing();
    // The amounts mix text, a double and a null on purpose. Group 1 adds 10.10 as text to 2.5 as a
    // number and gives $12.60. The null in group 3 prints as an empty cell, yet its group still
    // totals $0.00, and the grand total is 12.60 - 1.05 = $11.55.
    MemoryRows rows =
        rowsOf({{1, "a", "10.10"}, {1, "b", 2.5}, {2, "c", "-1.05"}, {3, "d", QVariant()}});
    ReportRun run(*layout);
    const Document doc = run.run(&rows);
    QCOMPARE(doc.pages.size(), 1);
    const QStringList lines = allLines(doc);
    const QStringList expected = {
        "Title",
        "1",
        "a|10.10",
        "b|2.50",
        "Total|$12.60",
        "2",
        "c|-1.05",
        "Total|-$1.05",
        "3",
        "d|",
        "Total|$0.00",
        "Grand Total|$11.55",
        "Page|1|of|1",
    };
    QCOMPARE(lines, expected);
    // The count is of data rows read, not of lines printed: 4 rows here against 13 lines.
    QCOMPARE(run.rowCount(), 4);
}

void tst_reportengine::moneyAddsUpExactlyAcrossPages()
{
    // 3,000 lines of 0.10 over many pages: a line moved to the next page is
    // counted once, and the total is exact.
    auto layout = listing();
    QList<QVariantList> data;
    // The amount is passed as text, so no binary rounding of 0.10 enters before the engine reads
    // it. Rows 0 to 1499 form group 1 and the rest group 2, which makes 1500 x 0.10 = 150.00 for
    // each.
    for (int i = 0; i < 3000; ++i)
        data << QVariantList{i < 1500 ? 1 : 2, QStringLiteral("n%1").arg(i),
                             QStringLiteral("0.10")};
    MemoryRows rows = rowsOf(data);
    ReportRun run(*layout);
    const Document doc = run.run(&rows);
    // 3,000 details of 240 twips need 720,000 twips, and a page of this layout holds a little over
    // 14,000, so the run breaks pages about fifty times. The lower bound only makes sure that many
    // breaks really took place.
    QVERIFY(doc.pages.size() > 40);
    const QStringList lines = allLines(doc);
    QCOMPARE(lines.count(QStringLiteral("Total|$150.00")), 2);
    QVERIFY(lines.contains(QStringLiteral("Grand Total|$300.00")));
    // The pattern is anchored at both ends, so it matches whole detail lines alone. Exactly 3,000
    // matches means that no row was lost or printed twice at a page break.
    QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^n\\d+\\|0\\.10$"))).size(), 3000);
    // Nothing is placed in the page footer's room or beyond the paper.
    for (const Page& page : doc.pages)
        for (const Item& item : page.items)
            QVERIFY(item.rect.bottom() <= kPaperLong - kMargin + 1);
}

void tst_reportengine::pageNumbersOverTheWholeReport()
{
    // Eight details of 2,000 twips take 16,000, more than one page can hold, so the report must
    // run to a second page.
    auto layout = listing(2000);
    MemoryRows rows = rowsOf({{1, "a", 1},
                              {1, "b", 1},
                              {1, "c", 1},
                              {1, "d", 1},
                              {1, "e", 1},
                              {1, "f", 1},
                              {1, "g", 1},
                              {1, "h", 1}});
    ReportRun run(*layout);
    const Document doc = run.run(&rows);
    QVERIFY(doc.pages.size() >= 2);
    // The total has to be right on page one already, although it is known only once the last page
    // is laid out. The footer is the lowest section on the page, so its line comes last.
    for (int p = 0; p < doc.pages.size(); ++p)
        QCOMPARE(doc.lines(p).last().join(QLatin1Char('|')),
                 QStringLiteral("Page|%1|of|%2").arg(p + 1).arg(doc.pages.size()));
}

void tst_reportengine::groupHeaderRepeatsOnNewPage()
{
    // At 3,000 twips at most four details fit on a page, so the six rows of this single group must
    // continue on a second page. There the header can appear only because repeatOnNewPage is set,
    // as the group value never changes.
    auto layout = listing(3000);
    layout->groups[0].header.repeatOnNewPage = true;
    MemoryRows rows =
        rowsOf({{7, "a", 1}, {7, "b", 1}, {7, "c", 1}, {7, "d", 1}, {7, "e", 1}, {7, "f", 1}});
    ReportRun run(*layout);
    const Document doc = run.run(&rows);
    QVERIFY(doc.pages.size() >= 2);
    for (int p = 0; p < doc.pages.size(); ++p) {
        const auto lines = doc.lines(p);
        const int first = p == 0 ? 1 : 0; // the title stands above it on page one
        QCOMPARE(lines.at(first), QStringList{QStringLiteral("7")});
    }
    // The group's header is not printed alone at the foot of a page.
    for (int p = 0; p < doc.pages.size(); ++p) {
        // The last line of a page is the page footer, so the one before it is the last line of the
        // body. If that were the group header, its details would start on the next page without
        // it.
        const auto lines = doc.lines(p);
        QVERIFY(lines.at(lines.size() - 2) != QStringList{QStringLiteral("7")});
    }
}

// A sub-report is filled again for each parent row, and the controls below it move with its real
// height. The three rows cover the cases of more lines than the design height holds, none at all,
// and an exact fit.
void tst_reportengine::subReportsPerParentRow()
{
    auto child = std::make_shared<Layout>();
    child->name = QStringLiteral("arChild");
    child->reportHeader.name = QStringLiteral("ReportHeader");
    child->reportHeader.height = 250;
    child->reportHeader.controls << MakeLabel(QStringLiteral("lblHead"), QStringLiteral("Payments"),
                                              0, 0, 2000, 250);
    child->detail.name = QStringLiteral("Detail");
    child->detail.height = 250;
    child->detail.controls << MakeField(QStringLiteral("txtWhat"), QStringLiteral("what"), 0, 0,
                                        2000, 250);

    auto parent = listing();
    Control sub;
    sub.name = QStringLiteral("subChild");
    sub.kind = ControlKind::SubReport;
    // The sub-report is placed from 250 to 750, just under the name line, and the label starts at
    // 750. For row "a" the child needs 250 for its header and 2 x 250 for its lines, 750 in all,
    // so it outgrows its 500 and "after" must move down. Row "c" needs exactly 500.
    sub.left = 500;
    sub.top = 250;
    sub.width = 4000;
    sub.height = 500;
    sub.subLayout = child;
    parent->detail.height = 1000;
    parent->detail.controls << sub
                            << MakeLabel(QStringLiteral("lblAfter"), QStringLiteral("after"), 0,
                                         750, 1000, 240);
    // The hook sees the parent row that is being printed, so run.value() reads that row. The
    // amount sets the number of child rows and the name their text: "a" with 2 gives a0 and a1.
    parent->hooks.subReport = [](ReportRun& run, Band&, const QString& control,
                                 SubReportSource& source) {
        // A failed QCOMPARE returns from the lambda only, not from the test. The run would go on
        // without rows from this hook, and the comparison of the lines below would then fail as
        // well.
        QCOMPARE(control, QStringLiteral("subChild"));
        QList<QVariantList> rows;
        for (int i = 0; i < run.value(QStringLiteral("amount")).toInt(); ++i)
            rows << QVariantList{run.value(QStringLiteral("name")).toString() + QString::number(i)};
        // The source takes ownership of the rows. Their column name has to match the field of the
        // child's txtWhat, or the control has nothing to show.
        source.rows = std::make_unique<MemoryRows>(QStringList{QStringLiteral("what")}, rows);
    };
    MemoryRows rows = rowsOf({{1, "a", 2}, {1, "b", 0}, {1, "c", 1}});
    ReportRun run(*parent);
    const QStringList lines = allLines(run.run(&rows));
    // Row "b" has no child rows, so even the child's header "Payments" is left out and "after"
    // follows at once. The cells of the parent line and of the child each form lines of their own.
    const QStringList expected = {
        "Title",      "1",     "a|2.00", "Payments",    "a0",
        "a1",         "after", "b|0.00", "after",       "c|1.00",
        "Payments",   "c0",    "after",  "Total|$3.00", "Grand Total|$3.00",
        "Page|1|of|1"};
    QCOMPARE(lines, expected);
}

// Three ways for a sub-report to have nothing to print must all lead to the same result: the
// parent rows appear as usual and the space designed for the sub-report closes up.
void tst_reportengine::emptyOrMissingSubReportTakesNoRoom()
{
    auto child = std::make_shared<Layout>();
    child->detail.name = QStringLiteral("Detail");
    child->detail.height = 250;
    child->detail.controls << MakeField(QStringLiteral("txtWhat"), QStringLiteral("what"), 0, 0,
                                        2000, 250);
    for (int mode = 0; mode < 3; ++mode) {
        auto layout = std::make_shared<Layout>();
        layout->detail.name = QStringLiteral("Detail");
        layout->detail.height = 1000;
        Control sub;
        sub.name = QStringLiteral("subChild");
        sub.kind = ControlKind::SubReport;
        sub.top = 200;
        sub.width = 2000;
        sub.height = 600;
        sub.subLayout = mode == 1 ? nullptr : child; // 1: no layout at all
        // 0: no rows; 2: a statement that cannot be read (no connection)
        sub.subStatement = mode == 2 ? QStringLiteral("select what from nowhere") : QString();
        layout->detail.controls << MakeField(QStringLiteral("txtName"), QStringLiteral("name"), 0,
                                             0, 2000, 200)
                                << sub;
        // Only mode 0 hands over a row source, and that one is empty. In modes 1 and 2 the hook
        // leaves the source as it came, so the missing layout and the unreadable statement reach
        // the engine.
        layout->hooks.subReport = [mode](ReportRun&, Band&, const QString&, SubReportSource& s) {
            if (mode == 0)
                s.rows = std::make_unique<MemoryRows>(QStringList{QStringLiteral("what")},
                                                      QList<QVariantList>());
        };
        MemoryRows rows({QStringLiteral("name")}, {{"x"}, {"y"}});
        ReportRun run(*layout);
        const Document doc = run.run(&rows);
        QCOMPARE(allLines(doc), (QStringList{"x", "y"}));
        // Each detail keeps only the room below the sub-report: 1000 - 600.
        double yTop = -1;
        for (const Item& item : doc.pages.at(0).items)
            if (item.text == QLatin1String("y"))
                yTop = item.rect.top();
        // The layout has no headers, so the first detail starts at the top margin. It shrinks from
        // 1000 to 400, which puts the second detail, and the "y" at its top, 400 below the margin.
        QCOMPARE(yTop, kMargin + 400.0);
    }
}

// A sub-report longer than a page has to split across pages, and the pages it adds must show in
// both the page number and the page count of the main report.
void tst_reportengine::subReportPagesCountInPageCount()
{
    auto child = std::make_shared<Layout>();
    child->detail.name = QStringLiteral("Detail");
    child->detail.height = 250;
    child->detail.controls << MakeField(QStringLiteral("txtWhat"), QStringLiteral("what"), 0, 0,
                                        2000, 250);
    auto layout = listing();
    Control sub;
    sub.name = QStringLiteral("subChild");
    sub.kind = ControlKind::SubReport;
    // The sub-report fills only the last 10 twips of a 250 twip detail. Its 120 lines need 30,000,
    // about two pages, so nearly all of its height comes from growing.
    sub.top = 240;
    sub.width = 3000;
    sub.height = 10;
    sub.subLayout = child;
    layout->detail.height = 250;
    layout->detail.controls << sub;
    layout->hooks.subReport = [](ReportRun&, Band&, const QString&, SubReportSource& s) {
        QList<QVariantList> rows;
        for (int i = 0; i < 120; ++i)
            rows << QVariantList{QStringLiteral("line %1").arg(i)};
        s.rows = std::make_unique<MemoryRows>(QStringList{QStringLiteral("what")}, rows);
    };
    MemoryRows rows = rowsOf({{1, "a", 1}, {1, "b", 1}});
    ReportRun run(*layout);
    const Document doc = run.run(&rows);
    // 240 sub-report lines of 250 twips, 56 a page.
    QCOMPARE(doc.pages.size(), 5);
    const QString last = QStringLiteral("Page|%1|of|5");
    for (int p = 0; p < doc.pages.size(); ++p)
        QCOMPARE(doc.lines(p).last().join(QLatin1Char('|')), last.arg(p + 1));
    // The blank after "line" is part of the filter. A count of 240 shows that no child line is
    // lost or repeated where a sub-report crosses a page.
    QCOMPARE(allLines(doc).filter(QStringLiteral("line ")).size(), 240);
}

void tst_reportengine::growingTextPushesTheNextLineDown()
{
    auto layout = std::make_shared<Layout>();
    layout->detail.name = QStringLiteral("Detail");
    layout->detail.height = 250;
    // The column is 1500 wide and one line high, so the long text can be shown in full only by
    // wrapping and growing downwards.
    Control text = MakeField(QStringLiteral("txtText"), QStringLiteral("text"), 0, 0, 1500, 225);
    text.canGrow = true;
    layout->detail.controls << text;
    const QString longText =
        QStringLiteral("a long title that wraps over several lines of the column");
    MemoryRows rows({QStringLiteral("text")}, {{longText}, {"next"}});
    ReportRun run(*layout);
    const Document doc = run.run(&rows);
    // The layout has a single control and no other sections with content, so the first two items
    // on the page are the texts of the two rows in order.
    const Item& first = doc.pages.at(0).items.at(0);
    const Item& second = doc.pages.at(0).items.at(1);
    // More than 600 is over twice the designed height of 225, so the text must have wrapped onto
    // several lines. Without growth the second row would start 250 below the first, inside the
    // long text.
    QVERIFY(first.rect.height() > 600);
    QVERIFY(second.rect.top() >= first.rect.bottom());
}

// The fetch hook works on a row before it is printed, and the format hook works on a section
// before it is placed. Both are set on the layout before the run is made from it.
void tst_reportengine::hooksChangeTextsAndHideSections()
{
    auto layout = listing();
    QStringList fetched;
    // The name is recorded before it is changed, so the list shows what the hook was given. Ending
    // with exactly "a" and "b" means one call per row, while the printed lines show the upper case
    // written back into the row.
    layout->hooks.fetch = [&](ReportRun& run) {
        fetched << run.value(QStringLiteral("name")).toString();
        run.row().set(QStringLiteral("name"),
                      run.value(QStringLiteral("name")).toString().toUpper());
    };
    layout->hooks.format = [](ReportRun& run, Band& band) {
        // Hiding the group footer removes its line but not the amounts behind it: the grand total
        // still comes to 1 + 2 = $3.00.
        if (band.name == QLatin1String("gfGroup"))
            band.visible = false;
        if (band.name == QLatin1String("ReportHeader"))
            band.setText(QStringLiteral("lblTitle"),
                         run.properties().value(QStringLiteral("title")).toString());
    };
    MemoryRows rows = rowsOf({{1, "a", 1}, {2, "b", 2}});
    ReportRun run(*layout);
    // The property has to be there before run() starts, because the format hook reads it while the
    // report header is being made.
    run.properties().insert(QStringLiteral("title"), QStringLiteral("Set by the runner"));
    QCOMPARE(allLines(run.run(&rows)), (QStringList{"Set by the runner", "1", "A|1.00", "2",
                                                    "B|2.00", "Grand Total|$3.00", "Page|1|of|1"}));
    QCOMPARE(fetched, (QStringList{"a", "b"}));
}

void tst_reportengine::companyHeaderComma_data()
{
    QTest::addColumn<QVariant>("state");
    QTest::addColumn<QString>("line");
    QTest::newRow("with state") << QVariant(QStringLiteral("Ohio")) << "Akron|,|Ohio|44301";
    // With no state the comma goes too. The line splits into three cells, "Akron", an empty one
    // and "44301", so one of the two controls leaves an empty cell and the other leaves none.
    QTest::newRow("without state") << QVariant() << "Akron||44301";
}

void tst_reportengine::companyHeaderComma()
{
    QFETCH(QVariant, state);
    QFETCH(QString, line);
    // The name holds an apostrophe and an ampersand and must be printed unchanged, with nothing
    // escaped or doubled.
    MemoryRows rows({"company_name", "address", "city", "StateDesc", "zip"},
                    {{"O'Brien & Sons", "1 Main St", "Akron", state, "44301"}});
    ReportRun run(*CompanyHeaderLayout());
    const QStringList lines = allLines(run.run(&rows));
    QCOMPARE(lines, (QStringList{"O'Brien & Sons", "1 Main St", line}));
}

void tst_reportengine::everyMainLayoutLetsItsCompanyBoxReadItsOwnRows_data()
{
    QTest::addColumn<std::shared_ptr<const Layout>>("layout");
    // The check covers only the layouts listed here, so a new main layout with a company box has
    // to be added by hand.
    const std::shared_ptr<const Layout> layouts[] = {
        MasterContractsListingLayout(),
        ContractRecordLayout(),
        ContractBillingLayout(),
        ContractPaymentLayout(),
        ContractBudgetLayout(),
        ContractStatusLayout(),
        AdTrackingLayout(),
        MasterProposalListingLayout(),
        ProposalResultsLayout(),
        ProposalScoresheetLayout(),
        ProposalDetailLayout(),
        CostBenefitLayout(),
        VendorProposalLayout(),
        ProposalCoordinationLayout(),
        MasterVendorListingLayout(),
    };
    // Each row is named after its layout, so a failure says which one broke.
    for (const auto& l : layouts)
        QTest::newRow(qPrintable(l->name)) << l;
}

void tst_reportengine::everyMainLayoutLetsItsCompanyBoxReadItsOwnRows()
{
    // The layout's sub-report hook answers by control: the company box in
    // the report header keeps the layout and statement it was made with,
    // whatever the row.
    QFETCH(std::shared_ptr<const Layout>, layout);
    const Control* box = layout->reportHeader.control(QStringLiteral("subHeader"));
    QVERIFY(box);
    QCOMPARE(box->kind, ControlKind::SubReport);
    // Without a hook nothing can replace the layout and statement of the box, so finding the box
    // is enough.
    if (!layout->hooks.subReport)
        return;
    // The hook is called directly and not through run(), so no row is loaded. The properties are
    // set first for hooks that look at them before they decide which control they are answering
    // for.
    ReportRun run(*layout);
    run.properties().insert(QStringLiteral("ContractNumber"), QStringLiteral("C-1"));
    run.properties().insert(QStringLiteral("ProposalNumber"), QStringLiteral("P-1"));
    run.properties().insert(QStringLiteral("ShowContact"), true);
    Band band;
    band.name = layout->reportHeader.name;
    band.controls = layout->reportHeader.controls;
    // The values run parallel to the controls, one for each, so the list is sized to match before
    // the hook gets the band.
    band.values.resize(band.controls.size());
    SubReportSource source;
    // The source starts with the box's own layout and statement. A hook that answers for other
    // controls must leave both as they are when it is asked about this one.
    source.layout = box->subLayout;
    source.statement = box->subStatement;
    layout->hooks.subReport(run, band, box->name, source);
    // This compares pointers, not contents, so CompanyHeaderLayout() has to return the same shared
    // object each time it is called.
    QCOMPARE(source.layout, CompanyHeaderLayout());
    QCOMPARE(source.statement, CompanyHeaderStatement());
    // Rows set by the hook would be used in place of the statement, so none may be there.
    QVERIFY(!source.rows);
}

void tst_reportengine::formatValue_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");
    const QDateTime t(QDate(2024, 2, 3), QTime(14, 5, 9));
    QTest::newRow("date") << QVariant(t) << "mm/dd/yyyy"
                          << "02/03/2024";
    // A date stored as text is recognised and formatted like a real date.
    QTest::newRow("date text") << QVariant("2024-02-03 00:00:00") << "mm/dd/yyyy"
                               << "02/03/2024";
    // nn stands for minutes, and AMPM switches hh to the 12-hour clock: 14:05:09 becomes 02:05:09
    // PM. The two blanks between date and time are kept.
    QTest::newRow("stamp") << QVariant(t) << "mm/dd/yyyy  hh:nn:ss AMPM"
                           << "02/03/2024  02:05:09 PM";
    // mm means minutes when it follows the hours and the month elsewhere. The hour 0 is shown as
    // 12 in the 12-hour clock.
    QTest::newRow("morning") << QVariant(QDateTime(QDate(2024, 2, 3), QTime(0, 7))) << "hh:mm AMPM"
                             << "12:07 AM";
    QTest::newRow("long date") << QVariant(QDate(2024, 12, 1)) << "mmmm d, yyyy"
                               << "December 1, 2024";
    QTest::newRow("amount") << QVariant(1234.5) << "#,##0.00"
                            << "1,234.50";
    QTest::newRow("amount text") << QVariant("1234.5000") << "$#,##0.00"
                                 << "$1,234.50";
    // The value is rounded to two places, 3.456 to 3.46, and the minus sign goes before the dollar
    // sign. The named format Currency, further down, puts the same value in brackets instead.
    QTest::newRow("negative") << QVariant(-3.456) << "$#,##0.00"
                              << "-$3.46";
    QTest::newRow("phone") << QVariant("5551234567") << "(000) 000-0000"
                           << "(555) 123-4567";
    // A mask is filled only when the digits fit it. Five digits can't fill ten places, so the text
    // is returned as stored.
    QTest::newRow("short phone") << QVariant("12345") << "(000) 000-0000"
                                 << "12345";
    QTest::newRow("null") << QVariant() << "mm/dd/yyyy"
                          << "";
    // An empty format leaves the text alone, including the blanks at its ends.
    QTest::newRow("as stored") << QVariant(" kept ") << ""
                               << " kept ";
    QTest::newRow("number as stored") << QVariant(42) << ""
                                      << "42";
    // Formats of the time alone show the time of a date and time.
    const QDateTime received(QDate(2026, 12, 14), QTime(14, 30, 5));
    QTest::newRow("time, AM/PM") << QVariant(received) << "h:mm:ss AM/PM"
                                 << "2:30:05 PM";
    QTest::newRow("time, stored as text") << QVariant("2026-12-14 14:30:05") << "h:mm:ss AM/PM"
                                          << "2:30:05 PM";
    QTest::newRow("time, morning")
        << QVariant(QDateTime(QDate(2026, 12, 14), QTime(0, 5, 7))) << "h:mm:ss AM/PM"
        << "12:05:07 AM";
    QTest::newRow("time, 24 hours") << QVariant(received) << "hh:mm"
                                    << "14:30";
    QTest::newRow("time, short AM/PM") << QVariant(received) << "h:mm AM/PM"
                                       << "2:30 PM";
    // Here mm comes first, as in a date, but the ss after it makes it minutes: 30:05 and not
    // 12:05.
    QTest::newRow("time, minutes and seconds") << QVariant(received) << "mm:ss"
                                               << "30:05";
    QTest::newRow("Long Time") << QVariant(received) << "Long Time"
                               << "2:30:05 PM";
    QTest::newRow("Medium Time") << QVariant(received) << "Medium Time"
                                 << "02:30 PM";
    QTest::newRow("Short Time") << QVariant(received) << "Short Time"
                                << "14:30";
    // The names of formats are matched without regard to case.
    QTest::newRow("short time, lower case") << QVariant(received) << "short time"
                                            << "14:30";
    QTest::newRow("bare time") << QVariant(QTime(9, 5, 0)) << "h:mm AM/PM"
                               << "9:05 AM";
    QTest::newRow("bare time as text") << QVariant("17:45:00") << "Long Time"
                                       << "5:45:00 PM";
    QTest::newRow("Long Date") << QVariant(received) << "Long Date"
                               << "Monday, December 14, 2026";
    QTest::newRow("Short Date") << QVariant(received) << "Short Date"
                                << "12/14/2026";
    QTest::newRow("General Date") << QVariant(received) << "General Date"
                                  << "12/14/2026 2:30:05 PM";
    // A plain date has no time of day, so General Date shows the date alone and not midnight.
    QTest::newRow("General Date, midnight") << QVariant(QDate(2026, 12, 14)) << "General Date"
                                            << "12/14/2026";
    // Quoted text is copied without its quotes, and its letters are not read as codes, so the n in
    // "on" does not turn into minutes.
    QTest::newRow("date with quoted text") << QVariant(received) << "\"on\" mm/dd/yyyy"
                                           << "on 12/14/2026";
    QTest::newRow("Currency") << QVariant(1234.5) << "Currency"
                              << "$1,234.50";
    QTest::newRow("Currency, negative") << QVariant(-3.456) << "Currency"
                                        << "($3.46)";
    QTest::newRow("Standard") << QVariant("1234.5") << "Standard"
                              << "1,234.50";
    QTest::newRow("whole number") << QVariant(1) << "0"
                                  << "1";
}

void tst_reportengine::formatValue()
{
    QFETCH(QVariant, value);
    QFETCH(QString, format);
    QFETCH(QString, text);
    QCOMPARE(FormatValue(value, format), text);
}

// Formats of the time alone count as dates too. Numbers are the remaining case, where both flags
// are false, and no row has both set.
void tst_reportengine::formatKinds_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("date");
    QTest::addColumn<bool>("mask");
    QTest::newRow("date") << "mm/dd/yyyy" << true << false;
    QTest::newRow("month name") << "mmmm d" << true << false;
    QTest::newRow("time, AM/PM") << "h:mm:ss AM/PM" << true << false;
    QTest::newRow("time, 24 hours") << "hh:mm" << true << false;
    QTest::newRow("time, short AM/PM") << "h:mm AM/PM" << true << false;
    QTest::newRow("Long Time") << "Long Time" << true << false;
    QTest::newRow("Medium Time") << "Medium Time" << true << false;
    QTest::newRow("Short Time") << "Short Time" << true << false;
    QTest::newRow("Long Date") << "Long Date" << true << false;
    // Brackets alone don't make a mask: here they belong to the negative half of a number format.
    QTest::newRow("amount") << "$#,##0.00;($#,##0.00)" << false << false;
    QTest::newRow("Currency") << "Currency" << false << false;
    QTest::newRow("whole") << "#,##0" << false << false;
    // The d and y of "days" stand inside quotes, so they must not make this a date format.
    QTest::newRow("quoted words") << "0 \"days\"" << false << false;
    QTest::newRow("phone") << "(000) 000-0000" << false << true;
    QTest::newRow("none") << "" << false << false;
}

void tst_reportengine::formatKinds()
{
    QFETCH(QString, format);
    QFETCH(bool, date);
    QFETCH(bool, mask);
    QCOMPARE(IsDateFormat(format), date);
    QCOMPARE(IsMaskFormat(format), mask);
}

void tst_reportengine::workbookCellsKeepTheirFieldsFormats()
{
    // A line of every kind of field; each cell keeps the kind and the number
    // format of the field it came from.
    struct Column {
        const char* field;
        const char* format;
    };
    // The order matters: the values of the row further down and the expected cells follow these
    // columns one by one.
    const Column columns[] = {
        {"name", ""},
        {"line", ""},
        {"count", "0"},
        {"units", "#,##0"},
        {"hits", "#"},
        {"amount", "#,##0.00"},
        {"price", "$#,##0.00;($#,##0.00)"},
        {"fee", "Currency"},
        {"share", "0%"},
        {"zip", "00000"},
        {"day", "mm/dd/yyyy"},
        {"stamp", "mm/dd/yyyy  hh:nn:ss AMPM"},
        {"received", "h:mm:ss AM/PM"},
        {"at", "Short Time"},
        {"phone", "(000) 000-0000"},
    };
    auto layout = std::make_shared<Layout>();
    layout->detail.name = QStringLiteral("Detail");
    layout->detail.height = 300;
    QStringList fields;
    int left = 0;
    for (const Column& c : columns) {
        // Each control is 700 wide and the next starts 750 further on, so the cells stand side by
        // side on one line without overlapping.
        layout->detail.controls << MakeField(QStringLiteral("txt") + QLatin1String(c.field),
                                             QLatin1String(c.field), left, 0, 700, 250, 8.5, false,
                                             Qt::AlignLeft, QLatin1String(c.format));
        fields << QLatin1String(c.field);
        left += 750;
    }
    const QDateTime when(QDate(2026, 12, 14), QTime(14, 30, 5));
    // The raw values go in unformatted, some of them as text. "-3.456" and "501" have number
    // formats, so they must arrive as numbers; the phone number has a mask and must stay text.
    MemoryRows rows(fields, {{"O'Brien", qlonglong(1), 1, 1234, 7, 1234.5, "-3.456", 12.5, 0.25,
                              "501", when, when, when, QTime(17, 45), "5551234567"}});
    ReportRun run(*layout);
    const Document doc = run.run(&rows);
    // The folder and the workbook in it are deleted when dir goes out of scope, so the file has to
    // be read back within this test.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cells.xlsx"));
    WriteXlsx(doc, path);
    const QList<qv::test::WorkbookCell> line =
        qv::test::WorkbookRowFrom(qv::test::ReadWorkbook(path), QStringLiteral("O'Brien"));
    QStringList got;
    // All three values go into one arg() call, so a percent sign inside a value, as in the format
    // 0%, can't be taken for a place marker. Ten significant digits keep the numbers short enough
    // to compare as text.
    for (const qv::test::WorkbookCell& c : line)
        got << QStringLiteral("%1 %2 [%3]")
                   .arg(c.number ? "number" : "text",
                        c.number ? QString::number(c.text.toDouble(), 'g', 10) : c.text, c.format);
    // Cells keep the full value and leave rounding to the format: -3.456 stays as it is. Dates
    // become day counts with the time as a fraction, so 14:30:05 is 52205 / 86400 = 0.60422 and
    // 17:45 alone is 0.73958. Formats are rewritten where needed: "#" becomes 0, nn becomes mm,
    // AMPM becomes AM/PM, and the names Currency and Short Time are spelled out.
    const QStringList expected = {
        "text O'Brien [General]",
        "number 1 [General]",
        "number 1 [0]",
        "number 1234 [#,##0]",
        "number 7 [0]",
        "number 1234.5 [#,##0.00]",
        "number -3.456 [$#,##0.00;($#,##0.00)]",
        "number 12.5 [$#,##0.00;($#,##0.00)]",
        "number 0.25 [0%]",
        "number 501 [00000]",
        "number 46370.60422 [mm/dd/yyyy]",
        "number 46370.60422 [mm/dd/yyyy  hh:mm:ss AM/PM]",
        "number 46370.60422 [h:mm:ss AM/PM]",
        "number 0.7395833333 [hh:mm]",
        "text (555) 123-4567 [General]",
    };
    QCOMPARE(got, expected);
}

// QTEST_MAIN supplies main() with an application object. The moc include after it is needed
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(tst_reportengine)
#include "tst_reportengine.moc"
