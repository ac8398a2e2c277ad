/*
 * Reads a delimited export file into the database in a single transaction. ImportFile decodes the
 * file chunk by chunk, cuts it into lines and hands each to ImportRun::line in file order. A table
 * header picks the table and delimiter, the field-name line after it prepares an INSERT behind the
 * Inserter interface, and the rows that follow are converted, bound and stored through it. Refused
 * content travels as Stop and faults as other exceptions; ImportFile turns both into an
 * ImportOutcome, which ImportDelimited puts into message boxes.
 */
#include "ImportFile.h"

#include "core/ErrorHandler.h"
#include "core/database/Database.h"
#include "core/database/Prepared.h"
#include "core/schema/Schema.h"
#include "platform/MessageService.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QStringDecoder>
#include <QStringEncoder>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace qv::admin
{

using schema::ColType;

namespace
{

// The file's content refused, with the line it is on. Anything else that
// stops the import is a qv::Error: a fault, not the user's input.
struct Stop {
    // A whole sentence with the line number already in it; ImportFile passes it on unchanged.
    QString text;
};

const QString kDatabase = QStringLiteral("Database");
const QString kProgram = QStringLiteral("Quorvane");

// One prepared INSERT of a table block.
class Inserter
{
public:
    // ImportRun destroys its inserter through this base, so the destructor must be virtual for the
    // SQLite statement to be finalized.
    virtual ~Inserter() = default;
    // Positions count from 0 in this interface. The type matters to QueryInserter alone, which
    // binds a Null of a matching type.
    virtual void bindNull(int i, ColType type) = 0;
    virtual void bindText(int i, QStringView text) = 0;
    virtual void bindInt(int i, qint64 value) = 0;
    virtual void bindDouble(int i, double value) = 0;
    virtual void bindDate(int i, const QDateTime& value) = 0;
    // Stores the row; answers the database's refusal, empty when stored.
    virtual QString exec() = 0;
};

// The embedded engine, through its own interface: no value conversions on
// the way, so a large file goes at the engine's speed.
class SqliteInserter : public Inserter
{
public:
    SqliteInserter(sqlite3* db, const QString& sql) : db_(db)
    {
        // The names have been checked against the schema: a statement that
        // cannot be prepared is the database's fault, not the file's.
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt_, nullptr) != SQLITE_OK) {
            // The message is copied out first, because later calls on the connection may replace
            // it.
            const QString text = QString::fromUtf8(sqlite3_errmsg(db));
            // Raise leaves the constructor by an exception, so the destructor will not run and the
            // cleanup has to happen here.
            sqlite3_finalize(stmt_);
            stmt_ = nullptr;
            Raise(errDatabase, kDatabase, text);
        }
        // One buffer for each parameter, sized once here, so bindText can index it by position.
        texts_.resize(std::size_t(sqlite3_bind_parameter_count(stmt_)));
    }
    ~SqliteInserter() override { sqlite3_finalize(stmt_); }
    void bindNull(int i, ColType) override { sqlite3_bind_null(stmt_, i + 1); }
    void bindText(int i, QStringView text) override
    {
        // The database keeps its texts in UTF-8: handed over so, they are
        // stored as they are, where UTF-16 would be copied and converted
        // inside the engine once more. Each value has a buffer of its own
        // that outlives the row's binding (exec clears the bindings), so the
        // engine need not copy it either.
        QByteArray& buffer = texts_[std::size_t(i)];
        // At least one byte: an empty text is bound as '', never as Null.
        buffer.resize(std::max<qsizetype>(1, text.size() * 3));
        // A UTF-16 unit needs at most three bytes in UTF-8, hence the buffer size. For "ab€" nine
        // bytes are reserved and five written, and the distance from the start to `end` gives the
        // length that is bound.
        char* end = utf8_.appendToBuffer(buffer.data(), text);
        sqlite3_bind_text(stmt_, i + 1, buffer.constData(), int(end - buffer.constData()),
                          SQLITE_STATIC);
    }
    void bindInt(int i, qint64 value) override { sqlite3_bind_int64(stmt_, i + 1, value); }
    void bindDouble(int i, double value) override { sqlite3_bind_double(stmt_, i + 1, value); }
    void bindDate(int i, const QDateTime& value) override
    {
        const QByteArray text = value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1();
        // The text is local and gone when this method returns, so here the engine must take its
        // own copy, unlike in bindText.
        sqlite3_bind_text(stmt_, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    QString exec() override
    {
        const int rc = sqlite3_step(stmt_);
        QString refusal;
        if (rc != SQLITE_DONE)
            refusal = QString::fromUtf8(sqlite3_errmsg(db_));
        // Reset readies the statement for the next row but keeps its bindings; clearing them drops
        // the pointers into texts_ before bindText rewrites those buffers.
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        // The low byte is the primary result code. An extended code such as 2067 (a unique
        // constraint) gives 19, SQLITE_CONSTRAINT, and so lands in the right case.
        switch (rc & 0xff) {
        // After SQLITE_DONE the refusal is still empty, so the shared return below reports success
        // for it and the engine's message for the row errors.
        case SQLITE_DONE:
        case SQLITE_CONSTRAINT: // a duplicate key, a missing value, a failed check
        case SQLITE_MISMATCH:
        case SQLITE_TOOBIG:
            return refusal;
        // From here on the row is not to blame: Raise ends the import as a fault instead of a
        // refusal of the file.
        case SQLITE_BUSY: // another program's write held the file past the wait
        case SQLITE_LOCKED:
            Raise(errDatabaseBusy, kDatabase, refusal);
        default: // a full disk, a file that can only be read, a damaged one
            Raise(errDatabase, kDatabase, refusal);
        }
    }

private:
    // Borrowed from the connection and kept for its error messages; the destructor finalizes the
    // statement only.
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    // Stateless, so nothing of one value is carried over into the next.
    QStringEncoder utf8_{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
    std::vector<QByteArray> texts_;
};

// Any other engine, through the program's connection.
class QueryInserter : public Inserter
{
public:
    explicit QueryInserter(const QString& sql)
    {
        statement_ = std::make_unique<PreparedStatement>(sql);
    }
    // Binds a Null that carries the column's kind, in the same C++ type as the matching bind
    // method uses for a value. Kinds not listed, texts among them, get a string Null.
    void bindNull(int i, ColType type) override
    {
        switch (type) {
        case ColType::Integer:
        case ColType::Boolean:
            statement_->bind(i, QVariant(QMetaType::fromType<qlonglong>()));
            break;
        case ColType::Number:
        case ColType::Money:
            statement_->bind(i, QVariant(QMetaType::fromType<double>()));
            break;
        case ColType::Date:
            statement_->bind(i, QVariant(QMetaType::fromType<QDateTime>()));
            break;
        default:
            statement_->bind(i, QVariant(QMetaType::fromType<QString>()));
        }
    }
    void bindText(int i, QStringView text) override { statement_->bind(i, text.toString()); }
    void bindInt(int i, qint64 value) override { statement_->bind(i, qlonglong(value)); }
    void bindDouble(int i, double value) override { statement_->bind(i, value); }
    void bindDate(int i, const QDateTime& value) override { statement_->bind(i, value); }
    QString exec() override { return statement_->exec(); }

private:
    std::unique_ptr<PreparedStatement> statement_;
};

// Tries the forms in order and takes the first that fits the whole text. "3/7/2024" fails the
// first form for want of a time, fits "M/d/yyyy" and becomes 7 March 2024 at midnight. When no
// form fits, the result is invalid and bindValue leaves the column empty.
QDateTime readDate(QStringView text)
{
    const QString s = text.trimmed().toString();
    static const char* const forms[] = {"M/d/yyyy h:mm:ss AP", "M/d/yyyy", "yyyy-MM-dd HH:mm:ss",
                                        "yyyy-MM-dd", "MM-dd-yyyy"};
    // The C locale keeps the reading of AM and PM independent of the user's regional settings.
    const QLocale c = QLocale::c();
    for (const char* form : forms) {
        const QString f = QString::fromLatin1(form);
        if (f.contains(QLatin1Char('h')) || f.contains(QLatin1Char('H'))) {
            const QDateTime dt = c.toDateTime(s, f);
            if (dt.isValid())
                return dt;
        } else {
            const QDate d = c.toDate(s, f);
            if (d.isValid())
                return QDateTime(d, QTime(0, 0));
        }
    }
    return QDateTime();
}

// Binds a file value in its column's kind; false when it is not of that kind
// (it is then left empty).
bool bindValue(Inserter& ins, int i, const schema::Column& column, QStringView value)
{
    // Texts are bound untrimmed, and an empty one stays an empty text. The other kinds are trimmed
    // further down, where a blank becomes Null.
    switch (column.type) {
    case ColType::Text:
    case ColType::KeyText:
    case ColType::Memo:
        ins.bindText(i, value);
        return true;
    case ColType::Blob:
        // Binary content is not imported. The column becomes Null, and a value that was present
        // counts as left out.
        ins.bindNull(i, column.type);
        return value.isEmpty();
    default:
        break;
    }
    const QStringView v = value.trimmed();
    // A blank is a proper Null, not a failed conversion, so it is not counted as left out.
    if (v.isEmpty()) {
        ins.bindNull(i, column.type);
        return true;
    }
    bool ok = false;
    switch (column.type) {
    case ColType::Boolean:
        if (v.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
            ins.bindInt(i, 1);
            return true;
        }
        if (v.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
            ins.bindInt(i, 0);
            return true;
        }
        // A Boolean that is neither word may still be a number: "-1" is stored as 1 and "0" as 0,
        // while "yes" fails and is left empty.
        [[fallthrough]];
    case ColType::Integer: {
        // Whole numbers only: "12.5" does not convert and is left empty, not rounded.
        const qint64 n = v.toLongLong(&ok);
        if (ok)
            ins.bindInt(i, column.type == ColType::Boolean ? (n != 0 ? 1 : 0) : n);
        break;
    }
    case ColType::Number:
    case ColType::Money: {
        // The C locale takes the dot as decimal point, whatever the user's settings.
        const double d = QLocale::c().toDouble(v, &ok);
        if (ok)
            ins.bindDouble(i, d);
        break;
    }
    case ColType::Date: {
        const QDateTime dt = readDate(v);
        ok = dt.isValid();
        if (ok)
            ins.bindDate(i, dt);
        break;
    }
    default:
        break;
    }
    // A failed conversion binds Null explicitly, so the row is still stored; the false answer
    // makes row() count the value.
    if (!ok)
        ins.bindNull(i, column.type);
    return ok;
}

// True for an Integer column that belongs to the primary key, also when the key has several
// columns. fields() asks this about the first column of a block to decide whether its values are
// numbered afresh.
bool isKeyNumber(const schema::Table& table, const schema::Column& column)
{
    if (column.type != ColType::Integer)
        return false;
    for (const char* key : table.primaryKey)
        if (QLatin1String(key) == QLatin1String(column.name))
            return true;
    return false;
}

// The state of one import from the first line to the last. line() is the way in and expects the
// lines in file order, since each header and field-name line sets up how the following rows are
// read.
class ImportRun
{
public:
    ImportRun(const QStringList& tables, ImportProgress* progress)
        : tables_(tables), progress_(progress)
    {
    }

    // Takes one line without its line feed. Blank lines are skipped but still counted, so that the
    // numbers in messages match the file.
    void line(QStringView text)
    {
        ++lineNo_;
        if (text.endsWith(QLatin1Char('\r')))
            text.chop(1);
        if (text.trimmed().isEmpty())
            return;
        // The markers are looked for while the values are split.
        if (SplitRowUnlessMarked(text, delimiter_, values_)) {
            // A marked line is parsed again in full. Since the marker may stand anywhere, a value
            // containing "///" makes its line a header or a bad one, and a bad one stops the
            // import.
            const ImportLine parsed = ReadImportLine(text, delimiter_);
            if (parsed.kind == ImportLine::Kind::Header)
                header(parsed);
            else if (parsed.kind == ImportLine::Kind::Fields)
                fields(parsed.values);
            else
                stop(QStringLiteral("this is no table header of an export file"));
            return;
        }
        row();
    }

    qint64 lineNo() const { return lineNo_; }
    qint64 rows() const { return rows_; }
    qint64 leftOut() const { return leftOut_; }
    qint64 firstLeftOut() const { return firstLeftOut_; }

private:
    // Ends the import by an exception that only ImportFile catches. `what` comes without a final
    // period, which is added here. The line number is filled in first, so a percent sign in the
    // file's own words is not taken for a placeholder.
    [[noreturn]] void stop(const QString& what)
    {
        throw Stop{QStringLiteral("Line %1: %2.").arg(lineNo_).arg(what)};
    }

    // Starts a table block. The old inserter goes first, so rows are refused until the new table's
    // field names have been read.
    void header(const ImportLine& h)
    {
        inserter_.reset();
        table_ = nullptr;
        delimiter_ = h.delimiter;
        // The caller's list is asked before the schema: a table withheld from this user is refused
        // even though the database has it.
        if (!tables_.contains(h.table, Qt::CaseInsensitive))
            stop(QStringLiteral("the table \"%1\" is not one that can be imported").arg(h.table));
        table_ = schema::findTable(h.table);
        if (!table_)
            stop(QStringLiteral("the database has no table \"%1\"").arg(h.table));
        if (progress_)
            progress_->setStatus(QStringLiteral("Importing records into table: ") + h.table);
    }

    // Prepares the INSERT of the block. columns_ keeps the order of the file's names, which is
    // also the order of the parameters and of the values in each row.
    void fields(const QStringList& names)
    {
        if (!table_)
            stop(QStringLiteral("field names come before their table's header"));
        columns_.clear();
        QStringList quoted;
        for (const QString& name : names) {
            // The file's name only serves to find the column; the SQL below is built from the
            // schema's own spelling.
            const schema::Column* c = schema::findColumn(*table_, name.trimmed());
            if (!c)
                stop(QStringLiteral("the table \"%1\" has no column \"%2\"")
                         .arg(QLatin1String(table_->name), name));
            // Comparing schema entries instead of words also catches a repeated name that differs
            // in surrounding blanks.
            for (const schema::Column* seen : columns_)
                if (seen == c)
                    stop(QStringLiteral("the column \"%1\" is named twice").arg(name));
            columns_.push_back(c);
            quoted << QLatin1Char('"') + QLatin1String(c->name) + QLatin1Char('"');
        }
        QStringList marks;
        for (qsizetype i = 0; i < quoted.size(); ++i)
            marks << QStringLiteral("?");
        // For two columns this gives, for example: insert into security ("user_id", "first_name")
        // values (?, ?).
        const QString sql = QStringLiteral("insert into %1 (%2) values (%3)")
                                .arg(QLatin1String(table_->name), quoted.join(QLatin1String(", ")),
                                     marks.join(QLatin1String(", ")));
        // front() is valid here: splitting yields at least one name, and each name has either
        // added a column or stopped the import.
        numbered_ = isKeyNumber(*table_, *columns_.front());
        // The highest key is read once per table and run. With 41 stored, the rows get 42, 43 and
        // so on, and a second block of the same table carries on counting.
        if (numbered_ && !nextKey_.contains(QLatin1String(table_->name)))
            nextKey_.insert(QLatin1String(table_->name), highestKey(*columns_.front()) + 1);
        // Without a native SQLite handle the rows go through the program's own connection.
        if (sqlite3* db = NativeSqliteHandle())
            inserter_ = std::make_unique<SqliteInserter>(db, sql);
        else
            inserter_ = std::make_unique<QueryInserter>(sql);
    }

    // On an empty table max() yields one row holding Null, which reads as 0, so numbering starts
    // at 1.
    qint64 highestKey(const schema::Column& key)
    {
        RecordSetPtr rs =
            OpenStatic(QStringLiteral("select max(\"%1\") from %2")
                           .arg(QLatin1String(key.name), QLatin1String(table_->name)));
        return rs->eof() ? 0 : rs->value(0).toLongLong();
    }

    // Stores the row whose values line() has split.
    void row()
    {
        if (!inserter_)
            stop(QStringLiteral("a row comes before its table's field names"));
        // The column count rules, not the value count: with four columns a row "a,b" leaves the
        // last two Null, and values beyond the fourth are ignored.
        const int n = int(columns_.size());
        for (int i = 0; i < n; ++i) {
            const schema::Column& c = *columns_[i];
            if (i == 0 && numbered_) {
                // The file's own value in this column is dropped unread. The reference advances
                // the stored counter, ready for the next row.
                qint64& next = nextKey_[QLatin1String(table_->name)];
                inserter_->bindInt(0, next++);
                continue;
            }
            if (i >= values_.size()) {
                inserter_->bindNull(i, c.type);
                continue;
            }
            // SQLite stores a text of any length in a VARCHAR column where
            // PostgreSQL refuses it; both engines refuse it here, in the same
            // words, before anything is bound.
            if (const int most = schema::maxTextLength(c); most > 0 && values_[i].size() > most)
                stop(QStringLiteral("the database refused the row: the value of "
                                    "\"%1\" is longer than its %2 characters")
                         .arg(QLatin1String(c.name))
                         .arg(most));
            if (!bindValue(*inserter_, i, c, values_[i])) {
                // Counts each value left out, but notes the line only for the first.
                if (leftOut_++ == 0)
                    firstLeftOut_ = lineNo_;
            }
        }
        const QString refusal = inserter_->exec();
        if (!refusal.isEmpty())
            stop(QStringLiteral("the database refused the row: ") + refusal);
        ++rows_;
        // The mask lets the clock be read only once in 1024 rows, and the display then changes at
        // most every 100 milliseconds.
        if (progress_ && (rows_ & 1023) == 0 && shown_.elapsed() >= 100) {
            progress_->setRow(lineNo_);
            shown_.restart();
        }
    }

    const QStringList tables_;
    ImportProgress* progress_;
    qint64 lineNo_ = 0;
    qint64 rows_ = 0;
    qint64 leftOut_ = 0;
    qint64 firstLeftOut_ = 0;
    // Holds until the first header names another; rows before that are refused anyway.
    QChar delimiter_ = QLatin1Char(',');
    const schema::Table* table_ = nullptr;
    std::vector<const schema::Column*> columns_;
    bool numbered_ = false;
    // The next free key by table name; kept across blocks, unlike the members above that header()
    // and fields() set anew.
    QHash<QString, qint64> nextKey_;
    std::unique_ptr<Inserter> inserter_;
    // Views into the line being read, valid only during the call of line() that split it.
    QList<QStringView> values_;
    // Started at construction, because elapsed() has no meaning on a timer that never ran.
    QElapsedTimer shown_ = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
};

} // namespace

ImportOutcome ImportFile(const QString& path, const QStringList& tables, ImportProgress* progress)
{
    ImportOutcome out;
    // Lives outside the try block so that the handlers can still ask it for the line reached.
    ImportRun run(tables, progress);
    try {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            Raise(errDeviceIO, kProgram,
                  QStringLiteral("The file could not be read: ") + file.errorString());
        if (!IsConnected())
            Raise(errObjectRequired, kDatabase,
                  QStringLiteral("The database connection is not open."));
        // Declared inside the try block: an exception destroys it uncommitted before a handler
        // runs.
        Transaction tx;
        // This encoding has one byte per character, so a chunk boundary cannot cut a character in
        // two.
        QStringDecoder decode("windows-1252");
        QString pending;
        // 4 MiB, or 4,194,304 bytes.
        constexpr qint64 kChunk = 4 << 20;
        for (;;) {
            const QByteArray bytes = file.read(kChunk);
            // An empty read means either the end of the file or a failure; only the error state
            // tells them apart.
            if (bytes.isEmpty()) {
                if (file.error() != QFileDevice::NoError)
                    Raise(errDeviceIO, kProgram,
                          QStringLiteral("The file could not be read: ") + file.errorString());
                break;
            }
            // What is left of the last chunk holds no line end: the search
            // starts in the new text, so a very long line is not searched
            // again with every chunk.
            qsizetype from = pending.size();
            // With "ab" left over and "c\nde" read, the search starts at 2 and finds the line end
            // at 3. "abc" is handed on, and "de" remains for the next chunk.
            pending += decode.decode(bytes);
            const QStringView text(pending);
            qsizetype start = 0;
            for (qsizetype end; (end = text.indexOf(QLatin1Char('\n'), from)) >= 0;
                 start = from = end + 1)
                run.line(text.mid(start, end - start));
            // Only after the loop may `pending` change, since the lines handed to run are views
            // into it.
            pending.remove(0, start);
        }
        // The last line may lack a line end; it is then still waiting here.
        if (!pending.isEmpty())
            run.line(QStringView(pending));
        // The commit comes before the outcome is filled in, so ok stays false if it throws.
        tx.commit();
        out.ok = true;
        out.rowsAdded = run.rows();
        out.valuesLeftOut = run.leftOut();
        out.firstLeftOutLine = run.firstLeftOut();
    } catch (const Stop& s) {
        out.failure = s.text;
        out.refused = true;
    } catch (...) {
        // Takes in whatever else was thrown, which keeps the promise that no exception gets out.
        const Error e = currentError();
        out.failure = run.lineNo() > 0
                          ? QStringLiteral("Line %1: %2").arg(run.lineNo()).arg(e.description())
                          : e.description();
        out.errorNumber = e.number();
        out.errorSource = e.source();
    }
    return out;
}

// Refuses a blank path or a folder before the import starts. Values left out do not make it fail:
// they are told, and the answer is still true.
bool ImportDelimited(const QString& path, const QStringList& tables, ImportProgress* progress)
{
    if (path.trimmed().isEmpty() || !QFileInfo(path).isFile()) {
        MsgBox(QStringLiteral("File not found.  Please select a valid file."), vbInformation,
               QStringLiteral("File Not Found"));
        return false;
    }
    const ImportOutcome outcome = ImportFile(path, tables, progress);
    if (!outcome.ok) {
        const QString text = outcome.failure + QStringLiteral(" Nothing was imported.");
        if (outcome.refused) {
            MsgBox(text, vbCritical, QStringLiteral("Error in File"));
        } else {
            // A lost connection has been told in its own words already; the
            // handler then only logs it.
            ErrorScope es(QStringLiteral("frmDataIO_ImportDelimited"));
            es.report(outcome.errorNumber, outcome.errorSource, text);
        }
        return false;
    }
    if (outcome.valuesLeftOut > 0)
        MsgBox(QStringLiteral("%1 value(s) could not be read as their column's type and were left "
                              "empty, the first on line %2.")
                   .arg(outcome.valuesLeftOut)
                   .arg(outcome.firstLeftOutLine),
               vbInformation, QStringLiteral("Values Left Out"));
    return true;
}

} // namespace qv::admin
