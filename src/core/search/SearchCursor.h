#pragma once

#include <QString>
#include <algorithm>
#include <memory>

struct sqlite3;

namespace qv
{

class SearchPattern;

// The rows of one search statement, all counted before the first is read,
// each value tested in its text form. The embedded engine is read through its
// own interface, which tests plain text on its bytes; other engines go
// through a static record set.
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
    // The same into `out`, which keeps its room from row to row: a long
    // list read this way makes no new text a row.
    virtual void textFormInto(int column, QString& out) { out = textForm(column); }
    // The value's text form as the plain ASCII bytes it is made of, valid
    // until the cursor steps on (empty for Null); false, and `out` left as
    // it was, when the text form is anything else (other characters, a
    // date, a fraction) and must come from textForm().
    virtual bool asciiTextForm(int column, QLatin1StringView& out)
    {
        Q_UNUSED(column);
        Q_UNUSED(out);
        return false;
    }
    // Whether the rows ended on an error rather than after the last row.
    virtual bool failed() const { return false; }
    // The rows the engine has stepped through in whole-table scans so far
    // (0 when it cannot tell). Once a sorted statement on one table has
    // given its first row, that is every row it looked at: room enough for
    // all it will give.
    virtual std::size_t rowsScanned() const { return 0; }
    // The room to set aside at once for the rows of a long list, once its
    // first row is read: the rows scanned, up to a few million (a longer
    // list grows as it is read). The room is only address space until it is
    // filled.
    std::size_t rowsToReserve() const
    {
        constexpr std::size_t kMost = 4'000'000;
        return std::min(rowsScanned(), kMost);
    }

    // Opens a statement on the program's connection; nothing when it cannot
    // run. Never reports.
    static std::unique_ptr<SearchCursor> open(const QString& sql);
    // The same on the embedded engine only, without counting the rows first
    // (rowCount answers -1): nothing on any other engine, or when the
    // statement cannot run there.
    static std::unique_ptr<SearchCursor> openEmbedded(const QString& sql);
    // The same on another connection to the embedded file, which only the
    // calling thread uses while the cursor lives.
    static std::unique_ptr<SearchCursor> openOn(sqlite3* connection, const QString& sql);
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
