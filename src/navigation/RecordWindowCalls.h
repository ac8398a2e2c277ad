#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace qv
{

// How the navigation tree, the search window, the go-to dialog and the
// reminder list ask a record window for a record. Windows are opened by name
// through LoadForm; the caller then finds the open window with FindOpenForm
// and calls one of these Qt slots on it, which every record window declares
// under exactly these names and signatures:
//
//   bool GetRecord(QString key)                   the record with that number;
//                                                 frmContracts, frmContractFinancial,
//                                                 frmContractContractors,
//                                                 frmContractLegal, frmVendor,
//                                                 frmClient, frmProjects, frmCBAnalysis
//   bool GetRecord(QString key, bool appendNodeKey)
//                                                 frmProposal: with appendNodeKey the
//                                                 tree node sought is "PR" + key
//   bool ViewRecord(QString key, int frameType)   shows the page of that type
//   bool ParseKey(QString codeAndKey)             a page code of two characters,
//                                                 then the record's key
//   void cmdAdd_Click()                           prepares a new record
//   void Create()                                 frmNewContract only: asks for
//                                                 the new contract and makes it
//
// The helpers below call them with QMetaObject::invokeMethod. A window that
// does not declare the slot answers nothing (std::nullopt, or false for the
// calls without an answer), so the caller can tell a refusal from a window
// that cannot be asked.
namespace recordwindow
{

// GetRecord: the two-argument form when the window declares it (the proposal
// window), with appendNodeKey; else the one-argument form.
std::optional<bool> GetRecord(QWidget* window, const QString& key, bool appendNodeKey = true);
std::optional<bool> ViewRecord(QWidget* window, const QString& key, int frameType);
std::optional<bool> ParseKey(QWidget* window, const QString& codeAndKey);
bool cmdAdd_Click(QWidget* window);
bool Create(QWidget* window);

} // namespace recordwindow

} // namespace qv
