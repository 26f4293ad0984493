// An item in the help balloon: its name with its second name and number
// keys, its description, the effects of a usable item, its sale value, a
// line of combat values and bonuses, what its passives do, its stack limit
// and an optional footer; and the balloon of an item command.
#pragma once

#include <cstdint>
#include <string>

#include "camp/viewers/description_basics.h"

namespace tobiro::data {
struct item_t;
}

namespace tobiro::camp {

// The level change previews that many added levels; footer 0 is none.
content_handle_t describe_item(balloon_viewer_t& viewer, const data::item_t& item, std::int32_t level_change,
                               std::int32_t footer);
// Adds the combat line at line 13; returns the line after it.
std::int32_t item_stats_line(balloon_viewer_t& viewer, const content_handle_t& content, const data::item_t& item,
                             std::int32_t level_change);
void item_value_line(balloon_viewer_t& viewer, const content_handle_t& content, const data::item_t& item);
std::u16string item_bonus_summary(const data::item_t& item);
content_handle_t describe_item_command(balloon_viewer_t& viewer, std::int32_t command, const data::item_t& item);

}  // namespace tobiro::camp
