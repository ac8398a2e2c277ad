// Times Management > Offices in the program's main window, on a database of
// 1,000 offices, then 100,000, then 1,000,000 (the database grows to each in
// turn), on the embedded file or on the private PostgreSQL server: from the
// menu action until the list's rows are painted, and the resident growth and
// the longest freeze until the program is idle again (its count and marks);
// then a typed key until its row is selected and painted, and a click on the Extension
// header, with the list at its top, until the list, sorted by it, has painted
// its first rows (and again, the other way, with the row found in sight, far
// down, for the rows painted there), then the same key typed again in that
// order, from its own row. Beside each, the references the
// harness derives from the statements the program ran (BenchSupport.h): a
// bare window showing the open's first screenful, the tool's own time for
// that statement, for the count of the same rows, for the sort's first read
// and for the typed key's lookups.
//
//   bench_reference [--engine postgres] [<offices>[,<offices>...] [<folder>]]
//
// 10,000,000 offices are built in a minute or so when asked for.
#include "BenchSupport.h"

#include <QApplication>
#include <cstdio>
#include <vector>

namespace
{

// The header clicked: the extension, whose order differs from the keys'.
constexpr int kSortSection = 3;

// The key typed: one three quarters down the table, which no smaller key
// starts with.
QString typedKey(int rows)
{
    return QString::number(rows / 4 * 3 + 7);
}

// Adds the offices numbered from `from` to `to`, in one statement of the
// engine's own dialect.
QString build(int from, int to)
{
    const QString columns = QStringLiteral(
        "insert into offices (office, office_name, office_phone_ext, mail_stop, address, city, "
        "zip, e_mail, url, remarks, fax, office_phone, state, account_number, fund_code) ");
    if (qv::bench::OnPostgres())
        return columns +
               QStringLiteral(
                   "select i, 'Office ' || i || ' of the county', i % 1000, 'MS-' || (i % 300), "
                   "i || ' Main Street', 'City ' || (i % 50), 10000 + i % 80000, "
                   "'office' || i || '@example.org', 'https://example.org/office/' || i, "
                   "case when i % 3 <> 0 then 'Open weekdays' end, "
                   "'555' || lpad((i % 10000000)::text, 7, '0'), "
                   "'512' || lpad((i % 10000000)::text, 7, '0'), i % 50, 'A-' || (i % 40), "
                   "'F-' || (i % 20) from generate_series(%1, %2) as n(i)")
                   .arg(from)
                   .arg(to);
    return columns +
           QStringLiteral(
               "with recursive n(i) as (select %1 union all select i + 1 from n where i < %2) "
               "select i, 'Office ' || i || ' of the county', i % 1000, 'MS-' || (i % 300), "
               "i || ' Main Street', 'City ' || (i % 50), 10000 + i % 80000, "
               "'office' || i || '@example.org', 'https://example.org/office/' || i, "
               "case when i % 3 then 'Open weekdays' end, printf('555%07d', i % 10000000), "
               "printf('512%07d', i % 10000000), i % 50, 'A-' || (i % 40), 'F-' || (i % 20) "
               "from n")
               .arg(from)
               .arg(to);
}

} // namespace

int main(int argc, char* argv[])
{
    argc = qv::bench::ChooseEngine(argc, argv);
    qv::bench::UseOffscreenPlatform();
    QApplication app(argc, argv);
    const auto child =
        qv::bench::ServeSample(argc, argv, [](const QString&, const QStringList& arguments) {
            qv::bench::ListOpening opening =
                qv::bench::MenuList(QStringLiteral("mnuOffice"), QStringLiteral("frmOffice"));
            opening.findPrefix = arguments.value(0);
            opening.sortSection = kSortSection;
            return opening;
        });
    if (child)
        return *child;

    qv::bench::SizedList list;
    list.mode = QStringLiteral("offices");
    list.sizes = "1000,100000,1000000";
    list.what = QStringLiteral("offices, %1 rows");
    list.grow = qv::bench::GrowWithTool(build);
    list.more = [](qv::bench::ListBench& bench, int rows) {
        bench.typed = typedKey(rows);
        bench.arguments = {bench.typed};
    };
    const auto figures = qv::bench::MeasureSizes(argc, argv, list);
    if (!figures)
        return 1;

    qv::bench::PrintSizeGoals(QStringLiteral("offices"), *figures);
    for (const qv::bench::ListFigures& f : *figures)
        qv::bench::PrintToolGoal(QStringLiteral("offices at %1 rows").arg(f.rows), f, 1.5);
    return qv::bench::PrintLastLines(*figures) ? 0 : 1;
}
