#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "battle/controller/controller_services.h"
#include "battle/controller/main.h"
#include "battle/system/lower_objects.h"
#include "dungeon/grid.h"
#include "game_data/autosave_mark.h"
#include "game_data/interface/msgbox.h"
#include "game_data/records/unit_records.h"
#include "battle/logic/actions/action_serial.h"
#include "battle/logic/skill_use.h"
#include "battle/stage/stage_interface.h"
#include "battle/stage/stage_parts.h"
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
#include "shell/pointer_glide.h"
#include "shell/settings.h"
#include "shell/window_proc.h"

namespace {

using namespace tobiro;
using battle::main_t;

double fake_now = 10.0;
double fake_clock() { return fake_now; }

// Notes the skill of every use the player's commands run.
struct noting_engine_t : battle::turn::player_skill_engine_t {
  bool execute_skill(battle::unit::unit_t&, battle::logic::skill_use_t& use, std::uint32_t, std::int32_t,
                     battle::act::order_list_t&, std::size_t, std::shared_ptr<battle::act::action_t>&) override
  {
    used.push_back(use.record ? use.record->skill_id : 0);
    return true;
  }
  std::vector<std::int32_t> used;
};

// Counts the lose dialogs asked for; makes a live one when told to.
struct dialog_services_t : battle::controller_services_t {
  std::weak_ptr<void> lose_dialog(battle::system_t&, const std::u16string& message, const std::u16string&,
                                  const std::function<void()>& on_answer) override
  {
    messages.push_back(message);
    answer = on_answer;
    if (!make) return {};
    box = std::make_shared<int>(0);
    return box;
  }
  bool make = true;
  std::vector<std::u16string> messages;
  std::function<void()> answer;
  std::shared_ptr<int> box;
};

class Controller : public turn_kit::TurnBoard {
 protected:
  void SetUp() override
  {
    TurnBoard::SetUp();
    // The clock never goes back: the fake one starts past what it said last.
    fake_now = 0.0;
    SetPreciseTimeSource(fake_clock);
    fake_now = GetPreciseTime() + 10.0;
    events = std::make_unique<core::scenario_bridge_t>(system);
    stage = std::make_shared<battle::stage_parts_t>(*system, system, events.get());
    system->parts.stage = stage;
    maker.turn_mark = battle::current_turn_mark(*system);
    data::result_section_get().latest_result = -1;
    // The turn steps ask for autosaves; a test writes no save.
    system->save_disabled = true;
    saved_glide_ = settings::CursorAutoMove;
  }

  void TearDown() override
  {
    if (controller) controller->leave();
    controller.reset();
    CancelPointerGlide();
    settings::CursorAutoMove = saved_glide_;
    SetPreciseTimeSource(nullptr);
    TurnBoard::TearDown();
  }

  main_t& make()
  {
    controller = pre_shared::make<main_t>(system, 0u, &maker.turn_mark);
    system->controller = controller;
    return *controller;
  }

  static inputter::state_t live_frame()
  {
    inputter::state_t state;
    state.window_active = true;
    state.on_top = true;
    state.enabled = true;
    state.live = true;
    state.accept = true;
    return state;
  }

  // Runs the core's advancers, which play the stage's commands and count
  // down its waits, until both drivers rest; the clock goes on with them.
  void settle()
  {
    for (int i = 0; i < 200; ++i) {
      if (stage->stage.first_driver()->idle() && stage->stage.driver()->idle()) return;
      advance(0.1);
    }
    ADD_FAILURE() << "the presentation does not end";
  }

  void advance(double seconds)
  {
    fake_now += seconds;
    inputter::state_t state = live_frame();
    state.dt = seconds;
    system->advancers.advance_pass(state);
  }

  // One frame of the controller after the presentation has come to rest.
  void frame()
  {
    settle();
    inputter::state_t state = live_frame();
    controller->input(state);
  }

  std::vector<std::string> posted_events() const
  {
    std::vector<std::string> labels;
    for (const auto& request : events->requests) labels.push_back(request->label);
    return labels;
  }

  std::size_t log_lines() const
  {
    std::size_t n = 0;
    for (const std::string& line : log->lines) n += line.rfind("log ", 0) == 0 ? 1 : 0;
    return n;
  }

  // A fresh start for the next case of a table: no controller, the player
  // alone on the board, nothing decided or posted.
  void next_case()
  {
    if (controller) controller->leave();
    controller.reset();
    settle();
    events->requests.clear();
    system->units.clear();
    player = put(*system, {2, 2}, tobiro::battle::type_word_player);
    player->flags[0] = 0x01;
    system->player = player;
    system->finish_asap = false;
    system->win_event = 0;
    maker.turn_mark = battle::current_turn_mark(*system);
    data::result_section_get().latest_result = -1;
  }

  // The player leaves the battle, as a defeat takes it away.
  void remove_player()
  {
    system->units.erase(player->id);
    system->player.reset();
    player.reset();
  }

  battle::main_maker_t maker;
  std::unique_ptr<core::scenario_bridge_t> events;
  std::shared_ptr<battle::stage_parts_t> stage;
  std::shared_ptr<main_t> controller;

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
  const std::size_t suppliers_before = live_suppliers();
  main_t& made = make();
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

  made.walk = std::make_unique<main_t::walk_t>();
  EXPECT_TRUE(system->has_walk());
  EXPECT_TRUE(system->is_waiting_for_player());
  const std::weak_ptr<main_t> gone = controller;
  controller.reset();
  EXPECT_FALSE(gone.expired()) << "the core's owner list keeps it";
  gone.lock()->leave();
  EXPECT_TRUE(gone.expired());
  EXPECT_FALSE(system->has_walk());
  EXPECT_FALSE(system->is_waiting_for_player());
  EXPECT_EQ(live_suppliers(), suppliers_before);
}

TEST_F(Controller, TheArrivalOfTheSetUpIsPresentedOnlyOnce)
{
  system->preparation_token = std::make_shared<int>(0);
  const std::uint32_t before = battle::logic::action_serial;
  maker.prepare(*system);
  maker.prepare(*system);
  EXPECT_EQ(battle::logic::action_serial - before, 1u);
  EXPECT_FALSE(system->preparation_token);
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
    system->floor_state.word = c.kind << 16;
    main_t& made = make();
    EXPECT_EQ(log_lines(), c.greeted ? 1u : 0u) << c.what;
    EXPECT_EQ(made.blockers.size(), c.greeted ? 1u : 0u) << c.what;
    EXPECT_EQ(made.is_busy(), c.greeted) << c.what;
    made.leave();
  }
}

TEST_F(Controller, OnlyTheNewestBlockerDecidesAndExpiredOnesGoFromTheBack)
{
  main_t& made = make();
  auto live = std::make_shared<int>(0);
  std::weak_ptr<void> expired = std::make_shared<int>(0);

  made.blockers = {expired, live};
  EXPECT_TRUE(made.is_busy());
  EXPECT_EQ(made.blockers.size(), 2u) << "an expired box under a live one stays";
  live.reset();
  EXPECT_FALSE(made.is_busy());
  EXPECT_TRUE(made.blockers.empty());

  live = std::make_shared<int>(0);
  made.blockers = {live, expired};
  EXPECT_TRUE(made.is_busy());
  EXPECT_EQ(made.blockers.size(), 1u);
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
  for (const case_t& c : {case_t{now + 2.0, 0.8, now + 2.0}, {nan, 0.8, now + 0.8}, {0.0, 0.8, now + 0.8},
                          {5.0, nan, 5.0}}) {
    made.not_before = c.before;
    made.hold_input(c.seconds);
    EXPECT_DOUBLE_EQ(made.not_before, c.after) << c.before - now << " + " << c.seconds;
  }
  made.not_before = now;
  EXPECT_FALSE(made.is_input_ready()) << "at exactly the held time";
  fake_now = now + 0.001;
  EXPECT_TRUE(made.is_input_ready());
  maker.turn_mark.turn += 1;
  EXPECT_FALSE(made.is_input_ready()) << "another turn's mark";
  EXPECT_TRUE(made.wants_turn_step());
  made.turn_step();
  EXPECT_TRUE(made.is_input_ready());
}

TEST_F(Controller, AGlideUnderWayOpensTheCommandPhaseOneCallLaterAndStops)
{
  main_t& made = make();
  settings::CursorAutoMove = 1;
  PointerGlide().target_x = 400;
  PointerGlide().target_y = 300;
  inputter::state_t state = live_frame();
  made.update_input_phase(state);
  EXPECT_TRUE(made.input_allowed);
  EXPECT_FALSE(made.command_phase);
  EXPECT_EQ(PointerGlide().target_x, -1);
  made.update_input_phase(state);
  EXPECT_TRUE(made.command_phase);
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
  for (const case_t& c : {case_t{"finish as soon as possible", true, true, false, 0, -1},
                          {"lose dialog", false, true, true, 1, -1},
                          {"no lose dialog", false, false, false, 1, 3}}) {
    next_case();
    dialog_services_t dialogs;
    dialogs.make = c.dialog_made;
    scoped_install<battle::controller_services_t> installed(battle::controller_services(), dialogs);
    system->finish_asap = c.finish_asap;
    main_t& made = make();
    remove_player();
    inputter::state_t state = live_frame();
    made.check_battle_end(state);
    made.check_battle_end(state);
    EXPECT_EQ(made.owner() != nullptr, c.stays) << c.what;
    EXPECT_EQ(dialogs.messages.size(), c.asked) << c.what << ": once per controller";
    EXPECT_EQ(data::result_section_get().latest_result, c.result) << c.what;
    if (c.stays) {
      EXPECT_TRUE(made.is_busy()) << "the dialog blocks input";
      dialogs.answer();
      dialogs.box.reset();
      settle();
      made.input(state);
      EXPECT_EQ(data::result_section_get().latest_result, 3);
      EXPECT_EQ(made.owner(), nullptr) << "the answered dialog ends the battle";
    }
  }
}

TEST_F(Controller, TheLoseDialogNamesThePlayer)
{
  dialog_services_t dialogs;
  scoped_install<battle::controller_services_t> installed(battle::controller_services(), dialogs);
  data::integer_section_get().at(0) = 20;
  main_t& made = make();
  remove_player();
  inputter::state_t state = live_frame();
  made.check_battle_end(state);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0], u"Kite has fallen.");
}

TEST_F(Controller, TheWinEventComesWhenNoOpposingUnitIsLeft)
{
  struct case_t {
    const char* what;
    std::int32_t state;
    bool phase_open;
    bool foe;
    std::int32_t state_after;
    bool sent;
  };
  for (const case_t& c : {case_t{"reserved, foes left", 2, true, true, 1, false},
                          {"reserved, floor clear", 2, true, false, 0, true},
                          {"armed, phase already open", 1, true, false, 1, false},
                          {"armed, phase opens", 1, false, false, 0, true},
                          {"off", 0, false, false, 0, false}}) {
    next_case();
    if (c.foe) enemy({6, 3});
    main_t& made = make();
    inputter::state_t state = live_frame();
    if (c.phase_open) made.update_input_phase(state);
    system->win_event = c.state;
    made.check_battle_end(state);
    EXPECT_EQ(system->win_event, c.state_after) << c.what;
    settle();
    EXPECT_EQ(posted_events(), c.sent ? std::vector<std::string>{"win_event"} : std::vector<std::string>{})
        << c.what;
  }
}

TEST_F(Controller, FinishingAsSoonAsPossibleSendsTheWinEventTwoSecondsLater)
{
  system->finish_asap = true;
  main_t& made = make();
  inputter::state_t state = live_frame();
  system->win_event = 2;
  made.check_battle_end(state);
  for (int i = 0; i < 19; ++i) advance(0.1);
  EXPECT_TRUE(posted_events().empty());
  settle();
  EXPECT_EQ(posted_events(), std::vector<std::string>{"win_event"});
}

TEST_F(Controller, TheKeySetsAreRegisteredOnlyWhileTheBattleIsOnTop)
{
  main_t& made = make();
  const std::size_t skip_keys = core::key_binding_stack.size();
  inputter::state_t state = live_frame();
  made.input(state);
  EXPECT_NE(made.key_registrations[0], 0u);
  EXPECT_NE(made.key_registrations[1], 0u);
  EXPECT_NE(made.key_registrations[2], 0u);
  EXPECT_EQ(core::key_binding_stack.size(), skip_keys + 1);
  state.on_top = false;
  made.input(state);
  EXPECT_EQ(made.key_registrations[0] | made.key_registrations[1] | made.key_registrations[2], 0u);
  EXPECT_EQ(core::key_binding_stack.size(), skip_keys);
}

TEST_F(Controller, TheMiddleButtonMovesTheRadarModeRound)
{
  make();
  struct case_t {
    std::int32_t stored;
    std::int32_t after;
  };
  for (const case_t& c : {case_t{1, 2}, {2, 3}, {3, 1}, {0, 3}}) {
    data::set_integer_value(5, c.stored);
    g_input->mouse.buttons[2] = 0x80;
    g_input->previous_mouse.buttons[2] = 0;
    frame();
    EXPECT_EQ(data::get_integer_value(5), c.after) << "from " << c.stored;
    g_input->mouse.buttons[2] = 0;
    frame();
  }
}

class ControllerQueues : public Controller {
 protected:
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
    system->use_queues.command_queue.push(std::move(entry));
  }

  noting_engine_t engine;
  scoped_install<battle::turn::player_skill_engine_t> use_engine{battle::turn::player_skill_engine(), engine};
  std::vector<std::unique_ptr<info::skillinf_t>> records;
};

TEST_F(ControllerQueues, FollowUpsComeFirstThenOneCommandAFrameSmallestPriorityFirst)
{
  make();
  battle::use_queues_t& queues = system->use_queues;
  queues.follow_up_queue.push_back({skill(1), true});
  queues.follow_up_queue.push_back({skill(2), false});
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
  battle::use_queues_t& queues = system->use_queues;
  auto trigger = std::make_unique<battle::triggered_use_entry_t>();
  trigger->value = skill(7);
  queues.trigger_queue.push_back(std::move(trigger));
  command(skill(3), 0);
  frame();
  EXPECT_EQ(engine.used, (std::vector<std::int32_t>{3}));
  EXPECT_EQ(queues.trigger_queue.size(), 1u);
  frame();
  EXPECT_EQ(engine.used, (std::vector<std::int32_t>{3, 7}));

  queues.follow_up_queue.push_back({skill(1), true});
  command(skill(4), 0);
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
  made.walk = std::make_unique<main_t::walk_t>();
  made.walk->steps_left = 3;
  made.walk->last_x = player->cell.x;
  made.walk->last_y = player->cell.y;
  const std::int32_t start_x = player->cell.x;
  for (int i = 1; i <= 3; ++i) {
    frame();
    ASSERT_NE(made.walk, nullptr) << "step " << i;
    EXPECT_EQ(made.walk->steps_left, 3 - i);
    EXPECT_EQ(player->cell.x, start_x + i);
  }
  frame();
  EXPECT_EQ(made.walk, nullptr);
  EXPECT_EQ(player->cell.x, start_x + 3);
  EXPECT_EQ(made.trail.size(), 0u) << "the turn step took the trail";
}

TEST_F(ControllerQueues, TheConfirmKeyPlaysThePlayersTurnOnlyInTheCommandPhase)
{
  main_t& made = make();
  frame();
  ASSERT_TRUE(made.command_phase);
  const battle::turn_mark_t before = battle::current_turn_mark(*system);
  const std::uint8_t enter = 0x0D;
  g_input->keys[enter] = 0x80;
  g_input->previous_keys[enter] = 0;
  frame();
  g_input->previous_keys[enter] = 0x80;
  EXPECT_FALSE(battle::current_turn_mark(*system) == before) << "the strike took the player's turn";
  EXPECT_FALSE(made.is_input_ready()) << "the other units' turn comes first";
  frame();
  EXPECT_TRUE(made.is_input_ready()) << "the turn step opens the next turn";
}

TEST_F(ControllerQueues, TheFrameRunsTheConsoleWhichEndsTheBattleAndTheController)
{
  const std::int32_t developer = std::exchange(settings::BtlDeveloperConsole, 1);
  main_t& made = make();
  frame();
  ASSERT_TRUE(made.command_phase);
  ASSERT_NE(made.owner(), nullptr);
  g_input->keys[0x11] = 0x80;  // Control
  clear_typed_characters();
  for (const char c : std::string("run")) MainWindowProc(WM_CHAR, static_cast<WPARAM>(c), 0);
  frame();
  g_input->keys[0x11] = 0;
  settings::BtlDeveloperConsole = developer;
  EXPECT_EQ(data::result_section_get().latest_result, 1);
  EXPECT_TRUE(typed_characters().empty());
  EXPECT_EQ(made.owner(), nullptr) << "the controller left the core";
}

}  // namespace

// Floor objects under the player: each test lays its own records.
class ControllerFloor : public Controller {
 protected:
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
    system->lowers.emplace_back(std::int32_t(grid_no_of(at)), trap);
    return trap;
  }

  // The question the controller holds open, if any.
  std::shared_ptr<Interface::query_msgbox_t> question()
  {
    for (const std::weak_ptr<void>& blocker : controller->blockers)
      if (auto box = std::static_pointer_cast<Interface::query_msgbox_t>(blocker.lock())) return box;
    return nullptr;
  }

  static void answer(Interface::query_msgbox_t& box, bool yes)
  {
    box.answer = yes;
    box.suicide();
  }

  // The post-action sequence after a step onto the player's cell.
  void after_action()
  {
    controller->last_player_cell = -1;
    controller->post_action_state = 0;
    for (int i = 0; i < 4 && !question(); ++i) controller->post_action_step();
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
  const std::int32_t upward = std::int32_t(0x80000003u);
  for (const case_t& c : {case_t{"stairs, yes", 2, 7, true, -1, 0, 4, 7},
                          {"stairs, no", 2, 7, false, -1, 0, -1, 0},
                          {"upward exit, yes", 2, upward, true, -1, 0, 4, upward},
                          {"named exit, no", 3, 9, false, -1, 0, 4, 9},
                          {"named exit with a skill", 4, 9, false, -1, 1, 4, 9},
                          {"decided already", 2, 7, true, 2, 0, 2, 0}}) {
    next_case();
    system->lowers.clear();
    make();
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

TEST_F(ControllerFloor, ObjectsThatDoNotActAskNothing)
{
  struct case_t {
    const char* what;
    std::int32_t kind;
    std::int32_t action;
    bool fresh;
  };
  for (const case_t& c : {case_t{"no action (5)", 3, 5, true},
                          {"no action (7)", 12, 7, true},
                          {"an item's kind", 6, 2, true},
                          {"a hidden exit found unnoticed", 4, 2, false}}) {
    next_case();
    system->lowers.clear();
    make();
    lay(c.kind, c.action, 7);
    controller->post_action_state = 0;
    if (!c.fresh) {
      // Found through a cell the player did not enter this time.
      controller->last_player_cell = std::int32_t(grid_no_of({2, 2}));
      controller->entered_cells.push_back({2, 2, false});
    } else {
      controller->last_player_cell = -1;
    }
    for (int i = 0; i < 5; ++i) controller->post_action_step();
    EXPECT_FALSE(question()) << c.what;
    EXPECT_EQ(controller->post_action_state, 4) << c.what << ": the sequence still ends";
    EXPECT_EQ(data::result_section_get().latest_result, -1) << c.what;
  }
}

TEST_F(ControllerFloor, TheSkipMarkKeepsTheNextCellFromBeingEnteredOnce)
{
  make();
  lay(3, 2, 7);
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
  const std::shared_ptr<battle::ltrap_t> consumed = lay(3, 1, 0, 0x02);
  after_action();
  EXPECT_TRUE(std::none_of(system->lowers.begin(), system->lowers.end(),
                           [&](const auto& entry) { return entry.second == consumed; }));

  next_case();
  make();
  const std::shared_ptr<battle::ltrap_t> revealed = lay(3, 1, 0, 0x01);
  revealed->ext = true;
  after_action();
  EXPECT_FALSE(revealed->ext);
  EXPECT_EQ(std::count_if(system->lowers.begin(), system->lowers.end(),
                          [&](const auto& entry) { return entry.second == revealed; }),
            1);
}

TEST_F(ControllerFloor, ADecidedBattleTellsTheScriptOnceAndTheControllerGoes)
{
  system->adv = events.get();
  make();
  data::result_section_get().latest_result = 4;
  const std::weak_ptr<main_t> made = controller;
  controller.reset();
  inputter::state_t state = live_frame();
  made.lock()->input(state);
  EXPECT_TRUE(made.expired());
  EXPECT_EQ(posted_events(), std::vector<std::string>{"battle_end"});
}

TEST_F(ControllerFloor, EachTurnThePlayerStartsRestartsTheAfterActionSequence)
{
  struct case_t {
    const char* what;
    battle::action_input_t action;
    std::int32_t mode;
  };
  for (const case_t& c : {case_t{"a step east", {1, 2, false}, 1}, {"a strike", {2, -1, false}, 3}}) {
    next_case();
    main_t& made = make();
    frame();
    ASSERT_TRUE(made.command_phase) << c.what;
    made.post_action_state = 4;
    battle::autosave_pending = 0;
    system->booster.reset();
    const battle::turn_mark_t before = battle::current_turn_mark(*system);
    inputter::state_t state = live_frame();
    ASSERT_TRUE(made.act_on_action(state, c.action)) << c.what;
    EXPECT_FALSE(battle::current_turn_mark(*system) == before) << c.what << ": a turn was played";
    EXPECT_EQ(made.use_mode, c.mode) << c.what;
    EXPECT_EQ(made.post_action_state, 0) << c.what;
    EXPECT_EQ(battle::autosave_pending, 1) << c.what;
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
  for (const case_t& c : {case_t{"stepped on", true, {"log A hidden [40ff40][] waits."}, true},
                          {"passed unnoticed", false, {}, false}}) {
    next_case();
    system->lowers.clear();
    make();
    lay(4, 2, 7);
    log->lines.clear();
    controller->post_action_state = 0;
    controller->last_player_cell = c.fresh ? -1 : std::int32_t(grid_no_of({2, 2}));
    if (!c.fresh) controller->entered_cells.push_back({2, 2, false});
    for (int i = 0; i < 2; ++i) controller->post_action_step();
    std::vector<std::string> lines;
    for (const std::string& line : log->lines)
      if (line.rfind("log ", 0) == 0) lines.push_back(line);
    EXPECT_EQ(lines, c.lines) << c.what;
    EXPECT_EQ(question() != nullptr, c.asks) << c.what;
  }
}
