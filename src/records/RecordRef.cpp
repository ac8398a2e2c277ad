/*
 * Joins a record's address into one string and splits it again. The string does not say which
 * pieces it holds, so reading relies on the shape passed in.
 */
#include "RecordRef.h"

namespace qv::records
{

namespace
{

constexpr QLatin1Char kSeparator(',');
constexpr qsizetype kCodeLength = 2;

} // namespace

QString NodeKey(const RecordRef& ref)
{
    QString node = ref.code + ref.key;
    // A value that is set but empty still writes its comma, so the parent after it keeps its
    // place.
    if (ref.subParent)
        node += kSeparator + *ref.subParent;
    if (ref.parent)
        node += kSeparator + *ref.parent;
    return node;
}

RecordRef ReadNodeKey(const QString& nodeKey, const RecordRefShape& shape,
                      const QString& currentParent)
{
    RecordRef ref;
    ref.code = nodeKey.left(kCodeLength);
    QString rest = nodeKey.mid(kCodeLength);
    if (shape.textKey) {
        if (shape.parent && rest.contains(kSeparator)) {
            const QString own = kSeparator + currentParent;
            // Matching the whole parent keeps its own commas: with parent "P,1", "XX4,2,P,1" gives
            // key "4,2", where cutting at the last comma would give "4,2,P".
            if (!currentParent.isEmpty() && rest.endsWith(own)) {
                rest.chop(own.size());
                ref.parent = currentParent;
            } else {
                const qsizetype comma = rest.lastIndexOf(kSeparator);
                ref.parent = rest.mid(comma + 1);
                rest.truncate(comma);
            }
        }
        ref.key = rest;
        return ref;
    }
    qsizetype comma = rest.indexOf(kSeparator);
    // With no comma the index is -1 and left(-1) returns the whole string, so "RE12" gives key
    // "12".
    ref.key = rest.left(comma);
    if (comma < 0)
        return ref;
    rest = rest.mid(comma + 1);
    if (shape.subParent) {
        comma = rest.indexOf(kSeparator);
        ref.subParent = rest.left(comma);
        if (comma < 0)
            return ref;
        rest = rest.mid(comma + 1);
    }
    if (shape.parent)
        ref.parent = rest;
    return ref;
}

} // namespace qv::records
