#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QVariant>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace qv
{

// The values of one row of a long list in one allocation: a small head (how
// many values, the kind of each, where each ends) and then the values, texts
// as UTF-8, numbers and dates as numbers. A list of a million rows then
// holds one block a row in place of a QVariant and a UTF-16 text for every
// cell; a value becomes a QVariant or a QString only when it is asked for (a
// cell drawn, a row sorted by its text).
//
// A value reads back as the database layer gave it: whole numbers as
// qlonglong, reals as double, texts as QString, dates as QDate or QDateTime,
// a database Null as a null QString variant; an invalid QVariant stays
// invalid. Values of other types are kept as their text.
//
// Every block belongs to exactly one RowCells: a copy copies the block, a
// move takes it and leaves the other empty. A change rebuilds the block, so
// it is meant for the few rows a window builds or changes one at a time;
// many rows are read with a Builder.
class RowCells
{
public:
    enum class Kind : std::uint8_t {
        Invalid,  // no value at all (an invalid QVariant)
        Null,     // a database Null
        Integer,  // a whole number
        Real,     // a floating-point number
        Text,     // UTF-8
        Date,     // the day (an invalid date is kept as one)
        DateTime, // the day and the time of day, and how the time counts
        Bool,
        Bytes,    // a blob
        TextList, // a list of texts
    };

    RowCells() = default;
    RowCells(std::initializer_list<QVariant> values);
    RowCells(const RowCells& other);
    RowCells(RowCells&& other) noexcept : block_(other.block_) { other.block_ = nullptr; }
    RowCells& operator=(const RowCells& other);
    RowCells& operator=(RowCells&& other) noexcept;
    RowCells& operator=(std::initializer_list<QVariant> values);
    ~RowCells();

    std::size_t size() const;
    bool empty() const { return size() == 0; }

    // A value's kind; Invalid beyond the last value.
    Kind kind(std::size_t i) const;
    // A value as the database layer gives it (see above); an invalid
    // QVariant beyond the last value. Read only (a copy that cannot be
    // assigned to): a change goes through set().
    const QVariant at(std::size_t i) const;
    const QVariant operator[](std::size_t i) const { return at(i); }
    const QVariant front() const { return at(0); }
    // A value's text as TextForm gives it; empty for Null and Invalid.
    QString text(std::size_t i) const;
    // The bytes of a Text value; empty for any other.
    QByteArrayView utf8(std::size_t i) const;
    // A number, or true and false as 1 and 0; nothing for any other kind.
    std::optional<double> number(std::size_t i) const;
    // A valid date's day number, with the time of day as the fraction of a
    // day; nothing for any other kind.
    std::optional<double> dayNumber(std::size_t i) const;

    // Changes rebuild the block. set() past the last value adds invalid
    // values up to it.
    void set(std::size_t i, const QVariant& value);
    void push_back(const QVariant& value) { set(size(), value); }
    void emplace_back(const QVariant& value) { set(size(), value); }
    void resize(std::size_t n);
    // Nothing to reserve: the block is made whole.
    void reserve(std::size_t) {}

    // The heap bytes of the block, for the tests of size.
    std::size_t blockSize() const;

    class Builder;

private:
    struct Slot {
        Kind kind = Kind::Invalid;
        const char* data = nullptr;
        std::size_t size = 0;
    };
    Slot slot(std::size_t i) const;

    char* block_ = nullptr;
};

// Collects one row's values and makes its block in one allocation. Its own
// buffers are kept for the next row, so reading many rows allocates once a
// row.
class RowCells::Builder
{
public:
    void addInvalid();
    void addNull();
    void addInteger(qint64 value);
    void addReal(double value);
    void addText(const char* utf8, std::size_t size);
    void addText(QStringView text);
    void addDate(const QDate& date);
    void addDateTime(const QDateTime& when);
    // A local time of day on a day, as QDateTime(day, time) makes it.
    void addLocalDateTime(qint64 julianDay, int msecsOfDay);
    void addBool(bool value);
    void addBytes(const char* data, std::size_t size);
    void addTextList(const QStringList& texts);
    // Any value as the database layer gives it.
    void add(const QVariant& value);
    // A value of another row, as it is there.
    void addFrom(const RowCells& row, std::size_t i);

    std::size_t size() const { return kinds_.size(); }
    // The row made of the values added; the builder starts anew.
    RowCells take();
    void clear();

private:
    void add(Kind kind, const void* data, std::size_t size);

    std::vector<Kind> kinds_;
    std::vector<std::uint32_t> ends_;
    std::string bytes_;
};

} // namespace qv
