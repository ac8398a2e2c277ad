/*
 * Supplies the parts a window description is built from and the look-ups that read it. The column
 * and category helpers take their argument by value and return the altered copy, so calls nest, as
 * in AsDate(CentredColumn("Due")). The page look-ups take the first match in page order and return
 * pointers into the description, which hold only while its pages are left unchanged.
 */
#include "WindowDescription.h"

#include "ListFormats.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/database/Sql.h"

namespace qv::records
{

// Empty when showAll is set and no owner condition applies, so a caller may add its own "where" or
// "and" only when there is text.
QString ParentListCondition(const QString& table, const QString& endColumn, bool showAll,
                            bool ownersOnly)
{
    QStringList parts;
    if (!showAll)
        parts << Sql::notBeforeToday(table, endColumn);
    if (const QString own = Sql::ownRecordsOnly(); ownersOnly && !own.isEmpty())
        parts << own;
    return parts.join(QStringLiteral(" and "));
}

ListColumn LeftColumn(const char* caption)
{
    return {QString::fromLatin1(caption)};
}

ListColumn CentredColumn(const char* caption)
{
    return {QString::fromLatin1(caption), true};
}

ListColumn RightColumn(const char* caption)
{
    ListColumn c{QString::fromLatin1(caption)};
    c.right = true;
    // Sorted as text, "10" would come before "9".
    c.sortAs = SortAs::Number;
    return c;
}

ListColumn AsDate(ListColumn column)
{
    column.sortAs = SortAs::Date;
    return column;
}

ListColumn AsNumber(ListColumn column)
{
    column.sortAs = SortAs::Number;
    return column;
}

ListColumn ListedDate(ListColumn column)
{
    column.sortAs = SortAs::Date;
    column.text = ListDateCell;
    return column;
}

// Replaces a text function set earlier but keeps the sort: ShownAs around ListedDate still sorts
// by date, without ListDateCell.
ListColumn ShownAs(ListColumn column, QString (*show)(const QString& text))
{
    column.text = [show](const QVariant& value) { return show(TextForm(value)); };
    return column;
}

CategorySpec MakeCategory(const char* caption, const char* select, const char* keyCondition,
                          std::vector<ListColumn> columns, const char* emptyText,
                          std::function<CategoryRow(const CategoryValues&)> row)
{
    CategorySpec c;
    c.caption = QString::fromLatin1(caption);
    c.select = QString::fromLatin1(select);
    c.keyCondition = QString::fromLatin1(keyCondition);
    c.columns = std::move(columns);
    c.emptyText = QString::fromLatin1(emptyText);
    c.row = std::move(row);
    return c;
}

CategorySpec Listed(CategorySpec category, std::initializer_list<const char*> sorts)
{
    category.listSorts.clear();
    for (const char* sort : sorts)
        category.listSorts << QString::fromLatin1(sort);
    return category;
}

const PageSpec* WindowDescription::findPage(int pageNumber) const
{
    for (const PageSpec& p : pages)
        if (p.pageNumber == pageNumber)
            return &p;
    return nullptr;
}

// Always yields a usable reference: an unknown number falls back to the default page, then the
// first page, then an empty static one. Call findPage where an unknown number must be noticed.
const PageSpec& WindowDescription::page(int pageNumber) const
{
    if (const PageSpec* p = findPage(pageNumber))
        return *p;
    if (const PageSpec* p = findPage(defaultPage))
        return *p;
    static const PageSpec none;
    return pages.empty() ? none : pages.front();
}

// Takes the type as a position in frameTypes, while frameOfCode returns the stored frameType. The
// two agree only if each entry stands at the index it names; the -1 of an unknown code gives null
// here.
const FrameTypeSpec* WindowDescription::frameType(int type) const
{
    if (type < 0 || type >= int(frameTypes.size()))
        return nullptr;
    return &frameTypes[std::size_t(type)];
}

int WindowDescription::frameOfCode(const QString& code) const
{
    if (code.isEmpty())
        return -1;
    for (const FrameTypeSpec& f : frameTypes)
        if (f.code == code)
            return f.frameType;
    return -1;
}

// "AB_12" has its underscore at index 2 and is looked up as code "AB"; "AB12" gives null. The size
// test comes first because at(2) needs three characters.
const PageSpec* WindowDescription::pageOfCategoryKey(const QString& key) const
{
    if (key.size() < 3 || key.at(2) != QLatin1Char('_'))
        return nullptr;
    const QString code = key.left(2);
    for (const PageSpec& p : pages)
        if (p.category.present() && p.code == code)
            return &p;
    // Tried after the pages, so a page whose category has the same code wins.
    if (!subCategoryCode.isEmpty() && code == subCategoryCode)
        return subChildPage();
    return nullptr;
}

const PageSpec* WindowDescription::subParentPage() const
{
    for (const PageSpec& p : pages)
        if (p.setsSubParent)
            return &p;
    return nullptr;
}

const PageSpec* WindowDescription::subChildPage() const
{
    for (const PageSpec& p : pages)
        if (p.underSubParent)
            return &p;
    return nullptr;
}

// Fields come back in the order of page.columns, which must not be empty. The text ends at the
// table, leaving any condition to the caller.
QString WindowDescription::selectText(const PageSpec& page) const
{
    return QStringLiteral("select ") + page.columns.join(QStringLiteral(", ")) +
           QStringLiteral(" from ") + readTable(page);
}

QString WindowDescription::readTable(const PageSpec& page) const
{
    return page.table.isEmpty() ? page.keyTable : page.table;
}

TypedKeyTexts InParentKeyTexts::typed() const
{
    TypedKeyTexts t;
    t.takenText = taken;
    t.takenTitle = takenTitle;
    t.changedText = changed;
    t.invalidText = invalid;
    t.invalidTitle = invalidTitle;
    // The noun must bring its own trailing blank: "Item " with keys 3 and 5 reads "Updating Item 3
    // to 5 ..... " once renameTypedKey fills in the old and new key.
    t.updatingText = QStringLiteral("Updating ") + noun + QStringLiteral("%1 to %2 ..... ");
    t.updatedText = noun + QStringLiteral("%1 updated successfully to %2.");
    t.duplicateText = duplicate;
    t.duplicateTitle = duplicateTitle;
    return t;
}

QString WindowDescription::routine(const char* what) const
{
    return name + QLatin1Char('-') + QLatin1String(what);
}

QString WindowDescription::shortRoutine(const char* what) const
{
    return shortName + QLatin1Char('-') + QLatin1String(what);
}

} // namespace qv::records
