#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Carrying a record's key through every table that holds it, and deleting a
// record from every table that holds it: each as one transaction, audited,
// with its progress in the status bar. A failure keeps nothing, is reported,
// and shows no success text. Every key goes into the statements through the
// database layer's quoting helper.
namespace qv::records
{

// Where a long change tells its progress: one text at a time, each
// replacing the one before.
using StatusReport = std::function<void(const QString& text)>;

// The first panel of the main window's status bar. The panel is repainted
// at once: pending events other than the user's input are processed, so a
// click cannot start another change while one runs in its transaction.
StatusReport StatusBarReport();

// The hourglass while a change runs (and nothing when no GUI application
// runs).
class WaitCursor
{
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool set_ = false;
};

// The tables that hold a key, the owner's table last, and how the changes
// speak of the record ("Contract", "Proposal").
struct KeyTables {
    QString column;     // "proposal_number"
    QStringList tables; // in the order the change runs; the owner's table last
    QString noun;       // "Proposal": "Updating Proposal #7 to 8 ..... 1 of 13 Updated"
    QString source;     // the routine a failure is reported under
    // The key is a whole number: a delete checks it and writes it unquoted.
    bool numbered = false;
};

// "update <table> set <column> = '<new>' where <column> = '<old>'"
QString CarryStatement(const QString& table, const QString& column, const QString& oldKey,
                       const QString& newKey);
// "delete from <table> where <column> = '<key>'"
QString DeleteAcrossStatement(const QString& table, const QString& column, const QString& key);

// Rewrites the key in every table, in one transaction. `status` hears
// "Updating <noun> #<old> to <new> ..... n of N Updated" before statement n,
// then "<noun> #<old> updated successfully to <new>.", or after a failure
// (reported, everything undone) "Unable to change <noun> #<old> to <new>.".
bool CarryKey(const KeyTables& spec, const QString& oldKey, const QString& newKey,
              const StatusReport& status);

// Deletes the key's rows from every table, in one transaction. `status`
// hears "Deleting <noun> #<key> ..... n of N Deleted" before statement n,
// and after a failure (reported, everything undone) "Unable to delete
// <noun> #<key>.". A blank key deletes nothing and answers false; a numbered
// key that is not a number deletes nothing and is reported.
bool DeleteAcross(const KeyTables& spec, const QString& key, const StatusReport& status);

enum class KeyChange {
    Changed, // every table carries the new key
    Refused, // another record holds the new key; said so
    Failed,  // the key could not be checked, or a statement failed: nothing changed, reported
};

// The texts of a refused change ("Proposal # already exists.  Unable to
// change Proposal #.", "Number already Exists").
struct TakenKeyText {
    QString text;
    QString title;
};

// A record's key change: refused when another row of the owner's table (the
// last table) holds the new key, the record's own row left out of the look-up
// (a change of letter case alone is the record's own). A look-up that could
// not run is never taken as a free key. Then CarryKey.
KeyChange ChangeKeyAcross(const KeyTables& spec, const TakenKeyText& taken, const QString& oldKey,
                          const QString& newKey, const StatusReport& status);

// The row that owns the rows a change deletes or carries (a contract, a
// reporting plan), read and held before the first statement (HoldRow): on a
// server a new row that another user files under it meanwhile then waits
// for the change and finds its parent gone, instead of being left behind by
// the statements that ran before it. Empty: nothing is held.
struct HeldRow {
    QString table;
    QString condition;
};

// Runs statements in one transaction under `source`; after a failure
// everything is undone and the failure reported. `before` hears the number
// (from 1) of each statement before it runs. CarryKey and DeleteAcross hold
// the owner's row (the last table's) first.
bool RunInOneTransaction(const QStringList& statements, const QString& source,
                         const std::function<void(int)>& before = {}, const HeldRow& held = {});

} // namespace qv::records
