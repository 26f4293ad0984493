// Tools that act on another item of the inventory: appraisal tools identify
// it, enhancement tools raise its level or give a weapon an append. The
// tool is looked up again at every use, so one that moved is still found.
#pragma once

#include <cstdint>
#include <memory>

#include "camp/io.h"

namespace tobiro::info {
struct skillinf_t;
}

namespace tobiro::camp {

// Tool ids of the camp's own tool commands.
inline constexpr std::int32_t kAppraisalTool = 0x06200008;
inline constexpr std::int32_t kTransferTool = 0x0620001F;

// The tool in use: an inventory item by id, with where it stood when the
// list opened as a hint, or the item lying under the player's feet.
struct tool_t {
  std::int32_t id = 0;
  std::int32_t index = 0;
  std::shared_ptr<const data::item_t> handle;
};

struct found_tool_t {
  bool found = false;
  std::int32_t index = -1;
};
// From the hint to the end, then from the start; a handle is always found
// (at -1).
found_tool_t find_tool(const data::item_list_t& inventory, const tool_t& tool);

bool appraise_row_enabled(const data::item_list_t& inventory, std::int32_t index);
bool enhance_row_enabled(io_t& io, std::int32_t index, const info::skillinf_t* skill);
// An identified individual item compares with the level the tool gives it
// (a negative mode is the gain); other rows keep `mode`.
std::int32_t enhance_adjust_mode(const data::item_t& item, const info::skillinf_t* skill, bool enabled,
                                 std::int32_t mode);

// The tool's use consumes it; `input` is handed on to the data interface.
io_t::result_id appraise_with_tool(io_t& io, std::int32_t index, const tool_t& tool, std::int32_t input);
// When the tool's use is refused the entry is put back as it was, so that
// nothing is changed for free.
io_t::result_id enhance_with_tool(io_t& io, std::int32_t index, const tool_t& tool, const info::skillinf_t* skill,
                                  std::int32_t input);

// Uses the tool after a change: with a copy of the item before it (null
// when none was taken) and the item after it.
io_t::result_id use_tool(io_t& io, const tool_t& tool, std::int32_t tool_index, std::int32_t input,
                         const data::item_t* before, const data::item_t& after);

}  // namespace tobiro::camp
