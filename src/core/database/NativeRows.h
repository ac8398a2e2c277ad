#pragma once

#include "RowCells.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <vector>

namespace qv
{

class Dialect;

// Whether Qt's drivers bind a value as Null: a variant without a value, and
// also a null text, date, time or byte array in one.
inline bool BindsAsNull(const QVariant& v)
{
    if (v.isNull())
        return true;
    switch (v.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString*>(v.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray*>(v.constData())->isNull();
    case QMetaType::QDate:
        return static_cast<const QDate*>(v.constData())->isNull();
    case QMetaType::QTime:
        return static_cast<const QTime*>(v.constData())->isNull();
    case QMetaType::QDateTime:
        return static_cast<const QDateTime*>(v.constData())->isNull();
    default:
        return false;
    }
}

// The rows of one statement read straight through the engine's own
// interface rather than Qt's driver, for the record sets that read many rows
// (lists, look-ups). The values are those Qt's driver for the engine gives,
// of the same types.
class NativeRows
{
public:
    virtual ~NativeRows() = default;
    NativeRows(const NativeRows&) = delete;
    NativeRows& operator=(const NativeRows&) = delete;

    const std::vector<QString>& names() const { return names_; }
    // Reads the next row into `row`; false after the last. A failure of the
    // engine is raised as a database error, never taken for the end.
    bool next(std::vector<QVariant>& row)
    {
        row.clear();
        if (!step())
            return false;
        read(row);
        return true;
    }
    // The same in two steps: step() moves to the next row (false after the
    // last, failures raised), read() gives its values; append() adds them
    // to a list row straight from the engine, the texts of the columns
    // marked in `dates` read as `dialect` reads dates. A row's values are
    // read once, by either.
    virtual bool step() = 0;
    virtual void read(std::vector<QVariant>& row) const = 0;
    virtual void append(RowCells::Builder& row, const std::vector<bool>& dates,
                        const Dialect& dialect) const = 0;

protected:
    NativeRows() = default;
    std::vector<QString> names_;
};

} // namespace qv
