/*
 * Builds a floor's display name from its stage text in text table 1 and, where one applies, a
 * format from text table 0. A missing name text ends both functions early with an empty string, so
 * no format is applied to it.
 */
#include "game_data/floor/floor_names.h"

#include "foundation/format.h"
#include "game_data/record_queries.h"
#include "game_data/records/floor_records.h"
#include "game_data/store/value_tables.h"
#include "game_data/text/bt_text.h"

namespace tobiro::battle {

namespace {

constexpr std::uint32_t numbered_name_text = 127;
constexpr std::uint32_t kind_name_text = 123;

std::u16string plain_name(const info::floorinf_t& record)
{
  return std::u16string(bt_text_view(1, std::uint32_t(record.serial)));
}

}  // namespace

std::u16string floor_display_name(std::int32_t id)
{
  const info::floorinf_t* record = data::find_floorinf(id);
  if (!record) return {};
  std::u16string name = plain_name(*record);
  if (name.empty()) return name;
  // Bit 0x40 overrides bit 0x01 and keeps the plain name.
  const bool numbered = (record->state_bits & 0x01) != 0 && (record->state_bits & 0x40) == 0;
  if (!numbered) return name;
  return format_checked(bt_text_view(0, numbered_name_text), name.c_str());
}

std::u16string floor_display_name_ex(std::int32_t id)
{
  const info::floorinf_t* record = data::find_floorinf(id);
  if (!record) return {};
  std::u16string name = plain_name(*record);
  if (name.empty()) return name;
  const std::uint32_t v = std::uint32_t(data::get_integer_value(data::floor_state_entry));
  // The kind and number come from the current dungeon position, not from the floor passed in. Kind
  // 3 selects text 126, and kind 4 selects 127, the text that numbered_name_text also uses.
  const std::u16string_view format = bt_text_view(0, kind_name_text + ((v >> 16) & 0xFF));
  if (format.empty()) return name;
  return format_checked(format, name.c_str(), std::int32_t(v & 0xFFFF));
}

}  // namespace tobiro::battle
