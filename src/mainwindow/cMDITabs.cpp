/*
 * Mirrors the child windows of a window area as tabs. Refresh drops the tabs and builds them anew
 * from the area's list, keeping each window's pointer as its tab's data; the two click handlers
 * read that pointer back to activate or close the window.
 */
#include "cMDITabs.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace qv
{

cMDITabs::cMDITabs(QWidget* parent) : QTabBar(parent)
{
    setObjectName(QStringLiteral("qt_window_tabs"));
    setDocumentMode(true);
    setExpanding(false);
    setTabsClosable(true);
    setElideMode(Qt::ElideRight);
    setFocusPolicy(Qt::NoFocus);
    hide();
    connect(this, &QTabBar::currentChanged, this, &cMDITabs::onCurrentChanged);
    connect(this, &QTabBar::tabCloseRequested, this, &cMDITabs::onCloseRequested);
}

void cMDITabs::Attach(QMdiArea* area)
{
    Detach();
    area_ = area;
    if (area_)
        connect(area_, &QMdiArea::subWindowActivated, this, &cMDITabs::Refresh);
    Refresh();
}

void cMDITabs::Detach()
{
    if (area_)
        disconnect(area_, nullptr, this, nullptr);
    area_ = nullptr;
    Refresh();
}

QMdiSubWindow* cMDITabs::windowAt(int index) const
{
    return tabData(index).value<QMdiSubWindow*>();
}

void cMDITabs::Refresh()
{
    // Rebuilding changes the current tab again and again; while this is set onCurrentChanged
    // returns at once, or the rebuild would activate windows.
    refreshing_ = true;
    while (count() > 0)
        removeTab(0);
    if (area_) {
        const auto windows = area_->subWindowList(QMdiArea::CreationOrder);
        QMdiSubWindow* active = area_->currentSubWindow();
        for (QMdiSubWindow* w : windows) {
            // The mark lives on the window, so repeated refreshes connect it once. Hidden windows
            // are connected too, before the skip below.
            if (!w->property("qv_tab_watched").toBool()) {
                // A window that goes away or is renamed changes the tabs;
                // the refresh waits until the window has left the area.
                w->setProperty("qv_tab_watched", true);
                auto later = [this] {
                    QMetaObject::invokeMethod(this, &cMDITabs::Refresh, Qt::QueuedConnection);
                };
                connect(w, &QObject::destroyed, this, later);
                connect(w, &QWidget::windowTitleChanged, this, later);
            }
            if (w->isHidden())
                continue;
            const QString title = w->widget() ? w->widget()->windowTitle() : w->windowTitle();
            const int index = addTab(w->windowIcon(), title);
            setTabData(index, QVariant::fromValue(w));
            if (w == active)
                setCurrentIndex(index);
        }
    }
    setVisible(count() > 0);
    refreshing_ = false;
}

void cMDITabs::onCurrentChanged(int index)
{
    if (refreshing_ || !area_ || index < 0)
        return;
    if (QMdiSubWindow* w = windowAt(index))
        area_->setActiveSubWindow(w);
}

void cMDITabs::onCloseRequested(int index)
{
    // The tab is left alone, since the window may refuse; a later Refresh drops it once the window
    // is hidden or gone.
    if (QMdiSubWindow* w = windowAt(index))
        w->close();
}

} // namespace qv
