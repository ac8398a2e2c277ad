#pragma once

#include "reports/engine/ReportLayout.h"

#include <QList>
#include <QString>

namespace qv::reports
{

// A block of caption and field pairs in rows, as the contract record prints
// a record: captions bold and right-aligned before their fields, long texts
// across the width growing with their text, rules, and boxes whose title
// stands on their upper edge.
struct BlockCell {
    const char* caption;
    const char* field;
    const char* format = "";
};

struct BlockRow {
    enum class Kind { Pairs, Text, Rule, Box, Check };
    Kind kind = Kind::Pairs;
    QList<BlockCell> cells; // Pairs: the left pair, then the right ones
    const char* title = ""; // Box: its title; Check: the box's caption
    int span = 0;           // Box: how many rows it frames
};

inline BlockRow Pairs(QList<BlockCell> cells)
{
    return {BlockRow::Kind::Pairs, std::move(cells)};
}
inline BlockRow Text(const char* caption, const char* field)
{
    return {BlockRow::Kind::Text, {{caption, field}}};
}
inline BlockRow Rule()
{
    return {BlockRow::Kind::Rule, {}};
}
inline BlockRow BoxAround(const char* title, int rows)
{
    return {BlockRow::Kind::Box, {}, title, rows};
}
inline BlockRow CheckRow(BlockCell left, const char* caption, const char* field)
{
    return {BlockRow::Kind::Check, {left, {caption, field}}, caption};
}

// One of the fifteen kinds of contract sub-record: its heading and key on
// the grey band, the statement that selects a contract's rows (up to the
// contract number) and its block.
struct RecordMember {
    const char* layout;  // arContractRecord_n
    const char* control; // the sub-report control of arContractRecord
    const char* heading;
    const char* keyField;  // printed on the band
    const char* statement; // ends with "WHERE contract_number = "
    const char* orderBy;   // the key column the rows come in
    QList<BlockRow> rows;
};

// The fifteen, in the order they print.
const QList<RecordMember>& RecordMembers();

// The width of the text block of the contract record, in twips.
constexpr int kRecordWidth = 10395;

// Adds a block's controls to a section from a top, and answers the top
// under it. Control names are the field's with "txt" before it.
int AddBlockRows(Section& section, const QList<BlockRow>& rows, int left, int top);

// The grey band a block starts with: a caption centred across the width and
// an optional field right after it.
int AddBand(Section& section, const QString& caption, const QString& field, int left, int top);

// The layout of one member: the band, the block, and a gap after the last
// row.
std::shared_ptr<const Layout> RecordMemberLayout(const RecordMember& member);

// A member's statement for one contract, the number quoted.
QString RecordMemberStatement(const RecordMember& member, const QString& contractNumber);

} // namespace qv::reports
