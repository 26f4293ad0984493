// An enemy of a fill that starts in an assumed form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/logic/assumed_form.h"
#include "battle/logic/memory_queries.h"
#include "battle/system/assumed_form_rule.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/unit_world.h"

namespace tobiro::battle::logic {
namespace {

using namespace battle_kit;

class AssumedFormTest : public UnitFixture {
 protected:
  // Adds the enemy through the system's population, as a fill does; called is what marks it. The
  // local handle ends with this function, so callers rely on the system to keep the unit alive.
  // The cast is to a reference and throws std::bad_cast if the unit is of another class.
  unit::enemy_unit_t& enemy(system_t& system, int race, horizontal_t<int> at, bool called = false)
  {
    const auto made = system.population.add_enemy(*data::find_unitinf(race), at, 4,
                                                  {.level = 1, .called = called, .sequential = true});
    return dynamic_cast<unit::enemy_unit_t&>(*made);
  }
};

TEST_F(AssumedFormTest, AnUnmarkedEnemyStartsAsAnObjectInTheFormItsStreamPicks)
{
  // Each form in turn: the stream is stepped until it picks that form, as an
  // enemy's stream is advanced by the clock when it is made.
  struct form_case_t {
    int id;
    const char* name;
    int aura;  // only 531 is its own model
  };
  // Every id here must be one the shifter can pick, since the stepping loop below ends only when
  // that id comes up.
  const form_case_t forms[] = {
      {520, "Fox", 0}, {521, "Vixen", 0}, {523, "Kit", 0}, {race_lone_form, "Lone fox", race_lone_form}};
  system_t& system = open_battle();
  int x = 1;
  for (const form_case_t& form : forms) {
    SCOPED_TRACE(form.name);
    unit::enemy_unit_t& shifter = enemy(system, race_shifter, {x += 2, 5});
    while (pick_passive84_id(shifter).id != form.id) shifter.stream.step();
    // Taken before the rule is applied. Picking leaves the unit's own stream where it was, so the
    // rule draws the same form and must store the same generator state.
    const passive84_pick_t pick = pick_passive84_id(shifter);
    // Drops the lines logged while the enemy was made, so that the comparison below sees only the
    // aura and footer lines of the rule, in that order.
    log->lines.clear();
    assumed_form_rule()->apply(system, shifter);

    EXPECT_TRUE(shifter.object_condition_on()) << "the largest chance, 1.0, always holds";
    ASSERT_NE(shifter.ai_memory().extra_state, nullptr);
    EXPECT_EQ(shifter.ai_memory().extra_state->value, form.id);
    EXPECT_EQ(shifter.ai_memory().extra_state->generator.value(), pick.state.value());
    ASSERT_NE(shifter.current_record, nullptr);
    EXPECT_EQ(shifter.current_record->id, form.id);
    // Only current_record takes the new form; record still tells what the enemy really is.
    EXPECT_EQ(shifter.record->id, race_shifter);
    const std::string id = std::to_string(shifter.id);
    EXPECT_EQ(log->lines, (std::vector<std::string>{"aura " + id + " " + std::to_string(form.aura) + " 1.000000",
                                                    "footer " + id + " " + form.name}));
  }
}

TEST_F(AssumedFormTest, AFailedChanceOrAMarkedEnemyKeepsItsForm)
{
  system_t& system = open_battle();
  unit::enemy_unit_t& shy = enemy(system, race_shy_shifter, {3, 5});
  unit::enemy_unit_t& boss = enemy(system, race_shifter, {5, 5}, true);
  unit::enemy_unit_t& plain = enemy(system, race_enemy, {7, 5});
  log->lines.clear();
  // Three ways to stay unchanged: the shy one fails its chance, the boss was made with the called
  // mark, and the plain one is of a race that does not shift.
  for (unit::enemy_unit_t* e : {&shy, &boss, &plain}) {
    assumed_form_rule()->apply(system, *e);
    EXPECT_FALSE(e->object_condition_on()) << e->record->id;
    EXPECT_EQ(e->current_record, e->record) << e->record->id;
  }
  // An extra_state alone therefore does not mean that a form was assumed; object_condition_on
  // tells that.
  EXPECT_NE(shy.ai_memory().extra_state, nullptr) << "the form record is made before the chance";
  EXPECT_EQ(boss.ai_memory().extra_state, nullptr);
  EXPECT_TRUE(log->lines.empty());
}

}  // namespace
}  // namespace tobiro::battle::logic
