/*
 * Describes the project window as data and hands it to the record-window engine, which does the
 * work. projectPages() feeds both the window description and the tree skeleton, so the pages and
 * the tree nodes come from one table. The constructor passes both to the base class, then
 * registers the page and loads the form, in that order. RegisterProjectWindow() gives the loader a
 * way to make the window by name.
 */
#include "frmProjects.h"

#include "ProjectPage.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/database/RecordSet.h"
#include "core/database/Sql.h"
#include "core/loader/WindowLoader.h"
#include "navigation/NavigationKeys.h"
#include "records/ListFormats.h"
#include "records/PageTable.h"

namespace qv
{

using records::CategoryRow;
using records::CellText;
using records::PageTableRow;
using records::TreeNodeSpec;
using records::WindowDescription;

namespace
{

// Frame type 1 is the project page; frame type 0 is the list.
std::vector<PageTableRow> projectPages()
{
    // The page is given as a function and not as a finished description. Position 0 in this table
    // is what defaultPage refers to, and it becomes frame type 1.
    return {
        {.page = ctlPRJ1Description,
         .table = "projects",
         .key = "project_number",
         .caption = "Projects",
         .toolTip = "Add, Modify, or Delete Project Information",
         .picture = "J",
         .kind = records::PageKind::Parent,
         .treeImage = 1},
    };
}

records::ParentListSpec ProjectList()
{
    records::ParentListSpec l;
    l.rootKey = QStringLiteral("H");
    l.rootText = QStringLiteral("Projects");
    l.viewCaption = QStringLiteral("Display Completed Projects");
    // The outer join keeps projects without a type, or whose type is no longer in the lookup
    // table; their type column is then empty.
    l.listFrom = QStringLiteral("projects left outer join lookup_table on projects.project_type "
                                "= lookup_table.record_no");
    // The order matters: the first four values go under the four column headings, and treeCaption
    // counts from 0 in this list, so 1 is the title. The fifth repeats the number and has no
    // heading. Columns are qualified where a bare name could be mistaken for one of the joined
    // table.
    l.listValues = {QStringLiteral("project_number"), QStringLiteral("project_title"),
                    QStringLiteral("projects.project_description"),
                    QStringLiteral("lookup_table.description"), QStringLiteral("project_number")};
    // Called with the list's current setting, so that switching completed projects on or off
    // changes the condition and not the rest of the statement.
    l.listCondition = [](bool showCompleted) {
        return records::ParentListCondition(QStringLiteral("projects"),
                                            QStringLiteral("actual_completion_date"), showCompleted,
                                            true);
    };
    l.listOrder = -1;
    l.treeCaption = 1;
    // ListFlat puts a description of several lines on one line: "one", a line break and "two" show
    // as "one two".
    l.columns = {{QStringLiteral("Project #")},
                 {QStringLiteral("Title")},
                 records::ShownAs({QStringLiteral("Description")}, records::ListFlat),
                 {QStringLiteral("Project Type")}};
    l.emptyText = QStringLiteral("No Projects");
    return l;
}

} // namespace

// The list is a static, so the reference stays valid for the rest of the program. Its length is
// also the total in the progress text, as in "3 of 4 Updated".
const QStringList& ProjectRenumberTables()
{
    static const QStringList tables = {
        QStringLiteral("contracts"),
        QStringLiteral("vendor_history"),
        QStringLiteral("proposals"),
        QStringLiteral("projects"),
    };
    return tables;
}

// The caller gets its own copy. The page table goes in before the settings that refer to it, such
// as defaultPage.
WindowDescription ProjectWindowDescription()
{
    WindowDescription d;
    d.name = QStringLiteral("frmProjects");
    d.shortName = QStringLiteral("frmProjects");
    d.caption = QStringLiteral("Projects");
    d.moduleNumber = 5;
    d.width = 8880;
    d.height = 7965;
    records::AddPageTable(d, projectPages());
    d.defaultPage = 0;
    d.parentTable = QStringLiteral("projects");
    d.ownedRecords = true;
    d.parentColumn = QStringLiteral("project_number");
    d.parentCode = QStringLiteral("PJ");
    d.parentList = ProjectList();
    d.blankKeyText = QStringLiteral("Project # must contain a value.");
    d.blankKeyTitle = QStringLiteral("Missing Value");
    // Goes with the page's InputTrimmed rule: the number is compared and stored without outer
    // spaces, so " P-3" counts as taken when P-3 exists.
    d.trimParentKey = true;
    d.takenKey = {QStringLiteral("Project # already exists.  Unable to change Project #."),
                  QStringLiteral("Number already Exists")};
    // Numbers such as "add" and "_new" would give a node key that the navigation tree uses for its
    // own entries.
    d.reservedKey = {nav::ReservedRecordNumberText(QStringLiteral("Project #")),
                     QStringLiteral("Invalid Key")};
    d.keyChangeQuestion = QStringLiteral("Project # has been changed.  Do you wish to continue?");
    // The column to rewrite, the tables that hold it, the word for the record in the messages, and
    // the name of the calling operation.
    d.parentKeyTables = {QStringLiteral("project_number"), ProjectRenumberTables(),
                         QStringLiteral("Project"), QStringLiteral("frmProjects-cmdModify_click")};
    // The contracts, proposals and vendor history of a deleted project keep
    // its number.
    d.wholeDelete.question = QStringLiteral(
        "Deleting this Project will delete all records associated to this Project. Proceed?");
    d.wholeDelete.tables = {QStringLiteral("project_number"),
                            {QStringLiteral("projects")},
                            QStringLiteral("Project"),
                            QStringLiteral("frmProjects-cmdDelete_Click")};
    return d;
}

std::vector<TreeNodeSpec> ProjectTreeSkeleton()
{
    // A project's node under the root; it has no categories.
    return records::PageTableTree(projectPages());
}

frmProjects::frmProjects(QWidget* parent)
    : RecordWindow(ProjectWindowDescription(), ProjectTreeSkeleton(), parent)
{
    // The page must be registered before Form_Load() runs, since loading needs it. Repeating the
    // call after RegisterProjectWindow() costs nothing.
    RegisterProjectPage();
    Form_Load();
}

// The window is made when the loader asks for it, without a parent; registering builds no window.
void RegisterProjectWindow()
{
    RegisterProjectPage();
    RegisterForm(QStringLiteral("frmProjects"), [] { return new frmProjects; });
}

} // namespace qv
