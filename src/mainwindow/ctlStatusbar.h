#pragma once

#include "LockKeys.h"

#include <QPixmap>
#include <QTimer>
#include <QVariantMap>
#include <QWidget>
#include <array>
#include <functional>

namespace qv
{

// The main window's status bar: six fixed panels drawn by the control
// itself. Panel 0 carries messages, progress texts and menu help, 1 the
// user, 2 the internal-mail button, 3 "CAPS" and 4 "NUM" follow the lock
// keys by themselves, 5 is an empty strip at the right end. Any window
// writes it through SetPanel (also by name: the methods are invokable).
// The control reports its own failures through ControlError only.
class ctlStatusbar : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool Border READ Border WRITE setBorder)

public:
    static constexpr int kPanelCount = 6;

    struct StatusPanel {
        qint16 ImageLeft = 0;
        qint16 ImageTop = 0;
        QString Text;
        bool Sunken = false; // panel 2: the button is held down
        bool Highlighted = false;
        bool Enabled = true;
        qint16 Image = -1; // a bitmap number; below 1 none
    };
    struct PanelRect {
        qint16 Top = 0;
        qint16 Width = 0;
        qint16 Left = 0;
        qint16 Height = 0;
    };

    explicit ctlStatusbar(QWidget* parent = nullptr);

    // An image of 0 or more replaces the panel's image (0 removes it); a
    // negative one leaves it. A non-empty text replaces the text; an empty
    // one leaves it. Either change repaints the whole bar. An index outside
    // 0 to 5 throws qv::Error (9).
    Q_INVOKABLE void SetPanel(qint16 Index, qint16 iImage, const QString& sText);
    // The panel's image number, -1 for none.
    Q_INVOKABLE qint16 GetPanelImage(qint16 Index) const;
    bool Border() const { return border_; }
    void setBorder(bool on);
    Q_INVOKABLE bool IsPanelEnabled(const QVariant& Index) const;
    Q_INVOKABLE void SetPanelEnabled(qint16 Index, bool bEnabled);
    Q_INVOKABLE void Refresh();
    QWidget* hWnd() { return this; }

    // The host's property store: "Enabled" (default true) and "Border"
    // (default false); a value equal to its default is not stored.
    void ReadProperties(const QVariantMap& bag);
    QVariantMap WriteProperties() const;

    const StatusPanel& panel(int index) const;
    const PanelRect& panelRect(int index) const;

    // One tick of the key-state timer (every 150 ms while the host runs).
    void tmrHost_Timer();
    // Where the lock-key states come from (tests replace it); nothing means
    // the platform cannot tell, and the panels stay as they are.
    using LockReader = std::function<std::optional<LockKeyState>()>;
    void setLockReader(LockReader reader);
    // Whether the window under the pointer is the bar (tests replace it).
    using PointerTest = std::function<bool()>;
    void setPointerOverBar(PointerTest test);

    // The text as a panel of `width` pixels draws it after `offset` pixels:
    // whole when it fits, else cut so that the part with four points would
    // fit and drawn with three (at least one character).
    static QString ShownText(const QString& text, const QFontMetrics& metrics, int offset,
                             int width);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void PanelMouseOver(qint16 Panel);
    void PanelClick(qint16 Panel);
    void PanelRightClick(qint16 Panel);
    void ControlError(qint32 lErrorNumber, const QString& sDescription, const QString& sProcedure);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void checkIndex(int index) const;
    void InitPanel(int index, bool enabled, qint16 imageLeft, qint16 imageTop, qint16 image,
                   bool sunken, const QString& text);
    void SetPanelRect(int index, int top, int left, int width, int height);
    void SetDefaultLayout();
    int HighlightPanel(Qt::MouseButtons buttons, int x);
    void ClearShapes();
    void paintScreen(int mode);
    void drawPanel(QPainter& p, int index);
    void ensureSurface();

    std::array<StatusPanel, kPanelCount> panels_;
    std::array<PanelRect, kPanelCount> rects_;
    bool border_ = false;
    QPixmap surface_;
    QTimer tmrHost_;
    LockReader lockReader_;
    PointerTest pointerOverBar_;
};

} // namespace qv
