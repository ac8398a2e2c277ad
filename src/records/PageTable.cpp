/*
 * Turns a window's page table into the parts of its description: frame types, button images, page
 * specs and the fixed nodes of the record tree. Each row's page function supplies class, code,
 * number and inputs, and the row supplies the rest. The tool bar part and the tree part take their
 * codes from one helper, so both use the same code for a row.
 */
#include "PageTable.h"

#include "RecordWindow.h"

namespace qv::records
{

QStringList ColumnList(const char* list)
{
    QStringList out;
    for (const QString& c : QString::fromLatin1(list).split(QLatin1Char(','), Qt::SkipEmptyParts))
        out << c.trimmed();
    return out;
}

QStringList PageColumns(const PageDescription& page, const QStringList& windowColumns)
{
    return BindingColumns(page) + windowColumns;
}

namespace
{

QString codeOf(const PageTableRow& row, const PageDescription& page)
{
    // Only a null code falls back to the page's own; an empty string is used as it stands.
    return row.code ? QString::fromLatin1(row.code) : page.pageCode;
}

} // namespace

void AddPageTable(WindowDescription& d, std::span<const PageTableRow> rows,
                  const QString& controlName)
{
    FrameTypeSpec list;
    list.frameType = 0;
    list.classId = QStringLiteral("Quorvane.ctlLV");
    list.controlName = QStringLiteral("fraListview");
    d.frameTypes.push_back(list);
    for (const PageTableRow& row : rows) {
        Q_ASSERT(row.page);
        const PageDescription page = row.page();
        FrameTypeSpec f;
        // The type is the entry's position in the vector, so pages count from 1 only when the list
        // above was the first entry.
        f.frameType = int(d.frameTypes.size());
        f.classId = page.classId();
        f.controlName = controlName;
        f.pageNumber = page.frameNumber;
        f.frameVisible = row.frameVisible;
        f.code = codeOf(row, page);
        f.caption = QString::fromLatin1(row.caption);
        f.toolTip = QString::fromLatin1(row.toolTip);
        f.addEntry = row.addEntry;
        f.onlyWhileShown = row.onlyWhileShown;
        f.alsoOfferedOn = row.alsoOfferedOn;
        f.toolbarButton = row.toolbarButton;
        f.alsoWhileShown = row.alsoWhileShown;
        d.imageLetters << QString::fromLatin1(row.picture);
        const int image = int(d.imageLetters.size());
        // The image number is the count of letters so far, stored as 0 when it equals the frame
        // type. With no earlier letters the first row has image 1 and type 1, giving 0; with two
        // earlier letters it keeps 3.
        f.image = image == f.frameType ? 0 : image;
        d.frameTypes.push_back(f);
        if (row.frameVisible > 0)
            continue; // another frame of the page before

        PageSpec p;
        p.pageNumber = page.frameNumber;
        p.code = f.code;
        p.keyTable = QString::fromLatin1(row.table);
        p.table = p.keyTable.toLower();
        p.keyField = QString::fromLatin1(row.key);
        p.keyCaption = QString::fromLatin1(row.keyCaption);
        p.kind = row.kind;
        p.frameType = f.frameType;
        p.windowColumns = ColumnList(row.windowColumns);
        p.keyShape = row.keyShape;
        p.category = row.category;
        p.deleteFirst = row.deleteFirst;
        // Runs after the row's values are in place, so it can override them, and before the
        // columns are joined, so window columns it changes are included.
        if (row.details)
            row.details(p);
        p.columns = PageColumns(page, p.windowColumns);
        d.pages.push_back(p);
    }
}

std::vector<TreeNodeSpec> PageTableTree(std::span<const PageTableRow> rows,
                                        std::vector<TreeNodeSpec> head)
{
    std::vector<TreeNodeSpec> nodes = std::move(head);
    for (const PageTableRow& row : rows) {
        if (row.treeImage <= 0)
            continue;
        TreeNodeSpec node;
        node.keyPrefix = codeOf(row, row.page());
        if (row.category.present())
            node.keyPrefix += QLatin1Char('_');
        // Without a name of its own, the parent is the first node in the list, be it from the head
        // or an earlier row; the very first node gets an empty parent.
        node.parentPrefix = *row.treeUnder  ? QString::fromLatin1(row.treeUnder)
                            : nodes.empty() ? QString()
                                            : nodes.front().keyPrefix;
        node.text = QString::fromLatin1(row.treeCaption);
        node.image = row.treeImage;
        nodes.push_back(node);
    }
    return nodes;
}

} // namespace qv::records
