// The demo's second enemy race side-steps and backs away: its record
// carries both evasive-step passives.
#include <gtest/gtest.h>

#include "battle/kit/battle_fixture.h"
#include "battle/logic/engine/evasive_steps.h"
#include "battle/unit/enemy_unit.h"
#include "game_data/demo_tables.h"
#include "game_data/record_queries.h"

namespace tobiro::battle {
namespace {

class DemoStepsTest : public battle_kit::BattleFixture {
 protected:
  void SetUp() override
  {
    BattleFixture::SetUp();
    fixture::write_demo_tables();
    data::reset_all();
  }
};

TEST_F(DemoStepsTest, TheSecondEnemyRaceHasBothSteps)
{
  std::int32_t serial = 1;
  const floor_seed_t seeds{1, 2, 3, 4};
  // The record found is dereferenced unchecked, so the race must be one the demo tables hold.
  const auto make = [&](std::int32_t race) {
    return std::make_shared<unit::enemy_unit_t>(
        unit::make_unit_init(nullptr, serial, seeds, *data::find_unitinf(race), {1, 1}, 4, type_word_enemy), 1);
  };
  const auto stepper = make(1002);
  logic::ai_t& ai = stepper->ai_memory();
  logic::refresh_step(ai.side_step, *stepper);
  logic::refresh_step(ai.back_step, *stepper);
  // Both pointers are asserted rather than expected, since the chances are read through them next.
  ASSERT_NE(ai.side_step.data, nullptr);
  ASSERT_NE(ai.back_step.data, nullptr);
  // The two chances differ, so a mix-up of the side step and the back step would show. Both are
  // exact in binary.
  EXPECT_DOUBLE_EQ(ai.side_step.data->chance, 0.25);
  EXPECT_DOUBLE_EQ(ai.back_step.data->chance, 0.5);

  // The counter-case: race 1001 goes through the same refresh and must end with no side-step data.
  const auto plain = make(1001);
  logic::refresh_step(plain->ai_memory().side_step, *plain);
  EXPECT_EQ(plain->ai_memory().side_step.data, nullptr);
}

}  // namespace
}  // namespace tobiro::battle
