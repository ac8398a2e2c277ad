#pragma once

#include "ParentStored.h"
#include "core/database/Keys.h"

#include <QString>

namespace qv::records
{

class RecordHost;
class RecordTree;
struct PageSpec;
struct RecordState;
struct WindowDescription;

// What a record window writes: the save of the page shown (its question,
// the key of a new row, the parent's number, the page's values, the write
// with its retry on a duplicate key, and the trees and bars afterwards), the
// change of a typed key or of the parent's key, and the delete of the record
// shown. It works on the state its window hands it, keeps the record tree in
// step and asks the window (its host) for the steps a window may do in its
// own way; every question and message goes through the message service,
// every failure is reported.
class RecordWriter
{
public:
    RecordWriter(const WindowDescription& description, RecordState& state, RecordTree& tree,
                 RecordHost& host)
        : d_(description), s_(state), tree_(tree), h_(host)
    {
    }

    // The save; false when nothing was written. The outcome is the changed
    // mark: cleared when the record was written or the user declined to
    // save, still set otherwise.
    bool save();
    // The delete the description gives: the parent with everything under
    // it, or the record shown, after asking.
    void deleteShown();
    // The parent's key change the description gives (the question, then the
    // key carried through its tables); true when the key was changed.
    bool changeParentKey(const QString& oldKey, const QString& newKey);

private:
    // The steps of the save, in their order.
    bool userWantsToSave();
    bool parentShownFor(const PageSpec& spec);
    QString keyOfPage() const;
    bool checkChildKey(const PageSpec& spec, QString& recordKey);
    bool openRow(const PageSpec& spec, int pageNumber, QString& recordKey);
    bool keyRow(const PageSpec& spec, int pageNumber, QString& recordKey);
    bool takeParentKey(int pageNumber);
    bool numberRow(QString& recordKey, bool drawNext);
    // The next number of the page's table; a numbered parent's is above
    // every number of it still held elsewhere (BuildNextNumberKept).
    std::int32_t nextNumber() const;
    bool fillRow(int pageNumber);
    // True, after saying so, when the stored record shown has no row any
    // more (another user deleted it); nothing is written then.
    bool deletedMeanwhile(const PageSpec& spec);
    void tellDeleted(const PageSpec& spec, const QString& key);
    // Writes the row; a new numbered row is retried under the next number
    // while its number is taken. False when no next number could be had
    // (reported) or the user would not write over a row that took the key
    // meanwhile.
    bool writeRow(const PageSpec& spec, int pageNumber, bool newRow);
    // Writes the open row; a new row of a page filed under the parent (and
    // a sub-parent) goes in only while they are stored, looked up in the
    // insert's own transaction (otherwise nothing is written, and the
    // save says so).
    void storeRow(const PageSpec& spec);
    // The parent or sub-parent another user deleted is named in the box of
    // a save of a deleted record; nothing is stored, the edits and the key
    // shown before the save stay on the page and it stays changed.
    void tellParentGone(GoneParent gone, const QString& keyShown);
    void showStored(const PageSpec& spec, int pageNumber, const QString& recordKey);
    // Saving a parent whose number the program draws.
    bool saveDrawnParent(const PageSpec& spec);

    // A typed or chosen key before its row is opened: refused, confirmed,
    // renamed with the rows filed under it (one transaction) or taken as
    // typed; false when the save ends.
    bool checkTypedKey(const PageSpec& page, QString& key);
    bool renameTypedKey(const PageSpec& page, const QString& from, const QString& to);
    // Whether the current sub-parent is a stored row of the parent (a failed
    // look-up is reported).
    KeyLookup subParentStored() const;
    // A current sub-parent that is not the parent's (subParentStored) and
    // whose number no row has at all: another user deleted it. One that
    // another parent holds was never this parent's.
    bool subParentDeleted() const;
    // "<parent column> = '<parent>'" (and the sub-parent's) for a page's rows.
    QString rowsOfParent(const PageSpec& spec) const;

    bool deleteShownChild(const PageSpec& spec, const QString& key);
    // The routine the description's deletes report under.
    QString deleteRoutine() const;

    const WindowDescription& d_;
    RecordState& s_;
    RecordTree& tree_;
    RecordHost& h_;
};

} // namespace qv::records
