#pragma once

#include "RowCells.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace qv
{

class Dialect;
class NativeRows;

// An open result of one statement. Three kinds, as the windows need them:
// read only (forward, the cheapest: lists and look-ups), editable (rows can be
// added, changed and deleted and are written back by primary key with bound
// values) and static (all rows at hand, counted: export and search).
// Failures throw qv::Error.
//
// An editable set writes back to the table its opener names (the statement
// is never read for it); a set opened without one can be read but not
// written.
class RecordSet
{
public:
    enum class Mode { ReadOnly, Editable, Static };

    RecordSet(QSqlDatabase db, const Dialect& dialect, Mode mode, const QString& sql,
              const QString& table = QString());
    // A read-only set of a statement with a "?" for each of `values`, bound
    // in order as they are given (never written into the statement's text).
    RecordSet(QSqlDatabase db, const Dialect& dialect, const QString& sql,
              const QVariantList& values);
    ~RecordSet();
    RecordSet(const RecordSet&) = delete;
    RecordSet& operator=(const RecordSet&) = delete;

    Mode mode() const { return mode_; }
    bool isOpen() const { return open_; }
    void close();

    bool eof() const;
    void moveNext();
    void moveFirst();
    // The number of rows; -1 for a read-only record set, which does not know.
    int recordCount() const;
    // The 0-based position of the current row in a static or editable set.
    int position() const { return pos_; }

    int fieldCount() const { return int(names_.size()); }
    QString fieldName(int index) const;
    // The field's index, its name compared without regard to case; -1.
    int fieldIndex(const QString& name) const;
    QVariant value(int index) const;
    QVariant value(const QString& name) const;
    bool isNull(const QString& name) const { return value(name).isNull(); }
    // The current row's values in one compact block, for a long list: read
    // straight from the embedded engine where the set reads from there.
    RowCells cells() const;

    // Editable sets: change the current row (or the new one after addNew);
    // update() writes it, cancelUpdate() drops the changes. A stored row is
    // written back only in the columns given a value other than the one read
    // (compared by the column's kind: a date however it is held, a number
    // whatever its type, a text also without the blanks read around it, a
    // blank as none),
    // so a column left as read keeps what another user stored meanwhile.
    void setValue(const QString& name, const QVariant& value);
    void setValue(int index, const QVariant& value);
    void addNew();
    bool editing() const { return adding_ || dirty_; }
    // Whether the row being edited is a new one (after addNew).
    bool isNewRow() const { return adding_; }
    // Whether the current row, as read, holds this value in the column,
    // compared as setValue compares; false for a column not in the set or
    // with no current row.
    bool holds(const QString& column, const QVariant& value) const;
    void update();
    void cancelUpdate();
    // Deletes the current row from its table.
    void deleteCurrent();

    // Moves to the first row that meets a find condition of the form
    // "field = 'value'", "field = #value#" or "field like 'prefix*'";
    // answers false (and stands at the end) when none does.
    bool find(const QString& criteria);
    // Moves to the first row whose column holds exactly this key, searching
    // the whole set whatever row is current; answers false (and stands at
    // the end) when none does. Numbers compare as numbers, texts without
    // regard to case (as the database compares its text keys); a key is
    // never taken as a pattern, so quotes and "#" match only themselves.
    bool findKey(const QString& column, const QVariant& key);

    // Reads the rows again with the same statement (other users' changes
    // included) and stands on the first; a pending edit is dropped.
    void requery();

    // The table that updates go to, as the set's opener named it.
    const QString& table() const { return table_; }

private:
    using Row = std::vector<QVariant>;
    void open(const QVariantList* values);
    void fetchAll(QSqlQuery& query);
    void readCurrentForward();
    const Row& current() const;
    void readDates(Row& row) const;
    void checkRow() const;
    void checkEditable() const;
    QStringList keyColumns() const;
    bool sameAsRead(int index, const QVariant& value) const;

    QSqlDatabase db_;
    const Dialect& dialect_;
    Mode mode_;
    QString table_;
    QString sql_;
    std::vector<QString> names_;
    std::vector<bool> dateColumns_;
    bool open_ = false;

    // read only
    std::unique_ptr<QSqlQuery> query_;
    // The engine's rows read directly, in place of query_.
    std::unique_ptr<NativeRows> native_;
    // The current row's values, read when first asked for.
    mutable Row current_;
    mutable bool currentRead_ = true;
    mutable RowCells::Builder builder_;
    bool atEnd_ = true;

    // static / editable
    std::vector<Row> rows_;
    int pos_ = 0;

    // editing
    bool adding_ = false;
    bool dirty_ = false;
    Row edit_;
    std::vector<bool> changed_;
};

using RecordSetPtr = std::unique_ptr<RecordSet>;

} // namespace qv
