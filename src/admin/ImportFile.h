#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>

namespace qv::admin
{

// One line of a table export file as the import reads it.
struct ImportLine {
    enum class Kind {
        Blank,     // nothing but blanks: skipped
        Header,    // "///table///Quorvane///44": a new table and its delimiter
        BadHeader, // holds "///" but is no header (too few parts, no delimiter code)
        Fields,    // "[F]name,name,...": the column names of the rows that follow
        Row,       // the values of one row
    };
    Kind kind = Kind::Blank;
    QString table;      // Header: the table name, trimmed
    QChar delimiter;    // Header: the delimiter the header names
    QStringList values; // Fields: the names; Row: the values, as they stand
};

// Reads one line (without its line end). Rows and field names are split at
// `delimiter`, the one the last header named. A field-name line that ends with
// a delimiter (an export of chosen fields) has no empty last name.
ImportLine ReadImportLine(QStringView line, QChar delimiter);

// Splits a row at the delimiter, without copying the text.
void SplitRow(QStringView line, QChar delimiter, QList<QStringView>& out);

// The same, looking for the header markers on the way, in one pass over the
// line: true when the line holds "///" or "[F]" anywhere, whatever the
// delimiter (it is then no row, and `out` is left unfinished).
bool SplitRowUnlessMarked(QStringView line, QChar delimiter, QList<QStringView>& out);

// Where the import shows its progress (the wizard's record bar and status).
class ImportProgress
{
public:
    virtual ~ImportProgress() = default;
    virtual void setStatus(const QString& text) = 0;
    virtual void setRow(qint64 linesRead) = 0;
};

// What an import did.
struct ImportOutcome {
    bool ok = false;
    qint64 rowsAdded = 0;
    // Values that could not be read as their column's kind (a word in a number
    // column, a date that is none); each was left empty and counted.
    qint64 valuesLeftOut = 0;
    qint64 firstLeftOutLine = 0;
    QString failure; // what stopped the import, naming the line it stopped on
    // The file's content stopped it (its structure, a name, a value the
    // database refused): the user's input, to be told in words. Otherwise a
    // fault of the program, the file system or the database stopped it, whose
    // number and source are these.
    bool refused = false;
    std::int32_t errorNumber = 0;
    QString errorSource;
};

// Adds every row of an export file to the tables that `tables` allows, all in
// one transaction: a failure keeps nothing. Each table block prepares one
// INSERT; names are checked against the schema, values converted by column
// kind before they are bound, and a text longer than its column's declared
// length stops the import on every engine. A whole-number first column gets
// the next free number (the highest stored one plus one); a text first
// column keeps the file's value. Throws nothing.
ImportOutcome ImportFile(const QString& path, const QStringList& tables,
                         ImportProgress* progress = nullptr);

// The import as the wizard runs it: "File not found." for a missing file, a
// refused file told in a plain box (the line, what is wrong, nothing
// imported), a fault reported through the error handler, the values left out
// told.
// True when the whole file was added.
bool ImportDelimited(const QString& path, const QStringList& tables,
                     ImportProgress* progress = nullptr);

} // namespace qv::admin
