/*
 * Answers small questions about the player and the floor's field, with plain fallback values when
 * the battle, the player or a record is absent.
 */
#include "battle/system/floor_queries.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/system/battle_system.h"
#include "dungeon/room_records.h"
#include "dungeon/room_tables.h"
#include "game_data/record_queries.h"
#include "game_data/records/floor_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/value_tables.h"

namespace tobiro::battle {

namespace {

float script_coordinate(std::int32_t v)
{
  // INT_MIN means no coordinate and becomes NaN, which carries through the later sums; other
  // values shift by 2, so 7 gives 9.
  return v == INT_MIN ? std::numeric_limits<float>::quiet_NaN() : float(v + 2);
}

}  // namespace

std::int32_t current_player_race()
{
  system_t* system = running_system();
  const std::shared_ptr<unit_t> player = system ? system->player_unit() : nullptr;
  return player && player->record ? player->record->id : 0;
}

std::int32_t direction_to_player(system_t& system, std::int32_t x, std::int32_t z, std::int32_t race)
{
  const std::shared_ptr<unit_t> player = system.player_unit();
  if (!player) return 4;
  float_pair point{script_coordinate(x), script_coordinate(z)};
  if (const info::unitinf_t* record = data::find_unitinf(race)) {
    // Moves the point to the middle of a larger unit: class code 3 adds 1.0 on both axes, class
    // code 1 or less adds nothing.
    const float half = float(std::max(record->class_code - 1, 0)) * 0.5f;
    point.x += half;
    point.y += half;
  }
  const float_pair centre = rect_center({player->cell.x, player->cell.y, player->cell.x + 1, player->cell.y + 1});
  const float dx = centre.x - point.x;
  const float dz = centre.y - point.y;
  // When both points coincide, atan2 would give 0 and pass for a real direction, so NaN is handed
  // on instead. The added quarter turn makes a player towards negative z yaw 0.
  const float yaw =
      dx == 0.0f && dz == 0.0f ? std::numeric_limits<float>::quiet_NaN() : std::atan2(dz, dx) + 1.5707964f;
  return yaw_to_dir(yaw);
}

// Goes from the record's terrain name to a field key and from there to the field record that holds
// the number.
std::int32_t field_terrain_of(const info::floorinf_t& record)
{
  return std::int32_t(stratum::find_fieldinf(stratum::field_key(record.terrain())).terrain);
}

}  // namespace tobiro::battle
