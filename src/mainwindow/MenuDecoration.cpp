#include "MenuDecoration.h"

#include "Pictures.h"
#include "platform/Colors.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStyle>

namespace qv
{

namespace
{

MainMenuDecorator& decoratorSlot()
{
    static MainMenuDecorator decorator;
    return decorator;
}

QIcon standard(QStyle::StandardPixmap which)
{
    return QApplication::style()->standardIcon(which);
}

QList<QMenu*> allMenus(QMainWindow* window)
{
    return window->menuBar()->findChildren<QMenu*>();
}

// Qt's menus do not highlight a disabled entry; the pointer over one still
// says so, as menu help for a disabled entry.
class DisabledEntryWatcher : public QObject
{
public:
    DisabledEntryWatcher(QObject* parent, MainMenuHelp help)
        : QObject(parent), help_(std::move(help))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove) {
            auto* menu = static_cast<QMenu*>(watched);
            const auto* move = static_cast<QMouseEvent*>(event);
            QAction* action = menu->actionAt(move->position().toPoint());
            if (action != last_) {
                last_ = action;
                if (action && !action->isEnabled() && !action->isSeparator())
                    help_(action->text(), action->statusTip(), false);
            }
        }
        return false;
    }

private:
    MainMenuHelp help_;
    QAction* last_ = nullptr;
};

} // namespace

CaptionParts SplitCaption(const QString& caption)
{
    CaptionParts parts;
    const int first = caption.indexOf(QLatin1Char('|'));
    const int second = first >= 0 ? caption.indexOf(QLatin1Char('|'), first + 1) : -1;
    if (first < 0 || second < 0) {
        parts.text = caption;
        return parts;
    }
    parts.checkMark = caption.left(first).startsWith(QLatin1Char('#'));
    parts.help = caption.mid(first + 1, second - first - 1);
    parts.text = caption.mid(second + 1);
    return parts;
}

const MainMenuImages& MenuImages()
{
    static const MainMenuImages images{
        {"Cost-&Benefit", ToolbarPicture(2)},
        {"C&lient", ToolbarPicture(11)},
        {"P&roperties...", standard(QStyle::SP_ComputerIcon)},
        {"&Contract", ToolbarPicture(4)},
        {"Import/Export Vokt", standard(QStyle::SP_DriveNetIcon)},
        {"&Import/Export Data", standard(QStyle::SP_BrowserReload)},
        {"S&ecurity", ToolbarPicture(7)},
        {"&Notes", ToolbarPicture(8)},
        {"Pro&jects", ToolbarPicture(13)},
        {"&Proposal", ToolbarPicture(3)},
        {"&Go To...", ToolbarPicture(15)},
        {"Tickler", ToolbarPicture(12)},
        {"&Tip", standard(QStyle::SP_MessageBoxInformation)},
        {"&Vendor", ToolbarPicture(10)},
        {"&Contents", standard(QStyle::SP_DialogHelpButton)},
        {"&Create Report", standard(QStyle::SP_FileDialogDetailedView)},
        {"&Printer", standard(QStyle::SP_FileDialogContentsView)},
        {"E&xit", standard(QStyle::SP_DialogCloseButton)},
        {"&Look-up Items", standard(QStyle::SP_FileDialogListView)},
        {"&Audit Information", ToolbarPicture(15)},
    };
    return images;
}

int MenuImageIndex(const MainMenuImages& images, const QString& text)
{
    if (text.isEmpty())
        return -1;
    for (int i = 0; i < images.size(); ++i) {
        const QString& tag = images[i].first;
        const int n = int(qMin(tag.size(), text.size()));
        if (tag.left(n).compare(text.left(n), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void SetMainMenuDecorator(MainMenuDecorator decorator)
{
    decoratorSlot() = std::move(decorator);
}

const MainMenuDecorator& CurrentMainMenuDecorator()
{
    return decoratorSlot();
}

void DecorateMenusPlainly(QMainWindow* window, const MainMenuHelp& help,
                          const MainMenuImages& images)
{
    const auto actions = window->menuBar()->findChildren<QAction*>();
    for (QAction* action : actions) {
        const QVariant stored = action->property("Caption");
        if (!stored.isValid() || action->isSeparator())
            continue;
        const CaptionParts parts = SplitCaption(stored.toString());
        action->setText(parts.text);
        // A submenu heading gives no menu help of its own.
        if (!action->menu())
            action->setStatusTip(parts.help);
        // Top-level entries carry no pictures.
        if (action->property("TopLevel").toBool())
            continue;
        const int image = MenuImageIndex(images, parts.text);
        if (image >= 0)
            action->setIcon(images[image].second);
    }
    if (!help)
        return;
    for (QMenu* menu : allMenus(window)) {
        auto* watcher = new DisabledEntryWatcher(menu, help);
        watcher->setObjectName(QStringLiteral("qt_menu_help_watcher"));
        menu->installEventFilter(watcher);
        QObject::connect(menu, &QMenu::hovered, window, [help](QAction* action) {
            if (action->menu()) {
                help(QString(), QString(), true);
                return;
            }
            help(action->text(), action->statusTip(), action->isEnabled());
        });
    }
}

void SetPlainMenuFont(QMainWindow* window, const QString& fontName, int fontSize,
                      std::uint32_t foreColor)
{
    QFont font(fontName);
    font.setPointSize(fontSize);
    const QColor color = toQColor(foreColor);
    auto style = [&](QWidget* w) {
        w->setFont(font);
        QPalette pal = w->palette();
        pal.setColor(QPalette::WindowText, color);
        pal.setColor(QPalette::ButtonText, color);
        pal.setColor(QPalette::Text, color);
        w->setPalette(pal);
    };
    style(window->menuBar());
    for (QMenu* menu : allMenus(window))
        style(menu);
}

void UndecorateMenusPlainly(QMainWindow* window)
{
    const auto actions = window->menuBar()->findChildren<QAction*>();
    for (QAction* action : actions) {
        const QVariant stored = action->property("Caption");
        if (!stored.isValid())
            continue;
        // The shown text and help stay: they are what assistive technology
        // reads.
        action->setIcon(QIcon());
    }
    for (QMenu* menu : allMenus(window)) {
        QObject::disconnect(menu, &QMenu::hovered, window, nullptr);
        delete menu->findChild<QObject*>(QStringLiteral("qt_menu_help_watcher"),
                                         Qt::FindDirectChildrenOnly);
    }
}

} // namespace qv
