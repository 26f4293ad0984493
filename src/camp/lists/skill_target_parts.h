// The reach of a skill drawn on the floor while a row describes it: the
// skill an item is used with, and the skills of the battle's three item
// handling commands. Outside a battle nothing is drawn.
#pragma once

#include <cstdint>

#include "camp/lists/itemlike.h"

namespace tobiro::data {
struct item_t;
}

namespace tobiro::camp {

class system_t;

// The first of the three handling commands (86 to 88), in the order of the
// handling modes 0 to 2.
inline constexpr std::int32_t kFirstHandlingCommand = 86;

// For an identified item: aimed for a goods kind, else the whole reach of
// the skill a stack is used with.
void append_item_skill_targets(system_t& system, const data::item_t& item, parts_t& parts);
// `command` is 86, 87 or 88; an identified stack lends its own skill to the
// aim.
void append_handling_targets(system_t& system, std::int32_t command, const data::item_t& item, parts_t& parts);

}  // namespace tobiro::camp
