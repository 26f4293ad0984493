// The logical inputs that menus ask about by entry number, read from the
// current and previous input tables each time: entries 194 and 195 are the
// paired keys of actions 8 and 9 (Home and End by default, which start a
// quantity menu on its largest quantity), entries 583 and 584 the paired
// page keys (the previous-page and next-page bindings on either
// device; a fresh press of the next-page key also switches the player in
// the camp), entries 672 to 677 the first six pad buttons, which give
// shortcut numbers while a pad trigger is held.
#pragma once

namespace tobiro::battle {

inline constexpr int kHomeEntry = 194;
inline constexpr int kEndEntry = 195;
inline constexpr int kPreviousPageEntry = 583;
inline constexpr int kNextPageEntry = 584;
inline constexpr int kFirstPadNumberEntry = 672;
inline constexpr int kPadNumberEntries = 6;

// An entry the table does not know is never held.
bool input_entry_held(int entry);
// Held now and not at the previous poll.
bool input_entry_pressed(int entry);

}  // namespace tobiro::battle
