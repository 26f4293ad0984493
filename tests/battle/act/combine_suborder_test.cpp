/*
 * Plays the combination of units 3 and 4 on a stage that the test steps by frames, and checks when
 * its last command ends and which actors are left. The helper pushes a note behind the node that
 * run returns, then advances until that note has started. Its seconds come from frame counts at 30
 * frames a second, so the checks allow one frame early and four late.
 */
#include <gtest/gtest.h>

#include <memory>

#include "act_kit.h"
#include "battle/act/combine_suborder.h"
#include "battle/act/tracks.h"
#include "battle/stage/stage_interface.h"

namespace {

namespace act = tobiro::battle::act;

class Combination : public act_kit::ActFixture {
 protected:
  // Runs the combination of units 3 and 4 on tracks that start now; gives
  // the seconds until its last command has ended.
  double run_combination(act::combine_t& combine, const act::timing_record_t& timing, int count = 90)
  {
    act::action_waits_t tracks = act::make_tracks(stage, stage.driver()->push_after_all());
    act::timing_record_t copy = timing;
    started.clear();
    const int start = frame_index;
    combine.run(stage, tracks, copy)->push(note("last"));
    // Stops at the first frame that has the note; the count just bounds a run that never ends, 90
    // frames being 3 s.
    for (int i = 0; i < count && !started.contains("last"); ++i) frames(1);
    return (started["last"] - start) / 30.0;
  }

  bool on_stage(std::int32_t unit) { return stage.impl->actors.count(unit) != 0; }
};

TEST_F(Combination, WithoutAResultBothLeaveAtTheCombination)
{
  act::combine_t combine;
  combine.unit = 3;
  combine.partner = 4;
  act::timing_record_t timing;
  timing.t0 = 0.1;
  timing.t1 = 0.4;
  timing.t6 = 0.6;
  const double last = run_combination(combine, timing);
  EXPECT_GE(last, 0.4 - 1.0 / 30.0);
  EXPECT_LE(last, 0.4 + 4.0 / 30.0);
  EXPECT_FALSE(on_stage(3) || on_stage(4));
}

TEST_F(Combination, ClosingMotionsWithoutAUsableLengthAreHeldUntilHalfASecondAfterTheEffect)
{
  // The kit's sprites have no closing motion: its length is 0.
  auto held = std::make_shared<int>(0);
  std::weak_ptr<int> watched = held;
  act::combine_t combine;
  combine.unit = 3;
  combine.partner = 4;
  combine.held = held;
  // From here the combination's own reference is the one that keeps the object alive, so watched
  // expires when run lets go of it.
  held.reset();
  auto result = std::make_unique<act::combine_result_t>();
  result->unit_cell = {5, 5};
  result->partner_cell = {6, 5};
  combine.result = std::move(result);
  act::timing_record_t timing;
  timing.t0 = 0.0;
  timing.t1 = 0.3;
  timing.t6 = 0.6;
  const double free_at = run_combination(combine, timing);
  EXPECT_TRUE(watched.expired()) << "let go at the combination";
  // t6 plus the half second: 0.6 + 0.5 = 1.1 s.
  EXPECT_GE(free_at, 1.1 - 1.0 / 30.0);
  EXPECT_LE(free_at, 1.1 + 4.0 / 30.0);
  EXPECT_TRUE(on_stage(3) && on_stage(4));
}

}  // namespace
