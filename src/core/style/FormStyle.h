#pragma once

class QWidget;

namespace qv
{

// Which groups of controls ApplyFontSettings styles.
enum FontMode { FontModeInputs = 0, FontModeLabels = 1, FontModeAll = 2 };

// Gives the controls of a window the user's fonts and text colours, chosen by
// the first three letters of the control's name (case counts): text inputs
// ("txt", "cmb", "msk", "wwD", "wwI") take the first font record, labels
// ("lbl", "chk", and "opt" in mode 2) the second, lists ("lsv", "Lis", "trv")
// the third. Mode 0 styles inputs only, 1 labels only, 2 all three groups;
// any other mode nothing. The controls of the window's own frames and
// containers are included; those inside a page control ("ctl...") or inside
// another window are not. A control whose dynamic property "AutoSize" is true
// (one laid out at the size of its caption) takes the size its caption needs
// in the new font, keeping its top left corner, so the font never cuts it.
// Never fails.
void ApplyFontSettings(int mode, QWidget* window);

// Loads the fonts the user's font records name (each also in bold), so that
// the first window styled with them does not stop to find and open them.
// Called once the main window is shown. Never fails.
void LoadFontSettings();

// Gives the window and its frames, scroll containers, labels, check boxes,
// user controls and option buttons ("fra", "SSS", "lbl", "chk", "ctl", "opt")
// the background colour FormColor. Never fails.
void ApplyFormColor(QWidget* window);

// Sets a control's background colour: through its "BackColor" property when
// it declares one (a colour, or a stored colour value), else its palette.
void SetBackColor(QWidget* control, unsigned int colorValue);

} // namespace qv
