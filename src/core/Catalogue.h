#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace qv
{

// The record families: which tables hold a family's records, their
// captions, page codes and keys, and the window that shows them.
enum ModuleNumber : std::int32_t {
    ModClients = 0,
    ModCostBenefit = 1,
    ModContracts = 2,
    ModVendors = 3,
    ModProposals = 4,
    ModProjects = 5,
    ModContractFinancials = 6,
    ModContractContractors = 7,
    ModContractLegal = 8,
};

enum WindowNumber : std::int32_t {
    WinContracts = 0,
    WinContractFinancial = 1,
    WinContractLegal = 2,
    WinContractContractors = 3,
    WinProposal = 4,
    WinCBAnalysis = 5,
    WinClient = 6,
    WinVendor = 7,
    WinCorresTracking = 8,
    WinProjects = 11,
};

struct TableInfo {
    QString TableName;
    QString Caption;
    QString PageCode; // exactly two characters
    QString KeyField;
    QString ParentKey;
    QString ParentTable;
    std::int16_t Order = 0;
    std::int32_t WindowNumber = 0;
};

// The highest index of the family's table list (tables minus one); 0 for an
// unknown family.
std::int16_t GetTableCount(std::int32_t family);

// Fills `tables` (sized by the caller to at least GetTableCount + 1) with the
// family's entries and sets the owner flag. Answers false for an unknown
// family (nothing touched) or when the list is too short (the entries that
// fit are written).
bool GetModuleTables(std::int32_t family, std::vector<TableInfo>& tables, bool& ownerFlag);

TableInfo MakeTableInfo(const QString& table, const QString& caption, const QString& code,
                        const QString& keyField, std::int16_t order, std::int32_t windowNumber,
                        const QString& parentKey, const QString& parentTable);

} // namespace qv
