/*
 * Builds the five legal page descriptions and hands them to the page registry.
 */
#include "LegalPages.h"

#include "LegalInputs.h"
#include "records/PageRegistry.h"
#include "toolkit/inputs/NumberFormat.h"

#include <cmath>

namespace qv
{

void RegisterLegalPages()
{
    // The static's initializer does the work, so later calls, even concurrent ones, skip the loop.
    static const bool registered = [] {
        for (const auto& make : {ctlCoL1Description, ctlCoL2Description, ctlCoL3Description,
                                 ctlCoL4Description, ctlCoL5Description})
            records::RegisterPageDescription(make());
        return true;
    }();
    (void)registered;
}

} // namespace qv
