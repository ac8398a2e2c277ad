/*
 * Shows a row of five command buttons and turns their clicks into one signal each. Enter and
 * Escape reach the same signals through an application-wide event filter, which decides whether
 * the key was typed where this bar is in charge and then clicks the default or cancel button. The
 * default and cancel roles are kept in arrays beside the buttons, and SetEnabled() moves the
 * default between Add and Save. Positions come from a design in twips and are scaled at each
 * resize.
 */
#include "ctlAMDCButton2.h"

#include "platform/Colors.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTextEdit>

namespace qv
{

namespace
{

struct ButtonDesign {
    const char* caption; // trailing blanks are part of the caption
    const char* accessibleName;
    int left; // twips
    QStyle::StandardPixmap icon;
};

// The rows stand in index order, because the same index picks the design, the button, its roles
// and the signal in raiseClick().
constexpr ButtonDesign kDesign[ctlAMDCButton2::Count] = {
    {"Add  ", "Add", 90, QStyle::SP_FileDialogNewFolder},
    {"Save  ", "Save", 1391, QStyle::SP_DialogSaveButton},
    {"Delete ", "Delete", 2692, QStyle::SP_TrashIcon},
    {"Clear  ", "Clear", 3993, QStyle::SP_DialogResetButton},
    {"Close  ", "Close", 5295, QStyle::SP_DialogCloseButton},
};

// Twips, like the left positions above: Add ends at 90 + 1185 = 1275 and Save starts at 1391.
constexpr int kButtonTop = 75;
constexpr int kButtonWidth = 1185;
constexpr int kButtonHeight = 510;

bool validIndex(int index)
{
    return index >= 0 && index < ctlAMDCButton2::Count;
}

bool isMultiLine(const QWidget* w)
{
    return qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w);
}

} // namespace

ctlAMDCButton2::ctlAMDCButton2(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ctlButton"));
    // Without this a child widget does not paint its own background, and the colour set by
    // setBackColor() would not show.
    setAutoFillBackground(true);
    QFont captionFont(QStringLiteral("Arial"));
    captionFont.setPointSizeF(8.25);
    captionFont.setBold(true);
    for (int i = 0; i < Count; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(kDesign[i].caption), this);
        b->setObjectName(QStringLiteral("cmdButton(%1)").arg(i));
        b->setAccessibleName(QString::fromLatin1(kDesign[i].accessibleName));
        b->setIcon(style()->standardIcon(kDesign[i].icon));
        b->setFont(captionFont);
        // Inside a dialog an auto-default button takes over the default role when it gets the
        // focus; here the role moves only through SetDefault().
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, i] { raiseClick(i); });
        buttons_[size_t(i)] = b;
    }
    // Tab order follows the index order.
    for (int i = 1; i < Count; ++i)
        setTabOrder(buttons_[size_t(i - 1)], buttons_[size_t(i)]);
    // The array and the button's own flag are set together, as SetDefault() does.
    default_[Add] = true;
    buttons_[Add]->setDefault(true);
    resize(twips(kDesignWidth), twips(kDesignHeight));
    setBackColor(backColor_);
    // Keys go to the widget with the focus, seldom to the bar, so the filter has to sit on the
    // application.
    qApp->installEventFilter(this);
}

ctlAMDCButton2::~ctlAMDCButton2()
{
    // The application object may already be gone when the bar is destroyed.
    if (qApp)
        qApp->removeEventFilter(this);
}

void ctlAMDCButton2::setBackColor(quint32 color)
{
    backColor_ = color;
    QPalette p = palette();
    p.setColor(QPalette::Window, toQColor(color));
    // Child widgets inherit this palette, so the buttons are given theirs again afterwards.
    setPalette(p);
    // The buttons keep their own colours.
    for (QPushButton* b : buttons_)
        b->setPalette(QApplication::palette(b));
}

QPushButton* ctlAMDCButton2::button(int index) const
{
    return validIndex(index) ? buttons_[size_t(index)] : nullptr;
}

bool ctlAMDCButton2::isButtonEnabled(int index) const
{
    // Qt also answers false here while the bar or a parent of it is disabled.
    return validIndex(index) && buttons_[size_t(index)]->isEnabled();
}

bool ctlAMDCButton2::isDefault(int index) const
{
    return validIndex(index) && default_[size_t(index)];
}

bool ctlAMDCButton2::isCancel(int index) const
{
    return validIndex(index) && cancel_[size_t(index)];
}

int ctlAMDCButton2::defaultButton() const
{
    // The lowest index wins when several buttons carry the flag, and -1 means none does.
    for (int i = 0; i < Count; ++i)
        if (default_[size_t(i)])
            return i;
    return -1;
}

void ctlAMDCButton2::SetDefault(int index, bool value)
{
    if (!validIndex(index))
        return;
    // The other buttons keep their flags, so a caller that moves the default has to clear the old
    // one itself.
    default_[size_t(index)] = value;
    buttons_[size_t(index)]->setDefault(value);
}

void ctlAMDCButton2::SetCancel(int index, bool value)
{
    // Only the flag changes; eventFilter() reads it when Escape is pressed.
    if (validIndex(index))
        cancel_[size_t(index)] = value;
}

void ctlAMDCButton2::SetEnabled(int index, bool on)
{
    switch (index) {
    case Add:
        buttons_[Add]->setEnabled(on);
        if (on) {
            // Save gives up the default before Add takes it, so the two do not hold it together.
            SetDefault(Save, false);
            SetDefault(Add, true);
        } else {
            SetDefault(Add, false);
            // Save takes the default role even while it is itself disabled.
            SetDefault(Save, true);
        }
        break;
    case Save:
        buttons_[Save]->setEnabled(on);
        if (on) {
            // While Add is enabled, Add keeps the default.
            if (!buttons_[Add]->isEnabled())
                SetDefault(Save, true);
        } else if (default_[Save]) {
            // With Add disabled too, neither of the two is the default now, until one of them is
            // enabled again.
            SetDefault(Save, false);
        }
        break;
    case Delete:
    case Clear:
    case Close:
        buttons_[size_t(index)]->setEnabled(on);
        break;
    default:
        break;
    }
}

void ctlAMDCButton2::raiseClick(int index)
{
    switch (index) {
    case Add:
        emit AddClick();
        break;
    case Save:
        // The Save button reports itself as ModifyClick, so listeners connect to that name.
        emit ModifyClick();
        break;
    case Delete:
        emit DeleteClick();
        break;
    case Clear:
        emit ClearClick();
        break;
    case Close:
        emit CloseClick();
        break;
    default:
        break;
    }
}

void ctlAMDCButton2::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutButtons();
}

void ctlAMDCButton2::layoutButtons()
{
    // Each button keeps its share of the design size, whatever size the
    // window gives the bar.
    const double sx = double(width()) / (double(kDesignWidth) / kTwipsPerPixel);
    // The scale is the present size over the design size in pixels. At twice the design height the
    // top and height of each button double, while the width follows its own factor.
    const double sy = double(height()) / (double(kDesignHeight) / kTwipsPerPixel);
    for (int i = 0; i < Count; ++i) {
        const double x = kDesign[i].left / double(kTwipsPerPixel) * sx;
        const double y = kButtonTop / double(kTwipsPerPixel) * sy;
        const double w = kButtonWidth / double(kTwipsPerPixel) * sx;
        const double h = kButtonHeight / double(kTwipsPerPixel) * sy;
        buttons_[size_t(i)]->setGeometry(qRound(x), qRound(y), qRound(w), qRound(h));
    }
}

QWidget* ctlAMDCButton2::hostWindow() const
{
    QWidget* w = const_cast<ctlAMDCButton2*>(this);
    while (w) {
        QWidget* parent = w->parentWidget();
        // The climb ends at a real window or at the widget directly inside a multiple-document
        // sub-window, so a bar does not answer keys typed in a neighbouring sub-window.
        if (w->isWindow() || !parent || qobject_cast<QMdiSubWindow*>(parent))
            return w;
        w = parent;
    }
    return nullptr;
}

bool ctlAMDCButton2::keyBelongsToBar(QObject* receiver) const
{
    auto* w = qobject_cast<QWidget*>(receiver);
    // Qt also sends a key through objects that are not widgets, such as the native window, and
    // these are passed over. A hidden bar, for instance on a tab page behind, takes no keys.
    if (!w || !isVisible())
        return false;
    QWidget* host = hostWindow();
    if (!host || !(host == w || host->isAncestorOf(w)))
        return false;
    // The parents are checked too. Inside a multi-line editor Enter makes a new line, and Escape
    // is left to the editor as well.
    for (const QWidget* p = w; p && p != host; p = p->parentWidget())
        if (isMultiLine(p))
            return false;
    return true;
}

bool ctlAMDCButton2::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const bool escape = key->key() == Qt::Key_Escape;
    // The Enter key of the number pad carries the keypad modifier, so that one is allowed;
    // Shift+Enter and the like pass through.
    if ((!enter && !escape) || (key->modifiers() & ~Qt::KeypadModifier))
        return false;
    if (!keyBelongsToBar(watched))
        return false;
    int index = -1;
    if (enter) {
        // This switch stops Enter only; Escape still finds its cancel button.
        if (!defaultRole_)
            return false;
        // Enter presses the default button only where it is typed in the part
        // of the window the bar serves (its page), never beside it: a window's
        // record tree or search box takes Enter itself.
        const QWidget* served = parentWidget();
        // The cast holds because keyBelongsToBar() has already turned away anything that is not a
        // widget.
        const auto* typedIn = static_cast<QWidget*>(watched);
        if (served && !served->isWindow() && served != typedIn && !served->isAncestorOf(typedIn))
            return false;
        // A focused button of the bar takes Enter itself, as command buttons do.
        for (int i = 0; i < Count; ++i)
            if (watched == buttons_[size_t(i)])
                index = i;
        if (index < 0)
            index = defaultButton();
    } else {
        // If several buttons carry the cancel flag the highest index wins, unlike the default,
        // where the lowest does.
        for (int i = 0; i < Count; ++i)
            if (cancel_[size_t(i)])
                index = i;
    }
    // A disabled button leaves the key to the focused widget. That happens when Save holds the
    // default while it is disabled.
    if (index < 0 || !buttons_[size_t(index)]->isEnabled())
        return false;
    // The click runs the same path as the mouse, through raiseClick(). Its listeners may close the
    // window, so no member is touched afterwards; true then keeps the key from the focused widget.
    buttons_[size_t(index)]->click();
    return true;
}

} // namespace qv
