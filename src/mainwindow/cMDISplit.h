#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <climits>

class QWidget;

namespace qv
{

// Turns the inner edge of a pane docked in the main window into a splitter
// that resizes the pane against the window area where the child windows
// open. In bar mode (FullDrag off) a patterned bar follows the pointer and
// ResizeControl tells the new size when the drag ends; with FullDrag on the
// main window's own separator sizes the pane live, kept between MinSize and
// MaxSize. Every failure is ignored.
class cMDISplit : public QObject
{
    Q_OBJECT

public:
    // The system's window-border hit-test codes.
    enum HitCode { HitNone = 0, HitLeft = 10, HitRight = 11, HitTop = 12, HitBottom = 15 };
    // A rectangle in screen pixels, right and bottom edges exclusive.
    struct Rect {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        int width() const { return right - left; }
        int height() const { return bottom - top; }
        bool operator==(const Rect&) const = default;
    };

    explicit cMDISplit(QObject* parent = nullptr);
    ~cMDISplit() override;

    bool FullDrag() const { return fullDrag_; }
    void setFullDrag(bool bState);
    int SplitSize() const { return splitSize_; }
    void setSplitSize(int lSize) { splitSize_ = lSize; }
    int MinSize() const { return minSize_; }
    void setMinSize(int lMinSize) { minSize_ = lMinSize; }
    int MaxSize() const { return maxSize_; }
    void setMaxSize(int lMaxSize) { maxSize_ = lMaxSize; }

    // Binds the splitter to a docked pane: its window, its parent window and
    // its docking side (the dynamic property "Align", 1 top, 2 bottom, 3 left,
    // 4 right, else the dock area it sits in).
    void Attach(QWidget* picThis);
    void Detach();

    QWidget* PaneWindow() const { return pane_; }
    int PaneAlign() const { return paneAlign_; }
    bool Dragging() const { return dragging_; }
    Rect BarRect() const { return barRect_; }
    // The strip under the pointer (screen position), as a border code.
    int SplitterHitTest(const QPoint& screenPos) const;

    // The bar drag, as the pane's strip drives it (screen positions).
    void StartDrag(const QPoint& screenPos);
    void DragMove(const QPoint& screenPos);
    void EndDrag();

signals:
    // The pane's new outer size across the splitter, in pixels.
    void ResizeControl(int lWidth);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AttachMessages();
    void DetachMessages();
    void TrackDragBar(const QPoint& screenPos);
    void DrawDragBar();
    void placeHandle();
    Rect paneRect() const;
    bool windowArea(Rect* area) const;

    QPointer<QWidget> pane_;
    QPointer<QWidget> parentWindow_;
    int paneAlign_ = 0;
    int splitSize_ = 4;
    int minSize_ = 16;
    int maxSize_ = INT_MAX;
    bool fullDrag_ = true;
    Rect barRect_;
    QPoint dragStart_;
    bool dragging_ = false;
    bool attached_ = false;
    QPointer<QWidget> handle_; // the strip that takes the pointer in bar mode
    QPointer<QWidget> bar_;    // the drag bar, drawn over the parent window
    QSize savedMinimum_;
    QSize savedMaximum_;
};

} // namespace qv
