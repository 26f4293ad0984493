/*
 * Moves one unit of an inventory entry into the storage and then uses up the tool that did it.
 * transfer_row_enabled decides whether a row can be chosen, while transfer_with_tool checks again
 * on selection, finds the tool's present index and turns a failure into a notice.
 * transfer_to_storage does the move and corrects the tool's index before use_tool.
 * darken_colour_tags supplies the dimmed label of rows that cannot be chosen.
 */
#include "camp/menus/transfer_tool.h"

#include "game_data/records/unit_records.h"

namespace tobiro::camp {

namespace {

constexpr std::int32_t text_sent = 227;
constexpr std::int32_t text_storage_full = 176;
constexpr std::int32_t text_cursed = 177;
constexpr std::uint8_t record_not_transferable = 0x02;

bool inside(const data::item_list_t& list, std::int32_t index)
{
  return index >= 0 && static_cast<std::size_t>(index) < list.items.size();
}

int hex_value(char16_t c)
{
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

}  // namespace

bool transfer_row_enabled(io_t& io, std::int32_t index, const tool_t& tool)
{
  if (!io.in_battle()) return false;
  const data::item_list_t& inventory = data::item_section_get(data::game_data_store().items);
  if (!inside(inventory, index)) return false;
  const data::item_t& item = inventory.items[static_cast<std::size_t>(index)];
  if (item.record == nullptr || (item.record->item_flags & record_not_transferable) != 0) return false;
  if (!item.is_identified()) return false;
  // The tool cannot send itself unless a unit remains to be used. With the tool at index 4, row 4
  // fails for a single item but passes for a stack of 3; a tool with a handle passes for any row.
  const bool other_than_tool = tool.handle || tool.index != index || (!item.individual() && item.owner_or_count >= 2);
  if (!other_than_tool) return false;
  const data::item_result fits = data::item_list_t::can_transfer(data::item_section_get(data::game_data_store().strage),
                                                                 inventory, static_cast<std::size_t>(index));
  // A full storage leaves the row enabled, so that choosing it can tell the player why nothing
  // moves.
  return fits == data::item_allowed || fits == data::item_full;
}

io_t::result_id transfer_to_storage(io_t& io, std::int32_t index, const tool_t& tool, std::int32_t tool_index,
                                    std::int32_t input)
{
  const data::item_list_t& inventory = data::item_section_get(data::game_data_store().items);
  if (!inside(inventory, index)) return io_t::refused;
  // A copy, not a reference: the move below may erase the entry, and use_tool still needs the item
  // afterwards.
  const data::item_t sent = inventory.items[static_cast<std::size_t>(index)];
  const bool kept = data::item_list_t::transfer(data::item_section_for_change(data::game_data_store().strage),
                                                data::item_section_for_change(data::game_data_store().items),
                                                static_cast<std::size_t>(index), false)
                        .entry_exists;
  // Erasing an entry shifts those after it down by one. If entry 2 is erased and the tool was at
  // 5, it is now at 4; a tool at 1 stays where it is.
  if (!kept && tool_index > index) --tool_index;
  return use_tool(io, tool, tool_index, input, nullptr, sent);
}

io_t::result_id transfer_with_tool(io_t& io, std::int32_t index, const tool_t& tool, std::int32_t input)
{
  const data::item_list_t& inventory = data::item_section_get(data::game_data_store().items);
  if (!inside(inventory, index)) return io_t::refused;
  // The tool is looked for before anything moves, so a tool that is gone leaves both lists
  // unchanged.
  const found_tool_t found = find_tool(inventory, tool);
  if (!found.found) return io_t::refused;
  const data::item_result fits = data::item_list_t::can_transfer(data::item_section_get(data::game_data_store().strage),
                                                                 inventory, static_cast<std::size_t>(index));
  switch (fits) {
    case data::item_allowed: {
      // Read before the transfer and the tool's use, so the log line depends on the state in which
      // the tool was applied.
      const bool in_battle = io.in_battle();
      const io_t::result_id result = transfer_to_storage(io, index, tool, found.index, input);
      if (!in_battle) io.log(text_sent);
      return result;
    }
    case data::item_full:
      io.notice(text_storage_full, 0);
      return io_t::handed_over;
    case data::item_cursed_equipped:
      io.notice(text_cursed, 0);
      return io_t::refused;
    // Any other result is refused without a notice.
    default:
      return io_t::refused;
  }
}

std::u16string darken_colour_tags(std::u16string_view text)
{
  std::u16string out(text);
  for (std::size_t open = out.find(u'['); open != std::u16string::npos; open = out.find(u'[', open + 1)) {
    std::size_t end = open + 1;
    while (end < out.size() && hex_value(out[end]) >= 0) ++end;
    // Skips brackets that hold no digits, hold something other than hexadecimal or never close.
    // The search goes on right after the bracket, so "[[ff]" still becomes "[[88]".
    if (end == open + 1 || end >= out.size() || out[end] != u']') continue;
    // Each digit is halved and rounded up: f (15) gives 8, a (10) gives 5, 1 stays 1. The result
    // is at most 8, so adding it to '0' yields a decimal digit, and the text keeps its length.
    for (std::size_t i = open + 1; i < end; ++i) out[i] = static_cast<char16_t>(u'0' + (hex_value(out[i]) + 1) / 2);
    open = end;
  }
  return out;
}

}  // namespace tobiro::camp
