/*
 * Builds the SQL that removes one record of a page, and the key of the tree node the record leaves
 * behind; nothing is run here. PlanChildDelete joins the condition helpers' texts into delete
 * statements, with the rows filed under the record going first. Keys enter the text as quoted
 * literals or checked numbers, while table and column names are taken as the descriptions give
 * them.
 */
#include "ChildDelete.h"

#include "core/ErrorHandler.h"
#include "core/database/Sql.h"

namespace qv::records
{

namespace
{

QString deleteFrom(const QString& table, const QString& where)
{
    return QStringLiteral("delete from ") + table + QStringLiteral(" where ") + where;
}

} // namespace

QString ParentCondition(const WindowDescription& window, const QString& parentKey)
{
    return window.parentColumn + QStringLiteral(" = ") +
           (window.parentNumbered ? Sql::checkedNumber(parentKey) : Sql::quote(parentKey));
}

QString SubParentCondition(const WindowDescription& window, const QString& subParentKey)
{
    return window.subParentColumn + QStringLiteral(" = ") + Sql::checkedNumber(subParentKey);
}

QString KeyLiteral(const PageSpec& page, const QString& key)
{
    return page.keyKind == KeyKind::TypedText ? Sql::quote(key) : Sql::checkedNumber(key);
}

RecordRef RecordItemRef(const WindowDescription& window, const PageSpec& page,
                        const ChildRecord& record)
{
    RecordRef ref{page.code, record.key, std::nullopt, std::nullopt};
    if (page.underSubParent && window.subChildKeyNamesSubParent &&
        !record.subParentKey.trimmed().isEmpty())
        ref.subParent = record.subParentKey;
    if (page.parentInKey)
        ref.parent = record.parentKey;
    return ref;
}

ChildDeletePlan PlanChildDelete(const WindowDescription& window, const PageSpec& page,
                                const ChildRecord& record)
{
    ChildDeletePlan plan;
    plan.node = NodeKey(RecordItemRef(window, page, record));
    const QString parent = ParentCondition(window, record.parentKey);
    if (page.kind == PageKind::PerParent || page.kind == PageKind::OnePerParent) {
        // The record's own key plays no part here: the parent alone names what goes.
        plan.statements << deleteFrom(page.keyTable, parent);
        return plan;
    }
    const QString ofKey = page.keyField + QStringLiteral(" = ") + KeyLiteral(page, record.key);
    const bool ownKey = page.namedByOwnKey();
    // With parent condition "p = 7" and key condition "k = 3" the deletes end in "where p = 7 and
    // k = 3"; a page named by its own key gets "where k = 3".
    const QString ofParent = ownKey ? QString() : parent + QStringLiteral(" and ");
    for (const QString& table : page.deleteFirst)
        plan.statements << deleteFrom(table, ofParent + ofKey);
    // The sub-parent narrows the page's own table alone; the deleteFirst tables are matched
    // without it.
    QString own = ofParent;
    if (!ownKey && page.underSubParent && !record.subParentKey.trimmed().isEmpty())
        own += SubParentCondition(window, record.subParentKey) + QStringLiteral(" and ");
    // Held under the same condition as the last delete, so the row held is the row deleted.
    if (!page.deleteFirst.isEmpty())
        plan.held = {page.keyTable, own + ofKey};
    plan.statements << deleteFrom(page.keyTable, own + ofKey);
    return plan;
}

} // namespace qv::records
