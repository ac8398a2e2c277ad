// Times Management > Offices in the program's main window, on an embedded
// database of 1,000 offices, then 100,000, then 1,000,000 (the database
// grows to each in turn): from the menu action until the list's rows are
// painted, and the resident growth once the program is idle again; then a
// typed key until its row is selected, and a click on the Extension header,
// with the list at its top, until the list, sorted by it, has painted its
// first rows (and again, the other way, with the row found in sight, far
// down, for the rows painted there). Beside each, the
// sqlite3 tool in a new process: reading every row of the list's statement,
// less its own start; one screenful in the sorted order, and the typed key's
// lookup, each as the tool times the statement.
//
//   bench_reference [<offices>[,<offices>...] [<folder>]]
//
// 10,000,000 offices are built in a minute or so when asked for.
#include "BenchSupport.h"
#include "core/database/Sql.h"

#include <QApplication>
#include <cstdio>
#include <vector>

namespace
{

// The list's columns, as the offices window reads them.
const char* const kListColumns = "office, office_name, office_phone, office_phone_ext, e_mail";
// The header clicked: the extension, whose order differs from the keys'.
constexpr int kSortSection = 3;
const char* const kSortColumn = "office_phone_ext";

// The key typed: one three quarters down the table, which no smaller key
// starts with.
QString typedKey(int rows)
{
    return QString::number(rows / 4 * 3 + 7);
}

// Adds the offices numbered from `from` to `to`, in one statement.
QString build(int from, int to)
{
    return QStringLiteral(
               "insert into offices (office, office_name, office_phone_ext, mail_stop, address, "
               "city, zip, e_mail, url, remarks, fax, office_phone, state, account_number, "
               "fund_code) "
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
    list.grow = [](const QString& folder, const QString& dbFile, int from, int to) {
        return qv::bench::BuildWithTool(folder, dbFile, build(from + 1, to));
    };
    list.more = [](qv::bench::ListBench& bench, int rows) {
        const QString key = typedKey(rows);
        bench.arguments = {key};
        bench.sortStatement = [](int screen) {
            return QStringLiteral("select %1 from offices order by %2 limit %3")
                .arg(QLatin1String(kListColumns), QLatin1String(kSortColumn))
                .arg(std::max(screen, 1));
        };
        bench.findStatement =
            QStringLiteral("select %1 from offices where office like %2 order by office limit 1")
                .arg(QLatin1String(kListColumns), qv::Sql::quote(key + QLatin1Char('%')));
    };
    const auto figures = qv::bench::MeasureSizes(argc, argv, list);
    if (!figures)
        return 1;

    qv::bench::PrintSizeGoals(QStringLiteral("offices"), *figures);
    for (const qv::bench::ListFigures& f : *figures) {
        // No goal against the tool below 100,000 rows, where the window's own
        // start is most of the time: the figure is printed in the last lines.
        const double limit = f.rows >= 1000000 ? 1.0 : 1.5;
        if (f.rows >= 100000)
            qv::bench::PrintToolGoal(QStringLiteral("offices at %1 rows").arg(f.rows), f, limit);
        if (f.rows >= 1000000) {
            qv::bench::PrintGoal(
                QStringLiteral("offices at %1 rows, sort against sqlite3").arg(f.rows),
                f.ok ? f.sortMs / f.sortToolMs : -1, 1.5);
            qv::bench::PrintGoal(
                QStringLiteral("offices at %1 rows, find against sqlite3").arg(f.rows),
                f.ok ? f.findMs / f.findToolMs : -1, 1.5);
        }
    }
    return qv::bench::PrintLastLines(*figures) ? 0 : 1;
}
