#pragma once

#include <QString>
#include <optional>

// A record's address in a record window's tree, and the one way it is
// written as a node key and read back.
namespace qv::records
{

// A record: its page's code, its own key and, where its node names them, the
// sub-parent it is filed under and the parent record. Its node key is the
// code and the key, then "," and the sub-parent, then "," and the parent:
// "RE12,7" (a report under plan 7), "CL5,C-1" (a contract's client),
// "SC7,3,P1" (a vendor scored on requirement 3 of proposal P1).
struct RecordRef {
    QString code; // the page code, two letters ("AC")
    QString key;
    std::optional<QString> subParent; // named in the node key when set
    std::optional<QString> parent;    // named in the node key when set
};

// What a page's node keys hold, for reading them back.
struct RecordRefShape {
    // The record's own key is text that may hold commas (a purchase order,
    // a parent's key): it ends where the parent begins, no sooner.
    bool textKey = false;
    // A sub-parent's number may follow the key.
    bool subParent = false;
    // The parent's key may follow them (it may hold commas itself).
    bool parent = false;
};

// The node key of a record.
QString NodeKey(const RecordRef& ref);

// Reads a node key back. A number ends at the first comma, the sub-parent's
// number at the next, and the parent's key is the rest. A text key is
// whole but for the parent at its end: the current parent's key as it
// stands, else what follows the last comma.
RecordRef ReadNodeKey(const QString& nodeKey, const RecordRefShape& shape,
                      const QString& currentParent = QString());

} // namespace qv::records
