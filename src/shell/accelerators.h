#pragma once
// The main window's accelerator keys: key downs that become window commands
// before they are dispatched.
#include "platform/win_types.h"

#include <span>

struct accelerator_t {
  int key;  // virtual-key code
  bool alt, control, shift;
  UINT command;
};

// The game window's table, in resource order.
std::span<const accelerator_t> main_accelerators();

// The command of a key down with exactly these modifiers, or 0: as with
// system accelerators, a modifier not in an entry must not be held.
UINT accelerator_command(int key, bool alt, bool control, bool shift);
