// Shows the hourglass for the life of the object and the arrow afterwards, on every path.
#pragma once

#include "platform/win.h"

namespace records {

class WaitCursor {
  public:
    WaitCursor() { SetCursor(LoadCursor(nullptr, IDC_WAIT)); }
    ~WaitCursor() { SetCursor(LoadCursor(nullptr, IDC_ARROW)); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace records
