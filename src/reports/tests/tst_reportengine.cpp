// The report engine on rows in memory: group breaks, sums, sub-reports,
// growing text, paging and "Page n of m"; and the formatter.

#include "reports/engine/ReportFormat.h"
#include "reports/engine/ReportRun.h"
#include "reports/layouts/CompanyHeader.h"

#include <QTest>

using namespace qv::reports;

namespace {

// A listing of (group, name, amount) with a group header, a detail line,
// a group footer with the group's sum, a report footer with the grand total
// and a page footer with "Page n of m".
std::shared_ptr<Layout> listing(int detailHeight = 240)
{
    auto l = std::make_shared<Layout>();
    l->name = QStringLiteral("arTest");
    l->reportHeader.name = QStringLiteral("ReportHeader");
    l->reportHeader.height = 400;
    l->reportHeader.controls << MakeLabel(QStringLiteral("lblTitle"), QStringLiteral("Title"), 0, 0, 4000, 300);
    Group g;
    g.header.name = QStringLiteral("ghGroup");
    g.header.groupField = QStringLiteral("grp");
    g.header.height = 300;
    g.header.controls << MakeField(QStringLiteral("txtGroup"), QStringLiteral("grp"), 0, 0, 3000, 250);
    g.footer.name = QStringLiteral("gfGroup");
    g.footer.height = 300;
    Control groupSum = MakeField(QStringLiteral("txtGroupSum"), QStringLiteral("amount"), 4000, 0, 2000, 250);
    groupSum.kind = ControlKind::Sum;
    groupSum.sumGroup = QStringLiteral("ghGroup");
    groupSum.format = QStringLiteral("$#,##0.00");
    g.footer.controls << MakeLabel(QStringLiteral("lblTotal"), QStringLiteral("Total"), 0, 0, 2000, 250)
                      << groupSum;
    l->groups << g;
    l->detail.name = QStringLiteral("Detail");
    l->detail.height = detailHeight;
    l->detail.controls << MakeField(QStringLiteral("txtName"), QStringLiteral("name"), 0, 0, 3000, 225)
                       << MakeField(QStringLiteral("txtAmount"), QStringLiteral("amount"), 4000, 0, 2000,
                                    225, 8.5, false, Qt::AlignRight, QStringLiteral("#,##0.00"));
    l->reportFooter.name = QStringLiteral("ReportFooter");
    l->reportFooter.height = 300;
    Control total = groupSum;
    total.name = QStringLiteral("txtGrandTotal");
    total.sumGroup.clear();
    l->reportFooter.controls << MakeLabel(QStringLiteral("lblGrand"), QStringLiteral("Grand Total"), 0, 0, 2000, 250)
                             << total;
    l->pageFooter.name = QStringLiteral("PageFooter");
    l->pageFooter.height = 300;
    Control number = MakeField(QStringLiteral("txtPageNumber"), QString(), 9000, 0, 500, 250);
    number.kind = ControlKind::PageNumber;
    Control count = MakeField(QStringLiteral("txtPageCount"), QString(), 9800, 0, 500, 250);
    count.kind = ControlKind::PageCount;
    l->pageFooter.controls << MakeLabel(QStringLiteral("lblPage"), QStringLiteral("Page"), 8400, 0, 500, 250)
                           << number << MakeLabel(QStringLiteral("lblOf"), QStringLiteral("of"), 9500, 0, 300, 250)
                           << count;
    return l;
}

MemoryRows rowsOf(const QList<QVariantList>& rows)
{
    return MemoryRows({QStringLiteral("grp"), QStringLiteral("name"), QStringLiteral("amount")}, rows);
}

// Every line of every page as "cell|cell".
QStringList allLines(const Document& doc)
{
    QStringList out;
    for (int p = 0; p < doc.pages.size(); ++p)
        for (const QStringList& line : doc.lines(p))
            out << line.join(QLatin1Char('|'));
    return out;
}

} // namespace

class tst_reportengine : public QObject {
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
    void formatValue_data();
    void formatValue();
};

void tst_reportengine::groupBreaksAndSums()
{
    auto layout = listing();
    MemoryRows rows = rowsOf({{1, "a", "10.10"}, {1, "b", 2.5}, {2, "c", "-1.05"}, {3, "d", QVariant()}});
    ReportRun run(*layout);
    const Document doc = run.run(&rows);
    QCOMPARE(doc.pages.size(), 1);
    const QStringList lines = allLines(doc);
    const QStringList expected = {
        "Title", "1", "a|10.10", "b|2.50", "Total|$12.60", "2", "c|-1.05", "Total|-$1.05",
        "3", "d|", "Total|$0.00", "Grand Total|$11.55", "Page|1|of|1",
    };
    QCOMPARE(lines, expected);
    QCOMPARE(run.rowCount(), 4);
}

void tst_reportengine::moneyAddsUpExactlyAcrossPages()
{
    // 3,000 lines of 0.10 over many pages: a line moved to the next page is
    // counted once, and the total is exact.
    auto layout = listing();
    QList<QVariantList> data;
    for (int i = 0; i < 3000; ++i)
        data << QVariantList{i < 1500 ? 1 : 2, QStringLiteral("n%1").arg(i), QStringLiteral("0.10")};
    MemoryRows rows = rowsOf(data);
    ReportRun run(*layout);
    const Document doc = run.run(&rows);
    QVERIFY(doc.pages.size() > 40);
    const QStringList lines = allLines(doc);
    QCOMPARE(lines.count(QStringLiteral("Total|$150.00")), 2);
    QVERIFY(lines.contains(QStringLiteral("Grand Total|$300.00")));
    QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^n\\d+\\|0\\.10$"))).size(), 3000);
    // Nothing is placed in the page footer's room or beyond the paper.
    for (const Page& page : doc.pages)
        for (const Item& item : page.items)
            QVERIFY(item.rect.bottom() <= kPaperLong - kMargin + 1);
}

void tst_reportengine::pageNumbersOverTheWholeReport()
{
    auto layout = listing(2000);
    MemoryRows rows = rowsOf({{1, "a", 1}, {1, "b", 1}, {1, "c", 1}, {1, "d", 1}, {1, "e", 1},
                              {1, "f", 1}, {1, "g", 1}, {1, "h", 1}});
    ReportRun run(*layout);
    const Document doc = run.run(&rows);
    QVERIFY(doc.pages.size() >= 2);
    for (int p = 0; p < doc.pages.size(); ++p)
        QCOMPARE(doc.lines(p).last().join(QLatin1Char('|')),
                 QStringLiteral("Page|%1|of|%2").arg(p + 1).arg(doc.pages.size()));
}

void tst_reportengine::groupHeaderRepeatsOnNewPage()
{
    auto layout = listing(3000);
    layout->groups[0].header.repeatOnNewPage = true;
    MemoryRows rows = rowsOf({{7, "a", 1}, {7, "b", 1}, {7, "c", 1}, {7, "d", 1}, {7, "e", 1},
                              {7, "f", 1}});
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
        const auto lines = doc.lines(p);
        QVERIFY(lines.at(lines.size() - 2) != QStringList{QStringLiteral("7")});
    }
}

void tst_reportengine::subReportsPerParentRow()
{
    auto child = std::make_shared<Layout>();
    child->name = QStringLiteral("arChild");
    child->reportHeader.name = QStringLiteral("ReportHeader");
    child->reportHeader.height = 250;
    child->reportHeader.controls << MakeLabel(QStringLiteral("lblHead"), QStringLiteral("Payments"), 0, 0, 2000, 250);
    child->detail.name = QStringLiteral("Detail");
    child->detail.height = 250;
    child->detail.controls << MakeField(QStringLiteral("txtWhat"), QStringLiteral("what"), 0, 0, 2000, 250);

    auto parent = listing();
    Control sub;
    sub.name = QStringLiteral("subChild");
    sub.kind = ControlKind::SubReport;
    sub.left = 500;
    sub.top = 250;
    sub.width = 4000;
    sub.height = 500;
    sub.subLayout = child;
    parent->detail.height = 1000;
    parent->detail.controls << sub
                            << MakeLabel(QStringLiteral("lblAfter"), QStringLiteral("after"), 0, 750, 1000, 240);
    parent->hooks.subReport = [](ReportRun& run, Band&, const QString& control, SubReportSource& source) {
        QCOMPARE(control, QStringLiteral("subChild"));
        QList<QVariantList> rows;
        for (int i = 0; i < run.value(QStringLiteral("amount")).toInt(); ++i)
            rows << QVariantList{run.value(QStringLiteral("name")).toString() + QString::number(i)};
        source.rows = std::make_unique<MemoryRows>(QStringList{QStringLiteral("what")}, rows);
    };
    MemoryRows rows = rowsOf({{1, "a", 2}, {1, "b", 0}, {1, "c", 1}});
    ReportRun run(*parent);
    const QStringList lines = allLines(run.run(&rows));
    const QStringList expected = {"Title", "1", "a|2.00", "Payments", "a0", "a1", "after", "b|0.00",
                                  "after", "c|1.00", "Payments", "c0", "after", "Total|$3.00",
                                  "Grand Total|$3.00", "Page|1|of|1"};
    QCOMPARE(lines, expected);
}

void tst_reportengine::emptyOrMissingSubReportTakesNoRoom()
{
    auto child = std::make_shared<Layout>();
    child->detail.name = QStringLiteral("Detail");
    child->detail.height = 250;
    child->detail.controls << MakeField(QStringLiteral("txtWhat"), QStringLiteral("what"), 0, 0, 2000, 250);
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
        layout->detail.controls << MakeField(QStringLiteral("txtName"), QStringLiteral("name"), 0, 0, 2000, 200)
                                << sub;
        layout->hooks.subReport = [mode](ReportRun&, Band&, const QString&, SubReportSource& s) {
            if (mode == 0)
                s.rows = std::make_unique<MemoryRows>(QStringList{QStringLiteral("what")}, QList<QVariantList>());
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
        QCOMPARE(yTop, kMargin + 400.0);
    }
}

void tst_reportengine::subReportPagesCountInPageCount()
{
    auto child = std::make_shared<Layout>();
    child->detail.name = QStringLiteral("Detail");
    child->detail.height = 250;
    child->detail.controls << MakeField(QStringLiteral("txtWhat"), QStringLiteral("what"), 0, 0, 2000, 250);
    auto layout = listing();
    Control sub;
    sub.name = QStringLiteral("subChild");
    sub.kind = ControlKind::SubReport;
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
    QCOMPARE(allLines(doc).filter(QStringLiteral("line ")).size(), 240);
}

void tst_reportengine::growingTextPushesTheNextLineDown()
{
    auto layout = std::make_shared<Layout>();
    layout->detail.name = QStringLiteral("Detail");
    layout->detail.height = 250;
    Control text = MakeField(QStringLiteral("txtText"), QStringLiteral("text"), 0, 0, 1500, 225);
    text.canGrow = true;
    layout->detail.controls << text;
    const QString longText = QStringLiteral("a long title that wraps over several lines of the column");
    MemoryRows rows({QStringLiteral("text")}, {{longText}, {"next"}});
    ReportRun run(*layout);
    const Document doc = run.run(&rows);
    const Item& first = doc.pages.at(0).items.at(0);
    const Item& second = doc.pages.at(0).items.at(1);
    QVERIFY(first.rect.height() > 600);
    QVERIFY(second.rect.top() >= first.rect.bottom());
}

void tst_reportengine::hooksChangeTextsAndHideSections()
{
    auto layout = listing();
    QStringList fetched;
    layout->hooks.fetch = [&](ReportRun& run) {
        fetched << run.value(QStringLiteral("name")).toString();
        run.row().set(QStringLiteral("name"), run.value(QStringLiteral("name")).toString().toUpper());
    };
    layout->hooks.format = [](ReportRun& run, Band& band) {
        if (band.name == QLatin1String("gfGroup"))
            band.visible = false;
        if (band.name == QLatin1String("ReportHeader"))
            band.setText(QStringLiteral("lblTitle"), run.properties().value(QStringLiteral("title")).toString());
    };
    MemoryRows rows = rowsOf({{1, "a", 1}, {2, "b", 2}});
    ReportRun run(*layout);
    run.properties().insert(QStringLiteral("title"), QStringLiteral("Set by the runner"));
    QCOMPARE(allLines(run.run(&rows)),
             (QStringList{"Set by the runner", "1", "A|1.00", "2", "B|2.00", "Grand Total|$3.00",
                          "Page|1|of|1"}));
    QCOMPARE(fetched, (QStringList{"a", "b"}));
}

void tst_reportengine::companyHeaderComma_data()
{
    QTest::addColumn<QVariant>("state");
    QTest::addColumn<QString>("line");
    QTest::newRow("with state") << QVariant(QStringLiteral("Ohio")) << "Akron|,|Ohio|44301";
    QTest::newRow("without state") << QVariant() << "Akron||44301";
}

void tst_reportengine::companyHeaderComma()
{
    QFETCH(QVariant, state);
    QFETCH(QString, line);
    MemoryRows rows({"company_name", "address", "city", "StateDesc", "zip"},
                    {{"O'Brien & Sons", "1 Main St", "Akron", state, "44301"}});
    ReportRun run(*CompanyHeaderLayout());
    const QStringList lines = allLines(run.run(&rows));
    QCOMPARE(lines, (QStringList{"O'Brien & Sons", "1 Main St", line}));
}

void tst_reportengine::formatValue_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");
    const QDateTime t(QDate(2024, 2, 3), QTime(14, 5, 9));
    QTest::newRow("date") << QVariant(t) << "mm/dd/yyyy" << "02/03/2024";
    QTest::newRow("date text") << QVariant("2024-02-03 00:00:00") << "mm/dd/yyyy" << "02/03/2024";
    QTest::newRow("stamp") << QVariant(t) << "mm/dd/yyyy  hh:nn:ss AMPM" << "02/03/2024  02:05:09 PM";
    QTest::newRow("morning") << QVariant(QDateTime(QDate(2024, 2, 3), QTime(0, 7))) << "hh:mm AMPM" << "12:07 AM";
    QTest::newRow("long date") << QVariant(QDate(2024, 12, 1)) << "mmmm d, yyyy" << "December 1, 2024";
    QTest::newRow("amount") << QVariant(1234.5) << "#,##0.00" << "1,234.50";
    QTest::newRow("amount text") << QVariant("1234.5000") << "$#,##0.00" << "$1,234.50";
    QTest::newRow("negative") << QVariant(-3.456) << "$#,##0.00" << "-$3.46";
    QTest::newRow("phone") << QVariant("5551234567") << "(000) 000-0000" << "(555) 123-4567";
    QTest::newRow("short phone") << QVariant("12345") << "(000) 000-0000" << "12345";
    QTest::newRow("null") << QVariant() << "mm/dd/yyyy" << "";
    QTest::newRow("as stored") << QVariant(" kept ") << "" << " kept ";
    QTest::newRow("number as stored") << QVariant(42) << "" << "42";
}

void tst_reportengine::formatValue()
{
    QFETCH(QVariant, value);
    QFETCH(QString, format);
    QFETCH(QString, text);
    QCOMPARE(FormatValue(value, format), text);
}

QTEST_MAIN(tst_reportengine)
#include "tst_reportengine.moc"
