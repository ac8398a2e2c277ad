#include "Prepared.h"

#include "Database.h"
#include "Dialect.h"
#include "Reconnect.h"
#include "core/ErrorHandler.h"

#include <QSqlError>
#include <QSqlQuery>

namespace qv
{

PreparedStatement::PreparedStatement(const QString& sql)
    : query_(std::make_unique<QSqlQuery>(DBConnection()))
{
    if (!query_->prepare(CurrentDialect().prepare(sql)))
        RaiseSqlError(CurrentDialect(), query_->lastError());
}

PreparedStatement::~PreparedStatement() = default;

void PreparedStatement::bind(int position, const QVariant& value)
{
    query_->bindValue(position, CurrentDialect().bindValue(value));
}

QString PreparedStatement::exec()
{
    if (query_->exec())
        return QString();
    const QSqlError error = query_->lastError();
    const Dialect& dialect = CurrentDialect();
    // A lost connection, or a wait for another user's change that ran out,
    // is no refusal of the row: it goes the way of every other statement's.
    if (IsConnectionLost(dialect, error))
        RaiseLostConnection(error);
    if (dialect.isBusy(error))
        RaiseSqlError(dialect, error);
    return dialect.describe(error);
}

} // namespace qv
