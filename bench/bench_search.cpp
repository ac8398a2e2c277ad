// Times the database search window (Tools' "Search Database") searching
// every area for a word that stands in 1% of the contracts' titles and of
// the vendors' names, on a database of 100,000 contracts with their dates
// and as many vendors (then 1,000,000 when asked for), on the embedded file
// or on the private PostgreSQL server: the window opened first, untimed;
// then from the click on Search until its first rows are painted and until
// the program is idle again, the search done. Beside it, the tool running
// every read the search ran, each timed by the tool itself, and the bare
// window showing a screenful of its first read (BenchSupport.h).
//
//   bench_search [--engine postgres] [<contracts>[,<contracts>...] [<folder>]]
#include "BenchSupport.h"
#include "core/loader/WindowLoader.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <cstdio>

namespace
{

const QString kWord = QStringLiteral("zebra");

// Adds the contracts and the vendors numbered from `from` to `to`, every
// hundredth holding the word, in the engine's own dialect.
QString build(int from, int to)
{
    const QString numbers = qv::bench::NumbersFrom(from, to);
    const QString number = qv::bench::ContractNumberOf(QStringLiteral("i"));
    const QString hit = QStringLiteral("case when i % 100 = 0 then '%1' else '%2' end");
    return QStringLiteral("insert into contracts (contract_number, title, contract_manager, "
                          "vendor_number) select ") +
           number +
           QStringLiteral(", 'Contract ' || i || ' for ' || %1 || ' services', 'Manager ' || "
                          "(i % 90), i ")
               .arg(hit.arg(QStringLiteral("Zebra"), QStringLiteral("road"))) +
           numbers + QStringLiteral(";\ninsert into contract_dates (contract_number) select ") +
           number + QLatin1Char(' ') + numbers +
           QStringLiteral(";\ninsert into vendors (vendor_number, vendor_name, vendor_city) "
                          "select i, 'Vendor ' || i || ' ' || %1 || ' Ltd', 'Springfield' ")
               .arg(hit.arg(kWord, QStringLiteral("works"))) +
           numbers;
}

} // namespace

int main(int argc, char* argv[])
{
    argc = qv::bench::ChooseEngine(argc, argv);
    qv::bench::UseOffscreenPlatform();
    QApplication app(argc, argv);
    const auto child = qv::bench::ServeSample(argc, argv, [](const QString&, const QStringList&) {
        qv::bench::ListOpening opening;
        const auto window = [](QMainWindow*) {
            return qv::FindOpenForm(QStringLiteral("frmSearch"));
        };
        // The window opened, every area chosen and the word typed, before
        // the clock runs.
        opening.prepare = [window](QMainWindow* main) {
            qv::LoadForm(QStringLiteral("frmSearch"));
            QWidget* w = window(main);
            if (!w) {
                std::fprintf(stderr, "no search window\n");
                return;
            }
            QTest::qWait(50);
            if (auto* all = w->findChild<QCheckBox*>(QStringLiteral("chkAll"));
                all && !all->isChecked())
                all->click();
            if (auto* text = w->findChild<QLineEdit*>(QStringLiteral("txtSearch")))
                text->setText(kWord);
            else
                std::fprintf(stderr, "no search text in the search window\n");
        };
        opening.act = [window](QMainWindow* main) {
            QWidget* w = window(main);
            auto* search = w ? w->findChild<QPushButton*>(QStringLiteral("cmdSearch")) : nullptr;
            if (search)
                QTest::mouseClick(search, Qt::LeftButton);
            else
                std::fprintf(stderr, "no Search button in the search window\n");
        };
        opening.view = [](QMainWindow* main) {
            return qv::bench::ListIn(main, QStringLiteral("frmSearch"));
        };
        return opening;
    });
    if (child)
        return *child;

    qv::bench::SizedList list;
    list.mode = QStringLiteral("search");
    list.sizes = "100000";
    list.what = QStringLiteral("search of every area for \"zebra\", %1 contracts and vendors");
    list.grow = qv::bench::GrowWithTool(build);
    list.more = [](qv::bench::ListBench& bench, int) {
        bench.whole = true;
        bench.samples = 3;
    };
    const auto figures = qv::bench::MeasureSizes(argc, argv, list);
    if (!figures)
        return 1;
    return qv::bench::PrintLastLines(*figures, "find", "search") ? 0 : 1;
}
