/*
 * Writes a small set of config, unit, skill and level tables for camp tests, and names the item
 * ids in them. The function is inline with a static local, so the tables are written once per
 * program however many test files include it.
 */
#pragma once

#include "battle/tdx_fixture.h"
#include "battle/world_fixture.h"

namespace fixture {

inline constexpr std::int32_t potion = 101;  // stack limit 4, no use
inline constexpr std::int32_t scroll = 102;  // used through its skill
inline constexpr std::int32_t sword = 103;
inline constexpr std::int32_t cursed_sword = 104;  // always cursed
inline constexpr std::int32_t player_level_cap = 4;

inline void install_camp_world()
{
  static const bool installed = [] {
    tv_array config(120, tv());
    for (int id : {1, 5, 17, 18, 19, 20, 41, 44, 45, 46, 47, 48, 49, 50, 51, 78, 79, 80})
      config[static_cast<std::size_t>(id)] = tv(std::uint32_t{0x20261214u});
    // The cap matches btLevel below: level 4 starts at 600 experience, and the row after it asks
    // for the largest signed 32-bit value.
    config[6] = tv(player_level_cap);
    write_data_file("btConfig", document(tv(config)));
    write_table("btUnit", "unit", R"([
      {"id": 10, "type": 1, "value_word": 1},
      {"id": 20, "type": 1, "value_word": 1},
      {"id": 101, "type": 6, "kind_bits": 4},
      {"id": 102, "type": 6, "kind_bits": 9, "effect_code": 3},
      {"id": 103, "type": 7, "kind_bits": 1},
      {"id": 104, "type": 7, "kind_bits": 1, "item_flags": 4}])");
    // The row has the scroll's own id, 102, which is how the item finds its skill.
    write_table("btSkill", "skill", R"([{"skill_id": 102, "effect_kind": 15}])");
    write_table("btLevel", "level", R"([{"experience": 0}, {"experience": 0}, {"experience": 100}, {"experience": 300},
                                        {"experience": 600}, {"experience": 2147483647}])");
    return true;
  }();
  (void)installed;
}

}  // namespace fixture
