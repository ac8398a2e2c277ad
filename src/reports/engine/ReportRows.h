#pragma once

#include "core/database/RecordSet.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace qv::reports
{

// The rows a layout prints, read front to back: an open record set, a
// statement, or rows held in memory (prints of lists already on screen).
class Rows
{
public:
    virtual ~Rows() = default;
    virtual bool atEnd() const = 0;
    virtual void next() = 0;
    virtual int columnCount() const = 0;
    virtual QString columnName(int index) const = 0;
    virtual QVariant value(int index) const = 0;
};

class RecordSetRows : public Rows
{
public:
    explicit RecordSetRows(RecordSetPtr rs) : rs_(std::move(rs)) {}
    bool atEnd() const override { return !rs_ || !rs_->isOpen() || rs_->eof(); }
    void next() override { rs_->moveNext(); }
    int columnCount() const override { return rs_ ? rs_->fieldCount() : 0; }
    QString columnName(int index) const override { return rs_->fieldName(index); }
    QVariant value(int index) const override { return rs_->value(index); }
    RecordSet* recordSet() const { return rs_.get(); }

private:
    RecordSetPtr rs_;
};

class MemoryRows : public Rows
{
public:
    MemoryRows(QStringList columns, QList<QVariantList> rows)
        : columns_(std::move(columns)), rows_(std::move(rows))
    {
    }
    bool atEnd() const override { return pos_ >= rows_.size(); }
    void next() override { ++pos_; }
    int columnCount() const override { return int(columns_.size()); }
    QString columnName(int index) const override { return columns_.value(index); }
    QVariant value(int index) const override { return rows_.at(pos_).value(index); }

private:
    QStringList columns_;
    QList<QVariantList> rows_;
    qsizetype pos_ = 0;
};

// Opens a statement read only, without audit and without messages; nothing
// when it fails (a sub-report that cannot read prints nothing).
std::unique_ptr<Rows> StatementRows(const QString& sql);

// One row as the engine keeps it once read: the values by column name,
// names compared without regard to case. Hooks may add values.
class Row
{
public:
    Row() = default;
    explicit Row(const Rows& rows);
    QVariant value(const QString& name) const;
    bool has(const QString& name) const;
    void set(const QString& name, const QVariant& value);

private:
    std::shared_ptr<const QStringList> names_;
    QVariantList values_;
    QStringList extraNames_;
    QVariantList extraValues_;
    friend class RowReader;
};

// Reads rows into Row values sharing one list of lowered names.
class RowReader
{
public:
    explicit RowReader(const Rows& rows);
    Row read(const Rows& rows) const;

private:
    std::shared_ptr<const QStringList> names_;
};

} // namespace qv::reports
