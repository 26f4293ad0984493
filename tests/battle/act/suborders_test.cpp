/*
 * Checks when each kind of suborder starts and that suborders due at the same moment share a wait.
 * A suborder turns its own delay, lead and late flag into one delay against the action's timing,
 * and the cue track keeps one wait for each distinct delay. The first test reads those delays
 * without playing them, and the second plays the tracks and watches for the frame on which sounds
 * and shakes arrive.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "act_kit.h"
#include "battle/act/suborder_playback.h"
#include "battle/act/tracks.h"
#include "battle/logic/actions/timed_suborders.h"
#include "runtime/driver.h"

namespace {

namespace act = tobiro::battle::act;

// An action's timing with its impact at 0.2 s, t6 at 0.5 s and its
// last point at 1.0 s, and the two tracks starting after one node.
class SubOrders : public act_kit::SubOrderFixture<act_kit::ActFixture> {
 protected:
  SubOrders()
  {
    timing.t1 = 0.2;
    timing.t6 = 0.5;
    timing.t8 = 1.0;
  }

  // The first frame on which the condition holds, -1 within two seconds.
  int frame_when(const std::function<bool()>& condition)
  {
    // A frame is stepped before each look, so the count starts from the call and the smallest
    // answer is 1.
    for (int i = 1; i <= 60; ++i) {
      frames(1);
      if (condition()) return i;
    }
    return -1;
  }
};

TEST_F(SubOrders, EachStartsAtItsTimePoint)
{
  act::singly_so singly;
  singly.start_delay = 0.1;
  act::singly_so late_singly;
  // The late flag means a different point by kind: t8 for the effects, t6 for the sounds and
  // shakes.
  late_singly.late = true;
  late_singly.start_delay = 0.1;
  act::effect_so late_effect;
  late_effect.late = true;
  late_effect.start_delay = 0.25;
  act::sound_so sound(u"se1", 1.0f, false);
  act::sound_so late_sound(u"se1", 1.0f, true);
  // The last argument is a share of the shake's duration by which it leads its point: 0.2 - 0.5 *
  // 0.2 = 0.1, and for the late one 0.5 - 2.0 * 0.1 = 0.3. The third gives 0.2 - 2.0 * 0.5 = -0.8,
  // which is not raised to zero.
  act::shake_so shake(1.0, 0.5, false, 0.2);
  act::shake_so late_shake(1.0, 2.0, true, 0.1);
  act::shake_so early_shake(1.0, 2.0, false, 0.5);
  act::footer_so footer(5, u"text");
  act::dead_to_hide_like_so dead(5, 0, false, false);
  struct row_t {
    const char* name;
    act::suborder_t* suborder;
    double delay;
  };
  const row_t rows[] = {
      {"a sound at the impact", &sound, 0.2},
      {"a late sound at t6", &late_sound, 0.5},
      {"a shake leads the impact", &shake, 0.1},
      {"a late shake leads t6", &late_shake, 0.3},
      {"a lead beyond the impact is asked for as it is", &early_shake, -0.8},
      {"a one-shot effect after the impact", &singly, 0.2 + 0.1},
      {"a late one-shot effect after the last point", &late_singly, 1.0 + 0.1},
      {"a late effect after the last point", &late_effect, 1.25},
      {"a footer at the last point", &footer, 1.0},
      {"a death at the last point", &dead, 1.0},
  };
  for (const row_t& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_EQ(delays_of(*row.suborder).size(), 1u);
    EXPECT_DOUBLE_EQ(tracks.cue_waits.waits.begin()->first, row.delay);
  }
}

TEST_F(SubOrders, SameTimeSubOrdersShareOneWaitAndPlayThere)
{
  act::sound_so sound(u"se1", 0.5f, false);
  // With a lead share of 0 the shake is due exactly at the impact, the same delay as the first
  // sound.
  act::shake_so shake(0.75, 0.5, false, 0.0);
  act::sound_so late_sound(u"se2", 1.0f, true);
  const auto sound_node = play_suborder(sound, stage, tracks, timing);
  play_suborder(shake, stage, tracks, timing);
  play_suborder(late_sound, stage, tracks, timing);
  EXPECT_EQ(tracks.cue_waits.waits.size(), 2u) << "the impact's wait is shared";
  EXPECT_TRUE(sound_node);
  play();
  const int heard = frame_when([&] { return !sounds.lines.empty(); });
  // The impact at 0.2 s is frame 6, with two frames of slack for starting the chain.
  EXPECT_GE(heard, 6);
  EXPECT_LE(heard, 8);
  ASSERT_EQ(view.shakes.size(), 1u) << "shaken on the same frame";
  EXPECT_EQ(view.shakes[0].start, 0.75f);
  EXPECT_EQ(view.shakes[0].duration, 0.5);
  EXPECT_EQ(sounds.lines, std::vector<std::string>{"se1 0.500000"});
  const int late = frame_when([&] { return sounds.lines.size() == 2; });
  // The second count began where the first stopped, so their sum is measured from the start; t6 at
  // 0.5 s is frame 15.
  EXPECT_GE(heard + late, 15) << "the late sound waits for t6";
  EXPECT_EQ(sounds.lines.back(), "se2 1.000000");
}

}  // namespace
