// The item world: stackable goods with small stack limits, weapons,
// protections and an accessory (some always cursed or always identified),
// and two wearers, one of whom can hold the weapons.
#pragma once

#include "battle/data/record_queries.h"
#include "battle/data/store/item_record.h"
#include "battle/world_fixture.h"

namespace fixture {

inline constexpr std::int32_t potion = 10;      // type 6, limit 4
inline constexpr std::int32_t herb = 11;        // type 10, limit 99, always identified
inline constexpr std::int32_t sword = 20;       // class 1
inline constexpr std::int32_t cursed_sword = 21;
inline constexpr std::int32_t armour = 30;
inline constexpr std::int32_t cursed_armour = 31;
inline constexpr std::int32_t ring = 40;
inline constexpr std::int32_t fighter = 100;    // holds class 1 weapons
inline constexpr std::int32_t mage = 101;       // holds class 2 weapons

inline void install_item_world() {
  static const bool installed = [] {
    write_table("btUnit", "unit", R"([
      {"id": 10, "type": 6, "kind_bits": 4},
      {"id": 11, "type": 10, "kind_bits": 99, "item_flags": 1},
      {"id": 20, "type": 7, "kind_bits": 1},
      {"id": 21, "type": 7, "kind_bits": 1, "item_flags": 4},
      {"id": 30, "type": 8},
      {"id": 31, "type": 8, "item_flags": 4},
      {"id": 40, "type": 9},
      {"id": 100, "type": 1, "value_word": 1},
      {"id": 101, "type": 1, "value_word": 2}])");
    return true;
  }();
  (void)installed;
}

// A new item of a kind of this world.
inline tobiro::data::item_t make(std::int32_t id, std::int32_t appraisal = 2, std::int32_t count = 1) {
  tobiro::data::item_t item(tobiro::data::find_unitinf(id), appraisal);
  if (!item.individual()) item.owner_or_count = count;
  return item;
}

}  // namespace fixture
