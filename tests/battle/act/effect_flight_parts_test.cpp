/*
 * Builds flight, warp, support, rise, toss and effect parts from raw parameter values and checks
 * their declared times, the sounds they make and where they put actors. Parts are used in two
 * ways: declare computes times and writes them into the timing record and the pile-ups, while
 * apply sets a part going on the stage, where stepped frames then move it. User, timing and motion
 * record are fixture members, so a test changes them before it calls apply.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "act_kit.h"
#include "battle/act/effect_flight_parts.h"
#include "battle/stage/stage_actor.h"
#include "battle/stage/stage_math.h"
#include "puppet/holder.h"
#include "puppet/puppet.h"

namespace {

namespace act = tobiro::battle::act;
using act_kit::add_target;
using act_kit::make_part;
using fixture::tv;

class LiftingParts : public act_kit::ActFixture {
 protected:
  LiftingParts()
  {
    action.user_id = 5;
    // Old and new area are equal, so the user's own move plays no part in the results.
    action.user_area = action.new_area = {0, 0, 1, 1};
    action.user_dir = 0;
  }

  int apply(const act::part_t& part, double t = 0.0)
  {
    return act_kit::apply_part(stage, part, action, timing, record, t);
  }

  float height_of(std::int32_t unit) { return impl.find_actor(unit)->position.y; }

  act::action_t action;
  act::timing_record_t timing;
  act::motion_t record;
};

TEST_F(LiftingParts, BlowFlightTimes)
{
  // The cube root of 8 cells is 2, so the flight takes 2 × 0.3 = 0.6 s. The bump adds 0.05 × 0.9 =
  // 0.045 s, which makes bump_time 0.9 for facing 0. Without the cube root, time grows with the
  // distance: 3 and 4 cells give 5, and 5 × 0.3 = 1.5 s.
  const auto cube = make_part<act::blow_t>({tv(0.3f), tv(false), tv(true)});
  EXPECT_NEAR(cube.travel_time({0, 0}, {8, 0}), 0.6, 1e-6) << "8 cells, cube root";
  EXPECT_NEAR(cube.travel_time({0, 0}, {0, 8}) + 0.05 * cube.bump_time(0), 0.645, 1e-6) << "with the bump";
  EXPECT_EQ(cube.bump_time(8), 0.0) << "no facing, no bump";
  const auto plain = make_part<act::blow_t>({tv(0.3f)});
  EXPECT_NEAR(plain.travel_time({0, 0}, {3, 4}), 1.5, 1e-6);
}

TEST_F(LiftingParts, PileUpsWaitForTheirStartAndSound)
{
  const auto blow = make_part<act::blow_t>({tv(0.1f)});
  act::subject_t& target = add_target(action, 6, 2);
  target.area_end = {9, 0, 10, 1};
  target.pileup = std::make_shared<act::pileup_t>();
  target.pileup->id = 7;
  target.pileup->area = {8, 0, 9, 1};
  target.pileup->area_end = {9, 0, 10, 1};
  struct row_t {
    double start;
    int heard_by_frame;
  };
  // At 30 frames a second 0.4 s is 12 frames; -1 stands for no sound within the 20 frames watched.
  for (const row_t row : {row_t{0.0, -1}, row_t{0.4, 12}}) {
    SCOPED_TRACE(row.start);
    sounds.lines.clear();
    target.pileup->start = row.start;
    apply(blow);
    int heard = -1;
    for (int frame = 1; frame <= 20 && heard < 0; ++frame) {
      frames(1);
      if (!sounds.lines.empty()) heard = frame;
    }
    if (row.heard_by_frame < 0) {
      EXPECT_EQ(heard, -1) << "an immediate pile-up flies without a sound";
    } else {
      EXPECT_GE(heard, row.heard_by_frame);
      EXPECT_LE(heard, row.heard_by_frame + 1);
      EXPECT_EQ(sounds.lines, std::vector<std::string>{"sb005 1.000000"});
    }
  }
}

TEST_F(LiftingParts, BlowDeclaresItsChainTimesAndTheLongestFlight)
{
  const auto blow = make_part<act::blow_t>({tv(0.5f)});
  // A target flies 4 cells and meets a unit halfway, which flies 2 more.
  act::subject_t& first = add_target(action, 6, 2);
  first.area = {0, 0, 1, 1};
  first.area_end = {4, 0, 5, 1};
  auto pile = std::make_shared<act::pileup_t>();
  pile->area = {2, 0, 3, 1};
  pile->area_end = {4, 0, 5, 1};
  // The local pointer is kept as well, because declare writes its results into the pile-up and
  // they are read back below.
  first.pileup = pile;
  // Another crashes in place against a wall after 1 cell.
  act::subject_t& second = add_target(action, 7, 2);
  second.area = {0, 2, 1, 3};
  second.area_end = {0, 2, 1, 3};
  second.result = std::make_unique<act::result_t>();
  second.result->contact = {1, 2};
  act::context_t ctx(&stage);
  // Both start at 1.0 so that the growth shows: 1.0 + 1.15 = 2.15, while adding the crash's 0.195
  // s as well would give 2.345.
  timing.t3 = timing.t8 = 1.0;
  blow.declare(ctx, action, 0.0, timing);
  // The unit is met after 2 of 4 cells, hence the ratio 0.5, and 2 cells at 0.5 s each put the
  // contact at 1.0 s.
  EXPECT_DOUBLE_EQ(pile->travel, 2.0);
  EXPECT_DOUBLE_EQ(pile->ratio, 0.5);
  EXPECT_DOUBLE_EQ(pile->contact, 1.0);
  EXPECT_DOUBLE_EQ(pile->start, 1.15 - 0.1);
  // The first chain takes 1.15 s, the crash 0.05 × 0.9 + 0.15 s; they run
  // side by side, so the action grows by the longer one only.
  EXPECT_DOUBLE_EQ(timing.t3, 2.15);
  EXPECT_DOUBLE_EQ(timing.t8, 2.15);
}

TEST_F(LiftingParts, WarpModesOtherThanOneAndTwoMakeNothing)
{
  add_target(action, 6, 2);
  for (const std::uint32_t mode : {0u, 3u}) EXPECT_EQ(apply(make_part<act::warp_t>({tv(mode)})), 0) << mode;
  EXPECT_EQ(apply(make_part<act::warp_t>({tv(1u)})), 1);
  EXPECT_EQ(apply(make_part<act::warp_t>({tv(2u)})), 1);
}

TEST_F(LiftingParts, SupportSatelliteStandsBesideTheUserTurnedAway)
{
  const auto support = make_part<act::support_t>({tv(40), tv("fire"), tv(1.0f)});
  EXPECT_EQ(support.support_motion, "FIRE");
  action.user_dir = 2;
  // A direction is an eighth of a turn, so direction 2 faces a quarter turn, about 1.571 radians.
  const float facing = 2 * 6.2831855f * 0.125f;
  const tobiro::world_point centre = tobiro::rect_to_world(action.user_area);
  struct row_t {
    bool other_partner;
    float yaw_degrees;
    float turn_degrees;
  };
  // The two partners mirror each other: 136 and 224 degrees both lie 44 degrees off straight
  // behind, and the turns of 40 degrees are opposite.
  for (const row_t row : {row_t{false, 136.0f, -40.0f}, row_t{true, 224.0f, 40.0f}}) {
    SCOPED_TRACE(row.other_partner);
    const act::satellite_t satellite = support.satellite_for(40, action, row.other_partner);
    const D3DXVECTOR3 offset =
        tobiro::Interface::polar_point(facing + row.yaw_degrees * 3.14159265f / 180.0f, 0.0f, 3.75f);
    EXPECT_NEAR(satellite.position.x, centre.x + offset.x, 1e-4);
    EXPECT_NEAR(satellite.position.z, centre.z + offset.z, 1e-4);
    EXPECT_NEAR(satellite.angle, facing + row.turn_degrees * 3.14159265f / 180.0f, 1e-5);
    EXPECT_EQ(satellite.race, 40);
    EXPECT_EQ(satellite.duration, 1.0);
  }
  EXPECT_EQ(apply(make_part<act::support_t>({tv(2)})), 0) << "race 2 without a supporter race";
}

TEST_F(LiftingParts, RiseAtRateTwoReaches60InAbout77Milliseconds)
{
  apply(make_part<act::rise_t>({tv(2.0)}));
  // No time passes on this first frame, so the chain is started before the counted steps.
  frame(0.0);
  for (int step = 0; step < 10; ++step) frame(0.0075);
  EXPECT_LT(height_of(5), 60.0f) << "0.075 s";
  frame(0.0075);
  // Exact equality, because the height has to stop at 60 and not run past it.
  EXPECT_EQ(height_of(5), 60.0f) << "0.0825 s";
}

TEST_F(LiftingParts, TossWithItsDefaultsGoesUpOneUnitAndBackInOneSecond)
{
  apply(make_part<act::toss_t>({}));
  frame(0.0);
  for (int step = 0; step < 10; ++step) frame(0.05);
  EXPECT_NEAR(height_of(5), 1.0f, 1e-4f) << "at the top after 0.5 s";
  for (int step = 0; step < 10; ++step) frame(0.05);
  EXPECT_NEAR(height_of(5), 0.0f, 1e-4f) << "down after 1 s";
}

TEST_F(LiftingParts, EffectTimesAndFollowUps)
{
  act::timing_record_t declared;
  declared.t3 = declared.t8 = 0.5;
  act::declare_effect_times({0.0, 0.2, 0.3, 0.9}, 0.0, declared);
  EXPECT_DOUBLE_EQ(declared.t1, 0.2);
  // 0.3 + 0.5 = 0.8. t3 and t8 stood at 0.5 and are raised to the last time, 0.9.
  EXPECT_DOUBLE_EQ(declared.t2, 0.8) << "at the start: the third time plus half a second";
  EXPECT_DOUBLE_EQ(declared.t3, 0.9);
  EXPECT_DOUBLE_EQ(declared.t8, 0.9);
  act::declare_effect_times({0.0, 0.2, 0.3, 0.9}, 0.5, declared);
  EXPECT_EQ(declared.t2, 0.0) << "later, never a negative time point";

  const auto effect = make_part<act::effect_t>({tv(1u), tv(0x220000F1u)});
  action.follow_kind = 2;
  EXPECT_EQ(apply(effect), 0) << "another follow-up record shows no effect";
  action.follow_kind = 1;
  EXPECT_EQ(apply(effect), 1);
}

}  // namespace
