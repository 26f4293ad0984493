// The display texts of the guide rows and captions: which keys or buttons
// do a thing on a device, from the player's key bindings and the battle
// texts. Devices 0 and 1 are columns of the battle text table, 2 the
// keyboard and 3 the game pad.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace tobiro::Interface {

// The names of every key bound to the input command on the device kind (1
// keyboard, 2 pad), joined with " / ".
std::u16string hud_key_text(int kind, int command);

// The non-empty texts, each at its first occurrence, joined with " / ";
// with `wrap` two or more are put in parentheses.
std::u16string join_key_texts(std::u16string_view a, std::u16string_view b, std::u16string_view c, bool wrap);

// The text of a guide row on the device; empty when it has none.
std::u16string display_key_text(int id, int device, bool wrap);

// The guide row's text as shown: "-" for none; with `strip` only the first
// key of each line; the direction text added for modes other than 0; a
// DirectInput pad's button names in place of the XInput ones.
std::shared_ptr<const std::u16string> input_key_text(int id, int device, int mode, bool strip);

// Replaces, pair by pair, every occurrence of each first name by its second
// as plain text.
void substitute_names(std::u16string& text, std::span<const std::pair<std::u16string, std::u16string>> names);

}  // namespace tobiro::Interface
