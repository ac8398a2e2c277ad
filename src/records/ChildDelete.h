#pragma once

#include "WindowDescription.h"

#include <QString>
#include <QStringList>

// Deleting one record of a page below the parent: what goes, in which order,
// and which node of the record tree it leaves. The window runs the
// statements in one transaction; every key goes into them quoted by the
// database layer's helper or checked as a number.
namespace qv::records
{

// Where the record stands: the parent (and the sub-parent) it is filed
// under, and its own key as it was read or last written.
struct ChildRecord {
    QString parentKey;
    QString subParentKey;
    QString key;
};

struct ChildDeletePlan {
    // In the order they run: the page's deleteFirst tables, then its own row.
    QStringList statements;
    // The record's node in the record tree.
    QString node;
    // A record with rows filed under it (a reporting plan) is held before
    // they go (RunInOneTransaction).
    HeldRow held;
};

// "<parent column> = <parent>": quoted, or a checked number for a window
// whose parents are numbered. A number that is not one raises "Type mismatch".
QString ParentCondition(const WindowDescription& window, const QString& parentKey);

// "<sub-parent column> = <sub-parent>", the sub-parent a checked number.
QString SubParentCondition(const WindowDescription& window, const QString& subParentKey);

// A page's key as it stands in a statement: quoted text or a checked number.
QString KeyLiteral(const PageSpec& page, const QString& key);

// A record's address in the record tree: the page code and the key, the
// sub-parent (when one is current and the window's nodes name it) and the
// parent (for a page whose nodes carry it).
RecordRef RecordItemRef(const WindowDescription& window, const PageSpec& page,
                        const ChildRecord& record);

// The delete of one record of a page. A page with one row per parent loses
// the parent's row; any other row is named by the parent (and the
// sub-parent), or by its own key alone for a table that numbers its rows over
// every parent. The rows filed under it (deleteFirst) go before it.
ChildDeletePlan PlanChildDelete(const WindowDescription& window, const PageSpec& page,
                                const ChildRecord& record);

} // namespace qv::records
