/*
 * Checks the pure timing and motion choices behind a battle action, without a stage. Moments are
 * computed in two steps, opening_timing from the animation and optional flight, then close_timing
 * on the same record; the remaining tests cover the flight delay, the fallback between motions and
 * the presentation stamps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "battle/act/action_timing.h"
#include "battle/act/motion_record.h"

namespace {

namespace act = tobiro::battle::act;

// The smallest positive double, which is also the next value after 0.0.
constexpr double kTiny = std::numeric_limits<double>::denorm_min();

struct timing_case_t {
  const char* name;
  act::anim_moments_t anim;
  std::optional<act::flight_shift_t> flight;
  bool clip = true;
  // t0, t1, t2, t3, t5, t6, t7, t8, t10
  double expected[9];
};

TEST(ActionTiming, MomentsFollowTheAnimationAndTheFlight)
{
  // The delay of the far flight, 2.0 + 0.17 = 2.17, the same value that flight_delay(9.0f, 0.5f)
  // gives below.
  const double d9 = 4.0 * 0.5 + 0.17;
  // An effect that would end at 0.3, before the hit at 0.6, is moved to the next double after the
  // hit, so t2 stays strictly later than t1.
  const double after_a1 = std::nextafter(0.6, 1.0);
  // In the short flight t0 = 0.1 + 0.17 = 0.27, while t5 keeps the unshifted 0.1 and t10 the bare
  // delay. The motion still ends at 1.0. In the far flight its end at 0.5 would precede the hit at
  // 2.17, so t3 and t8 move up to it.
  const timing_case_t cases[] = {
      {"all zero", {}, std::nullopt, true, {0, 0, kTiny, 0, 0, kTiny, kTiny, 0, 0}},
      {"plain", {0.1, 0.4, 0.6, 1.0}, std::nullopt, true, {0.1, 0.4, 0.6, 1.0, 0, 0.6, 0.6, 1.0, 0}},
      {"effect ends before the hit",
       {0.0, 0.6, 0.3, 1.0},
       std::nullopt,
       true,
       {0, 0.6, after_a1, 1.0, 0, after_a1, after_a1, 1.0, 0}},
      {"effect clipped to the motion",
       {0.0, 0.2, 1.5, 1.0},
       std::nullopt,
       true,
       {0, 0.2, 1.0, 1.0, 0, 1.0, 1.0, 1.0, 0}},
      {"effect kept past the motion",
       {0.0, 0.2, 1.5, 1.0},
       std::nullopt,
       false,
       {0, 0.2, 1.5, 1.0, 0, 1.5, 1.5, 1.0, 0}},
      {"short flight",
       {0.1, 0.4, 0.6, 1.0},
       act::flight_shift_t{1.0f, 3.0f},
       true,
       {0.27, 0.27, 0.27, 1.0, 0.1, 0.27, 0.1 + (0.27 - 0.27), 1.0, 0.17}},
      {"far flight",
       {0.0, 0.0, 0.0, 0.5},
       act::flight_shift_t{9.0f, 0.5f},
       true,
       {d9, d9, d9, d9 + 2.220446049250313e-16, 0, d9, 0, d9 + 2.220446049250313e-16, d9}},
  };
  for (const timing_case_t& c : cases) {
    SCOPED_TRACE(c.name);
    act::timing_record_t t = act::opening_timing(c.anim, c.flight, c.clip);
    act::close_timing(t, c.flight.has_value());
    const double got[9] = {t.t0, t.t1, t.t2, t.t3, t.t5, t.t6, t.t7, t.t8, t.t10};
    const char* names[9] = {"t0", "t1", "t2", "t3", "t5", "t6", "t7", "t8", "t10"};
    // This tolerance cannot tell kTiny from zero, so the next test compares those moments exactly.
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-12) << names[i];
  }
}

TEST(ActionTiming, AllZeroTimingPutsTheEffectJustAfterZero)
{
  act::timing_record_t t = act::opening_timing({}, std::nullopt, true);
  act::close_timing(t, false);
  EXPECT_EQ(t.t2, kTiny);
  EXPECT_EQ(t.t6, kTiny);
  EXPECT_EQ(t.t7, kTiny);
  EXPECT_EQ(t.t8, 0.0);
}

TEST(ActionTiming, FlightDelayCountsOnlyTheDistanceBeyondTheFirstCell)
{
  // Distances 0.5 and 1.0 both give the base of 0.17, so a distance under one cell does not
  // shorten the delay.
  EXPECT_DOUBLE_EQ(act::flight_delay(0.5f, 2.0f), 0.17);
  EXPECT_DOUBLE_EQ(act::flight_delay(1.0f, 2.0f), 0.17);
  EXPECT_DOUBLE_EQ(act::flight_delay(9.0f, 0.5f), 2.17);
}

TEST(ActionTiming, UserMotionFallsBackToTheDefaultAttack)
{
  act::motion_t own;
  own.motion = "SLASH";
  own.mode = 7;
  act::motion_t unset;
  unset.motion = "THROW";
  struct case_t {
    const act::motion_t* own;
    const act::motion_t* flight;
    bool mode_four;
    const char* name;
    std::int32_t mode;
  };
  // A flight motion takes precedence over the unit's own. A motion's set mode wins over mode_four;
  // an unset one becomes 4 or 3. The last row gives 3, so the mode 7 of the passed-over motion is
  // not inherited.
  const case_t cases[] = {
      {nullptr, nullptr, false, "ATTACK0", 3}, {nullptr, nullptr, true, "ATTACK0", 4},
      {&own, nullptr, true, "SLASH", 7},       {&unset, nullptr, true, "THROW", 4},
      {&own, &unset, false, "THROW", 3},
  };
  for (const case_t& c : cases) {
    const act::user_motion_t chosen = act::choose_user_motion(c.own, c.flight, c.mode_four);
    EXPECT_EQ(chosen.name, c.name);
    EXPECT_EQ(chosen.mode, c.mode) << c.name;
  }
  // Having no user motion stays as it is even when blur is asked for; only the plain attack is
  // exchanged here.
  EXPECT_EQ(act::flight_motion_id(act::kNoUserMotion, true), act::kNoUserMotion);
  EXPECT_EQ(act::flight_motion_id(act::kPlainAttackMotion, true), act::kBlurredFlightMotion);
  EXPECT_EQ(act::flight_motion_id(act::kPlainAttackMotion, false), act::kFlightMotion);
}

TEST(ActionTiming, StampsAreNeverZero)
{
  // Drawn back to back, so the stamp has to change with each call and not merely with time.
  const std::uint32_t first = act::next_presentation_stamp();
  const std::uint32_t second = act::next_presentation_stamp();
  EXPECT_NE(first, 0u);
  EXPECT_NE(second, 0u);
  EXPECT_NE(first, second);
}

}  // namespace
