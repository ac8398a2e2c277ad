#pragma once

#include <QMdiArea>
#include <QPointer>
#include <QTabBar>

class QMdiSubWindow;

namespace qv
{

// The window tabs: one tab per open child window of the main window's
// window area, in the order the windows were opened; a click brings its
// window forward. Hidden while no child window is open.
class cMDITabs : public QTabBar
{
    Q_OBJECT

public:
    explicit cMDITabs(QWidget* parent = nullptr);

    void Attach(QMdiArea* area);
    void Detach();
    QMdiArea* attachedArea() const { return area_; }

    // Brings the tabs in line with the open windows.
    void Refresh();
    QMdiSubWindow* windowAt(int index) const;

private:
    void onCurrentChanged(int index);
    void onCloseRequested(int index);

    QPointer<QMdiArea> area_;
    bool refreshing_ = false;
};

} // namespace qv
