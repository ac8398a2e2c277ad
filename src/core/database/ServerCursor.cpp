#include "ServerCursor.h"

#include "Database.h"
#include "core/ErrorHandler.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QTimer>
#include <atomic>

namespace qv
{

namespace
{

const QString kCursor = QStringLiteral("quorvane_paged_read");
std::atomic<int> g_connections{0};

// How long a connection a read has left waits for the next read. A search
// reads one table after another; a connection made for each would cost more
// than reading most of them.
constexpr int kIdleMs = 5000;

struct IdleConnection {
    QString name;
    ConnectionSettings settings;
};
std::optional<IdleConnection> g_idle;

bool sameSettings(const ConnectionSettings& a, const ConnectionSettings& b)
{
    return a.driver == b.driver && a.database == b.database && a.options == b.options &&
           a.user == b.user && a.password == b.password;
}

void closeConnection(const QString& name)
{
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

void closeIdle()
{
    if (g_idle)
        closeConnection(g_idle->name);
    g_idle.reset();
}

QTimer* idleTimer()
{
    static QTimer* timer = nullptr;
    if (!timer && QCoreApplication::instance()) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, [] { closeIdle(); });
        QObject::connect(timer, &QObject::destroyed, [] { timer = nullptr; });
        qAddPostRoutine(closeIdle);
    }
    return timer;
}

// The idle connection, when it was made like the program's one now is and is
// still open; any other is closed.
QString takeIdle(const ConnectionSettings& settings)
{
    if (!g_idle)
        return {};
    if (QTimer* timer = idleTimer())
        timer->stop();
    const IdleConnection idle = *g_idle;
    g_idle.reset();
    if (sameSettings(idle.settings, settings) && QSqlDatabase::database(idle.name, false).isOpen())
        return idle.name;
    closeConnection(idle.name);
    return {};
}

void leaveIdle(const QString& name, const ConnectionSettings& settings)
{
    closeIdle();
    QTimer* timer = idleTimer();
    if (!timer) {
        closeConnection(name);
        return;
    }
    g_idle = IdleConnection{name, settings};
    timer->start(kIdleMs);
}

} // namespace

bool ServerCursor::possible()
{
    return IsConnected() && !CurrentDialect().openCursor(kCursor, QStringLiteral("x")).isEmpty();
}

ServerCursor::ServerCursor(const QString& sql, const ServerRowFilter& filter, int pageRows)
    : dialect_(CurrentDialect()), sql_(dialect_.prepare(sql)), pageRows_(std::max(1, pageRows))
{
    settings_ = ConnectionSettings::ofProgram();
    if (settings_.driver.isEmpty())
        Raise(errObjectRequired, QStringLiteral("Database"),
              QStringLiteral("The database connection is not open."));
    connectionName_ = takeIdle(settings_);
    if (!connectionName_.isEmpty()) {
        try {
            open(filter);
            return;
        } catch (...) {
            // The server may have ended the session meanwhile: once more on a
            // connection of its own.
            query_.reset();
            closeConnection(connectionName_);
        }
    }
    connectionName_ = QStringLiteral("Quorvane paged read %1").arg(g_connections.fetch_add(1) + 1);
    try {
        QSqlDatabase db = settings_.add(connectionName_);
        if (!db.open())
            RaiseSqlError(dialect_, db.lastError());
        QSqlQuery setup(db);
        for (const QString& setting : dialect_.sessionSettings() + dialect_.snapshotStatements())
            if (!setup.exec(setting))
                RaiseSqlError(dialect_, setup.lastError());
        open(filter);
    } catch (...) {
        query_.reset();
        closeConnection(connectionName_);
        throw;
    }
}

ServerCursor::~ServerCursor()
{
    query_.reset();
    QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
    // Nothing was changed: the rollback only ends the cursor.
    if (db.isOpen() && db.rollback()) {
        db = QSqlDatabase();
        leaveIdle(connectionName_, settings_);
    } else {
        db = QSqlDatabase();
        closeConnection(connectionName_);
    }
}

void ServerCursor::open(const ServerRowFilter& filter)
{
    QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
    query_.emplace(db);
    query_->setForwardOnly(true);
    columns_.clear();
    firstColumn_ = 0;
    counted_.reset();
    place_ = 0;
    ended_ = false;
    if (!db.transaction())
        RaiseSqlError(dialect_, db.lastError());
    // Counted first, which fixes the view the cursor reads; a search goes
    // through many tables that hold nothing, and opens no cursor on them.
    if (count() == 0) {
        ended_ = true;
        return;
    }
    QString statement = sql_;
    if (filter) {
        const QString condition = filter(describe());
        if (!condition.isEmpty()) {
            // Each row read carries its place among the statement's rows.
            statement = QStringLiteral("select narrowed.* from (select row_number() over () as "
                                       "quorvane_place, s.* from (%1) s) narrowed where %2")
                            .arg(sql_, condition);
            firstColumn_ = 1;
        }
    }
    exec(dialect_.openCursor(kCursor, statement));
    fetch();
}

std::vector<ServerColumn> ServerCursor::describe()
{
    QSqlQuery described(QSqlDatabase::database(connectionName_, false));
    described.setForwardOnly(true);
    if (!described.exec(QStringLiteral("select * from (%1) described limit 0").arg(sql_)))
        RaiseSqlError(dialect_, described.lastError());
    const QSqlRecord record = described.record();
    std::vector<ServerColumn> columns;
    for (int i = 0; i < record.count(); ++i)
        columns.push_back({record.fieldName(i), record.field(i).metaType().id(),
                           dialect_.readsAsDate(record.fieldName(i))});
    return columns;
}

void ServerCursor::exec(const QString& sql)
{
    if (!query_->exec(sql))
        RaiseSqlError(dialect_, query_->lastError());
}

void ServerCursor::fetch()
{
    exec(dialect_.fetchFromCursor(kCursor, pageRows_));
    pageRead_ = 0;
    if (!columns_.isEmpty())
        return;
    const QSqlRecord record = query_->record();
    for (int i = firstColumn_; i < record.count(); ++i)
        columns_ << record.fieldName(i);
    dates_ = dialect_.dateColumns(columns_);
}

int ServerCursor::count()
{
    if (counted_)
        return *counted_;
    QSqlQuery counted(QSqlDatabase::database(connectionName_, false));
    counted.setForwardOnly(true);
    if (!counted.exec(QStringLiteral("select count(*) from (%1) counted").arg(sql_)) ||
        !counted.next())
        RaiseSqlError(dialect_, counted.lastError());
    counted_ = counted.value(0).toInt();
    return *counted_;
}

bool ServerCursor::next()
{
    if (ended_)
        return false;
    for (;;) {
        if (query_->next()) {
            ++pageRead_;
            place_ = firstColumn_ > 0 ? query_->value(0).toInt() : place_ + 1;
            return true;
        }
        if (query_->lastError().type() != QSqlError::NoError)
            RaiseSqlError(dialect_, query_->lastError());
        // A page short of full was the last one.
        if (pageRead_ < pageRows_) {
            if (firstColumn_ > 0)
                place_ = count();
            ended_ = true;
            return false;
        }
        fetch();
    }
}

QVariant ServerCursor::value(int column) const
{
    return dialect_.readValue(query_->value(column + firstColumn_), dates_[std::size_t(column)]);
}

} // namespace qv
