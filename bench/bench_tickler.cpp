// Times Add-Ins > Tickler Dates in the program's main window, on an
// embedded database of 100,000 contracts, each with a dated row in every
// table the reminder list reads (so 100,000 rows in each of the 28 tables),
// about one row in a hundred due within the default week or already
// expired: from the menu action until the list is filled and painted, and
// the resident growth once the program is idle again. Beside it, the
// sqlite3 tool in a new process reading every row of the statements that
// open ran, less its own start.
//
//   bench_tickler [<contracts> [<folder>]]
#include "BenchSupport.h"
#include "core/ProgramClock.h"
#include "core/database/Database.h"
#include "core/schema/Schema.h"
#include "core/schema/SchemaSetup.h"
#include "reminders/TicklerSources.h"

#include <QApplication>
#include <QDate>
#include <QMainWindow>
#include <QSqlError>
#include <QSqlQuery>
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
    argc = qv::bench::ChooseEngine(argc, argv);
    qv::bench::UseOffscreenPlatform();
    QApplication app(argc, argv);
    const auto child = qv::bench::ServeSample(argc, argv, [](const QString&, const QStringList&) {
        qv::bench::ListOpening opening =
            qv::bench::MenuList(QStringLiteral("mnuTickler"), QStringLiteral("frmTickler"));
        return opening;
    });
    if (child)
        return *child;

    qv::bench::SizedList list;
    list.mode = QStringLiteral("tickler");
    list.sizes = "100000";
    list.what = QStringLiteral("reminder list on %1 contracts with a row in each of 28 tables");
    list.grow = [](const QString& folder, const QString&, int, int rows) {
        return qv::bench::GrowThroughProgram(folder, [rows] { build(rows, qv::Today()); });
    };
    const auto figures = qv::bench::MeasureSizes(argc, argv, list);
    if (!figures)
        return 1;
    for (const qv::bench::ListFigures& f : *figures)
        qv::bench::PrintToolGoal(QStringLiteral("the reminder list on %1 contracts, %2 listed")
                                     .arg(f.rows)
                                     .arg(f.listed),
                                 f, 1.5);
    return qv::bench::PrintLastLines(*figures) ? 0 : 1;
}
