#pragma once

#include <QString>

namespace qv
{

class LookupCombo;

// The kinds of list FillCombo builds from the master tables.
enum ComboKind : int {
    ComboSql = 0,
    ComboAccounts = 1,
    ComboAccountingPeriods = 2,
    ComboAnalyses = 3,
    ComboClients = 4,
    ComboContracts = 5,
    ComboDemographicAreas = 8,
    ComboDocReferences = 9,
    ComboFundCodes = 10,
    ComboOffices = 11,
    ComboProjects = 12,
    ComboProposals = 13,
    ComboStandardItems = 15,
    ComboUsers = 16,
    ComboVendors = 17,
};

// Fills a combo from a master table by kind (0: the caller's statement,
// key in the first column, shown text in the second, or "third, second"
// with three columns). Contracts, projects and proposals fill a
// record-number list; every other kind a pick list. Without showAll the
// lists of analyses, clients, contracts, projects, proposals and vendors
// keep only open records: no end date, or one not before today. A
// condition (an owner condition) narrows a kind's list further. True when
// the query ran, also without rows.
bool FillCombo(LookupCombo* combo, const QString& sql, int kind, bool showAll,
               const QString& condition = QString());

// Fills a pick list from the look-up values of one type.
bool FillLookupCombo(LookupCombo* combo, int lookupType);

// Gives a combo the rows of another, blank row included.
bool FillComboFromCombo(LookupCombo* target, const LookupCombo* source);

// The selected key ("" for none, never the blank row's "-1"); a
// record-number list answers its text.
QString GetComboValue(const LookupCombo* combo);

// Selects the row of a key (the blank row when no row has it); a
// record-number list takes the key as its text. False only on a failure.
bool SetComboValue(LookupCombo* combo, const QString& key);

// The SQL text FillCombo runs for a kind ("" for a kind without a query).
QString ComboStatement(int kind, bool showAll, const QString& condition = QString());

} // namespace qv
