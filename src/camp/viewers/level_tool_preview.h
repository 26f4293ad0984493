// A stack whose skill raises or lowers the level of the worn weapon or
// protection: the status panel shows that piece at its new level on both
// players.
#pragma once

#include <cstdint>
#include <vector>

#include "camp/viewers/status_viewer.h"

namespace tobiro::camp {

// The highest level equipment may reach; minus it is the lowest.
std::int32_t equipment_level_cap();

// Replaces `changes` with the current player's worn piece at the level the
// tool would give it, kept in `copies` (which must not reallocate before
// the comparison); false when `item` is no such tool, nothing is worn in
// its slot or the level would not move.
bool level_tool_changes(const data::item_t& item, std::vector<data::item_t>& copies,
                        status_viewer_t::change_list_t& changes);

}  // namespace tobiro::camp
