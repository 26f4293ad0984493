/*
 * Checks what an action's staging parts write into its timing and what they push onto the stage.
 * The fixtures keep one action, one timing and one record, and the kit applies a part to them and
 * returns how many commands it pushed. Stepping frames, 30 to the second, then shows the effect on
 * an actor's scale or on the screen's darkness. The walk test also calls declare directly, to read
 * the timing record before anything is pushed.
 */
#include <gtest/gtest.h>

#include "act_kit.h"
#include "battle/act/staging_parts.h"
#include "battle/kit/hud_kit.h"
#include "battle/stage/stage_actor.h"

namespace {

namespace act = tobiro::battle::act;
using act_kit::add_target;
using act_kit::make_part;
using fixture::tv;

// Action, timing and record are members, so whatever one apply leaves in them is seen by the next
// apply of the same test.
class LookParts : public act_kit::ActFixture {
 protected:
  LookParts()
  {
    action.user_id = 5;
    action.user_area = {0, 0, 1, 1};
    action.user_dir = 2;
  }

  int apply(const act::part_t& part, double t = 0.0, bool follow_up = false)
  {
    return act_kit::apply_part(stage, part, action, timing, record, t, follow_up);
  }

  act::action_t action;
  act::timing_record_t timing;
  act::motion_t record;
};

TEST_F(LookParts, UserMoveDelaysEveryPointButPointDByTheWalk)
{
  const auto move = make_part<act::user_move_t>({});
  act::context_t ctx(&stage);
  timing.t0 = 0.1;
  timing.t1 = 0.2;
  timing.t2 = 0.3;
  timing.t6 = 0.4;
  timing.t3 = 0.5;
  timing.t8 = 0.6;
  move.declare(ctx, action, 0.0, timing);
  EXPECT_EQ(timing.user_move, nullptr) << "a user that stays declares nothing";
  EXPECT_DOUBLE_EQ(timing.t0, 0.1);

  action.new_area = {3, 0, 4, 1};
  // Moving the area by three cells costs 0.3 s, which declare adds to the points in place: t0 goes
  // from 0.1 to 0.4 and t3 from 0.5 to 0.8. t6 is left at 0.4, and the old t0 survives in
  // point_a_base.
  move.declare(ctx, action, 0.0, timing);
  EXPECT_DOUBLE_EQ(timing.move_delay, 0.3);
  EXPECT_DOUBLE_EQ(timing.point_a_base, 0.1);
  EXPECT_DOUBLE_EQ(timing.t0, 0.4);
  EXPECT_DOUBLE_EQ(timing.t1, 0.5);
  EXPECT_DOUBLE_EQ(timing.t2, 0.6);
  EXPECT_DOUBLE_EQ(timing.t3, 0.8);
  EXPECT_DOUBLE_EQ(timing.t8, 0.9);
  EXPECT_DOUBLE_EQ(timing.t6, 0.4);
  ASSERT_NE(timing.user_move, nullptr);
  EXPECT_DOUBLE_EQ(timing.user_move->start, 0.3);
  EXPECT_DOUBLE_EQ(timing.user_move->motion_time, 0.6);
  EXPECT_EQ(timing.user_move->motion, "READY");
  EXPECT_EQ(timing.user_move->play_mode, 3);

  EXPECT_EQ(apply(move, 0.0, true), 0) << "nothing on a follow-up";
  EXPECT_EQ(apply(move), 1);
}

TEST_F(LookParts, AlphaAndScaleChooseTheirParticipantsByClass)
{
  add_target(action, 6, 2);               // graded
  add_target(action, 7, 1).support = 30;  // listed
  add_target(action, 8, 1);               // plain
  struct row_t {
    const char* name;
    std::uint32_t flags;
    int pushed;
  };
  // The user and the three targets make four participants. Bit 0x400000 alone selects one target,
  // 0x10000 on top of it makes two, and 0x200000 selects the user.
  const row_t rows[] = {
      {"no flag reaches everyone", 0, 4},
      {"the listed bit alone sets no flag", 0x4000000, 4},
      {"the plain bit alone: plain targets only", 0x400000, 1},
      {"the user", 0x200000, 1},
      {"graded targets", 0x400000 | 0x10000, 2},
  };
  for (const row_t& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(apply(make_part<act::alpha_t>({tv(0.5f), tv(1.0f)}, row.flags)), row.pushed);
    // Scale pushes two commands for each participant where alpha pushes one.
    EXPECT_EQ(apply(make_part<act::scale_t>({tv(2.0f), tv(1.0f)}, row.flags)), 2 * row.pushed);
  }
}

TEST_F(LookParts, ScaleInOverItsLeadAndBackBeforeItsTotal)
{
  const auto scale = make_part<act::scale_t>({tv(2.0f), tv(2.0f), tv(-0.25f), tv(-0.25f)}, 0x200000);
  // A negative lead is a share of the total, so -0.25 of 2 s gives 0.5 s, while a positive value
  // is already in seconds.
  EXPECT_DOUBLE_EQ(scale.seconds_of(scale.lead), 0.5);
  EXPECT_DOUBLE_EQ(scale.seconds_of(0.25), 0.25);
  apply(scale);
  const auto actor = impl.find_actor(5);
  // The checks fall at frames 12, 18, 44 and 66, that is at 0.4, 0.6, 1.47 and 2.2 s, on either
  // side of the changes at 0.5, 1.5 and 2 s.
  frames(12);
  EXPECT_GT(actor->animated_scale, 1.0f);
  EXPECT_LT(actor->animated_scale, 2.0f) << "scaling in over 0.5 s";
  frames(6);
  EXPECT_FLOAT_EQ(actor->animated_scale, 2.0f) << "scaled in";
  frames(26);
  EXPECT_FLOAT_EQ(actor->animated_scale, 2.0f) << "held until 1.5 s";
  frames(22);
  EXPECT_FLOAT_EQ(actor->animated_scale, 1.0f) << "back by 2 s";
}

TEST_F(LookParts, MusicPassiveMotionAndRegardMakeNothingWithoutTheirSubject)
{
  for (const std::int32_t mode : {0, 3}) EXPECT_EQ(apply(make_part<act::resume_music_t>({tv(mode)})), 0) << mode;
  EXPECT_EQ(apply(make_part<act::resume_music_t>({tv(1)})), 1);
  EXPECT_EQ(apply(make_part<act::passive_anime_t>({tv(0)})), 0);
  EXPECT_EQ(apply(act::end_regard_t{}), 0) << "no regarded target";
  add_target(action, 6, 2).unit_flags = 1;
  EXPECT_EQ(apply(act::end_regard_t{}), 1);
}

class DarkPart : public battle_kit::HudFixture {
 protected:
  void frames(int count)
  {
    for (int i = 0; i < count; ++i) frame();
  }
  act::action_t action;
  act::timing_record_t timing;
  act::motion_t record;
};

TEST_F(DarkPart, FullBrightnessDoesNotDarkenAndEachUseEndsOnlyItsOwn)
{
  act_kit::apply_part(stage, make_part<act::dark_t>({tv(1.0f), tv(0.5f)}), action, timing, record);
  frames(30);
  EXPECT_TRUE(effects.darks.empty());

  // The two uses end after 0.2 s and 1 s. Frame 12, at 0.4 s, lies between those ends, and frame
  // 42, at 1.4 s, after both.
  act_kit::apply_part(stage, make_part<act::dark_t>({tv(0.25f), tv(0.2f)}), action, timing, record);
  act_kit::apply_part(stage, make_part<act::dark_t>({tv(0.5f), tv(1.0f)}), action, timing, record);
  frames(12);
  EXPECT_FALSE(effects.darks.empty()) << "the first action's end leaves the second's darkness";
  frames(30);
  EXPECT_TRUE(effects.darks.empty());
}

}  // namespace
