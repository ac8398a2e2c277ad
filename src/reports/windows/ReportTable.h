#pragma once

#include "ReportCriteria.h"

#include <QString>
#include <memory>
#include <span>

namespace qv::reports
{

struct Layout;
struct ReportJob;

// Where a report stands in the Reports menu: its group ("mnuRptProposal")
// and its place there (0 the first).
struct ReportMenuPlace {
    const char* menu = nullptr;
    int index = 0;
};

// The kind of record a report is about when its first list chooses one:
// at security level 1 another owner's is refused.
enum class ReportSubject { NoRecord, Contract, Proposal, Analysis };

// One report, as one row of the report table: a new report is one row. Its
// caption names it in the Reports menu (a "&" doubled there), in the report
// list and on its printout; its criteria window lays out the criteria of its
// code and starts it with "O&K".
struct ReportRow {
    int code;                // the criteria window's stored report code
    const char* window;      // the criteria window's form name
    const char* caption;     // "Contract Budget"
    const char* title;       // the criteria window's title; empty: the caption
    const char* description; // its text in the report list
    const char* runner;      // the routine named in error reports
    const char* exportName;  // the export file's name
    std::shared_ptr<const Layout> (*layout)();
    RunnerPlan (*plan)(const Criteria&, const QDate&);
    // What a report settles from its rows before the run, where it has any.
    void (*beforeRun)(RunnerPlan&, ReportJob&) = nullptr;
    // Its entries in the Reports menu (a report may stand in two groups).
    ReportMenuPlace menus[2] = {};
    ReportSubject subject = ReportSubject::NoRecord;

    QString windowTitle() const;
    // The caption as a menu shows it: "&" doubled.
    QString menuCaption() const;
};

// Every report, in the order the report list shows them.
std::span<const ReportRow> ReportTable();

// The report of this code, or nullptr.
const ReportRow* ReportOfCode(int code);
// The report this criteria window runs under this code, or nullptr.
const ReportRow* ReportOf(const QString& window, int code);

} // namespace qv::reports
