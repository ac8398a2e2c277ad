#pragma once

#include "records/PageDescription.h"

namespace qv
{

// The pages of the proposal window, as descriptions for the page engine.
records::PageDescription ctlPR1Description(); // the proposal ("Quorvane.ctlPR1")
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
