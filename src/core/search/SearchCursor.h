#pragma once

#include <QString>
#include <QStringList>
#include <memory>

namespace qv
{

class SearchPattern;

// The rows of one search statement, all counted before the first is read,
// each value tested in its text form. The embedded engine is read through its
// own interface, which tests plain text on its bytes; a server with cursors
// is read a page at a time (ServerCursor); other engines go through a static
// record set.
class SearchCursor
{
public:
    virtual ~SearchCursor() = default;

    virtual int rowCount() const = 0;
    virtual int columnCount() const = 0;
    // The column's index, its name compared without regard to case; -1.
    virtual int columnIndex(const QString& name) const = 0;

    // Moves to the next row (the first at the first call); false at the end
    // or when the rows cannot be read any further.
    virtual bool next() = 0;
    virtual bool isNull(int column) const = 0;
    // Whether the value's text form fits the pattern; never a Null value.
    // The value is read once, its kind and its contents together.
    virtual bool matches(int column, const SearchPattern& pattern) = 0;
    // The value's text form, untrimmed; empty for Null.
    virtual QString textForm(int column) = 0;
    // How many of the statement's rows the cursor has passed when `read`
    // rows have been read: as many, unless the rows read are those a server
    // let through of more.
    virtual int passed(int read) const { return read; }
    // Whether the rows ended on an error rather than after the last row.
    virtual bool failed() const { return false; }
    // Opens a statement on the program's connection; nothing when it cannot
    // run. Never reports. Given the pattern the rows are read for, a server
    // may leave out rows in which no value can fit it, and give as Null the
    // values that cannot, but for those of the columns to `keep`. Where the
    // rows are awaited from a server, the window's events run meanwhile;
    // once `going` turns false the wait ends, as a failure.
    static std::unique_ptr<SearchCursor> open(const QString& sql,
                                              const SearchPattern* pattern = nullptr,
                                              const QStringList& keep = {},
                                              const bool* going = nullptr);
};

// The text form of a stored date-and-time as the embedded engine keeps it
// ("yyyy-mm-dd hh:nn:ss"), written without going through a date object;
// empty when the text is not in that form.
QString FastDateTextForm(const char* data, int size);
// The same into a buffer of kFastDateTextSize characters; answers the length,
// or -1 when the text is not in that form.
constexpr int kFastDateTextSize = 32;
int FastDateText(const char* data, int size, char* out);

} // namespace qv
