#pragma once

#include <QIcon>
#include <QPixmap>

namespace qv
{

// The main window's pictures, drawn by the program itself.

// The tool bar image list (also the navigation tree's), 1 to 16; a null
// icon for any other number. 2 a check mark over a sheet, 3 a hand signing a
// sheet, 4 a scroll with a pen, 10 a hand holding a folder tree, 11 a
// standing person, 12 a stopwatch over a ruler, 13 an organisation chart,
// 15 a magnifying glass.
QIcon ToolbarPicture(int number);

// The status bar's bitmaps 106 to 110, 16 x 16 on a light grey ground: 106
// an information sign, 107 a red exclamation mark, 108 a person, 109 an
// empty in-tray, 110 the in-tray holding papers. A null pixmap for any other
// number.
QPixmap StatusBitmap(int number);

} // namespace qv
