#pragma once

#include "records/PageDescription.h"

namespace qv
{

// The pages of the contract window, as descriptions for the page engine.
records::PageDescription ctlCo1Description();  // the contract and its extras ("Quorvane.ctlCo1")
records::PageDescription ctlCo2Description();  // the contract's dates ("Quorvane.ctlCo2")
records::PageDescription ctlCo3Description();  // actions
records::PageDescription ctlCo4Description();  // coordination and approvals
records::PageDescription ctlCo5Description();  // flags
records::PageDescription ctlCo6Description();  // notes
records::PageDescription ctlCo7Description();  // reviews
records::PageDescription ctlCo8Description();  // status entries
records::PageDescription ctlCo9Description();  // reporting plans
records::PageDescription ctlCo10Description(); // reports, filed under a reporting plan

// What the numbered sub-record pages share: one captioned frame at 30,0, the record's number in the
// hidden text box 0 (read back untrimmed), and the input that takes the focus and brings the page
// back to its top left.
records::PageDescription ContractSubPage(int pageNumber, const char* code, int width, int height,
                                         int frameHeight, const char* caption,
                                         records::InputRef focus);

// A flag's description as its one-line caption: blanks trimmed from both
// ends, then each line break (the text box's own, or a stored CR LF) one
// blank, then at most 50 characters.
QString FlagCaption(const QString& description);

// Registers the contract pages under their class identifiers (once).
void RegisterContractPages();

} // namespace qv
