/*
 * Wraps one list view in a widget and turns a double-click or Enter on a row into the Change
 * signal with that row's key. The list's events arrive in eventFilter, which passes them to
 * listDoubleClicked or listKeyReleased, and both ask chosenRow which row is meant. Columns have to
 * be set before rows are added, because SetColumns empties the list. The sort state is held as
 * properties on the list itself, where sortKey and sortOrder read it.
 */
#include "ctlLV.h"

#include "core/Globals.h"
#include "core/style/ListViewHelpers.h"
#include "ctlAMDCButton2.h"
#include "platform/Colors.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>

namespace qv
{

ctlLV::ctlLV(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("fraListview"));
    // SetColor changes the palette's Window colour, which is painted as this widget's background
    // only with this flag on.
    setAutoFillBackground(true);
    lstRecords_ = new RowListView(this);
    lstRecords_->setObjectName(QStringLiteral("lstRecords"));
    lstRecords_->setAccessibleName(QStringLiteral("Records"));
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    lstRecords_->setFont(f);
    // Both objects are watched because a scrolling view gets its mouse events on the viewport and
    // its key events on itself.
    lstRecords_->installEventFilter(this);
    lstRecords_->viewport()->installEventFilter(this);
    resize(4140 / 15, 2565 / 15);
}

ctlLV::~ctlLV()
{
    buttons_ = nullptr;
}

void ctlLV::SetControls(QWidget* /*scroll*/, ctlAMDCButton2* buttons)
{
    // Held through a QPointer: the page does not own the bar, and the pointer turns null if the
    // bar is destroyed first.
    buttons_ = buttons;
}

void ctlLV::Clear()
{
    // Rows go, the columns the window added stay.
    rows()->clear();
    lstRecords_->update();
}

void ctlLV::Refresh()
{
    update();
    lstRecords_->viewport()->update();
}

void ctlLV::SetColor()
{
    QPalette p = palette();
    p.setColor(QPalette::Window, toQColor(FormColor));
    // The list draws on its own base colour, which this leaves alone.
    setPalette(p);
}

void ctlLV::SetFont()
{
    const FontSetting& s = FontSettings[FontLists];
    QFont f = lstRecords_->font();
    f.setBold(s.FontBold);
    // An empty name, or a size of zero or less, keeps what the font already has; bold and italic
    // are taken over in any case.
    if (!s.FontName.isEmpty())
        f.setFamily(s.FontName);
    if (s.FontSize > 0)
        f.setPointSize(s.FontSize);
    f.setItalic(s.FontItalic);
    lstRecords_->setFont(f);
    QPalette p = lstRecords_->palette();
    p.setColor(QPalette::Text, toQColor(s.FontColor));
    lstRecords_->setPalette(p);
}

RowListColumn ctlLV::Column(const QString& caption, Qt::Alignment alignment)
{
    return {caption, alignment, SortAs::TextNoCase, {}};
}

void ctlLV::SetColumns(std::vector<RowListColumn> columns)
{
    // The rows go before the columns change, so no row is left with cells made for other columns.
    rows()->clear();
    rows()->setColumns(std::move(columns));
}

void ctlLV::SetColumns(const QStringList& captions)
{
    std::vector<RowListColumn> columns;
    columns.reserve(std::size_t(captions.size()));
    for (const QString& caption : captions)
        columns.push_back(Column(caption));
    SetColumns(std::move(columns));
}

int ctlLV::AddRow(const QStringList& texts, const QString& key, int image)
{
    RowCells::Builder cells;
    for (const QString& text : texts)
        cells.addText(QStringView(text));
    return rows()->addRow(RowListRow{key, cells.take(), image});
}

void ctlLV::SortListView(int column)
{
    // The qv:: prefix is needed: this member hides the namespace function of the same name.
    qv::SortListView(lstRecords_, column);
}

int ctlLV::sortKey() const
{
    // A list never sorted stands on its first column, ascending.
    return lstRecords_->property("SortKey").toInt();
}

Qt::SortOrder ctlLV::sortOrder() const
{
    // A property never set converts to 0, so an unsorted list answers ascending.
    return lstRecords_->property("SortOrder").toInt() == 0 ? Qt::AscendingOrder
                                                           : Qt::DescendingOrder;
}

void ctlLV::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The list overlaps the control's edges a little, so no border shows.
    lstRecords_->setGeometry(0, 0, width() + 1, height() + 1);
    update();
}

int ctlLV::chosenRow() const
{
    const int row = lstRecords_->currentRow();
    // Current and selected are separate states in Qt: a row can stay current after its selection
    // is cleared. Asking for both keeps Change from naming a row that is not highlighted.
    if (row < 0 || !lstRecords_->selectionModel()->isRowSelected(row, QModelIndex()))
        return -1;
    return row;
}

QString ctlLV::changeKey(int row) const
{
    return rows()->key(row);
}

void ctlLV::listDoubleClicked()
{
    const int row = rows()->size() == 0 ? -1 : chosenRow();
    // An empty list and a list without a chosen row both end here, with the focus on the list and
    // no signal.
    if (row < 0) {
        if (lstRecords_->isVisible())
            lstRecords_->setFocus();
        return;
    }
    emit Change(changeKey(row));
}

void ctlLV::listKeyReleased(int key)
{
    if (rows()->size() == 0)
        return;
    // Key_Return is the main key and Key_Enter the one on the keypad.
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    const int row = chosenRow();
    if (row >= 0)
        emit Change(changeKey(row));
}

bool ctlLV::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lstRecords_->viewport() && event->type() == QEvent::MouseButtonDblClick)
        listDoubleClicked();
    else if (watched == lstRecords_ && event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        // A key held down can send repeated releases; skipping them gives one Change for one
        // press.
        if (!key->isAutoRepeat())
            listKeyReleased(key->key());
    }
    // The event is not consumed, so the list still handles the click or key itself.
    return QWidget::eventFilter(watched, event);
}

} // namespace qv
