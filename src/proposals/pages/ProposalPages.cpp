#include "ProposalPages.h"

#include "records/PageRegistry.h"

namespace qv
{

void RegisterProposalPages()
{
    static const bool registered = [] {
        records::RegisterPageDescription(ctlPR1Description());
        return true;
    }();
    (void)registered;
}

} // namespace qv
