#pragma once

// The paints a widget gets, counted as they come: a change drawn twice, or
// not at all, shows in the count.

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace qv::test
{

class PaintCount : public QObject
{
public:
    PaintCount() = default;
    explicit PaintCount(QWidget* widget) { watch(widget); }
    void watch(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace qv::test
