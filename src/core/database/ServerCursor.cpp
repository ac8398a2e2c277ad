#include "ServerCursor.h"

#include "Database.h"
#include "core/ErrorHandler.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlRecord>
#include <atomic>

namespace qv
{

namespace
{

const QString kCursor = QStringLiteral("quorvane_paged_read");
std::atomic<int> g_connections{0};

} // namespace

bool ServerCursor::possible()
{
    return IsConnected() && !CurrentDialect().openCursor(kCursor, QStringLiteral("x")).isEmpty();
}

ServerCursor::ServerCursor(const QString& sql, int pageRows)
    : dialect_(CurrentDialect()), sql_(dialect_.prepare(sql)),
      connectionName_(QStringLiteral("Quorvane paged read %1").arg(g_connections.fetch_add(1) + 1)),
      pageRows_(std::max(1, pageRows))
{
    const ConnectionSettings settings = ConnectionSettings::ofProgram();
    if (settings.driver.isEmpty())
        Raise(errObjectRequired, QStringLiteral("Database"),
              QStringLiteral("The database connection is not open."));
    try {
        QSqlDatabase db = settings.add(connectionName_);
        if (!db.open())
            RaiseSqlError(dialect_, db.lastError());
        query_.emplace(db);
        query_->setForwardOnly(true);
        for (const QString& setting : dialect_.sessionSettings() + dialect_.snapshotStatements())
            exec(setting);
        if (!db.transaction())
            RaiseSqlError(dialect_, db.lastError());
        exec(dialect_.openCursor(kCursor, sql_));
        fetch();
    } catch (...) {
        query_.reset();
        QSqlDatabase::removeDatabase(connectionName_);
        throw;
    }
}

ServerCursor::~ServerCursor()
{
    query_.reset();
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
        if (db.isOpen()) {
            // Nothing was changed: the rollback only ends the cursor.
            db.rollback();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connectionName_);
}

void ServerCursor::exec(const QString& sql)
{
    if (!query_->exec(sql))
        RaiseSqlError(dialect_, query_->lastError());
}

void ServerCursor::fetch()
{
    exec(dialect_.fetchFromCursor(kCursor, pageRows_));
    if (columns_.isEmpty()) {
        const QSqlRecord record = query_->record();
        for (int i = 0; i < record.count(); ++i)
            columns_ << record.fieldName(i);
        dates_ = dialect_.dateColumns(columns_);
    }
    pageRead_ = 0;
}

int ServerCursor::count()
{
    QSqlQuery counted(QSqlDatabase::database(connectionName_, false));
    counted.setForwardOnly(true);
    if (!counted.exec(QStringLiteral("select count(*) from (%1) counted").arg(sql_)) ||
        !counted.next())
        RaiseSqlError(dialect_, counted.lastError());
    return counted.value(0).toInt();
}

bool ServerCursor::next()
{
    for (;;) {
        if (query_->next()) {
            ++pageRead_;
            return true;
        }
        if (query_->lastError().type() != QSqlError::NoError)
            RaiseSqlError(dialect_, query_->lastError());
        // A page short of full was the last one.
        if (ended_ || pageRead_ < pageRows_) {
            ended_ = true;
            return false;
        }
        fetch();
    }
}

QVariant ServerCursor::value(int column) const
{
    return dialect_.readValue(query_->value(column), dates_[std::size_t(column)]);
}

} // namespace qv
