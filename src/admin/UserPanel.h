#pragma once

#include "records/PageDescription.h"

namespace qv::admin
{

// The edit panel of the user security window: text boxes 0 to 9 (8 and 9
// the password and its confirmation), the two dates, telephone and fax, and
// the lists office (0), status (1), supervisor (2), level (3) and the hidden
// approval level (4).
records::PageDescription UserPanelDescription();

// The panel's row of a user, bound by position in the panel's binding order:
// the password columns come back empty, so no stored password ever reaches
// the screen.
QString UserPanelSelect(const QString& quotedUserId);

// The columns of `security` the save writes, in table order.
const QStringList& SecurityColumns();

enum UserInput { // text boxes
    kUserId = 0,
    kFirstName = 1,
    kMidInitial = 2,
    kLastName = 3,
    kRemarks = 7,
    kPassword = 8,
    kConfirm = 9,
};
enum UserList {
    kOfficeList = 0,
    kStatusList = 1,
    kSupervisorList = 2,
    kLevelList = 3,
    kApprovalList = 4
};

} // namespace qv::admin
