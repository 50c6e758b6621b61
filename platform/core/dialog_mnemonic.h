// The mnemonics of a dialog's labels and buttons.
#pragma once

#include "platform/win.h"

namespace platform::core {

// Acts on the mnemonic `ch` (either case) of `dialog`, whose focus is `focus`: the control after
// a label takes the focus, a button is pressed. False when no label or button carries it.
bool DialogMnemonic(HWND dialog, HWND focus, unsigned char ch);

}  // namespace platform::core
