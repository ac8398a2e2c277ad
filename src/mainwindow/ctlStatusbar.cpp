/*
 * Draws a row of six panels into an off-screen pixmap and reports mouse activity on them. State
 * lives in two parallel arrays, panels_ for content and rects_ for geometry; setters, resizing,
 * mouse events and the timer change them and then call paintScreen, which redraws the pixmap and
 * asks for a paintEvent to copy it. Mode 5 clears the surface first, the lower modes draw over
 * what is there. Indexes from callers are checked and raise an error, while errors during painting
 * or highlighting leave as the ControlError signal.
 */
#include "ctlStatusbar.h"

#include "Pictures.h"
#include "core/ErrorHandler.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

namespace qv
{

namespace
{

constexpr int kMinHeight = 24;
// The layout runs from the right once the bar is wider than this.
constexpr int kFixedLayoutWidth = 490;
constexpr std::int32_t kResourceNotFound = 326;

const QString kSource = QStringLiteral("ctlStatusbar");

// The grey of an inactive title bar in the classic scheme, for shadows and
// disabled text: the desktop's own inactive title colour may be anything,
// even the bar's background.
QColor shadowColor()
{
    return QColor(128, 128, 128);
}

} // namespace

ctlStatusbar::ctlStatusbar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Statusbar1"));
    setMouseTracking(true);
    border_ = false;
    setFont(QFont(QStringLiteral("Tahoma"), 9));
    InitPanel(0, true, 2, 2, 106, true, QString());
    InitPanel(1, true, 2, 2, 108, true, QString());
    InitPanel(2, true, 1, 2, 109, false, QString());
    InitPanel(3, true, 0, 0, -1, true, QStringLiteral("CAPS"));
    InitPanel(4, true, 0, 0, -1, true, QStringLiteral("NUM"));
    InitPanel(5, true, 1, 2, -1, false, QString());
    SetDefaultLayout();
    lockReader_ = [] { return ReadLockKeys(); };
    pointerOverBar_ = [this] { return QApplication::widgetAt(QCursor::pos()) == this; };
    tmrHost_.setInterval(150);
    connect(&tmrHost_, &QTimer::timeout, this, &ctlStatusbar::tmrHost_Timer);
    tmrHost_.start();
    paintScreen(5);
}

QSize ctlStatusbar::sizeHint() const
{
    return {kFixedLayoutWidth + 2, kMinHeight};
}

QSize ctlStatusbar::minimumSizeHint() const
{
    return {0, kMinHeight};
}

void ctlStatusbar::checkIndex(int index) const
{
    if (index < 0 || index >= kPanelCount)
        Raise(errSubscript, kSource, QStringLiteral("Subscript out of range"));
}

const ctlStatusbar::StatusPanel& ctlStatusbar::panel(int index) const
{
    checkIndex(index);
    return panels_[std::size_t(index)];
}

const ctlStatusbar::PanelRect& ctlStatusbar::panelRect(int index) const
{
    checkIndex(index);
    return rects_[std::size_t(index)];
}

void ctlStatusbar::InitPanel(int index, bool enabled, qint16 imageLeft, qint16 imageTop,
                             qint16 image, bool sunken, const QString& text)
{
    StatusPanel& p = panels_[std::size_t(index)];
    p.Enabled = enabled;
    p.ImageLeft = imageLeft;
    p.ImageTop = imageTop;
    p.Image = image;
    p.Sunken = sunken;
    p.Text = text;
    p.Highlighted = false;
}

void ctlStatusbar::SetPanelRect(int index, int top, int left, int width, int height)
{
    // A value of 0 or less keeps what is stored. The wide layout in resizeEvent passes a top of 0
    // for this reason, so the top chosen by setBorder survives.
    PanelRect& r = rects_[std::size_t(index)];
    if (top > 0)
        r.Top = qint16(top);
    if (left > 0)
        r.Left = qint16(left);
    if (width > 0)
        r.Width = qint16(width);
    if (height > 0)
        r.Height = qint16(height);
}

void ctlStatusbar::SetDefaultLayout()
{
    // Height 20 with top 2 fills the minimum height of 24 with equal margins.
    static const int lefts[kPanelCount] = {2, 277, 372, 395, 440, 485};
    static const int widths[kPanelCount] = {270, 105, 18, 40, 40, 3};
    for (int i = 0; i < kPanelCount; ++i)
        SetPanelRect(i, 2, lefts[i], widths[i], 20);
}

void ctlStatusbar::SetPanel(qint16 Index, qint16 iImage, const QString& sText)
{
    checkIndex(Index);
    StatusPanel& p = panels_[std::size_t(Index)];
    bool repaint = false;
    if (iImage >= 0) {
        // 0 is stored as -1, so GetPanelImage reports a removed image the same way as one never
        // set.
        p.Image = iImage == 0 ? qint16(-1) : iImage;
        repaint = true;
    }
    // Since empty means no change, a caller that wants a blank panel passes a space.
    if (!sText.isEmpty()) {
        p.Text = sText;
        repaint = true;
    }
    if (repaint)
        paintScreen(5);
}

qint16 ctlStatusbar::GetPanelImage(qint16 Index) const
{
    checkIndex(Index);
    return panels_[std::size_t(Index)].Image;
}

void ctlStatusbar::setBorder(bool on)
{
    border_ = on;
    // The border lines take rows 0 and 1, so the panels sit one pixel lower when it is on.
    for (PanelRect& r : rects_)
        r.Top = on ? 3 : 2;
    paintScreen(5);
}

bool ctlStatusbar::IsPanelEnabled(const QVariant& Index) const
{
    bool ok = false;
    // Text such as "3" converts and is accepted; a value without a number raises a type mismatch,
    // a number outside 0 to 5 the subscript error.
    const int index = Index.toInt(&ok);
    if (!ok)
        RaiseTypeMismatch(kSource);
    checkIndex(index);
    return panels_[std::size_t(index)].Enabled;
}

void ctlStatusbar::SetPanelEnabled(qint16 Index, bool bEnabled)
{
    checkIndex(Index);
    panels_[std::size_t(Index)].Enabled = bEnabled;
    paintScreen(5);
}

void ctlStatusbar::Refresh()
{
    paintScreen(5);
}

void ctlStatusbar::ReadProperties(const QVariantMap& bag)
{
    setEnabled(bag.value(QStringLiteral("Enabled"), true).toBool());
    setBorder(bag.value(QStringLiteral("Border"), false).toBool());
}

QVariantMap ctlStatusbar::WriteProperties() const
{
    QVariantMap bag;
    if (!isEnabled())
        bag.insert(QStringLiteral("Enabled"), false);
    if (border_)
        bag.insert(QStringLiteral("Border"), true);
    return bag;
}

void ctlStatusbar::setLockReader(LockReader reader)
{
    lockReader_ = std::move(reader);
}

void ctlStatusbar::setPointerOverBar(PointerTest test)
{
    pointerOverBar_ = std::move(test);
}

void ctlStatusbar::resizeEvent(QResizeEvent*)
{
    const int w = width() - 2;
    int h = height();
    if (h < kMinHeight) {
        // This can re-enter the handler with the new height; the outer pass goes on with the same
        // 24, so both compute one layout.
        resize(width(), kMinHeight);
        h = kMinHeight;
    }
    const int panelHeight = h - 2 * rects_[0].Top;
    if (w <= kFixedLayoutWidth) {
        SetDefaultLayout();
    } else {
        // From the right, 4 pixels apart; each panel keeps its fixed width.
        SetPanelRect(5, 0, w - 3, 3, panelHeight);
        // Right to left, because each left edge is derived from the neighbour placed just before.
        // With w = 600: panel 5 at 597, 4 at 597 - 4 - 40 = 553, 3 at 509, 2 at 487, 1 at 378, and
        // panel 0 gets the rest, 372 wide from 2 to 374.
        SetPanelRect(4, 0, rects_[5].Left - 4 - rects_[4].Width, 40, panelHeight);
        SetPanelRect(3, 0, rects_[4].Left - 4 - rects_[3].Width, 40, panelHeight);
        SetPanelRect(2, 0, rects_[3].Left - 4 - rects_[2].Width, 18, panelHeight);
        SetPanelRect(1, 0, rects_[2].Left - 4 - rects_[1].Width, 105, panelHeight);
        SetPanelRect(0, 0, 2, rects_[1].Left - 6, panelHeight);
    }
    paintScreen(5);
}

void ctlStatusbar::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The background colour is taken from the palette's current group, which follows the enabled
    // state, so the surface must be redrawn.
    if (event->type() == QEvent::EnabledChange)
        paintScreen(5);
}

void ctlStatusbar::ensureSurface()
{
    const qreal dpr = devicePixelRatioF();
    const QSize pixels = size() * dpr;
    if (surface_.size() == pixels && !surface_.isNull())
        return;
    // A widget of zero width or height would give a null pixmap, on which no painter can start;
    // hence at least one pixel. The ratio set next lets the drawing use logical coordinates.
    surface_ = QPixmap(pixels.expandedTo(QSize(1, 1)));
    surface_.setDevicePixelRatio(dpr);
    surface_.fill(palette().color(backgroundRole()));
}

void ctlStatusbar::paintScreen(int mode)
{
    ensureSurface();
    {
        QPainter p(&surface_);
        p.setFont(font());
        if (mode == 5) {
            p.fillRect(QRect(QPoint(0, 0), size()), palette().color(backgroundRole()));
            if (border_) {
                p.setPen(shadowColor());
                p.drawLine(0, 0, width() - 1, 0);
                p.setPen(Qt::white);
                p.drawLine(0, 1, width() - 1, 1);
            }
        }
        if (mode >= 1) {
            // A failing panel stops the painting; the panels after it stay as
            // they were.
            try {
                for (int i = 0; i < kPanelCount; ++i)
                    drawPanel(p, i);
            } catch (const Error& e) {
                emit ControlError(e.number(), e.description(), QStringLiteral("paintScreen"));
            }
        }
    }
    update();
}

void ctlStatusbar::drawPanel(QPainter& p, int index)
{
    const StatusPanel& panel = panels_[std::size_t(index)];
    const PanelRect& r = rects_[std::size_t(index)];
    const int left = r.Left;
    const int top = r.Top;
    const int right = r.Left + r.Width;
    const int bottom = r.Top + r.Height;
    const QColor grey = shadowColor();
    // White on the right and bottom with grey on the left and top looks pressed in; the two
    // colours swapped look raised.
    auto frame = [&](const QColor& rightBottom, const QColor& leftTop) {
        p.setPen(rightBottom);
        p.drawLine(right, top, right, bottom);
        p.drawLine(left, bottom, right, bottom);
        p.setPen(leftTop);
        p.drawLine(left, top, left, bottom);
        p.drawLine(left, top, right, top);
    };

    // Panel 2 behaves as a button: framed only while highlighted. Otherwise a background-coloured
    // rectangle wipes the frame, because paintScreen below mode 5 does not clear; drawRect's
    // one-pixel outline reaches left + Width and top + Height, the same lines that frame draws.
    if (index == 2) {
        if (panel.Image > -1) {
            if (panel.Highlighted) {
                if (panel.Sunken)
                    frame(Qt::white, grey);
                else
                    frame(grey, Qt::white);
            } else {
                p.setPen(palette().color(backgroundRole()));
                p.setBrush(Qt::NoBrush);
                p.drawRect(QRect(left, top, r.Width, r.Height));
            }
        }
    } else if (panel.Sunken) {
        frame(Qt::white, grey);
    }

    if (panel.Image > 0) {
        const QPixmap bitmap = StatusBitmap(panel.Image);
        if (bitmap.isNull())
            Raise(kResourceNotFound, kSource,
                  QStringLiteral("Resource with identifier '%1' not found").arg(panel.Image));
        p.drawPixmap(left + panel.ImageLeft, top + panel.ImageTop, bitmap);
    }

    if (!panel.Text.isEmpty()) {
        const int offset = panel.Image > 0 ? 22 : 6;
        const QFontMetrics fm(p.font());
        // Enabled only picks the colour here, which is how CAPS and NUM show a lock key that is
        // off: grey.
        p.setPen(panel.Enabled ? QColor(Qt::black) : grey);
        p.drawText(QPoint(left + offset, top + 2 + fm.ascent()),
                   ShownText(panel.Text, fm, offset, r.Width));
    }
}

QString ctlStatusbar::ShownText(const QString& text, const QFontMetrics& metrics, int offset,
                                int width)
{
    // With glyphs 6 pixels wide, offset 6 and width 66, twelve characters need 78 and do not fit.
    // The loop shortens to six, as (6 + 4) * 6 + 6 = 66, and the result is those six and three
    // points.
    if (metrics.horizontalAdvance(text) + offset <= width)
        return text;
    int length = int(text.size());
    while (length > 0 &&
           metrics.horizontalAdvance(text.left(length) + QStringLiteral("....")) + offset > width)
        --length;
    return text.left(qMax(length, 1)) + QStringLiteral("...");
}

void ctlStatusbar::paintEvent(QPaintEvent*)
{
    ensureSurface();
    QPainter p(this);
    p.drawPixmap(0, 0, surface_);
}

// Moves the highlight to the panel under x and returns its index, or clears it and returns -1 in a
// gap. Both edges count as inside, and the first match wins. Passing the highlight to another
// panel also releases the pressed state of panel 2.
int ctlStatusbar::HighlightPanel(Qt::MouseButtons buttons, int x)
{
    try {
        int previous = -1;
        for (int i = 0; i < kPanelCount; ++i) {
            if (panels_[std::size_t(i)].Highlighted) {
                previous = i;
                break;
            }
        }
        for (int i = 0; i < kPanelCount; ++i) {
            const PanelRect& r = rects_[std::size_t(i)];
            if (x < r.Left || x > r.Left + r.Width)
                continue;
            if (i != previous) {
                if (previous >= 0) {
                    panels_[std::size_t(previous)].Highlighted = false;
                    if (previous == 2)
                        panels_[2].Sunken = false;
                }
                panels_[std::size_t(i)].Highlighted = true;
            }
            // Pressed only while the left button alone is down; left and right together do not
            // count.
            if (i == 2)
                panels_[2].Sunken = buttons == Qt::LeftButton;
            paintScreen(1);
            return i;
        }
        ClearShapes();
        return -1;
    } catch (const Error& e) {
        emit ControlError(e.number(), e.description(), QStringLiteral("HighlightPanel"));
        return -1;
    }
}

void ctlStatusbar::ClearShapes()
{
    // Sunken of panel 2 may stay set: drawPanel ignores it without a highlight, and HighlightPanel
    // sets it afresh when the pointer returns.
    for (StatusPanel& p : panels_)
        p.Highlighted = false;
    paintScreen(1);
}

void ctlStatusbar::mouseMoveEvent(QMouseEvent* event)
{
    const int panel = HighlightPanel(event->buttons(), qRound(event->position().x()));
    emit PanelMouseOver(qint16(panel));
}

void ctlStatusbar::mousePressEvent(QMouseEvent* event)
{
    const int panel = HighlightPanel(event->buttons(), qRound(event->position().x()));
    if (panel == -1)
        return;
    if (event->button() == Qt::LeftButton)
        emit PanelClick(qint16(panel));
    else if (event->button() == Qt::RightButton)
        emit PanelRightClick(qint16(panel));
}

void ctlStatusbar::tmrHost_Timer()
{
    // While the pointer is on the bar the highlight belongs to the mouse handlers, so the whole
    // tick is skipped, lock keys included. Once it has left, the loop below removes the highlight,
    // since no leave event is handled.
    if (pointerOverBar_ && pointerOverBar_())
        return;
    bool changed = false;
    if (lockReader_) {
        if (const auto keys = lockReader_()) {
            if (panels_[3].Enabled != keys->capsLock) {
                panels_[3].Enabled = keys->capsLock;
                changed = true;
            }
            if (panels_[4].Enabled != keys->numLock) {
                panels_[4].Enabled = keys->numLock;
                changed = true;
            }
        }
    }
    for (StatusPanel& p : panels_) {
        if (p.Highlighted) {
            p.Highlighted = false;
            changed = true;
        }
    }
    // Mode 3 redraws the panels without clearing; an unchanged tick paints nothing.
    if (changed)
        paintScreen(3);
}

} // namespace qv
