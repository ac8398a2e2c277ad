#pragma once

// The rows the financial pages are written in: one call per input, in tab
// order, giving its kind and index, column, caption and place (twips), and
// only what differs from the usual.

#include "records/PageDescription.h"

namespace qv::financial
{

using records::ComboSource;
using records::InputKind;
using records::InputSpec;
using records::PageDescription;

inline const char* const kMoney = "$#,##0.00;-$#,##0.00;$0.00";

inline InputSpec input(InputKind kind, int index, const char* column, const char* caption,
                       QRect place, const char* tag = "")
{
    InputSpec s;
    s.kind = kind;
    s.index = index;
    s.column = QString::fromLatin1(column);
    s.caption = QString::fromLatin1(caption);
    s.geometry = place;
    s.tag = QString::fromLatin1(tag);
    return s;
}

// A one-line text box.
inline InputSpec text(int index, const char* column, const char* caption, QRect place,
                      int maxLength, const char* tag = "1")
{
    InputSpec s = input(InputKind::Text, index, column, caption, place, tag);
    s.maxLength = maxLength;
    return s;
}

// A text box of several lines, stretched with the page.
inline InputSpec memo(int index, const char* column, const char* caption, QRect place,
                      int maxLength)
{
    InputSpec s = text(index, column, caption, place, maxLength, "1");
    s.multiLine = true;
    return s;
}

// The record's key, carried in an input nobody sees.
inline InputSpec hiddenKey(InputKind kind, int index, const char* column, QRect place)
{
    InputSpec s = input(kind, index, column, "", place);
    s.maxLength = 15;
    s.hidden = true;
    if (kind == InputKind::Number)
        s.displayFormat = QStringLiteral("#,##0");
    return s;
}

inline InputSpec date(int index, const char* column, const char* caption, QRect place)
{
    return input(InputKind::Date, index, column, caption, place);
}

inline InputSpec phone(int index, const char* column, const char* caption, QRect place)
{
    return input(InputKind::Phone, index, column, caption, place);
}

inline InputSpec number(int index, const char* column, const char* caption, QRect place,
                        const char* format = kMoney)
{
    InputSpec s = input(InputKind::Number, index, column, caption, place);
    s.displayFormat = QString::fromLatin1(format);
    return s;
}

// A pick-only list of a look-up type.
inline InputSpec lookup(int index, const char* column, const char* caption, QRect place, int type)
{
    InputSpec s = input(InputKind::Combo, index, column, caption, place, "1");
    s.source = ComboSource::Lookup;
    s.sourceArg = type;
    return s;
}

// A pick-only list of another table (a FillCombo kind).
inline InputSpec table(int index, const char* column, const char* caption, QRect place, int kind)
{
    InputSpec s = input(InputKind::Combo, index, column, caption, place, "1");
    s.source = ComboSource::Table;
    s.sourceArg = kind;
    return s;
}

// A label that wraps within a box of its own.
inline InputSpec wrapped(InputSpec s, QRect label)
{
    s.labelGeometry = label;
    s.labelWraps = true;
    return s;
}

inline records::FrameSpec frame(const char* caption, QRect place, records::InputRef focus)
{
    return records::FrameSpec{QStringLiteral("fraContract"), QString::fromLatin1(caption), place,
                              focus};
}

inline records::LineSpec line(const char* name, int y)
{
    return records::LineSpec{QString::fromLatin1(name), 0, 195, 6390, y, QStringLiteral("1")};
}

// A number input's key: its number as a plain whole number, "0" when it
// holds none.
QString WholeNumberKey(const QString& text);

} // namespace qv::financial
