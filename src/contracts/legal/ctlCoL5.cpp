// The waivers, exemptions and exceptions page: one item of a contract, a
// row of `waivers_exemptions_exceptions` keyed by the item number the user
// types (a whole number above 0, unique within the contract).

#include "LegalInputs.h"
#include "LegalPages.h"
#include "records/RecordPage.h"
#include "toolkit/forms/ComboLists.h"

namespace qv
{

using namespace legal;

// Fills one description and returns it by value. No key rule is set here, unlike on the pages
// numbered by the save: the key is what keyTextHook makes of the visible item number, and the tree
// caption builds on that same key.
PageDescription ctlCoL5Description()
{
    PageDescription d;
    d.className = QStringLiteral("ctlCoL5");
    d.pageCode = QStringLiteral("WA");
    d.frameNumber = 5;
    d.width = 6630;
    d.height = 6495;
    d.labelPrefix = QStringLiteral("lblContract1");
    d.frames = {ContractFrame(" Waivers / Exemptions / Exceptions", {30, 0, 6555, 6465},
                              {InputKind::Number, 0})};

    PageDefaults at;
    at.left = 1800;
    at.labelGap = 60;
    at.labelArray = d.labelPrefix;
    at.date = {1650, 300};
    at.phone = {1650, 300};
    at.number = {1650, 285};
    PageRows rows(d, at);
    rows.add("mskInput(0)", "item_number", "Item #", 345).format(kWhole);
    rows.add("cmbLookup(0)", "item_type", "Item Type:", 699).lookup(51);
    rows.add("txtInput(0)", "description", "Description:", 1053).multiLine().height(915);
    rows.add("cmbLookup(1)", "doc_reference", "Doc. Reference:", 2037).table(ComboDocReferences);
    rows.add("wwDate(0)", "effective_date", "Effective Date:", 2391);
    rows.add("wwDate(1)", "expiration_date", "Expiration Date:", 2760);
    rows.add("wwDate(2)", "tickler_date", "Tickler Date:", 3129);
    rows.add("txtInput(1)", "contact", "Contact:", 3498).maxLength(30);
    // The phone and its extension form one line although their tops differ slightly, 3882 and
    // 3870. The extension starts at 5085 and ends at 5085 + 1320 = 6405.
    rows.add("wwInput(0)", "contact_phone", "Contact Phone #", 3882);
    rows.add("txtInput(2)", "contact_phone_ext", "Extension:", 3870)
        .maxLength(5)
        .untagged()
        .left(5085)
        .width(1320);
    rows.add("cmbLookup(2)", "approved_by_id", "Approved By:", 4251).table(ComboUsers);
    rows.add("wwDate(3)", "date_approved", "Date Approved:", 4605);
    rows.add("cmbLookup(3)", "status", "Status:", 4974).lookup(60);
    rows.add("wwDate(4)", "status_date", "Status Date:", 5328);
    rows.add("txtInput(3)", "remarks", "Remarks:", 5700).multiLine().maxLength(60).height(645);

    d.keyInput = {InputKind::Number, 0};
    // Turns the typed text into a plain whole number: "1,234" gives "1234" and "0012" gives "12".
    // Empty text, letters or a number beyond 32 bits give "0", which is no valid item number.
    d.keyTextHook = [](const records::RecordPage& page) {
        return WholeNumberKey(page.inputText({InputKind::Number, 0}));
    };
    // "Item n", and " - " with the item's type when it has one.
    d.treeTextHook = [](const records::RecordPage& page) {
        // Takes the key text and not the raw input, so the caption shows the number as it is
        // stored: "1,234" typed reads "Item 1234", and a cleared input reads "Item 0".
        QString s = QStringLiteral("Item ") + page.KeyText();
        const QString type = page.inputText({InputKind::Combo, 0});
        // A combo without a choice can read as a blank and not as empty text, so the type is
        // trimmed for the test. Without that the caption could end in " - " and nothing after it.
        if (!type.trimmed().isEmpty())
            s += QStringLiteral(" - ") + type;
        return s;
    };
    d.homeInput = {InputKind::Number, 0};
    return d;
}

} // namespace qv
