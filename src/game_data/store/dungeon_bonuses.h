// The bonuses a dungeon run adds to the party, kept in the dungeon
// section: to the player's maximum HP, to the party's maximum MP and to
// the party's TP limit.
#pragma once

#include <cstdint>

#include "game_data/store/dungeon_section.h"

namespace tobiro::data {

inline double& max_hp_bonus(dungeon_t& d) { return d.real_value; }
inline double max_hp_bonus(const dungeon_t& d) { return d.real_value; }
inline std::int32_t& max_mp_bonus(dungeon_t& d) { return d.value_g; }
inline std::int32_t max_mp_bonus(const dungeon_t& d) { return d.value_g; }
inline std::int32_t& tp_bonus(dungeon_t& d) { return d.value_a; }
inline std::int32_t tp_bonus(const dungeon_t& d) { return d.value_a; }

}  // namespace tobiro::data
