#pragma once

#include "records/WindowDescription.h"

namespace qv
{

// What the client window's record tree and list page show: the clients
// (active ones, or all), and the contacts of one client.
records::ParentListSpec ClientList();
records::CategorySpec ClientContactCategory();

// A contact's caption in the tree and the list: the last name, ", " and the
// first name, each trimmed; the last name alone without a first name; "New
// Record" without a last name.
QString ContactCaption(const QVariant& lastName, const QVariant& firstName);

} // namespace qv
