// The keyed tree's view: rows of uniform height over the rows its open nodes
// show, each drawn with its indentation, expand mark, picture and caption as
// a tree draws it, only while it is on screen.

#include "KeyedTree.h"
#include "KeyedTreeRows.h"

#include "core/style/ListViewHelpers.h"
#include "core/style/SqlRowSource.h"
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <utility>

namespace qv
{

void InstallKeyedTreeAccess();

KeyedTree::KeyedTree(QWidget* parent)
    : QAbstractItemView(parent), model_(new KeyedTreeModel(this)),
      rows_(new KeyedTreeRows(model_, this))
{
    InstallKeyedTreeAccess();
    model_->setView(this);
    setModel(rows_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setTabKeyNavigation(false);
    indentation_ = style()->pixelMetric(QStyle::PM_TreeViewIndentation, nullptr, this);
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (KeyedNode* node = nodeAtRow(index.row()))
            emit itemClicked(node, 0);
    });
    // The chosen node stays chosen when the rows are counted again.
    auto kept = std::make_shared<QString>();
    connect(rows_, &QAbstractItemModel::modelAboutToBeReset, this, [this, kept] {
        const QModelIndex at = currentIndex();
        const KeyedNode* node = at.isValid() ? model_->heldChild(rows_->entryAt(at.row()).parent,
                                                                 rows_->entryAt(at.row()).row)
                                             : nullptr;
        *kept = node ? node->key() : QString();
    });
    connect(rows_, &QAbstractItemModel::modelReset, this, [this, kept] {
        if (kept->isEmpty())
            return;
        const KeyedNode* node = model_->Held(*kept);
        // Its record gone: nothing stays chosen, and the keys go on from
        // where it stood.
        if (!node && aboveCurrent_.row >= 0)
            left_ = aboveCurrent_;
        const int row = rows_->rowOf(node);
        if (row >= 0)
            selectionModel()->setCurrentIndex(rows_->index(row),
                                              QItemSelectionModel::ClearAndSelect);
        kept->clear();
    });
    KeepSightWhenRowsJoin(this, rows_, [this] { return rowsOnScreen(); });
    // Nodes added or taken away (a record saved or deleted, an entry made)
    // move the scroll range and the rows from theirs down, which are drawn
    // again.
    const auto rowsCameOrWent = [this](const QModelIndex&, int first) {
        updateGeometries();
        const int y = (first - firstRowShown()) * rowHeight_;
        if (y < viewport()->height())
            viewport()->update(QRect(0, std::max(0, y), viewport()->width(),
                                     viewport()->height() - std::max(0, y)));
    };
    connect(rows_, &QAbstractItemModel::rowsInserted, this, rowsCameOrWent);
    connect(rows_, &QAbstractItemModel::rowsRemoved, this, rowsCameOrWent);
    fitRowHeight();
}

KeyedTree::~KeyedTree()
{
    // The model outlives the view's own teardown by a moment: it must not
    // reach a view that is gone.
    model_->setView(nullptr);
}

void KeyedTree::setImageList(const QList<QIcon>& icons)
{
    // Nodes show their picture from the list as they are drawn.
    model_->setImageList(icons);
    fitRowHeight();
    viewport()->update();
}

void KeyedTree::setExpandButtons(bool show)
{
    expandButtons_ = show;
    viewport()->update();
}

void KeyedTree::setRootIsDecorated(bool show)
{
    rootDecorated_ = show;
    viewport()->update();
}

void KeyedTree::setIndentation(int pixels)
{
    indentation_ = std::max(0, pixels);
    viewport()->update();
}

void KeyedTree::SetBold(KeyedNode* node, bool bold)
{
    if (node)
        node->setBold(bold);
}

int KeyedTree::indexOfTopLevelItem(const KeyedNode* node) const
{
    return node && !node->parent() && node->model() == model_ ? node->row() : -1;
}

KeyedNode* KeyedTree::nodeAtRow(int row) const
{
    const KeyedTreeRows::Entry e = rows_->entryAt(row);
    return e.parent ? model_->makeChild(e.parent, e.row) : nullptr;
}

int KeyedTree::rowOfNode(const KeyedNode* node) const
{
    return rows_->rowOf(node);
}

KeyedNode* KeyedTree::currentItem() const
{
    const QModelIndex at = currentIndex();
    return at.isValid() ? nodeAtRow(at.row()) : nullptr;
}

void KeyedTree::setCurrentItem(KeyedNode* node)
{
    if (!node || node->model() != model_) {
        selectionModel()->clear();
        return;
    }
    // A node hidden under closed ones is shown first, as a tree does.
    for (KeyedNode* p = node->parent(); p; p = p->parent())
        setNodeExpanded(p, true);
    const int row = rows_->rowOf(node);
    if (row >= 0)
        selectionModel()->setCurrentIndex(rows_->index(row), QItemSelectionModel::ClearAndSelect);
}

QList<KeyedNode*> KeyedTree::selectedItems() const
{
    QList<KeyedNode*> nodes;
    if (selectionModel())
        for (const QModelIndex& index : selectionModel()->selectedIndexes())
            if (KeyedNode* node = nodeAtRow(index.row()))
                nodes.append(node);
    return nodes;
}

void KeyedTree::scrollToItem(const KeyedNode* node)
{
    if (!node || node->model() != model_)
        return;
    for (KeyedNode* p = node->parent(); p; p = p->parent())
        setNodeExpanded(p, true);
    const int row = rows_->rowOf(node);
    if (row >= 0)
        scrollTo(rows_->index(row));
}

void KeyedTree::expandItem(const KeyedNode* node)
{
    setNodeExpanded(const_cast<KeyedNode*>(node), true);
}

QRect KeyedTree::visualItemRect(const KeyedNode* node) const
{
    const int row = rows_->rowOf(node);
    return row < 0 ? QRect() : visualRect(rows_->index(row));
}

bool KeyedTree::isExpanded(const QModelIndex& index) const
{
    const KeyedNode* node = model_->nodeOf(index);
    return node && node->isExpanded();
}

void KeyedTree::setExpanded(const QModelIndex& index, bool expanded)
{
    setNodeExpanded(model_->nodeOf(index), expanded);
}

void KeyedTree::setNodeExpanded(KeyedNode* node, bool expanded)
{
    if (!node || node->model() != model_)
        return;
    // The chosen row inside a node that closes gives way to the node.
    if (!expanded && node->isExpanded())
        if (const KeyedNode* chosen =
                currentIndex().isValid()
                    ? model_->heldChild(rows_->entryAt(currentIndex().row()).parent,
                                        rows_->entryAt(currentIndex().row()).row)
                    : nullptr) {
            for (const KeyedNode* p = chosen->parent(); p; p = p->parent())
                if (p == node) {
                    setCurrentItem(node);
                    break;
                }
        }
    if (!rows_->setExpanded(node, expanded))
        return;
    updateGeometries();
    viewport()->update();
    if (expanded)
        emit itemExpanded(node);
    else
        emit itemCollapsed(node);
}

void KeyedTree::expandAll()
{
    const auto open = [this](const auto& self, KeyedNode* node) -> void {
        if (model_->IsListed(node))
            return;
        for (int i = 0; i < node->childCount(); ++i) {
            KeyedNode* child = node->child(i);
            if (child->childCount() > 0) {
                rows_->setExpanded(child, true);
                self(self, child);
            }
        }
    };
    open(open, model_->rootNode());
    updateGeometries();
    viewport()->update();
}

void KeyedTree::collapseAll()
{
    const auto close = [this](const auto& self, KeyedNode* node) -> void {
        std::vector<const KeyedNode*> opened;
        model_->openChildren(node, opened);
        for (const KeyedNode* child : opened) {
            self(self, const_cast<KeyedNode*>(child));
            rows_->setExpanded(const_cast<KeyedNode*>(child), false);
        }
    };
    close(close, model_->rootNode());
    updateGeometries();
    viewport()->update();
}

// --- Geometry ----------------------------------------------------------------

void KeyedTree::fitRowHeight()
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.text = QStringLiteral("Xg");
    option.features |= QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration;
    const QSize icon = iconSize().isValid() ? iconSize() : QSize(16, 16);
    option.decorationSize = icon;
    int height =
        style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).height();
    option.font.setBold(true);
    height = std::max(
        height,
        style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).height());
    rowHeight_ = std::max(height, icon.height() + 2);
    updateGeometries();
}

int KeyedTree::rowHeight() const
{
    return rowHeight_;
}

int KeyedTree::rowsOnScreen() const
{
    return std::max(1, viewport()->height() / std::max(1, rowHeight_));
}

int KeyedTree::firstRowShown() const
{
    return verticalScrollBar()->value();
}

int KeyedTree::captionLeft(int level) const
{
    return indentation_ * (level + (rootDecorated_ ? 1 : 0));
}

QRect KeyedTree::markRect(int row) const
{
    const int level = rows_->data(rows_->index(row), KeyedTreeRows::LevelRole).toInt();
    if (level == 0 && !rootDecorated_)
        return {};
    const QRect item = visualRect(rows_->index(row));
    return QRect(item.left() + captionLeft(level) - indentation_, item.top(), indentation_,
                 item.height());
}

int KeyedTree::captionsWidth() const
{
    // Every row when there are few, else those on screen.
    const int count = rows_->rowCount();
    const int first = count <= 2000 ? 0 : firstRowShown();
    const int last = count <= 2000 ? count - 1 : std::min(count - 1, first + rowsOnScreen());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    int widest = 0;
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = rows_->index(row);
        const int level = rows_->data(index, KeyedTreeRows::LevelRole).toInt();
        widest =
            std::max(widest, captionLeft(level) + itemDelegate()->sizeHint(option, index).width());
    }
    return widest;
}

int TreeCaptionsWidth(const KeyedTree* tree)
{
    if (!tree)
        return 0;
    return tree->captionsWidth() + 2 * tree->frameWidth() +
           tree->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, tree);
}

void KeyedTree::updateGeometries()
{
    const int count = rows_->rowCount();
    const int page = rowsOnScreen();
    QScrollBar* down = verticalScrollBar();
    down->setSingleStep(1);
    down->setPageStep(page);
    down->setRange(0, std::max(0, count - page));
    QScrollBar* across = horizontalScrollBar();
    across->setPageStep(viewport()->width());
    across->setSingleStep(20);
    across->setRange(0, std::max(0, widest_ - viewport()->width()));
    QAbstractItemView::updateGeometries();
}

int KeyedTree::horizontalOffset() const
{
    return horizontalScrollBar()->value();
}

int KeyedTree::verticalOffset() const
{
    return firstRowShown() * rowHeight_;
}

bool KeyedTree::isIndexHidden(const QModelIndex&) const
{
    return false;
}

QModelIndex KeyedTree::shownIndex(const QModelIndex& index) const
{
    // A node model's index, as a tree view's caller gives it, is its row's.
    if (index.isValid() && index.model() == model_) {
        const int row = rows_->rowOf(model_->nodeOf(index));
        return row < 0 ? QModelIndex() : rows_->index(row);
    }
    return index.model() == rows_ ? index : QModelIndex();
}

QRect KeyedTree::visualRect(const QModelIndex& given) const
{
    const QModelIndex index = shownIndex(given);
    if (!index.isValid())
        return {};
    const int y = (index.row() - firstRowShown()) * rowHeight_;
    return QRect(-horizontalOffset(), y,
                 std::max(viewport()->width() + horizontalOffset(), widest_), rowHeight_);
}

QModelIndex KeyedTree::indexAt(const QPoint& point) const
{
    if (point.y() < 0)
        return {};
    const int row = firstRowShown() + point.y() / std::max(1, rowHeight_);
    return row < rows_->rowCount() ? rows_->index(row) : QModelIndex();
}

void KeyedTree::scrollTo(const QModelIndex& given, ScrollHint hint)
{
    const QModelIndex index = shownIndex(given);
    if (!index.isValid())
        return;
    updateGeometries();
    verticalScrollBar()->setValue(
        std::max(0, TopRowFor(hint, index.row(), firstRowShown(), rowsOnScreen())));
}

void KeyedTree::scrollContentsBy(int, int)
{
    viewport()->update();
}

void KeyedTree::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command)
{
    const int count = rows_->rowCount();
    if (count == 0)
        return;
    const QRect r = rect.normalized();
    const int first = std::clamp(firstRowShown() + r.top() / std::max(1, rowHeight_), 0, count - 1);
    const int last =
        std::clamp(firstRowShown() + r.bottom() / std::max(1, rowHeight_), 0, count - 1);
    selectionModel()->select(QItemSelection(rows_->index(first), rows_->index(last)), command);
}

QRegion KeyedTree::visualRegionForSelection(const QItemSelection& selection) const
{
    QRegion region;
    const int first = firstRowShown();
    const int last = first + rowsOnScreen() + 1;
    for (const QItemSelectionRange& range : selection) {
        const int top = std::max(range.top(), first);
        const int bottom = std::min(range.bottom(), last);
        if (top <= bottom)
            region += visualRect(rows_->index(top)).united(visualRect(rows_->index(bottom)));
    }
    return region;
}

// --- Drawing -----------------------------------------------------------------

void KeyedTree::paintEvent(QPaintEvent*)
{
    // Listed rows far down while they are still counted or marked are drawn
    // once the marks reach them, not read by walking there now.
    const SqlRowSource::Deferring deferring;
    QPainter painter(viewport());
    const int count = rows_->rowCount();
    const int first = firstRowShown();
    const int last = std::min(count - 1, first + rowsOnScreen() + 1);
    const QModelIndex current = currentIndex();
    int widest = widest_;
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = rows_->index(row);
        const int level = rows_->data(index, KeyedTreeRows::LevelRole).toInt();
        const QRect item = visualRect(index);
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        option.rect = item;
        option.rect.setLeft(item.left() + captionLeft(level));
        if (selectionModel()->isSelected(index))
            option.state |= QStyle::State_Selected;
        if (index == current && hasFocus())
            option.state |= QStyle::State_HasFocus;
        option.showDecorationSelected = true;
        itemDelegate()->paint(&painter, option, index);
        widest =
            std::max(widest, captionLeft(level) + itemDelegate()->sizeHint(option, index).width());
        if (expandButtons_ && (level > 0 || rootDecorated_) &&
            rows_->data(index, KeyedTreeRows::HasChildrenRole).toBool()) {
            QStyleOption branch;
            branch.initFrom(this);
            branch.rect = markRect(row);
            branch.state = QStyle::State_Item | QStyle::State_Children;
            if (rows_->data(index, KeyedTreeRows::ExpandedRole).toBool())
                branch.state |= QStyle::State_Open;
            style()->drawPrimitive(QStyle::PE_IndicatorBranch, &branch, &painter, this);
        }
    }
    // Rows read that met another user's change are counted again.
    model_->AfterReading();
    // Why rows are missing, where there are rows that cannot be read.
    if (model_->AnyUnavailable())
        DrawUnreachableBand(painter, viewport());
    if (widest != widest_) {
        // A wider caption on screen: the view scrolls sideways to it.
        widest_ = widest;
        QTimer::singleShot(0, this, [this] { updateGeometries(); });
    }
}

QSize KeyedTree::sizeHint() const
{
    return QAbstractItemView::sizeHint();
}

// --- The user's mouse and keys ----------------------------------------------

void KeyedTree::toggle(int row)
{
    KeyedNode* node = nodeAtRow(row);
    if (node && (node->childCount() > 0 || node->showsIndicator()))
        setNodeExpanded(node, !node->isExpanded());
}

bool KeyedTree::viewportEvent(QEvent* event)
{
    // A list that could not be read is read again with the user's next
    // step, before the step finds its row.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::Wheel)
        model_->ReadAgainIfUnavailable();
    return QAbstractItemView::viewportEvent(event);
}

void KeyedTree::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && expandButtons_ && itemsExpandable_ &&
        event->button() == Qt::LeftButton &&
        markRect(index.row()).contains(event->position().toPoint()) &&
        rows_->data(index, KeyedTreeRows::HasChildrenRole).toBool()) {
        toggle(index.row());
        return;
    }
    QAbstractItemView::mousePressEvent(event);
}

void KeyedTree::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    QAbstractItemView::mouseDoubleClickEvent(event);
    if (index.isValid() && itemsExpandable_ && expandsOnDoubleClick_ &&
        event->button() == Qt::LeftButton)
        toggle(index.row());
}

void KeyedTree::keyPressEvent(QKeyEvent* event)
{
    // Rows that could not be read are read again before the key finds its
    // row, as with a click or the wheel (viewportEvent()).
    model_->ReadAgainIfUnavailable();
    // Letters, digits and signs are typed (a space too, once typing), never
    // a key that chooses or opens a node.
    if (TypesLetters(*event) && (event->key() != Qt::Key_Space || typing())) {
        typeLetters(event->text(), false);
        event->accept();
        return;
    }
    QAbstractItemView::keyPressEvent(event);
}

bool KeyedTree::eventFilter(QObject* watched, QEvent* event)
{
    // A key that acts on a node (Enter, an arrow), pressed before the
    // letters typed ahead of it were looked up, acts on the node they find,
    // as if the look had taken no time: the look is made first.
    if (watched == this && findPending_ && event->type() == QEvent::KeyPress &&
        ActsOnARow(*static_cast<const QKeyEvent*>(event)))
        choosePending();
    return QAbstractItemView::eventFilter(watched, event);
}

void KeyedTree::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QAbstractItemView::currentChanged(current, previous);
    // The row chosen becomes a node of its own.
    if (current.isValid()) {
        nodeAtRow(current.row());
        left_.reset();
    }
    noteNodeAboveCurrent();
    viewport()->update();
}

void KeyedTree::noteNodeAboveCurrent()
{
    aboveCurrent_ = {};
    const QModelIndex at = currentIndex();
    const KeyedTreeRows::Entry e = at.isValid() ? rows_->entryAt(at.row()) : KeyedTreeRows::Entry{};
    if (!e.parent)
        return;
    aboveCurrent_.parent = e.parent->key();
    aboveCurrent_.row = e.row;
    aboveCurrent_.above = model_->childKeyAtHand(e.parent, e.row - 1);
}

QModelIndex KeyedTree::fromWhereItLeft(CursorAction action) const
{
    const bool up = action == MoveUp || action == MovePrevious || action == MovePageUp;
    const bool down = action == MoveDown || action == MoveNext || action == MovePageDown;
    const KeyedNode* parent =
        left_->parent.isEmpty() ? model_->rootNode() : model_->Held(left_->parent);
    if ((!up && !down) || !parent)
        return {};
    const int parentRow = parent == model_->rootNode() ? -1 : rows_->rowOf(parent);
    const int count = parent->childCount();
    // From the node that stood above it, where it still is; else from its
    // own place, others having come or gone around it.
    const int above = model_->childPlaceAtHand(parent, left_->above);
    int to = above >= 0 ? (up ? above : above + 1) : (up ? left_->row - 1 : left_->row);
    if (to < 0 || count == 0)
        return parentRow >= 0 ? rows_->index(parentRow) : QModelIndex();
    to = std::min(to, count - 1);
    const int row = rows_->rowOf(model_->makeChild(parent, to));
    return row >= 0 ? rows_->index(row) : QModelIndex();
}

QModelIndex KeyedTree::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers)
{
    const int count = rows_->rowCount();
    if (count == 0)
        return {};
    const int at = currentIndex().isValid() ? currentIndex().row() : -1;
    if (at < 0 && left_)
        if (const QModelIndex from = fromWhereItLeft(cursorAction); from.isValid())
            return from;
    if (at < 0)
        return rows_->index(0);
    const int page = rowsOnScreen();
    int to = at;
    switch (cursorAction) {
    case MoveUp:
    case MovePrevious:
        to = at - 1;
        break;
    case MoveDown:
    case MoveNext:
        to = at + 1;
        break;
    case MoveHome:
        to = 0;
        break;
    case MoveEnd:
        to = count - 1;
        break;
    case MovePageUp:
        to = at - page;
        break;
    case MovePageDown:
        to = at + page;
        break;
    case MoveLeft: {
        // Closes an open node, else goes to its parent.
        KeyedNode* node = nodeAtRow(at);
        if (node && node->isExpanded() && node->childCount() > 0 && itemsExpandable_) {
            setNodeExpanded(node, false);
            return rows_->index(rows_->rowOf(node));
        }
        const KeyedTreeRows::Entry e = rows_->entryAt(at);
        const int up = rows_->rowOf(e.parent);
        to = up >= 0 ? up : at;
        break;
    }
    case MoveRight: {
        // Opens a closed node, else goes to its first child.
        KeyedNode* node = nodeAtRow(at);
        if (!node)
            break;
        if (!node->isExpanded() && (node->childCount() > 0 || node->showsIndicator())) {
            if (itemsExpandable_)
                setNodeExpanded(node, true);
            return rows_->index(rows_->rowOf(node));
        }
        if (node->isExpanded() && node->childCount() > 0)
            to = at + 1;
        break;
    }
    }
    return rows_->index(std::clamp(to, 0, count - 1));
}

int KeyedTree::findTyped(const QString& prefix, int start, bool skipStart) const
{
    const int count = rows_->rowCount();
    int row = skipStart ? start + 1 : start;
    // Rows are passed over at most once round, with a run of listed rows
    // searched by the database as one.
    for (int passed = 0; passed <= count && count > 0;) {
        if (row >= count)
            row = 0;
        const KeyedTreeRows::Entry e = rows_->entryAt(row);
        if (model_->IsListed(e.parent)) {
            const int found = model_->findListed(e.parent, prefix, e.row, false);
            if (found >= e.row)
                return rows_->rowOf(model_->makeChild(e.parent, found));
            const int end = rows_->rowOf(e.parent) + 1 + rows_->shownUnder(e.parent);
            passed += std::max(1, end - row);
            row = end;
            continue;
        }
        if (model_->childText(e.parent, e.row).startsWith(prefix, Qt::CaseInsensitive))
            return row;
        ++row;
        ++passed;
    }
    return -1;
}

void KeyedTree::keyboardSearch(const QString& search)
{
    typeLetters(search, true);
}

bool KeyedTree::typing() const
{
    return findPending_ || (!typed_.isEmpty() && typedAt_.isValid() &&
                            typedAt_.elapsed() < QApplication::keyboardInputInterval());
}

void KeyedTree::typeLetters(const QString& letters, bool now)
{
    if (letters.isEmpty())
        return;
    if (!typing()) {
        typed_.clear();
        skipChosen_ = true;
    }
    typed_ += letters;
    if (findPending_)
        return;
    if (now || !model_->listsRows()) {
        chooseTyped();
        return;
    }
    findPending_ = true;
    // Ahead of the window's own filters, which act on Enter: see
    // eventFilter().
    installEventFilter(this);
    QTimer::singleShot(0, this, &KeyedTree::choosePendingLater);
}

void KeyedTree::choosePending()
{
    if (std::exchange(findPending_, false))
        chooseTyped();
}

void KeyedTree::choosePendingLater()
{
    if (!findPending_)
        return;
    const QString before = Key(currentItem());
    choosePending();
    // Whoever chooses a row as its keys move it (a record window's tree)
    // has already looked at the letters' keys, before this look-up moved
    // the row. A key that acts on a row and comes first has the look made
    // for it (eventFilter()), and then acts itself.
    if (KeyedNode* node = currentItem(); node && Key(node) != before)
        emit typedRowFound(node);
}

void KeyedTree::chooseTyped()
{
    // One letter typed again and again steps through the rows it begins.
    const bool repeated =
        typed_.size() > 1 && typed_.count(typed_.front()) == qsizetype(typed_.size());
    const QString prefix = repeated ? typed_.left(1) : typed_;
    const bool skip = std::exchange(skipChosen_, false) || repeated;
    const int row = findTyped(prefix, currentIndex().isValid() ? currentIndex().row() : 0, skip);
    if (row >= 0) {
        const QModelIndex index = rows_->index(row);
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        scrollTo(index);
    }
    typedAt_.start();
}

void KeyedTree::chooseFound(const KeyedNode* parent, int row)
{
    const int shown = rows_->rowOf(model_->makeChild(parent, row));
    if (shown < 0)
        return;
    const QModelIndex index = rows_->index(shown);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

} // namespace qv
