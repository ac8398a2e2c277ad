#include "PageTable.h"

namespace qv::records
{

QStringList ColumnList(const char* list)
{
    QStringList out;
    for (const QString& c : QString::fromLatin1(list).split(QLatin1Char(','), Qt::SkipEmptyParts))
        out << c.trimmed();
    return out;
}

void AddPageTable(WindowDescription& d, const QString& classPrefix,
                  std::span<const PageTableRow> rows)
{
    FrameTypeSpec list;
    list.frameType = 0;
    list.classId = QStringLiteral("Quorvane.ctlLV");
    list.controlName = QStringLiteral("fraListview");
    d.frameTypes.push_back(list);
    int number = 0;
    for (const PageTableRow& row : rows) {
        FrameTypeSpec f;
        f.frameType = number + 1;
        f.classId = QStringLiteral("Quorvane.") + classPrefix + QString::number(number + 1);
        f.controlName = QStringLiteral("cFrame");
        f.pageNumber = number;
        f.code = QString::fromLatin1(row.code);
        f.caption = QString::fromLatin1(row.caption);
        f.toolTip = QString::fromLatin1(row.toolTip);
        d.frameTypes.push_back(f);

        PageSpec p;
        p.pageNumber = number;
        p.code = f.code;
        p.keyTable = p.table = QString::fromLatin1(row.table);
        p.keyField = QString::fromLatin1(row.key);
        p.kind = number == 0 ? PageKind::Parent : PageKind::Child;
        p.frameType = f.frameType;
        p.columns = ColumnList(row.columns);
        p.windowColumns = ColumnList(row.windowColumns);
        d.pages.push_back(p);
        ++number;
    }
}

} // namespace qv::records
