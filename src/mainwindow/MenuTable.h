#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

namespace qv
{

// The main window's menu tree as data: every entry's control name (a
// control array keeps its index in the name, "mnuPrinter(0)"), its stored
// caption exactly as the system stores it (help text between bars, "#" for
// a checked entry), its shortcut, and the window it opens by name when its
// command is nothing more than that.
struct MenuEntry {
    enum Kind { Command, Submenu, Separator };
    Kind kind = Command;
    QString name;
    QString caption;
    QKeySequence shortcut;
    QString opens;
    bool checked = false; // checked at design
    QList<MenuEntry> children;
};

// The top-level menus in order (the Wizards entry is a top-level command).
const QList<MenuEntry>& MainMenuTree();

// One entry of the Reports menu: its criteria window and its report code,
// from the report table (src/reports/windows/ReportTable.h).
struct ReportEntry {
    QString menu; // "mnuRptCBRA", "mnuRptProposal", "mnuRptContract", "mnuRptVendor"
    int index = 0;
    QString caption;
    QString window;
    int code = 0;
};
const QList<ReportEntry>& ReportEntries();
// The entry of a report menu and index, or nullptr.
const ReportEntry* FindReportEntry(const QString& menu, int index);

// The push buttons of the tool bar; the even positions are separators.
struct ToolbarButton {
    int position = 0;
    QString caption;
    int picture = 0;
    QString toolTip;
};
const QList<ToolbarButton>& ToolbarButtons();

// The window each new-record command of the View menu and the tool bar
// loads, with whether it is shown and whether it is then asked to create
// the record (the new-contract dialog) or to add one.
struct NewRecordCommand {
    int index = 0;
    QString window;
    bool show = true;
    bool create = false;
};
const NewRecordCommand* FindNewRecordCommand(int index);

} // namespace qv
