/*
 * Checks how an action's targets are presented, first as plain decisions and then as commands on a
 * stage. The table tests call the planning functions directly: HP changes merge into one record,
 * which becomes pop-up amounts, and voices, hit weights and follow-ups are chosen from flags and
 * state. The fixture tests then hand subjects to the presenting and scheduling functions and
 * inspect the result by counting what was pushed onto a start node or by reading the times of the
 * cue track. Frames are advanced only where the pushed commands themselves must run out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <tuple>

#include "act_kit.h"
#include "battle/act/subject_reaction.h"
#include "battle/act/tracks.h"
#include "battle/act/value_change.h"
#include "battle/act/voice_lines.h"
#include "battle/logic/actions/use_order.h"
#include "foundation/random.h"
#include "foundation/service_slot.h"
#include "game_data/records/unit_records.h"

namespace {

namespace act = tobiro::battle::act;
// Stands for an HP that is not known. As NaN equals nothing, itself included, an expectation on
// the merged value fails if it survives the merge.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(Participants, HpChangesKeepTheHpBeforeTheFirstAndSumTheRest)
{
  act::subject_t subject;
  // The first change supplies the old value 50, the last one the new value 25, the maximum 70 and
  // the kind 2, and the deltas add up: -10 - 15 = -25.
  subject.add_hp_change(-10.0, 1, 50.0, 40.0, 60.0);
  subject.add_hp_change(-15.0, 2, 40.0, 25.0, 70.0);
  ASSERT_TRUE(subject.hp_change);
  EXPECT_EQ(subject.hp_change->old_value, 50.0) << "the HP before the whole use";
  EXPECT_EQ(subject.hp_change->new_value, 25.0);
  EXPECT_EQ(subject.hp_change->max_hp, 70.0);
  EXPECT_EQ(subject.hp_change->delta, -25.0);
  EXPECT_EQ(subject.hp_change->kind, 2);

  act::subject_t unset;
  unset.add_hp_change(5.0, 0, kNaN, 20.0, 30.0);
  unset.add_hp_change(5.0, 0, 20.0, 25.0, 30.0);
  EXPECT_EQ(unset.hp_change->old_value, 20.0) << "a first change without a known HP leaves it to the next";
}

// What pops over a unit, at once and 0.4 s later, from its HP change and
// its extra amount.
TEST(Participants, PopupsShowTheChangeLessTheExtraThenTheExtra)
{
  struct row_t {
    const char* name;
    act::hp_change_t hp;
    bool has_hp;
    double extra;
    std::optional<double> now;
    std::optional<double> later;
  };
  // The hp columns are old value, new value, maximum, delta and a forced flag. A filling heal from
  // 10 to 50 shows 40 though its delta is 25, and a forced heal shows 50 - 10 = 40 though it ends
  // at 20. The extra is taken off first and shown later: -20 - 20 = -40, then 20. With 0.3 extra
  // and no change the remainder of -0.3 pops nothing, whereas a plain 0 does.
  const row_t rows[] = {
      {"a forced fall from 30 shows all 30", {30, 0, 50, -10, true}, true, 0.0, -30.0, {}},
      {"a fall past 0 shows the whole blow", {30, 0, 50, -40, false}, true, 0.0, -40.0, {}},
      {"a plain loss", {30, 22, 50, -8, false}, true, 0.0, -8.0, {}},
      {"a heal that fills shows at least what it filled", {10, 50, 50, 25, false}, true, 0.0, 40.0, {}},
      {"a forced heal shows the whole gap", {10, 20, 50, 10, true}, true, 0.0, 40.0, {}},
      {"a loss of 20 with 20 more", {50, 30, 50, -20, false}, true, 20.0, -40.0, 20.0},
      {"nothing left but the extra", {50, 50, 50, 0, false}, true, 0.3, {}, 0.3},
      {"the extra alone", {}, false, 7.0, {}, 7.0},
      {"no change at all still pops its 0", {50, 50, 50, 0, false}, true, 0.0, 0.0, {}},
  };
  for (const row_t& row : rows) {
    SCOPED_TRACE(row.name);
    const act::hp_popups_t popups = act::hp_popups(row.has_hp ? &row.hp : nullptr, row.extra);
    EXPECT_EQ(popups.now, row.now);
    EXPECT_EQ(popups.later, row.later);
  }
}

TEST(Participants, SpreadTakesTheFirstFlagOfWholeHalfQuarter)
{
  // The shares do not add up: 0x20 with 0x80 gives 0.8, not 1.0, and 0x40 with 0x80 gives 0.4, not
  // 0.6. Bit 0x01 has no say here.
  EXPECT_EQ(act::hp_spread(0x00, 0.8), 0.0);
  EXPECT_EQ(act::hp_spread(0x20 | 0x80, 0.8), 0.8) << "0x20 wins over 0x80";
  EXPECT_EQ(act::hp_spread(0x40 | 0x80, 0.8), 0.4);
  EXPECT_EQ(act::hp_spread(0x80 | 0x01, 0.8), 0.2);
}

TEST(Participants, VoicePairsAndMomentBits)
{
  struct row_t {
    const char* name;
    std::vector<std::int32_t> voices;
    std::vector<std::int32_t> candidates;
    std::uint8_t flags;
    std::vector<act::voice_line_t> spoken;
  };
  // Each spoken entry is a voice and its moment: 6 by default, 3 for 12 and 13 under bit 0, 7 for
  // 33 and 34 under bit 1. A voice that gives way does so whether it comes before or after the
  // other, and its repeats go too. With candidates 0, 21 and 21 the result has to be 21 whatever
  // the generator draws, so the 0 may not win.
  const row_t rows[] = {
      {"33 gives way to 34", {34, 33}, {}, 0, {{34, 6}}},
      {"15 gives way to 16", {15, 16}, {}, 0, {{16, 6}}},
      {"15 gives way to 17", {17, 15}, {}, 0, {{17, 6}}},
      {"16 gives way to 17", {16, 17, 16}, {}, 0, {{17, 6}}},
      {"all three leave 17", {15, 16, 17}, {}, 0, {{17, 6}}},
      {"bit 0 speaks 12 and 13 at the first moment", {13, 12, 5}, {}, 1, {{12, 3}, {13, 3}, {5, 6}}},
      {"bit 1 speaks 33 and 34 at the last moment", {33, 12}, {}, 2, {{33, 7}, {12, 6}}},
      {"both bits", {12, 34}, {}, 3, {{12, 3}, {34, 7}}},
      {"a lone candidate joins the lines", {}, {0, 21, 21}, 0, {{21, 6}}},
      {"a candidate 0 alone speaks nothing", {}, {0}, 0, {}},
  };
  for (const row_t& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(act::plan_voices(row.voices, row.candidates, row.flags), row.spoken);
  }
}

TEST(Participants, VoicePickDrawsFromTheProcessGenerator)
{
  const auto pick = [](xorshift128_state_t seed) {
    xorshift128_global() = seed;
    return act::plan_voices({}, {40, 41, 42, 43}, 0).at(0).voice;
  };
  EXPECT_EQ(pick({1, 2, 3, 4}), pick({1, 2, 3, 4}));
  std::set<std::int32_t> seen;
  // Forty seeds guard against a pick that ignores the generator: at least two different voices
  // must turn up, and none from outside the four candidates.
  for (std::uint32_t seed = 1; seed <= 40; ++seed) seen.insert(pick({seed, 7, 11, 13}));
  EXPECT_GT(seen.size(), 1u);
  EXPECT_TRUE(std::ranges::all_of(seen, [](std::int32_t id) { return id >= 40 && id <= 43; }));
}

TEST(Participants, HitWeightByTheSideTheTargetWasHitFrom)
{
  // The weight falls by 1 for each step away from direction 0, going the shorter way around the
  // eight: 7 is one step away and weighs 5 - 1 = 4, 3 is three away and weighs 2. Directions
  // outside 0 to 7 take the middle weight, 3.
  const std::pair<std::int32_t, float> rows[] = {{0, 5.0f}, {1, 4.0f}, {7, 4.0f}, {3, 2.0f},  {5, 2.0f},
                                                 {4, 1.0f}, {2, 3.0f}, {6, 3.0f}, {-1, 3.0f}, {8, 3.0f}};
  for (const auto& [direction, weight] : rows) EXPECT_EQ(act::hit_weight(direction), weight) << direction;
}

// What a target adds after its HP presentation: its moved gauges when it is
// of the player's side, else a weighted pop-up and its cry when it showed
// nothing and was not missed.
TEST(Participants, FollowupOfATarget)
{
  enum : unsigned { mp = 1, tp = 2, dp = 4 };
  // By default an enemy target, hit from direction 1, that showed nothing.
  struct row_t {
    const char* name;
    bool hp_shown = false;
    std::int32_t state = 2;
    unsigned vitals = 0;
    std::uint32_t unit_flags = 0;
    std::uint8_t action_side = 1;
    bool override_flag = false;
    bool closed = false;
    bool held = false;
    act::subject_t::secondary_t secondary{};
    unsigned gauges = 0;
    bool mp_immediate = false;
    std::optional<float> weight{};
    std::optional<std::int32_t> cry{};
    std::int32_t cry_record = 70;
    // True also for a missed target that displays nothing, and false for a quiet one that pops and
    // cries, so it does not mean that something appeared on screen.
    bool shown = false;
  };
  // Each row names only what departs from the defaults. Unit flag 1 marks the player's side; with
  // the default action side of 1 it makes the target one of the action's own, which pops but does
  // not cry.
  const row_t rows[] = {
      {.name = "a quiet enemy pops and cries", .weight = 4.0f, .cry = 14},
      {.name = "the other cry in another voice", .secondary = {90, true}, .weight = 4.0f, .cry = 39, .cry_record = 90},
      {.name = "a blocked target is quiet too", .state = 1, .weight = 4.0f, .cry = 14},
      {.name = "a missed target shows nothing more", .state = 0, .shown = true},
      {.name = "an HP change ends quietness", .hp_shown = true, .shown = true},
      {.name = "one of its own side only pops", .unit_flags = 1, .weight = 4.0f},
      {.name = "the override makes its own side cry",
       .unit_flags = 1,
       .override_flag = true,
       .weight = 4.0f,
       .cry = 14},
      {.name = "a resting target neither pops nor cries", .closed = true},
      {.name = "the override makes a resting one cry", .override_flag = true, .closed = true, .cry = 14},
      {.name = "a target that cannot act does not cry", .held = true, .weight = 4.0f},
      {.name = "a player-side MP change moves at once when nothing showed",
       .vitals = mp,
       .unit_flags = 1,
       .action_side = 0,
       .gauges = mp,
       .mp_immediate = true,
       .shown = true},
      {.name = "after an HP change the MP gauge runs",
       .hp_shown = true,
       .vitals = mp,
       .unit_flags = 1,
       .gauges = mp,
       .shown = true},
      {.name = "TP and DP of a player-side target",
       .vitals = tp | dp,
       .unit_flags = 1,
       .gauges = tp | dp,
       .shown = true},
      {.name = "another side's MP shows no gauge yet ends quietness", .vitals = mp, .shown = true},
      {.name = "a DP change alone ends the target's part", .vitals = dp, .shown = true},
  };
  for (const row_t& row : rows) {
    SCOPED_TRACE(row.name);
    act::subject_t subject;
    subject.record_id = 70;
    subject.direction = 1;
    subject.state = row.state;
    subject.unit_flags = row.unit_flags;
    subject.closed = row.closed;
    subject.disabled = row.held;
    subject.secondary = row.secondary;
    if (row.vitals) {
      subject.vitals = std::make_unique<act::vital_changes_t>();
      // Giving a value its earlier amount is enough to count as a change; the later amount keeps
      // its default.
      if (row.vitals & mp) subject.vitals->mp.before = 10;
      if (row.vitals & tp) subject.vitals->tp.before = 10;
      if (row.vitals & dp) subject.vitals->dp.before = 10;
    }
    act::action_t action;
    action.side = row.action_side;
    action.override_flag = row.override_flag;
    const act::subject_followup_t plan = act::plan_followup(subject, action, row.hp_shown);
    EXPECT_EQ(plan.mp_gauge, bool(row.gauges & mp));
    EXPECT_EQ(plan.tp_gauge, bool(row.gauges & tp));
    EXPECT_EQ(plan.dp_gauge, bool(row.gauges & dp));
    EXPECT_EQ(plan.mp_immediate, row.mp_immediate);
    EXPECT_EQ(plan.popup_weight, row.weight);
    EXPECT_EQ(plan.cry_voice, row.cry);
    if (row.cry) {
      EXPECT_EQ(plan.cry_record, row.cry_record);
    }
    EXPECT_EQ(plan.shown, row.shown);
  }
}

class HpPresentation : public act_kit::ActFixture {};

// The gauge of a player-side or valet unit and the footer follow the start
// at once; the change's pop-up, when there is one, is the node later
// commands follow, and the extra amount waits 0.4 s after it.
TEST_F(HpPresentation, GaugesFooterAndPopupsHangWhereTheyBelong)
{
  struct row_t {
    const char* name;
    std::uint32_t side;
    bool has_hp;
    act::hp_change_t hp;
    double extra;
    int at_start;
    bool follows_popup;
  };
  const act::hp_change_t loss{50, 30, 50, -20, false};
  // at_start counts direct pushes only. Gauge, footer and pop-up make 3 for a player-side or valet
  // unit, 2 without the gauge; an extra beside a pop-up hangs on the pop-up and adds none. In the
  // last row 20 - 20.3 leaves -0.3, which pops nothing, so the extra joins the footer on the start
  // and the start itself comes back.
  const row_t rows[] = {
      {"a player-side unit", 1, true, loss, 0.0, 3, true},
      {"a valet", 2, true, loss, 0.0, 3, true},
      {"another unit", 0, true, loss, 0.0, 2, true},
      {"a change and an extra", 0, true, loss, 20.0, 2, true},
      {"an extra alone", 0, false, {}, 5.0, 1, false},
      {"a change the extra cancels", 0, true, {50, 70, 80, 20, false}, 20.3, 2, false},
  };
  for (const row_t& row : rows) {
    SCOPED_TRACE(row.name);
    const act::hp_change_t* change = row.has_hp ? &row.hp : nullptr;
    auto start = std::make_shared<act_kit::counting_node_t>();
    const auto result = act::present_hp(stage, start, {5, row.side, {1, 1, 2, 2}}, change, row.extra);
    EXPECT_EQ(start->pushed, row.at_start);
    EXPECT_EQ(result != std::shared_ptr<tobiro::driver::has_push_t>(start), row.follows_popup);
    // The start enters the driver after its pushes were counted; 20 frames then outlast the 0.4 s
    // wait of the extra.
    stage.driver()->push(std::shared_ptr<tobiro::driver::node_t>(start));
    frames(20);
  }
  EXPECT_TRUE(impl.first_driver->idle());
  EXPECT_TRUE(impl.second_driver->idle());
}

// A knocked-back target shows the HP each collision cost before its own
// part: its own collision a moment after the start, the units it shoved
// along when their crash comes.
TEST_F(HpPresentation, CollisionsOfAKnockbackShowBeforeTheTargetsOwnPart)
{
  const auto collision = [](std::int32_t unit) {
    auto damage = std::make_unique<act::damage_record_t>();
    damage->unit_id = unit;
    damage->hp_before = 40.0;
    damage->hp_after = 30.0;
    damage->max_hp = 40.0;
    damage->change = -10.0;
    return damage;
  };
  struct row_t {
    const char* name;
    bool own;
    double crash;
    std::int32_t shoved;
    int at_start;
  };
  // A wait counts as one push, with the display hung behind it; shown at once, the shoved unit's
  // collision puts footer and pop-up on the start directly, hence 2. Unit 5 is the target itself,
  // so meeting it in the pile waits like its own collision even with the crash at 0.
  const row_t rows[] = {
      {"the target's own collision waits", true, 0.0, 0, 1},
      {"a unit shoved at the crash's start shows at once", false, 0.0, 6, 2},
      {"a later crash waits for it", false, 0.3, 6, 1},
      {"the target met again in the pile waits", false, 0.0, 5, 1},
      {"nothing to show", false, 0.0, 0, 0},
  };
  for (const row_t& row : rows) {
    SCOPED_TRACE(row.name);
    act::subject_t subject;
    subject.unit_id = 5;
    if (row.own) subject.knockback_damage = collision(5);
    if (row.shoved) {
      subject.pileup = std::make_shared<act::pileup_t>();
      subject.pileup->start = row.crash;
      subject.pileup->second_damage = collision(row.shoved);
    }
    auto start = std::make_shared<act_kit::counting_node_t>();
    std::shared_ptr<tobiro::driver::has_push_t> node = start;
    act::action_t action;
    EXPECT_FALSE(emit_subject(subject, stage, node, action)) << "the target itself showed nothing";
    EXPECT_EQ(start->pushed, row.at_start);
  }
}

// Where a unit's commands land on its action's cue track: its HP change
// before the moment the effect reaches it by the spread, its voice lines
// at their moments, for a unit whose record speaks and that can act.
class ParticipantSchedule : public act_kit::ActFixture {
 protected:
  // All the times are multiples of 0.25 and so exact in binary, which lets the tests compare sums
  // and differences with the set's keys without a tolerance. The prepared HP change makes the
  // subject one that has something to show.
  ParticipantSchedule()
  {
    timing.t0 = 0.25;
    timing.t1 = 0.5;
    timing.t6 = 1.25;
    timing.t3 = 1.5;
    timing.t8 = 2.0;
    subject.unit_id = 5;
    subject.add_hp_change(-5.0, 0, 20.0, 15.0, 20.0);
  }

  // Only places the commands and reads their keys; no frame is advanced here. As a set, the result
  // shows one time for several commands on the same cue, so it tells when but not how many.
  std::set<double> cue_times(const std::function<void(act::action_waits_t&)>& place)
  {
    auto base = stage.driver()->push(stage.make_wait_time(0.0));
    act::action_waits_t tracks = act::make_tracks(stage, base);
    place(tracks);
    std::set<double> times;
    for (const auto& [time, wait] : tracks.cue_waits.waits) times.insert(time);
    return times;
  }

  act::timing_record_t timing;
  act::action_t action;
  act::subject_t subject;
};

TEST_F(ParticipantSchedule, HpChangeComesTheSpreadBeforeTheEffectReachesTheUnit)
{
  // The spread's base is 1.0 here: the whole of it gives 1.25 - 1.0 = 0.25, half gives 0.75 and a
  // quarter 1.0.
  const std::pair<std::uint8_t, double> rows[] = {{0x00, 1.25}, {0x20 | 0x80, 0.25}, {0x40, 0.75}, {0x80, 1.0}};
  for (const auto& [flags, at] : rows) {
    SCOPED_TRACE(int(flags));
    action.presentation_flags = flags;
    EXPECT_EQ(cue_times([&](act::action_waits_t& tracks) { schedule_subject(subject, stage, tracks, timing, action); }),
              std::set<double>{at});
  }
  act::subject_t untouched;
  untouched.state = 2;
  bool shown = true;
  cue_times([&](act::action_waits_t& tracks) { shown = schedule_subject(untouched, stage, tracks, timing, action); });
  EXPECT_FALSE(shown) << "nothing to show without a change or an extra";
}

TEST_F(ParticipantSchedule, VoiceLinesNeedARecordThatSpeaksAndAUnitThatCanAct)
{
  tobiro::info::unitinf_t speaking{};
  speaking.flags70 = 0x20;
  tobiro::info::unitinf_t mute{};
  subject.reactions = {12, 5};
  action.presentation_flags = 1;
  struct row_t {
    const char* name;
    const tobiro::info::unitinf_t* record;
    bool held;
    std::set<double> times;
  };
  // Bit 0 puts voice 12 at the first moment, 0.5, moved by the base's 0.25 to 0.75. Voice 5 stays
  // at 1.5: the offset is not added to it.
  const row_t rows[] = {
      {"the first-moment line after the base, the rest at the motion's end", &speaking, false, {0.5 + 0.25, 1.5}},
      {"a record without voices", &mute, false, {}},
      {"no record", nullptr, false, {}},
      {"a unit that cannot act", &speaking, true, {}},
  };
  for (const row_t& row : rows) {
    SCOPED_TRACE(row.name);
    subject.unit_record = row.record;
    subject.disabled = row.held;
    EXPECT_EQ(cue_times([&](act::action_waits_t& tracks) {
                act::schedule_voices(subject, stage, tracks, timing, action, 0.25);
              }),
              row.times);
  }
}

TEST_F(ParticipantSchedule, AUnitPushedAlongSpeaksItsReactionsFromWhenThePushReachesIt)
{
  tobiro::info::unitinf_t speaking{};
  speaking.flags70 = 0x20;
  act::pileup_t pushed;
  pushed.record = &speaking;
  pushed.reactions = {12, 5};
  action.presentation_flags = 1;
  EXPECT_EQ(cue_times([&](act::action_waits_t& tracks) {
              act::schedule_voices(pushed, stage, tracks, timing, action, 0.25);
            }),
            (std::set<double>{0.5 + 0.25, 1.5}));
  pushed.disabled = true;
  EXPECT_EQ(cue_times([&](act::action_waits_t& tracks) {
              act::schedule_voices(pushed, stage, tracks, timing, action, 0.25);
            }),
            std::set<double>{});
}

// A quiet enemy target: its pop-up shows over where it ended up, weighted
// by the side it was hit from, after the moment the effect reaches it, and
// its cry waits for the first moment; nothing is left in the drivers.
TEST_F(ParticipantSchedule, QuietTargetPopsAndCriesOnTheStage)
{
  struct popups_t : act::weighted_popups_t {
    void pop(tobiro::Interface::interface_t&, const tobiro::h_rect_t<int>& area, std::int32_t unit,
             float weight) override
    {
      shown.push_back({area, unit, weight});
    }
    std::vector<std::tuple<tobiro::h_rect_t<int>, std::int32_t, float>> shown;
  } popups;
  // Replaces the process-wide service for the length of this test. The recorder must outlive the
  // installation; it is declared first and so destroyed last.
  scoped_install<act::weighted_popups_t> installed(act::weighted_popups(), popups);
  act::subject_t quiet;
  quiet.unit_id = 5;
  quiet.state = 2;
  quiet.direction = 3;
  quiet.area_end = {2, 3, 4, 5};
  action.side = 1;
  bool shown = true;
  // The cry takes the cue at 0.5 and the pop-up the one at 1.25.
  EXPECT_EQ(
      cue_times([&](act::action_waits_t& tracks) { shown = schedule_subject(quiet, stage, tracks, timing, action); }),
      (std::set<double>{timing.t1, timing.t6}));
  EXPECT_FALSE(shown);
  // About 2 s of game time, past the last cue at 1.25, so that both commands have run before the
  // counts are read.
  frames(60);
  ASSERT_EQ(popups.shown.size(), 1u);
  EXPECT_EQ(std::get<0>(popups.shown[0]), (tobiro::h_rect_t<int>{2, 3, 4, 5}));
  EXPECT_EQ(std::get<1>(popups.shown[0]), 5);
  EXPECT_EQ(std::get<2>(popups.shown[0]), 2.0f);
  EXPECT_TRUE(impl.first_driver->idle());
  EXPECT_TRUE(impl.second_driver->idle());
}

}  // namespace
