/*
 * Steps a battle controller through frames and checks the work it does around the start of a turn,
 * before the player's first command. Tests prepare process-wide stores and the board's system,
 * build the controller with make(), run it with frame() and move fake_now by hand to get past
 * input holds. Results are read back from the unit registry, the posted events, the hold times,
 * the timers and the dungeon section. Where a hold is in force, one frame shows that the work
 * waits and a later one that it is done. The greeting tests add a floor record of their own and
 * look at who speaks on arrival, first by direct calls and then through frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "backends/input/input_info.h"
#include "battle/act/stage_orders.h"
#include "battle/controller/controller_board.h"
#include "battle/controller/main.h"
#include "battle/kit/battle_world.h"
#include "battle/stage/actor_speech.h"
#include "battle/system/noted_captures.h"
#include "game_data/bt_param.h"
#include "game_data/bt_text_fixture.h"
#include "game_data/records/floor_records.h"
#include "game_data/store/dung2.h"
#include "game_data/store/game_data_store.h"
#include "game_data/tdx_fixture.h"
#include "game_data/text/bt_text.h"
#include "game_data/world_fixture.h"

namespace {

using namespace tobiro;
using battle::main_t;

using controller_kit::fake_now;

// The driver's work between the other units' turns and the player's
// commands.
class ControllerUpkeep : public controller_kit::ControllerBoard {
 protected:
  void SetUp() override
  {
    ControllerBoard::SetUp();
    // These stores outlive a single test, so entries left by an earlier one would turn up here as
    // turn-start events.
    data::dung2_object().queue.clear();
    data::dung2_object().pairs.clear();
    battle::noted_captures().clear();
  }

  void TearDown() override
  {
    // A test may load a parameter document of its own; the reset keeps it from reaching the next
    // test.
    data::bt_param_reset();
    ControllerBoard::TearDown();
  }

  // Reading also empties the request list, so a call returns just the labels posted since the one
  // before. Without the clearing, the capture would show up again beside the later event.
  std::vector<std::string> take_posted()
  {
    std::vector<std::string> labels = posted_events();
    events->requests.clear();
    return labels;
  }
};

TEST_F(ControllerUpkeep, AValetWaitingToJoinComesInOnTheNextFrameOnce)
{
  data::bt_param_reset(
      fixture::document(fixture::tv_object{{"900", fixture::tv_object{{"10", battle_kit::race_valet}}}}));
  // The last number, 900, is the outer key of the parameter document above, where the valet's race
  // stands under 10. That is how the record leads to a unit of race_valet.
  data::dungeon_section_for_change().extra_record = std::array<std::int32_t, 8>{6, 2, -1, 3, 3, 0, 0, 900};
  player->type = battle::unit_type_player;
  // Past the ids the board gave its units.
  system->registry.id_counter() = 100;
  make();
  // Counted after make(), so that only units added by the frame itself make up the difference.
  const std::size_t before = system->registry.units().size();
  frame();
  EXPECT_FALSE(data::dungeon_section_get().extra_record) << "the record is taken out";
  ASSERT_EQ(system->registry.units().size(), before + 1);
  std::size_t valets = 0;
  for (const auto& [id, unit] : system->registry.units())
    valets += unit && unit->record->id == battle_kit::race_valet ? 1 : 0;
  EXPECT_EQ(valets, 1u);
  frame();
  EXPECT_EQ(system->registry.units().size(), before + 1) << "one record, one valet";
}

TEST_F(ControllerUpkeep, TurnStartEventsWaitForTheTurnAndAnEventThatTakesTheInputHoldsTheNext)
{
  main_t& made = make();
  battle::noted_captures() = {{10, 14}};
  // A noted capture and a queued entry now wait for the same turn start, which lets the test see
  // that they come one at a time and in which order.
  data::dung2_object().queue = {14};
  system->staging.note_out_of_view(77);
  made.holds.hold_input(5.0);
  frame();
  EXPECT_TRUE(take_posted().empty()) << "the player may not act yet";
  EXPECT_TRUE(system->staging.is_out_of_view(77)) << "kept until the events are considered";

  // The hold was 5.0 s, so 5.1 s puts the clock just past it and the next frame is the first in
  // which the player may act.
  fake_now += 5.1;
  frame();
  EXPECT_EQ(take_posted(), std::vector<std::string>{"capture"}) << "the capture holds the input";
  EXPECT_FALSE(system->staging.is_out_of_view(77));
  // The capture has taken the input, so the second event appears only after settle() and one more
  // frame.
  settle();
  frame();
  EXPECT_EQ(take_posted(), std::vector<std::string>{"youkon"});
}

TEST_F(ControllerUpkeep, NewlySeenEnemiesPopAnExclamationOverAPlayerInACorridorOnceTheirViewPlayed)
{
  struct case_t {
    const char* what;
    tobiro::horizontal_t<int> at;
    bool holder_alive;
    bool cleared;
    bool held;
  };
  const case_t cases[] = {{"corridor", {1, 1}, false, true, true},
                          {"room", {4, 1}, false, true, false},
                          {"view still playing", {1, 1}, true, false, false}};
  for (const case_t& c : cases) {
    if (controller) controller->leave();
    // In the middle row x = 1 and 2 are blank corridor cells and x = 3 to 5 carry the digit of
    // room 0, so {1, 1} and {4, 1} choose between the two kinds of ground.
    redraw(*system, {"#######", "#  000#", "#######"});
    player = put(*system, c.at, battle::type_word_player);
    player->flags[0] = 0x01;
    system->registry.keep_player(player);
    main_t& made = make();
    system->staging.note_out_of_view(41);
    // The greeting of unit 40 lasts as long as the returned holder is owned. Dropping the holder
    // stands for a view that has ended, keeping it for one still playing.
    std::shared_ptr<int> holder = system->staging.greet(40);
    if (!c.holder_alive) holder.reset();
    // With no hold before the call, a value of 0.0 afterwards means that pop_notice() added none.
    ASSERT_EQ(made.holds.not_before(), 0.0) << c.what;
    made.upkeep.pop_notice();
    // In the last row, false means that at least one of the two marks is still there.
    EXPECT_EQ(!system->staging.is_greeted(40) && !system->staging.is_out_of_view(41), c.cleared) << c.what;
    EXPECT_EQ(made.holds.not_before(), c.held ? fake_now + 0.8 : 0.0) << c.what;
  }
}

TEST_F(ControllerUpkeep, ConditionIconsShowOnceATurnAQuarterSecondIntoTheCommandPhase)
{
  const auto down = enemy({6, 3});
  // Half a point is above zero yet below 1, so the unit tests the limit at 1 HP and not the one at
  // zero.
  down->set_hp(0.5, false);
  const auto changed = enemy({7, 3});
  changed->second_form = true;
  const auto shown = enemy({8, 3});
  std::vector<std::int32_t> targets;
  for (const auto& order : battle::condition_icon_orders(*system))
    targets.push_back(std::static_pointer_cast<battle::act::actor_condition_t>(order)->unit);
  EXPECT_EQ(targets, (std::vector<std::int32_t>{player->id, shown->id}))
      << "not a unit below 1 HP nor one in its second form";

  main_t& made = make();
  frame();
  ASSERT_TRUE(made.phase.command_phase());
  // The watch keeps the turn number for which the timer was started; a different turn number is
  // what starts it again.
  EXPECT_EQ(made.upkeep.icon_watch(), system->turns.block().turn_count);
  // Two steps of 0.1 s leave the timer at 0.2 s, short of 0.25 s; the third brings it to 0.3 s.
  // Infinity then marks the icons as shown, and adding more time cannot bring it back below the
  // limit.
  frame(0.1);
  frame(0.1);
  EXPECT_FALSE(std::isinf(made.upkeep.icon_timer())) << "0.2 s in";
  frame(0.1);
  EXPECT_TRUE(std::isinf(made.upkeep.icon_timer())) << "shown past 0.25 s";
  frame(1.0);
  EXPECT_TRUE(std::isinf(made.upkeep.icon_timer())) << "once a turn";
  ++system->turns.block().turn_count;
  // Called with no elapsed time, so the restarted timer reads exactly 0.0.
  made.upkeep.show_condition_icons(0.0);
  EXPECT_EQ(made.upkeep.icon_timer(), 0.0) << "the next turn starts again";
}

TEST_F(ControllerUpkeep, TheFirstTurnRequestIsTakenInTheFirstCommandPhase)
{
  // Turn 1 and a later turn are both tried, to show that the request is taken whatever the turn
  // number.
  for (const std::uint32_t turn : {1u, 2u}) {
    if (controller) controller->leave();
    system->turns.block().turn_count = turn;
    maker.turn_mark = battle::current_turn_mark(*system);
    system->lifecycle.set_first_turn(true);
    main_t& made = make();
    made.holds.hold_input(1.0);
    frame();
    EXPECT_TRUE(system->lifecycle.first_turn()) << "not before the command phase";
    fake_now += 1.1;
    frame();
    EXPECT_FALSE(system->lifecycle.first_turn()) << "turn " << turn;
  }
}

TEST_F(ControllerUpkeep, TheRightStickAimsWithoutAFaceRequest)
{
  main_t& made = make();
  input_info::input_inf_t info;
  inputter::state_t state = live_frame();
  // The state points at the local info, so the change to the stick below reaches the second read
  // without a new state.
  state.input = &info;
  made.reader.read_held_bindings(state);
  EXPECT_FALSE(made.reader.aim_key_held());
  info.right_stick.source = 2;
  // The request is raised only after the first read, so it must be the read with the stick in use
  // that drops it.
  made.reader.set_face_request({true, true});
  made.reader.read_held_bindings(state);
  EXPECT_TRUE(made.reader.aim_key_held());
  EXPECT_FALSE(made.reader.face_request().fired);
}

TEST_F(ControllerUpkeep, AnEmptyMonsterFloorTextGivesNeitherALineNorANotice)
{
  using namespace bt_text_fixture;
  {
    // The inner block ends the folder's life before the last release, so texts read afterwards
    // cannot come from it.
    fixture::private_data_folder_t texts;
    texts.write("btText", document({{"2", numbered({{6, ""}})}}));
    // Texts already loaded are let go here; otherwise the document just written might not be read.
    battle::bt_text_release();
    system->strata.floor_state_for_change().word = 1u << 16;
    log->lines.clear();
    main_t& made = make();
    EXPECT_TRUE(log->lines.empty());
    EXPECT_TRUE(made.holds.blockers().empty());
    EXPECT_FALSE(made.is_busy());
  }
  battle::bt_text_release();
}

class ArrivalGreeting : public ControllerUpkeep {
 protected:
  void SetUp() override
  {
    ControllerUpkeep::SetUp();
    floor.serial = 0x25000007;
    // The system keeps a pointer to the fixture's own record, so a test can move to another floor
    // by changing floor.serial in place.
    system->strata.floor_state_for_change().record = &floor;
    // The lowest 32-bit value, written as a difference because 2147483648 does not fit a 32-bit
    // int. It differs from the floor's serial, so no floor counts as greeted yet.
    data::dungeon_section_for_change().mark_b = -2147483647 - 1;
    data::dungeon_section_for_change().counter_e = 0;
  }

  static std::vector<std::int32_t> speakers(const std::vector<Interface::voice_candidate_t>& voices)
  {
    std::vector<std::int32_t> ids;
    for (const auto& voice : voices) ids.push_back(voice.unit);
    return ids;
  }

  info::floorinf_t floor{};
};

TEST_F(ArrivalGreeting, TheValetsGreetABossFloorOncePerSerialElseThePlayerWhenAGreetingWaits)
{
  system->registry.units().clear();
  player = put(*system, {2, 2}, battle::type_word_player, battle_kit::race_greeter);
  player->flags[0] = 0x01;
  system->registry.keep_player(player);
  put_npc(*system, {4, 2}, battle::type_word_valet, battle_kit::race_actor)->flags[0] = 0x02;
  // This valet and the enemy below are there to stay silent: the expected list names only the
  // first valet.
  put_npc(*system, {6, 2}, battle::type_word_valet, battle_kit::race_fighter)->flags[0] = 0x02;
  enemy({8, 2});
  const std::vector<std::int32_t> valet_only{battle_kit::race_actor};

  system->strata.floor_state_for_change().word = 3u << 16;
  EXPECT_EQ(speakers(battle::arrival_greeting(*system)), valet_only) << "a valet that speaks by itself";
  EXPECT_EQ(data::dungeon_section_get().mark_b, floor.serial);
  EXPECT_TRUE(battle::arrival_greeting(*system).empty()) << "the same boss floor again";

  // The floor's serial is already marked, so the valets keep quiet and the waiting player speaks
  // instead. The counter falls back to 0, which is why the call after it finds nobody.
  data::dungeon_section_for_change().counter_e = 1;
  EXPECT_EQ(speakers(battle::arrival_greeting(*system)), std::vector<std::int32_t>{battle_kit::race_greeter})
      << "the player, whose greeting waited";
  EXPECT_EQ(data::dungeon_section_get().counter_e, 0);
  EXPECT_TRUE(battle::arrival_greeting(*system).empty());

  // The new serial is first met on a monster floor, which must not use it up: the boss floor with
  // the same serial still gets its greeting below.
  floor.serial += 1;
  system->strata.floor_state_for_change().word = 1u << 16;
  EXPECT_TRUE(battle::arrival_greeting(*system).empty()) << "a monster floor greets only a waiting player";
  system->strata.floor_state_for_change().word = 3u << 16;
  EXPECT_EQ(speakers(battle::arrival_greeting(*system)), valet_only) << "the next dungeon's boss floor";
}

TEST_F(ArrivalGreeting, EachControllerGreetsWhenItsFirstCommandPhaseOpens)
{
  system->strata.floor_state_for_change().word = 3u << 16;
  main_t& made = make();
  made.holds.hold_input(1.0);
  frame();
  // While the hold lasts the request stays up and the serial is not marked, so the greeting is
  // delayed and not lost.
  EXPECT_TRUE(made.phase.arrival_voice_request());
  EXPECT_NE(data::dungeon_section_get().mark_b, floor.serial);
  fake_now += 1.1;
  frame();
  EXPECT_FALSE(made.phase.arrival_voice_request());
  EXPECT_EQ(data::dungeon_section_get().mark_b, floor.serial);
}

}  // namespace
