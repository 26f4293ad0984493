// The sounds of menus and boxes ("se001" decide, "se002" back, "se003"
// refused), always at full volume. Tests put a recorder in place of the
// player.
#pragma once

#include <functional>

namespace tobiro::ui_sound {

std::function<void(const char16_t* name)>& player();

inline void play(const char16_t* name) { player()(name); }

}  // namespace tobiro::ui_sound
