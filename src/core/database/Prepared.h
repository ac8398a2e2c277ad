#pragma once

#include <QString>
#include <QVariant>
#include <memory>

class QSqlQuery;

namespace qv
{

// One statement prepared once on the program's connection and run many times
// with new values (an import's INSERT). Values are bound as they are given;
// the caller converts them to the column's kind first.
class PreparedStatement
{
public:
    // Throws qv::Error when the statement cannot be prepared.
    explicit PreparedStatement(const QString& sql);
    ~PreparedStatement();
    PreparedStatement(const PreparedStatement&) = delete;
    PreparedStatement& operator=(const PreparedStatement&) = delete;

    void bind(int position, const QVariant& value);
    // Runs it; answers the database's refusal of the values, empty when it
    // ran. A lost connection or a busy database throws as any statement
    // does (the lost connection told to the user first).
    QString exec();

private:
    std::unique_ptr<QSqlQuery> query_;
};

} // namespace qv
