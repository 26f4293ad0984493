/*
 * Drives a real main_t on the turn board's stage and checks what reaches the registry, the log,
 * the result record, the posted events and the stage. make() builds the controller into the
 * system; frame() lets the presentation run out and then feeds one input state, while many tests
 * call a single part such as phase, turns, underfoot or commands directly. Services such as the
 * skill engine are replaced through scoped_install for as long as the installing object lives.
 * Tables whose rows change the board call next_case() between them, because the rows share one
 * system.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/act/effect_flight_parts.h"
#include "battle/controller/console/battle_console.h"
#include "battle/controller/console/floor_listing.h"
#include "battle/controller/controller_board.h"
#include "battle/kit/battle_world.h"
#include "battle/kit/stage_kit.h"
#include "game_data/bt_text_fixture.h"
#include "game_data/tdx_fixture.h"
#include "game_data/bt_param.h"
#include "battle/controller/controller_services.h"
#include "battle/controller/events.h"
#include "battle/controller/landing_pick_up.h"
#include "battle/logic/actions/use_order.h"
#include "battle/system/noted_captures.h"
#include "battle/system/null_battle_parts.h"
#include "battle/controller/main.h"
#include "battle/controller/turn_helpers.h"
#include "battle/system/lower_objects.h"
#include "battle/system/player_panels.h"
#include "dungeon/grid.h"
#include "game_data/autosave_mark.h"
#include "game_data/interface/msgbox.h"
#include "game_data/records/unit_records.h"
#include "battle/logic/actions/action_serial.h"
#include "battle/logic/skill_use.h"
#include "battle/stage/floor_marker_refresher.h"
#include "battle/stage/stage_actor.h"
#include "battle/stage/stage_interface.h"
#include "battle/stage/stage_parts.h"
#include "battle/stage/stage_sound.h"
#include "battle/turn/helpers/player_skill_engine.h"
#include "battle/turn/turn_board.h"
#include "game_data/records/skill_records.h"
#include "backends/input/di_application.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/value_tables.h"
#include "platform/clock.h"
#include "runtime/driver.h"
#include "runtime/scenario_bridge.h"
#include "runtime/skip_input.h"
#include "platform/input/virtual_keys.h"
#include "shell/ambient_pace.h"
#include "shell/pointer_glide.h"
#include "shell/settings.h"
#include "script/script_variables.h"
#include "game_data/record_queries.h"
#include "battle/kit/tuned_config.h"
#include "game_data/store/condition_list.h"
#include "game_data/store/dung2.h"
#include "game_data/world_fixture.h"
#include "battle/turn/procedure/player_commands.h"
#include "game_data/text/bt_text.h"
#include "menu_toolkit/menu_item.h"
#include "runtime/widget/menu.h"
#include "battle/system/unit_seam.h"
#include "runtime/ui_sound.h"
#include "shell/window_proc.h"
#include "support/scoped_settings.h"

namespace {

using namespace tobiro;
using battle::main_t;

using controller_kit::fake_now;

// Notes the skill of every use the player's commands run.
struct noting_engine_t : battle::turn::null_player_skill_engine_t {
  // Reports the use as run without touching units or orders, so a test sees which skills were
  // asked for and in what order. A use without a record is noted as 0.
  bool execute_skill(battle::unit::unit_t&, battle::logic::skill_use_t& use, std::uint32_t, std::int32_t,
                     battle::act::order_list_t&, std::size_t, std::shared_ptr<battle::act::action_t>&) override
  {
    used.push_back(use.record ? use.record->skill_id : 0);
    return true;
  }
  std::vector<std::int32_t> used;
};

// Counts the lose dialogs asked for; makes a live one when told to.
struct dialog_services_t : battle::null_controller_services_t {
  // Hands out a weak pointer to a box that this object owns, so the dialog counts as open until
  // the test resets box. With make off the pointer is empty, which stands for a dialog that could
  // not be made.
  std::weak_ptr<void> lose_dialog(battle::system_t&, const std::u16string& message, const std::u16string& answer_label,
                                  const std::function<void()>& on_answer) override
  {
    messages.push_back(message);
    answer_labels.push_back(answer_label);
    answer = on_answer;
    if (!make) return {};
    box = std::make_shared<int>(0);
    return box;
  }
  bool make = true;
  std::vector<std::u16string> messages;
  std::vector<std::u16string> answer_labels;
  std::function<void()> answer;
  std::shared_ptr<int> box;
};

class Controller : public controller_kit::ControllerBoard {
 protected:
  void SetUp() override
  {
    ControllerBoard::SetUp();
    // The glide setting outlives a test, so it is remembered here and put back in TearDown.
    saved_glide_ = settings::CursorAutoMove;
  }

  void TearDown() override
  {
    // leave() takes the controller out of the system's owner list, which would otherwise keep it
    // alive past the reset below. The base's TearDown then finds a null pointer and skips its own
    // leave().
    if (controller) controller->leave();
    controller.reset();
    CancelPointerGlide();
    settings::CursorAutoMove = saved_glide_;
    ControllerBoard::TearDown();
  }

  std::size_t log_lines() const
  {
    std::size_t n = 0;
    // The board's log also holds lines of other kinds; the prefix picks out those the player would
    // read.
    for (const std::string& line : log->lines) n += line.rfind("log ", 0) == 0 ? 1 : 0;
    return n;
  }

  // A fresh start for the next case of a table: no controller, the player
  // alone on the board, nothing decided or posted.
  void next_case()
  {
    if (controller) controller->leave();
    controller.reset();
    // What is still being presented is played out first, so that no command of the last case runs
    // against the new board.
    settle();
    // Emptied after settling, because the presentation itself can post events: the win event comes
    // out that way.
    events->requests.clear();
    // Units only. Floor objects stay where they are, so a test that lays some clears lowers()
    // itself.
    system->registry.units().clear();
    player = put(*system, {2, 2}, tobiro::battle::type_word_player);
    player->flags[0] = 0x01;
    system->registry.keep_player(player);
    system->lifecycle.set_finish_asap(false);
    system->lifecycle.set_win_event(0);
    // The next controller is made with this mark. One that differs from the current turn would
    // leave it wanting a turn step instead of taking input.
    maker.turn_mark = battle::current_turn_mark(*system);
    data::result_section_get().latest_result = -1;
  }

  // The player leaves the battle, as a defeat takes it away.
  void remove_player()
  {
    // The unit map, the registry's player and the fixture's own pointer all let go of the unit;
    // the id has to be read before the last of them does.
    system->registry.units().erase(player->id);
    system->registry.forget_player();
    player.reset();
  }

 private:
  std::int32_t saved_glide_ = 0;
};

TEST_F(Controller, IsMadeIntoTheCoreOnceAndLeavesNothingBehind)
{
  const auto live_suppliers = [&] {
    std::size_t n = 0;
    for (const auto& supplier : system->debug->impl->text->suppliers) n += supplier.expired() ? 0 : 1;
    return n;
  };
  // The board may have suppliers of its own, so the test counts the difference: three more while
  // the controller is in, and none left over after leave().
  const std::size_t suppliers_before = live_suppliers();
  main_t& made = make();
  // The entries hold the input base of the controller, so the address is converted to that base
  // before it is compared.
  const auto* as_input = static_cast<inputter::node_t*>(&made);
  int inputs = 0;
  system->inputters.for_each_entry([&](const std::weak_ptr<inputter::node_t>& entry, inputter::node_t*) {
    if (entry.lock().get() == as_input) ++inputs;
  });
  EXPECT_EQ(inputs, 1);
  int owned = 0;
  for (const auto& node : system->owned) owned += node.get() == static_cast<suicider::node_t*>(&made) ? 1 : 0;
  EXPECT_EQ(owned, 1);
  EXPECT_EQ(controller.use_count(), 2) << "the owner list and this test";
  for (const auto& entry : system->state_maker->blockers)
    EXPECT_NE(entry.lock(), controller) << "a weak entry of the core would hold back its fast-forward";
  EXPECT_EQ(live_suppliers(), suppliers_before + 3);

  // Even a default walk makes the system report a walk and wait for the player, which gives
  // leave() something to undo.
  made.turns.start_walk({});
  EXPECT_TRUE(system->has_walk());
  EXPECT_TRUE(system->is_waiting_for_player());
  const std::weak_ptr<main_t> gone = controller;
  controller.reset();
  EXPECT_FALSE(gone.expired()) << "the core's owner list keeps it";
  // The temporary pointer keeps the controller alive through its own leave(). It dies at the end
  // of the statement, when no owner is left.
  gone.lock()->leave();
  EXPECT_TRUE(gone.expired());
  EXPECT_FALSE(system->has_walk());
  EXPECT_FALSE(system->is_waiting_for_player());
  EXPECT_EQ(live_suppliers(), suppliers_before);
}

TEST_F(Controller, TheArrivalOfTheSetUpIsPresentedOnlyOnce)
{
  ASSERT_TRUE(system->lifecycle.preparing());
  const std::uint32_t before = battle::logic::action_serial;
  maker.prepare(*system);
  maker.prepare(*system);
  // One serial for two calls: the second finds the set-up over and presents nothing.
  EXPECT_EQ(battle::logic::action_serial - before, 1u);
  EXPECT_FALSE(system->lifecycle.preparing());
}

TEST_F(Controller, OnlyAMonsterFloorGreetsWithALogLineAndANoticeThatHoldsCommands)
{
  struct case_t {
    const char* what;
    std::uint32_t kind;
    bool greeted;
  };
  for (const case_t& c : {case_t{"monster floor", 1, true}, {"plain floor", 0, false}, {"boss floor", 3, false}}) {
    log->lines.clear();
    // The floor's kind sits above the low 16 bits of the word: a monster floor is 0x10000, a boss
    // floor 0x30000.
    system->strata.floor_state_for_change().word = c.kind << 16;
    main_t& made = make();
    EXPECT_EQ(log_lines(), c.greeted ? 1u : 0u) << c.what;
    EXPECT_EQ(made.holds.blockers().size(), c.greeted ? 1u : 0u) << c.what;
    EXPECT_EQ(made.is_busy(), c.greeted) << c.what;
    // Leaves the system before the next row makes another controller. The last row's controller is
    // told to leave again in TearDown, so leave() has to bear a second call.
    made.leave();
  }
}

TEST_F(Controller, OnlyTheNewestBlockerDecidesAndExpiredOnesGoFromTheBack)
{
  main_t& made = make();
  auto live = std::make_shared<int>(0);
  // The shared pointer is a temporary, so this weak pointer has expired by the end of the line.
  std::weak_ptr<void> expired = std::make_shared<int>(0);

  // is_busy() works from the back and drops expired entries until it meets a live one. With the
  // live box last both entries stay; with the expired one last, as at the end of this test, that
  // one goes and the live one remains.
  made.holds.add_blocker(expired);
  made.holds.add_blocker(live);
  EXPECT_TRUE(made.is_busy());
  EXPECT_EQ(made.holds.blockers().size(), 2u) << "an expired box under a live one stays";
  live.reset();
  // Asking is what tidies up: with the live box gone, this one call drops both entries.
  EXPECT_FALSE(made.is_busy());
  EXPECT_TRUE(made.holds.blockers().empty());

  live = std::make_shared<int>(0);
  made.holds.add_blocker(live);
  made.holds.add_blocker(expired);
  EXPECT_TRUE(made.is_busy());
  EXPECT_EQ(made.holds.blockers().size(), 1u);
}

TEST_F(Controller, HoldingInputKeepsTheLaterTimeAndReadinessNeedsTheClockPastIt)
{
  main_t& made = make();
  const double now = fake_now;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct case_t {
    double before;
    double seconds;
    double after;
  };
  for (const case_t& c :
       {case_t{now + 2.0, 0.8, now + 2.0}, {nan, 0.8, now + 0.8}, {0.0, 0.8, now + 0.8}, {5.0, nan, 5.0}}) {
    battle::input_holds_t holds(c.before);
    holds.hold_input(c.seconds);
    EXPECT_DOUBLE_EQ(holds.not_before(), c.after) << c.before - now << " + " << c.seconds;
  }
  // Holding for zero seconds puts the limit at the present moment, and the clock has to be past
  // it, not on it.
  made.holds.hold_input(0.0);
  EXPECT_FALSE(made.is_input_ready()) << "at exactly the held time";
  fake_now = now + 0.001;
  EXPECT_TRUE(made.is_input_ready());
  // The controller was given the mark's address, so the change is seen at once. The mark no longer
  // fits the current turn, and input stays shut until turn_step() brings the two together again.
  maker.turn_mark.turn += 1;
  EXPECT_FALSE(made.is_input_ready()) << "another turn's mark";
  EXPECT_TRUE(made.wants_turn_step());
  made.turns.turn_step();
  EXPECT_TRUE(made.is_input_ready());
}

TEST_F(Controller, AGlideUnderWayOpensTheCommandPhaseOneCallLaterAndStops)
{
  main_t& made = make();
  settings::CursorAutoMove = 1;
  PointerGlide().target_x = 400;
  PointerGlide().target_y = 300;
  inputter::state_t state = live_frame();
  // The first call finds a glide target set: it allows input, keeps the command phase shut and
  // cancels the glide, which shows as a target of -1. With no glide left, the second call opens
  // the phase.
  made.phase.update_input_phase(state);
  EXPECT_TRUE(made.phase.input_allowed());
  EXPECT_FALSE(made.phase.command_phase());
  EXPECT_EQ(PointerGlide().target_x, -1);
  made.phase.update_input_phase(state);
  EXPECT_TRUE(made.phase.command_phase());
}

TEST_F(Controller, AGoneEndsTheControllerOnceEitherAtOnceOrThroughTheLoseDialog)
{
  struct case_t {
    const char* what;
    bool finish_asap;
    bool dialog_made;
    bool stays;
    std::size_t asked;
    std::int32_t result;
  };
  // Finishing as soon as possible leaves at once, asks nothing and writes no result. Otherwise the
  // dialog is asked for; if it opens, the controller stays until the answer, and if it cannot be
  // made, the defeat is written as result 3 and the controller goes.
  for (const case_t& c : {case_t{"finish as soon as possible", true, true, false, 0, -1},
                          {"lose dialog", false, true, true, 1, -1},
                          {"no lose dialog", false, false, false, 1, 3}}) {
    next_case();
    dialog_services_t dialogs;
    dialogs.make = c.dialog_made;
    scoped_install<battle::controller_services_t> installed(battle::controller_services(), dialogs);
    system->lifecycle.set_finish_asap(c.finish_asap);
    main_t& made = make();
    remove_player();
    inputter::state_t state = live_frame();
    made.phase.check_battle_end(state);
    // The second call must not ask again, hence the count of one at most.
    made.phase.check_battle_end(state);
    // The fixture still holds a share, so the controller can be asked for its owner even after it
    // has left the system.
    EXPECT_EQ(made.owner() != nullptr, c.stays) << c.what;
    EXPECT_EQ(dialogs.messages.size(), c.asked) << c.what << ": once per controller";
    EXPECT_EQ(data::result_section_get().latest_result, c.result) << c.what;
    if (c.stays) {
      EXPECT_TRUE(made.is_busy()) << "the dialog blocks input";
      dialogs.answer();
      // The box goes along with the answer, because as long as it lives it blocks input. After
      // that one frame is enough to end the battle.
      dialogs.box.reset();
      settle();
      made.input(state);
      EXPECT_EQ(data::result_section_get().latest_result, 3);
      EXPECT_EQ(made.owner(), nullptr) << "the answered dialog ends the battle";
    }
  }
}

// Its words are interface texts: the message a format of the player's name,
// the second text the answer's label.
TEST_F(Controller, TheLoseDialogNamesThePlayer)
{
  using namespace bt_text_fixture;
  dialog_services_t dialogs;
  scoped_install<battle::controller_services_t> installed(battle::controller_services(), dialogs);
  {
    // The inner scope removes this folder before the texts are released at the end, so that the
    // next reader loads the usual ones again.
    const fixture::private_data_folder_t texts;
    // Group 2 uses the numbers 27 and 28 as well, with other words, so a lookup in the wrong group
    // would show up in the message or the label.
    texts.write("btText", document({{"0", numbered({{27, "%s has fallen."}, {28, "Give up"}})},
                                    {"1", numbered({{20, "Kite"}})},
                                    {"2", numbered({{27, "<str> is still bound."}, {28, "<unit> is bound!"}})}}));
    // Drops the texts loaded so far; without this the file just written would not be read.
    battle::bt_text_release();
    // Integer 0 names the player, and 20 leads to Kite in group 1. The unit itself is gone by the
    // time the dialog is asked for.
    data::integer_section_get().at(0) = 20;
    main_t& made = make();
    remove_player();
    inputter::state_t state = live_frame();
    made.phase.check_battle_end(state);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], u"Kite has fallen.");
    EXPECT_EQ(dialogs.answer_labels[0], u"Give up");
  }
  battle::bt_text_release();
}

TEST_F(Controller, TheWinEventComesWhenNoOpposingUnitIsLeft)
{
  struct case_t {
    const char* what;
    std::int32_t state;
    bool phase_open;
    enum { none, kit_enemy, made_enemy } foe;
    std::int32_t state_after;
    bool sent;
  };
  // State 2 is a reserved event, 1 an armed one and 0 none. A reserved event goes out if no foe is
  // left, and otherwise drops to 1. An armed event goes out when the check comes before the
  // command phase is open; with the phase open already it stays at 1.
  for (const case_t& c : {case_t{"reserved, foes left", 2, true, case_t::kit_enemy, 1, false},
                          // An enemy as the battle makes it: its type word
                          // alone says it opposes the party.
                          {"reserved, an enemy made by the battle left", 2, true, case_t::made_enemy, 1, false},
                          {"reserved, floor clear", 2, true, case_t::none, 0, true},
                          {"armed, phase already open", 1, true, case_t::none, 1, false},
                          {"armed, phase opens", 1, false, case_t::none, 0, true},
                          {"off", 0, false, case_t::none, 0, false}}) {
    next_case();
    if (c.foe == case_t::kit_enemy) enemy({6, 3});
    if (c.foe == case_t::made_enemy) put_npc(*system, {6, 3}, battle::type_word_enemy);
    main_t& made = make();
    inputter::state_t state = live_frame();
    // Opens the command phase ahead of the check, which is what keeps an armed event back.
    if (c.phase_open) made.phase.update_input_phase(state);
    system->lifecycle.set_win_event(c.state);
    made.phase.check_battle_end(state);
    EXPECT_EQ(system->lifecycle.win_event(), c.state_after) << c.what;
    // The event travels as a stage command, so it is not in the list until the presentation has
    // run.
    settle();
    EXPECT_EQ(posted_events(), c.sent ? std::vector<std::string>{"win_event"} : std::vector<std::string>{}) << c.what;
  }
}

TEST_F(Controller, FinishingAsSoonAsPossibleSendsTheWinEventTwoSecondsLater)
{
  system->lifecycle.set_finish_asap(true);
  make();
  inputter::state_t state = live_frame();
  system->lifecycle.set_win_event(2);
  controller->phase.check_battle_end(state);
  // Nineteen steps of 0.1 s make 1.9 s, just short of the two seconds; settle() then goes past
  // them.
  for (int i = 0; i < 19; ++i) advance(0.1);
  EXPECT_TRUE(posted_events().empty());
  settle();
  EXPECT_EQ(posted_events(), std::vector<std::string>{"win_event"});
}

TEST_F(Controller, AWonBattleTellsTheScriptBattleEndOnceTheScriptStoredTheResult)
{
  // The system's own bridge is made the same as the test's, so battle_end lands in one list with
  // win_event and their order can be checked.
  system->adv = events.get();
  for (const bool finish_asap : {false, true}) {
    next_case();
    system->lifecycle.set_finish_asap(finish_asap);
    make();
    const std::weak_ptr<main_t> made = controller;
    // The test gives up its share, so from here on expired() says whether the controller has left
    // the system.
    controller.reset();
    inputter::state_t state = live_frame();
    system->lifecycle.set_win_event(2);
    made.lock()->phase.check_battle_end(state);
    settle();
    ASSERT_EQ(posted_events(), std::vector<std::string>{"win_event"}) << finish_asap;
    // The script answers the event: the handler runs, then the script
    // stores the win.
    std::function<void()> answer = events->requests[0]->before;
    EXPECT_EQ(bool(answer), finish_asap);
    if (answer) answer();
    // The copied handler is dropped, so that nothing it captured can keep the controller alive
    // past the check below.
    answer = nullptr;
    ASSERT_FALSE(made.expired()) << finish_asap << ": the answer alone does not end the controller";
    // Plays the script's part: the stored result, not the handler, is what the next frame acts on.
    data::result_section_get().latest_result = 1;
    made.lock()->input(state);
    EXPECT_TRUE(made.expired()) << finish_asap;
    EXPECT_EQ(posted_events(), (std::vector<std::string>{"win_event", "battle_end"})) << finish_asap;
  }
}

TEST_F(Controller, TheKeySetsAreRegisteredOnlyWhileTheBattleIsOnTop)
{
  main_t& made = make();
  // Some bindings may be there already, so the size is compared with this one and not with zero.
  const std::size_t skip_keys = core::key_binding_stack.size();
  inputter::state_t state = live_frame();
  made.input(state);
  EXPECT_NE(made.reader.key_registrations()[0], 0u);
  EXPECT_NE(made.reader.key_registrations()[1], 0u);
  EXPECT_NE(made.reader.key_registrations()[2], 0u);
  // Three registrations are made, yet this stack grows by a single entry.
  EXPECT_EQ(core::key_binding_stack.size(), skip_keys + 1);
  state.on_top = false;
  made.input(state);
  EXPECT_EQ(made.reader.key_registrations(), (std::array<std::uint32_t, 3>{})) << "all three withdrawn";
  EXPECT_EQ(core::key_binding_stack.size(), skip_keys);
}

TEST_F(Controller, TheMiddleButtonMovesTheRadarModeRound)
{
  make();
  struct case_t {
    std::int32_t stored;
    std::int32_t after;
  };
  // The modes go round as 1, 2, 3 and back to 1. A stored 0, which is none of them, leads to 3.
  for (const case_t& c : {case_t{1, 2}, {2, 3}, {3, 1}, {0, 3}}) {
    data::set_integer_value(5, c.stored);
    g_input->mouse.buttons[2] = 0x80;
    g_input->previous_mouse.buttons[2] = 0;
    frame();
    EXPECT_EQ(data::get_integer_value(5), c.after) << "from " << c.stored;
    // A frame with the button up ends the press, so that the next row starts a new one.
    g_input->mouse.buttons[2] = 0;
    frame();
  }
}

TEST_F(Controller, TheRadarWordsShowTheRevealsOnTheRadarAndTheFloorMap)
{
  main_t& made = make();
  made.phase.set_phase(true, true);
  // The words are typed with the developer console switched on and left Control held, as in the
  // test that types run.
  const scoped_setting developer{settings::BtlDeveloperConsole, 1};
  g_input->keys[vk::LCONTROL] = 0x80;
  tobiro::Interface::floor_marker_refresher_t floor_map;
  scoped_install<tobiro::Interface::marker_refresher_t> installed(tobiro::Interface::marker_refresher(), floor_map);
  const tobiro::Interface::implement_t& shown = *stage->stage.impl;
  struct case_t {
    const char* word;
    std::int32_t mode;
    bool map;
  };
  // The rows build on each other, so their order matters. rmap sets 0x01 and rtrap adds 0x08,
  // giving 0x09; rmap again takes its bit away and leaves 0x08. rdr turns that into 0, and from 0
  // into -1, which has the bits of both. The floor map follows bit 0x01 alone.
  for (const case_t& c : {case_t{"rmap", 0x01, true},
                          {"rtrap", 0x09, true},
                          {"rmap", 0x08, false},
                          {"rdr", 0x00, false},
                          {"rdr", -1, true}}) {
    clear_typed_characters();
    // The letters take the way of real typing, through the window procedure, into the buffer that
    // was emptied just before.
    for (const char* ch = c.word; *ch; ++ch) MainWindowProc(WM_CHAR, static_cast<WPARAM>(*ch), 0);
    inputter::state_t state = live_frame();
    EXPECT_FALSE(battle::battle_console_t().run(made, state)) << c.word;
    // The new mode reaches the stage as a command, so it is read after settling.
    settle();
    EXPECT_EQ(shown.marker_mode, c.mode) << c.word;
    EXPECT_EQ(shown.marker_map_bit, c.map) << c.word;
  }
  g_input->keys[vk::LCONTROL] = 0;
}

// Fills the system's use queues by hand and puts noting_engine_t in the place of the player's
// engine, so what a frame took from them shows as ids in engine.used and no skill has to exist in
// the tables.
class ControllerQueues : public Controller {
 protected:
  // The queues hold plain pointers to these records. Each sits in its own allocation, so its
  // address stays good while the vector grows.
  const info::skillinf_t* skill(std::int32_t id)
  {
    auto record = std::make_unique<info::skillinf_t>();
    record->skill_id = id;
    records.push_back(std::move(record));
    return records.back().get();
  }
  void command(const info::skillinf_t* record, std::int32_t priority)
  {
    auto entry = std::make_unique<battle::command_entry_t>();
    entry->skill = record;
    entry->priority = priority;
    system->use_queues().command_queue.push(std::move(entry));
  }

  noting_engine_t engine;
  // Declared after engine, so it is destroyed first and the engine is uninstalled while it still
  // exists.
  scoped_install<battle::turn::player_skill_engine_t> use_engine{battle::turn::player_skill_engine(), engine};
  std::vector<std::unique_ptr<info::skillinf_t>> records;
};

TEST_F(ControllerQueues, FollowUpsComeFirstThenOneCommandAFrameSmallestPriorityFirst)
{
  make();
  battle::use_queues_t& queues = system->use_queues();
  queues.follow_up_queue.push_back({skill(1), true});
  queues.follow_up_queue.push_back({skill(2), false});
  // Pushed with priorities 5, 1 and 2. The second frame meets the entry of priority 1, finds no
  // record in it, drops it and goes on to priority 2, which leaves only the one of priority 5 for
  // the third.
  command(skill(50), 5);
  command(nullptr, 1);
  command(skill(20), 2);
  frame();
  EXPECT_EQ(engine.used, (std::vector<std::int32_t>{1, 2})) << "the follow-ups as one turn";
  EXPECT_EQ(queues.command_queue.entries.size(), 3u) << "untouched in the follow-ups' frame";
  frame();
  EXPECT_EQ(engine.used, (std::vector<std::int32_t>{1, 2, 20})) << "the empty entry is dropped in the same frame";
  EXPECT_EQ(queues.command_queue.entries.size(), 1u);
  frame();
  EXPECT_EQ(engine.used, (std::vector<std::int32_t>{1, 2, 20, 50}));
  EXPECT_TRUE(queues.command_queue.empty());
}

TEST_F(ControllerQueues, EntriesWithoutAPlayerAreDiscardedAndTheTriggerQueueRunsAfterTheCommands)
{
  make();
  battle::use_queues_t& queues = system->use_queues();
  auto trigger = std::make_unique<battle::triggered_use_entry_t>();
  trigger->value = skill(7);
  queues.trigger_queue.push_back(std::move(trigger));
  // Pushed after the trigger and still run before it: the order comes from the queues, not from
  // the time of pushing.
  command(skill(3), 0);
  frame();
  EXPECT_EQ(engine.used, (std::vector<std::int32_t>{3}));
  EXPECT_EQ(queues.trigger_queue.size(), 1u);
  frame();
  EXPECT_EQ(engine.used, (std::vector<std::int32_t>{3, 7}));

  queues.follow_up_queue.push_back({skill(1), true});
  command(skill(4), 0);
  // Without a player the next frame empties both queues, and the count of uses stays at two.
  remove_player();
  frame();
  EXPECT_TRUE(queues.follow_up_queue.empty());
  EXPECT_TRUE(queues.command_queue.empty());
  EXPECT_EQ(engine.used.size(), 2u);
}

TEST_F(ControllerQueues, AThreeStepWalkTakesThreeIdleFramesThenOneTurnStep)
{
  main_t& made = make();
  player->dir = 2;
  // Three steps from the player's cell. Direction 2 is east, so x grows by one with each step.
  made.turns.start_walk({3, player->cell.x, player->cell.y, {}});
  const std::int32_t start_x = player->cell.x;
  for (int i = 1; i <= 3; ++i) {
    frame();
    ASSERT_NE(made.turns.walk(), nullptr) << "step " << i;
    EXPECT_EQ(made.turns.walk()->steps_left, 3 - i);
    EXPECT_EQ(player->cell.x, start_x + i);
  }
  // The third step left the walk standing with nothing left to go. This fourth frame ends it and
  // plays the single turn step, and the player moves no further.
  frame();
  EXPECT_EQ(made.turns.walk(), nullptr);
  EXPECT_EQ(player->cell.x, start_x + 3);
  EXPECT_EQ(made.turns.trail().size(), 0u) << "the turn step took the trail";
}

TEST_F(ControllerQueues, TheWalkGoesFirstThenTheTriggerQueueThenAWaitingValetThenTheTurnStartQueue)
{
  data::bt_param_reset(
      fixture::document(fixture::tv_object{{"900", fixture::tv_object{{"10", battle_kit::race_valet}}}}));
  // Past the ids the board gave its units.
  system->registry.id_counter() = 100;
  main_t& made = make();
  battle::use_queues_t& queues = system->use_queues();
  auto trigger = std::make_unique<battle::triggered_use_entry_t>();
  trigger->value = skill(7);
  queues.trigger_queue.push_back(std::move(trigger));
  auto turn_start = std::make_unique<battle::triggered_use_entry_t>();
  turn_start->value = skill(9);
  queues.turn_start_queue.push_back(std::move(turn_start));
  // Stands for a valet who waits to appear. Its last number, 900, is the key of the parameters set
  // above, which name race_valet; the value is cleared once she has come.
  data::dungeon_section_for_change().extra_record = std::array<std::int32_t, 8>{6, 2, -1, 3, 3, 0, 0, 900};
  player->dir = 2;
  made.turns.start_walk({1, player->cell.x, player->cell.y, {}});
  const auto waiting = [] { return data::dungeon_section_get().extra_record.has_value(); };

  frame();
  EXPECT_TRUE(engine.used.empty()) << "the walk's step";
  EXPECT_TRUE(waiting());
  // One frame does two things here: the finished walk gives its turn step, and then the trigger
  // queue runs. The valet and the turn-start queue have to wait for a later frame.
  frame();
  EXPECT_EQ(made.turns.walk(), nullptr);
  EXPECT_EQ(engine.used, std::vector<std::int32_t>{7}) << "the walk's turn step, then the trigger queue";
  EXPECT_TRUE(waiting()) << "the trigger's use ends the turn section";
  // Leaves open how many frames pass before skill 9 is used, up to three, but demands that the
  // valet is through after the first.
  for (int i = 0; i < 3 && engine.used.size() < 2; ++i) {
    frame();
    EXPECT_FALSE(waiting()) << "the valet came before the turn-start queue";
  }
  EXPECT_EQ(engine.used, (std::vector<std::int32_t>{7, 9}));
  EXPECT_TRUE(queues.turn_start_queue.empty());
  // Drops the test's parameters, so that later tests read the usual ones.
  data::bt_param_reset();
}

TEST_F(ControllerQueues, TheConfirmKeyPlaysThePlayersTurnOnlyInTheCommandPhase)
{
  main_t& made = make();
  // The first frame opens the command phase; a confirm key pressed before that would not be taken
  // as a strike.
  frame();
  ASSERT_TRUE(made.phase.command_phase());
  const battle::turn_mark_t before = battle::current_turn_mark(*system);
  const std::uint8_t enter = 0x0D;
  g_input->keys[enter] = 0x80;
  g_input->previous_keys[enter] = 0;
  frame();
  // The key now counts as held and not as newly pressed, so the next frame runs the turn step
  // without a second strike.
  g_input->previous_keys[enter] = 0x80;
  EXPECT_FALSE(battle::current_turn_mark(*system) == before) << "the strike took the player's turn";
  EXPECT_FALSE(made.is_input_ready()) << "the other units' turn comes first";
  frame();
  EXPECT_TRUE(made.is_input_ready()) << "the turn step opens the next turn";
}

TEST_F(ControllerQueues, TheFrameRunsTheConsoleWhichEndsTheBattleAndTheController)
{
  const std::int32_t developer = std::exchange(settings::BtlDeveloperConsole, 1);
  battle::battle_console_t console;
  // The controller reaches the console through console_runner(), so the frame runs this one for as
  // long as the test lasts.
  const scoped_install<battle::console_runner_t> installed(battle::console_runner(), console);
  main_t& made = make();
  frame();
  ASSERT_TRUE(made.phase.command_phase());
  ASSERT_NE(made.owner(), nullptr);
  g_input->keys[0xA2] = 0x80;  // left Control
  clear_typed_characters();
  for (const char c : std::string("run")) MainWindowProc(WM_CHAR, static_cast<WPARAM>(c), 0);
  // One frame is enough: the word run writes the win, the typed letters are used up, and the same
  // frame sees the result and takes the controller out of the system.
  frame();
  g_input->keys[0xA2] = 0;
  settings::BtlDeveloperConsole = developer;
  EXPECT_EQ(data::result_section_get().latest_result, 1);
  EXPECT_TRUE(typed_characters().empty());
  EXPECT_EQ(made.owner(), nullptr) << "the controller left the core";
}

}  // namespace

// Floor objects under the player: each test lays its own records.
class ControllerFloor : public Controller {
 protected:
  // Lays an object with a record of its own on a cell. Kind 3 is in plain sight and 4 is hidden;
  // action 1 sets off the skill of the record's id, 2 asks at stairs, 3 and 4 ask at a named exit.
  // The object goes on reading the record after it is made, which is why tests can still change
  // records.back() and why records has to keep it.
  std::shared_ptr<battle::ltrap_t> lay(std::int32_t kind, std::int32_t action, std::int32_t code,
                                       std::uint8_t flags = 0, horizontal_t<int> at = {2, 2})
  {
    auto record = std::make_unique<info::unitinf_t>();
    record->id = 0x01000100 + std::int32_t(records.size());
    record->type = kind;
    record->value_word = action;
    record->flags71 = flags;
    auto trap = battle::make_trap(system, id_counter, *record, at, code, false, battle::trap_lasts);
    records.push_back(std::move(record));
    // Floor objects are listed under the number of their cell, and several may share one.
    system->registry.lowers().emplace_back(std::int32_t(grid_no_of(at)), trap);
    return trap;
  }

  // The question the controller holds open, if any.
  std::shared_ptr<Interface::query_msgbox_t> question()
  {
    // Blockers are held without a type, so this cast is unchecked. It holds as long as the live
    // blockers in these tests are questions.
    for (const std::weak_ptr<void>& blocker : controller->holds.blockers())
      if (auto box = std::static_pointer_cast<Interface::query_msgbox_t>(blocker.lock())) return box;
    return nullptr;
  }

  static void answer(Interface::query_msgbox_t& box, bool yes)
  {
    // The answer is stored before the box is closed, because closing is what makes the controller
    // act on it: the result is written by the time this returns.
    box.answer = yes;
    box.suicide();
  }

  // The post-action sequence after a step onto the player's cell.
  void after_action()
  {
    // With -1 as the last cell, the player's present cell counts as newly entered.
    controller->underfoot.set_last_player_cell(-1);
    controller->underfoot.restart_post_action();
    // The sequence needs three steps to its end, so four are plenty; the loop stops early when a
    // question opens.
    for (int i = 0; i < 4 && !question(); ++i) controller->underfoot.post_action_step();
  }

  std::int32_t id_counter = 5000;
  std::vector<std::unique_ptr<info::unitinf_t>> records;
};

TEST_F(ControllerFloor, AnExitAsksAndOnlyTheAnswerItNeedsLeavesTheFloor)
{
  struct case_t {
    const char* what;
    std::int32_t action;
    std::int32_t code;
    bool yes;
    std::int32_t result_before;
    std::int32_t named;
    std::int32_t result;
    std::int32_t value;
  };
  // A code with the top bit set is a negative number here, and it has to arrive unchanged in
  // latest_value.
  const std::int32_t upward = std::int32_t(0x80000003u);
  // Stairs leave the floor on a yes only. A named exit leaves on either answer, and one with a
  // skill also sets integer 22 to 1. The last row starts from result 2: its question is still
  // asked, but the answer changes neither the result nor the value.
  for (const case_t& c : {case_t{"stairs, yes", 2, 7, true, -1, 0, 4, 7},
                          {"stairs, no", 2, 7, false, -1, 0, -1, 0},
                          {"upward exit, yes", 2, upward, true, -1, 0, 4, upward},
                          {"named exit, no", 3, 9, false, -1, 0, 4, 9},
                          {"named exit with a skill", 4, 9, false, -1, 1, 4, 9},
                          {"decided already", 2, 7, true, 2, 0, 2, 0}}) {
    next_case();
    system->registry.lowers().clear();
    make();
    // A value the controller does not write itself, so that the 0 expected below proves it was
    // written.
    data::set_integer_value(22, -5);
    data::result_record_t& result = data::result_section_get();
    result.latest_result = c.result_before;
    result.latest_value = 0;
    lay(3, c.action, c.code);
    after_action();
    const std::shared_ptr<Interface::query_msgbox_t> box = question();
    ASSERT_TRUE(box) << c.what;
    EXPECT_TRUE(controller->is_busy()) << c.what << ": the question holds commands";
    EXPECT_EQ(data::get_integer_value(22), c.named) << c.what;
    EXPECT_EQ(result.latest_result, c.result_before) << c.what << ": nothing is decided before the answer";
    answer(*box, c.yes);
    EXPECT_EQ(result.latest_result, c.result) << c.what;
    EXPECT_EQ(result.latest_value, c.value) << c.what;
  }
}

TEST_F(ControllerFloor, OnlyANamedExitSoundsItsOpening)
{
  struct sound_recorder_t : Interface::stage_sound_t {
    void play(const std::u16string& id, float) override { played.push_back(id); }
    std::vector<std::u16string> played;
  } recorder;
  scoped_install<Interface::stage_sound_t> recording{Interface::stage_sound(), recorder};
  for (const auto& [action, opens] : {std::pair{2, false}, {3, true}, {4, true}}) {
    next_case();
    system->registry.lowers().clear();
    make();
    lay(3, action, 9);
    recorder.played.clear();
    after_action();
    // The sound is played by the stage's commands, so the count comes after they have run.
    settle();
    EXPECT_EQ(std::count(recorder.played.begin(), recorder.played.end(), u"sc183"), opens ? 1 : 0) << action;
  }
}

// A cockpit whose log fails.
struct failing_cockpit_t : battle::null_cockpit_t {
  // Stepping on an object writes a line to the log, so this makes one step of the after-action
  // sequence fail halfway.
  void log(const std::u16string&) override { throw std::runtime_error("log"); }
};

TEST_F(ControllerFloor, TheAfterActionSequenceRunsToItsEndAndMovesOnWhenAStepFails)
{
  make();
  controller->underfoot.set_last_player_cell(-1);
  controller->underfoot.restart_post_action();
  std::vector<std::int32_t> states;
  for (int i = 0; i < 4; ++i) {
    const std::uint32_t serial = battle::logic::action_serial;
    controller->underfoot.post_action_step();
    states.push_back(controller->underfoot.post_action_state());
    EXPECT_EQ(battle::logic::action_serial, serial + 1) << "every call counts, the idle ones too";
  }
  // From 0 the states go 1, 2 and 4, and the fourth call stays at 4, the resting state.
  EXPECT_EQ(states, (std::vector<std::int32_t>{1, 2, 4, 4}));

  next_case();
  make();
  lay(3, 0, 0);
  const std::shared_ptr<battle::cockpit_t> cockpit = system->parts.cockpit;
  system->parts.cockpit = std::make_shared<failing_cockpit_t>();
  controller->underfoot.set_last_player_cell(-1);
  controller->underfoot.restart_post_action();
  controller->underfoot.post_action_step();
  ASSERT_EQ(controller->underfoot.post_action_state(), 1);
  // The failing call starts at state 1 and ends at 2. The error still reaches the caller, but the
  // next frame does not try the same step again.
  EXPECT_THROW(controller->underfoot.post_action_step(), std::runtime_error);
  system->parts.cockpit = cockpit;
  EXPECT_EQ(controller->underfoot.post_action_state(), 2) << "the step that failed still moved the sequence on";
}

TEST_F(ControllerFloor, SteppingOnAnObjectLogsEveryVariantOfItsText)
{
  struct case_t {
    const char* what;
    std::uint32_t id;
    std::vector<std::u16string> lines;
  };
  // Text 115 has two elements, the first of them empty. The empty one gives no line, so the mark
  // of the first line goes to the one that has words, even though the count of variants below
  // stays at two.
  for (const case_t& c : {case_t{"an array led by an empty text", 115, {u"[40ff40]Pit[] is set here."}},
                          {"a plain text", 116, {u"A hidden [40ff40]Pit[] waits."}},
                          {"a missing text", 9002, {}}}) {
    battle::step_context_t texts;
    texts.add(c.id, u"Pit", battle::bt_tag_trap);
    std::vector<std::u16string> lines;
    for (const battle::step_context_t::line_t& line : texts.lines) lines.push_back(line.text);
    EXPECT_EQ(lines, c.lines) << c.what;
    if (!texts.lines.empty()) {
      EXPECT_TRUE(texts.lines.front().first) << c.what;
      EXPECT_TRUE(std::none_of(texts.lines.begin() + 1, texts.lines.end(),
                               [](const battle::step_context_t::line_t& line) { return line.first; }))
          << c.what;
    }
  }
  EXPECT_EQ(battle::bt_text_variant_count(115), 2u) << "an array counts every element, the first too";
  EXPECT_EQ(battle::bt_text_variant_count(116), 1u);
  EXPECT_EQ(battle::bt_text_variant_count(9002), 0u);
}

TEST_F(ControllerFloor, ObjectsThatDoNotActAskNothing)
{
  struct case_t {
    const char* what;
    std::int32_t kind;
    std::int32_t action;
    bool fresh;
  };
  // In the third row the action is the one of the stairs, so it is the kind that keeps the object
  // quiet. In the fourth both would ask, and it is the unnoticed entry that prevents it.
  for (const case_t& c : {case_t{"no action (5)", 3, 5, true},
                          {"no action (7)", 12, 7, true},
                          {"an item's kind", 6, 2, true},
                          {"a hidden exit found unnoticed", 4, 2, false}}) {
    next_case();
    system->registry.lowers().clear();
    make();
    lay(c.kind, c.action, 7);
    controller->underfoot.restart_post_action();
    if (!c.fresh) {
      // Found through a cell the player did not enter this time.
      controller->underfoot.set_last_player_cell(std::int32_t(grid_no_of({2, 2})));
      controller->underfoot.enter_cell(2, 2, false);
    } else {
      controller->underfoot.set_last_player_cell(-1);
    }
    for (int i = 0; i < 5; ++i) controller->underfoot.post_action_step();
    EXPECT_FALSE(question()) << c.what;
    EXPECT_EQ(controller->underfoot.post_action_state(), 4) << c.what << ": the sequence still ends";
    EXPECT_EQ(data::result_section_get().latest_result, -1) << c.what;
  }
}

TEST_F(ControllerFloor, TheSkipMarkKeepsTheNextCellFromBeingEnteredOnce)
{
  make();
  lay(3, 2, 7);
  // Integer 40 is the skip mark. The first sequence uses it up, setting it back to 0, and so
  // passes over a cell that would otherwise ask.
  data::set_integer_value(40, 1);
  after_action();
  EXPECT_FALSE(question());
  EXPECT_EQ(data::get_integer_value(40), 0);
  after_action();
  EXPECT_TRUE(question()) << "the next time the cell counts";
}

TEST_F(ControllerFloor, AConsumedTrapLeavesTheFloorAndARevealedOneShows)
{
  make();
  // Flag 0x02 makes the trap go once it has acted; flag 0x01, further down, makes it show itself
  // and stay.
  const std::shared_ptr<battle::ltrap_t> consumed = lay(3, 1, 0, 0x02);
  after_action();
  EXPECT_TRUE(std::none_of(system->registry.lowers().begin(), system->registry.lowers().end(),
                           [&](const auto& entry) { return entry.second == consumed; }));

  next_case();
  make();
  const std::shared_ptr<battle::ltrap_t> revealed = lay(3, 1, 0, 0x01);
  revealed->ext = true;
  battle_kit::use_kit_actor_records();
  auto init = std::make_shared<Interface::unit_actor_init_t>();
  init->unit = revealed->id;
  init->actor_id = 1;
  const auto figure = stage->stage.impl->add_actor(init);
  ASSERT_TRUE(figure);
  figure->may_hide = 1;
  // Hides the figure at the start, so that the reveal has something to fade in.
  figure->show(false, true);
  after_action();
  EXPECT_FALSE(revealed->ext);
  settle();
  // Gives the fade another 0.6 s after the drivers have come to rest.
  for (int i = 0; i < 6; ++i) advance(0.1);
  EXPECT_FALSE(figure->hide_factor) << "the revealed trap fades in";
  // Exactly one entry: a revealed trap is neither taken away nor laid a second time.
  EXPECT_EQ(std::count_if(system->registry.lowers().begin(), system->registry.lowers().end(),
                          [&](const auto& entry) { return entry.second == revealed; }),
            1);
}

// The trap's skill strikes the player who set it off; one passed unnoticed,
// or without a skill of its id, leaves her as she was.
TEST_F(ControllerFloor, ASprungTrapSetsItsOwnSkillOnThePlayer)
{
  struct case_t {
    const char* what;
    std::int32_t kind;
    bool fresh;
    std::int32_t skill;
    bool used;
  };
  for (const case_t& c : {case_t{"the trap's skill", 3, true, battle_kit::skill_five_strikes, true},
                          {"no skill of the trap's id", 3, true, 0x22000FFF, false},
                          {"a hidden trap passed unnoticed", 4, false, battle_kit::skill_five_strikes, false}}) {
    next_case();
    system->registry.lowers().clear();
    make();
    lay(c.kind, 1, 0);
    // Changed after the trap was made and still followed, since the trap finds its skill through
    // the record's id.
    records.back()->id = c.skill;
    controller->underfoot.restart_post_action();
    if (c.fresh) {
      controller->underfoot.set_last_player_cell(-1);
    } else {
      controller->underfoot.set_last_player_cell(std::int32_t(grid_no_of({2, 2})));
      controller->underfoot.enter_cell(2, 2, false);
    }
    const double hp_before = player->hp();
    // Two steps: the first enters the cell and the second lets the object act.
    controller->underfoot.post_action_step();
    controller->underfoot.post_action_step();
    // Checked before anything is settled. The damage is already done when its presentation starts,
    // so hp falls while the driver still has work.
    EXPECT_EQ(!stage->stage.driver()->idle(), c.used) << c.what;
    EXPECT_EQ(player->hp() < hp_before, c.used) << c.what;
  }
}

TEST_F(ControllerFloor, ADecidedBattleTellsTheScriptOnceAndTheControllerGoes)
{
  system->adv = events.get();
  make();
  data::result_section_get().latest_result = 4;
  const std::weak_ptr<main_t> made = controller;
  controller.reset();
  inputter::state_t state = live_frame();
  // A single frame posts battle_end and takes the controller out; with the test's share given up,
  // it is gone when the call returns.
  made.lock()->input(state);
  EXPECT_TRUE(made.expired());
  EXPECT_EQ(posted_events(), std::vector<std::string>{"battle_end"});
}

TEST_F(ControllerFloor, EachTurnThePlayerStartsRestartsTheAfterActionSequence)
{
  noting_engine_t engine;
  scoped_install<battle::turn::player_skill_engine_t> use_engine{battle::turn::player_skill_engine(), engine};
  info::skillinf_t record{};
  record.skill_id = 0x22000777;
  using hero_t = battle::unit::unit_t;
  using start_t = std::function<void(main_t&, hero_t&, inputter::state_t&)>;
  struct case_t {
    const char* what;
    start_t start;
    std::int32_t mode;
    bool finished;
    bool moved;
    // The skill the turn used: 0 none, -1 the unit's own attack.
    std::int32_t used;
  };
  // Wraps an action as a starter for the table: kind 1 is a step and kind 2 a strike, followed by
  // the direction, or -1 for none.
  const auto act = [](battle::action_input_t action) {
    return [action](main_t& made, hero_t&, inputter::state_t& state) {
      ASSERT_TRUE(made.commands.act_on_action(state, action));
    };
  };
  for (const case_t& c : {
           // The modes run from 1 to 5 in the order of the rows. The last row's turn is not given
           // the input state, so it cannot mark the command as finished and accept stays set.
           case_t{"a step east", act({1, 2, false}), 1, true, true, 0},
           {"a stay",
            [](main_t&made, hero_t&p, inputter::state_t&state) {
              made.turns.stay_turn(p, state, {-1, false});
            },
            2, true, false, 0},
           {"a strike", act({2, -1, false}), 3, true, false, -1},
           {"a use",
            [&](main_t&made, hero_t&p, inputter::state_t&state) {
              battle::logic::skill_use_t use(&record, 0, {}, true);
              made.turns.skill_turn(p, state, use);
            },
            4, true, false, record.skill_id},
           {"the others only", [](main_t&made, hero_t&p, inputter::state_t&) { made.turns.others_turn(p); }, 5, false,
            false, 0},
       }) {
    next_case();
    main_t& made = make();
    frame();
    ASSERT_TRUE(made.phase.command_phase()) << c.what;
    ASSERT_EQ(made.underfoot.post_action_state(), 4) << c.what << ": the sequence is idle";
    // The pending autosave, the booster and the noted uses are emptied first, so that what is
    // found afterwards came from this turn.
    battle::autosave_pending = 0;
    system->booster.reset();
    engine.used.clear();
    const battle::turn_mark_t before = battle::current_turn_mark(*system);
    const std::uint32_t serial = battle::logic::action_serial;
    const std::int32_t uses = data::dung2_object().fresh_use_counter;
    const horizontal_t<int> from = player->cell;
    inputter::state_t state = live_frame();
    c.start(made, *player, state);
    EXPECT_FALSE(battle::current_turn_mark(*system) == before) << c.what << ": a turn was played";
    EXPECT_NE(battle::logic::action_serial, serial) << c.what;
    EXPECT_NE(data::dung2_object().fresh_use_counter, uses) << c.what << ": a fresh use starts";
    EXPECT_EQ(player->cell != from, c.moved) << c.what;
    if (c.used == 0) EXPECT_TRUE(engine.used.empty()) << c.what;
    if (c.used == -1) EXPECT_EQ(engine.used.size(), 1u) << c.what;
    if (c.used > 0) EXPECT_EQ(engine.used, std::vector<std::int32_t>{c.used}) << c.what;
    EXPECT_EQ(made.turns.use_mode(), c.mode) << c.what;
    // State 0 instead of the idle 4: the turn has started the sequence again.
    EXPECT_EQ(made.underfoot.post_action_state(), 0) << c.what;
    EXPECT_EQ(battle::autosave_pending, 1) << c.what;
    EXPECT_EQ(!state.accept, c.finished) << c.what << ": the command is finished";
    EXPECT_FALSE(system->booster.expired()) << c.what << ": the presentation is hurried";
  }
}

TEST_F(ControllerFloor, AHiddenTrapPassedUnnoticedDropsTheLinesOfSteppingOnIt)
{
  // The test texts have no line for passing a trap unnoticed, so only the
  // stepping-on line is seen, and only when the trap was stepped on.
  struct case_t {
    const char* what;
    bool fresh;
    std::vector<std::string> lines;
    bool asks;
  };
  for (const case_t& c :
       {case_t{"stepped on", true, {"log A hidden [40ff40][] waits."}, true}, {"passed unnoticed", false, {}, false}}) {
    // The rows differ only in the last cell. With -1 the trap's cell is newly entered; with the
    // number of that same cell it was not, and the trap counts as passed.
    next_case();
    system->registry.lowers().clear();
    make();
    lay(4, 2, 7);
    log->lines.clear();
    controller->underfoot.restart_post_action();
    controller->underfoot.set_last_player_cell(c.fresh ? -1 : std::int32_t(grid_no_of({2, 2})));
    if (!c.fresh) controller->underfoot.enter_cell(2, 2, false);
    for (int i = 0; i < 2; ++i) controller->underfoot.post_action_step();
    std::vector<std::string> lines;
    for (const std::string& line : log->lines)
      if (line.rfind("log ", 0) == 0) lines.push_back(line);
    EXPECT_EQ(lines, c.lines) << c.what;
    EXPECT_EQ(question() != nullptr, c.asks) << c.what;
  }
}

TEST_F(ControllerFloor, AHiddenTrapSpringsUnlessTheAvoidanceRollSavesThePlayer)
{
  // Without configuration 30 and without trap modifiers the roll cannot
  // save the player; a certain avoidance always does.
  for (int i = 0; i < 8; ++i) {
    // A roll is a matter of chance, so one try would prove little; eight in a row have to spring.
    next_case();
    system->registry.lowers().clear();
    make();
    lay(4, 2, 7);
    after_action();
    EXPECT_TRUE(question()) << "try " << i << ": the noticed hidden exit springs";
  }
  // Sets configuration 30 to 1, a certain avoidance, until the end of the test.
  const battle_kit::tuned_config_t certain{{30, fixture::tv(1.0)}};
  next_case();
  system->registry.lowers().clear();
  make();
  lay(4, 2, 7);
  after_action();
  EXPECT_FALSE(question()) << "an avoided trap does not act";
}

// The battle rules accept every trap guard.
struct accepting_services_t : battle::null_controller_services_t {
  bool trap_warning_applies(const battle::unit::unit_t&, const info::passiveinf_t&) override { return true; }
};

TEST_F(ControllerFloor, AHeroinesPartnerOrAProtectiveItemKeepsAHiddenTrapFromSpringing)
{
  accepting_services_t services;
  scoped_install<battle::controller_services_t> installed{battle::controller_services(), services};
  const info::unitinf_t* potion = data::find_unitinf(0x05000001);
  ASSERT_TRUE(potion);
  struct case_t {
    const char* what;
    std::int32_t heroine;
    float guard;
    bool asks;
    std::size_t items_left;
  };
  // With a factor of 1 heroines 10 and 20 are warned by their partner, and the potion stays.
  // Heroine 30 has no partner, so the trap springs. With a factor of 0 the potion is spent in its
  // place.
  for (const case_t& c : {case_t{"heroine 10 warned", 10, 1.0f, false, 1},
                          {"heroine 20 warned", 20, 1.0f, false, 1},
                          {"heroine 30 has no partner", 30, 1.0f, true, 1},
                          {"the item takes the trap", 30, 0.0f, false, 0}}) {
    next_case();
    system->registry.lowers().clear();
    data::item_list_t& inventory = data::item_section_for_change(data::game_data_store().items);
    inventory.items.clear();
    inventory.capacity = 20;
    data::item_t held(potion, 2);
    held.set_count(1);
    inventory.add(held);
    ASSERT_TRUE(player->record) << c.what;
    // The player is pointed at a copy, because changing the id in the shared record would change
    // it for every user of the table.
    info::unitinf_t heroine = *player->record;
    heroine.id = c.heroine;
    player->record = &heroine;
    info::passiveinf_t guard{};
    guard.kind = 70;
    guard.factor = c.guard;
    // Names the item that is given up for the trap; the inventory holds exactly one of it, so
    // using it empties the list.
    guard.skill_id = potion->id;
    player->passives->emplace(70, std::pair{data::passive_t{1, 0, &guard}, 1u});
    // The passive was put in behind the unit's back, so what it worked out from its passives
    // before has to be dropped.
    player->drop_caches();
    make();
    lay(4, 2, 7);
    after_action();
    EXPECT_EQ(question() != nullptr, c.asks) << c.what;
    EXPECT_EQ(inventory.items.size(), c.items_left) << c.what;
    // The player points at the record and the guard of this round, which end with it, so a new
    // player is put in place first.
    next_case();
  }
}

// Notes every satellite the stage is asked to show, with the time it came.
struct noting_satellites_t : battle::act::satellite_shower_t {
  void show(Interface::interface_t&, const battle::act::satellite_t& satellite) override
  {
    shown.push_back(satellite);
    // The time is noted as well, so that the hold on the next command can be measured from the
    // moment the partner appears.
    times.push_back(controller_kit::fake_now);
  }
  std::vector<battle::act::satellite_t> shown;
  std::vector<double> times;
};

TEST_F(ControllerFloor, AWarningPartnerJumpsInBehindThePlayerAndHoldsHerNextCommand)
{
  accepting_services_t services;
  scoped_install<battle::controller_services_t> installed{battle::controller_services(), services};
  for (const std::int32_t heroine : {10, 20, 30}) {
    next_case();
    system->registry.lowers().clear();
    noting_satellites_t satellites;
    scoped_install<battle::act::satellite_shower_t> showing{battle::act::satellite_shower(), satellites};
    ASSERT_TRUE(player->record);
    info::unitinf_t record = *player->record;
    record.id = heroine;
    player->record = &record;
    // Facing east turns behind her into a shift along x alone: -1.5 in x and 0 in z.
    player->dir = 2;
    info::passiveinf_t guard{};
    guard.kind = 70;
    guard.factor = 1.0f;
    guard.flags = 0x04;  // the warning names no skill
    player->passives->emplace(70, std::pair{data::passive_t{1, 0, &guard}, 1u});
    player->drop_caches();
    make();
    lay(4, 2, 7);
    log->lines.clear();
    after_action();
    settle();
    if (heroine == 30) {
      EXPECT_TRUE(satellites.shown.empty()) << "heroine 30 has no partner to warn her";
      continue;
    }
    const auto warning = std::find_if(log->lines.begin(), log->lines.end(), [](const std::string& line) {
      return line.find("Careful!") != std::string::npos;
    });
    ASSERT_NE(warning, log->lines.end()) << heroine << ": the partner's warning is logged";
    EXPECT_EQ(warning->substr(warning->find("Careful!")), "Careful! ") << "no skill, and no placeholder left";
    ASSERT_EQ(satellites.shown.size(), 1u) << heroine;
    const battle::act::satellite_t& support = satellites.shown[0];
    // The partners are each other's: 10 is warned by 20, and 20 by 10.
    EXPECT_EQ(support.race, heroine == 10 ? 20 : 10);
    EXPECT_EQ(support.motion, "SUPPORT");
    EXPECT_DOUBLE_EQ(support.duration, 0.625);
    // Facing east, the partner lands west of the player, 1.5 away.
    const world_point centre = rect_to_world(player->footprint());
    EXPECT_NEAR(support.position.x - centre.x, -1.5f, 1e-4f) << heroine;
    EXPECT_NEAR(support.position.z - centre.z, 0.0f, 1e-4f) << heroine;
    // At least that long and not exactly, since a hold keeps the later of two times and another
    // one may reach further.
    EXPECT_GE(controller->holds.not_before(), satellites.times[0] + 0.625) << "the next command waits for her";
  }
}

TEST_F(ControllerFloor, ASpringingTrapPlaysItsMotionOnThePlayer)
{
  for (const std::int32_t motion : {0, 1}) {
    next_case();
    system->registry.lowers().clear();
    make();
    lay(3, 0, 0);
    // Action 0 does nothing by itself, so a busy driver can come only from the motion set here;
    // the row with motion 0 shows that it rests otherwise.
    records.back()->kind_bits = motion;
    after_action();
    EXPECT_EQ(!stage->stage.driver()->idle(), motion != 0) << motion;
  }
}

TEST_F(ControllerFloor, TheFloorObjectCounterSkipsZeroWhenATrapIsConsumed)
{
  make();
  // Counting on from -1 gives 0, which is passed over, so the next number is 1.
  system->registry.set_lower_serial(-1);
  lay(3, 1, 0, 0x02);
  after_action();
  EXPECT_EQ(system->registry.lower_serial(), 1);
}

// Items under the player: picked up when they fit and the skip input is
// not held, one object a frame.
class ControllerItems : public ControllerFloor {
 protected:
  std::shared_ptr<battle::litem_t> drop(std::int32_t kind_id)
  {
    const info::unitinf_t* kind = data::find_unitinf(kind_id);
    // A copy of the table's record, so that the flags can be cleared for this one object without
    // touching the table.
    auto record = std::make_unique<info::unitinf_t>(*kind);
    record->flags71 = 0;
    data::item_t item(kind, 2);
    item.set_count(1);
    auto made = battle::make_item(system, id_counter, *record, {2, 2}, item);
    records.push_back(std::move(record));
    system->registry.lowers().emplace_back(std::int32_t(grid_no_of({2, 2})), made);
    return made;
  }

  bool lies(const std::shared_ptr<battle::litem_t>& item) const
  {
    // Compares the objects and not their kind, since two items of one kind may lie on the same
    // cell.
    return std::any_of(system->registry.lowers().begin(), system->registry.lowers().end(),
                       [&](const auto& entry) { return entry.second == item; });
  }

  data::item_list_t& inventory() { return data::item_section_for_change(data::game_data_store().items); }
};

TEST_F(ControllerItems, AnItemThatFitsIsTakenAndTwoObjectsTakeTwoFrames)
{
  ASSERT_TRUE(data::find_unitinf(0x05000001));
  inventory().items.clear();
  inventory().capacity = 20;
  make();
  const auto first = drop(0x05000001);
  const auto second = drop(0x06200008);
  controller->underfoot.set_last_player_cell(-1);
  controller->underfoot.restart_post_action();
  // The first step enters the cell and the second takes one object. The state stays at 1 while
  // something is left, so the same step runs again for the other item.
  controller->underfoot.post_action_step();
  controller->underfoot.post_action_step();
  EXPECT_EQ(lies(first) + lies(second), 1) << "one object a frame";
  EXPECT_EQ(controller->underfoot.post_action_state(), 1);
  // Emptied before the last item is taken, so the one line counted below belongs to it alone.
  log->lines.clear();
  controller->underfoot.post_action_step();
  EXPECT_FALSE(lies(first));
  EXPECT_FALSE(lies(second));
  EXPECT_EQ(inventory().items.size(), 2u);
  ASSERT_EQ(log_lines(), 1u) << "the pick-up's line replaces the stepping-on line";
  EXPECT_EQ(log->lines.back().rfind("log Picked up [ffff40]", 0), 0u) << log->lines.back();
}

TEST_F(ControllerItems, AFullInventoryOrTheHeldSkipInputLeavesTheItem)
{
  struct case_t {
    const char* what;
    std::uint32_t capacity;
    bool skip;
  };
  // A capacity of 0 leaves no room for the item; the other row has room and holds left Control
  // instead.
  for (const case_t& c : {case_t{"full", 0, false}, {"skip held", 20, true}}) {
    next_case();
    system->registry.lowers().clear();
    inventory().items.clear();
    inventory().capacity = c.capacity;
    main_t& made = make();
    const auto item = drop(0x05000001);
    battle::step_context_t texts;
    // Asked directly only when there is no room. In the other row the key is not down yet and the
    // item would fit, so the call could take it before the real check.
    if (!c.skip) {
      EXPECT_EQ(made.underfoot.pick_up_item(*item, *player, texts), -1) << c.what;
    }
    g_input->keys[vk::LCONTROL] = c.skip ? 0x80 : 0;
    after_action();
    g_input->keys[vk::LCONTROL] = 0;
    EXPECT_TRUE(lies(item)) << c.what;
    EXPECT_TRUE(inventory().items.empty()) << c.what;
  }
}

// A landing takes the items of the player's cell at once: not twice on one
// cell, not while another object there must be resolved first, and not
// what does not fit.
TEST_F(ControllerItems, ALandingTakesTheCellsItemsOnceAndStopsForAnotherObject)
{
  using items = std::vector<std::shared_ptr<battle::litem_t>>;
  inventory().items.clear();
  inventory().capacity = 20;
  make();
  controller->underfoot.set_last_player_cell(-1);
  const auto herb = drop(0x05000001);
  const battle::turn::pick_up_result_t first = controller->underfoot.pick_up_in_area(*player);
  EXPECT_FALSE(first.stop);
  EXPECT_EQ(first.picked, items{herb});
  EXPECT_TRUE(first.left.empty());
  EXPECT_FALSE(lies(herb));
  EXPECT_EQ(inventory().items.size(), 1u);

  // A second item on the cell just picked up is ignored, because the pick-up remembers the cell.
  // Setting the last cell to -1, as below, makes it count again.
  const auto spare = drop(0x05000001);
  const battle::turn::pick_up_result_t again = controller->underfoot.pick_up_in_area(*player);
  EXPECT_TRUE(again.picked.empty() && again.left.empty() && !again.stop) << "the cell of the last pick-up";

  controller->underfoot.set_last_player_cell(-1);
  inventory().capacity = 0;
  inventory().items.clear();
  const battle::turn::pick_up_result_t full = controller->underfoot.pick_up_in_area(*player);
  EXPECT_EQ(full.left, items{spare}) << "what does not fit stays";
  EXPECT_TRUE(full.picked.empty());
  EXPECT_TRUE(lies(spare));

  // The landing reaches the pick-up through the battle's controller.
  battle::turn::floor_pick_up_t& landing = battle::controller_floor_pick_up();
  controller->underfoot.set_last_player_cell(-1);
  inventory().capacity = 20;
  EXPECT_EQ(landing.pick_up_floor_items(*player).picked, items{spare});

  controller->underfoot.set_last_player_cell(-1);
  const auto beside = drop(0x05000001);
  // Something that has to be resolved first lies on the same cell, so the landing is told to stop
  // and not even the item that fits is taken.
  lay(3, 0, 0);
  const battle::turn::pick_up_result_t trapped = landing.pick_up_floor_items(*player);
  EXPECT_TRUE(trapped.stop);
  EXPECT_TRUE(trapped.picked.empty() && trapped.left.empty());
  EXPECT_TRUE(lies(beside));

  // A unit wider than a cell takes what lies anywhere inside its area, and
  // nothing beside it.
  player->size = 2;
  // Items are dropped at 2,2. From corner 1,1 a unit of size 2 covers the cells 1 to 2 and reaches
  // the item; from 3,3 it covers 3 to 4 and does not.
  for (const auto& [corner, taken] :
       {std::pair{horizontal_t<int>{1, 1}, true}, std::pair{horizontal_t<int>{3, 3}, false}}) {
    system->registry.lowers().clear();
    inventory().items.clear();
    controller->underfoot.set_last_player_cell(-1);
    player->set_position(corner);
    const auto herb_at = drop(0x05000001);
    EXPECT_EQ(controller->underfoot.pick_up_in_area(*player).picked.size(), taken ? 1u : 0u) << corner.x;
    EXPECT_EQ(lies(herb_at), !taken) << corner.x;
  }

  system->registry.lowers().clear();
  controller->underfoot.set_last_player_cell(-1);
  // The landing finds the controller through the system, so without one it has nobody to ask and
  // answers with a stop.
  system->lifecycle.set_controller(nullptr);
  EXPECT_TRUE(landing.pick_up_floor_items(*player).stop) << "a battle that lost its controller stops";
}

// What the last uses noted reaches the scripts as events.
class ControllerEvents : public Controller {
 protected:
  void SetUp() override
  {
    Controller::SetUp();
    // These notes outlive a test, so what an earlier one left would be posted as an event here.
    data::dung2_t& noted = data::dung2_object();
    noted.queue.clear();
    noted.pairs.clear();
    battle::noted_captures().clear();
  }

  // Runs the handlers of the posted events in order, as the scripts'
  // turn would, and lets their presentation play.
  std::vector<std::string> handle(std::vector<std::pair<std::int32_t, std::int32_t>>* args = nullptr)
  {
    // Lets the presentation end first, so that events still on their way are in the list.
    settle();
    std::vector<std::string> names;
    while (!events->requests.empty()) {
      // The request leaves the list before its handler runs and is destroyed at the end of the
      // round, as the controller stays busy for as long as a request lives.
      std::unique_ptr<core::scenario_bridge_t::request_t> request = std::move(events->requests.front());
      events->requests.pop_front();
      names.push_back(request->label);
      if (request->before) request->before();
      // Read after the handler, which is what writes the script's variables.
      if (args) args->emplace_back(GetScriptVariable("BtlArg0"), GetScriptVariable("BtlArg1"));
    }
    settle();
    return names;
  }
};

TEST_F(ControllerEvents, YoukonOnOneCellMakeOneEventWithTheirCount)
{
  make();
  // Numbers of cells: 14 stands there three times and 30 once, so two events with the counts 3 and
  // 1 come out. The last 14 is counted with the others although 30 lies between them.
  data::dung2_object().queue = {14, 14, 30, 14};
  log->lines.clear();
  SetScriptVariable("BtlArg0", -7);
  ASSERT_TRUE(battle::post_youkon_events(*system));
  // The notes are used up by posting, before a handler has run.
  EXPECT_TRUE(data::dung2_object().queue.empty());
  std::vector<std::pair<std::int32_t, std::int32_t>> args;
  EXPECT_EQ(handle(&args), (std::vector<std::string>{"youkon", "youkon"}));
  EXPECT_EQ(args, (std::vector<std::pair<std::int32_t, std::int32_t>>{{-7, 3}, {-7, 1}}))
      << "a youkon event leaves BtlArg0 alone";
  std::vector<std::string> lines;
  for (const std::string& line : log->lines)
    if (line.rfind("log ", 0) == 0) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"log Gained 3 youkon.", "log Gained 1 youkon."}));
}

TEST_F(ControllerEvents, KotodamaAndCapturesTellTheScriptTheirIds)
{
  make();
  // The low 16 bits, 0x2345, go to BtlArg0 and the 3 from bits 20 to 23 goes to BtlArg1.
  const std::int32_t word = std::int32_t(0x08312345u);  // bits 20 to 23 hold 3
  data::dung2_object().pairs = {{word, 14}, {word, 14}};
  SetScriptVariable("BtlArg1", -7);
  battle::noted_captures() = {{10, 14}};
  ASSERT_TRUE(battle::post_kotodama_events(*system));
  std::vector<std::pair<std::int32_t, std::int32_t>> args;
  EXPECT_EQ(handle(&args), std::vector<std::string>{"kotodama"}) << "equal entries make one event";
  EXPECT_EQ(args, (std::vector<std::pair<std::int32_t, std::int32_t>>{{0x2345, 3}}));
  ASSERT_TRUE(battle::post_capture_events(*system));
  args.clear();
  EXPECT_EQ(handle(&args), std::vector<std::string>{"capture"});
  // The 3 is the value the kotodama event left behind; BtlArg0 alone is new.
  EXPECT_EQ(args, (std::vector<std::pair<std::int32_t, std::int32_t>>{{10, 3}})) << "a capture leaves BtlArg1 alone";
}

TEST_F(ControllerEvents, NothingNotedOrNothingKnownPostsNothing)
{
  make();
  EXPECT_FALSE(battle::post_youkon_events(*system));
  EXPECT_FALSE(battle::post_kotodama_events(*system));
  EXPECT_FALSE(battle::post_capture_events(*system));
  // As a save may hold them: ids the tables do not know.
  data::dung2_object().pairs = {{0x02000001, 14}};
  battle::noted_captures() = {{0x7777777, 14}};
  EXPECT_FALSE(battle::post_kotodama_events(*system));
  EXPECT_FALSE(battle::post_capture_events(*system));
  // The unknown entry is dropped though nothing was posted, so it does not come up again on the
  // next frame.
  EXPECT_TRUE(data::dung2_object().pairs.empty());
  EXPECT_TRUE(events->requests.empty());
}

TEST_F(ControllerEvents, TheControllerStaysBusyUntilEveryHandlerIsGone)
{
  main_t& made = make();
  data::dung2_object().queue = {14, 30};
  frame();
  ASSERT_EQ(events->requests.size(), 2u) << "the driver posts what was noted";
  EXPECT_TRUE(made.is_busy());
  events->requests.pop_front();
  EXPECT_TRUE(made.is_busy()) << "one event still waits";
  // No handler runs here. Destroying the requests is enough to free the controller, once the rest
  // of the presentation has ended.
  events->requests.clear();
  settle();
  EXPECT_FALSE(made.is_busy());
}

TEST_F(ControllerEvents, ACellOutsideTheFloorPlacesThePopUpNowhere)
{
  const std::uint32_t cells = stratum::current_floor_cells();
  const std::uint32_t width = stratum::current_floor_width();
  // Cells are counted row by row: one full width and three more is column 3 of row 1. The number
  // of cells is one past the last, and it is outside just as -1 is.
  EXPECT_EQ(grid_point_of(stratum::grid_no(width + 3)), (horizontal_t<int>{3, 1}));
  EXPECT_EQ(grid_point_of(stratum::grid_no(cells)), empty_point);
  EXPECT_EQ(grid_point_of(stratum::grid_no(-1)), empty_point);
  make();
  data::dung2_object().queue = {std::int32_t(cells + 5)};
  ASSERT_TRUE(battle::post_youkon_events(*system));
  EXPECT_EQ(handle(), std::vector<std::string>{"youkon"}) << "the event still reaches the script";
}

TEST_F(ControllerFloor, TheConsoleListsFloorObjectsByRecordThenItemThenUnitId)
{
  const info::unitinf_t* kind = data::find_unitinf(0x05000001);
  ASSERT_TRUE(kind);
  auto record = std::make_unique<info::unitinf_t>(*kind);
  const auto item = [&](std::int32_t count, float rot) {
    data::item_t made(kind, 2);
    made.set_count(count);
    made.level_or_rot.rot = rot;
    return battle::make_item(system, id_counter, *record, {2, 2}, made);
  };
  // two and twin agree in record, count and level, so only the unit ids can tell them apart.
  const auto one = item(1, 0.0f), two = item(2, 0.0f), twin = item(2, 0.0f);
  const auto odd = item(2, std::numeric_limits<float>::quiet_NaN());
  const auto trap = lay(3, 2, 7);
  EXPECT_TRUE(battle::floor_listing_precedes(*trap, *one)) << "the smaller record id first";
  EXPECT_TRUE(battle::floor_listing_precedes(*one, *two)) << "the smaller stack first";
  EXPECT_FALSE(battle::floor_listing_precedes(*two, *one));
  EXPECT_TRUE(battle::floor_listing_precedes(*two, *twin)) << "equal items by unit id";
  // two was made first and has the smaller unit id, yet it does not come before odd. A level of
  // NaN ends the comparison there, and the ids are not asked.
  EXPECT_FALSE(battle::floor_listing_precedes(*two, *odd)) << "unordered levels decide nothing";
  EXPECT_FALSE(battle::floor_listing_precedes(*odd, *two));
  records.push_back(std::move(record));
}

// The heroines of the party, each made anew when a switch calls her.
class ControllerSwitch : public Controller {
 protected:
  // Sends the calls for a player and for a partner to the same function, which SetUp fills in
  // because putting a unit on the board needs the fixture.
  struct heroine_maker_t : battle::null_unit_maker_t {
    std::shared_ptr<battle::unit_t> make_player(battle::system_t& system, const info::unitinf_t& record,
                                                horizontal_t<int> cell, std::int32_t, const battle::unit_t*) override
    {
      return make(system, record.id, cell);
    }
    std::shared_ptr<battle::unit_t> make_bogey(battle::system_t& system, const info::unitinf_t& record,
                                               horizontal_t<int> cell, std::int32_t) override
    {
      return make(system, record.id, cell);
    }
    std::function<std::shared_ptr<battle::unit_t>(battle::system_t&, std::int32_t, horizontal_t<int>)> make;
  };

  void SetUp() override
  {
    Controller::SetUp();
    maker.make = [this](battle::system_t& on, std::int32_t id, horizontal_t<int> cell) {
      return std::shared_ptr<battle::unit_t>(put(on, cell, battle::type_word_player, id));
    };
    saved_sound_ = ui_sound::player();
    ui_sound::player() = [this](const char16_t* name) { sounds.emplace_back(name); };
  }

  void TearDown() override
  {
    // The installed function writes to this fixture's sounds, so the saved one goes back before
    // the fixture ends.
    ui_sound::player() = saved_sound_;
    Controller::TearDown();
  }

  // The player as heroine `id` with the party given; a fresh controller.
  void start_as(std::int32_t id, std::set<std::int32_t> party)
  {
    next_case();
    // next_case() has put its usual player on the board; she is replaced by the heroine asked for,
    // in the unit map as well as in the registry.
    system->registry.units().erase(player->id);
    player = put(*system, {2, 2}, battle::type_word_player, id);
    player->flags[0] = 0x01;
    system->registry.keep_player(player);
    data::player_section_get() = std::move(party);
    data::set_integer_value(0, id);
    // next_case() does not touch the party, so the remembered player and the partner are taken
    // away here, the partner from the field too.
    system->party.set_switch_back_player(0);
    if (system->party.bogey()) system->registry.units().erase(system->party.bogey()->id);
    system->party.set_bogey(nullptr);
    engine.used.clear();
    sounds.clear();
    make();
  }

  // A skill record with the switch bytes at 76 and 77.
  const info::skillinf_t* skill(std::uint8_t mode, std::uint8_t targets)
  {
    // The two bytes steer the switch: the first says how, such as back or switch only, and the
    // second to whom.
    auto record = std::make_unique<info::skillinf_t>();
    record->skill_id = 0x22000900 + std::int32_t(records.size());
    record->reserved76[0] = mode;
    record->reserved76[1] = targets;
    records.push_back(std::move(record));
    return records.back().get();
  }

  void use(const info::skillinf_t* record)
  {
    // Kept in the fixture, because a test looks at the use again after the command has run.
    logic_use = std::make_unique<battle::logic::skill_use_t>(record, 0, std::weak_ptr<battle::unit_t>{}, true);
    inputter::state_t state = live_frame();
    controller->commands.use_command(*player, state, *logic_use);
  }

  // The heroine standing beside the player as her partner; 0 for none.
  std::int32_t partner() const
  {
    return system->party.bogey() && system->party.bogey()->record ? system->party.bogey()->record->id : 0;
  }

  std::int32_t heroine() const
  {
    const std::shared_ptr<battle::unit_t> now = system->player_unit();
    return now && now->record ? now->record->id : 0;
  }

  static void give_passive(battle_kit::test_unit_t& unit, std::int32_t kind)
  {
    // The passive holds a pointer to its record. A map does not move its entries when it grows,
    // and a static one outlives the unit.
    static std::map<std::int32_t, info::passiveinf_t> records;
    info::passiveinf_t& record = records[kind];
    record.id = 9000 + kind;
    record.kind = kind;
    unit.passives->emplace(kind, std::pair{data::passive_t{record.id, 0, &record}, 1u});
  }

  // Hides the board's own maker inside this fixture. make() and next_case() belong to the bases
  // and go on using theirs.
  heroine_maker_t maker;
  scoped_install<battle::unit_maker_t> heroines{battle::unit_maker(), maker};
  noting_engine_t engine;
  scoped_install<battle::turn::player_skill_engine_t> use_engine{battle::turn::player_skill_engine(), engine};
  std::vector<std::unique_ptr<info::skillinf_t>> records;
  std::unique_ptr<battle::logic::skill_use_t> logic_use;
  std::vector<std::u16string> sounds;

 private:
  std::function<void(const char16_t*)> saved_sound_;
};

TEST_F(ControllerSwitch, AUseSwitchesHeroineFirstAndASwitchOnlyUseRunsNothing)
{
  constexpr std::uint8_t next = 0x01, to_10 = 0x02, to_20 = 0x04, to_30 = 0x08;
  constexpr std::uint8_t back = 0x80, only = 0x20;
  struct case_t {
    const char* what;
    std::int32_t user;
    std::set<std::int32_t> party;
    std::int32_t remembered;
    std::uint8_t mode;
    std::uint8_t targets;
    std::int32_t heroine;
    bool used;
    std::int32_t remembered_after;
  };
  for (const case_t& c : {
           // The heroine who acted is remembered unless one is remembered already, even if the
           // next member turns out to be herself. Where both 10 and 20 are named, the user is
           // passed over. A name outside the party changes nothing. Switching back and switching
           // only both forget the remembered one.
           case_t{"the next member", 10, {10, 20}, 0, 0, next, 20, true, 10},
           {"the next member wraps", 20, {10, 20}, 0, 0, next, 10, true, 20},
           {"the only member", 10, {10}, 0, 0, next, 10, true, 10},
           {"a named heroine, not the user", 10, {10, 20}, 0, 0, to_10 | to_20, 20, true, 10},
           {"a named heroine outside the party", 10, {10, 20}, 0, 0, to_30, 10, true, 0},
           {"an older remembered player stays", 10, {10, 20}, 20, 0, next, 20, true, 20},
           {"switch only", 10, {10, 20}, 20, only, next, 20, false, 0},
           {"switch back", 20, {10, 20}, 10, back, 0, 10, true, 0},
           {"switch back with none remembered", 20, {10, 20}, 0, back, 0, 20, true, 0},
       }) {
    start_as(c.user, c.party);
    system->party.set_switch_back_player(c.remembered);
    const info::skillinf_t* record = skill(c.mode, c.targets);
    use(record);
    EXPECT_EQ(heroine(), c.heroine) << c.what;
    EXPECT_EQ(engine.used, c.used ? std::vector<std::int32_t>{record->skill_id} : std::vector<std::int32_t>{})
        << c.what;
    EXPECT_EQ(system->party.switch_back_player(), c.remembered_after) << c.what;
  }
}

// The heroine who takes charge has the head-up display's panels made for her.
TEST_F(ControllerSwitch, TheHeroineTakingChargeHasHerPanelsMade)
{
  struct noting_panels_t : battle::player_panels_t {
    void set_up(battle::system_t&, const battle::unit_t& unit) override
    {
      heroines.push_back(unit.record ? unit.record->id : 0);
    }
    std::vector<std::int32_t> heroines;
  } panels;
  scoped_install<battle::player_panels_t> installed(battle::player_panels(), panels);
  // The panels are noted from here on, so the single entry expected also shows that making the
  // controller for 10 sets up none.
  start_as(10, {10, 20});
  use(skill(0, 0x01));
  EXPECT_EQ(panels.heroines, std::vector<std::int32_t>{20});
}

TEST_F(ControllerSwitch, SwitchingBackWithPassive156CallsThePartnerOfTheHeroineInCharge)
{
  struct case_t {
    const char* what;
    std::int32_t user;
    std::int32_t remembered;
    bool passive;
    std::int32_t partner;
  };
  // In the third row the use first hands control back to 10, and the partner called is hers, 20.
  // Chosen by the user from before the switch, it would have been 10.
  for (const case_t& c : {case_t{"10 calls 20", 10, 0, true, 20},
                          {"20 calls 10", 20, 0, true, 10},
                          {"after the switch, 20's partner", 20, 10, true, 20},
                          {"no passive, no partner", 10, 0, false, 0}}) {
    start_as(c.user, {10, 20, 30});
    system->party.set_switch_back_player(c.remembered);
    if (c.passive) give_passive(*player, 156);
    use(skill(0x80, 0));
    settle();
    EXPECT_EQ(partner(), c.partner) << c.what;
    if (c.partner != 0) {
      EXPECT_EQ(system->registry.units().at(system->party.bogey()->id), system->party.bogey()) << c.what;
    }
  }

  start_as(10, {10, 20});
  give_passive(*player, 156);
  system->party.make_bogey(20);
  const std::shared_ptr<battle::unit_t> standing = system->party.bogey();
  use(skill(0x80, 0));
  settle();
  EXPECT_EQ(system->party.bogey(), standing) << "a partner already on the field stays the one";
}

TEST_F(ControllerSwitch, APartnerSentAwayLeavesTheFieldAndTheUseStillRuns)
{
  start_as(10, {10, 20});
  system->party.make_bogey(20);
  ASSERT_EQ(partner(), 20);
  // Noted now, since the party no longer knows the partner after the use.
  const std::int32_t sent = system->party.bogey()->id;
  const info::skillinf_t* record = skill(0x40, 0);
  use(record);
  EXPECT_EQ(partner(), 0);
  EXPECT_FALSE(system->registry.units().contains(sent)) << "she acts no more";
  // The player is remembered although she herself stays in charge.
  EXPECT_EQ(system->party.switch_back_player(), 10);
  EXPECT_EQ(engine.used, std::vector<std::int32_t>{record->skill_id});
  EXPECT_FALSE(stage->stage.driver()->idle()) << "her figure fades before it goes";
  settle();
}

TEST_F(ControllerSwitch, AUseOfThePartnerKindTakesTheOtherHeroineAlongWhenThePartyHasHer)
{
  struct case_t {
    const char* what;
    std::int32_t user;
    std::set<std::int32_t> party;
    std::int32_t given;
    std::int32_t partner;
  };
  for (const case_t& c : {case_t{"heroine 10", 10, {10, 20, 30}, 0, 20},
                          {"heroine 20", 20, {10, 20}, 0, 10},
                          {"heroine 30 has none", 30, {10, 20, 30}, 0, 0},
                          {"alone in the party", 10, {10}, 0, 0},
                          {"a partner named already", 10, {10, 20}, 30, 30}}) {
    // The test world has no record of heroine 30: she wears 10's under her id.
    start_as(c.user == 30 ? 10 : c.user, c.party);
    // A copy worn under another id; it lasts until the next start_as() replaces the player.
    info::unitinf_t own = *player->record;
    own.id = c.user;
    player->record = &own;
    const info::skillinf_t* record = skill(0, 0);
    // The id makes the difference. Those that skill() gives start at 0x22000900 and take no
    // partner, as the check after the loop shows.
    records.back()->skill_id = 0x14000001;
    // The second argument is the partner: 0 leaves the choice to the command, while the 30 of the
    // last row is kept even though the party does not have her.
    logic_use = std::make_unique<battle::logic::skill_use_t>(record, c.given, std::weak_ptr<battle::unit_t>{}, true);
    inputter::state_t state = live_frame();
    controller->commands.use_command(*player, state, *logic_use);
    EXPECT_EQ(logic_use->value, c.partner) << c.what;
    EXPECT_EQ(engine.used, std::vector<std::int32_t>{0x14000001}) << c.what;
  }
  start_as(10, {10, 20});
  use(skill(0, 0));
  EXPECT_EQ(logic_use->value, 0) << "another kind of use takes no partner";
}

TEST_F(ControllerSwitch, AFreeUseCostsARestrainedHeroineHerTurnUnlessSheKeepsHerPlace)
{
  struct case_t {
    const char* what;
    bool restrained;
    bool keep_position;
    std::uint32_t turns_added;
  };
  for (const case_t& c : {case_t{"free to act", false, false, 0},
                          {"restrained", true, false, 1},
                          {"restrained, keeping her place", true, true, 0}}) {
    start_as(10, {10});
    // Passive 54 is the restraint; in the test of refused steps it blocks a step as well.
    if (c.restrained) give_passive(*player, 54);
    auto record = std::make_unique<info::skillinf_t>(*data::find_skillinf(battle_kit::skill_five_strikes));
    // Bit 0x02 of this byte makes the use free, and bit 0x20 of the switch byte below lets her
    // keep her place. The record is a copy, so the table's skill stays as it is.
    record->reserved85[2] |= 0x02;
    if (c.keep_position) record->reserved76[1] |= 0x20;
    records.push_back(std::move(record));
    const std::uint32_t before = system->turns.block().turn_count;
    use(records.back().get());
    EXPECT_EQ(controller->turns.use_mode(), 4) << c.what << ": the use went ahead";
    EXPECT_EQ(system->turns.block().turn_count - before, c.turns_added) << c.what;
    EXPECT_TRUE(engine.used.empty()) << c.what << ": a free use is no turn";
  }
}

TEST_F(ControllerSwitch, OnlyASwitchToAnotherHeroineBeforeAUseHoldsHerReadyAMoment)
{
  struct case_t {
    const char* what;
    std::uint8_t mode;
    std::uint8_t targets;
    bool ready;
  };
  // Both rows end with 10 in charge, so the difference in the presentation comes from the way she
  // was called and not from who she is.
  for (const case_t& c : {case_t{"to the next member", 0x00, 0x01, true}, {"switch back", 0x80, 0x00, false}}) {
    start_as(20, {10, 20});
    system->party.set_switch_back_player(10);
    use(skill(c.mode, c.targets));
    ASSERT_EQ(heroine(), 10) << c.what;
    EXPECT_EQ(!stage->stage.driver()->idle(), c.ready) << c.what;
  }
}

TEST_F(ControllerSwitch, ARefusedStepShowsWhyAndAnUnusableSkillSoundsTheRefusal)
{
  struct case_t {
    const char* what;
    bool blocked;
    bool held;
    std::uint32_t text;
  };
  // The last row has the restraint and the condition at once, and the condition's text, 142, is
  // the one shown.
  for (const case_t& c : {case_t{"free", false, false, 0}, {"blocked", true, false, 141}, {"held", true, true, 142}}) {
    start_as(10, {10});
    // The first frame opens the command phase, in which the step is asked for.
    frame();
    if (c.blocked) give_passive(*player, 54);
    if (c.held) player->condition_list.insert(0, data::condition_entry_t{0x24000007, 0, nullptr, nullptr, 3.0});
    const horizontal_t<int> from = player->cell;
    inputter::state_t state = live_frame();
    EXPECT_EQ(controller->commands.player_command(state, 1, 2), c.text == 0) << c.what;
    if (c.text == 0) {
      EXPECT_NE(player->cell, from) << c.what;
      EXPECT_TRUE(sounds.empty()) << c.what;
      continue;
    }
    EXPECT_EQ(player->cell, from) << c.what;
    EXPECT_EQ(sounds, std::vector<std::u16string>{u"se001"}) << c.what;
    ASSERT_EQ(controller->holds.blockers().size(), 1u) << c.what;
    auto box = std::static_pointer_cast<Interface::notice_msgbox_t>(controller->holds.blockers().front().lock());
    ASSERT_TRUE(box && box->menu) << c.what;
    std::u16string first;
    box->menu->for_each_item([&](const any::CAny&, menu2::CMenu2Item& label, menu2::CMenu2Item*) {
      first = label.text;
      return true;
    });
    // The box may add words or marks of its own, so the message only has to be contained in the
    // item's text.
    EXPECT_NE(first.find(battle::bt_text_plain(c.text).body), std::u16string::npos) << c.what;
  }

  start_as(10, {10});
  inputter::state_t state = live_frame();
  // No skill has this id: the call answers false with the refusal sound se003, where a refused
  // step sounded se001 and opened a notice.
  EXPECT_FALSE(controller->commands.use_skill_by_id(state, 0x7FFFFFF0));
  EXPECT_EQ(sounds, std::vector<std::u16string>{u"se003"});
  EXPECT_TRUE(engine.used.empty());
}

TEST_F(ControllerSwitch, TheSwitchKeyHandsControlToAnotherHeroineOnlyWithTheConfirmationSound)
{
  // 10 is the heroine in charge already and 0 is nobody, so neither is a switch, and both leave
  // the command open.
  for (const auto& [to, switched] : {std::pair{20, true}, {10, false}, {0, false}}) {
    start_as(10, {10, 20});
    frame();
    inputter::state_t state = live_frame();
    EXPECT_EQ(controller->commands.switch_player(state, to), switched) << to;
    EXPECT_EQ(heroine(), switched ? to : 10) << to;
    EXPECT_EQ(sounds, switched ? std::vector<std::u16string>{u"se001"} : std::vector<std::u16string>{}) << to;
    EXPECT_EQ(!state.accept, switched) << to << ": the command is finished";
  }
}

TEST_F(Controller, OnlyABattleOnTopWithNothingOpenOverItSlowsItsIdleMotions)
{
  main_t& made = make();
  made.phase.set_phase(true, true);
  const double step = 1.0 / 60.0;
  // Whether a frame of the command phase, the pointer at rest, asks the
  // next frame's idle motions to slow.
  const auto slows = [&](bool on_top) {
    // Two frame starts use up what an earlier call asked for, so the factor read at the end comes
    // from this input alone.
    begin_ambient_frame(step);
    begin_ambient_frame(step);
    settle();
    inputter::state_t state = live_frame();
    state.on_top = on_top;
    made.input(state);
    // The request counts for the frame that follows, so another one has to begin before the factor
    // is read.
    begin_ambient_frame(step);
    return ambient_factor() == 0.0;
  };
  EXPECT_TRUE(slows(true));
  EXPECT_FALSE(slows(false)) << "under another screen";
  const std::shared_ptr<int> menu = std::make_shared<int>(0);
  // The blocker is held weakly; the local pointer keeps it open to the end of the test.
  made.holds.add_blocker(menu);
  EXPECT_FALSE(slows(true)) << "with a menu open over it";
}
