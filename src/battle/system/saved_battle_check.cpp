#include "battle/system/saved_battle_check.h"

#include <algorithm>

#include "battle/system/saved_values.h"
#include "battle/system/unit_seam.h"
#include "dungeon/rogue_map.h"
#include "dungeon/single_room_size.h"
#include "foundation/logstream.h"
#include "game_data/record_queries.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/saved_battle_check.h"
#include "game_data/store/section_codecs.h"
#include "tlib/tdx_closed.h"
#include "tlib/tdx_value.h"

namespace tobiro::battle {

namespace {

bool refuse(const char16_t* why)
{
  LOG::logstream_instance() << u"saved battle: " << why << u"; it does not resume" << LOG::endl;
  return false;
}

// The cells of the floor the restore builds from the saved source: a fixed
// room's map, or at most the generator's tiles for a generated floor (its
// own size is known only once built, and the restore holds its units to
// it then).
std::int64_t saved_floor_cells(const tdx_value_t& root)
{
  const tdx_value_t* s = root.find("stratum");
  if (!s || !s->is_object()) return 0;
  const std::int32_t type = saved_member_or(*s, "type", 0);
  if (type == 1) return ROGUE::max_tiles_total;
  if (type != 2) return 0;
  return ROGUE::SingleRoomMapTiles(std::int16_t(saved_member_u16_or(*s, "x", 0)),
                                   std::int16_t(saved_member_u16_or(*s, "z", 0)));
}

// Whether the saved player stands where the restore's floor has room for
// it: on the room of a fixed floor, or within the tiles the generator may
// build at most (the rebuilt floor's own cells are judged by the restore).
bool player_fits_floor(const tdx_value_t& root, const tdx_value_t& player, std::int64_t record_size)
{
  const std::int64_t size = std::max<std::int64_t>(record_size, 1);
  const tdx_value_t* stratum = root.find("stratum");
  if (!stratum || !stratum->is_object()) return false;
  const tdx_value_t& s = *stratum;
  const std::int64_t x = saved_member_or(player, "x", 0);
  const std::int64_t z = saved_member_or(player, "z", 0);
  if (saved_member_or(s, "type", 0) == 2)
    return ROGUE::SingleRoomHolds(std::int16_t(saved_member_u16_or(s, "x", 0)),
                                  std::int16_t(saved_member_u16_or(s, "z", 0)), x, z, size);
  return x >= 0 && z >= 0 && (x + size) * (z + size) <= ROGUE::max_tiles_total;
}

bool is_player(const tdx_value_t& group)
{
  return group.is_object() && (std::uint32_t(saved_member_or(group, "type", 0)) & type_word_player) != 0;
}

// Whether the saved battle was decided already, as the result it carries
// tells: a player who fell has left the units, and such a battle resumes
// to tell of its defeat.
bool saved_battle_decided(const tdx_value_t& root)
{
  const tdx_value_t* node = root.find("result");
  if (!node || !node->is_slice()) return false;
  const auto [begin, end] = node->binary_range();
  if (!begin || begin >= end) return false;
  tdx_cursor cursor = begin;
  const tdx_value_t saved = tdx_parse(cursor, end, false);
  if (!saved.is_array()) return false;
  data::result_record_t result;
  data::result_codec::decode(saved, result);
  return result.latest_result != -1;
}

class battle_check_t final : public data::saved_battle_check_t {
 public:
  bool resumable(const std::uint8_t* begin, const std::uint8_t* end) override
  {
    return saved_battle_resumable(begin, end);
  }
};

}  // namespace

bool saved_battle_resumable(const std::uint8_t* begin, const std::uint8_t* end)
{
  if (!begin || begin >= end) return refuse(u"the battle is empty");
  if (!tdx_root_closed(begin, end)) return refuse(u"the battle is cut short or unreadable");
  tdx_cursor cursor = begin;
  const tdx_value_t root = tdx_parse(cursor, end, false);
  if (!root.is_object()) return refuse(u"the battle is cut short or unreadable");
  const tdx_value_t* units = root.find("units");
  const tdx_value_t::array_t* list = units ? units->array() : nullptr;
  if (!list) return refuse(u"the battle has no units");
  const std::int64_t cells = saved_floor_cells(root);
  if (std::int64_t(list->size()) > cells) {
    LOG::logstream_instance() << u"saved battle: " << std::int64_t(list->size()) << u" units on a floor of " << cells
                              << u" cells; it does not resume" << LOG::endl;
    return false;
  }
  const auto player = std::find_if(list->begin(), list->end(), is_player);
  if (player == list->end()) return saved_battle_decided(root) || refuse(u"the battle has no player");
  const info::unitinf_t* record = data::find_unitinf(saved_member_or(*player, "race", 0));
  if (!record) return refuse(u"the battle's player has no unit record");
  if (!player_fits_floor(root, *player, record->class_code)) return refuse(u"the battle's player stands off its floor");
  return true;
}

bool saved_battle_names_player(const tdx_value_t& root)
{
  const tdx_value_t* units = root.find("units");
  const tdx_value_t::array_t* list = units ? units->array() : nullptr;
  return list && std::any_of(list->begin(), list->end(), is_player);
}

data::saved_battle_check_t& battle_saved_battle_check()
{
  static battle_check_t check;
  return check;
}

}  // namespace tobiro::battle
