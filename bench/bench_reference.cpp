// Times the first open of a reference window on a large table in a new
// process: the offices window on an embedded database of 100,000 offices,
// then of 1,000,000, from the call that opens it until its list is filled
// and painted, beside the sqlite3 command-line tool running the statements
// that open ran on the same file and writing the rows out, less the tool's
// own start.
//
//   bench_reference [<offices>[,<offices>...] [<folder>]]
//
// The sizes, rising, default to 100000,1000000; the database grows to each
// in turn.
#include "BenchSupport.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "organisation/OrganisationWindows.h"
#include "reference/ReferenceWindow.h"

#include <QApplication>
#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

namespace
{

// Adds the offices numbered from `from` to `to`.
void build(int from, int to)
{
    qv::Transaction tx;
    QSqlQuery q(qv::DBConnection());
    q.prepare("insert into offices (office, office_name, office_phone_ext, mail_stop, address, "
              "city, zip, e_mail, url, remarks, fax, office_phone, state, account_number, "
              "fund_code, office_manager_id) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
              "?, ?)");
    for (int i = from; i <= to; ++i) {
        q.addBindValue(i);
        q.addBindValue(QStringLiteral("Office %1 of the county").arg(i));
        q.addBindValue(QString::number(i % 1000));
        q.addBindValue(QStringLiteral("MS-%1").arg(i % 300));
        q.addBindValue(QStringLiteral("%1 Main Street").arg(i));
        q.addBindValue(QStringLiteral("City %1").arg(i % 50));
        q.addBindValue(QStringLiteral("%1").arg(10000 + i % 80000));
        q.addBindValue(QStringLiteral("office%1@example.org").arg(i));
        q.addBindValue(QStringLiteral("https://example.org/office/%1").arg(i));
        q.addBindValue(i % 3 ? QVariant(QStringLiteral("Open weekdays")) : QVariant());
        q.addBindValue(QStringLiteral("555%1").arg(i % 10000000, 7, 10, QLatin1Char('0')));
        q.addBindValue(QStringLiteral("512%1").arg(i % 10000000, 7, 10, QLatin1Char('0')));
        q.addBindValue(QString::number(i % 50));
        q.addBindValue(QStringLiteral("A-%1").arg(i % 40));
        q.addBindValue(QStringLiteral("F-%1").arg(i % 20));
        q.addBindValue(QVariant());
        q.exec();
    }
    tx.commit();
}

} // namespace

int main(int argc, char* argv[])
{
    qv::bench::UseOffscreenPlatform();
    QApplication app(argc, argv);
    const auto child = qv::bench::ServeSample(argc, argv, [](const QString&) {
        return qv::bench::WindowOpening(
            []() -> QWidget* {
                return new qv::reference::ReferenceWindow(qv::organisation::OfficesDescription());
            },
            {1000, 800});
    });
    if (child)
        return *child;

    std::vector<int> sizes;
    for (const QString& size : QString::fromLocal8Bit(argc > 1 ? argv[1] : "100000,1000000")
                                   .split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (const int rows = size.toInt(); rows > (sizes.empty() ? 0 : sizes.back()))
            sizes.push_back(rows);
    if (sizes.empty()) {
        std::printf("the sizes must rise: %s\n", argv[1]);
        return 1;
    }
    QTemporaryDir temp;
    const QDir dir(argc > 2 ? QString::fromLocal8Bit(argv[2]) : temp.path());
    if (!qv::bench::OpenFreshDatabase(dir))
        return 1;
    const QString dbFile = qv::EmbeddedDatabaseFile(qv::ConnectString);

    std::vector<qv::bench::FirstOpenFigures> figures;
    int built = 0;
    for (const int rows : sizes) {
        if (!qv::IsConnected() && !qv::bench::OpenExistingDatabase(dir))
            return 1;
        std::printf("building %d offices...\n", rows);
        std::fflush(stdout);
        build(built + 1, rows);
        built = rows;
        qv::Disconnect();

        qv::bench::FirstOpenBench bench;
        bench.what = QStringLiteral("offices window on %1 offices").arg(rows);
        bench.mode = QStringLiteral("offices");
        bench.folder = dir.path();
        bench.dbFile = dbFile;
        figures.push_back(qv::bench::MeasureFirstOpens(bench));
        qv::bench::PrintQtSqlFloor(dir.path(), figures.back());
    }

    // The heap allowed at the two sizes the goals name.
    for (std::size_t i = 0; i < sizes.size(); ++i)
        qv::bench::PrintGoal(QStringLiteral("the offices window on %1 offices").arg(sizes[i]),
                             figures[i], 1.5,
                             sizes[i] == 100000    ? 30
                             : sizes[i] == 1000000 ? 150
                                                   : -1);
    for (const qv::bench::FirstOpenFigures& f : figures)
        qv::bench::PrintHeapLine(f);
    bool ok = true;
    for (const qv::bench::FirstOpenFigures& f : figures) {
        qv::bench::PrintRatioLine("first open", f);
        ok = ok && f.ok;
    }
    return ok ? 0 : 1;
}
