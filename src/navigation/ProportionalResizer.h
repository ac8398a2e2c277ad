#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

class QWidget;

namespace qv
{

// Keeps the controls of a window or panel in proportion when it is resized:
// each control keeps the share of the container's width and height that its
// designed place had. Controls are placed in twips, as designed.
class ProportionalResizer : public QObject
{
    Q_OBJECT

public:
    // `designWidth` and `designHeight` are the container's designed size.
    ProportionalResizer(QWidget* container, int designWidth, int designHeight);

    // Places a control at its designed place (twips) and keeps it there in
    // proportion from now on.
    void place(QWidget* control, int left, int top, int width, int height);

    // Applies the proportions to the container's present size.
    void apply();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Placed {
        QPointer<QWidget> control;
        QRect design; // pixels at the designed size
    };
    QWidget* container_;
    QSize design_;
    QList<Placed> placed_;
};

} // namespace qv
