// Times Tools > Audit Information and its Search in the program's main
// window, on a database whose audit trail holds 1,000 rows, then 1,000,000
// (it grows to each in turn), on the embedded file or on the private
// PostgreSQL server: from the menu action until the list's rows are
// painted, and the resident growth and the longest freeze until the program
// is idle again. Beside it, the references the harness derives from the
// statements the search ran (BenchSupport.h).
//
//   bench_audit [--engine postgres] [<rows>[,<rows>...] [<folder>]]
#include "BenchSupport.h"

#include <QApplication>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <cstdio>

namespace
{

// Adds audit rows numbered `from` to `to` after the last one there (the
// program writes its own while it runs), in one statement: a row every few
// minutes, back from now, of the four kinds.
QString build(int from, int to)
{
    if (qv::bench::OnPostgres())
        return QStringLiteral(
                   "insert into audit_trail (audit_record_no, date_time, user_id, table_name, "
                   "transaction_type) "
                   "select k + i, localtimestamp(0) - make_interval(mins => i * 3), "
                   "'user' || (i % 20), "
                   "case i % 3 when 0 then 'contracts' when 1 then 'vendors' else 'offices' end, "
                   "substr('SUID', 1 + i % 4, 1) from generate_series(%1, %2) as n(i), "
                   "(select coalesce(max(audit_record_no), 0) as k from audit_trail) as last")
            .arg(from)
            .arg(to);
    return QStringLiteral(
               "insert into audit_trail (audit_record_no, date_time, user_id, table_name, "
               "transaction_type) "
               "with recursive last(k) as (select coalesce(max(audit_record_no), 0) from "
               "audit_trail), n(i) as (select %1 union all select i + 1 from n where i < %2) "
               "select k + i, strftime('%Y-%m-%d %H:%M:%S', 'now', '-' || (i * 3) || ' minutes'), "
               "'user' || (i % 20), "
               "case i % 3 when 0 then 'contracts' when 1 then 'vendors' else 'offices' end, "
               "substr('SUID', 1 + i % 4, 1) from n, last")
        .arg(from)
        .arg(to);
}

} // namespace

int main(int argc, char* argv[])
{
    argc = qv::bench::ChooseEngine(argc, argv);
    qv::bench::UseOffscreenPlatform();
    QApplication app(argc, argv);
    const auto child = qv::bench::ServeSample(argc, argv, [](const QString&, const QStringList&) {
        qv::bench::ListOpening opening =
            qv::bench::MenuList(QStringLiteral("mnuAudit"), QStringLiteral("frmAudit"));
        // The list fills when Search is clicked, with the window's own
        // choices.
        opening.then = [](QMainWindow* main) {
            auto* window = main->findChild<QWidget*>(QStringLiteral("frmAudit"));
            auto* search =
                window ? window->findChild<QPushButton*>(QStringLiteral("cmdSearch")) : nullptr;
            if (search)
                QTest::mouseClick(search, Qt::LeftButton);
            else
                std::fprintf(stderr, "no Search button in the audit window\n");
        };
        return opening;
    });
    if (child)
        return *child;

    qv::bench::SizedList list;
    list.mode = QStringLiteral("audit");
    list.sizes = "1000,1000000";
    list.what = QStringLiteral("audit trail, %1 rows");
    list.grow = qv::bench::GrowWithTool(build);
    const auto figures = qv::bench::MeasureSizes(argc, argv, list);
    if (!figures)
        return 1;
    qv::bench::PrintSizeGoals(QStringLiteral("the audit trail"), *figures);
    return qv::bench::PrintLastLines(*figures) ? 0 : 1;
}
