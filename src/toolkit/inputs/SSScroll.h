#pragma once

#include <QScrollArea>

namespace qv
{

// The scroll container that hosts a window's page, speaking twips: its
// scroll positions, the size of the area it scrolls and the step of one
// wheel notch. The main window's wheel handler moves the visible container
// named "SSScroll1" through these properties.
class SSScroll : public QScrollArea
{
    Q_OBJECT
    Q_PROPERTY(int VPosition READ VPosition WRITE setVPosition)
    Q_PROPERTY(int HPosition READ HPosition WRITE setHPosition)
    Q_PROPERTY(int ScrollingHeight READ ScrollingHeight WRITE setScrollingHeight)
    Q_PROPERTY(int ScrollingWidth READ ScrollingWidth WRITE setScrollingWidth)
    Q_PROPERTY(int VSmallChange READ VSmallChange WRITE setVSmallChange)

public:
    explicit SSScroll(QWidget* parent = nullptr);

    // Scroll positions, in twips from the top and the left of the area.
    int VPosition() const;
    void setVPosition(int twips);
    int HPosition() const;
    void setHPosition(int twips);
    // The size of the scrolled area, in twips. Setting it sizes the hosted
    // widget (at least as large as the container's visible part).
    int ScrollingHeight() const;
    void setScrollingHeight(int twips);
    int ScrollingWidth() const;
    void setScrollingWidth(int twips);
    // One small step (a wheel notch, an arrow click), in twips.
    int VSmallChange() const { return vSmallChange_; }
    void setVSmallChange(int twips);

    // The visible part of the container, in twips.
    int visibleHeight() const;
    int visibleWidth() const;

protected:
    // A wheel notch belongs to the main window, which moves the page by one
    // small step; the container passes it on instead of scrolling by Qt's
    // own step.
    void wheelEvent(QWheelEvent* event) override;

private:
    int vSmallChange_ = 300;
    int scrollingHeight_ = 0;
    int scrollingWidth_ = 0;
};

} // namespace qv
