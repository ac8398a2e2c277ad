#include "MenuTable.h"

#include "reports/windows/ReportTable.h"

#include <algorithm>

namespace qv
{

namespace
{

MenuEntry cmd(const char* name, const char* caption, const char* opens = "", QKeySequence key = {})
{
    MenuEntry e;
    e.name = QLatin1String(name);
    e.caption = QString::fromUtf8(caption);
    e.opens = QLatin1String(opens);
    e.shortcut = key;
    return e;
}

MenuEntry sub(const char* name, const char* caption, QList<MenuEntry> children)
{
    MenuEntry e;
    e.kind = MenuEntry::Submenu;
    e.name = QLatin1String(name);
    e.caption = QString::fromUtf8(caption);
    e.children = std::move(children);
    return e;
}

MenuEntry sep()
{
    MenuEntry e;
    e.kind = MenuEntry::Separator;
    return e;
}

MenuEntry checkedCmd(const char* name, const char* caption)
{
    MenuEntry e = cmd(name, caption);
    e.checked = true;
    return e;
}

QList<MenuEntry> reportItems(const char* menu)
{
    QList<MenuEntry> items;
    for (const ReportEntry& r : ReportEntries()) {
        if (r.menu == QLatin1String(menu)) {
            MenuEntry e;
            e.name = r.menu + QStringLiteral("(%1)").arg(r.index);
            e.caption = r.caption;
            items.append(e);
        }
    }
    return items;
}

QList<MenuEntry> buildTree()
{
    return {
        sub("mnuFile", " &File ",
            {
                sub("mnuPrint", "|Printer Options|&Printer",
                    {
                        cmd("mnuPrinter(0)", "|Print Current Screen|&Print..."),
                        cmd("mnuPrinter(1)", "|Shows print setup dialog|Print &Setup..."),
                    }),
                cmd("mnuProperty", "|Show system properties|P&roperties..."),
                sep(),
                cmd("mnuBackup", "|Backup the database|Database Backup"),
                cmd("mnuImportExport", "|Shows Import/Export dialog|&Import/Export Data",
                    "frmDataIO"),
                cmd("mnuVokt", "|Shows Vokt dialog|Import/Export Vokt Data", "frmVokt"),
                sep(),
                cmd("mnuExit", "|Exits program and closes database|E&xit"),
            }),
        sub("mnuView", " &View ",
            {
                checkedCmd("mnuViewTree", "#|Turn Treeview on or off|Show Treeview"),
                sep(),
                checkedCmd("mnuToolBar", "#|Turn the Toolbar on or off|Add &ToolBar"),
                sep(),
                cmd("mnuGoto", "|Quickly go to a specified item|&Go to...", "frmGoTo",
                    QKeySequence(Qt::CTRL | Qt::Key_G)),
                sep(),
                cmd("mnuMainForms(1)", "Cost-&Benefit/Risk Analysis"),
                cmd("mnuMainForms(2)", "&Proposal"),
                cmd("mnuMainForms(3)", "&Contract"),
                cmd("mnuMainForms(4)", "Pro&jects"),
                cmd("mnuMainForms(5)", "C&lient"),
                cmd("mnuMainForms(6)", "&Vendor"),
            }),
        sub("mnuAddIn", " &Add-Ins ",
            {
                cmd("mnuCorrTrack", "C&orrespondence Tracking", "frmCorresTracking"),
                cmd("mnuMessages", "&Messages", "frmMsg", QKeySequence(Qt::Key_F7)),
                sub("mnuNotes", "&Notes",
                    {
                        cmd("mnuAddNote", "Add Note", "", QKeySequence(Qt::Key_F8)),
                        sep(),
                        cmd("mnuViewNotes", "|Show Popup notes|View Notes", "frmNoteList",
                            QKeySequence(Qt::CTRL | Qt::Key_F8)),
                    }),
                cmd("mnuTickler", "Tickler &Dates", "frmTickler", QKeySequence(Qt::Key_F9)),
            }),
        sub("mnuManagement", " &Management",
            {
                cmd("mnuAccountingPeriods", "Accounting &Periods", "frmAccountPeriod"),
                cmd("mnuAccounts", "&Accounts", "frmAccounts"),
                cmd("mnuDemographicAreas", "&Demographic Areas", "frmDemographic"),
                cmd("mnuDocReferences", "Document &References", "frmDocReference"),
                cmd("mnuFundCodes", "&Fund Codes", "frmFundCode"),
                cmd("mnuOffice", "&Offices", "frmOffice"),
                cmd("mnuStandardContractClauses", "Standard &Contract Clauses",
                    "frmContractClause"),
                cmd("mnuStandardProposalClauses", "Standard P&roposal Clauses",
                    "frmProposalClause"),
                cmd("mnuStandardItems", "Standard &Items", "frmStandardItems"),
                sep(),
                cmd("mnuLookUp", "&Look-up Items", "frmLookUp"),
            }),
        sub("mnuReports", " &Reports ",
            {
                cmd("mnuCreateReport", "|Create a Report|&Create Report"),
                sep(),
                sub("mnuRptGrp(0)", "Cost-&Benefit/Risk Analysis", reportItems("mnuRptCBRA")),
                sub("mnuRptGrp(1)", "&Proposal", reportItems("mnuRptProposal")),
                sub("mnuRptGrp(2)", "&Contract", reportItems("mnuRptContract")),
                sub("mnuRptGrp(3)", "&Vendor", reportItems("mnuRptVendor")),
            }),
        sub("mnuTools", " &Tools ",
            {
                cmd("mnuAudit", "&Audit Information", "frmAudit",
                    QKeySequence(Qt::CTRL | Qt::Key_A)),
                cmd("mnuSearch", "|Search database by area or section|Search Database", "frmSearch",
                    QKeySequence(Qt::CTRL | Qt::Key_S)),
                sep(),
                cmd("mnuPassword", "|Change password options|&Password Change"),
                sep(),
                cmd("mnuOptions", "|Program options screen|&Options..."),
                cmd("mnuSecurity", "|Setup security parameters|S&ecurity", "frmSecurityD"),
                cmd("mnuCompany",
                    "|Setup Company Information for Report Headers|&Update "
                    "Company Information",
                    "frmCompany"),
            }),
        cmd("mnuWizard", "|Learn how to setup and use the Application| Wi&zards ", "frmWiz"),
        sub("mnuWindow", " &Window ",
            {
                cmd("mnuCloseAll", "|Closes all current open windows|Close &All Windows"),
            }),
        sub("mnuHelp", " &Help ",
            {
                cmd("mnuContents", "|Display HTML program help|&Contents...", "",
                    QKeySequence(Qt::Key_F1)),
                cmd("mnuTip", "&Tip of the Day"),
                sep(),
                cmd("mnuAbout", "&About Quorvane"),
            }),
    };
}

} // namespace

const QList<ReportEntry>& ReportEntries()
{
    // The report table places each report; the menu shows its groups in
    // this order.
    static const QList<ReportEntry> entries = [] {
        const QStringList groups = {QStringLiteral("mnuRptCBRA"), QStringLiteral("mnuRptProposal"),
                                    QStringLiteral("mnuRptContract"),
                                    QStringLiteral("mnuRptVendor")};
        QList<ReportEntry> out;
        for (const reports::ReportRow& r : reports::ReportTable()) {
            for (const reports::ReportMenuPlace& place : r.menus) {
                if (place.menu)
                    out.append({QLatin1String(place.menu), place.index, r.menuCaption(),
                                QLatin1String(r.window), r.code});
            }
        }
        std::sort(out.begin(), out.end(), [&](const ReportEntry& a, const ReportEntry& b) {
            const qsizetype ga = groups.indexOf(a.menu);
            const qsizetype gb = groups.indexOf(b.menu);
            return ga != gb ? ga < gb : a.index < b.index;
        });
        return out;
    }();
    return entries;
}

const ReportEntry* FindReportEntry(const QString& menu, int index)
{
    for (const ReportEntry& r : ReportEntries()) {
        if (r.menu == menu && r.index == index)
            return &r;
    }
    return nullptr;
}

const QList<MenuEntry>& MainMenuTree()
{
    static const QList<MenuEntry> tree = buildTree();
    return tree;
}

const QList<ToolbarButton>& ToolbarButtons()
{
    static const QList<ToolbarButton> buttons{
        {1, "Add CB/RA", 2, "Add/Display Cost-Benefit/Risk Analysis Information."},
        {3, "Add Proposal", 3, "Add/Display Proposal Information."},
        {5, "Add Contract", 4, "Add/Display Contract Information."},
        {7, "Add Project", 13, "Add/Display Project Information."},
        {9, "Add Client", 11, "Add/Display Client Information."},
        {11, "Add Vendor", 10, "Add/Display Vendor Information."},
        {13, "View Tickler", 12, "View Tickler Date Information."},
        {15, "Go to...", 15, "Quickly go to a specified item."},
    };
    return buttons;
}

const NewRecordCommand* FindNewRecordCommand(int index)
{
    static const NewRecordCommand commands[] = {
        {1, "frmCBAnalysis", true, false},  {2, "frmProposal", true, false},
        {3, "frmNewContract", false, true}, {4, "frmProjects", true, false},
        {5, "frmClient", true, false},      {6, "frmVendor", true, false},
    };
    for (const NewRecordCommand& c : commands) {
        if (c.index == index)
            return &c;
    }
    return nullptr;
}

} // namespace qv
