// Times opening the vendor window on an embedded database of 100,000 vendors
// (a fifth of them inactive): the window loads and its record tree lists every
// active vendor with its five categories. Beside it, the sqlite3 command-line
// tool runs the window's vendor statement on the same file.
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/schema/SchemaSetup.h"
#include "navigation/KeyedTree.h"
#include "vendors/VendorLists.h"
#include "vendors/frmVendor.h"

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
    v.prepare("insert into vendors (vendor_number, vendor_name, vendor_address, vendor_city, "
              "e_mail, remarks, date_ended, vendor_phone, last_review_date) "
              "values (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (int i = 1; i <= rows; ++i) {
        v.addBindValue(i);
        v.addBindValue(QStringLiteral("Vendor %1 Ltd").arg((i * 7919) % rows));
        v.addBindValue(QStringLiteral("%1 Industrial Way").arg(i % 900));
        v.addBindValue(QStringLiteral("Springfield"));
        v.addBindValue(QStringLiteral("sales%1@vendor.example").arg(i));
        v.addBindValue(i % 2 ? QVariant(QStringLiteral("Delivers\r\non time")) : QVariant());
        v.addBindValue(i % 5 ? QVariant() : QVariant(ts(today.addDays(-(i % 400) - 1))));
        v.addBindValue(QStringLiteral("555%1").arg(1000000 + i));
        v.addBindValue(i % 3 ? QVariant(ts(today.addDays(-(i % 700)))) : QVariant());
        v.exec();
    }
    tx.commit();
}

double runTool(const QString& folder, const QString& dbFile, const QString& sql)
{
    QProcess p;
    p.setStandardOutputFile(QDir(folder).filePath(QStringLiteral("vendors.txt")));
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
    std::printf("building %d vendors...\n", rows);
    build(rows);
    const QString dbFile = qv::EmbeddedDatabaseFile(qv::ConnectString);
    qv::Disconnect();
    qv::Connect(qv::DBType, {}, {});
    qv::RegisterVendorWindow();

    // The median of five runs, ours and the tool's taken in turn, so that a
    // busy machine weighs on both alike.
    constexpr int kRuns = 5;
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const QString sql = qv::VendorListStatement(false);
    std::vector<double> ours, tool;
    int listed = 0;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer t;
        t.start();
        auto* window = new qv::frmVendor;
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
    std::printf("vendor window opened on %d active vendors (of %d): quorvane %.0f ms (first %.0f), "
                "sqlite3 %.0f ms, ratio %.2f (goal 1.5)\n",
                listed, rows, o, ours.front(), r, o / r);
    return 0;
}
