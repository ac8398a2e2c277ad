// Times the Master Contracts Listing laid out by the report engine and
// written as PDF, over about 1,000 landscape pages of contracts already
// read, beside the same rows drawn straight onto QPdfWriter pages with
// QPainter (same fonts, same places, no engine), from one run.
//   bench_reports [rows]          the benchmark (default 40,000 rows)
//   bench_reports --sample FILE   a short listing with a company box, for a
//                                 look at the pages
#include "reports/engine/ReportDocument.h"
#include "reports/engine/ReportPainter.h"
#include "reports/engine/ReportRun.h"
#include "reports/export/ReportExport.h"
#include "reports/layouts/CompanyHeader.h"
#include "reports/layouts/MasterContractsListing.h"
#include "reports/windows/ReportRunPath.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace qv::reports;

namespace
{

// Names for the values of a row, matched by position: contracts() must fill the same fourteen
// places in this order, and directRun reads them by index. The contract number stands twice,
// second and last, and a row repeats its value in both.
const QStringList kColumns = {"contract_type",     "contract_number",  "title",
                              "ContractType",      "project_number",   "job_number",
                              "work_order_number", "contract_manager", "criticality_level",
                              "CriticalityLevel",  "priority",         "PriorityLU",
                              "award_date",        "contract_number"};

// Makes rows already sorted by type, in blocks as even as the division allows, because directRun
// starts a new group whenever the type differs from the row before. Types mixed together would
// give a header at each change. A count of 0 gives an empty list, and the division is never
// reached.
QList<QVariantList> contracts(int count, int types, bool longTitles)
{
    QList<QVariantList> rows;
    rows.reserve(count);
    // A fixed first date, not today's, keeps the award dates the same from one run to the next.
    const QDate start(2020, 1, 1);
    for (int i = 0; i < count; ++i) {
        // Integer division cuts the rows into blocks numbered from 1: with 40,000 rows and 25
        // types, rows 0 to 1599 get type 1 and row 1600 gives 1600 * 25 / 40000 + 1 = 2.
        const int type = i * types / count + 1;
        const QString number = QStringLiteral("C-%1").arg(i + 1, 6, 10, QLatin1Char('0'));
        const QString title =
            longTitles && i % 7 == 3
                ? QStringLiteral(
                      "Maintenance of the river bridges and the roads that lead to them, phase %1")
                      .arg(i)
                : QStringLiteral("Contract title %1").arg(i);
        rows << QVariantList{type,
                             number,
                             title,
                             QStringLiteral("Type %1").arg(type),
                             QStringLiteral("P-%1").arg(i % 97),
                             QStringLiteral("J-%1").arg(i % 89),
                             QStringLiteral("W-%1").arg(i % 83),
                             QStringLiteral("Manager %1").arg(i % 13),
                             i % 3,
                             QStringLiteral("Level %1").arg(i % 3),
                             i % 4,
                             QStringLiteral("Priority %1").arg(i % 4),
                             QDateTime(start.addDays(i % 1500), QTime(0, 0)),
                             number};
    }
    return rows;
}

// The listing with the company box fed from rows in memory.
Layout listingWithCompany()
{
    // Works on a copy, so the hook set below stays out of the layout that
    // MasterContractsListingLayout() hands out.
    Layout layout = *MasterContractsListingLayout();
    // The hook ignores which band or sub-report asks: each request gets the same single company
    // row, so no database is needed.
    layout.hooks.subReport = [](ReportRun&, Band&, const QString&, SubReportSource& source) {
        source.rows = std::make_unique<MemoryRows>(
            QStringList{"company_name", "address", "city", "StateDesc", "zip"},
            QList<QVariantList>{{"O'Neil Works", "1 Main Street", "Akron", "Ohio", "44301"}});
    };
    return layout;
}

// Returns the milliseconds for laying out and writing the PDF together; building the layout and
// wrapping the rows count as well. The split printed on the way comes from the same timer, read
// once between the two steps.
double engineRun(const QList<QVariantList>& data, const QString& path, int& pages)
{
    QElapsedTimer t;
    t.start();
    const Layout layout = listingWithCompany();
    MemoryRows rows(kColumns, data);
    ReportRun run(layout);
    run.setText(QStringLiteral("txtDateTime"), PrintTimeText());
    const Document doc = run.run(&rows);
    const qint64 laidOut = t.elapsed();
    WritePdf(doc, path);
    pages = int(doc.pages.size());
    std::printf("  (laying out: %lld ms, painting: %lld ms)\n", laidOut, t.elapsed() - laidOut);
    return t.elapsed();
}

// The same page drawn by hand: the places and fonts of the listing.
double directRun(const QList<QVariantList>& data, const QString& path, int& pages)
{
    QElapsedTimer t;
    t.start();
    QPdfWriter writer(path);
    // At 1440 dots an inch a unit is a twentieth of a point, so landscape Letter measures 15840 by
    // 12240 and the 720 margin is half an inch, leaving the 14400 of width.
    writer.setResolution(1440);
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF()));
    const QFont f16 = ReportFont("Arial", 16, true, false);
    const QFont f145 = ReportFont("Arial", 14.5, true, false);
    const QFont f9b = ReportFont("Arial", 9, true, false);
    const QFont f85 = ReportFont("Arial", 8.5, false, false);
    const int width = 14400;
    const int m = 720;
    // Rows must end above this, at 11100, which is also where the footer draws its rule; the two
    // expressions have to change together.
    const int bottom = 12240 - m - 420;
    // The nine widths add up to 14400, the full width between the margins. Headings, widths and
    // fields run in parallel, one entry for each column.
    const int widths[] = {1400, 3200, 1300, 1200, 1300, 2000, 1500, 1300, 1200};
    const char* headings[] = {"Contract Number",   "Contract Title",    "Project Number",
                              "Job Number",        "Work Order Number", "Contract Manager",
                              "Criticality Level", "Priority",          "Award Date"};
    // Places in a row, as kColumns orders them. The type, its name, the repeated number and the
    // bare numbers behind criticality and priority are passed over; the last, 12, is the award
    // date.
    const int fields[] = {1, 2, 4, 5, 6, 7, 9, 11, 12};
    const QString stamp = PrintTimeText();
    QPainter p(&writer);
    int page = 1;
    int y = m;
    // Leaves its own pen and the small font set on the painter, so whatever is drawn next has to
    // choose its own.
    auto footer = [&] {
        const int fy = 12240 - m - 420;
        p.setPen(QPen(Qt::black, 15));
        p.drawLine(m, fy, m + width, fy);
        p.setFont(f85);
        p.drawText(QRectF(m + 15, fy + 90, 4970, 250), Qt::AlignLeft | Qt::AlignTop, stamp);
        p.drawText(QRectF(m + width - 3200, fy + 90, 670, 250), Qt::AlignRight | Qt::AlignTop,
                   "Page");
        p.drawText(QRectF(m + width - 2500, fy + 90, 770, 250), Qt::AlignRight | Qt::AlignTop,
                   QString::number(page));
        p.drawText(QRectF(m + width - 1700, fy + 90, 370, 250), Qt::AlignHCenter | Qt::AlignTop,
                   "of");
        p.drawText(QRectF(m + width - 1300, fy + 90, 1270, 250), Qt::AlignLeft | Qt::AlignTop,
                   "1000");
    };
    // Draws the grey type band and the column headings, then moves y down by 990 to the first
    // row's place. The page check before a new group counts on that same 990.
    auto groupHeader = [&](const QString& type) {
        p.fillRect(QRectF(m, y + 60, width, 300), QColor(224, 224, 224));
        p.setPen(Qt::black);
        p.setFont(f9b);
        p.drawText(QRectF(m + 15, y + 60, width - 30, 300), Qt::AlignCenter,
                   QStringLiteral("Contract Type:") + QString(33, QLatin1Char(' ')));
        p.drawText(QRectF(m + width / 2 + 115, y + 60, width / 2 - 230, 300),
                   Qt::AlignLeft | Qt::AlignVCenter, type);
        p.setPen(QPen(Qt::black, 15));
        p.drawRect(QRectF(m, y + 60, width, 300));
        int x = m;
        for (int c = 0; c < 9; ++c) {
            p.drawText(QRectF(x + 15, y + 450, widths[c] - 30, 450),
                       Qt::AlignHCenter | Qt::AlignBottom | Qt::TextWordWrap,
                       QLatin1String(headings[c]));
            x += widths[c];
        }
        p.drawLine(m, y + 930, m + width, y + 930);
        y += 990;
    };
    // The footer has to come first: after newPage() the painter draws on the next sheet, and the
    // number must still be that of the page being left. Headings are not repeated here; callers
    // draw the group header themselves.
    auto newPage = [&] {
        footer();
        writer.newPage();
        ++page;
        y = m;
    };
    p.setFont(f16);
    p.drawText(QRectF(m + 15, m, 3970, 420), Qt::AlignLeft | Qt::AlignTop, "Quorvane");
    p.setFont(f145);
    p.drawText(QRectF(m + 15, m + 450, 9000, 380), Qt::AlignLeft | Qt::AlignTop,
               "Master Contracts Listing");
    p.drawLine(m, m + 1140, m + width, m + 1140);
    y = m + 1260;
    // Starts invalid, so the first row always opens a group, and the closing rule is skipped
    // because no group stands above it.
    QVariant type;
    QString typeName;
    for (const QVariantList& row : data) {
        if (row.at(0) != type) {
            if (type.isValid()) {
                p.setPen(QPen(Qt::black, 15));
                p.drawLine(m, y + 60, m + width, y + 60);
                y += 240;
            }
            type = row.at(0);
            typeName = row.at(3).toString();
            // Asks for room for the header and one row, 1245 in all, so a header never ends a page
            // alone; the last y that passes is 9855.
            if (y + 990 + 255 > bottom)
                newPage();
            groupHeader(typeName);
        }
        // A group running over the page gets its header again. Such a page starts its rows at 1710
        // and holds 36 of them, the last ending at 10890; a 37th would end at 11145, past 11100.
        if (y + 255 > bottom) {
            newPage();
            groupHeader(typeName);
        }
        // Set for each row, since a header or footer drawn just before leaves another font or pen
        // behind.
        p.setFont(f85);
        p.setPen(Qt::black);
        int x = m;
        for (int c = 0; c < 9; ++c) {
            const QVariant& v = row.at(fields[c]);
            const QString text =
                c == 8 ? v.toDateTime().toString(QStringLiteral("MM/dd/yyyy")) : v.toString();
            p.drawText(QRectF(x + 15, y + 15, widths[c] - 30, 225),
                       (c == 8 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop, text);
            x += widths[c];
        }
        y += 255;
    }
    // newPage() draws the footer only of pages being left, so the last page needs its own.
    footer();
    // Ending the painter completes the PDF, so this must come before the timer is read for that
    // work to count.
    p.end();
    pages = page;
    return t.elapsed();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--sample") {
        const Layout layout = listingWithCompany();
        MemoryRows rows(kColumns, contracts(90, 3, true));
        ReportRun run(layout);
        run.setText(QStringLiteral("txtDateTime"), PrintTimeText());
        WritePdf(run.run(&rows), QString::fromLocal8Bit(argv[2]));
        return 0;
    }
    const int count = argc > 1 ? std::atoi(argv[1]) : 40000;
    // Built once, outside both timers, so both sides are measured on the same rows and making them
    // costs neither.
    const QList<QVariantList> data = contracts(count, 25, false);
    // The folder goes with its files when main returns, so neither PDF remains after a benchmark.
    QTemporaryDir dir;
    int ourPages = 0;
    int theirPages = 0;
    // Taken in turns, the best of two each, so that a busy moment of the
    // machine or the first use of the fonts does not decide the ratio.
    double ours = 1e12;
    double theirs = 1e12;
    for (int round = 0; round < 2; ++round) {
        // Each round writes over the PDF of the one before; the page counts kept are those of the
        // last round.
        ours = std::min(ours, engineRun(data, dir.filePath("engine.pdf"), ourPages));
        theirs = std::min(theirs, directRun(data, dir.filePath("direct.pdf"), theirPages));
    }
    std::printf("rows: %d\n", count);
    std::printf("report engine to PDF: %.0f ms, %d pages\n", ours, ourPages);
    std::printf("QPainter on QPdfWriter: %.0f ms, %d pages\n", theirs, theirPages);
    // Below 1 the engine was the faster. The ratio is only printed and does not affect the exit
    // code.
    std::printf("ratio: %.2f\n", ours / theirs);
    return 0;
}
