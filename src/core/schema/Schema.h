#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The database schema, declared once as data. The DDL for each engine is
// generated from these descriptions by the dialect, and the same descriptions
// answer questions such as "is this column a date".
namespace qv::schema
{

enum class ColType {
    Integer, // whole number (keys, counts, look-up record numbers, flags stored as 0/1)
    Number,  // decimal number (quantities, scores, percentages)
    Money,   // amount of money
    Text,    // text of at most `length` characters, compared with case
    KeyText, // text of at most `length` characters, compared without regard to case
    Memo,    // long text
    Date,    // a date and time (a date alone has 00:00:00)
    Boolean, // yes/no flag
    Blob,    // binary data
};

struct Column {
    const char* name;
    ColType type;
    int length = 0; // for Text and KeyText
    bool notNull = false;
    bool wide = false; // Integer: 64-bit on every engine
    // Integer: the key of the numbered records whose numbers it holds, where
    // the column is named apart from it (a budget detail's client_no holds a
    // client_number).
    const char* numberOf = nullptr;
};

struct Index {
    const char* name;
    std::vector<const char*> columns;
    bool unique = false;
    // The order a list reads the table's rows in: by the first column, rows
    // without a value first, then by the others.
    bool listOrder = false;
    // A list index of a text column holds its rows by the text without
    // regard to case (lower()), so that a list's order and a typed find
    // are one range of it on every engine.
    bool foldCase = false;
    // The index keeps the rows by a user's name as the users drop-downs show
    // it, made of its first two columns (first and last name; see
    // Dialect::listedUserName), then by the rest.
    bool userName = false;
};

// Whether a list of the table sorted by the column orders it by the text
// without regard to case (an index keeps that order).
bool sortsWithoutCase(const QString& table, const QString& column);

struct Table {
    const char* name;
    std::vector<Column> columns;
    std::vector<const char*> primaryKey;
    std::vector<Index> indexes;
};

// Every table of the system, in creation order.
const std::vector<Table>& tables();

// The table of that name (compared without regard to case), or nullptr.
const Table* findTable(const QString& name);

// Every column that holds numbers of a numbered record's key: those of the
// key's name, and those named apart that say so (Column::numberOf); each as
// its table's and its own name.
std::vector<std::pair<QString, QString>> columnsHolding(const QString& key);

// The column of that table (names compared without regard to case), or nullptr.
const Column* findColumn(const Table& table, const QString& column);

// The most characters a Text or KeyText column holds (255 when its
// description names no length); 0, no limit, for every other kind.
int maxTextLength(const Column& column);

// True when a column of this name holds a date in any table.
bool isDateColumnName(const QString& column);

} // namespace qv::schema
