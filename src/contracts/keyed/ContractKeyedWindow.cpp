#include "ContractKeyedWindow.h"

namespace qv
{

using records::FrameTypeSpec;
using records::PageKind;
using records::PageSpec;
using records::TreeNodeSpec;
using records::WindowDescription;

QStringList ColumnList(const char* list)
{
    QStringList out;
    for (const QString& c : QString::fromLatin1(list).split(QLatin1Char(',')))
        out << c.trimmed();
    return out;
}

FrameTypeSpec ContractListFrame()
{
    FrameTypeSpec list;
    list.frameType = 0;
    list.classId = QStringLiteral("Quorvane.ctlLV");
    list.controlName = QStringLiteral("fraListview");
    return list;
}

FrameTypeSpec ContractRecordFrame(const char* family, int type, const char* code,
                                  const char* caption, const char* tip)
{
    FrameTypeSpec f;
    f.frameType = type;
    f.classId = QStringLiteral("Quorvane.%1%2").arg(QLatin1String(family)).arg(type);
    f.controlName = QStringLiteral("cFrame");
    f.pageNumber = type;
    f.code = QString::fromLatin1(code);
    f.caption = QString::fromLatin1(caption);
    f.toolTip = QString::fromLatin1(tip);
    f.image = type + 1;
    return f;
}

PageSpec ContractKeyedPage(int number, const char* code, const char* table, const char* keyField,
                           const char* keyCaption, PageKind kind, const char* cols)
{
    PageSpec p;
    p.pageNumber = number;
    p.frameType = number;
    p.code = QString::fromLatin1(code);
    p.keyTable = p.table = QString::fromLatin1(table);
    p.keyField = QString::fromLatin1(keyField);
    p.keyCaption = QString::fromLatin1(keyCaption);
    p.kind = kind;
    p.columns = ColumnList(cols);
    p.windowColumns = {QStringLiteral("contract_number")};
    return p;
}

WindowDescription ContractKeyedDescription(const char* name, const char* caption, int moduleNumber)
{
    WindowDescription d;
    d.name = QString::fromLatin1(name);
    d.shortName = d.name;
    d.caption = QString::fromLatin1(caption);
    d.moduleNumber = moduleNumber;
    d.width = 8880;
    d.height = 7965;
    d.defaultPage = 1;
    d.parentHasPage = false;
    d.parentTable = QStringLiteral("contracts");
    d.parentColumn = QStringLiteral("contract_number");
    d.parentCode = QStringLiteral("CO");
    d.missingParentText = QStringLiteral("Invalid Contract Number.  Unloading Form.");
    d.missingParentTitle = QStringLiteral("Missing Contract Number");
    // A number that names no contract is refused: nothing may be filed
    // under a contract that does not exist.
    d.parentNotFoundText = QStringLiteral("Contract #%1 not found.  Unloading Form.");
    d.parentNotFoundTitle = QStringLiteral("Contract Not Found");
    return d;
}

TreeNodeSpec ContractRootNode()
{
    return {QStringLiteral("CO_"), QString(), QStringLiteral("Contract #%1"), 1};
}

} // namespace qv
