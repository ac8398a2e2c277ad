#pragma once

#include "KeyCarry.h"
#include "RecordRef.h"
#include "core/database/RowCells.h"
#include "core/style/RowList.h"

#include <QString>
#include <QStringList>
#include <Qt>
#include <functional>
#include <optional>
#include <vector>

namespace qv
{
class RecordSet;
}

namespace qv::records
{

// One frame type of a record window: the page it shows and the tool bar
// button that shows it (the button's index is the frame type).
struct FrameTypeSpec {
    int frameType = 0;
    QString classId;       // "Quorvane.ctlCo1"; "Quorvane.ctlLV" for the category list
    QString controlName;   // "fraContract"
    int pageNumber = 0;    // the page's FrameNumber
    int frameVisible = -1; // for a page shown by two frame types: its frame (0, 1)
    QString code;          // the page code that leads to it (ParseKey, Change)
    QString caption;       // tool bar caption (shown while ToolbarCaption is on)
    QString toolTip;
    bool addEntry = true;           // "&Add New" offered when the tool bar is built
    bool onlyWhileShown = false;    // the button is enabled only while its own page shows
    std::vector<int> alsoOfferedOn; // ... or one of these frame types (its parent's page)
    // A page reached only through the tree, the list and ParseKey has no
    // button; the buttons after it keep their frame types.
    bool toolbarButton = true;
    int alsoWhileShown = -1; // with onlyWhileShown: a frame type that enables it too
    int image = 0;           // its image (1 the first); 0: the frame type's
};

// How a page's row relates to the window's record.
enum class PageKind {
    Parent,    // the window's own record: its key is typed (the contract)
    PerParent, // one row per parent record, keyed by the parent (the dates)
    Child,     // rows of the parent record (actions, flags, ...)
    // One row per parent record, read by the parent alone, that carries a
    // numbered key of its own (a contract's financial information).
    OnePerParent,
};

// How a sub-record's key is made.
enum class KeyKind {
    Numbered,  // the save gives a new row the next number of the whole table
    TypedText, // typed by the user, unique within the parent (a purchase order)
    // A whole number above 0, typed (a line number) or chosen on the page (a
    // vendor, a client), unique within the parent (and the sub-parent).
    TypedNumber,
};

// How a page's row is named by its key in the statements that read and
// delete it, and whether the program draws the number of a new row.
enum class KeyShape {
    // Within the parent: "where <parent> = 'x' and <key> = n".
    WithinParent,
    // The same with the key first: "where <key> = n and <parent> = 'x'".
    KeyFirst,
    // The program draws a new row's number (the highest plus one, retried on
    // a duplicate key); a parent page so numbered is read by that number, a
    // child row within its parent.
    Drawn,
    // Drawn, and its table numbers its rows over every parent: the row is
    // read and deleted by "<key> = n" alone (the deleteFirst rows too).
    DrawnOverAll,
};

// What the user is told about a typed or chosen key that is missing,
// refused, changed or renamed. "%1" stands for the old key, "%2" for the new
// one. One machine serves every page so keyed: the check before the row is
// opened, the question, the rename in one transaction with the rows filed
// under the key, the status texts; never the next number of the table.
struct TypedKeyTexts {
    QString takenText; // "Purchase Order # already exists.  Unable to change ..."
    QString takenTitle;
    QString changedText; // "Purchase Order # has been changed.  Do you wish to continue?"
    QString invalidText; // a typed number that is not above 0
    QString invalidTitle;
    QString updatingText; // the status text while a key is renamed
    QString updatedText;  // the status text once it is
    // No key at all (nothing chosen): said before anything else when given;
    // otherwise an empty key is an invalid one.
    QString missingText;
    QString missingTitle;
    // The database refuses the row as a duplicate (another user took the key
    // meanwhile): said, and the edits stay for another key. Empty: the
    // failure is reported as it is.
    QString duplicateText;
    QString duplicateTitle;
};

struct ListColumn {
    QString caption;
    bool centred = false;
    bool right = false; // amounts and counts
    // How the list sorts by it: dates and amounts by value, the rest as the
    // list control sorts texts.
    SortAs sortAs = SortAs::TextNoCase;
    // A list read from its table as it is shown: the text a cell shows for
    // the stored value (optional: the value as text).
    std::function<QString(const QVariant& value)> text;
    // How its header and cells align: left, centred or right.
    Qt::Alignment alignment() const
    {
        return (centred ? Qt::AlignHCenter
                : right ? Qt::AlignRight
                        : Qt::AlignLeft) |
               Qt::AlignVCenter;
    }
    bool aligned() const { return centred || right; }
};

// The values of one row of a category's statement, as its row hook reads
// them: the row read whole, or read for a list shown (after the values the
// list sorts and keys by).
class CategoryValues
{
public:
    explicit CategoryValues(const RowCells& cells, int first = 0) : cells_(cells), first_(first) {}
    QVariant value(int i) const { return cells_.at(std::size_t(first_ + i)); }

private:
    const RowCells& cells_;
    int first_ = 0;
};

// What one row of a category's list gives the record tree and the list page.
struct CategoryRow {
    // The record key of the tree node: its RecordRef's key, to which the
    // page code, this sub-parent and the parent (a page whose nodes carry
    // it) are added.
    QString treeKey;
    std::optional<QString> subParent; // the sub-parent its node names ("12,7")
    bool listNamesSubParent = false;  // the list row's key names it too
    QString treeText;                 // caption of the tree node
    QString listKey;                  // record key of the list row (page code in front is added)
    QString listText;                 // first column of the list row
    QStringList subItems;
};

// A category of a record: the list that its tree node shows.
struct CategorySpec {
    QString caption;      // caption of the category node ("Contract Actions")
    QString select;       // the SELECT up to the parent's number: "... where contract_number = "
    QString keyCondition; // column compared with a parent key ("action_number")
    std::vector<ListColumn> columns;
    QString emptyText; // the one row of an empty category
    std::function<CategoryRow(const CategoryValues&)> row;
    // A category whose rows may be many is read as it is shown: its
    // statement (as "select <values> from <table> [joins] where <parent
    // column> = ") is read a page at a time, ordered by `keyCondition`
    // (the rows' key, which `row` gives as tree and list key) and, once the
    // user sorts the list, by `listSorts`: per list column, the SQL value
    // it sorts by. Empty: every row is read at once.
    QStringList listSorts;
    // A listed category whose rows are filed under a sub-parent, which
    // `keyCondition` then names: the rows' own key. Its list rows are keyed
    // by it alone.
    QString rowKey;
    // Its list rows' keys name their sub-parent after a comma, as its row
    // hook says of each row (a vendor's score on one requirement).
    bool listNamesSubParent = false;
    bool present() const { return !select.isEmpty(); }
    bool listed() const { return !listSorts.isEmpty(); }
};

// The list columns of a category: left-aligned, centred (dates) and
// right-aligned (amounts and counts, which sort as numbers).
ListColumn LeftColumn(const char* caption);
ListColumn CentredColumn(const char* caption);
ListColumn RightColumn(const char* caption);
// The same column sorted by the date or the amount its rows show.
ListColumn AsDate(ListColumn column);
ListColumn AsNumber(ListColumn column);
// For a list read from its table: a date column sorted by the date and
// shown as ListDateCell shows it, and a column whose stored text is shown
// through `show` (ListFlat, ListPhone...).
ListColumn ListedDate(ListColumn column);
ListColumn ShownAs(ListColumn column, QString (*show)(const QString& text));

// A category from its captions, its statement up to the parent's number and
// its key column; `row` may be given later.
CategorySpec MakeCategory(const char* caption, const char* select, const char* keyCondition,
                          std::vector<ListColumn> columns, const char* emptyText,
                          std::function<CategoryRow(const CategoryValues&)> row = {});

// The same category read as it is shown, its list sorted by these values.
CategorySpec Listed(CategorySpec category, std::initializer_list<const char*> sorts);

// A window that lists many parent records under one root (the vendors under
// "Vendors"): the root, the view option of the side panel, the list of
// parents on the tree and on the list page. Unless every record is asked for,
// both narrow to the active records.
struct ParentListSpec {
    QString rootKey;     // "H"
    QString rootText;    // "Vendors"
    QString viewCaption; // "Display Inactive Vendors"
    // The list page's rows, read from the table as they are shown: from
    // `listFrom` (the table, or the table joined to its look-ups), the
    // values of `listValues`, one per list column and then the record's
    // number, of the rows that meet `listCondition` (without "where";
    // empty for every row), ordered at first by the value of list column
    // `listOrder` as stored (-1: by the number).
    QString listFrom;
    QStringList listValues;
    std::function<QString(bool showAll)> listCondition;
    int listOrder = 0;
    // The tree lists the same rows in the same order, read as they are
    // shown: each the number and, as its caption, the value of list column
    // `treeCaption`.
    int treeCaption = 0;
    std::vector<ListColumn> columns;
    QString emptyText; // "No Vendors"
    bool present() const { return !rootKey.isEmpty(); }
};

// The condition of a parent list's statement: unless every record is asked
// for, only those whose `endColumn` of `table` is empty or not before today
// (Sql::notBeforeToday()); with `ownersOnly`, a user of security level 1
// sees only their own and ownerless ones. Empty when nothing narrows the
// list.
QString ParentListCondition(const QString& table, const QString& endColumn, bool showAll,
                            bool ownersOnly);

// The texts of a record number that the user types (a line number) or
// chooses (a vendor) within its parent or sub-parent, from a few words: the
// TypedKeyTexts of a TypedNumber key.
struct InParentKeyTexts {
    QString invalid; // "Invalid Line # entered."
    QString invalidTitle;
    QString changed; // "Line # has been changed.  Do you wish to continue?"
    QString taken;   // "Line # already exists.  Unable to change Line #."
    QString takenTitle;
    QString noun;      // "Line #": "Updating Line #3 to 4 ..... "
    QString duplicate; // another user took the number meanwhile
    QString duplicateTitle;
    TypedKeyTexts typed() const;
};

// One page number of a record window: its code, table, key and statement.
struct PageSpec {
    int pageNumber = 0;
    QString code;       // "AC"
    QString keyTable;   // "contract_actions"
    QString keyField;   // "action_number"
    QString keyCaption; // "Action Number"
    PageKind kind = PageKind::Child;
    QString table;       // the table the SELECT reads (keyTable in its stored case)
    QStringList columns; // the SELECT's columns: the page's, in binding order, then the window's
    QStringList windowColumns; // the columns the window writes itself
    KeyShape keyShape = KeyShape::WithinParent;
    bool setsSubParent = false;  // its key becomes the current sub-parent (a reporting plan)
    bool underSubParent = false; // its rows belong to the current sub-parent (reports)
    int frameType = 0;           // its tool bar button
    // Tables whose rows of this record go before it when it is deleted (a
    // proposal requirement's scores): "delete from <table> where <parent> =
    // '<parent>' and <key field> = <key>".
    QStringList deleteFirst;
    // The record's tree node key ends in "," and the parent's key (see
    // RecordRef).
    bool parentInKey = false;
    // Shown only: nothing on it is saved, and nothing is added to its list.
    bool readOnly = false;
    CategorySpec category;
    KeyKind keyKind = KeyKind::Numbered;
    TypedKeyTexts keyTexts; // typed keys
    // A duplicate key on insert: empty takes the next number (numbered keys);
    // otherwise this question ("%1" the key), whose Yes writes over the row.
    QString duplicateQuestion;
    QString duplicateTitle;
    bool typedKey() const { return keyKind != KeyKind::Numbered; }
    bool drawnKey() const
    {
        return keyShape == KeyShape::Drawn || keyShape == KeyShape::DrawnOverAll;
    }
    // Named by "<key> = n" alone, its parent unsaid.
    bool namedByOwnKey() const { return keyShape == KeyShape::DrawnOverAll; }
    // What its node keys hold: a record key that is text (a parent's, a
    // typed text) may hold commas; a sub-parent and the parent may follow.
    RecordRefShape nodeKeyShape() const
    {
        return {kind != PageKind::Child || keyKind == KeyKind::TypedText, underSubParent,
                parentInKey};
    }
};

// Deleting a parent with everything under it: the question, and the tables
// emptied of its rows in order, the owner's last, by the key column. The
// tables' source is the routine every delete of the window reports under.
struct WholeDelete {
    QString question; // "Deleting this client will delete all records ... Proceed?"
    QString title = QStringLiteral("Delete All Records");
    KeyTables tables;
};

// Deleting the shown record of any other page: the question, then its rows
// in one transaction (see PlanChildDelete).
struct ChildDelete {
    QString question = QStringLiteral("Do you wish to delete the current record?");
    QString title = QStringLiteral("Delete Record");
    // A category's list shown: the question is asked all the same, and Yes
    // deletes nothing.
    bool askedOnList = false;
};

// Everything that tells one record window from another: its pages, tables,
// keys, statements, tree categories and captions. Quirks are the window's
// overrides of RecordWindow.
struct WindowDescription {
    QString name;      // "frmContracts"
    QString shortName; // "frmContract": the source text some of its routines report with
    QString caption;   // "Contract Management"
    int moduleNumber = 0;
    int width = 8880; // twips, as designed
    int height = 7965;
    std::vector<FrameTypeSpec> frameTypes; // index = frame type; 0 is the category list
    std::vector<PageSpec> pages;
    int defaultPage = 1; // the page row for no page and for an unknown page number
    // False: the parent record has no page of its own in this window (a
    // contract's financials); its root node shows no page.
    bool parentHasPage = true;
    QString parentTable;  // "contracts"
    QString parentColumn; // "contract_number"
    // How the boxes name the parent record by its key ("Contract Number"
    // C-1) where no page of the window is the parent's own; otherwise its
    // page's key caption names it.
    QString parentKeyCaption;
    QString parentCode;         // "CO": the main tree's family code
    QString subParentColumn;    // "report_plan_no"
    QString subCategoryCaption; // "Contract Reports": the category under each sub-parent
    QString subCategoryCode;    // "RE"
    int subCategoryImage = 0;
    // The parent table names the user who owns each record (`owner_id`): a
    // user of security level 1 opens only their own and ownerless records,
    // however the record was asked for.
    bool ownedRecords = false;
    QStringList imageLetters;  // the letters drawn on the images 1, 2, ...
    QString missingParentText; // a blank parent key given to GetRecord
    QString missingParentTitle;
    QString parentNotFoundText; // "%1" stands for the key
    QString parentNotFoundTitle;
    QString blankKeyText; // saving the parent record with a blank key
    QString blankKeyTitle;
    QString missingSubParentText; // saving a row under a sub-parent while none is current
    QString missingSubParentTitle;
    // A row under a sub-parent is keyed in the tree by its number and its
    // sub-parent's ("12,7"); a table that numbers those rows over every
    // sub-parent keys them by their number alone.
    bool subChildKeyNamesSubParent = true;
    // Many parents under one root, each with its categories (skeleton).
    ParentListSpec parentList;
    bool parentNumbered = false; // the parent's number is a whole number in statements
    QString noParentText;        // saving a child row while no parent is current
    QString noParentTitle;
    // A typed parent key: trimmed before it is checked, compared and stored;
    // a new parent whose key another parent holds is refused with these texts.
    bool trimParentKey = false;
    TakenKeyText takenKey;
    // A typed parent key that the navigation tree keeps for its own entries
    // ("add", "_new", "_old") is refused with these texts, when given.
    TakenKeyText reservedKey;
    // Changing the parent's key: the question, then the key carried through
    // these tables, the owner's last (used when no number-change hook is given).
    QString keyChangeQuestion;
    KeyTables parentKeyTables;
    // Deleting the parent with everything under it (used when no delete hook
    // is given; a window without a question deletes nothing).
    WholeDelete wholeDelete;
    ChildDelete childDelete;
    // After that message the sub-parent's page is shown (the row typed so far
    // goes with its page); otherwise the row stays for the user to keep.
    bool missingSubParentShowsItsPage = false;

    const PageSpec& page(int pageNumber) const;
    const PageSpec* findPage(int pageNumber) const;
    const FrameTypeSpec* frameType(int frameType) const;
    // The frame type a page code leads to; -1 for a code of another window.
    int frameOfCode(const QString& code) const;
    // The page whose category node has this tree key (its code, "_" and the
    // parent's number), or nullptr. The tree tells categories apart by key:
    // a record may be captioned like a category.
    const PageSpec* pageOfCategoryKey(const QString& key) const;
    const PageSpec* subParentPage() const;
    const PageSpec* subChildPage() const;
    // The SELECT of a page for its row, and the table it reads (and its row
    // is written to).
    QString selectText(const PageSpec& page) const;
    QString readTable(const PageSpec& page) const;
    // The routine names its failures are reported under: "<name>-<routine>"
    // and "<shortName>-<routine>".
    QString routine(const char* what) const;
    QString shortRoutine(const char* what) const;
};

} // namespace qv::records
