/*
 * Checks that the records a page's row is filed under are still stored, and tells the user when
 * one is not. HoldParents and MissingParent take the same path: skip pages filed under nothing,
 * test the parent, then the sub-parent. The first one missing decides the answer, which
 * TellParentGone turns into a message.
 */
#include "ParentStored.h"

#include "ChildDelete.h"
#include "SaveAndClose.h"
#include "WindowDescription.h"
#include "core/database/Database.h"
#include "core/database/Keys.h"
#include "core/database/Sql.h"

namespace qv::records
{

namespace
{

bool filedUnderParent(const PageSpec& page, const FiledUnder& keys)
{
    return page.kind != PageKind::Parent && !keys.parentKey.trimmed().isEmpty();
}

// The sub-parent a page's row is filed under, when it names one: a number
// (an empty or unreadable key is the save's own "create one first" case).
const PageSpec* subParentOf(const WindowDescription& window, const PageSpec& page,
                            const FiledUnder& keys)
{
    if (!page.underSubParent || !Sql::number(keys.subParentKey.trimmed()))
        return nullptr;
    return window.subParentPage();
}

// The parent's condition is part of it, so a sub-parent of the same number under another parent
// does not count.
QString subParentCondition(const WindowDescription& window, const PageSpec& subParentPage,
                           const FiledUnder& keys)
{
    return subParentPage.keyField + QStringLiteral(" = ") +
           Sql::checkedNumber(keys.subParentKey.trimmed()) + QStringLiteral(" and ") +
           ParentCondition(window, keys.parentKey);
}

} // namespace

GoneParent HoldParents(const WindowDescription& window, const PageSpec& page,
                       const FiledUnder& keys)
{
    if (!filedUnderParent(page, keys))
        return GoneParent::None;
    if (!HoldRow(window.parentTable, ParentCondition(window, keys.parentKey)))
        return GoneParent::Parent;
    if (const PageSpec* sub = subParentOf(window, page, keys))
        if (!HoldRow(sub->keyTable, subParentCondition(window, *sub, keys)))
            return GoneParent::SubParent;
    return GoneParent::None;
}

GoneParent MissingParent(const WindowDescription& window, const PageSpec& page,
                         const FiledUnder& keys)
{
    if (!filedUnderParent(page, keys))
        return GoneParent::None;
    // Only a definite Missing counts as gone; any other answer goes on to the sub-parent.
    if (LookUpKey(window.parentColumn, window.parentTable, keys.parentKey.trimmed(),
                  !window.parentNumbered, QString(), true) == KeyLookup::Missing)
        return GoneParent::Parent;
    if (const PageSpec* sub = subParentOf(window, page, keys))
        if (LookUpKey(sub->keyField, sub->keyTable, keys.subParentKey.trimmed(), false,
                      ParentCondition(window, keys.parentKey), true) == KeyLookup::Missing)
            return GoneParent::SubParent;
    return GoneParent::None;
}

// None is not told apart here and would be worded as a missing parent, so call this only when
// something is gone.
void TellParentGone(const WindowDescription& window, GoneParent gone, const FiledUnder& keys,
                    bool saving)
{
    QString keyCaption;
    QString caption = window.caption;
    QString key = keys.parentKey;
    if (gone == GoneParent::SubParent) {
        key = keys.subParentKey;
        if (const PageSpec* sub = window.subParentPage())
            keyCaption = sub->keyCaption;
    } else {
        keyCaption = window.parentKeyCaption;
        // A parent page's own key caption replaces the window's; with several such pages the last
        // non-empty one wins.
        for (const PageSpec& p : window.pages)
            if (p.kind == PageKind::Parent && !p.keyCaption.isEmpty())
                keyCaption = p.keyCaption;
    }
    if (saving)
        TellDeletedMeanwhile(keyCaption, caption, key);
    else
        TellRecordDeleted(keyCaption, caption, key);
}

} // namespace qv::records
