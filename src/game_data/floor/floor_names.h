// The display names of floors: the floor's name text, numbered through the
// numbering text when its record asks for it, and joined with the kind text
// of the dungeon position.
#pragma once

#include <cstdint>
#include <string>

namespace tobiro::battle {

// Empty when the floor or its name text is missing.
std::u16string floor_display_name(std::int32_t id);
std::u16string floor_display_name_ex(std::int32_t id);

}  // namespace tobiro::battle
