/*
 * Follows the units an action brings down, from collecting them to telling of them, and the
 * holding back of those it missed. collect_fallen goes through the targets, their pile-up chains
 * and the user and fills action.fallen; present_fallen_units then plays from that list, so it has
 * to run second. Entries point back at the action's subjects, so the action must outlive them. The
 * text table is written by the fixture, and by the sound test again for each row, with the loaded
 * texts released after each write.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "act_kit.h"
#include "battle/stage/actor_commands.h"
#include "battle/act/fallen_units.h"
#include "battle/act/tracks.h"
#include "battle/logic/actions/use_order.h"
#include "game_data/bt_text_fixture.h"
#include "game_data/records/unit_records.h"
#include "game_data/text/bt_text.h"
#include "game_data/world_fixture.h"

namespace {

namespace act = tobiro::battle::act;

constexpr std::int32_t kUser = 3;

void write_texts(const char* special_sound)
{
  using bt_text_fixture::numbered;
  fixture::write_data_file("btText", bt_text_fixture::document({{"0", numbered({{0x13A, special_sound}})},
                                                                {"1", numbered({{100, "Hero"}, {200, "Slime"}})},
                                                                {"2", numbered({{110, "<unit> is down"},
                                                                                {111, "<unit> was destroyed"},
                                                                                {112, "<unit> fell"},
                                                                                {146, "<unit> vanished"},
                                                                                {249, "<col><str>[] beat <unit>"}})}}));
  // Without this a table loaded earlier would stay in use, and the sound test's later rows would
  // see the first name.
  tobiro::battle::bt_text_release();
}

// Cuts each UTF-16 unit down to one char, so it is right for ASCII texts, which these all are.
std::string narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

class FallenUnits : public act_kit::ActFixture {
 protected:
  FallenUnits() { write_texts("sb050"); }
  ~FallenUnits() override { tobiro::battle::bt_text_release(); }

  static act::subject_t& fallen_target(act::action_t& action, std::int32_t unit, std::int32_t doa,
                                       std::int32_t capture = 0)
  {
    act::subject_t& subject = act_kit::add_target(action, unit, 2);
    subject.capture_result = capture;
    if (doa != 0) action.participants[unit].doa = doa;
    return subject;
  }

  static std::shared_ptr<act::pileup_t> pileup_of(std::int32_t unit)
  {
    auto pileup = std::make_shared<act::pileup_t>();
    pileup->id = unit;
    return pileup;
  }
};

TEST_F(FallenUnits, EachFallenUnitIsCollectedOnce)
{
  act::action_t action;
  action.user_id = kUser;
  fallen_target(action, 4, 1);
  act::subject_t& captured = fallen_target(action, 5, 0, 2);
  fallen_target(action, 6, 0);
  // Unit 4 is also pushed along by 5; unit 7 fell only as a pile-up.
  captured.pileup = pileup_of(4);
  captured.pileup->pileup = pileup_of(7);
  action.participants[7].doa = 1;
  action.participants[kUser].doa = 1;

  act::collect_fallen(action);
  struct expected_t {
    std::int32_t unit;
    bool linked;
    bool from_participant;
    std::int32_t capture;
  };
  // Targets come first, then the pile-up, the user last; 6 neither fell nor was captured and is
  // left out. 4 is linked because it was pushed, 5 because it pushes, and both keep their
  // participant. 7 was never a subject of its own, so it has none.
  const expected_t expected[] = {{4, true, true, 0}, {5, true, true, 2}, {7, true, false, 0}, {kUser, false, true, 0}};
  ASSERT_EQ(action.fallen.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(action.fallen[i].unit, expected[i].unit);
    EXPECT_EQ(action.fallen[i].linked, expected[i].linked);
    EXPECT_EQ(action.fallen[i].participant != nullptr, expected[i].from_participant);
    EXPECT_EQ(action.fallen[i].capture, expected[i].capture);
  }
  EXPECT_EQ(action.fallen.back().culprit, 0);
}

TEST_F(FallenUnits, ASummaryCopiesTheOutcomeAndMarksUnitsMetThroughOthers)
{
  act::action_t action;
  // This reference is used again after another target has been added, so add_target must not move
  // the earlier ones.
  act::subject_t& plain = fallen_target(action, 4, 5);
  action.participants[4].dead_reason = 2;
  act::subject_t& pusher = fallen_target(action, 5, 0, 1);
  pusher.pileup = pileup_of(6);
  const act::fallen_entry_t first = act::participant_summary(plain, action, false);
  EXPECT_EQ(first.participant, &plain);
  EXPECT_EQ(first.unit, 4);
  EXPECT_EQ(first.doa, 5);
  EXPECT_EQ(first.dead_reason, 2);
  EXPECT_EQ(first.area, plain.area_end);
  EXPECT_FALSE(first.linked);
  EXPECT_TRUE(act::participant_summary(plain, action, true).linked);
  const act::fallen_entry_t second = act::participant_summary(pusher, action, false);
  EXPECT_TRUE(second.linked) << "it pushed a unit along";
  EXPECT_EQ(second.capture, 1);
  EXPECT_EQ(second.doa, 0);

  std::set<std::int32_t> ids;
  std::vector<const act::pileup_t*> collected;
  // A second object with the same id: the set of ids decides, so the first one stays and the other
  // is dropped, and a null link adds nothing.
  const auto again = pileup_of(6);
  act::collect_link_once(ids, pusher.pileup.get(), collected);
  act::collect_link_once(ids, again.get(), collected);
  act::collect_link_once(ids, nullptr, collected);
  EXPECT_EQ(collected, (std::vector<const act::pileup_t*>{pusher.pileup.get()}));
}

TEST_F(FallenUnits, DefeatLineFollowsTheReasonAndNamesTheUserByDefault)
{
  act::action_t action;
  action.user_subject.record_id = 100;
  action.user_subject.unit_flags = 1;
  tobiro::info::unitinf_t unnamed{};
  unnamed.flags70 = 0x02;
  struct row_t {
    std::int32_t reason;
    const tobiro::info::unitinf_t* record;
    const char* text;
  };
  // The same record id gives the same name in each row, so the line differs by reason and flag
  // alone: reason 2 names the user, as no culprit is set, unless the record has 0x02 in flags70,
  // which wins.
  const row_t rows[] = {
      {2, nullptr, "[80ffff]Hero[] beat [ff8000]Slime[]"},
      {3, nullptr, "[ff8000]Slime[] was destroyed"},
      {1, nullptr, "[ff8000]Slime[] fell"},
      {2, &unnamed, "[ff8000]Slime[] vanished"},
  };
  for (const row_t& row : rows) {
    act::fallen_entry_t entry;
    entry.record_id = 200;
    entry.dead_reason = row.reason;
    entry.record = row.record;
    EXPECT_EQ(narrow(act::defeat_text(entry, action)), row.text) << row.reason;
  }
}

TEST_F(FallenUnits, SoundNamesFromTheTextsAreOnlyNames)
{
  // A name passes if it is not empty and has no slash, backslash, colon or double dot, even when
  // the dots stand inside the name.
  const std::pair<const char16_t*, bool> rows[] = {{u"sb050", true},         {u"", false},    {u"../sb050", false},
                                                   {u"sound\\sb050", false}, {u"a/b", false}, {u"c:sb050", false},
                                                   {u"sb..050", false}};
  for (const auto& [name, plain] : rows) EXPECT_EQ(act::is_plain_sound_name(name), plain) << narrow(name);
}

TEST_F(FallenUnits, SpecialUnitPlaysItsSoundOnlyWhenItsDefeatIsTold)
{
  struct row_t {
    const char* sound;
    std::int32_t doa;
    std::int32_t capture;
    bool heard;
  };
  // The first row is heard. INT_MIN as doa, a capture without a doa and a name that is not plain
  // each keep it silent on their own.
  const row_t rows[] = {
      {"sb050", 1, 0, true},
      {"sb050", INT_MIN, 0, false},
      {"sb050", 0, 2, false},
      {"..\\sb050", 1, 0, false},
  };
  for (const row_t& row : rows) {
    SCOPED_TRACE(row.sound);
    write_texts(row.sound);
    act::action_t action;
    action.user_id = kUser;
    act::subject_t& subject = fallen_target(action, 4, row.doa, row.capture);
    subject.record_id = 0x3F3;
    act::collect_fallen(action);
    act::timing_record_t timing;
    timing.t6 = timing.t8 = timing.t3 = 0.1;
    act::action_waits_t tracks = act::make_tracks(stage, stage.driver()->push_after_all());
    sounds.lines.clear();
    act::present_fallen_units(stage, tracks, timing, action);
    frames(10);
    const bool heard = std::find(sounds.lines.begin(), sounds.lines.end(), "sb050 1.000000") != sounds.lines.end();
    EXPECT_EQ(heard, row.heard) << row.doa << " " << row.capture;
  }
}

TEST_F(FallenUnits, MissedSubjectsWaitForTheEffectOnlyWhenItOutlastsTheAction)
{
  // t8 stays at 0.5 s: an effect until 1.0 holds the unit, one until 0.3 is over sooner and leaves
  // it free at once.
  for (const double effect_end : {1.0, 0.3}) {
    SCOPED_TRACE(effect_end);
    act::action_t action;
    action.user_id = kUser;
    action.missed.push_back(&act_kit::add_target(action, 4, 0));
    act::timing_record_t timing;
    timing.t2 = effect_end;
    timing.t8 = 0.5;
    act::context_t context(&stage);
    act::action_waits_t tracks = act::make_tracks(stage, stage.driver()->push_after_all());
    act::hold_after_action(stage, tracks, timing, action, context);
    EXPECT_EQ(context.link_a != nullptr, effect_end > timing.t8);
    started.clear();
    // Queued behind the chains that hold actor 4, so its start is the moment the unit is free.
    stage.driver()->push_after_some(tobiro::Interface::is_actor_t(4))->push(note("free"));
    frames(40);
    // 40 frames have passed since the note was queued, so frame_index - 40 is the start; they
    // cover 1.33 s, more than the latest allowed 1.0 + 0.133 s.
    const double free_at = (started["free"] - (frame_index - 40)) / 30.0;
    // A few frames pass between a release and the next chain's start.
    const double expected = effect_end > timing.t8 ? effect_end : 0.0;
    EXPECT_GE(free_at, expected - 1.0 / 30.0);
    EXPECT_LE(free_at, expected + 4.0 / 30.0);
  }
}

}  // namespace
