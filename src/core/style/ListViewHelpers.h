#pragma once

#include <QAbstractItemView>

#include <cstdint>
#include <functional>

class QHeaderView;
class QKeyEvent;
class QPainter;
class QTreeView;
class QWidget;

namespace qv
{

class RowListView;

// Report-style lists are tree views without decoration, or (the long lists)
// views of whole rows, RowListView. Their sort state lives in the dynamic
// properties "SortKey" (zero-based column, 0 at first) and "SortOrder" (0
// ascending, 1 descending), so that it survives Qt's own handling of header
// clicks.

// Sorts a list by the clicked column (`column` is one-based): the current sort
// column flips its direction, any other column sorts ascending. The list
// then keeps its rows sorted by the text of that column.
void SortListView(QTreeView* list, int column);
void SortListView(RowListView* list, int column);

// Fits every column to its contents and header; the last one also fills the
// remaining width. With `hideFirstColumn` the first column (a key the user
// need not see) gets width 0 when the list has more than one column. A
// failure is reported through the error handler ("AutosizeListView").
void AutosizeListView(QTreeView* list, bool hideFirstColumn);
void AutosizeListView(RowListView* list, bool hideFirstColumn);

// The width a column needs to show its header caption whole in the header's
// font, room for the sort indicator included (a list sorts on any header
// click); 0 for a hidden column or a blank caption.
int HeaderCaptionWidth(const QHeaderView* header, int logical);

// The rule every report-style list keeps: a column the list shows is never
// narrower than its header caption needs, whatever width it was given (a
// designed width in twips, a resize from code or a drag). A column of width
// 0 stays hidden. It holds from the call on, also after a change of font or
// columns, and reads no rows: a long list sizes as quickly as a short one.
// Calling it again changes nothing.
void KeepHeaderCaptionsWhole(QHeaderView* header);

// Alternating row colours behind a list, as stored colour values. The list
// draws them itself: `pictureBox` is not needed and may be nullptr.
void SetListViewBands(QTreeView* list, QWidget* pictureBox, std::uint32_t firstColor,
                      std::uint32_t secondColor);
void SetListViewBands(RowListView* list, QWidget* pictureBox, std::uint32_t firstColor,
                      std::uint32_t secondColor);

// Along the bottom of a list's viewport, why rows are missing where a list
// read from the database cannot be read: the server could not be reached,
// and the list is read again with the user's next step.
void DrawUnreachableBand(QPainter& painter, const QWidget* viewport);

// The first row a view of rows of one height shows so that `row` stands as
// the hint asks, from `first` shown and `fit` rows that fit.
int TopRowFor(QAbstractItemView::ScrollHint hint, int row, int first, int fit);

// For a view whose scroll bar counts rows: rows that join above the current
// row while it is in sight, or else above the rows in sight (those of a list
// counted while the user looks further down), leave what the user looks at
// in place, the view scrolled down by as many rows.
void KeepSightWhenRowsJoin(QAbstractItemView* view, const QAbstractItemModel* rows,
                           std::function<int()> rowsOnScreen);

// Whether a key types letters, digits or signs (a space among them) into a
// list's search, with no Ctrl, Alt or Meta held, rather than moving in it,
// choosing or acting.
bool TypesLetters(const QKeyEvent& key);
// Whether a key pressed after letters typed into a list's search acts on a
// row (Enter, an arrow, Delete...): not a letter, nor a key that only
// changes the next one (Shift, Ctrl...).
bool ActsOnARow(const QKeyEvent& key);

} // namespace qv
