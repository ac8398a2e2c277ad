#pragma once

#include "reports/engine/ReportLayout.h"

#include <QString>
#include <memory>

namespace qv::messages
{

// "arMessage": one block per message (time, sender, subject, text) under
// the company header.
std::shared_ptr<const reports::Layout> MessageLayout();

// Prints the rows of a print statement into the preview "Messages" with the
// title "Message" or "Messages"; "No message found to print." when there
// are none. False when nothing was shown.
bool PrintMessages(const QString& statement, bool currentOnly);

} // namespace qv::messages
