#pragma once
// A window's controls as they stand on screen, written down so that another
// process can show the same window built from plain Qt widgets: the least a
// window can do to show the same page. Each control in sight keeps its kind
// (label, line, combo, memo, button, group, tab bar, tree, scroll area or a
// plain container), its place and size, its text, its list items in sight
// and any font set on it. What the program does behind its controls (the
// records it reads, its lists' models) is left out, and so are icons.

#include <QByteArray>
#include <QString>

#include <functional>

class QComboBox;
class QWidget;

namespace qv::bench
{

// The controls of `window` in sight, for BuildBareCopy.
QByteArray DescribeControls(QWidget* window);

// A new top-level window of plain widgets laid out as `described`, not yet
// shown. `fillCombo` is given each combo with its accessible name and its
// text, to fill the list; a combo then shows its text, added to the list
// when the list does not hold it.
QWidget* BuildBareCopy(
    const QByteArray& described,
    const std::function<void(QComboBox*, const QString& name, const QString& text)>& fillCombo);

} // namespace qv::bench
