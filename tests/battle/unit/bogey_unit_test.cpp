/*
 * Exercises the bogey, a unit that takes its level, HP and equipment attack from the player's game
 * data. The tests write to the global data sections and then ask the bogey, which either follows
 * the data at once or keeps its first answer. Level and HP follow; the attack and the sight range
 * are fixed by the first query. Each test therefore sets the data before that query and changes it
 * afterwards to tell the two behaviours apart.
 */
#include <gtest/gtest.h>

#include "battle/unit/bogey_unit.h"
#include "battle/unit/equipment_attack.h"
#include "battle/unit/unit_world.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/player_passives.h"
#include "game_data/store/status_section.h"
#include "game_data/store/value_tables.h"

namespace tobiro::battle::unit {
namespace {

using namespace battle_kit;

class BogeyUnit : public UnitFixture {
 protected:
  // The player's passives are those of the owner.
  static void player_passives(std::int32_t owner)
  {
    // The owner is integer value 0. The player cache has to be dropped after the write, or the
    // passives of the previous owner could still answer.
    data::set_integer_value(0, owner);
    data::invalidate_player_cache();
  }
  // Item 700 (a weapon) worn by the race.
  static void wear_herb(std::int32_t race)
  {
    data::item_t herb(data::find_unitinf(item_herb), 0);
    herb.owner_or_count = race;
    data::item_section_for_change(data::game_data_store().items).items.push_back(herb);
  }
  std::shared_ptr<bogey_unit_t> make_bogey()
  {
    return std::make_shared<bogey_unit_t>(
        make_unit_init(nullptr, serial, seeds, *data::find_unitinf(race_valet), {4, 4}, 4, type_word_bogey));
  }
};

TEST_F(BogeyUnit, ItChoosesItsEquipmentAttackOnceFromThePlayersPassives)
{
  struct case_t {
    const char* what;
    int passives;  // the player's; 0 none
    bool worn;
    std::int32_t chosen;
  };
  const case_t cases[] = {
      {"without passive 58 the unit's own attack", 0, false, no_equipment_attack},
      {"the first entry wins over a later matching one", passives_58_any, true, skill_a},
      {"a negative filter refuses the worn item", passive_58_not_700, true, no_equipment_attack},
      {"a negative filter accepts anything else", passive_58_not_700, false, skill_a},
  };
  // Each case starts from reset data, with passives and worn item in place before the first attack
  // query, because that query settles the choice.
  for (const case_t& c : cases) {
    data::reset_all();
    player_passives(c.passives);
    if (c.worn) wear_herb(race_valet);
    const auto bogey = make_bogey();
    const attack_description_t first = bogey->attack_description();
    EXPECT_EQ(bogey->attack_overridden(), c.chosen != no_equipment_attack) << c.what;
    if (c.chosen != no_equipment_attack) EXPECT_EQ(first.attack_id, c.chosen) << c.what;
    EXPECT_EQ(data::status_section_get().derived_skill_id, 0) << c.what << ": the player's choice is not touched";

    // The data now refuses the attack, since the filter excludes the worn item 700. In the two
    // cases that chose skill_a a fresh choice would differ, so an equal id proves the first one
    // was kept.
    player_passives(passive_58_not_700);
    wear_herb(race_valet);
    EXPECT_EQ(bogey->attack_description().attack_id, first.attack_id) << c.what << ": kept for the bogey's life";
  }
}

TEST_F(BogeyUnit, ItsLevelAndHpAreThePlayersAndItChangesNeither)
{
  const auto bogey = make_bogey();
  data::pc_section_for_change().level = 7;
  data::status_section_for_change().hp = 40.0;
  EXPECT_EQ(bogey->level(), 7);
  EXPECT_EQ(bogey->hp(), 40.0);
  data::pc_section_for_change().level = 8;
  EXPECT_EQ(bogey->level(), 8) << "follows the player at once";

  // Each setter reports that nothing was done, and the sections are read back to prove it: HP
  // stays 40 after attempts at 5 and 500, and the level stays 8.
  EXPECT_FALSE(bogey->set_hp(5.0, false));
  EXPECT_FALSE(bogey->set_hp_within(500.0, true, 50.0));
  EXPECT_EQ(data::status_section_get().hp, 40.0);
  EXPECT_EQ(bogey->set_level(20).kind, 0);
  EXPECT_EQ(bogey->add_experience(1000).kind, 0);
  EXPECT_EQ(data::pc_section_get().level, 8);
  EXPECT_EQ(bogey->clamp_experience(1), 0) << "no battle, no player unit to clamp";
}

TEST_F(BogeyUnit, ItNeverHidesAndKeepsItsSightFromTheFirstQuery)
{
  system_t& system = open_battle();
  system.strata.floor_state_for_change().sight = 4;
  // This bogey needs a system, unlike the others here, because its sight range comes from the
  // floor state.
  const auto bogey = std::make_shared<bogey_unit_t>(
      make_unit_init(&system, serial, seeds, *data::find_unitinf(race_valet), {4, 4}, 4, type_word_bogey));
  EXPECT_FALSE(bogey->lurking);
  EXPECT_EQ(bogey->watch_state, 0);
  EXPECT_EQ(bogey->visibility_step(true), 0);
  EXPECT_EQ(bogey->sight_range().cells, 4);
  // The floor's sight rises from 4 to 9 after the first query, and the bogey still answers 4.
  system.strata.floor_state_for_change().sight = 9;
  EXPECT_EQ(bogey->sight_range().cells, 4);
  EXPECT_EQ(data::status_section_get().derived_value, 0) << "kept in the bogey, not the game data";
}

}  // namespace
}  // namespace tobiro::battle::unit
