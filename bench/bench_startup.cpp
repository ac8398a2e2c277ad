// Times the program's start as a whole process, from launch to the main
// window shown and idle with the navigation tree's first entries, on an
// embedded database of 10,000 contracts with their dates, beside a bare Qt
// program that shows an empty QMainWindow on the same display (this program
// run with --bare). Each figure is the median of several runs taken in turn.
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/schema/SchemaSetup.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <unistd.h>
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

// The reference: an empty main window, gone once shown and idle.
int bare(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(800, 600);
    window.show();
    QTimer::singleShot(0, [] {
        std::fflush(nullptr);
        _exit(0);
    });
    return app.exec();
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
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    if (argc > 1 && qstrcmp(argv[1], "--bare") == 0)
        return bare(argc, argv);
    QApplication app(argc, argv);
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    // A folder may be named to keep the database for a closer look.
    QTemporaryDir temp;
    const QDir dir(argc > 2 ? QString::fromLocal8Bit(argv[2]) : temp.path());
    qputenv("QUORVANE_HOME", dir.path().toLocal8Bit());
    qv::ConnectString = qv::kDefaultConnectString;
    qv::DBType = 1;
    qv::SecurityLevel = 5;
    qv::CurrentUserID = QStringLiteral("Admin");
    if (qv::Connect(qv::DBType, {}, {}) != 1 ||
        qv::schema::EnsureSchema().kind != qv::schema::SchemaState::Created) {
        std::printf("no fresh database in %s\n", qPrintable(dir.path()));
        return 1;
    }
    std::printf("building %d contracts with their dates...\n", rows);
    build(rows);
    qv::Disconnect();

    const QString self = QCoreApplication::applicationFilePath();
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/quorvane");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUORVANE_HOME"), dir.path());
    env.insert(QStringLiteral("QUORVANE_EXIT_WHEN_READY"), QStringLiteral("1"));

    constexpr int kRuns = 7;
    std::vector<double> ours, reference;
    // One start of each first, uncounted, so that both find their files cached.
    runMs(program, {}, env);
    runMs(self, {QStringLiteral("--bare")}, env);
    for (int i = 0; i < kRuns; ++i) {
        ours.push_back(runMs(program, {}, env));
        reference.push_back(runMs(self, {QStringLiteral("--bare")}, env));
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const double a = median(ours), b = median(reference);
    std::printf("start-up, %d contracts, median of %d, platform %s\n", rows, kRuns,
                qgetenv("QT_QPA_PLATFORM").constData());
    std::printf(
        "  quorvane        %8.1f ms\n  bare QMainWindow %7.1f ms\n  ratio %.2f (goal <= 1.5)\n", a,
        b, a / b);
    // The start pauses four times for 100 ms so that each splash message
    // can be read; what the program does besides waiting is the rest.
    constexpr double kFixedPauses = 400;
    std::printf("  of which fixed pauses %.0f ms; without them %.1f ms, ratio %.2f\n", kFixedPauses,
                a - kFixedPauses, (a - kFixedPauses) / b);
    return 0;
}
