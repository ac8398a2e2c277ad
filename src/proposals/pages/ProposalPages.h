#pragma once

#include "records/PageDescription.h"

namespace qv::records
{
class RecordPage;
}

namespace qv
{

// The pages of the proposal window, as descriptions for the page engine.
records::PageDescription ctlPR1Description();  // the proposal ("Quorvane.ctlPR1")
records::PageDescription ctlPR2Description();  // clauses
records::PageDescription ctlPR10Description(); // vendor proposals, only shown
records::PageDescription ctlPR11Description(); // line items

// A line number typed on a page as its key: the whole number nearest to it,
// "0" when the input holds no number; and as a tree caption.
QString LineNumberKey(const records::RecordPage& page, const records::InputRef& input);
QString LineNumberCaption(const records::RecordPage& page, const records::InputRef& input);
records::PageDescription ctlPR3Description(); // status entries
records::PageDescription ctlPR4Description(); // notes
records::PageDescription ctlPR5Description(); // mailings to vendors
records::PageDescription ctlPR6Description(); // advertisements
records::PageDescription ctlPR7Description(); // coordination and approvals
records::PageDescription ctlPR8Description(); // requirements
records::PageDescription ctlPR9Description(); // a vendor's score on a requirement

// A sub-record page of the proposal window: one frame "fraProposal", its
// key in hidden text box 0 (the window numbers it), `focus` its first input.
records::PageDescription ProposalSubPage(int screen, const char* code, int width, int height,
                                         int frameHeight, const char* caption,
                                         records::InputRef focus);

// Registers the proposal pages under their class identifiers (once).
void RegisterProposalPages();

} // namespace qv
