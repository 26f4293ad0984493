// What the tests of appraisal, theft and capture find in the battle world:
// items of the classes a thief weighs, thieves, capturable races, and a
// fixture that fills the party's inventory and purse.
#pragma once

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "battle/logic/actions/outcome_kit.h"
#include "battle/kit/skill_engine_driver.h"
#include "battle/unit/enemy_unit.h"
#include "game_data/record_queries.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/item_record.h"
#include "game_data/store/value_tables.h"

namespace battle_kit {

// Items.
inline constexpr int item_knife = 710;   // weapon, weight 3
inline constexpr int item_leaf = 711;    // stack of up to 9, weight 1
inline constexpr int item_gem = 712;     // stack of up to 9, always known, the class-only thieves' class
inline constexpr int item_vest = 713;    // protection, weight 3
inline constexpr int item_pebble = 714;  // stack of up to 9, never stolen

// Units.
inline constexpr int race_magpie = 560;   // a thief
inline constexpr int race_jackdaw = 561;  // steals only the class of item_gem
inline constexpr int race_wisp = 562;     // becomes race_wisp_valet: chance 0, certain at the third attempt
inline constexpr int race_wisp_valet = 563;
inline constexpr int race_sprite = 564;  // becomes race_sprite_valet: chance 1
inline constexpr int race_sprite_valet = 565;

inline constexpr int passive_guarded = 12;

// A record of the effect kind whose parameters the test fills in.
inline tobiro::info::skillinf_t effect_record(int kind) { return tobiro::info::make_program_skill_record(kind); }

// An item of the kind: identified (2), unidentified (1) or left to the
// kind (0); a stack holds `count`.
inline tobiro::data::item_t make_item(int id, int appraisal = 2, int count = 1)
{
  tobiro::data::item_t item(tobiro::data::find_unitinf(id), appraisal);
  if (!item.individual()) item.set_count(count);
  return item;
}

inline tobiro::data::item_list_t& inventory()
{
  return tobiro::data::item_section_for_change(tobiro::data::game_data_store().items);
}

inline void fill_inventory(const std::vector<tobiro::data::item_t>& items, std::uint32_t capacity = 20)
{
  tobiro::data::item_list_t& list = inventory();
  list.items = items;
  list.capacity = capacity;
}

class TheftFixture : public ActionFixture {
 protected:
  std::shared_ptr<tobiro::battle::unit::enemy_unit_t> make_enemy(int race, std::uint32_t type_word = 0x100)
  {
    return std::make_shared<tobiro::battle::unit::enemy_unit_t>(
        tobiro::battle::unit::make_unit_init(nullptr, serial, seeds, *tobiro::data::find_unitinf(race), {1, 0}, 4,
                                             type_word),
        1);
  }

  std::unique_ptr<use_run_t> use_on(const tobiro::info::skillinf_t& record,
                                    const std::shared_ptr<tobiro::battle::unit::unit_t>& user,
                                    const std::vector<std::shared_ptr<tobiro::battle::unit::unit_t>>& targets)
  {
    tobiro::battle::logic::skill_use_t use(&record, 0, {}, false);
    return run_skill_use(use, user, targets);
  }
};

}  // namespace battle_kit
