#include "ContractPages.h"

#include "records/PageRegistry.h"

namespace qv
{

void RegisterContractPages()
{
    static const bool registered = [] {
        records::RegisterPageDescription(ctlCo1Description());
        records::RegisterPageDescription(ctlCo2Description());
        return true;
    }();
    (void)registered;
}

} // namespace qv
