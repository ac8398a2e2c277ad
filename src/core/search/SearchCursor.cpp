#include "SearchCursor.h"

#include "SearchPattern.h"
#include "core/database/Database.h"
#include "core/database/ServerCursor.h"

#include <QDate>
#include <QSqlDriver>
#include <algorithm>
#include <charconv>
#include <sqlite3.h>
#include <vector>

namespace qv
{

namespace
{

int digits(const char* p, int n)
{
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return -1;
        v = v * 10 + (p[i] - '0');
    }
    return v;
}

// Any engine: the rows of a static record set, tested in their text form.
class RecordSetCursor : public SearchCursor
{
public:
    explicit RecordSetCursor(RecordSetPtr rs) : rs_(std::move(rs)) {}
    int rowCount() const override { return rs_->recordCount(); }
    int columnCount() const override { return rs_->fieldCount(); }
    int columnIndex(const QString& name) const override { return rs_->fieldIndex(name); }
    bool next() override
    {
        if (!started_)
            started_ = true;
        else if (!rs_->eof())
            rs_->moveNext();
        return !rs_->eof();
    }
    bool isNull(int c) const override { return rs_->value(c).isNull(); }
    bool matches(int c, const SearchPattern& p) override
    {
        const QVariant v = rs_->value(c);
        return !v.isNull() && p.matches(TextForm(v));
    }
    QString textForm(int c) override { return TextForm(rs_->value(c)); }

private:
    RecordSetPtr rs_;
    bool started_ = false;
};

// A column's index among the names, compared without regard to case; -1.
template <typename Names> int indexOfName(const Names& names, const QString& name)
{
    for (int c = 0; c < int(names.size()); ++c)
        if (names[std::size_t(c)].compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

// Whether a value of this kind, in its text form, holds only digits, signs,
// separators and the letters of "True", "False", "AM", "PM", "inf", "nan" and
// an exponent.
bool isNumberOrDateKind(int type)
{
    return IsNumberType(type) || type == QMetaType::QDate || type == QMetaType::QTime ||
           type == QMetaType::QDateTime;
}

// The rows in which a value may fit a pattern of plain ASCII characters, as
// the server can tell them: a text column whose text may hold them, and any
// other column that is not Null where they could stand in the text of a
// number, a date or a yes/no value. Of those rows, the values that cannot fit
// come as Null, but for the columns to `keep`. Nothing for any other pattern,
// nor for one that ends in a blank, which may be the padding of a fixed-width
// value that the server's text of it leaves out.
ServerRowFilter RowsThatMayFit(const SearchPattern* pattern, const QStringList& keep)
{
    const QString needle = pattern ? pattern->asciiSubstring() : QString();
    if (needle.isEmpty() || needle.endsWith(QLatin1Char(' ')))
        return {};
    static const QString numberOrDateText = QStringLiteral("0123456789/:.-+ AEFILMNPRSTU");
    bool mayBeNumberOrDate = true;
    for (const QChar ch : needle) {
        if (ch.unicode() < 0x20 || ch.unicode() > 0x7e)
            return {};
        if (!numberOrDateText.contains(ch))
            mayBeNumberOrDate = false;
    }
    const Dialect dialect = CurrentDialect();
    return [dialect, needle, mayBeNumberOrDate,
            keep](const std::vector<ServerColumn>& columns) -> ServerNarrowing {
        QStringList texts;
        QStringList any;
        ServerNarrowing narrowing;
        for (const ServerColumn& column : columns) {
            const bool text = column.type == QMetaType::QString;
            // A text column read as dates shows a date where its text is one.
            const bool mayFitAsIs =
                (!text || column.date) &&
                (mayBeNumberOrDate || !(isNumberOrDateKind(column.type) || text));
            QString where;
            if (mayFitAsIs) {
                any << Dialect::quotedName(column.name) + QStringLiteral(" is not null");
            } else if (text) {
                texts << column.name;
                where = dialect.mayHoldUpper({column.name}, needle);
            } else {
                where = ServerNarrowing::kNever;
            }
            if (mayFitAsIs || keep.contains(column.name, Qt::CaseInsensitive))
                where.clear();
            narrowing.sentWhere.push_back(where);
        }
        if (!texts.isEmpty()) {
            const QString holds = dialect.mayHoldUpper(texts, needle);
            if (holds.isEmpty())
                return {};
            any.prepend(holds);
        }
        narrowing.condition =
            any.isEmpty() ? QStringLiteral("1 = 0") : any.join(QStringLiteral(" or "));
        return narrowing;
    };
}

// A server with cursors: the rows come a page at a time, read ahead on a
// thread of their own, counted first in the same view of the database that
// the cursor reads.
class ServerSearchCursor : public SearchCursor
{
public:
    ServerSearchCursor(const QString& sql, const SearchPattern* pattern, const QStringList& keep,
                       const bool* going)
        : rows_(sql, RowsThatMayFit(pattern, keep),
                going ? std::function<bool()>([going] { return !*going; })
                      : std::function<bool()>()),
          count_(rows_.count())
    {
    }
    int rowCount() const override { return count_; }
    int columnCount() const override { return int(rows_.columns().size()); }
    int columnIndex(const QString& name) const override
    {
        return indexOfName(rows_.columns(), name);
    }
    bool next() override
    {
        if (failed_)
            return false;
        try {
            return rows_.next();
        } catch (...) {
            failed_ = true;
            return false;
        }
    }
    bool failed() const override { return failed_; }
    int passed(int) const override { return rows_.place(); }
    bool isNull(int c) const override { return rows_.value(c).isNull(); }
    bool matches(int c, const SearchPattern& p) override
    {
        const QVariant& v = rows_.value(c);
        return !v.isNull() && p.matches(TextForm(v));
    }
    QString textForm(int c) override { return TextForm(rows_.value(c)); }

private:
    ServerCursor rows_;
    int count_;
    bool failed_ = false;
};

// The embedded engine, read straight through SQLite's interface: a value is
// only turned into text of ours when it has to be shown or is not plain
// ASCII text.
class SqliteCursor : public SearchCursor
{
public:
    ~SqliteCursor() override { sqlite3_finalize(stmt_); }

    static std::unique_ptr<SearchCursor> open(sqlite3* db, const QString& sql)
    {
        const QByteArray utf8 = sql.toUtf8();
        // The rows are counted first, so that the progress shows the share
        // of the table that has been read.
        sqlite3_stmt* count = nullptr;
        const QByteArray countSql = "select count(*) from (" + utf8 + ")";
        if (sqlite3_prepare_v2(db, countSql.constData(), -1, &count, nullptr) != SQLITE_OK) {
            sqlite3_finalize(count);
            return nullptr;
        }
        const int rc = sqlite3_step(count);
        const int rows = rc == SQLITE_ROW ? sqlite3_column_int(count, 0) : -1;
        sqlite3_finalize(count);
        if (rows < 0)
            return nullptr;
        auto cursor = std::unique_ptr<SqliteCursor>(new SqliteCursor);
        if (sqlite3_prepare_v2(db, utf8.constData(), -1, &cursor->stmt_, nullptr) != SQLITE_OK)
            return nullptr;
        cursor->rows_ = rows;
        const int n = sqlite3_column_count(cursor->stmt_);
        for (int c = 0; c < n; ++c)
            cursor->names_.push_back(QString::fromUtf8(sqlite3_column_name(cursor->stmt_, c)));
        cursor->dates_ = CurrentDialect().dateColumns(cursor->names_);
        return cursor;
    }

    int rowCount() const override { return rows_; }
    int columnCount() const override { return int(names_.size()); }
    int columnIndex(const QString& name) const override { return indexOfName(names_, name); }
    bool next() override
    {
        if (done_)
            return false;
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW)
            return true;
        done_ = true;
        failed_ = rc != SQLITE_DONE;
        return false;
    }
    bool failed() const override { return failed_; }
    bool isNull(int c) const override { return sqlite3_value_type(cell(c)) == SQLITE_NULL; }

    bool matches(int c, const SearchPattern& p) override
    {
        sqlite3_value* v = cell(c);
        switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            return false;
        case SQLITE_INTEGER: {
            char buf[24];
            const auto r = std::to_chars(buf, buf + sizeof buf, sqlite3_value_int64(v));
            return p.matchesUtf8(buf, int(r.ptr - buf));
        }
        case SQLITE_TEXT: {
            const auto* data = reinterpret_cast<const char*>(sqlite3_value_text(v));
            const int size = sqlite3_value_bytes(v);
            if (dates_[c]) {
                char buf[kFastDateTextSize];
                const int len = FastDateText(data, size, buf);
                return len >= 0 ? p.matchesUtf8(buf, len) : p.matches(textForm(v, c));
            }
            return p.matchesUtf8(data, size);
        }
        default:
            return p.matches(textForm(v, c));
        }
    }

    QString textForm(int c) override { return textForm(cell(c), c); }

private:
    SqliteCursor() = default;

    // The value of column `c` in the current row, valid until the next step.
    // Its kind and contents are then read from it directly, where each
    // sqlite3_column_* call would go through the connection's mutex and its
    // error check again. That is safe because the statement belongs to a
    // connection only one thread uses: the program's own, which only the
    // user-interface thread ever uses (Qt's driver opens it without a mutex
    // of its own for that reason); and each value is read before the cursor
    // steps on.
    sqlite3_value* cell(int c) const { return sqlite3_column_value(stmt_, c); }

    QString textForm(sqlite3_value* v, int c) const
    {
        switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            return {};
        case SQLITE_INTEGER:
            return QString::number(sqlite3_value_int64(v));
        case SQLITE_FLOAT:
            return TextForm(sqlite3_value_double(v));
        case SQLITE_TEXT: {
            const auto* data = reinterpret_cast<const char*>(sqlite3_value_text(v));
            const int size = sqlite3_value_bytes(v);
            if (dates_[c]) {
                const QString fast = FastDateTextForm(data, size);
                if (!fast.isEmpty())
                    return fast;
                return TextForm(CurrentDialect().readValue(QString::fromUtf8(data, size), true));
            }
            return QString::fromUtf8(data, size);
        }
        default: {
            const auto* data = static_cast<const char*>(sqlite3_value_blob(v));
            return QString::fromUtf8(data, sqlite3_value_bytes(v));
        }
        }
    }

    sqlite3_stmt* stmt_ = nullptr;
    int rows_ = 0;
    bool done_ = false;
    bool failed_ = false;
    std::vector<QString> names_;
    std::vector<bool> dates_;
};

} // namespace

int FastDateText(const char* p, int n, char* out)
{
    if (n != 10 && n != 19)
        return -1;
    if (p[4] != '-' || p[7] != '-')
        return -1;
    const int y = digits(p, 4);
    const int m = digits(p + 5, 2);
    const int d = digits(p + 8, 2);
    if (y < 0 || m < 0 || d < 0 || !QDate::isValid(y, m, d))
        return -1;
    int hh = 0, mm = 0, ss = 0;
    if (n == 19) {
        if (p[10] != ' ' || p[13] != ':' || p[16] != ':')
            return -1;
        hh = digits(p + 11, 2);
        mm = digits(p + 14, 2);
        ss = digits(p + 17, 2);
        if (hh < 0 || hh > 23 || mm < 0 || mm > 59 || ss < 0 || ss > 59)
            return -1;
    }
    // "M/d/yyyy", and " h:mm:ss AM" when the time is not midnight.
    char* o = out;
    auto put = [&o](int v) { o = std::to_chars(o, o + 4, v).ptr; };
    auto put2 = [&o](int v) {
        *o++ = char('0' + v / 10);
        *o++ = char('0' + v % 10);
    };
    put(m);
    *o++ = '/';
    put(d);
    *o++ = '/';
    put2(y / 100);
    put2(y % 100);
    if (hh || mm || ss) {
        *o++ = ' ';
        put(hh % 12 == 0 ? 12 : hh % 12);
        *o++ = ':';
        put2(mm);
        *o++ = ':';
        put2(ss);
        *o++ = ' ';
        *o++ = hh < 12 ? 'A' : 'P';
        *o++ = 'M';
    }
    return int(o - out);
}

QString FastDateTextForm(const char* p, int n)
{
    char buf[kFastDateTextSize];
    const int len = FastDateText(p, n, buf);
    return len < 0 ? QString() : QString::fromLatin1(buf, len);
}

std::unique_ptr<SearchCursor> SearchCursor::open(const QString& sql, const SearchPattern* pattern,
                                                 const QStringList& keep, const bool* going)
{
    if (sqlite3* db = NativeSqliteHandle())
        return SqliteCursor::open(db, sql);
    try {
        if (ServerCursor::possible())
            return std::make_unique<ServerSearchCursor>(sql, pattern, keep, going);
        return std::make_unique<RecordSetCursor>(OpenStatic(sql));
    } catch (...) {
        return nullptr;
    }
}

} // namespace qv
