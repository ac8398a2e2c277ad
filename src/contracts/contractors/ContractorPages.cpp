/*
 * Registers the contractors pages and supplies the key handling shared by pages whose record is
 * identified by a choice in their first list.
 */
#include "ContractorPages.h"

#include "records/PageRegistry.h"
#include "records/RecordPage.h"
#include "toolkit/inputs/LookupCombo.h"

namespace qv
{

void RegisterContractorPages()
{
    // The static's initializer runs on the first call only, so later calls register nothing again.
    static const bool registered = [] {
        for (const auto& make :
             {ctlCoC1Description, ctlCoC2Description, ctlCoC3Description, ctlCoC4Description,
              ctlCoC5Description, ctlCoC6Description, ctlCoC7Description})
            records::RegisterPageDescription(make());
        return true;
    }();
    (void)registered;
}

namespace contractors
{

void KeyedByFirstList(records::PageDescription& d)
{
    using records::InputKind;
    d.keyRule = records::KeyRule::Input;
    d.keyInput = {InputKind::Combo, 0};
    d.homeInput = {InputKind::Combo, 0};
    d.keyTextHook = [](const records::RecordPage& page) {
        const LookupCombo* list = page.combo(0);
        // A page without the list gives an empty key, which differs from the "-1" of a list with
        // no choice.
        if (!list)
            return QString();
        const QVariant key = list->fieldValue();
        return key.isNull() ? QStringLiteral("-1") : key.toString();
    };
    d.setKeyTextHook = [](records::RecordPage& page, const QString& key) {
        // An empty key becomes a null value, which clears the choice.
        if (LookupCombo* list = page.combo(0))
            list->setFieldValue(key.isEmpty() ? QVariant() : QVariant(key));
    };
}

} // namespace contractors

} // namespace qv
