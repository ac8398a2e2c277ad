#pragma once

namespace qv::reminders
{

// Makes the reminder list ("frmTickler") and its options dialog
// ("frmTicklerAdv") known to the window loader.
void RegisterReminderForms();

} // namespace qv::reminders
