#pragma once

#include "game_data/tdx_fixture.h"
#include "game_data/world_fixture.h"

namespace fixture {

inline constexpr std::int32_t potion = 101;  // stack limit 4, no use
inline constexpr std::int32_t scroll = 102;  // used through its skill
inline constexpr std::int32_t sword = 103;
inline constexpr std::int32_t cursed_sword = 104;  // always cursed
inline constexpr std::int32_t player_level_cap = 4;
// Players 10 (stats 100, 10, 8, 6, no growth, master skills 500 for levels
// 1 to 5 and 501 for 7 and 8) and 20 (grows its hit points from 40).

inline void install_camp_world()
{
  static const bool installed = [] {
    tv_array config(120, tv());
    set_config_checks(config);
    config[6] = tv(player_level_cap);
    write_data_file("btConfig", document(tv(config)));
    write_table("btUnit", "unit", R"([
      {"id": 10, "type": 1, "value_word": 1, "stats": [100, 10, 8, 6, 0]},
      {"id": 20, "type": 1, "value_word": 1, "growth_id": 1, "stats": [40, 5, 5, 5, 0]},
      {"id": 101, "type": 6, "kind_bits": 4},
      {"id": 102, "type": 6, "kind_bits": 9, "effect_code": 3},
      {"id": 103, "type": 7, "kind_bits": 1},
      {"id": 104, "type": 7, "kind_bits": 1, "item_flags": 4}])");
    write_table("btSkill", "skill", R"([{"skill_id": 102, "effect_kind": 15}])");
    write_table("btGrow", "grow", R"([{"id": 1, "factors": [0.5, 0, 0, 0], "addends": [2, 0, 0, 0]}])");
    write_table("btMaster", "master",
                R"([{"id": 10, "skill0": 500, "low0": 1, "high0": 6, "skill1": 501, "low1": 7, "high1": 9}])");
    // The common member passive's pair skills: 77 and 88 for levels 5 to 9,
    // 79 for 10 to 19; 89 is marked as never learnable.
    write_table("btPassive", "passive", R"([
      {"id": 738197505, "kind": 145, "target1": 570425345, "target2": 655365, "skill_id": 77},
      {"id": 738197505, "kind": 146, "target1": 570425345, "target2": 655365, "skill_id": 88, "addend": 1},
      {"id": 738197505, "kind": 146, "target1": 570425345, "target2": 655365, "skill_id": 89, "addend": 32767},
      {"id": 738197505, "kind": 145, "target1": 570425346, "target2": 1310730, "skill_id": 79}])");
    write_table("btLevel", "level", R"([{"experience": 0}, {"experience": 0}, {"experience": 100}, {"experience": 300},
                                        {"experience": 600}, {"experience": 2147483647}])");
    return true;
  }();
  (void)installed;
}

}  // namespace fixture
