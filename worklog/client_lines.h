// The texts of the client dialogs: a chooser line and the client dialog's caption.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win.h"
#include "worklog/client_record.h"

namespace worklog {

// The job number right-aligned in 7 places, two spaces, the name, "  (", the description, ")".
std::string ChooserLine(const ClientRecord& client);
// "Add Person", "Edit Project", "Delete Company" ... by the dialog mode and the client type.
std::string ClientDialogCaption(WORD mode, std::int16_t type);

}  // namespace worklog
