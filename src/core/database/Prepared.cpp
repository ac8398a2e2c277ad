#include "Prepared.h"

#include "Database.h"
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
    return CurrentDialect().describe(query_->lastError());
}

} // namespace qv
