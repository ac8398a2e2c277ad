// Times opening the proposal window on an embedded database of 100,000
// proposals (a fifth of them expired): the window loads and its record tree
// lists every current proposal. Beside it, the sqlite3 command-line tool runs
// the window's list statement on the same file.
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/schema/SchemaSetup.h"
#include "navigation/KeyedTree.h"
#include "proposals/window/ProposalLists.h"
#include "proposals/window/frmProposal.h"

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
    QSqlQuery v(qv::DBConnection());
    v.prepare("insert into proposals (proposal_number, title, description, contact, "
              "contact_phone, expiration_date, owner_id) values (?, ?, ?, ?, ?, ?, ?)");
    for (int i = 1; i <= rows; ++i) {
        v.addBindValue(QStringLiteral("P-%1").arg(i, 6, 10, QLatin1Char('0')));
        v.addBindValue(QStringLiteral("Proposal %1").arg((i * 7919) % rows));
        v.addBindValue(i % 2 ? QVariant(QStringLiteral("Supply of\r\nparts")) : QVariant());
        v.addBindValue(QStringLiteral("Pat Jones"));
        v.addBindValue(QStringLiteral("555%1").arg(1000000 + i));
        v.addBindValue(i % 5 ? QVariant() : QVariant(ts(today.addDays(-(i % 400) - 1))));
        v.addBindValue(i % 3 ? QVariant(QStringLiteral("Admin")) : QVariant());
        v.exec();
    }
    tx.commit();
}

double runTool(const QString& folder, const QString& dbFile, const QString& sql)
{
    QProcess p;
    p.setStandardOutputFile(QDir(folder).filePath(QStringLiteral("proposals.txt")));
    QElapsedTimer t;
    t.start();
    p.start("sqlite3", {dbFile, sql});
    p.waitForFinished(-1);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    if (p.exitCode() != 0) {
        std::printf("sqlite3 failed: %s\n", p.readAllStandardError().constData());
        return -1;
    }
    return ms;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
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
    std::printf("building %d proposals...\n", rows);
    build(rows);
    const QString dbFile = qv::EmbeddedDatabaseFile(qv::ConnectString);
    qv::Disconnect();
    qv::Connect(qv::DBType, {}, {});
    qv::RegisterProposalWindow();

    // The median of five runs, ours and the tool's taken in turn, so that a
    // busy machine weighs on both alike.
    constexpr int kRuns = 5;
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const QString sql = qv::ProposalListStatement(false);
    std::vector<double> ours, tool;
    int listed = 0;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer t;
        t.start();
        auto* window = new qv::frmProposal;
        window->resize(1000, 700);
        window->show();
        app.processEvents();
        ours.push_back(double(t.nsecsElapsed()) / 1e6);
        listed = window->nodes()->topLevelItem(0)->childCount();
        delete window;
        app.processEvents();
        tool.push_back(runTool(dir.path(), dbFile, sql));
    }
    const double o = median(ours), r = median(tool);
    std::printf("proposal window opened on %d current proposals (of %d): quorvane %.0f ms (first %.0f), "
                "sqlite3 %.0f ms, ratio %.2f (goal 1.5)\n",
                listed, rows, o, ours.front(), r, o / r);
    return 0;
}
