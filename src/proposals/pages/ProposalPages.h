#pragma once

#include "records/PageDescription.h"

namespace qv::records
{
class RecordPage;
}

namespace qv
{

// The pages of the proposal window, as descriptions for the page engine.
records::PageDescription ctlPR1Description(); // the proposal ("Quorvane.ctlPR1")
records::PageDescription ctlPR2Description();  // clauses
records::PageDescription ctlPR10Description(); // vendor proposals, only shown
records::PageDescription ctlPR11Description(); // line items

// A line number typed on a page as its key: the whole number nearest to it,
// "0" when the input holds no number; and as a tree caption.
QString LineNumberKey(const records::RecordPage& page, const records::InputRef& input);
QString LineNumberCaption(const records::RecordPage& page, const records::InputRef& input);

// Registers the proposal pages under their class identifiers (once).
void RegisterProposalPages();

} // namespace qv
