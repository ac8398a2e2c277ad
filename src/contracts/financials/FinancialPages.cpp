/*
 * Hands the seven page descriptions to the page registry once per process: the work sits in a
 * function-local static's initializer, so later calls skip it.
 */
#include "FinancialPages.h"

#include "records/PageRegistry.h"

namespace qv
{

void RegisterFinancialPages()
{
    static const bool registered = [] {
        for (const auto& make :
             {ctlCoF1Description, ctlCoF2Description, ctlCoF3Description, ctlCoF4Description,
              ctlCoF5Description, ctlCoF6Description, ctlCoF7Description})
            records::RegisterPageDescription(make());
        return true;
    }();
    (void)registered;
}

} // namespace qv
