// The small world that the tests of the game's own tables read: every table
// under its real name, written once per test process with the same bytes.
#pragma once

#include "tdx_fixture.h"
#include "world_fixture.h"

namespace fixture {

// Configuration ids the world sets; the others read as 0.
inline std::vector<std::uint8_t> world_config()
{
  tv_array values(120, tv(0));
  values[6] = tv(60);
  values[8] = tv(40);
  values[98] = tv(3);
  values[99] = tv(0.5f);
  values[100] = tv(0.25f);
  set_config_checks(values);
  return document(tv(values));
}

// Writes the tables on the first call only: the static's initializer runs once, and later calls do
// nothing. As the function is inline, all test files that include it share that one static, so the
// writes happen once per process and not once per file.
inline void install_battle_world()
{
  static const bool installed = [] {
    write_data_file("btConfig", world_config());
    // The rows are not in id order, so a lookup that passes here cannot lean on sorted input.
    write_table("btUnit", "unit", R"([
      {"id": 33554435, "type": 7, "kind_bits": 4},
      {"id": 33554433, "type": 7, "kind_bits": 1},
      {"id": 113, "type": 1, "flags74": 8},
      {"id": 33554434, "type": 8},
      {"id": 203, "type": 1, "flags74": 8},
      {"id": 10, "type": 0}])");
    // Unit 113 has a row in btUnit, while 500 and both result ids have none.
    write_table("btCapture", "capture", R"([{"id": 113, "result_id": 207}, {"id": 500, "result_id": 9}])");
    // The three rows of effect_kind 4 name conditions 603979777 to 603979779 in first_param.
    write_table("btSkill", "skill", R"([
      {"skill_id": 570425361, "rank": 2, "effect_kind": 2},
      {"skill_id": 570425360, "rank": 1, "effect_kind": 2},
      {"skill_id": 570425362, "rank": 3, "effect_kind": 2, "flags80": 32},
      {"skill_id": 570425363, "effect_kind": 4, "first_param": 603979777},
      {"skill_id": 570425364, "effect_kind": 4, "first_param": 603979778},
      {"skill_id": 570425365, "effect_kind": 4, "first_param": 603979779},
      {"skill_id": 570425366, "rank": 1, "effect_kind": 2}])");
    // Condition 603979779 is left out on purpose of the lookup: skill 570425365 names it and finds
    // no row.
    write_table("btCondition", "condition", R"([{"id": 603979777, "flags2": 1}, {"id": 603979778, "flags2": 2}])");
    // Skill 570425399 has no row in btSkill, 570425366 asks for level 9 where the others ask for
    // 1, and 570425363 alone has marker 0 and the entry fields.
    write_table("btDeviltry", "deviltry", R"([
      {"skill_id": 570425360, "required_level": 1, "least_position": 0, "marker": 1},
      {"skill_id": 570425361, "required_level": 1, "least_position": 4, "marker": 1},
      {"skill_id": 570425362, "required_level": 1, "marker": 1},
      {"skill_id": 570425366, "required_level": 9, "marker": 1},
      {"skill_id": 570425399, "required_level": 1, "marker": 1},
      {"skill_id": 570425363, "required_level": 1, "marker": 0, "entry_skill": 5, "entry_low": 6, "entry_high": 7, "entry_factor": 2.0}])");
    // These rows carry no id, so their place is their only key, and a row added in the middle
    // would shift those after it. The last value is the largest a signed 32-bit integer holds.
    write_table(
        "btLevel", "level",
        R"([{"experience": 0}, {"experience": 0}, {"experience": 100}, {"experience": 300}, {"experience": 2147483647}])");
    write_table("btRaceNo", "raceno",
                R"([{"tag": 196610, "id": 7, "number": 11}, {"tag": 196609, "id": 8, "number": 12}])");
    // Shop 1 is spread over two rows, and its first row has a 0 between two goods, so neither the
    // first row nor the first 0 ends its list.
    write_table("btShop", "shop",
                R"([{"shop_id": 1, "goods": [33554433, 0, 33554435, 0]}, {"shop_id": 1, "goods": [33554434, 0, 0, 0]},
                                       {"shop_id": 2, "goods": [99, 0, 0, 0]}])");
    // The same layout and shop id as in btShop but with other goods, so a result shows which table
    // was read.
    write_table("btExchange", "shop", R"([{"shop_id": 1, "goods": [33554434, 0, 0, 0]}])");
    // Several rows share one serial, so a serial alone does not name a row. The weights do not add
    // up to 1: they make 1.3 for ids 1 and 2, and 0.8 for id 3.
    write_table("btFloorDorvani", "floor", R"([
      {"id": 2, "serial": 620756993, "flags": 1, "weights": [0.2, 0.2, 0.9]},
      {"id": 1, "serial": 620756993, "flags": 0, "weights": [0.2, 0.2, 0.9]},
      {"id": 3, "serial": 620756993, "role": 3, "flags": 2, "weights": [0.1, 0.1, 0.6]},
      {"id": 4, "serial": 620756994},
      {"id": 20, "floor_level": 5, "serial": 621805577, "floor_no": 3},
      {"id": 21, "floor_level": 6, "serial": 621805577, "floor_no": 4, "role": 3}])");
    // The levels are unsorted and include a negative one; only level 0 sets factors.
    write_table("btDifficulty", "difficulty",
                R"([{"level": 3}, {"level": -2}, {"level": 0, "factors": [2, 2, 2, 2]}, {"level": 10}])");
    // Id 33554433 comes back in the normal and easy tables with other numbers in band1: 20 here,
    // 50 and 0 there. The value read therefore tells which table it came from.
    write_table("btDropped", "dropped",
                R"([{"id": 16777217, "band1": [1, 99, 10, 10]}, {"id": 33554433, "band1": [1, 99, 20, 20]}])");
    // Id 16777218 occurs in this table alone, so finding it proves that this one was read.
    write_table("btDroppedkaeraz2", "dropped", R"([{"id": 16777218, "band1": [1, 99, 30, 30]}])");
    write_table("btDroppednormal", "dropped", R"([{"id": 33554433, "band1": [1, 99, 50, 50], "mode_flags": 33}])");
    write_table("btDroppedeasy", "dropped", R"([{"id": 33554433, "band1": [1, 99, 0, 0], "mode_flags": 1}])");
    return true;
  }();
  (void)installed;
}

}  // namespace fixture
