// The yardstick for the start-up benchmark: a small Qt program showing a
// main window with a menu bar and a small tree whose text is drawn (so that
// the fonts are loaded), which leaves the moment that window is shown, its
// tree painted and no event waits; the same test the program itself is
// timed to.
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>
#include <unistd.h>

namespace
{

// Notes the tree's first paint.
class PaintWatch : public QObject
{
public:
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    for (const char* title : {"&File", "&Edit", "&View", "&Window", "&Help"}) {
        QMenu* menu = window.menuBar()->addMenu(QString::fromLatin1(title));
        menu->addAction(QStringLiteral("&Open..."));
        menu->addAction(QStringLiteral("&Close"));
    }
    auto* tree = new QTreeWidget;
    tree->setHeaderHidden(true);
    for (const char* group : {"Contracts", "Proposals", "Projects", "Vendors", "Clients"}) {
        auto* item = new QTreeWidgetItem(tree, {QString::fromLatin1(group)});
        new QTreeWidgetItem(item, {QStringLiteral("Active %1").arg(QString::fromLatin1(group))});
        new QTreeWidgetItem(item, {QStringLiteral("Inactive %1").arg(QString::fromLatin1(group))});
        item->setExpanded(true);
    }
    window.setCentralWidget(tree);
    PaintWatch watch;
    tree->viewport()->installEventFilter(&watch);
    window.resize(800, 600);
    window.show();

    auto* poll = new QTimer(&app);
    QObject::connect(poll, &QTimer::timeout, [&] {
        if (window.isVisible() && tree->isVisible() && tree->topLevelItemCount() > 0 &&
            watch.painted) {
            std::fflush(nullptr);
            _exit(0);
        }
    });
    poll->start(0);
    return app.exec();
}
