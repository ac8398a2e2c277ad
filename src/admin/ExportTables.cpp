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
    return tables;
}

} // namespace qv::admin
