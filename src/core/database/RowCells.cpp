/*
 * Packs the values of one row into a single block of bytes and reads them back one at a time.
 * Values pass through a Builder, which gathers kinds, end offsets and raw bytes in three parallel
 * buffers until take() joins them into a block; the reading methods then find a value through
 * slot() and decode it by its kind. Memory comes from reference-counted chunks filled by one
 * packer per thread, so a block's bytes must be given back through freeBlock(). A built block is
 * not edited in place: set() and resize() build another one and swap it in.
 */
#include "RowCells.h"

#include "Database.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QTime>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

namespace qv
{

namespace
{

// The block: the number of values in two bytes, a flags byte, a kind byte a
// value, where each value ends (two bytes each, or four when the values take
// more than 64 KB), then the values one after another.
constexpr std::size_t kHead = 3;
// A bit of the flags byte: the ends are four bytes wide instead of two.
constexpr unsigned char kWide = 1;

// How a DateTime's time counts when not locally, after its day and time of
// day.
constexpr char kUtc = 1;
constexpr char kOffset = 2;

// Needs a block that is not null, as the other block readers here do; a row without values has
// none, so callers check first. The count is copied out with memcpy because the block is plain
// bytes.
std::size_t countOf(const char* block)
{
    std::uint16_t n = 0;
    std::memcpy(&n, block, sizeof n);
    return n;
}

std::size_t widthOf(const char* block)
{
    return (static_cast<unsigned char>(block[2]) & kWide) ? 4 : 2;
}

// Ends count from the start of the values, not of the block, and each is the running total: values
// of 1, 5 and 0 bytes have the ends 1, 6 and 6. The index must be below the count.
std::size_t endAt(const char* block, std::size_t i)
{
    const char* at = block + kHead + countOf(block) + i * widthOf(block);
    if (widthOf(block) == 4) {
        std::uint32_t e = 0;
        std::memcpy(&e, at, sizeof e);
        return e;
    }
    std::uint16_t e = 0;
    std::memcpy(&e, at, sizeof e);
    return e;
}

// Skips the head, the kinds and the ends: with three values and two-byte ends, the values start at
// 3 + 3 + 6 = 12.
const char* payloadOf(const char* block)
{
    const std::size_t n = countOf(block);
    return block + kHead + n + n * widthOf(block);
}

// The blocks live in large chunks, packed one after another, so that reading
// a long list costs no allocation of its own a row. Each block starts with
// the address of its chunk; a chunk counts its live blocks (and, while new
// blocks go into it, one more) and goes back to the system when none is
// left. A block is freed on its own, whatever the thread, and outlives
// whoever made it: rows never depend on the life of a list or an arena.
struct Chunk {
    // The starting one belongs to whoever made the chunk: the packer that fills it, or the single
    // large block it was made for.
    std::atomic<std::size_t> live{1};
};

constexpr std::size_t kChunkSize = 64 * 1024;
// Room in front of each block for its chunk's address, which is how freeBlock() finds the count to
// lower.
constexpr std::size_t kPrefix = sizeof(Chunk*);
// A block this large has a chunk of its own.
constexpr std::size_t kLargeBlock = kChunkSize / 8;

// Whoever takes the count from one to zero frees the chunk. The acquire-release order makes the
// other threads' work on their blocks finish before the memory goes.
void release(Chunk* chunk)
{
    if (chunk && chunk->live.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        chunk->~Chunk();
        std::free(chunk);
    }
}

// The given size leaves out the Chunk header, which is added here. Memory comes from malloc with
// the header constructed in place, so release() has to call the destructor and free() rather than
// delete.
Chunk* newChunk(std::size_t bytes)
{
    void* memory = std::malloc(sizeof(Chunk) + bytes);
    if (!memory)
        throw std::bad_alloc();
    return new (memory) Chunk;
}

// The chunk this thread packs new blocks into.
struct Packer {
    Chunk* chunk = nullptr;
    char* at = nullptr;
    std::size_t left = 0;
    Packer() = default;
    Packer(const Packer&) = delete;
    Packer& operator=(const Packer&) = delete;
    // At the thread's end only the packer's own count is given up; blocks still in use elsewhere
    // keep the chunk alive.
    ~Packer() { release(chunk); }
};

// Gives room for a block of this size and writes its chunk's address before it. With eight-byte
// addresses, a block of 18 bytes needs 8 + 18 = 26, rounded up to 32. Small blocks are cut from
// the thread's current chunk, and the space of a freed one is not used again until the whole chunk
// goes.
char* allocateBlock(std::size_t size)
{
    // Whole words, so that the next block's chunk address is aligned.
    const std::size_t need = (kPrefix + size + 7) & ~std::size_t(7);
    char* block = nullptr;
    Chunk* owner = nullptr;
    if (need >= kLargeBlock) {
        owner = newChunk(need); // its count of one is the block's own
        block = reinterpret_cast<char*>(owner + 1);
    } else {
        thread_local Packer packer;
        if (need > packer.left) {
            // What is left of the old chunk is abandoned. The pointer and the space left are reset
            // before newChunk(), which can throw: otherwise the packer would still hold a chunk
            // whose count it had already given up, and would release it twice.
            release(packer.chunk);
            packer.chunk = nullptr;
            packer.left = 0;
            packer.chunk = newChunk(kChunkSize);
            packer.at = reinterpret_cast<char*>(packer.chunk + 1);
            packer.left = kChunkSize;
        }
        owner = packer.chunk;
        // Relaxed order is enough, since the packer's own count keeps the chunk from reaching zero
        // meanwhile.
        owner->live.fetch_add(1, std::memory_order_relaxed);
        block = packer.at;
        packer.at += need;
        packer.left -= need;
    }
    std::memcpy(block, &owner, sizeof owner);
    return block + kPrefix;
}

// Takes the pointer allocateBlock() returned, past the prefix, or null for a row without a block.
void freeBlock(char* block)
{
    if (!block)
        return;
    Chunk* owner = nullptr;
    std::memcpy(&owner, block - kPrefix, sizeof owner);
    release(owner);
}

// Values lie packed without alignment, so they are copied out rather than read through a cast
// pointer.
template <typename T> T read(const char* data)
{
    T v{};
    std::memcpy(&v, data, sizeof v);
    return v;
}

// The stored size tells the type, as addInteger() chose it; reading through the signed type of
// that width keeps negative numbers negative.
qint64 readInteger(const char* data, std::size_t size)
{
    switch (size) {
    case 1:
        return read<std::int8_t>(data);
    case 2:
        return read<std::int16_t>(data);
    case 4:
        return read<std::int32_t>(data);
    default:
        return read<std::int64_t>(data);
    }
}

// A DateTime's parts: the day (eight bytes), the time of day (four), then
// for a time not counted locally how it counts (one) and an offset from UTC
// in seconds (four).
QDateTime readDateTime(const char* data, std::size_t size)
{
    // An invalid DateTime is stored with no bytes and comes back as an invalid one.
    if (size < 12)
        return {};
    const QDate day = QDate::fromJulianDay(read<std::int64_t>(data));
    const QTime time = QTime::fromMSecsSinceStartOfDay(read<std::int32_t>(data + 8));
    // The length alone marks a local time: 12 bytes when local, 17 with the byte that tells how it
    // counts and the offset.
    if (size == 12)
        return QDateTime(day, time);
    if (data[12] == kUtc)
        return QDateTime(day, time, Qt::UTC);
    return QDateTime(day, time, Qt::OffsetFromUTC, read<std::int32_t>(data + 13));
}

} // namespace

RowCells::RowCells(std::initializer_list<QVariant> values)
{
    Builder b;
    for (const QVariant& v : values)
        b.add(v);
    *this = b.take();
}

RowCells& RowCells::operator=(std::initializer_list<QVariant> values)
{
    Builder b;
    for (const QVariant& v : values)
        b.add(v);
    return *this = b.take();
}

// Copies the bytes as they are, since a block holds offsets and no pointers into itself.
RowCells::RowCells(const RowCells& other)
{
    if (!other.block_)
        return;
    const std::size_t n = other.blockSize();
    block_ = allocateBlock(n);
    std::memcpy(block_, other.block_, n);
}

RowCells& RowCells::operator=(const RowCells& other)
{
    if (this != &other) {
        // The copy is made first, so a failed allocation leaves this row as it was; the old block
        // goes with the temporary.
        RowCells copy(other);
        std::swap(block_, copy.block_);
    }
    return *this;
}

RowCells& RowCells::operator=(RowCells&& other) noexcept
{
    // Without this check, moving a row onto itself would free its block and leave it empty.
    if (this != &other) {
        freeBlock(block_);
        block_ = other.block_;
        other.block_ = nullptr;
    }
    return *this;
}

RowCells::~RowCells()
{
    freeBlock(block_);
}

std::size_t RowCells::size() const
{
    return block_ ? countOf(block_) : 0;
}

// Counts from the head to the last value's end, which is what a copy has to take; the chunk
// address in front and the rounding are not in it.
std::size_t RowCells::blockSize() const
{
    if (!block_)
        return 0;
    const std::size_t n = countOf(block_);
    return std::size_t(payloadOf(block_) - block_) + (n ? endAt(block_, n - 1) : 0);
}

// A value starts where the one before it ends, the first at 0. The slot points into the block, so
// it holds only until the row is changed or destroyed. An index past the end gives an Invalid slot
// with null data, so readers must look at the kind before the data.
RowCells::Slot RowCells::slot(std::size_t i) const
{
    if (!block_ || i >= countOf(block_))
        return {};
    const std::size_t start = i == 0 ? 0 : endAt(block_, i - 1);
    return {static_cast<Kind>(block_[kHead + i]), payloadOf(block_) + start,
            endAt(block_, i) - start};
}

// Reads just the kind byte, without working out where the value lies.
RowCells::Kind RowCells::kind(std::size_t i) const
{
    return block_ && i < countOf(block_) ? static_cast<Kind>(block_[kHead + i]) : Kind::Invalid;
}

const QVariant RowCells::at(std::size_t i) const
{
    const Slot s = slot(i);
    switch (s.kind) {
    case Kind::Invalid:
        return {};
    case Kind::Null:
        // A variant of type QString that holds none: valid but null, which sets it apart from
        // Invalid.
        return QVariant(QMetaType::fromType<QString>());
    case Kind::Integer:
        return qlonglong(readInteger(s.data, s.size));
    case Kind::Real:
        return read<double>(s.data);
    case Kind::Text:
        return QString::fromUtf8(s.data, qsizetype(s.size));
    case Kind::Date:
        // An invalid date was stored with no bytes, so its size is 0 and not 8.
        return s.size == 8 ? QDate::fromJulianDay(read<std::int64_t>(s.data)) : QDate();
    case Kind::DateTime:
        return readDateTime(s.data, s.size);
    case Kind::Bool:
        return s.data[0] != 0;
    case Kind::Bytes:
        return QByteArray(s.data, qsizetype(s.size));
    case Kind::TextList: {
        // Each text: its length in four bytes, then its UTF-8.
        QStringList texts;
        // The loop needs four bytes for a length to go on, so an empty list, with no bytes, gives
        // no texts.
        for (std::size_t at = 0; at + 4 <= s.size;) {
            const auto n = read<std::uint32_t>(s.data + at);
            texts << QString::fromUtf8(s.data + at + 4, qsizetype(n));
            at += 4 + n;
        }
        return texts;
    }
    }
    return {};
}

// Texts and whole numbers, the plain cases, are made directly; the other kinds go through a
// QVariant and TextForm.
QString RowCells::text(std::size_t i) const
{
    const Slot s = slot(i);
    switch (s.kind) {
    case Kind::Invalid:
    case Kind::Null:
        return {};
    case Kind::Text:
        return QString::fromUtf8(s.data, qsizetype(s.size));
    case Kind::Integer:
        return QString::number(readInteger(s.data, s.size));
    default:
        return TextForm(at(i));
    }
}

// The view points into the block and copies nothing, so it must not be kept past a change, a move
// assignment or the end of the row.
QByteArrayView RowCells::utf8(std::size_t i) const
{
    const Slot s = slot(i);
    if (s.kind != Kind::Text)
        return {};
    return QByteArrayView(s.data, qsizetype(s.size));
}

// A whole number beyond 2^53 may be rounded, as double cannot hold each of them.
std::optional<double> RowCells::number(std::size_t i) const
{
    const Slot s = slot(i);
    switch (s.kind) {
    case Kind::Integer:
        return double(readInteger(s.data, s.size));
    case Kind::Real:
        return read<double>(s.data);
    case Kind::Bool:
        return s.data[0] != 0 ? 1.0 : 0.0;
    default:
        return std::nullopt;
    }
}

// Noon is 43200000 ms of 86400000, so it adds 0.5 to the day number. Day and time are taken as the
// value holds them, without conversion between UTC, offset and local times.
std::optional<double> RowCells::dayNumber(std::size_t i) const
{
    const Slot s = slot(i);
    if (s.kind == Kind::Date && s.size == 8)
        return double(read<std::int64_t>(s.data));
    if (s.kind == Kind::DateTime) {
        const QDateTime t = readDateTime(s.data, s.size);
        if (t.isValid())
            return double(t.date().toJulianDay()) + t.time().msecsSinceStartOfDay() / 86400000.0;
    }
    return std::nullopt;
}

// Rebuilds the row with one value replaced. Setting index 4 in a row of two makes five values:
// addFrom() finds nothing at 2 and 3 and adds Invalid there. The old block is read until the new
// one is complete, so a failure on the way leaves the row unchanged.
void RowCells::set(std::size_t i, const QVariant& value)
{
    Builder b;
    const std::size_t n = std::max(size(), i + 1);
    for (std::size_t j = 0; j < n; ++j) {
        if (j == i)
            b.add(value);
        else
            b.addFrom(*this, j);
    }
    *this = b.take();
}

// Cuts values off the end, or pads with Invalid ones through addFrom().
void RowCells::resize(std::size_t n)
{
    if (n == size())
        return;
    Builder b;
    for (std::size_t j = 0; j < n; ++j)
        b.addFrom(*this, j);
    *this = b.take();
}

// The other add functions end here, except the QStringView one. Each value adds one kind and one
// end, even when it has no bytes, so the buffers stay matched by index.
void RowCells::Builder::add(Kind kind, const void* data, std::size_t size)
{
    kinds_.push_back(kind);
    if (size)
        bytes_.append(static_cast<const char*>(data), size);
    ends_.push_back(std::uint32_t(bytes_.size()));
}

void RowCells::Builder::addInvalid()
{
    add(Kind::Invalid, nullptr, 0);
}

void RowCells::Builder::addNull()
{
    add(Kind::Null, nullptr, 0);
}

// 100 takes one byte, 200 is above 127 and takes two, 40000 is above 32767 and takes four. The
// size is the only record of the width, and readInteger() relies on it.
void RowCells::Builder::addInteger(qint64 value)
{
    // In the fewest bytes that hold it.
    if (value >= std::numeric_limits<std::int8_t>::min() &&
        value <= std::numeric_limits<std::int8_t>::max()) {
        const auto v = std::int8_t(value);
        add(Kind::Integer, &v, sizeof v);
    } else if (value >= std::numeric_limits<std::int16_t>::min() &&
               value <= std::numeric_limits<std::int16_t>::max()) {
        const auto v = std::int16_t(value);
        add(Kind::Integer, &v, sizeof v);
    } else if (value >= std::numeric_limits<std::int32_t>::min() &&
               value <= std::numeric_limits<std::int32_t>::max()) {
        const auto v = std::int32_t(value);
        add(Kind::Integer, &v, sizeof v);
    } else {
        const auto v = std::int64_t(value);
        add(Kind::Integer, &v, sizeof v);
    }
}

void RowCells::Builder::addReal(double value)
{
    add(Kind::Real, &value, sizeof value);
}

void RowCells::Builder::addText(const char* utf8, std::size_t size)
{
    add(Kind::Text, utf8, size);
}

void RowCells::Builder::addText(QStringView text)
{
    // Plain ASCII is copied as it is; any other text goes through Qt's
    // encoder, which also writes a lone surrogate as Qt reads it back.
    const std::size_t start = bytes_.size();
    // Makes room for one byte per UTF-16 unit, which is exact as long as the text is ASCII.
    bytes_.resize(start + std::size_t(text.size()));
    char* out = bytes_.data() + start;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x80) {
            // Drops the part already copied before the whole text is encoded, or its start would
            // be there twice.
            bytes_.resize(start);
            const QByteArray utf8 = text.toUtf8();
            bytes_.append(utf8.constData(), std::size_t(utf8.size()));
            break;
        }
        out[i] = char(c);
    }
    // The bytes are already in the buffer, so the kind and the end are added here and not through
    // add(), which would append them again.
    kinds_.push_back(Kind::Text);
    ends_.push_back(std::uint32_t(bytes_.size()));
}

void RowCells::Builder::addDate(const QDate& date)
{
    if (!date.isValid()) {
        add(Kind::Date, nullptr, 0);
        return;
    }
    const std::int64_t day = date.toJulianDay();
    add(Kind::Date, &day, sizeof day);
}

// Writes the 12-byte form that readDateTime() takes as local. The day and time are stored
// unchecked.
void RowCells::Builder::addLocalDateTime(qint64 julianDay, int msecsOfDay)
{
    char parts[12];
    const std::int64_t day = julianDay;
    const std::int32_t msecs = msecsOfDay;
    std::memcpy(parts, &day, sizeof day);
    std::memcpy(parts + 8, &msecs, sizeof msecs);
    add(Kind::DateTime, parts, sizeof parts);
}

void RowCells::Builder::addDateTime(const QDateTime& when)
{
    if (!when.isValid()) {
        add(Kind::DateTime, nullptr, 0);
        return;
    }
    const Qt::TimeSpec spec = when.timeSpec();
    if (spec == Qt::LocalTime) {
        addLocalDateTime(when.date().toJulianDay(), when.time().msecsSinceStartOfDay());
        return;
    }
    // A time in a named zone is kept as its offset then.
    char parts[17];
    // Date and time are those shown in the value's own zone, so the offset must go with them:
    // 10:00 in a zone two hours ahead is kept as 10:00 and 7200. For UTC the offset is written too
    // but not read back.
    const std::int64_t day = when.date().toJulianDay();
    const std::int32_t msecs = when.time().msecsSinceStartOfDay();
    const std::int32_t offset = when.offsetFromUtc();
    std::memcpy(parts, &day, sizeof day);
    std::memcpy(parts + 8, &msecs, sizeof msecs);
    parts[12] = spec == Qt::UTC ? kUtc : kOffset;
    std::memcpy(parts + 13, &offset, sizeof offset);
    add(Kind::DateTime, parts, sizeof parts);
}

void RowCells::Builder::addBool(bool value)
{
    const char v = value ? 1 : 0;
    add(Kind::Bool, &v, 1);
}

void RowCells::Builder::addBytes(const char* data, std::size_t size)
{
    add(Kind::Bytes, data, size);
}

// The length before each text lets it hold any character and lets empty ones survive: "ab" and ""
// take 4 + 2 + 4 = 10 bytes.
void RowCells::Builder::addTextList(const QStringList& texts)
{
    std::string joined;
    for (const QString& t : texts) {
        const QByteArray utf8 = t.toUtf8();
        const auto n = std::uint32_t(utf8.size());
        joined.append(reinterpret_cast<const char*>(&n), sizeof n);
        joined.append(utf8.constData(), std::size_t(utf8.size()));
    }
    add(Kind::TextList, joined.data(), joined.size());
}

void RowCells::Builder::add(const QVariant& value)
{
    // Asked before isNull(), because an invalid QVariant also counts as null and would be stored
    // as a database Null.
    if (!value.isValid()) {
        addInvalid();
        return;
    }
    // A null of whatever type loses its type here and reads back as a null QString.
    if (value.isNull()) {
        addNull();
        return;
    }
    switch (value.typeId()) {
    case QMetaType::QString:
        addText(QStringView(*static_cast<const QString*>(value.constData())));
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::SChar:
    case QMetaType::UChar:
        addInteger(value.toLongLong());
        break;
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        // Integers are stored signed, so an unsigned value above the largest qint64 is kept as a
        // double, which may round it.
        if (value.toULongLong() <= quint64(std::numeric_limits<qint64>::max()))
            addInteger(value.toLongLong());
        else
            addReal(value.toDouble());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        addReal(value.toDouble());
        break;
    case QMetaType::Bool:
        addBool(value.toBool());
        break;
    case QMetaType::QDate:
        addDate(value.toDate());
        break;
    case QMetaType::QDateTime:
        addDateTime(value.toDateTime());
        break;
    case QMetaType::QByteArray: {
        const QByteArray b = value.toByteArray();
        addBytes(b.constData(), std::size_t(b.size()));
        break;
    }
    case QMetaType::QStringList:
        addTextList(value.toStringList());
        break;
    default:
        addText(QStringView(TextForm(value)));
        break;
    }
}

// Copies the stored bytes without decoding them, so kind and width stay the same. The row must
// keep its block during the call.
void RowCells::Builder::addFrom(const RowCells& row, std::size_t i)
{
    const Slot s = row.slot(i);
    add(s.kind, s.data, s.size);
}

// The three buffers are emptied together, since the ends are offsets into the bytes and match the
// kinds by index.
void RowCells::Builder::clear()
{
    kinds_.clear();
    ends_.clear();
    bytes_.clear();
}

RowCells RowCells::Builder::take()
{
    RowCells row;
    const std::size_t n = kinds_.size();
    // A row of no values gets no block; a null block stands for it everywhere.
    if (n == 0) {
        clear();
        return row;
    }
    // The count has only two bytes in the head. The values are dropped before the throw, so the
    // builder can be used for the next row.
    if (n > std::numeric_limits<std::uint16_t>::max()) {
        clear();
        throw std::length_error("A list row holds at most 65535 values.");
    }
    // The total is also the last and largest end, so it decides for all: 65535 bytes still fit
    // two-byte ends, 65536 need four.
    const bool wide = bytes_.size() > std::numeric_limits<std::uint16_t>::max();
    const std::size_t width = wide ? 4 : 2;
    const std::size_t head = kHead + n + n * width;
    // If this throws, the builder still holds its values, as they are cleared only once the row
    // has its block.
    char* block = allocateBlock(head + bytes_.size());
    const auto count = std::uint16_t(n);
    std::memcpy(block, &count, sizeof count);
    block[2] = char(wide ? kWide : 0);
    std::memcpy(block + kHead, kinds_.data(), n);
    char* ends = block + kHead + n;
    for (std::size_t i = 0; i < n; ++i) {
        if (wide) {
            std::memcpy(ends + i * 4, &ends_[i], 4);
        } else {
            const auto e = std::uint16_t(ends_[i]);
            std::memcpy(ends + i * 2, &e, 2);
        }
    }
    if (!bytes_.empty())
        std::memcpy(block + head, bytes_.data(), bytes_.size());
    row.block_ = block;
    clear();
    return row;
}

} // namespace qv
