// The item menus' world: goods of every kind a shop sells, tools and their
// skills, food, a weapon and the two player characters; and a data
// interface that answers as inside a battle and records its notices.
#pragma once

#include <string>
#include <vector>

#include "game_data/record_queries.h"
#include "game_data/store/game_data_blob.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/value_tables.h"
#include "game_data/tdx_fixture.h"
#include "game_data/world_fixture.h"
#include "camp/data/camp_io.h"

namespace menus_world {

inline constexpr std::int32_t potion = 201;           // stacks of 10, costs 300
inline constexpr std::int32_t charm = 202;            // one-time goods, purchase bit 2
inline constexpr std::int32_t sword = 203;            // a weapon, sells for 1000
inline constexpr std::int32_t gem = 204;              // stacks of 4, sells for 100
inline constexpr std::int32_t enhancer = 206;         // raises a weapon's level by 3
inline constexpr std::int32_t broken_enhancer = 207;  // the same skill, but its use is refused
inline constexpr std::int32_t food = 208;
inline constexpr std::int32_t appraiser = 0x06200008;
inline constexpr std::int32_t transferrer = 0x0620001F;
inline constexpr std::int32_t special_offer = 0x080200FF;  // storage expansions

inline void install()
{
  static const bool installed = [] {
    // Only the checker values: every setting the menus read has its default.
    fixture::tv_array config(81, fixture::tv());
    fixture::set_config_checks(config);
    fixture::write_data_file("btConfig", fixture::document(fixture::tv(config)));
    fixture::write_table("btUnit", "unit", R"([
      {"id": 10, "type": 1, "value_word": 1},
      {"id": 20, "type": 1, "value_word": 1},
      {"id": 201, "type": 6, "kind_bits": 10, "value_word": 30, "effect_code": 2, "item_flags": 1},
      {"id": 202, "type": 10, "value_word": 50, "effect_code": 5, "effect_value": 4, "item_flags": 1},
      {"id": 203, "type": 7, "kind_bits": 1, "value_word": 100, "item_flags": 1},
      {"id": 204, "type": 6, "kind_bits": 4, "value_word": 10, "item_flags": 1},
      {"id": 206, "type": 6, "kind_bits": 9, "effect_code": 4, "item_flags": 1},
      {"id": 207, "type": 6, "kind_bits": 9, "effect_code": 1, "item_flags": 1},
      {"id": 208, "type": 10, "race_id": 553648224, "kind_bits": 9, "item_flags": 1},
      {"id": 102760456, "type": 6, "kind_bits": 9, "effect_code": 1, "item_flags": 1},
      {"id": 102760479, "type": 6, "kind_bits": 9, "effect_code": 6, "item_flags": 1},
      {"id": 134349055, "type": 11, "effect_code": 7, "item_flags": 1}])");
    fixture::write_table("btSkill", "skill", R"([
      {"skill_id": 206, "effect_kind": 14, "first_param": 3, "int_params": [7, 0, 0, 0]},
      {"skill_id": 207, "effect_kind": 14, "first_param": 3, "int_params": [7, 0, 0, 0]}])");
    // Longer than the 19 expansion bits of the purchase flags.
    std::string expansions = R"([{"amount": 1000}, {"amount": 2000})";
    for (int i = 2; i < 21; ++i) expansions += R"(, {"amount": 3000})";
    fixture::write_table("btExpansion", "expansion", expansions + "]");
    return true;
  }();
  (void)installed;
}

inline tobiro::data::item_list_t& inventory()
{
  return tobiro::data::item_section_for_change(tobiro::data::game_data_store().items);
}

inline tobiro::data::item_list_t& storage()
{
  return tobiro::data::item_section_for_change(tobiro::data::game_data_store().strage);
}

// An identified item: a stack of `count`, or an individual item nobody wears.
inline tobiro::data::item_t make(std::int32_t id, std::int32_t count = 1)
{
  install();
  tobiro::data::item_t item(tobiro::data::find_unitinf(id), 2);
  if (!item.individual()) item.owner_or_count = count;
  return item;
}

// An identified individual item at a level, worn by `owner` (0: nobody).
inline tobiro::data::item_t worn(std::int32_t id, std::int32_t owner, std::int32_t level = 0)
{
  tobiro::data::item_t item = make(id);
  item.owner_or_count = owner;
  item.level_or_rot.level = level;
  return item;
}

// Fresh game data: the given inventory with room for `capacity` entries.
inline void start(std::vector<tobiro::data::item_t> items, std::uint32_t capacity = 20)
{
  install();
  tobiro::data::reset_store();
  inventory().items = std::move(items);
  inventory().capacity = capacity;
  tobiro::data::set_integer_value(0, 10);
}

struct battle_io : tobiro::camp::camp_io_t {
  bool in_battle() override { return true; }
  void notice(std::int32_t text, std::int32_t) override { notices.push_back(text); }
  bool battle_item_check_c(std::int32_t, bool) override { return true; }
  bool battle_item_check_d(std::int32_t) override { return false; }
  std::vector<std::int32_t> notices;
};

}  // namespace menus_world
