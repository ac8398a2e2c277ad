#include "ExportTables.h"

namespace qv::admin
{

QStringList ExportTables(int securityLevel)
{
    QStringList tables{QStringLiteral("vendors"),
                       QStringLiteral("vendor_contacts"),
                       QStringLiteral("contract_contacts"),
                       QStringLiteral("contract_billing"),
                       QStringLiteral("contract_financial_info"),
                       QStringLiteral("payments"),
                       QStringLiteral("contract_budget"),
                       QStringLiteral("contract_budget_detail"),
                       QStringLiteral("clients"),
                       QStringLiteral("client_contacts"),
                       QStringLiteral("security"),
                       QStringLiteral("offices")};
    // Password hashes and security levels leave the database only in the
    // hands of someone who may change them anyway.
    if (securityLevel < 5)
        tables.removeAll(QStringLiteral("security"));
    // At level 1 a user sees only their own and ownerless contracts: the
    // tables filed under contracts, which hold every owner's rows, are
    // neither written out nor added to.
    if (securityLevel <= 1)
        for (const char* filed :
             {"contract_contacts", "contract_billing", "contract_financial_info", "payments",
              "contract_budget", "contract_budget_detail"})
            tables.removeAll(QLatin1String(filed));
    return tables;
}

} // namespace qv::admin
