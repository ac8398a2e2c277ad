// Times the first open of the reminder list in a new process, on an embedded
// database of 100,000 contracts, each with a dated row in every table the
// list reads (so 100,000 rows in each of the 28 tables), about one row in a
// hundred due within the default week or already expired: from the call that
// opens the window until its list is filled and painted. Beside it, the
// sqlite3 command-line tool runs the statements that open ran on the same
// file, less the tool's own start.
#include "BenchSupport.h"
#include "core/Globals.h"
#include "core/ProgramClock.h"
#include "core/database/Database.h"
#include "core/schema/Schema.h"
#include "core/schema/SchemaSetup.h"
#include "reminders/TicklerSources.h"
#include "reminders/frmTickler.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{

using namespace qv::reminders;

QVariant valueFor(const qv::schema::Column& c, int i, const QString& tickler, const QDate& today)
{
    const QString name = QString::fromLatin1(c.name);
    auto ts = [](const QDate& day) { return day.toString("yyyy-MM-dd") + " 00:00:00"; };
    if (name == tickler)
        // Mostly ahead of the window; a few due this week, a few past.
        return ts(today.addDays(i % 1000 - 3));
    if (name == QLatin1String("contract_number"))
        return QStringLiteral("C-%1").arg(i, 6, 10, QLatin1Char('0'));
    if (name == QLatin1String("proposal_number"))
        return QStringLiteral("P-%1").arg(i, 6, 10, QLatin1Char('0'));
    if (name == QLatin1String("project_number"))
        return QStringLiteral("PJ-%1").arg(i, 6, 10, QLatin1Char('0'));
    if (name == QLatin1String("purchase_order"))
        return QStringLiteral("PO-%1").arg(i);
    switch (c.type) {
    case qv::schema::ColType::Integer:
        return i;
    case qv::schema::ColType::Date:
        return ts(today);
    case qv::schema::ColType::Text:
    case qv::schema::ColType::KeyText:
        return QStringLiteral("Item %1").arg(i).left(c.length > 0 ? c.length : 40);
    case qv::schema::ColType::Memo:
        return QStringLiteral("Item %1 to follow up").arg(i);
    default:
        return 1;
    }
}

// Fills a table with one row per number: its keys, the required columns,
// the columns the list shows and the tickler date.
void fill(const QString& table, const QStringList& wanted, const QString& tickler, int rows,
          const QDate& today)
{
    const qv::schema::Table* t = qv::schema::findTable(table);
    std::vector<const qv::schema::Column*> columns;
    for (const qv::schema::Column& c : t->columns) {
        const QString name = QString::fromLatin1(c.name);
        const bool key = std::any_of(t->primaryKey.begin(), t->primaryKey.end(),
                                     [&](const char* k) { return name == QLatin1String(k); });
        if (key || c.notNull || wanted.contains(name) || name == tickler)
            columns.push_back(&c);
    }
    QStringList names, marks;
    for (const auto* c : columns) {
        names << QString::fromLatin1(c->name);
        marks << QStringLiteral("?");
    }
    QSqlQuery q(qv::DBConnection());
    q.prepare(QStringLiteral("insert into %1 (%2) values (%3)")
                  .arg(table, names.join(','), marks.join(',')));
    for (int i = 1; i <= rows; ++i) {
        for (const auto* c : columns)
            q.addBindValue(valueFor(*c, i, tickler, today));
        if (!q.exec()) {
            std::printf("%s: %s\n", qPrintable(table), qPrintable(q.lastError().text()));
            return;
        }
    }
}

void build(int rows, const QDate& today)
{
    qv::Transaction tx;
    fill(QStringLiteral("contracts"), {QStringLiteral("title"), QStringLiteral("owner_id")}, {},
         rows, today);
    for (const TicklerSource& s : TicklerSources()) {
        QStringList wanted;
        for (const QString& c : SelectedColumns(s))
            wanted << BareColumn(c);
        fill(QString::fromLatin1(s.table), wanted, BareColumn(TicklerColumn(s)), rows, today);
    }
    tx.commit();
}

} // namespace

int main(int argc, char* argv[])
{
    qv::bench::UseOffscreenPlatform();
    QApplication app(argc, argv);
    const auto child = qv::bench::ServeSample(argc, argv, [](const QString&) {
        return qv::bench::WindowOpening([]() -> QWidget* { return new frmTickler; });
    });
    if (child)
        return *child;

    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    QTemporaryDir temp;
    const QDir dir(argc > 2 ? QString::fromLocal8Bit(argv[2]) : temp.path());
    if (!qv::bench::OpenFreshDatabase(dir))
        return 1;
    const QDate today = qv::Today();
    std::printf("building %d contracts with a dated row in each of 28 tables...\n", rows);
    build(rows, today);
    const QString dbFile = qv::EmbeddedDatabaseFile(qv::ConnectString);
    qv::Disconnect();

    qv::bench::FirstOpenBench bench;
    bench.what = QStringLiteral("reminder list on %1 rows in 28 tables").arg(rows * 28);
    bench.mode = QStringLiteral("tickler");
    bench.folder = dir.path();
    bench.dbFile = dbFile;
    const qv::bench::FirstOpenFigures f = qv::bench::MeasureFirstOpens(bench);
    qv::bench::PrintQtSqlFloor(dir.path(), f);
    qv::bench::PrintGoal(QStringLiteral("the reminder list, %1 listed").arg(f.listed), f, 1.5);
    qv::bench::PrintHeapLine(f);
    qv::bench::PrintRatioLine("first open", f);
    return f.ok ? 0 : 1;
}
