/*
 * Styles a window by walking its child widgets into one flat list and matching the first three
 * letters of each object name against fixed sets. Fonts and text colours come from the records in
 * FontSettings, the background from FormColor. A colour goes through a property the control
 * declares, or else through its palette. Loading fonts ahead uses the same font builder as the
 * styling.
 */
#include "FormStyle.h"

#include "core/Globals.h"
#include "platform/Colors.h"

#include <QFont>
#include <QFontMetrics>
#include <QMdiSubWindow>
#include <QMetaProperty>
#include <QWidget>

namespace qv
{

namespace
{

bool hasPrefix(const QString& name, std::initializer_list<const char*> prefixes)
{
    // Compared whole, so only prefixes of exactly three letters can match; a shorter name equals
    // none of them.
    const QString head = name.left(3);
    for (const char* p : prefixes) {
        if (head == QLatin1String(p))
            return true;
    }
    return false;
}

// The window's controls in order: its frames and containers are walked into,
// a page control ("ctl...") counts as one control, and windows it hosts (child
// windows, dialogs) are not its controls.
void collectControls(QWidget* parent, QList<QWidget*>& out)
{
    const auto children = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        if (child->isWindow() || qobject_cast<QMdiSubWindow*>(child))
            continue;
        // A container is listed before what it holds, so a child gets its own style after its
        // parent's has been passed down.
        out.append(child);
        if (!child->objectName().startsWith(QLatin1String("ctl")))
            collectControls(child, out);
    }
}

QFont fontOf(const FontSetting& record)
{
    QFont font(record.FontName);
    // QFont takes no size of zero or less; such a record keeps the size QFont starts with.
    if (record.FontSize > 0)
        font.setPointSize(record.FontSize);
    font.setBold(record.FontBold);
    font.setItalic(record.FontItalic);
    // Set although off by default: an attribute set here is not inherited from the parent widget's
    // font.
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

void applyFont(QWidget* control, const FontSetting& record)
{
    control->setFont(fontOf(record));
    if (control->property("AutoSize").toBool())
        control->resize(control->sizeHint());
    const QColor color = toQColor(record.FontColor);
    // Finds only properties the class declares; a dynamic one of this name is missed and the
    // palette is used.
    const int fore = control->metaObject()->indexOfProperty("ForeColor");
    if (fore >= 0) {
        const QMetaProperty p = control->metaObject()->property(fore);
        // setProperty() does not turn a plain number into a QColor, so the declared type decides
        // which form is written.
        if (p.metaType().id() == QMetaType::QColor)
            control->setProperty("ForeColor", color);
        else
            control->setProperty("ForeColor", QVariant::fromValue(record.FontColor));
        return;
    }
    // Labels draw their text with WindowText, inputs with Text and buttons with ButtonText, so all
    // three are set.
    QPalette pal = control->palette();
    pal.setColor(QPalette::WindowText, color);
    pal.setColor(QPalette::Text, color);
    pal.setColor(QPalette::ButtonText, color);
    control->setPalette(pal);
}

} // namespace

void SetBackColor(QWidget* control, unsigned int colorValue)
{
    const QColor color = toQColor(colorValue);
    const int back = control->metaObject()->indexOfProperty("BackColor");
    if (back >= 0) {
        const QMetaProperty p = control->metaObject()->property(back);
        if (p.metaType().id() == QMetaType::QColor)
            control->setProperty("BackColor", color);
        else
            control->setProperty("BackColor", QVariant::fromValue(colorValue));
        return;
    }
    QPalette pal = control->palette();
    pal.setColor(QPalette::Window, color);
    control->setPalette(pal);
    // Without this a plain child widget leaves its background unpainted and the parent shows
    // through.
    control->setAutoFillBackground(true);
}

void LoadFontSettings()
{
    // A font is looked up and opened the first time text is measured in it:
    // a few milliseconds each, which would otherwise fall on the first
    // window the user opens.
    for (const FontSetting& record : FontSettings) {
        QFont font = fontOf(record);
        for (const bool bold : {false, true}) {
            font.setBold(bold);
            (void)QFontMetrics(font).horizontalAdvance(QLatin1Char('x'));
        }
    }
}

void ApplyFontSettings(int mode, QWidget* window)
{
    if (!window || mode < FontModeInputs || mode > FontModeAll)
        return;
    QList<QWidget*> controls;
    collectControls(window, controls);
    for (QWidget* control : controls) {
        const QString name = control->objectName();
        const bool input = hasPrefix(name, {"txt", "cmb", "msk", "wwD", "wwI"});
        if (mode == FontModeInputs) {
            if (input)
                applyFont(control, FontSettings[FontTextBoxes]);
        } else if (mode == FontModeLabels) {
            if (hasPrefix(name, {"lbl", "chk"}))
                applyFont(control, FontSettings[FontLabels]);
        } else if (input) {
            // Only FontModeAll gets this far, since the check at the top lets just three modes in.
            applyFont(control, FontSettings[FontTextBoxes]);
        } else if (hasPrefix(name, {"lbl", "chk", "opt"})) {
            applyFont(control, FontSettings[FontLabels]);
        } else if (hasPrefix(name, {"lsv", "Lis", "trv"})) {
            applyFont(control, FontSettings[FontLists]);
        }
    }
}

void ApplyFormColor(QWidget* window)
{
    if (!window)
        return;
    QList<QWidget*> controls;
    collectControls(window, controls);
    for (QWidget* control : controls) {
        if (hasPrefix(control->objectName(), {"fra", "SSS", "lbl", "chk", "ctl", "opt"}))
            SetBackColor(control, FormColor);
    }
    // collectControls() lists what is inside the window, not the window itself.
    SetBackColor(window, FormColor);
}

} // namespace qv
