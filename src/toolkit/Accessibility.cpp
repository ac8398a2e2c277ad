#include "Accessibility.h"

#include "menus/MenuItemAccessible.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>

namespace qv
{

namespace
{

AccessibleChangeSpy& changeSpy()
{
    static AccessibleChangeSpy spy;
    return spy;
}

// "&Save" reads "Save"; "&&" stays as one "&".
QString withoutMnemonics(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&')) {
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('&'))
                out += text.at(++i);
            continue;
        }
        out += text.at(i);
    }
    return out;
}

// A button read as Qt reads one, but whose press or toggle does what a click
// does. Qt toggles a check box or an option button without a click, so what
// a window does on the click (a group's boxes checked with the box for all
// of them, Apply enabled) never ran for a screen reader.
class ButtonAccessible : public QAccessibleWidget
{
public:
    explicit ButtonAccessible(QAbstractButton* button)
        : QAccessibleWidget(button, QAccessible::PushButton)
    {
    }

    QAccessible::Role role() const override
    {
        if (button()->isCheckable())
            return button()->autoExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
        return QAccessible::PushButton;
    }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name: {
            const QString name = button()->accessibleName();
            return name.isEmpty() ? withoutMnemonics(button()->text()) : name;
        }
        case QAccessible::Accelerator:
            return button()->shortcut().toString(QKeySequence::NativeText);
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.pressed = button()->isDown();
        s.checkable = button()->isCheckable();
        s.checked = button()->isChecked();
        if (const auto* box = qobject_cast<const QCheckBox*>(button());
            box && box->checkState() == Qt::PartiallyChecked)
            s.checkStateMixed = true;
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (widget()->isEnabled())
            names << clickAction();
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override
    {
        if (!widget()->isEnabled())
            return;
        // What the button runs may wait for the user (a box of its own, a
        // menu's own event loop): the caller, a screen reader waiting on
        // the bus, gets its answer first.
        if (name == pressAction() || name == toggleAction())
            QTimer::singleShot(0, button(), &QAbstractButton::click);
        else
            QAccessibleWidget::doAction(name);
    }

    QStringList keyBindingsForAction(const QString& name) const override
    {
        if ((name == pressAction() || name == toggleAction()) && !button()->shortcut().isEmpty())
            return {button()->shortcut().toString(QKeySequence::NativeText)};
        return QAccessibleWidget::keyBindingsForAction(name);
    }

protected:
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
    // A check box or an option button toggles; any other button is pressed.
    QString clickAction() const { return button()->isCheckable() ? toggleAction() : pressAction(); }
};

// A tool button, read as a button but for a split button (its face runs a
// command, its arrow drops a menu): Qt offers only the menu (twice), so a
// screen reader user could never run the command. Here pressing does what a
// click does and the menu is the second action. Every tool button is
// answered here, split or not: what Qt is told about a button is settled the
// first time it asks, which may come before the button is made a split one.
class ToolButtonAccessible : public ButtonAccessible
{
public:
    explicit ToolButtonAccessible(QToolButton* button) : ButtonAccessible(button) {}

    QAccessible::Role role() const override
    {
        return toolButton()->menu() ? QAccessible::ButtonMenu : ButtonAccessible::role();
    }

    QString text(QAccessible::Text t) const override
    {
        QString name = ButtonAccessible::text(t);
        if (t == QAccessible::Name && name.isEmpty() && toolButton()->defaultAction())
            name = withoutMnemonics(toolButton()->defaultAction()->text());
        return name;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = ButtonAccessible::state();
        s.hasPopup = toolButton()->menu() != nullptr;
        s.hotTracked = toolButton()->autoRaise();
        return s;
    }

    // The drop-down menu is the button's one child, as Qt has it.
    int childCount() const override { return toolButton()->menu() ? 1 : 0; }

    QAccessibleInterface* child(int index) const override
    {
        return index == 0 && toolButton()->menu()
                   ? QAccessible::queryAccessibleInterface(toolButton()->menu())
                   : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && toolButton()->menu() && child->object() == toolButton()->menu() ? 0 : -1;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (widget()->isEnabled()) {
            // A button that only drops its menu has nothing else to press.
            if (!toolButton()->menu() || toolButton()->popupMode() != QToolButton::InstantPopup)
                names << clickAction();
            if (toolButton()->menu())
                names << showMenuAction();
        }
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override
    {
        if (widget()->isEnabled() && name == showMenuAction())
            QTimer::singleShot(0, toolButton(), &QToolButton::showMenu);
        else
            ButtonAccessible::doAction(name);
    }

private:
    QToolButton* toolButton() const { return static_cast<QToolButton*>(widget()); }
};

// A window of its own: one the window manager frames, not a pop-up, tip or
// splash.
bool framedWindow(const QWidget* w)
{
    if (!w->isWindow())
        return false;
    switch (w->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Drawer:
    case Qt::Tool:
        return true;
    default:
        return false;
    }
}

// A plain widget: Qt reads every one as a filler ("client"), also one shown
// as a window of its own, so a screen reader never announces that window.
// The role is worked out when asked: a widget may become a window after Qt
// first described it. Its name, the caption, is Qt's rule for windows.
class PlainWidgetAccessible : public QAccessibleWidget
{
public:
    explicit PlainWidgetAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Client) {}

    QAccessible::Role role() const override
    {
        if (!framedWindow(widget()))
            return QAccessibleWidget::role();
        return widget()->windowType() == Qt::Dialog || widget()->windowType() == Qt::Sheet
                   ? QAccessible::Dialog
                   : QAccessible::Window;
    }
};

QAccessibleInterface* widgetFactory(const QString& key, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (key == QLatin1String("QToolButton"))
        return new ToolButtonAccessible(static_cast<QToolButton*>(object));
    if (key == QLatin1String("QCheckBox") || key == QLatin1String("QRadioButton"))
        return new ButtonAccessible(static_cast<QAbstractButton*>(object));
    // Only where Qt itself would answer with a bare widget: classes Qt knows
    // better (labels, lists, dialogs, the main window) keep Qt's answer.
    if (key == QLatin1String("QWidget"))
        return new PlainWidgetAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

void InstallAccessibility()
{
    InstallMenuItemAccessibility();
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(widgetFactory);
    InstallStockViewAccess();
}

QString LabelShownText(const QLabel* label)
{
    if (!label)
        return {};
    const QString text = label->text();
    const Qt::TextFormat format = label->textFormat();
    if (format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text))) {
        QTextDocument document;
        document.setHtml(text);
        return document.toPlainText();
    }
    return label->buddy() ? withoutMnemonics(text) : text;
}

namespace
{

// The label among a drop-down's siblings that names it: where a reader
// looks for its caption.
QLabel* captionLabelOf(const QComboBox* combo)
{
    const auto labels = combo->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    for (QLabel* label : labels)
        if (label->buddy() == combo)
            return label;
    return nullptr;
}

} // namespace

void SetDropDownCaption(QComboBox* combo, const QString& caption)
{
    if (!combo)
        return;
    combo->setAccessibleName(caption);
    if (!combo->parentWidget())
        return;
    // Given again, the label made before takes the new caption.
    if (QLabel* made = captionLabelOf(combo);
        made && made->objectName() == combo->objectName() + QStringLiteral("Caption") &&
        made->isHidden()) {
        made->setText(caption);
        return;
    }
    auto* label = new QLabel(caption, combo->parentWidget());
    label->setObjectName(combo->objectName() + QStringLiteral("Caption"));
    label->setBuddy(combo);
    label->hide();
    // It goes with its drop-down, which may leave its form first.
    QObject::connect(combo, &QObject::destroyed, label, &QObject::deleteLater);
}

void GiveDropDownItsCaption(QComboBox* combo)
{
    if (!combo || combo->accessibleName().isEmpty() || !combo->parentWidget() ||
        captionLabelOf(combo))
        return;
    // A frame of its own with a title (a report's criteria) names it too.
    if (const auto* box = qobject_cast<const QGroupBox*>(combo->parentWidget());
        box && !box->title().trimmed().isEmpty())
        return;
    SetDropDownCaption(combo, combo->accessibleName());
}

void SetOutcomeText(QLabel* label, const QString& text)
{
    if (!label)
        return;
    // A name of its own ("Status") would stand in for the text for good; Qt
    // reads a label without one by its text, also after later changes.
    if (!label->accessibleName().isEmpty())
        label->setAccessibleName(QString());
    if (label->text() == text)
        return;
    // Qt announces the new name of a label without a name of its own.
    label->setText(text);
    if (const AccessibleChangeSpy& spy = changeSpy())
        spy(label, QAccessible::NameChanged);
}

void setAccessibleChangeSpy(AccessibleChangeSpy spy)
{
    changeSpy() = std::move(spy);
}

} // namespace qv
