// Times opening the proposal window on an embedded database of 100,000
// proposals (a fifth of them expired): the window loads and its record tree
// lists every current proposal. Beside it, the sqlite3 command-line tool runs
// the window's list statement on the same file.
#include "BenchSupport.h"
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

} // namespace

int main(int argc, char* argv[])
{
    qv::bench::UseOffscreenPlatform();
    QApplication app(argc, argv);
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    QTemporaryDir temp;
    const QDir dir(argc > 2 ? QString::fromLocal8Bit(argv[2]) : temp.path());
    if (!qv::bench::OpenFreshDatabase(dir))
        return 1;
    std::printf("building %d proposals...\n", rows);
    build(rows);
    const QString dbFile = qv::EmbeddedDatabaseFile(qv::ConnectString);
    qv::Disconnect();
    qv::Connect(qv::DBType, {}, {});
    qv::RegisterProposalWindow();

    // The median of five runs, ours and the tool's taken in turn, so that a
    // busy machine weighs on both alike.
    constexpr int kRuns = 5;
    const QString sql = qv::ProposalListStatement(false);
    std::vector<double> ours, tool, floor;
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
        tool.push_back(
            qv::bench::RunSqliteTool(dir.path(), dbFile, sql, QStringLiteral("proposals.txt")));
        floor.push_back(qv::bench::QtSqlReadMs(sql));
    }
    const double o = qv::bench::Median(ours), r = qv::bench::Median(tool);
    const double f = qv::bench::Median(floor);
    std::printf("the same rows read through Qt's SQL module alone: %.0f ms, ratio %.2f\n", f,
                f / r);
    std::printf(
        "proposal window opened on %d current proposals (of %d): quorvane %.0f ms (first %.0f), "
        "sqlite3 %.0f ms, ratio %.2f (goal 1.5)\n",
        listed, rows, o, ours.front(), r, o / r);
    return 0;
}
