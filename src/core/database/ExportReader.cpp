/*
 * Turns table rows into the bytes of export fields, through one of two readers that
 * ExportReader::open picks. With a native SQLite handle the statement is stepped directly and each
 * value is handled by its storage type; otherwise a record set supplies the values. Both convert
 * text with appendExportText, except that the SQLite reader writes integers and plain ASCII text
 * without it. next() must have answered true before values are appended, the first row included.
 */
#include "ExportReader.h"

#include "Database.h"
#include "core/ErrorHandler.h"
#include "core/LineBreaks.h"
#include "core/schema/Schema.h"

#include <QSqlDriver>
#include <charconv>
#include <sqlite3.h>

namespace qv
{

void appendExportText(QString text, QChar delimiter, QStringEncoder& encoder, QByteArray& out)
{
    // Every line end, a CR or an LF alone too, becomes a blank: the import
    // reads a line end as the end of the row.
    text = OneLineText(text);
    // The delimiter is not quoted or escaped in a value, where it would start a new field: with a
    // comma, "a,b" goes out as "a b".
    text.replace(delimiter, QLatin1Char(' '));
    out += encoder.encode(text);
}

namespace
{

class RecordSetReader : public ExportReader
{
public:
    explicit RecordSetReader(RecordSetPtr rs) : rs_(std::move(rs)) {}
    int columnCount() const override { return rs_->fieldCount(); }
    QString columnName(int c) const override { return rs_->fieldName(c); }
    bool next() override
    {
        // The record set already stands on its first row when it is handed over, so the first call
        // only asks whether there is one; moving then would skip that row.
        if (!first_)
            rs_->moveNext();
        first_ = false;
        return !rs_->eof();
    }
    void appendValue(int c, QChar delim, QStringEncoder& enc, QByteArray& out) override
    {
        appendExportText(GetFieldValue(rs_->value(c), false, false), delim, enc, out);
    }

private:
    RecordSetPtr rs_;
    bool first_ = true;
};

// Reads the embedded database straight through SQLite's own interface.
class SqliteReader : public ExportReader
{
public:
    SqliteReader(sqlite3* db, const QString& table)
    {
        const QByteArray sql = "select * from " + table.toUtf8();
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt_, nullptr) != SQLITE_OK) {
            // The message is copied before the finalize, which may replace it. The destructor does
            // not run when a constructor throws, so the statement is released here.
            const QString text = QString::fromUtf8(sqlite3_errmsg(db));
            sqlite3_finalize(stmt_);
            stmt_ = nullptr;
            Raise(errDatabase, QStringLiteral("Database"), text);
        }
        db_ = db;
        for (int c = 0; c < sqlite3_column_count(stmt_); ++c) {
            names_ << QString::fromUtf8(sqlite3_column_name(stmt_, c));
            // Settled once per column by its name, since a date stored as text has the same
            // storage type as other text.
            dates_.push_back(schema::isDateColumnName(names_.last()));
        }
    }
    ~SqliteReader() override { sqlite3_finalize(stmt_); }
    int columnCount() const override { return int(names_.size()); }
    QString columnName(int c) const override { return names_[c]; }
    bool next() override
    {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        Raise(errDatabase, QStringLiteral("Database"), QString::fromUtf8(sqlite3_errmsg(db_)));
    }
    void appendValue(int c, QChar delim, QStringEncoder& enc, QByteArray& out) override
    {
        switch (sqlite3_column_type(stmt_, c)) {
        case SQLITE_NULL:
            // Nothing is appended: a Null leaves an empty field, just as an empty text does.
            return;
        case SQLITE_INTEGER: {
            // Large enough for the longest 64-bit integer, -9223372036854775808, which takes 20
            // characters.
            char buf[24];
            const auto r = std::to_chars(buf, buf + sizeof buf, sqlite3_column_int64(stmt_, c));
            out.append(buf, r.ptr - buf);
            return;
        }
        case SQLITE_FLOAT:
            appendExportText(TextForm(sqlite3_column_double(stmt_, c)), delim, enc, out);
            return;
        case SQLITE_TEXT: {
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, c));
            // Asked after sqlite3_column_text, so that it counts the bytes of the UTF-8 form just
            // fetched.
            const int n = sqlite3_column_bytes(stmt_, c);
            if (dates_[c]) {
                const QVariant v = CurrentDialect().readValue(QString::fromUtf8(p, n), true);
                appendExportText(TextForm(v), delim, enc, out);
                return;
            }
            appendText(p, n, delim, enc, out);
            return;
        }
        default:
            appendExportText(
                QString::fromUtf8(static_cast<const char*>(sqlite3_column_blob(stmt_, c)),
                                  sqlite3_column_bytes(stmt_, c)),
                delim, enc, out);
        }
    }

private:
    // Plain ASCII text is copied as it is, with the same replacements made
    // in place; anything else, or a line end, goes through the code-page
    // conversion.
    static void appendText(const char* p, int n, QChar delim, QStringEncoder& enc, QByteArray& out)
    {
        // A delimiter outside ASCII gives '\0' here, which sends a non-empty value to the
        // conversion at its first byte.
        const char d = delim.unicode() < 0x80 ? char(delim.unicode()) : '\0';
        const qsizetype start = out.size();
        out.append(p, n);
        char* q = out.data() + start;
        for (int i = 0; i < n; ++i) {
            const auto c = static_cast<unsigned char>(q[i]);
            if (c >= 0x80 || c == '\r' || c == '\n' || d == '\0') {
                // Takes back only this value's copy, with any blanks already put in; the earlier
                // fields of the line stay, and the conversion starts afresh from `p`.
                out.truncate(start);
                appendExportText(QString::fromUtf8(p, n), delim, enc, out);
                return;
            }
            if (q[i] == d)
                q[i] = ' ';
        }
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
    QStringList names_;
    std::vector<bool> dates_;
};

} // namespace

std::unique_ptr<ExportReader> ExportReader::open(const QString& table)
{
    if (sqlite3* h = NativeSqliteHandle()) {
        // A table name cannot be bound as a value and becomes part of the statement's text, so a
        // character other than a letter, a number or an underscore is refused.
        for (const QChar ch : table)
            if (!(ch.isLetterOrNumber() || ch == QLatin1Char('_')))
                Raise(errDatabase, QStringLiteral("Database"),
                      QStringLiteral("Invalid table name: %1").arg(table));
        return std::make_unique<SqliteReader>(h, table);
    }
    return std::make_unique<RecordSetReader>(OpenTable(table));
}

} // namespace qv
