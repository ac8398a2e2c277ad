// How long the program stops answering while a long list of offices counts
// and marks itself, on an embedded database of 1,000,000 offices, then
// 10,000,000 (the database grows to each in turn). The list is the engine
// every window's list is: a view over the table, read as it is shown.
// A timer due every 2 ms tells each wait of the event loop; a step's
// freeze is the longest of them while the step's work goes on.
//
// The steps, each from the list at rest:
// - open: the list shown, until counted and marked; a screen reader's
//   question (its rows on screen, by the accessibility interface) asked
//   while it counts, timed;
// - a header click, then the thumb dragged to the middle at once: the
//   click and the drag themselves, the longest freeze until the list is
//   marked again, and the time until the middle rows are drawn;
// - eight header clicks 50 ms apart: the longest freeze, and the time from
//   the last one until the list is at rest.
// The goal of each freeze: at most 100 ms.
//
//   bench_liststeps [--engine postgres] [<offices>[,<offices>...] [<folder>]]
#include "BenchSupport.h"
#include "core/database/Database.h"
#include "core/schema/Schema.h"
#include "core/schema/SchemaSetup.h"
#include "core/style/RowList.h"
#include "core/style/RowListView.h"
#include "core/style/SqlRowSource.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace
{

// Inserting millions of rows into the table's many indexes costs far more
// than making the indexes once they are in: they are dropped first and made
// again by the program's start (see EnsureSchema()).
QString build(int from, int to)
{
    QString drop;
    if (const qv::schema::Table* t = qv::schema::findTable(QStringLiteral("offices")))
        for (const qv::schema::Index& ix : t->indexes)
            drop += QStringLiteral("drop index if exists %1; ").arg(QLatin1String(ix.name));
    const QString columns = QStringLiteral(
        "insert into offices (office, office_name, office_phone_ext, e_mail, office_phone) ");
    if (qv::bench::OnPostgres())
        return drop + columns +
               QStringLiteral("select i, 'Office ' || ((i::bigint * 7919) % 1000003) || ' of the "
                              "county', i % 1000, 'office' || i || '@example.org', '512' || "
                              "lpad((i % 10000000)::text, 7, '0') from generate_series(%1, %2) "
                              "as n(i)")
                   .arg(from)
                   .arg(to);
    drop += QStringLiteral("drop index if exists ix_offices_key; ");
    return drop + columns +
           QStringLiteral("with recursive n(i) as (select %1 union all select i + 1 from n where "
                          "i < %2) select i, 'Office ' || ((i * 7919) % 1000003) || ' of the "
                          "county', i % 1000, 'office' || i || '@example.org', "
                          "printf('512%07d', i % 10000000) from n")
               .arg(from)
               .arg(to);
}

// The longest wait of the event loop past its 2 ms, while it runs.
class FreezeMeter : public QObject
{
public:
    FreezeMeter()
    {
        timer_.setInterval(2);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, this,
                         [this] { worst_ = std::max(worst_, since_.restart() - 2); });
    }
    void start()
    {
        worst_ = 0;
        since_.start();
        timer_.start();
    }
    // Counts a step run outside the loop (a click sent by the test) too.
    void within(qint64 ms) { worst_ = std::max(worst_, ms); }
    qint64 worst() const { return worst_; }

private:
    QTimer timer_;
    QElapsedTimer since_;
    qint64 worst_ = 0;
};

bool atRest(const qv::RowListView& view)
{
    const qv::SqlRowSource* s = view.rows()->source();
    return s && !s->counting() && !s->marking();
}

// Waits, the loop running, until `done` or `ms` pass; how long it took.
qint64 waitUntil(const std::function<bool()>& done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QTest::qWait(1);
    return t.elapsed();
}

qint64 clickHeader(qv::RowListView& view, int section)
{
    QHeaderView* header = view.header();
    const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                    header->height() / 2);
    QElapsedTimer t;
    t.start();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    return t.elapsed();
}

void measure(int rows)
{
    using namespace qv;
    FreezeMeter meter;
    RowListView view;
    std::vector<RowListColumn> columns(4);
    columns[0].caption = QStringLiteral("Office");
    columns[1].caption = QStringLiteral("Name");
    columns[2].caption = QStringLiteral("Ext.");
    columns[3].caption = QStringLiteral("E-mail");
    view.rows()->setColumns(std::move(columns));
    view.rows()->setKeyColumn(0);
    view.resize(800, 600);

    // Open, and a screen reader's question while it counts.
    meter.start();
    QElapsedTimer open;
    open.start();
    auto source = std::make_unique<SqlRowSource>(
        QStringLiteral("offices"),
        QStringList{"office", "office_name", "office_phone_ext", "e_mail"}, 0);
    source->open();
    view.rows()->setSource(std::move(source));
    view.show();
    (void)QTest::qWaitForWindowExposed(&view);
    meter.within(open.elapsed());
    QTest::qWait(SqlRowSource::kCountPauseMs + 30);
    const bool counting = view.rows()->source()->counting();
    QElapsedTimer asked;
    asked.start();
    int named = 0;
    if (QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&view)) {
        const int children = std::min(list->childCount(), 60);
        for (int i = 0; i < children; ++i)
            if (QAccessibleInterface* child = list->child(i))
                named += child->text(QAccessible::Name).isEmpty() ? 0 : 1;
    }
    const qint64 askedMs = asked.elapsed();
    const qint64 restMs = waitUntil([&] { return atRest(view); }, 600000);
    std::printf("%d offices: open at rest after %lld ms, longest freeze %lld ms; screen reader "
                "asked %s: %lld ms (%d named)\n",
                rows, (long long)restMs, (long long)meter.worst(),
                counting ? "while counting" : "after counting", (long long)askedMs, named);
    qv::bench::PrintGoal(QStringLiteral("freeze while a list of %1 opens").arg(rows),
                         double(meter.worst()), 100, " ms");

    // A header click, the thumb dragged to the middle at once.
    QTest::qWait(200);
    meter.start();
    meter.within(clickHeader(view, 1));
    QElapsedTimer drag;
    drag.start();
    QScrollBar* bar = view.verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    view.viewport()->repaint();
    const qint64 dragMs = drag.elapsed();
    meter.within(dragMs);
    const int middle = view.indexAt(QPoint(1, 1)).row();
    const qint64 drawnMs =
        waitUntil([&] { return !view.rows()->source()->waiting(); }, 600000) + dragMs;
    const bool drawn = !view.rows()->key(middle).isEmpty();
    const qint64 markedMs = waitUntil([&] { return atRest(view); }, 600000);
    std::printf("%d offices: header click then thumb to the middle: drag %lld ms, middle rows "
                "drawn after %lld ms (%s), marked after %lld ms more, longest freeze %lld ms\n",
                rows, (long long)dragMs, (long long)drawnMs, drawn ? "read" : "blank",
                (long long)markedMs, (long long)meter.worst());
    qv::bench::PrintGoal(QStringLiteral("freeze after a header click at %1").arg(rows),
                         double(meter.worst()), 100, " ms");

    // Eight clicks 50 ms apart.
    QTest::qWait(200);
    meter.start();
    for (int i = 0; i < 8; ++i) {
        meter.within(clickHeader(view, 1 + i % 3));
        QTest::qWait(50);
    }
    const qint64 settleMs = waitUntil([&] { return atRest(view); }, 600000);
    std::printf("%d offices: eight header clicks: at rest %lld ms after the last, longest freeze "
                "%lld ms\n",
                rows, (long long)settleMs, (long long)meter.worst());
    qv::bench::PrintGoal(QStringLiteral("freeze through eight header clicks at %1").arg(rows),
                         double(meter.worst()), 100, " ms");
}

} // namespace

int main(int argc, char* argv[])
{
    argc = qv::bench::ChooseEngine(argc, argv);
    qv::bench::UseOffscreenPlatform();
    QApplication app(argc, argv);
    QAccessible::setActive(true);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const std::vector<int> sizes = qv::bench::Sizes(argc, argv, "1000000,10000000");
    if (sizes.empty())
        return 2;
    QTemporaryDir temporary;
    const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : temporary.path();
    if (!qv::bench::OpenFreshDatabase(QDir(folder)))
        return 1;
    const QString database = qv::bench::ToolDatabase();
    int built = 0;
    for (const int size : sizes) {
        if (!qv::bench::BuildWithTool(folder, database, build(built + 1, size)))
            return 1;
        built = size;
        if (qv::schema::EnsureSchema().kind != qv::schema::SchemaState::Present)
            return 1;
        measure(size);
    }
    std::printf("engine: %s; load: %s\n", qv::bench::EngineName(),
                qPrintable(qv::bench::MachineLoad()));
    return 0;
}
