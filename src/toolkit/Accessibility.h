#pragma once

#include <QAccessible>
#include <QString>
#include <functional>

class QComboBox;
class QLabel;
class QObject;

namespace qv
{

// What assistive technology is told about the program's windows and
// controls where Qt's own answer misleads a screen reader. Once installed
// (installing again does nothing):
// - every menu item reads as InstallMenuItemAccessibility describes;
// - a split tool-bar button (its face runs a command, its arrow drops a
//   menu) offers "Press", doing what a click does, before "ShowMenu";
// - a window of its own that is neither a dialog class nor the main
//   window (a tool window, a wizard, a criteria window) reads as a window,
//   or a dialog when it is one, by its caption, not as a filler;
// - a list or tree made of Qt's own item views offers, on each row, what a
//   click and a double click do and, on each heading, what a click does
//   (InstallStockViewAccess).
void InstallAccessibility();
void InstallStockViewAccess();

// The text a label shows as a screen reader should read it: rich text as
// plain text, mnemonic markers ("&") left out.
QString LabelShownText(const QLabel* label);

// Gives a drop-down with no label of its own (one caption for it and the
// field beside it, or a heading above it) the caption a screen reader reads.
// A drop-down's accessible name is the value it shows, and its caption the
// label it is the buddy of: a label is made for it, not shown, beside it
// (it must be placed on its form first).
void SetDropDownCaption(QComboBox* combo, const QString& caption);

// The same for a drop-down placed with no label naming it and not in a
// titled frame of its own: its accessible name, where it has one, becomes
// its caption.
void GiveDropDownItsCaption(QComboBox* combo);

// Shows an outcome ("Export successful!", a count, the record chosen) in a
// label: the label's accessible name becomes the text and the change is
// announced, so a screen reader user hears what a sighted user sees.
void SetOutcomeText(QLabel* label, const QString& text);

// Tests see every change announced for a label shown through
// SetOutcomeText, also where no assistive technology listens (nullptr stops
// it).
using AccessibleChangeSpy = std::function<void(QObject*, QAccessible::Event)>;
void setAccessibleChangeSpy(AccessibleChangeSpy spy);

} // namespace qv
