/*
 * Puts a page's inputs into one fixed order and spells their object names; the column list is
 * taken from that same sorted order, so columns and inputs match position by position.
 */
#include "PageDescription.h"

#include <algorithm>

namespace qv::records
{

std::vector<InputSpec> BindingOrder(const PageDescription& page)
{
    std::vector<InputSpec> order = page.inputs;
    // The enum's numeric values decide first, so a text box with index 9 still precedes a date
    // with index 0. Equal kind and index keep their declared order.
    std::stable_sort(order.begin(), order.end(), [](const InputSpec& a, const InputSpec& b) {
        if (a.kind != b.kind)
            return int(a.kind) < int(b.kind);
        return a.index < b.index;
    });
    return order;
}

QStringList BindingColumns(const PageDescription& page)
{
    QStringList columns;
    for (const InputSpec& input : BindingOrder(page))
        columns << input.column;
    return columns;
}

QString InputName(InputKind kind, int index)
{
    const char* prefix = "txtInput";
    switch (kind) {
    case InputKind::Text:
        prefix = "txtInput";
        break;
    case InputKind::Date:
        prefix = "wwDate";
        break;
    case InputKind::Phone:
        prefix = "wwInput";
        break;
    case InputKind::Number:
        prefix = "mskInput";
        break;
    case InputKind::Combo:
        prefix = "cmbLookup";
        break;
    case InputKind::Check:
        prefix = "chkInput";
        break;
    }
    return QStringLiteral("%1(%2)").arg(QLatin1String(prefix)).arg(index);
}

} // namespace qv::records
