/*
 * Maps a menu's entry number to the live key bindings or to a pad button and asks whether that
 * input is down. Both queries share entry_down(), whose flag picks the current or the previous
 * input table.
 */
#include "game_data/keys/input_state_table.h"

#include "game_data/keys/key_bindings.h"
#include "game_data/keys/key_input.h"

namespace tobiro::battle {
namespace {

bool binding_down(const key_binding_t& binding, bool current)
{
  return code_down(kKeyboardDevice, binding.code_on(kKeyboardDevice), current) ||
         code_down(kPadDevice, binding.code_on(kPadDevice), current);
}

bool entry_down(int entry, bool current)
{
  const key_bindings_t& table = key_bindings();
  if (entry == kHomeEntry) return binding_down(table.pair8.first, current);
  if (entry == kEndEntry) return binding_down(table.pair8.second, current);
  if (entry == kPreviousPageEntry) return binding_down(table.pair10.first, current);
  if (entry == kNextPageEntry) return binding_down(table.pair10.second, current);
  // Pad codes are the button number plus one: entry 672 tests code 1 and entry 677 code 6.
  const int button = entry - kFirstPadNumberEntry;
  if (button >= 0 && button < kPadNumberEntries) return code_down(kPadDevice, std::uint16_t(button + 1), current);
  return false;
}

}  // namespace

bool input_entry_held(int entry) { return entry_down(entry, true); }

// Key and pad count as one input, so pressing the second while the first is held is no new press.
bool input_entry_pressed(int entry) { return entry_down(entry, true) && !entry_down(entry, false); }

}  // namespace tobiro::battle
