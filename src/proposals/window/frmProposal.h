#pragma once

#include "records/RecordWindow.h"

namespace qv
{

// The proposal window, "Proposals": the proposals under one root, each with
// its clauses, status, notes, mailings, advertisements, coordination and
// approvals, requirements (with their scores), vendor proposals and line
// items, on the record-window engine. A changed proposal number is carried
// through every table that holds it, and a deleted proposal takes its rows
// from every table but the contracts made from it.
class frmProposal : public records::RecordWindow
{
    Q_OBJECT

public:
    explicit frmProposal(QWidget* parent = nullptr);

    std::optional<bool> getRecord(const QString& key, bool appendNodeKey) override
    {
        return GetRecord(key, appendNodeKey);
    }

public slots:
    // Opens the window on a proposal: its node ("PR" and the number with
    // `appendNodeKey`, else the key as the node's whole key) is chosen; a
    // proposal not listed is sought once more among the expired ones. Not
    // found, the root is chosen and the proposal and page shown stay.
    bool GetRecord(QString key, bool appendNodeKey);
    bool GetRecord(QString key) override { return GetRecord(key, true); }

private:
    bool openNode(const QString& nodeKey);
};

// What the proposal window is made of, for the engine and for checks.
records::WindowDescription ProposalWindowDescription();
std::vector<records::TreeNodeSpec> ProposalTreeSkeleton();

// The tables that hold a proposal number, in the order a number change
// rewrites them (`proposals` last), and those a delete empties of it: the
// same but `contracts`, whose rows keep the number.
const QStringList& ProposalRenumberTables();
const QStringList& ProposalDeleteTables();

// Makes "frmProposal" a window the loader can open (and its pages known).
void RegisterProposalWindow();

} // namespace qv
