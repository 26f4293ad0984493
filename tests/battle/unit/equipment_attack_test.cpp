/*
 * Runs equipment_attack_info on small units and checks both the attack it returns and the choice
 * it writes to the caller's cache. The lookup walks the unit's passive 58 entries and takes the
 * first whose filter accepts the worn equipment. When none does, it stores no_equipment_attack and
 * falls back to the ordinary attack. Later calls answer from the cache, which the player keeps in
 * the status section of the game data, so the store has to be reset between cases.
 */
#include <gtest/gtest.h>

#include "battle/unit/equipment_attack.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/unit_world.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/status_section.h"

namespace tobiro::battle::unit {
namespace {

using namespace battle_kit;

class EquipmentAttack : public UnitFixture {
 protected:
  // Item 700 (a weapon) worn by the race.
  static void wear_herb(std::int32_t race)
  {
    data::item_t herb(data::find_unitinf(item_herb), 0);
    herb.id = item_herb;
    // The item names its wearer by race, not by unit id, so it counts as worn by whichever unit
    // has this race.
    herb.owner_or_count = race;
    data::item_section_for_change(data::game_data_store().items).items.push_back(herb);
  }
};

TEST_F(EquipmentAttack, WithoutPassive58TheUnitAttacksAsAnyUnitAndRemembersIt)
{
  const auto u = make_unit(race_fighter);
  u->level_value = 10;
  std::int32_t cache = 0;
  std::int32_t value = -1;
  const attack_description_t d = equipment_attack_info(*u, cache, value);
  EXPECT_EQ(cache, no_equipment_attack);
  EXPECT_EQ(d.attack_id, skill_b + 1) << "the master table's attack";
  EXPECT_TRUE(d.last);
}

TEST_F(EquipmentAttack, TheFirstMatchingEntryChoosesAndTheChoiceIsKept)
{
  struct case_t {
    const char* what;
    int passives;
    bool worn;
    std::int32_t chosen;
  };
  const case_t cases[] = {
      {"the first entry accepts anything", passives_58_any, true, skill_a},
      {"the first entry accepts anything", passives_58_any, false, skill_a},
      {"a negative filter refuses the worn item", passive_58_not_700, true, no_equipment_attack},
      {"a negative filter accepts the others", passive_58_not_700, false, skill_a},
  };
  for (const case_t& c : cases) {
    // Clears the item a former row left in the store. Without it the herb of row three would still
    // be worn in row four, where the negative filter must find nothing to refuse.
    data::reset_all();
    const auto u = make_unit(race_fighter);
    u->add_passives(c.passives);
    if (c.worn) wear_herb(race_fighter);
    std::int32_t cache = 0;
    std::int32_t value = 0;
    const attack_description_t d = equipment_attack_info(*u, cache, value);
    EXPECT_EQ(cache, c.chosen) << c.what;
    // A refused row ends in the ordinary attack, so the checks on the chosen skill below don't
    // apply to it.
    if (c.chosen == no_equipment_attack) continue;
    EXPECT_EQ(d.attack_id, c.chosen) << c.what;
    EXPECT_FALSE(d.flag);
    EXPECT_FALSE(d.last);
    EXPECT_EQ(value, 0x220000F0);
    // With the passives gone nothing could match any more, so the same id on the second call can
    // only come from cache.
    u->passives->clear();
    EXPECT_EQ(equipment_attack_info(*u, cache, value).attack_id, c.chosen) << "kept in the cache";
  }
}

TEST_F(EquipmentAttack, ThePlayerKeepsItsChoiceInTheStatus)
{
  const auto player = std::make_shared<player_unit_t>(
      make_unit_init(nullptr, serial, seeds, *data::find_unitinf(race_player), {4, 4}, 4, type_word_player));
  // Called for its side effect: the first lookup writes no_equipment_attack to the status.
  player->attack_description();
  EXPECT_EQ(data::status_section_get().derived_skill_id, no_equipment_attack);
  EXPECT_FALSE(player->attack_overridden());
  // Plants a choice the player's passives don't offer, to show that the stored id decides.
  data::status_section_for_change().derived_skill_id = skill_a;
  EXPECT_EQ(player->attack_description().attack_id, skill_a);
  EXPECT_TRUE(player->attack_overridden());
}

}  // namespace
}  // namespace tobiro::battle::unit
