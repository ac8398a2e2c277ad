#include "ProposalPages.h"

#include "records/PageRegistry.h"

namespace qv
{

void RegisterProposalPages()
{
    static const bool registered = [] {
        records::RegisterPageDescription(ctlPR1Description());
        records::RegisterPageDescription(ctlPR2Description());
        records::RegisterPageDescription(ctlPR10Description());
        records::RegisterPageDescription(ctlPR11Description());
        return true;
    }();
    (void)registered;
}

} // namespace qv
