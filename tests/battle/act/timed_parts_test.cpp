/*
 * Checks the parts of an action that run at its time points: sounds, voices, hit marks, damage,
 * steps and preloads, along with the waits they hang on. Most tests fill in the fixture's action
 * and timing, apply one part, then step frames at 30 per second and look at the sounds, actors or
 * satellites that result. The choices behind a part, such as who speaks or how far a step reaches,
 * are also checked as plain functions over tables of rows. The last tests cover the two tracks of
 * waits and the numbering of time points.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "act_kit.h"
#include "battle/hud/satellite.h"
#include "battle/kit/hud_kit.h"
#include "battle/act/part_args.h"
#include "battle/act/target_lists.h"
#include "battle/act/timed_parts.h"
#include "battle/act/effect_flight_parts.h"
#include "battle/logic/actions/timed_suborders.h"
#include "battle/stage/stage_actor.h"
#include "battle/act/tracks.h"
#include "battle/logic/actions/use_order.h"
#include "battle/stage/actor_fader.h"
#include "game_data/tdx_fixture.h"
#include "tlib/tdx_value.h"

namespace {

namespace act = tobiro::battle::act;

using act_kit::add_target;

// The user is unit 1 on a single cell facing direction 2; targets are added by each test. The
// members outlive an apply, so a test that applies several parts must reset what the earlier ones
// changed.
class TimedParts : public act_kit::ActFixture {
 protected:
  TimedParts()
  {
    action.user_id = 1;
    action.user_area = {0, 0, 1, 1};
    action.user_dir = 2;
  }

  // Returns the number of commands pushed; their effects show only once frames are stepped.
  int apply(const act::part_t& part, double t = 0.0, bool follow_up = false)
  {
    return act_kit::apply_part(stage, part, action, timing, record, t, follow_up);
  }

  template <class part_type>
  static part_type make(std::vector<fixture::tv> args, std::uint32_t flags = 0)
  {
    return act_kit::make_part<part_type>(std::move(args), flags);
  }

  act::action_t action;
  act::timing_record_t timing;
  act::motion_t record;
};

TEST_F(TimedParts, SoundPicksTheStrongSoundForAStrongGradedTarget)
{
  struct row_t {
    const char* name;
    std::int32_t grade;
    bool special;
    std::uint32_t user_flags;
    const char* heard;
  };
  // A target counts as strong at grade 3 or when special. The low byte of the user's flags then
  // picks the sound, which is why 0x100 counts as clear, and the strong sound plays at full volume
  // instead of the part's 0.5.
  const row_t rows[] = {
      {"grade 3, flag byte set", 3, false, 0x01, "sb022 1.000000"},
      {"grade 3, flag byte clear", 3, false, 0x100, "ef073 1.000000"},
      {"special at grade 2", 2, true, 0, "ef073 1.000000"},
      {"an ordinary hit plays its own sound", 2, false, 0x01, "se1 0.500000"},
  };
  for (const row_t& row : rows) {
    SCOPED_TRACE(row.name);
    // Targets and heard sounds pile up across rows, so both are emptied before each one.
    action.subjects.clear();
    add_target(action, 5, row.grade).special = row.special;
    action.user_subject.unit_flags = row.user_flags;
    sounds.lines.clear();
    apply(make<act::se_t>({fixture::tv("se1"), fixture::tv(0.5f), fixture::tv(true)}));
    frames(1);
    EXPECT_EQ(sounds.lines, std::vector<std::string>{row.heard});
  }
}

TEST_F(TimedParts, VoiceSpeaker)
{
  action.user_subject.record_id = 40;
  act::subject_t& target = add_target(action, 5, 2);
  target.record_id = 41;
  target.disabled = true;
  struct row_t {
    const char* name;
    std::int32_t speaker;
    std::int32_t partner;
    bool user_disabled;
    std::int32_t heard;
  };
  // Speaker 0 is the user and 2 the partner; other numbers are record ids. A result of 0 means
  // silence. Id 41 belongs to the disabled target and is silenced, while 99 matches nobody and is
  // passed through. A disabled user also silences the partner.
  const row_t rows[] = {
      {"the user by default", 0, 0, false, 40},          {"speaker 2 without a partner is silent", 2, 0, false, 0},
      {"speaker 2 is the partner", 2, 77, false, 77},    {"speaker 2 of a disabled user is silent", 2, 77, true, 0},
      {"a disabled target is silent", 41, 0, false, 0},  {"a disabled user is silent", 0, 0, true, 0},
      {"someone absent still speaks", 99, 0, false, 99},
  };
  for (const row_t& row : rows) {
    SCOPED_TRACE(row.name);
    action.partner_record = row.partner;
    action.user_subject.disabled = row.user_disabled;
    EXPECT_EQ(act::voice_speaker(row.speaker, action), row.heard);
  }
  // With no partner, speaker 2 gives 0 and the part pushes nothing. Leaving the speaker out falls
  // back to the user, who must be enabled again after the rows.
  action.partner_record = 0;
  action.user_subject.disabled = false;
  EXPECT_EQ(apply(make<act::voice_t>({fixture::tv(3), fixture::tv(2)})), 0) << "nothing pushed when silent";
  EXPECT_EQ(apply(make<act::voice_t>({fixture::tv(3)})), 1);
}

TEST_F(TimedParts, HitMarksStrongVariants)
{
  // Reduces each play to its mark and its number of targets, so a whole answer can be compared at
  // once.
  const auto marks = [&](std::uint32_t mark, bool at_user) {
    std::vector<std::pair<std::uint32_t, std::size_t>> out;
    for (const auto& play : act::hitmark_plays(mark, at_user, action)) out.emplace_back(play.mark, play.targets.size());
    return out;
  };
  using plays_t = std::vector<std::pair<std::uint32_t, std::size_t>>;
  act::subject_t& strong = add_target(action, 5, 3);
  // Marks 52 and 53 have strong variants two lower, 50 and 51, used for targets that are grade 3
  // or special.
  EXPECT_EQ(marks(52, false), (plays_t{{50, 1}})) << "one grade-3 target";
  strong.special = true;
  EXPECT_EQ(marks(53, false), (plays_t{{51, 1}}));
  strong.special = false;
  // Targets 5 and 6 now differ in strength, so mark 52 splits into two plays, the ordinary one
  // first. Mark 60 has no strong variant and keeps both in one play. The grade 1 target is in
  // neither.
  add_target(action, 6, 2);
  add_target(action, 7, 1);  // not graded
  EXPECT_EQ(marks(52, false), (plays_t{{52, 1}, {50, 1}})) << "split by grade";
  EXPECT_EQ(marks(60, false), (plays_t{{60, 2}}));
  EXPECT_TRUE(marks(0, false).empty());
  // Only the grade 3 target is kept, so the mark is still the strong one although it is placed on
  // the user.
  action.subjects.resize(1);
  const auto at_user = act::hitmark_plays(52, true, action);
  ASSERT_EQ(at_user.size(), 1u);
  EXPECT_EQ(at_user[0].mark, 50u);
  EXPECT_EQ(at_user[0].targets.front().second, action.user_area) << "at the user's place";
}

TEST_F(TimedParts, DamageWithoutReactionsOnlyRevealsActiveTargetsBeforePointB)
{
  auto hidden = std::make_shared<int>(0);
  // An actor without a fader counts as fully visible.
  const auto opacity = [](const std::shared_ptr<tobiro::Interface::actor_t>& actor) {
    return actor->fader ? *actor->fader->factor : 1.0;
  };
  auto active = impl.find_actor(5), inactive = impl.find_actor(6);
  for (const auto& actor : {active, inactive})
    actor->fade_request({.owner = hidden, .fading = true, .time = true, .time_after = false, .target = 0.0});
  add_target(action, 5, 2).active = true;
  add_target(action, 6, 2);
  timing.t1 = 1.0;
  timing.t2 = timing.t3 = 2.0;
  // The part is applied at 0.25 s and the reveal is due at 0.75 s, 0.25 s before t1, which leaves
  // 0.5 s or 15 frames. Frame 10 comes before it and frame 26 after it.
  apply(make<act::damage_t>({fixture::tv(0)}), 0.25);
  frames(10);
  EXPECT_EQ(opacity(active), 0.0) << "0.5 s to go";
  frames(16);
  EXPECT_GT(opacity(active), 0.0) << "shown 0.25 s before t1";
  EXPECT_EQ(opacity(inactive), 0.0) << "an inactive target stays hidden";
}

TEST_F(TimedParts, AnotherUnitAnsweringForATargetSoundsATenthOfASecondLater)
{
  act::subject_t& target = add_target(action, 5, 1);
  target.record_id = 12;
  // The supporter differs from the target's own record 12, which is what brings in the extra
  // sound.
  target.support = 30;
  apply(make<act::damage_t>({}));
  // A tenth of a second is 3 frames, so the sound is still missing after 2 and has been heard by
  // 5.
  frames(2);
  EXPECT_TRUE(sounds.lines.empty());
  frames(3);
  EXPECT_EQ(sounds.lines, std::vector<std::string>{"ef228 1.000000"});
  sounds.lines.clear();
  target.support = 12;
  apply(make<act::damage_t>({}));
  frames(6);
  EXPECT_TRUE(sounds.lines.empty()) << "a target answering for itself makes no supporter sound";
}

// A knocked-back target pushes two units along: the first is hit (its
// result record says so), the second only staggers. Each reacts once the
// flight reaches it, never before the target's own reaction time.
TEST_F(TimedParts, DamageFollowsThePileUpChain)
{
  act::subject_t& target = add_target(action, 5, 2);
  // The result names unit 6, the first unit of the chain, so neither the target nor unit 7 counts
  // as damaged.
  target.result = std::make_unique<act::result_t>();
  target.result->unit_id = 6;
  target.result->state = 1;
  target.pileup = std::make_shared<act::pileup_t>();
  target.pileup->id = 6;
  target.pileup->contact = 0.3;
  target.pileup->pileup = std::make_shared<act::pileup_t>();
  target.pileup->pileup->id = 7;
  target.pileup->pileup->contact = 0.1;
  timing.t2 = 0.2;
  apply(make<act::damage_t>({}));
  // The whole chain is marked as soon as the part is applied, before any frame runs and before any
  // pose is seen.
  EXPECT_TRUE(target.reacted && target.pileup->reacted && target.pileup->pileup->reacted);
  const auto posed = [&](std::int32_t unit) { return !impl.find_actor(unit)->keep.empty(); };
  // 20 frames are 0.67 s and 28 are 0.93 s, on either side of the 0.8 s arrival.
  frames(20);
  EXPECT_FALSE(posed(6)) << "the flight reaches the first pile-up after 0.8 s";
  frames(8);
  EXPECT_TRUE(posed(6)) << "hit: the damage pose holds";
  EXPECT_FALSE(posed(7)) << "not hit";
  EXPECT_FALSE(posed(5)) << "the target took no damage itself";
}

// With the head-up display's shower installed, as the game installs it.
class SupporterOnTheHud : protected battle_kit::hud_maker_installed_t, public TimedParts {};

TEST_F(SupporterOnTheHud, ASupporterOffTheStageShowsItsFigureUntilTheAnswerEnds)
{
  act::subject_t& target = add_target(action, 5, 1);
  target.record_id = 12;
  target.support = 1;  // a race with a figure
  target.direction = 2;
  target.area_end = {2, 2, 3, 3};
  timing.t1 = 0.5;
  timing.t2 = 2.0;
  apply(make<act::damage_t>({}));
  // The list is gathered anew on each call, because the core's nodes come and go between frames
  // and a kept raw pointer could outlive its node.
  auto faders = [&] {
    std::vector<tobiro::Interface::satellite_fader_t*> found;
    for (const auto& node : core->owned)
      if (auto* fader = dynamic_cast<tobiro::Interface::satellite_fader_t*>(node.get())) found.push_back(fader);
    return found;
  };
  EXPECT_TRUE(faders().empty()) << "nothing before the order plays";
  frames(1);
  ASSERT_EQ(faders().size(), 1u);
  ASSERT_TRUE(faders()[0]->puppet);
  // The figure lasts from t1 to t2, 2.0 - 0.5 = 1.5 s. The 60 further frames are 2 s, enough for
  // it to be gone.
  EXPECT_DOUBLE_EQ(faders()[0]->duration, 1.5);
  frames(60);
  EXPECT_TRUE(faders().empty());
}

TEST_F(TimedParts, ASupporterAnswersAsASatelliteOrOnTheStage)
{
  // Stands in for the display and records each satellite it is asked to show.
  struct shower_t : act::satellite_shower_t {
    void show(tobiro::Interface::interface_t&, const act::satellite_t& satellite) override
    {
      shown.push_back(satellite);
    }
    std::vector<act::satellite_t> shown;
  } shower;
  // The shower is declared before its installation, so it is destroyed after it and is never left
  // installed once gone.
  scoped_install<act::satellite_shower_t> installed(act::satellite_shower(), shower);
  act::subject_t& target = add_target(action, 5, 1);
  target.record_id = 12;
  target.support = 30;
  target.direction = 2;
  target.area_end = {2, 2, 3, 3};
  timing.t1 = 0.5;
  timing.t2 = 2.0;
  apply(make<act::damage_t>({}));
  frames(1);
  ASSERT_EQ(shower.shown.size(), 1u);
  const act::satellite_t& shown = shower.shown[0];
  EXPECT_EQ(shown.race, 30);
  EXPECT_EQ(shown.motion, "SUPPORT");
  EXPECT_EQ(shown.face_count, 3);
  EXPECT_DOUBLE_EQ(shown.duration, 1.5) << "until the target's answer ends";
  // Direction 2 becomes a quarter turn, pi / 2 in radians.
  EXPECT_FLOAT_EQ(shown.angle, 1.5707964f);

  // Once a supporting unit is named, that actor on the stage answers in place of a satellite, so
  // the count from the first half must not grow.
  target.support_unit = 8;
  auto supporter = impl.find_actor(8);
  apply(make<act::damage_t>({}));
  frames(1);
  EXPECT_FALSE(supporter->animation_keep.empty()) << "the supporter on the stage answers";
  EXPECT_EQ(shower.shown.size(), 1u) << "and shows no satellite";
}

TEST_F(TimedParts, ReactionMotionNumbersClamp)
{
  // The offset is limited to 0 to 100 and 11 is added: 40 gives 51, -50 gives 11. The INT32_MAX
  // row requires the limit to come before the addition, which would overflow a 32-bit integer.
  const std::pair<std::int32_t, std::int32_t> rows[] = {{0, 11}, {-50, 11}, {40, 51}, {100, 111}, {INT32_MAX, 111}};
  for (const auto& [offset, motion] : rows) EXPECT_EQ(act::reaction_motion(offset), motion) << offset;
}

TEST_F(TimedParts, StepDoesNothingOnAFollowUpAndNeverWaitsBackwards)
{
  const auto step = make<act::step_t>({fixture::tv(1.0f)}, 0x200000);
  EXPECT_EQ(apply(step, 0.0, true), 0);
  EXPECT_EQ(apply(step, 0.0, false), 1);
  // A separate record is declared into, so the flag cannot come from the applies above.
  act::timing_record_t declared;
  act::context_t ctx(&stage);
  step.declare(ctx, action, 0.0, declared);
  EXPECT_TRUE(declared.from_start);
}

TEST_F(TimedParts, BigUnitsReachFurtherUnlessTheStepKeepsItsPull)
{
  struct row_t {
    const char* name;
    float pull;
    std::int32_t side;
    bool keep_size;
    std::int32_t user_dir;
    float reach;
  };
  const float diagonal = std::cbrt(2.0f);
  // A side of 2 adds 0.5 to the pull and a side of 3 adds 1.5, in the direction of the pull's
  // sign: -0.45 becomes -0.95. Odd directions are diagonals and multiply the reach by the cube
  // root of 2, about 1.26. Direction -1 is odd as well but means no facing, so it must be left
  // out. Keeping the size skips both steps.
  const row_t rows[] = {
      {"a unit of one cell", 0.45f, 1, false, 2, 0.45f},
      {"two cells reach from the middle", 0.45f, 2, false, 2, 0.95f},
      {"three cells", 0.5f, 3, false, 4, 2.0f},
      {"a backward pull keeps its sign", -0.45f, 2, false, 2, -0.95f},
      {"a diagonal reaches further", 0.5f, 2, false, 3, 1.0f * diagonal},
      {"kept size", 0.45f, 3, true, 3, 0.45f},
      {"no facing is not a diagonal", 0.5f, 2, false, -1, 1.0f},
  };
  for (const row_t& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_FLOAT_EQ(act::step_reach(row.pull, row.side, row.keep_size, row.user_dir), row.reach);
  }
}

TEST_F(TimedParts, PreloadMovesTheListOut)
{
  act::preload_t preload;
  EXPECT_EQ(apply(preload), 0);
  action.preload = {3, 4};
  // The list is taken out of the action, so the same ids are not loaded again by a later preload.
  EXPECT_EQ(apply(preload), 1);
  EXPECT_TRUE(action.preload.empty());
}

TEST_F(TimedParts, TracksShareOneWaitPerDelayUntilAdvanced)
{
  auto base = stage.driver()->push(stage.make_wait_time(0.0));
  act::action_waits_t tracks = act::make_tracks(stage, base);
  // Waits are found by their delay within a track: the same delay gives the same node, while
  // another delay or the other track gives a new one.
  const act::tail_t half = act::wait_time_for(tracks.main_waits, 0.5);
  EXPECT_EQ(act::wait_time_for(tracks.main_waits, 0.5), half);
  EXPECT_NE(act::wait_time_for(tracks.cue_waits, 0.5), half) << "each track has its own";
  EXPECT_NE(act::wait_time_for(tracks.main_waits, 0.25), half);
  // Advancing forgets the stored waits, so a delay asked for afterwards counts from the new
  // position and not from an old node.
  act::advance(tracks, 1.0);
  EXPECT_TRUE(tracks.main_waits.waits.empty());
  EXPECT_NE(act::wait_time_for(tracks.main_waits, 0.5), half);

  const act::subject_t fresh;
  // NaN is unequal to everything, itself included, so an unset stamp can only be recognised with
  // isnan.
  EXPECT_TRUE(std::isnan(fresh.stamp));
  EXPECT_EQ(fresh.unit_id, 0);
}

TEST_F(TimedParts, CuesStartWithTheActionButNeverHoldItsChain)
{
  auto start = stage.first_driver()->push(stage.make_wait_time(0.1));
  act::action_waits_t tracks = act::make_tracks(stage, start);
  act::wait_time_for(tracks.main_waits, 0.0)->push(note("main"));
  act::wait_time_for(tracks.cue_waits, 0.0)->push(note("cue"));
  act::wait_time_for(tracks.cue_waits, 1.0)->push(note("late cue"));
  // Runs after everything chained to the start node. The cue track must stay outside that chain,
  // or this note would wait for the cue at 1.0 s.
  start->push_after_all()->push(note("after the action's chain"));
  // The start node lasts 0.1 s, 3 frames. Frame 2 is before its end and frame 8 well after it; the
  // late cue is due at 1.1 s, frame 33, and is looked for at frame 38.
  frames(2);
  EXPECT_TRUE(started.empty()) << "nothing runs before the start node ends";
  frames(6);
  ASSERT_TRUE(started.contains("main"));
  ASSERT_TRUE(started.contains("cue"));
  EXPECT_LE(started["cue"] - started["main"], 1);
  EXPECT_TRUE(started.contains("after the action's chain")) << "a second-long cue does not hold the chain";
  EXPECT_FALSE(started.contains("late cue"));
  frames(30);
  EXPECT_TRUE(started.contains("late cue"));
}

TEST(TimePoints, SelectorsNameTheActionsMoments)
{
  act::timing_record_t timing;
  timing.t0 = 0.1;
  timing.t5 = 0.2;
  timing.t1 = 0.3;
  timing.t6 = 0.4;
  timing.t2 = 0.5;
  timing.t3 = 0.6;
  timing.t8 = 0.7;
  // Selectors 1 to 7 follow the order t0, t5, t1, t6, t2, t3, t8, which is not the order of the
  // names. Selector 8 is one frame of 1/30 s after t8, and 0 or a number outside the range gives
  // 0.
  const double expected[] = {0.0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.7 + 1.0 / 30.0, 0.0, 0.0};
  for (std::int32_t selector = 0; selector <= 10; ++selector)
    EXPECT_DOUBLE_EQ(act::time_point(timing, selector), expected[selector]) << selector;
  EXPECT_EQ(act::time_point(timing, -1), 0.0);
}

}  // namespace
