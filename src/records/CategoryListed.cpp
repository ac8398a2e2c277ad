// A category whose rows may be many, read as it is shown: the tree's
// category node lists the rows of its statement and the list page reads
// the same rows a page at a time, each row's texts made by the category's
// own row hook as it is read.

#include "CategoryListed.h"

#include "ChildDelete.h"
#include "ListPage.h"
#include "PageControl.h"
#include "RecordRef.h"
#include "RecordTree.h"
#include "RecordWindow.h"
#include "core/ErrorHandler.h"
#include "core/database/Database.h"
#include "core/database/Reconnect.h"
#include "core/style/RowList.h"
#include "core/style/SqlRowSource.h"
#include "navigation/KeyedTree.h"

namespace qv::records
{

namespace
{

// The statement's parts: "select <values> from <table> <joins> where
// <parent column> = ".
struct StatementParts {
    QString values;
    QString table;
    QString joins;
    QString parentTest; // "<parent column> = "
};

// Where `word` stands in `select` outside any brackets: the first place, or
// the last; -1 if nowhere.
qsizetype topLevel(const QString& select, const QString& word, bool last)
{
    qsizetype found = -1;
    int depth = 0;
    for (qsizetype i = 0; i < select.size(); ++i) {
        const QChar c = select.at(i);
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        else if (depth == 0 && QStringView(select).mid(i).startsWith(word, Qt::CaseInsensitive)) {
            found = i;
            if (!last)
                break;
        }
    }
    return found;
}

std::optional<StatementParts> splitStatement(const QString& select)
{
    static const QString kSelect = QStringLiteral("select ");
    static const QString kFrom = QStringLiteral(" from ");
    static const QString kWhere = QStringLiteral(" where ");
    if (!select.startsWith(kSelect, Qt::CaseInsensitive))
        return std::nullopt;
    const qsizetype from = topLevel(select, kFrom, false);
    const qsizetype where = topLevel(select, kWhere, true);
    if (from < 0 || where < from)
        return std::nullopt;
    StatementParts parts;
    parts.values = select.mid(kSelect.size(), from - kSelect.size()).trimmed();
    const QString tables = select.mid(from + kFrom.size(), where - from - kFrom.size()).trimmed();
    const qsizetype space = tables.indexOf(QLatin1Char(' '));
    parts.table = space < 0 ? tables : tables.left(space);
    parts.joins = space < 0 ? QString() : tables.mid(space);
    parts.parentTest = select.mid(where + kWhere.size());
    // A second table named after a comma is joined by the test before the
    // parent's, which this form cannot hold.
    if (parts.values.isEmpty() || parts.table.isEmpty() || parts.table.endsWith(QLatin1Char(',')))
        return std::nullopt;
    return parts;
}

} // namespace

std::unique_ptr<SqlRowSource> CategoryRowSource(const CategorySpec& category,
                                                const QString& parentLiteral,
                                                const QString& subParentLiteral)
{
    const std::optional<StatementParts> parts = splitStatement(category.select);
    if (!parts)
        return nullptr;
    const int columns = int(category.listSorts.size());
    // The parent's rows alone, under the table's own name: the joins and
    // the values name it as before, and a row's key (unique within its
    // parent only) finds that row alone when the list pages on from it.
    QString rows = parts->parentTest + parentLiteral;
    if (!subParentLiteral.isEmpty())
        rows += QStringLiteral(" and ") + category.keyCondition + QStringLiteral(" = ") +
                subParentLiteral;
    const QString from =
        QStringLiteral("(select * from %1 where %2) %1%3").arg(parts->table, rows, parts->joins);
    // Each row: what its list columns sort by, its key, then the values
    // that the row hook reads.
    QStringList values = category.listSorts;
    values << (category.rowKey.isEmpty() ? category.keyCondition : category.rowKey)
           << parts->values;
    auto source = std::make_unique<SqlRowSource>(from, values, columns);
    source->setOrder(-1, Qt::AscendingOrder, SortAs::Text);
    // As each row is read the hook makes its texts: the list columns',
    // then the tree's caption, after the values read (which keep the row's
    // place in its order).
    source->setRowMaker([hook = category.row, columns](RowListRow&& read) {
        const CategoryRow row = hook(CategoryValues(read.cells, columns + 1));
        RowCells::Builder cells;
        for (int i = 0; i <= columns; ++i)
            cells.addFrom(read.cells, std::size_t(i));
        cells.addText(QStringView(row.listText));
        for (int i = 0; i + 1 < columns; ++i)
            cells.addText(i < row.subItems.size() ? QStringView(row.subItems.at(i))
                                                  : QStringView());
        cells.addText(QStringView(row.treeText));
        read.cells = cells.take();
        return std::move(read);
    });
    return source;
}

bool ListsAsShown(const PageSpec& page, const QString& listedKey)
{
    if (!page.category.listed() || !page.category.row)
        return false;
    // Rows filed under a sub-parent are listed for one sub-parent at a time.
    if (page.underSubParent)
        return !page.category.rowKey.isEmpty() && !listedKey.trimmed().isEmpty();
    return listedKey.trimmed().isEmpty();
}

bool RecordWindow::fillListedNodes(const PageSpec& spec, const QString& parentLiteral,
                                   const QString& subParentLiteral, RowListView* list)
{
    ErrorScope es(routine("FillNodes"));
    const CategorySpec& category = spec.category;
    const int columns = int(category.listSorts.size());
    std::unique_ptr<SqlRowSource> source =
        CategoryRowSource(category, parentLiteral, subParentLiteral);
    std::unique_ptr<SqlRowSource> shown;
    es.at(30);
    try {
        // A statement not of a listed category's form is a fault of its
        // description, reported as the failure to read it.
        if (!source)
            return false;
        ReadWithReconnect([&] { source->open(); });
        if (list) {
            shown = source->fresh();
            shown->open();
        }
    } catch (...) {
        es.report();
        return false;
    }
    RemoveRecordItem(recordNodeKey(spec, QStringLiteral("tmp")));
    const int image = img16_.value(spec.pageNumber).isNull() ? -1 : spec.pageNumber;
    if (source->count() > 0) {
        es.at(50);
        try {
            // The rows' parent node: the sub-parent's own node for rows
            // filed under it.
            KeyedNode* node =
                nodes()->Item(state_.pageCode + QLatin1Char('_') +
                              (spec.underSubParent ? state_.subParentKey : state_.parentKey));
            // The first of rows that are sub-parents is the current one.
            if (spec.setsSubParent)
                state_.subParentKey = source->row(0).cells.text(std::size_t(columns));
            ListedRows rows;
            rows.source = std::move(source);
            // A node's key around the row's own: the page code, then what
            // else the record is named by (its sub-parent, its parent).
            rows.keyPrefix = spec.code;
            rows.keySuffix =
                NodeKey(RecordItemRef(description_, spec,
                                      {state_.parentKey, state_.subParentKey, QString()}))
                    .mid(spec.code.size());
            if (spec.setsSubParent) {
                rows.childKeyPrefix = description_.subCategoryCode + QLatin1Char('_');
                rows.childCaption = description_.subCategoryCaption;
                rows.childImage = description_.subCategoryImage;
            }
            rows.keyColumn = columns;
            rows.captionColumn = 2 * columns + 1;
            rows.blankCaption = QStringLiteral("New Record");
            rows.image = spec.pageNumber + 1;
            nodes()->ListChildren(node, std::move(rows));
            tree_->expand(node);
        } catch (...) {
            es.report();
        }
    }
    if (!list)
        return true;
    es.at(60);
    try {
        RowListModel* model = list->rows();
        if (shown->count() == 0) {
            model->setKeyColumn(-1);
            model->setRows({{QString(), {category.emptyText}, -1}});
            return true;
        }
        std::vector<RowListColumn> shownColumns = RowListColumns(category.columns);
        for (int c = 0; c < int(shownColumns.size()); ++c)
            shownColumns[std::size_t(c)].format =
                [at = std::size_t(columns + 1 + c)](const QVariant&, const RowListRow& row) {
                    return row.cells.text(at);
                };
        model->setColumns(std::move(shownColumns));
        model->setKeyColumn(columns);
        model->setSourceImage(image);
        // Keyed as the window knows its rows: the page code, then the number.
        model->setKeyPrefix(state_.pageCode);
        if (category.listNamesSubParent)
            model->setKeySuffix(NodeKey({QString(), QString(), state_.subParentKey, std::nullopt}));
        model->setSource(std::move(shown));
    } catch (...) {
        es.report();
    }
    return true;
}

} // namespace qv::records
