// The transfer tool: sends one unit of an inventory item to the storage, and
// only inside a battle. Rows it cannot send are drawn with their colour
// tags darkened.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "camp/menus/item_tools.h"

namespace tobiro::camp {

bool transfer_row_enabled(io_t& io, std::int32_t index, const tool_t& tool);
// Sends the entry at `index` and uses the tool; a full storage gives notice
// 176 and hands over (6), a worn cursed item notice 177 and -1.
io_t::result_id transfer_with_tool(io_t& io, std::int32_t index, const tool_t& tool, std::int32_t input);
// The move itself: one unit into the storage, then the tool's use, whose
// index moves up when the entry before it was erased.
io_t::result_id transfer_to_storage(io_t& io, std::int32_t index, const tool_t& tool, std::int32_t tool_index,
                                    std::int32_t input);

// Halves every hexadecimal colour tag ("[ff8080]" becomes "[884040]").
std::u16string darken_colour_tags(std::u16string_view text);

}  // namespace tobiro::camp
