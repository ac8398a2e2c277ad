#pragma once

#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QProxyStyle>

class QGroupBox;

namespace qv
{

// The program's style: Qt's own, except for the program's picture in a child
// window's title bar and the standard pictures that the main window shows as
// it is built (the tool bar's arrow for the buttons that do not fit, the main
// menu's pictures, a child window's system menu and tab, a record window's
// buttons). Each size is read as it is first drawn. Qt reads those from its PNG files
// by asking every installed image plugin whether it knows the file, which
// loads them all, with their libraries, at each start; here they are read
// as the PNG files they are. Where the desktop names an icon theme of its
// own, Qt looks for its pictures there, as before.
class ProgramStyle : public QProxyStyle
{
    Q_OBJECT
public:
    ProgramStyle();

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
    // A group box's frame, which Qt's style draws from a PNG file of its
    // own, read here in the same way as the pictures: a record page's first
    // paint then loads no image plugin either.
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    // A combo box that carries kListBelowProperty drops its list below it.
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returned = nullptr) const override;

private:
    mutable QPixmap groupBoxFrame_;      // read when first drawn
    mutable QHash<int, QIcon> pictures_; // the standard pictures read so far
};

// A combo box with this property set drops its list below itself, a few
// rows long, rather than covering itself with one long menu that Qt sizes by
// measuring every row (every row of a table read). A property, not a style of
// the combo's own: giving each combo a style costs a whole polish of it.
inline constexpr char kListBelowProperty[] = "qvListBelow";

// Makes a group box a borderless frame: the program's style draws no frame
// for it. A style sheet would do the same, but would give the box and every
// control in it a style sheet style of its own, which costs a whole polish of
// each as the window is built, and more at each paint; it is used only where
// the program's style is not the application's.
void MakeBorderless(QGroupBox* box);

// The picture Qt's own style gives for `which` when no icon theme has one,
// read as PNG alone; a null icon for a picture this list does not hold.
QIcon StandardPicture(QStyle::StandardPixmap which, bool rightToLeft);

// The program's own picture: every window that has none of its own shows
// it (the application's window icon, and the style's picture for a child
// window's title bar, where Qt would show its own logo). Painted here, in
// 16, 32 and 48 pixels, so that no image file or plugin is read for it.
QIcon ProgramIcon();

// Makes the program's style the application's, with the program's picture.
void InstallProgramStyle();

} // namespace qv
