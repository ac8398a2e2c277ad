#pragma once

#include <QIcon>
#include <QList>
#include <QPair>
#include <QString>
#include <cstdint>
#include <functional>

class QMainWindow;

namespace qv
{

// What a stored menu caption holds: "|help|text" carries a help text between
// the bars and the shown text after them; a "#" before the first bar marks
// an entry drawn with a check mark.
struct CaptionParts {
    QString text;
    QString help;
    bool checkMark = false;
};
CaptionParts SplitCaption(const QString& caption);

// The menu image list in index order: a tag and its picture. An entry shows
// the first image whose tag agrees with its shown text, ignoring case, over
// the length of the shorter of the two.
using MainMenuImages = QList<QPair<QString, QIcon>>;
const MainMenuImages& MenuImages();
// The 0-based index of the image an entry's shown text takes, or -1.
int MenuImageIndex(const MainMenuImages& images, const QString& text);

// Told the highlighted entry's text, its help text and whether it is enabled.
using MainMenuHelp =
    std::function<void(const QString& menuText, const QString& menuHelp, bool enabled)>;

// The component that draws the main window's menus. Until one is set, the
// menus are decorated through Qt's own menus (DecorateMenusPlainly). The
// main window calls `install` once while it loads (never with "-SUBCLASS"),
// then `setFont` with the menu font and text colour, and `remove` while it
// unloads. The actions show their captions as text; the stored form stays in
// the dynamic property "Caption" for it.
struct MainMenuDecorator {
    std::function<bool(QMainWindow*, const MainMenuHelp&, const MainMenuImages&)> install;
    std::function<void(QMainWindow*, const QString& fontName, int fontSize,
                       std::uint32_t foreColor)>
        setFont;
    std::function<void(QMainWindow*)> remove;
};
void SetMainMenuDecorator(MainMenuDecorator decorator);
const MainMenuDecorator& CurrentMainMenuDecorator();

// The plain decoration: every action of the window's menus with a stored
// caption (dynamic property "Caption") shows its text, takes its image and
// its help as its status tip; help reaches `help` as entries are hovered.
void DecorateMenusPlainly(QMainWindow* window, const MainMenuHelp& help,
                          const MainMenuImages& images);
void SetPlainMenuFont(QMainWindow* window, const QString& fontName, int fontSize,
                      std::uint32_t foreColor);
// Takes the pictures and the menu help off again.
void UndecorateMenusPlainly(QMainWindow* window);

} // namespace qv
