#include "FreeQuery.h"

#include "SqliteRows.h"
#include "core/ErrorHandler.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <atomic>
#include <sqlite3.h>

namespace qv
{

namespace
{

const QString kSource = QStringLiteral("Database");
int g_queryTimeout = kDefaultQueryTimeout;
std::atomic<int> g_connections{0};

// How often a stop is sent again while the query has not ended: a stop that
// reaches the engine just before the statement starts would be lost.
constexpr int kStopRepeatMs = 200;

// Moves the rows of a read into `out`, up to `limit`; `next` reads the next
// row and answers false after the last.
template <typename Next> void takeRows(const Dialect& dialect, QueryRows& out, int limit, Next next)
{
    const std::vector<bool> dates = dialect.dateColumns(out.columns);
    std::vector<QVariant> row;
    while (next(row)) {
        if (int(out.rows.size()) >= limit) {
            out.more = true;
            return;
        }
        for (std::size_t i = 0; i < row.size() && i < dates.size(); ++i)
            row[i] = dialect.readValue(row[i], dates[i]);
        out.rows.push_back(std::move(row));
    }
}

// The rows of a query open on a connection, read through Qt's driver.
void takeQueryRows(const Dialect& dialect, QueryRows& out, int limit, QSqlQuery& q)
{
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        out.columns << rec.fieldName(i);
    takeRows(dialect, out, limit, [&](std::vector<QVariant>& row) {
        row.clear();
        if (!q.next())
            return false;
        for (int i = 0; i < rec.count(); ++i)
            row.push_back(q.value(i));
        return true;
    });
    if (q.lastError().type() != QSqlError::NoError)
        RaiseSqlError(dialect, q.lastError());
}

// --- PostgreSQL ---------------------------------------------------------
//
// Every copy of the program connects as the same role, and a role may signal
// its own sessions (end them, cancel their statements) and take advisory
// locks even inside a read-only transaction. So a typed query runs as a
// second role, "<role>_reader", that may only read the program's tables and
// belongs to no other role: the server itself then refuses it any other
// session. A switch of role made by the query itself (set_config('role', ...)
// or the like) would undo that, so the query runs and is read inside a
// function owned by the reader with the owner's rights (SECURITY DEFINER),
// where the server refuses every change of role.

// The schema that holds the reader's function, owned by the reader.
// The function: opens the text as a cursor, which the server takes only as
// exactly one statement that yields rows, and reads up to max_rows rows, each
// value as its JSON kind and text in column order. Row 0 names the columns;
// when there is no row, the fetch still gives one of Nulls with the names.
const char kRunBody[] = R"(
DECLARE
    c refcursor;
    r record;
    n integer := 0;
    more boolean;
BEGIN
    OPEN c FOR EXECUTE statement_text;
    FETCH c INTO r;
    more := FOUND;
    RETURN QUERY SELECT 0, e.o::integer, e.k, NULL::text, NULL::text
        FROM json_each(row_to_json(r)) WITH ORDINALITY AS e(k, v, o);
    WHILE more AND n < max_rows LOOP
        n := n + 1;
        RETURN QUERY SELECT n, e.o::integer, NULL::text, json_typeof(e.v), e.v #>> '{}'
            FROM json_each(row_to_json(r)) WITH ORDINALITY AS e(k, v, o);
        FETCH c INTO r;
        more := FOUND;
    END LOOP;
    CLOSE c;
END
)";

// What is in place, in one row (yes and no as 1 and 0, which every driver
// reads alike): the reader's name (quoted, plain), whether it exists, what it
// may do beyond reading, whether the program's role may take it on (SET
// ROLE), whether its function is the one this program makes (bound: the
// body), whether it may read every table of the program's role (of the
// users' table every column but the password hashes, and not those), and the
// program's role (quoted). The reader's name is the program's role's with
// "_reader" after it.
const char kReadiness[] = R"(
select quote_ident(r.name), r.name::text, (a.oid is not null)::int,
    concat_ws(', ', case when a.rolsuper then 'superuser' end,
        case when a.rolcreaterole then 'may create roles' end,
        case when a.rolcreatedb then 'may create databases' end,
        case when a.rolreplication then 'may replicate' end,
        case when a.rolbypassrls then 'passes row security' end,
        (select 'member of ' || string_agg(quote_ident(g.rolname), ', ')
         from pg_auth_members m join pg_roles g on g.oid = m.roleid where m.member = a.oid)),
    coalesce(case when current_setting('server_version_num')::int >= 160000
                  then pg_has_role(current_user, a.oid, 'SET')
                  else pg_has_role(current_user, a.oid, 'MEMBER') end, false)::int,
    (exists (select 1 from pg_proc p join pg_namespace n on n.oid = p.pronamespace
             where n.nspname = 'quorvane_free_query' and p.proname = 'run'
             and p.proowner = a.oid and p.prosecdef and p.prosrc = ? and p.proacl is not null
             and not exists (select 1 from aclexplode(p.proacl) x where x.grantee <> a.oid)))::int,
    (not exists (select 1 from pg_class c join pg_namespace n on n.oid = c.relnamespace
                 where n.nspname = 'public' and c.relkind in ('r', 'v', 'm', 'p', 'f')
                 and pg_has_role(current_user, c.relowner, 'USAGE')
                 and c.relname <> 'security'
                 and not has_table_privilege(a.oid, c.oid, 'SELECT'))
     and not exists (select 1 from pg_attribute t
                     where t.attrelid = to_regclass('public.security') and t.attnum > 0
                     and not t.attisdropped
                     and has_column_privilege(a.oid, t.attrelid, t.attnum, 'SELECT')
                         = (t.attname = 'password')))::int,
    quote_ident(current_user)
from (select (left(current_user, 56) || '_reader')::name as name) r
left join pg_roles a on a.rolname = r.name
)";

// Makes what is missing, as far as the program's role may: the reader (a
// role that cannot log in), the program's role's membership in it, its
// schema and function (%1: the body), and its right to read the program's
// tables, less the users' password hashes. The program's sessions on one database take turns.
const char kSetup[] = R"(
DO $setup$
DECLARE
    reader name := (left(current_user, 56) || '_reader')::name;
    me name := current_user;
BEGIN
    PERFORM pg_advisory_xact_lock(5318100917);
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = reader) THEN
        IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = me
                       AND (rolsuper OR rolcreaterole)) THEN
            RETURN;
        END IF;
        EXECUTE format('CREATE ROLE %I NOLOGIN', reader);
    END IF;
    IF NOT coalesce(CASE WHEN current_setting('server_version_num')::int >= 160000
                         THEN pg_has_role(me, reader, 'SET')
                         ELSE pg_has_role(me, reader, 'MEMBER') END, false) THEN
        BEGIN
            EXECUTE format('GRANT %I TO %I', reader, me);
        EXCEPTION WHEN insufficient_privilege OR invalid_grant_operation THEN
            RETURN;
        END;
    END IF;
    EXECUTE format('CREATE SCHEMA IF NOT EXISTS quorvane_free_query AUTHORIZATION %I', reader);
    EXECUTE format('GRANT SELECT ON ALL TABLES IN SCHEMA public TO %I', reader);
    -- The users' password hashes are not for reading: every other column of
    -- their table is.
    IF to_regclass('public.security') IS NOT NULL THEN
        EXECUTE format('REVOKE SELECT ON public.security FROM %I', reader);
        EXECUTE format('REVOKE SELECT (password) ON public.security FROM %I', reader);
        EXECUTE format('GRANT SELECT (%s) ON public.security TO %I',
            (SELECT string_agg(quote_ident(attname), ', ' ORDER BY attnum) FROM pg_attribute
             WHERE attrelid = 'public.security'::regclass AND attnum > 0
             AND NOT attisdropped AND attname <> 'password'), reader);
    END IF;
    EXECUTE format('SET LOCAL ROLE %I', reader);
    CREATE OR REPLACE FUNCTION quorvane_free_query.run(statement_text text, max_rows integer)
        RETURNS TABLE(row_no integer, col_no integer, col_name text, val_kind text,
                      val_text text)
        LANGUAGE plpgsql SECURITY DEFINER AS $run$%1$run$;
    REVOKE ALL ON FUNCTION quorvane_free_query.run(text, integer) FROM PUBLIC;
    RESET ROLE;
END
$setup$
)";

struct Readiness {
    QString reader;     // quoted
    QString readerName; // as it is
    bool exists = false;
    QString moreThanReading;
    bool mayBecome = false;
    bool function = false;
    bool grants = false;
    QString programRole; // quoted

    bool ready() const
    {
        return exists && moreThanReading.isEmpty() && mayBecome && function && grants;
    }

    // What is missing, in words for the user, with what an administrator
    // does about it.
    QString missing(const QString& setupFailure) const
    {
        const QString intro =
            QStringLiteral("A typed query runs as the database role %1, which may only read the "
                           "program's tables, so that it cannot reach other users' sessions. ")
                .arg(reader);
        if (!exists || !mayBecome)
            return intro +
                   QStringLiteral("The role %2 that the program connects as may not %3; a database "
                                  "administrator runs once:\n\n%4GRANT %1 TO %2;")
                       .arg(reader, programRole,
                            exists ? QStringLiteral("take it on") : QStringLiteral("create it"),
                            exists ? QString()
                                   : QStringLiteral("CREATE ROLE %1 NOLOGIN;\n").arg(reader));
        if (!moreThanReading.isEmpty())
            return intro + QStringLiteral("It may do more (%1): a database administrator makes "
                                          "it a plain role again.")
                               .arg(moreThanReading);
        QString text = intro + QStringLiteral("The program could not give it its function "
                                              "(schema quorvane_free_query) and its right to "
                                              "read the tables");
        if (!setupFailure.isEmpty())
            text += QStringLiteral(": ") + setupFailure.trimmed();
        return text.endsWith(QLatin1Char('.')) ? text : text + QLatin1Char('.');
    }
};

// A value the reader's function gave: its JSON kind and its text. A
// timestamp has no JSON kind of its own and comes as text in ISO form,
// which is read as a date.
QVariant cellValue(const QString& kind, const QVariant& text)
{
    if (text.isNull() || kind == QLatin1String("null"))
        return QVariant(QMetaType::fromType<QString>());
    const QString s = text.toString();
    if (kind == QLatin1String("boolean"))
        return s == QLatin1String("true");
    if (kind == QLatin1String("number")) {
        bool ok = false;
        if (!s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char('e'), Qt::CaseInsensitive)) {
            const qlonglong n = s.toLongLong(&ok);
            if (ok)
                return n;
        }
        const double d = s.toDouble(&ok);
        return ok ? QVariant(d) : QVariant(s);
    }
    if (kind == QLatin1String("string")) {
        static const QRegularExpression iso(QStringLiteral(
            "^(\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d)(\\.\\d+)?([+-]\\d\\d(:\\d\\d)?|Z)?$"));
        const QRegularExpressionMatch m = iso.match(s);
        if (m.hasMatch()) {
            // Milliseconds are all a shown date keeps.
            const QString fraction = m.captured(2).left(4);
            QDateTime dt =
                QDateTime::fromString(m.captured(1) + fraction + m.captured(3), Qt::ISODateWithMs);
            if (dt.isValid())
                return m.captured(3).isEmpty() ? dt : dt.toLocalTime();
        }
    }
    return s;
}

} // namespace

int QueryTimeout()
{
    return g_queryTimeout;
}

void SetQueryTimeout(int seconds)
{
    g_queryTimeout = seconds >= 1 ? seconds : kDefaultQueryTimeout;
}

FreeQuery::FreeQuery(const QString& sql, int limit, QObject* parent)
    : QObject(parent), sql_(sql), limit_(qMax(0, limit)), dialect_(CurrentDialect()),
      connection_(ConnectionSettings::ofProgram())
{
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, [this] {
        // Past the limit the query is stopped; a stop already sent is sent
        // again until the query has ended.
        stop(Stop::Timeout);
    });
}

FreeQuery::~FreeQuery()
{
    if (thread_) {
        stop(Stop::Cancel);
        while (!thread_->wait(QDeadlineTimer(kStopRepeatMs)))
            stop(Stop::Cancel);
        delete thread_;
    }
}

void FreeQuery::start(int timeoutSeconds)
{
    if (started_)
        return;
    started_ = true;
    timeoutSeconds_ = timeoutSeconds >= 1 ? timeoutSeconds : QueryTimeout();
    if (connection_.driver.isEmpty() || (!dialect_.isSQLite() && InTransaction())) {
        error_ = connection_.driver.isEmpty()
                     ? QStringLiteral("The database connection is not open.")
                     : QStringLiteral("A typed query runs only outside other transactions.");
        outcome_ = Outcome::Failed;
        QTimer::singleShot(0, this, &FreeQuery::finished);
        return;
    }
    thread_ = QThread::create([this] { run(); });
    connect(thread_, &QThread::finished, this, &FreeQuery::ended);
    deadline_.start(timeoutSeconds_ * 1000);
    thread_->start();
}

void FreeQuery::cancel()
{
    if (isRunning())
        stop(Stop::Cancel);
}

bool FreeQuery::isRunning() const
{
    return started_ && outcome_ == Outcome::Running;
}

FreeQuery::Outcome FreeQuery::wait()
{
    if (!thread_)
        return outcome_;
    QElapsedTimer running;
    running.start();
    const qint64 limit = qint64(timeoutSeconds_) * 1000;
    while (!thread_->wait(QDeadlineTimer(kStopRepeatMs))) {
        if (stopped() || running.elapsed() >= limit)
            stop(Stop::Timeout);
    }
    ended();
    return outcome_;
}

bool FreeQuery::stopped() const
{
    QMutexLocker lock(&mutex_);
    return stop_ != Stop::None;
}

void FreeQuery::stop(Stop why)
{
    QMutexLocker lock(&mutex_);
    // The first reason counts: a query cancelled by the user is not timed
    // out by the repeat that follows.
    if (stop_ == Stop::None)
        stop_ = why;
    if (sqliteHandle_)
        sqlite3_interrupt(static_cast<sqlite3*>(sqliteHandle_));
    StopOdbcStatement(statementHandle_);
    // Sent again until the query has ended.
    if (thread_ && QThread::currentThread() == thread())
        deadline_.start(kStopRepeatMs);
}

void FreeQuery::ended()
{
    if (outcome_ != Outcome::Running || !thread_)
        return;
    thread_->wait();
    deadline_.stop();
    Stop why = Stop::None;
    {
        QMutexLocker lock(&mutex_);
        why = stop_;
    }
    if (why == Stop::Cancel)
        outcome_ = Outcome::Cancelled;
    else if (why == Stop::Timeout ||
             error_.contains(QLatin1String("statement timeout"), Qt::CaseInsensitive))
        outcome_ = Outcome::TimedOut;
    else if (notReady_)
        outcome_ = Outcome::NotReady;
    else if (!error_.isEmpty())
        outcome_ = Outcome::Failed;
    else
        outcome_ = Outcome::Done;
    if (outcome_ != Outcome::Done)
        rows_ = QueryRows();
    emit finished();
}

void FreeQuery::run()
{
    const QString name =
        QStringLiteral("Quorvane free query %1").arg(g_connections.fetch_add(1) + 1);
    {
        // The embedded file is opened for reading only: this connection has
        // nothing to write.
        QSqlDatabase db = connection_.add(
            name, dialect_.isSQLite() ? QStringLiteral(";QSQLITE_OPEN_READONLY") : QString());
        try {
            if (!db.open())
                RaiseSqlError(dialect_, db.lastError());
            if (dialect_.isSQLite())
                runSqlite(db);
            else if (dialect_.kind() == Dialect::Kind::PostgreSQL)
                runPostgres(db);
            else
                runServer(db);
        } catch (...) {
            error_ = currentError().description();
            if (error_.isEmpty())
                error_ = QStringLiteral("The query failed.");
            // The one column refused to every typed query, said in words.
            if (error_.contains(QLatin1String("security.password is prohibited"),
                                Qt::CaseInsensitive) ||
                error_.contains(QLatin1String("permission denied for table security"),
                                Qt::CaseInsensitive))
                error_ = QStringLiteral("The users' passwords (column password of table "
                                        "security) cannot be read by a typed query; its other "
                                        "columns can. ") +
                         error_;
        }
        {
            QMutexLocker lock(&mutex_);
            sqliteHandle_ = nullptr;
            statementHandle_ = nullptr;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

void FreeQuery::runSqlite(const QSqlDatabase& db)
{
    {
        QMutexLocker lock(&mutex_);
        if (stop_ != Stop::None)
            return;
        sqliteHandle_ = SqliteHandle(db);
    }
    // The engine compiles the text under the read-only guard; the stop
    // interrupts it wherever it is.
    const std::unique_ptr<SqliteRows> rows = SqliteRows::openReadOnly(db, dialect_.prepare(sql_));
    if (!rows)
        Raise(errDatabase, kSource, QStringLiteral("The database connection is not open."));
    rows_.columns = QStringList(rows->names().begin(), rows->names().end());
    takeRows(dialect_, rows_, limit_, [&](std::vector<QVariant>& row) { return rows->next(row); });
}

void FreeQuery::exec(QSqlQuery& q, const QString& sql, const QVariantList& values)
{
    // The driver's statement, through which the other thread stops it.
    RunStoppable(
        q, sql, values, dialect_, mutex_, statementHandle_, [this] { return stop_ != Stop::None; },
        QStringLiteral("The query was stopped."));
}

void FreeQuery::runServer(QSqlDatabase& db)
{
    // A server this program knows no guard for runs the text as it stands,
    // read only and rolled back.
    if (!db.transaction())
        RaiseSqlError(dialect_, db.lastError());
    try {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        // Sent as they stand, as the program's connection sends them.
        for (const QString& s : dialect_.readOnlyStatements(true))
            if (!q.exec(s))
                RaiseSqlError(dialect_, q.lastError());
        exec(q, dialect_.prepare(sql_));
        takeQueryRows(dialect_, rows_, limit_, q);
    } catch (...) {
        db.rollback();
        throw;
    }
    db.rollback();
}

void FreeQuery::runPostgres(QSqlDatabase& db)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);

    // The reader and its function, made where the program's role may.
    Readiness ready;
    QString setupFailure;
    for (int attempt = 0;; ++attempt) {
        exec(q, QString::fromLatin1(kReadiness), {QString::fromLatin1(kRunBody)});
        if (!q.next())
            RaiseSqlError(dialect_, q.lastError());
        ready.reader = q.value(0).toString();
        ready.readerName = q.value(1).toString();
        ready.exists = q.value(2).toInt() == 1;
        ready.moreThanReading = q.value(3).toString();
        ready.mayBecome = q.value(4).toInt() == 1;
        ready.function = q.value(5).toInt() == 1;
        ready.grants = q.value(6).toInt() == 1;
        ready.programRole = q.value(7).toString();
        q.finish();
        // A role that may do more is not made plain by the program: that is
        // for an administrator to decide.
        if (ready.ready() || !ready.moreThanReading.isEmpty() || attempt == 2)
            break;
        try {
            // Sessions on another database of the server may make the same
            // role at the same moment; the attempt after that finds it.
            exec(q, QString::fromLatin1(kSetup).arg(QLatin1String(kRunBody)));
            setupFailure.clear();
        } catch (const Error& e) {
            setupFailure = e.description();
        }
    }
    if (!ready.ready()) {
        notReady_ = true;
        Raise(errDatabase, kSource, ready.missing(setupFailure));
    }

    if (!db.transaction())
        RaiseSqlError(dialect_, db.lastError());
    try {
        // Sent as it stands: the driver runs a prepared statement inside a
        // savepoint of its own, whose end would undo the read-only state.
        for (const QString& s : dialect_.readOnlyStatements(true))
            if (!q.exec(s))
                RaiseSqlError(dialect_, q.lastError());
        // The server ends the statement itself a little after the program
        // would, should the program no longer be there to stop it.
        exec(q, QStringLiteral("select set_config('statement_timeout', ?, true)"),
             {QString::number(qint64(timeoutSeconds_) * 1000 + 1000)});
        exec(q, QStringLiteral("select set_config('role', ?, true)"), {ready.readerName});
        // The text reaches the server as a bound value, which the ODBC driver
        // passes on as it is; as statement text, the driver would split it at
        // each semicolon it sees.
        exec(q,
             QStringLiteral("select row_no, col_no, col_name, val_kind, val_text "
                            "from quorvane_free_query.run(?, ?)"),
             {dialect_.prepare(sql_), limit_ + 1});
        int current = 0;
        while (q.next()) {
            const int row = q.value(0).toInt();
            if (row == 0) {
                rows_.columns << q.value(2).toString();
                continue;
            }
            if (row > limit_) {
                rows_.more = true;
                continue;
            }
            if (row != current) {
                current = row;
                rows_.rows.emplace_back();
                rows_.rows.back().reserve(std::size_t(rows_.columns.size()));
            }
            rows_.rows.back().push_back(cellValue(q.value(3).toString(), q.value(4)));
        }
        if (q.lastError().type() != QSqlError::NoError)
            RaiseSqlError(dialect_, q.lastError());
        q.finish();
        // Nothing in the query may have ended the transaction or the role.
        exec(q, QStringLiteral("select current_setting('transaction_read_only'), current_user"));
        if (!q.next() || q.value(0).toString() != QLatin1String("on") ||
            q.value(1).toString() != ready.readerName)
            Raise(errDatabase, kSource,
                  QStringLiteral("The query left its read-only transaction."));
        q.finish();
    } catch (...) {
        db.rollback();
        QSqlQuery(db).exec(QStringLiteral("select pg_advisory_unlock_all()"));
        throw;
    }
    db.rollback();
    // Advisory locks a query took for the session outlast the rollback.
    exec(q, QStringLiteral("select pg_advisory_unlock_all()"));
}

QueryRows RunReadOnlyQuery(const QString& sql, int limit)
{
    if (!IsConnected())
        Raise(errObjectRequired, kSource, QStringLiteral("The database connection is not open."));
    FreeQuery query(sql, limit);
    query.start();
    switch (query.wait()) {
    case FreeQuery::Outcome::Done:
        return query.rows();
    case FreeQuery::Outcome::Cancelled:
        Raise(errDatabase, kSource, QStringLiteral("The query was cancelled."));
    case FreeQuery::Outcome::TimedOut:
        Raise(errDatabase, kSource, FreeQueryTimeLimitText(query.timeoutSeconds()));
    default:
        Raise(errDatabase, kSource, query.error());
    }
}

QString FreeQueryTimeLimitText(int seconds)
{
    return QStringLiteral("The query was stopped after %1 seconds, the time limit for a typed "
                          "query (QueryTimeout in DATABASE.INI).")
        .arg(seconds);
}

} // namespace qv
