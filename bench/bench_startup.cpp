// Times the program's start as a whole process, from launch to the main
// window shown and idle with the navigation tree's first entries, on a
// database of 10,000 contracts with their dates (`--engine postgres` on the
// private server), with and without the splash's four pauses of 100 ms;
// beside it, bench_bare_window (a small Qt program showing a main window
// with a menu bar and a small tree) on the same display. Each figure is the
// median of several runs taken in turn.
#include "BenchSupport.h"
#include "core/Globals.h"
#include "core/database/Database.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{

void build(int rows)
{
    const QDate today = QDate::currentDate();
    auto ts = [](const QDate& day) { return day.toString("yyyy-MM-dd") + " 00:00:00"; };
    qv::Transaction tx;
    QSqlQuery c(qv::DBConnection());
    c.prepare("insert into contracts (contract_number, title, contract_manager) values (?, ?, ?)");
    QSqlQuery d(qv::DBConnection());
    d.prepare("insert into contract_dates (contract_number, award_date, "
              "contract_expiration_date, planned_start_date) values (?, ?, ?, ?)");
    for (int i = 1; i <= rows; ++i) {
        const QString number = QStringLiteral("C-%1").arg(i, 6, 10, QLatin1Char('0'));
        c.addBindValue(number);
        c.addBindValue(QStringLiteral("Contract %1").arg(i));
        c.addBindValue(QStringLiteral("Manager %1").arg(i % 50));
        c.exec();
        d.addBindValue(number);
        d.addBindValue(ts(today.addDays(-(i % 900))));
        d.addBindValue(ts(today.addDays(i % 700 - 200)));
        d.addBindValue(ts(today.addDays(-(i % 800))));
        d.exec();
    }
    tx.commit();
}

double runMs(const QString& program, const QStringList& args, const QProcessEnvironment& env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        std::printf("%s did not finish cleanly\n", qPrintable(program));
        return -1;
    }
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char* argv[])
{
    argc = qv::bench::ChooseEngine(argc, argv);
    qv::bench::UseOffscreenPlatform();
    QApplication app(argc, argv);
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    // A folder may be named to keep the database for a closer look.
    QTemporaryDir temp;
    const QDir dir(argc > 2 ? QString::fromLocal8Bit(argv[2]) : temp.path());
    if (!qv::bench::OpenFreshDatabase(dir))
        return 1;
    std::printf("building %d contracts with their dates...\n", rows);
    build(rows);
    qv::Disconnect();

    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/quorvane");
    const QString bare =
        QCoreApplication::applicationDirPath() + QStringLiteral("/bench_bare_window");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUORVANE_HOME"), dir.path());
    env.insert(QStringLiteral("QUORVANE_EXIT_WHEN_READY"), QStringLiteral("1"));

    constexpr int kRuns = 7;
    std::vector<double> ours, reference;
    // One start of each first, uncounted, so that both find their files cached.
    runMs(program, {}, env);
    runMs(bare, {}, env);
    for (int i = 0; i < kRuns; ++i) {
        ours.push_back(runMs(program, {}, env));
        reference.push_back(runMs(bare, {}, env));
        std::printf("  run %d: quorvane %.0f ms, bare window %.0f ms\n", i + 1, ours.back(),
                    reference.back());
        std::fflush(stdout);
    }
    const double whole = qv::bench::Median(ours), b = qv::bench::Median(reference);
    // The start shows each of its four splash messages for 100 ms so that
    // it can be read; what the program does besides is the rest.
    constexpr double kSplashPauses = 400;
    const double a = whole - kSplashPauses;
    std::printf("start-up, %d contracts, median of %d, platform %s: quorvane %.0f ms less the "
                "splash pauses %.0f ms\n",
                rows, kRuns, qgetenv("QT_QPA_PLATFORM").constData(), whole, kSplashPauses);
    std::printf("start-up: ours %.0f ms, bare %.0f ms, ratio %.2f (the splash's pauses left "
                "out)\n",
                a, b, a / b);
    std::printf("start-up with the splash's pauses: ours %.0f ms, bare %.0f ms, ratio %.2f\n",
                whole, b, whole / b);
    std::printf("load: %s\n", qPrintable(qv::bench::MachineLoad()));
    const bool ok =
        std::none_of(ours.begin(), ours.end(), [](double ms) { return ms < 0; }) &&
        std::none_of(reference.begin(), reference.end(), [](double ms) { return ms < 0; });
    return ok ? 0 : 1;
}
