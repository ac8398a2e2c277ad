#pragma once

#include "reference/ReferenceDescription.h"

#include <QRect>

namespace qv::records
{
class RecordPage;
}

namespace qv::organisation
{

// The organisation's tables on the reference engine: typed keys for
// accounts and fund codes, numbered keys for the others.
reference::ReferenceDescription AccountsDescription();
reference::ReferenceDescription FundCodesDescription();
reference::ReferenceDescription AccountingPeriodsDescription();
reference::ReferenceDescription DemographicAreasDescription();
reference::ReferenceDescription OfficesDescription();

// The e-mail and web buttons, standing where labels would, left of their
// inputs (text boxes by index; places in twips): they open a new message to
// the address as every page's mail button does, or hand the web address as
// typed to the desktop, and change nothing.
void AddAddressButtons(records::RecordPage& page, int emailInput, int urlInput,
                       const QRect& emailButton, const QRect& urlButton);

// Makes the five table windows and the company window ones the loader can
// open by name.
void RegisterOrganisationWindows();

} // namespace qv::organisation
