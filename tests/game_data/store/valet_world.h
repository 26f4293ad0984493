// The valet world: valets with initial levels and growth records (101 is
// recorded as a valet, 104 takes no youriki), the first player character
// (unit 10), a spoofer group, a race number with an inactive record,
// masters that bound the youriki ranks, a level table (level L starts at
// 50 L (L - 1)) and the growth configuration.
#pragma once

#include <string>

#include "game_data/store/game_data_store.h"
#include "game_data/store/store_hooks.h"
#include "game_data/tdx_fixture.h"
#include "game_data/world_fixture.h"

namespace fixture {

inline constexpr std::int32_t youkon_budget_default = 50;

inline void install_valet_world()
{
  static const bool installed = [] {
    tv_array config(206, tv());
    config[6] = tv(100);
    config[189] = tv(2);
    config[198] = tv(3);
    config[199] = tv(100);
    config[201] = tv(250);
    config[203] = tv(400);
    config[200] = tv(10);
    config[202] = tv(20);
    config[204] = tv(30);
    set_config_checks(config);
    write_data_file("btConfig", document(tv(config)));
    // Byte 33 (the second byte of effect_code) is the initial level.
    write_table("btUnit", "unit", R"([
      {"id": 50, "type": 1, "effect_code": 256, "flags74": 8},
      {"id": 53, "type": 1, "effect_code": 256, "flags74": 8},
      {"id": 57, "type": 1, "effect_code": 256, "flags74": 8},
      {"id": 101, "type": 1, "effect_code": 2560, "growth_id": 1, "stats": [40, 5, 5, 5, 0], "flags73": 4},
      {"id": 102, "type": 1, "effect_code": 256, "stats": [30, 5, 5, 5, 0]},
      {"id": 103, "type": 1, "effect_code": 256},
      {"id": 104, "type": 1, "effect_code": 256, "item_flags": 4},
      {"id": 10, "type": 0, "stats": [200, 0, 0, 0, 0]}])");
    // Valet 101's hit point passives: +10 always, +50 % with skill 2 as its
    // partner, +1000 while skill 2 is absent; youkon passives of lines 1
    // and 3, the first of which adds 100.
    write_table("btPassive", "passive", R"([
      {"id": 101, "kind": 1, "addend": 10},
      {"id": 101, "variant": 1, "kind": 1, "partner_id": 2, "factor": 0.5},
      {"id": 101, "variant": 2, "kind": 1, "partner_id": 2, "flags": 4, "addend": 1000},
      {"id": 738263297, "kind": 1, "addend": 100},
      {"id": 738263298, "kind": 50},
      {"id": 738263809, "kind": 50}])");
    write_table("btGrow", "grow", R"([{"id": 1, "factors": [0.5, 0, 0, 0], "addends": [2, 0, 0, 0]}])");
    std::string levels = R"([{"experience": 0})";
    for (int level = 1; level <= 20; ++level)
      levels += R"(, {"experience": )" + std::to_string(50 * level * (level - 1)) + "}";
    write_table("btLevel", "level", levels + R"(, {"experience": 2147483647}])");
    write_table("btRaceNo", "raceno", R"([{"tag": 196610, "id": 103, "number": 12}])");
    write_table("btMaster", "master", R"([
      {"id": 101, "skill0": 1, "low0": 32767, "high0": 2, "skill1": 2, "low1": 1, "high1": 5},
      {"id": 102, "skill0": 1, "low0": 32767, "high0": 2}])");
    return true;
  }();
  (void)installed;
}

// The least experience of a level in this world.
constexpr std::int32_t level_start(std::int32_t level) { return 50 * level * (level - 1); }

}  // namespace fixture
