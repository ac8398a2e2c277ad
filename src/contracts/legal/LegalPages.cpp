#include "LegalPages.h"

#include "LegalInputs.h"
#include "records/PageRegistry.h"
#include "toolkit/inputs/NumberFormat.h"

#include <cmath>

namespace qv
{

QString legal::WholeNumberKey(const QString& text)
{
    const auto n = ParseNumber(text);
    if (!n || !std::isfinite(*n) || std::fabs(*n) > 2147483647.0)
        return QStringLiteral("0");
    return QString::number(qint64(RoundHalfAway(*n, 0)));
}

void RegisterLegalPages()
{
    static const bool registered = [] {
        for (const auto& make : {ctlCoL1Description, ctlCoL2Description, ctlCoL3Description,
                                 ctlCoL4Description, ctlCoL5Description})
            records::RegisterPageDescription(make());
        return true;
    }();
    (void)registered;
}

} // namespace qv
