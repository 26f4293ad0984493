/*
 * Turns a seed and a floor id into a floor by choosing the map function that build_with runs: a
 * generated map, or a single room sized from the floor's record or from the battle configuration.
 */
#include "game_data/bt_config.h"
#include "dungeon/floor_random.h"
#include "dungeon/room_tables.h"
#include "dungeon/stratum.h"

namespace tobiro::stratum {

bool build_stratum(stratum_holder& holder, const std::uint32_t* seed, drawer_containers containers, build_mode mode,
                   std::uint32_t floor_id, horizontal_t<int>* fixed_size)
{
  if (mode == build_mode::generated) {
    if (fixed_size) *fixed_size = {0, 0};
    return build_with(holder, containers, [&](ROGUE::CRogueMap& m) { ROGUE::CreateRogueMap(m, floor_id, seed); });
  }
  xorshift128_state_t engine{seed[0], seed[1], seed[2], seed[3]};
  const roominf_t* record = pick_roominf(floor_id, engine);
  // This default size stands when no record is found, even in the random mode.
  horizontal_t<int> size{default_roominf.fixed_w, default_roominf.fixed_h};
  if (record && mode == build_mode::fixed_size) {
    size = {record->fixed_w, record->fixed_h};
  } else if (record && mode == build_mode::random_fixed_size) {
    // Height is drawn before width from the same engine, after the record pick; another order
    // could give a different room for the same seed.
    size.y = random_between(engine, data::bt_config_int_or(data::config_room_height_min, 10),
                            data::bt_config_int_or(data::config_room_height_max, 20));
    size.x = random_between(engine, data::bt_config_int_or(data::config_room_width_min, 10),
                            data::bt_config_int_or(data::config_room_width_max, 20));
  }
  if (fixed_size) *fixed_size = size;
  return build_with(holder, containers, [&](ROGUE::CRogueMap& m) { ROGUE::CreateSingleRoomMap(m, size.x, size.y); });
}

}  // namespace tobiro::stratum
