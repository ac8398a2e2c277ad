#include "ctlLV.h"

#include "core/Globals.h"
#include "ctlAMDCButton2.h"
#include "platform/Colors.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidget>

namespace qv
{

namespace
{

constexpr int kKeyRole = Qt::UserRole + 1;

// A row that sorts by its text without regard to case.
class ListRow : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& other) const override
    {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        return text(column).compare(other.text(column), Qt::CaseInsensitive) < 0;
    }
};

} // namespace

ctlLV::ctlLV(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("fraListview"));
    setAutoFillBackground(true);
    lstRecords_ = new QTreeWidget(this);
    lstRecords_->setObjectName(QStringLiteral("lstRecords"));
    lstRecords_->setAccessibleName(QStringLiteral("Records"));
    lstRecords_->setRootIsDecorated(false);
    lstRecords_->setUniformRowHeights(true);
    lstRecords_->setAllColumnsShowFocus(true);
    lstRecords_->setSelectionMode(QAbstractItemView::SingleSelection);
    lstRecords_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstRecords_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstRecords_->setColumnCount(0);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    lstRecords_->setFont(f);
    lstRecords_->header()->setSectionsClickable(true);
    connect(lstRecords_->header(), &QHeaderView::sectionClicked, this,
            [this](int section) { SortListView(section + 1); });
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
    buttons_ = buttons;
}

void ctlLV::Clear()
{
    // Rows go, the columns the window added stay.
    lstRecords_->clear();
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

QTreeWidgetItem* ctlLV::AddRow(const QStringList& texts, const QString& key)
{
    auto* item = new ListRow(lstRecords_, texts);
    setRowKey(item, key);
    return item;
}

void ctlLV::setRowKey(QTreeWidgetItem* item, const QString& key)
{
    if (item)
        item->setData(0, kKeyRole, key);
}

QString ctlLV::rowKey(const QTreeWidgetItem* item)
{
    return item ? item->data(0, kKeyRole).toString() : QString();
}

void ctlLV::SortListView(int column)
{
    const int k = column - 1;
    if (sortKey_ == k) {
        sortOrder_ = sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    } else {
        sortOrder_ = Qt::AscendingOrder;
        sortKey_ = k;
    }
    // Once sorted, the list stays sorted as rows are added.
    lstRecords_->setSortingEnabled(true);
    lstRecords_->sortByColumn(sortKey_, sortOrder_);
}

void ctlLV::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The list overlaps the control's edges a little, so no border shows.
    lstRecords_->setGeometry(0, 0, width() + 1, height() + 1);
    update();
}

void ctlLV::listDoubleClicked()
{
    QTreeWidgetItem* current = lstRecords_->currentItem();
    if (lstRecords_->topLevelItemCount() == 0 || !current || !current->isSelected()) {
        if (lstRecords_->isVisible())
            lstRecords_->setFocus();
        return;
    }
    emit Change(rowKey(current));
}

void ctlLV::listKeyReleased(int key)
{
    if (lstRecords_->topLevelItemCount() == 0)
        return;
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    QTreeWidgetItem* current = lstRecords_->currentItem();
    if (current && current->isSelected())
        emit Change(rowKey(current));
}

bool ctlLV::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lstRecords_->viewport() && event->type() == QEvent::MouseButtonDblClick)
        listDoubleClicked();
    else if (watched == lstRecords_ && event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat())
            listKeyReleased(key->key());
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace qv
