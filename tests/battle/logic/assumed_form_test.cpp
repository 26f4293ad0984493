// An enemy of a fill that starts in an assumed form.
#include <gtest/gtest.h>

#include <map>

#include "battle/logic/assumed_form.h"
#include "battle/logic/memory_queries.h"
#include "battle/system/assumed_form.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/unit_world.h"

namespace tobiro::battle::logic {
namespace {

using namespace battle_kit;

class AssumedFormTest : public UnitFixture {
 protected:
  unit::enemy_unit_t& enemy(system_t& system, int race, horizontal_t<int> at)
  {
    const auto made = system.add_enemy(*data::find_unitinf(race), at, 4, 0, 1, false, false, true);
    return dynamic_cast<unit::enemy_unit_t&>(*made);
  }
};

TEST_F(AssumedFormTest, AnUnmarkedEnemyStartsAsAnObjectInTheFormItsStreamPicks)
{
  system_t& system = open_battle();
  unit::enemy_unit_t& shifter = enemy(system, race_shifter, {3, 5});
  const passive84_pick_t pick = pick_passive84_id(shifter);
  log->lines.clear();
  assumed_form_rule()->apply(system, shifter);

  EXPECT_TRUE(shifter.object_condition_on()) << "the largest chance, 1.0, always holds";
  ASSERT_NE(shifter.ai_memory().extra_state, nullptr);
  EXPECT_EQ(shifter.ai_memory().extra_state->value, pick.id);
  EXPECT_EQ(shifter.ai_memory().extra_state->generator.value(), pick.state.value());
  ASSERT_NE(shifter.current_record, nullptr);
  EXPECT_EQ(shifter.current_record->id, pick.id);
  EXPECT_EQ(shifter.record->id, race_shifter);
  const std::map<int, std::string> names{{520, "Fox"}, {521, "Vixen"}, {523, "Kit"}, {531, "Lone fox"}};
  const std::string id = std::to_string(shifter.id);
  const int aura = pick.id == race_lone_form ? race_lone_form : 0;  // only 531 is its own model
  EXPECT_EQ(log->lines, (std::vector<std::string>{"aura " + id + " " + std::to_string(aura) + " 1.000000",
                                                  "footer " + id + " " + names.at(pick.id)}));
}

TEST_F(AssumedFormTest, AFailedChanceOrAMarkedEnemyKeepsItsForm)
{
  system_t& system = open_battle();
  unit::enemy_unit_t& shy = enemy(system, race_shy_shifter, {3, 5});
  unit::enemy_unit_t& boss = enemy(system, race_shifter, {5, 5});
  boss.flags[1] = 2;
  unit::enemy_unit_t& plain = enemy(system, race_enemy, {7, 5});
  log->lines.clear();
  for (unit::enemy_unit_t* e : {&shy, &boss, &plain}) {
    assumed_form_rule()->apply(system, *e);
    EXPECT_FALSE(e->object_condition_on()) << e->record->id;
    EXPECT_EQ(e->current_record, e->record) << e->record->id;
  }
  EXPECT_NE(shy.ai_memory().extra_state, nullptr) << "the form record is made before the chance";
  EXPECT_EQ(boss.ai_memory().extra_state, nullptr);
  EXPECT_TRUE(log->lines.empty());
}

}  // namespace
}  // namespace tobiro::battle::logic
