#include "ReportRows.h"

#include "core/database/Database.h"

namespace qv::reports
{

std::unique_ptr<Rows> StatementRows(const QString& sql)
{
    try {
        RecordSetPtr rs = BuildRecordSet(sql, true, false, false);
        if (!rs)
            return nullptr;
        return std::make_unique<RecordSetRows>(std::move(rs));
    } catch (...) {
        // No rows: the part of the report they feed prints nothing.
        return nullptr;
    }
}

Row::Row(const Rows& rows) : Row(RowReader(rows).read(rows)) {}

QVariant Row::value(const QString& name) const
{
    const QString key = name.toLower();
    const qsizetype extra = extraNames_.indexOf(key);
    if (extra >= 0)
        return extraValues_.at(extra);
    if (names_) {
        const qsizetype i = names_->indexOf(key);
        if (i >= 0)
            return values_.at(i);
    }
    return {};
}

bool Row::has(const QString& name) const
{
    const QString key = name.toLower();
    return extraNames_.contains(key) || (names_ && names_->contains(key));
}

void Row::set(const QString& name, const QVariant& value)
{
    const QString key = name.toLower();
    const qsizetype extra = extraNames_.indexOf(key);
    if (extra >= 0) {
        extraValues_[extra] = value;
        return;
    }
    extraNames_.prepend(key);
    extraValues_.prepend(value);
}

RowReader::RowReader(const Rows& rows)
{
    QStringList names;
    for (int i = 0; i < rows.columnCount(); ++i)
        names << rows.columnName(i).toLower();
    names_ = std::make_shared<const QStringList>(std::move(names));
}

Row RowReader::read(const Rows& rows) const
{
    Row row;
    row.names_ = names_;
    row.values_.reserve(names_->size());
    for (int i = 0; i < names_->size(); ++i)
        row.values_.append(rows.value(i));
    return row;
}

} // namespace qv::reports
