// The controller's command polls on a running battle: buffered commands
// taken only while fresh, the right-button click that fires on its
// release, the menu under the aim key, the direction a key may give, the
// party switch and the pointer at rest, which lets the scene's idle
// motions slow down.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "battle/controller/main.h"
#include "battle/kit/battle_fixture.h"
#include "battle/unit/unit_base.h"
#include "dungeon/drawn_tiles.h"
#include "dungeon/stratum.h"
#include "game_data/store/game_data_store.h"
#include "platform/clock.h"
#include "platform/input/virtual_keys.h"
#include "runtime/core_stack.h"
#include "runtime/pre_shared.h"

using namespace tobiro;
using namespace tobiro::battle;

namespace {

// The clock never goes back within a process, so every test starts a
// little later, and all stay below the times later suites begin with.
double clock_now = 1.0;
// Handed to SetPreciseTimeSource, so a test moves time on by writing clock_now instead of waiting.
double test_clock() { return clock_now; }

// Puts a controller on an open battle and leaves the polls to the tests, with no frame loop
// between them. Keys and buttons reach the reader through devices(), the frame's flags through
// state; a test that polls directions or the cursor also hangs an input_inf_t of its own on
// state.input.
class ControllerInput : public battle_kit::BattleFixture {
 protected:
  void SetUp() override
  {
    BattleFixture::SetUp();
    clock_now += 0.5;
    SetPreciseTimeSource(test_clock);
    system_ = &open_battle();
    controller = pre_shared::make<main_t>(system_, 0u, &mark_);
    // Command phase open and input still undecided: with state.accept this is what lets buffered
    // commands out.
    controller->phase.set_phase(true, true);
    controller->targeting.cursor().on_screen = true;
    state.accept = true;
  }
  void TearDown() override
  {
    // The controller was built on system_ and goes before the fixture takes the battle down.
    controller.reset();
    SetPreciseTimeSource(nullptr);
    BattleFixture::TearDown();
  }
  // One poll of the devices: the keys and buttons down now.
  void devices(std::initializer_list<int> keys, std::initializer_list<int> buttons = {})
  {
    // The last keys become the previous ones before the new ones are written, since a press or a
    // release is the difference between the two. One call makes an edge; a second call with the
    // same keys makes a held key.
    std::memcpy(g_input->previous_keys, g_input->keys, sizeof g_input->keys);
    g_input->previous_mouse = g_input->mouse;
    std::memset(g_input->keys, 0, sizeof g_input->keys);
    std::memset(g_input->mouse.buttons, 0, sizeof g_input->mouse.buttons);
    for (const int k : keys) g_input->keys[k] = 0x80;
    for (const int b : buttons) g_input->mouse.buttons[b] = 0x80;
  }

  // The controller is made with this object's address, so it is declared before the controller and
  // outlives it.
  turn_mark_t mark_;
  system_t* system_ = nullptr;
  std::shared_ptr<main_t> controller;
  inputter::state_t state;
};

TEST_F(ControllerInput, AShortcutPressedJustBeforeTheTurnIsTakenWhileFresh)
{
  devices({'3'});
  // With true the poll reads the devices; with false, as below, it takes what was buffered.
  const polled_t live = controller->reader.poll_shortcut(state, true);
  EXPECT_EQ(live.value, 3);
  EXPECT_FALSE(live.by_pointer);

  struct row {
    double age;
    int taken;
  };
  // The entry is stamped in the past: 0.25 s old it is still handed out, at 0.35 s it is refused,
  // so the limit lies between the two. The stale one is dropped as well, since pending reads 0
  // afterwards in both rows.
  for (const row r : {row{0.25, 3}, row{0.35, 0}}) {
    controller->reader.buffer_shortcut(clock_now - r.age, {3, false});
    EXPECT_EQ(controller->reader.poll_shortcut(state, false).value, r.taken) << r.age;
    EXPECT_EQ(controller->reader.pending_shortcut().value, 0);  // taken at most once
    EXPECT_EQ(controller->reader.poll_shortcut(state, false).value, 0);
  }
}

TEST_F(ControllerInput, BufferedCommandsWaitForTheCommandPhaseAndPendingInput)
{
  struct row {
    bool phase, undecided, accept;
  };
  // Each row shuts one of the three conditions and leaves the other two open.
  for (const row r : {row{false, true, true}, row{true, false, true}, row{true, true, false}}) {
    controller->phase.set_phase(r.phase, r.undecided);
    state.accept = r.accept;
    // Stamped with the present time, so age cannot be what holds these two back.
    controller->reader.buffer_special(clock_now, {0x10000051, false});
    controller->reader.buffer_menu(clock_now, {true, false});
    EXPECT_EQ(controller->reader.poll_special(state, false).value, 0);
    EXPECT_FALSE(controller->reader.poll_menu(state, false).pressed);
    EXPECT_EQ(controller->reader.pending_special().value, 0x10000051);  // still waiting
  }
  controller->phase.set_phase(true, true);
  state.accept = true;
  EXPECT_EQ(controller->reader.poll_special(state, false).value, 0x10000051);
  EXPECT_TRUE(controller->reader.poll_menu(state, false).pressed);
}

TEST_F(ControllerInput, ARightClickOpensTheMenuOnlyOnItsRelease)
{
  constexpr int right = 1;
  devices({}, {right});
  EXPECT_FALSE(controller->reader.poll_menu(state, true).pressed);
  // The press marks the target as dirty and fires nothing; the release fires and takes the mark
  // away.
  EXPECT_TRUE(controller->reader.target_dirty());
  devices({}, {right});
  EXPECT_FALSE(controller->reader.poll_menu(state, true).pressed);
  devices({}, {});
  const menu_poll_t click = controller->reader.poll_menu(state, true);
  EXPECT_TRUE(click.pressed);
  EXPECT_TRUE(click.by_pointer);
  EXPECT_FALSE(controller->reader.target_dirty());

  // Released between two polls: the button is found up without a release
  // in this frame, and nothing fires.
  devices({}, {right});
  controller->reader.poll_menu(state, true);
  devices({}, {});
  // The second empty poll overwrites the previous state, so the button reads up both before and
  // now and the release edge is lost.
  devices({}, {});
  EXPECT_FALSE(controller->reader.poll_menu(state, true).pressed);
  // The mark has to go here too, or a lost release would leave it set.
  EXPECT_FALSE(controller->reader.target_dirty());
}

TEST_F(ControllerInput, EscapeOpensTheMenuExceptWhileAiming)
{
  devices({vk::ESCAPE});
  const menu_poll_t escape = controller->reader.poll_menu(state, true);
  EXPECT_TRUE(escape.pressed);
  EXPECT_FALSE(escape.by_pointer);
  // Escape goes up first, so that the next one is a new press and the aim key alone explains the
  // refusal.
  devices({});
  controller->reader.set_held_keys(true, false);
  devices({vk::ESCAPE});
  EXPECT_FALSE(controller->reader.poll_menu(state, true).pressed);
}

TEST_F(ControllerInput, TheDiagonalKeyLetsOnlyDiagonalDirectionsThrough)
{
  controller->reader.set_held_keys(false, true);
  direction_record_t record;
  // An event of 2 is a fresh press, -1 a key held down and 0 no key, as the test of the held
  // direction shows.
  record.event = 2;
  // Odd directions are the diagonals: 5 comes through as 5, while 4 is turned into -1.
  for (int d = 0; d < 8; ++d) {
    record.direction8 = d;
    EXPECT_EQ(controller->reader.take_direction(record, false), d % 2 == 1 ? d : -1) << d;
    EXPECT_EQ(controller->reader.take_direction(record, true), d);  // an immediate direction is always taken
  }
}

TEST_F(ControllerInput, WhileAimingTheDirectionKeysTurnOnlyDiagonallyUnderTheDiagonalKey)
{
  input_info::input_inf_t info;
  state.input = &info;
  controller->reader.set_held_keys(true, true);
  info.keys.event = 2;
  for (int d = 0; d < 8; ++d) {
    info.keys.direction8 = d;
    EXPECT_EQ(controller->reader.poll_facing(state).direction, d % 2 == 1 ? d : -1) << d;
  }
  controller->reader.set_held_keys(true, false);
  info.keys.direction8 = 4;
  const facing_input_t facing = controller->reader.poll_facing(state);
  EXPECT_EQ(facing.direction, 4);
  EXPECT_FALSE(facing.by_pointer);
}

TEST_F(ControllerInput, AHeldDirectionWaitsATenthOfASecondAfterAStep)
{
  direction_record_t record;
  record.direction8 = 3;
  record.event = -1;
  controller->reader.note_step();
  // 0.05 s after the step is inside the tenth of a second, so the held key yields -1; further down
  // 0.15 s is past it and yields 3.
  clock_now += 0.05;
  EXPECT_EQ(controller->reader.take_direction(record, false), -1);
  record.event = 2;  // a fresh press does not wait
  EXPECT_EQ(controller->reader.take_direction(record, false), 3);
  EXPECT_EQ(controller->targeting.pointer_cell()[0], cursor_t::no_cell);
  record.event = -1;
  controller->reader.note_step();
  clock_now += 0.15;
  EXPECT_EQ(controller->reader.take_direction(record, false), 3);
  record.event = 0;
  EXPECT_EQ(controller->reader.take_direction(record, false), -1);
}

TEST_F(ControllerInput, TheSwitchGoesToTheNextMemberOfTwoOrMore)
{
  add_player(*system_, {5, 5});
  const int next = battle_kit::race_player + 1;
  // The pressed key alone is not enough: a party of one has nobody to go to, and the poll answers
  // 0.
  data::player_section_get() = {battle_kit::race_player};
  devices({});
  devices({'Z'});
  EXPECT_EQ(controller->reader.poll_switch_leader(state), 0);
  data::player_section_get() = {battle_kit::race_player, next};
  devices({});
  devices({'Z'});
  EXPECT_EQ(controller->reader.poll_switch_leader(state), next);
  devices({});
  EXPECT_EQ(controller->reader.poll_switch_leader(state), 0);
}

TEST_F(ControllerInput, PushingAgainstAWallTurnsThereWithoutAStep)
{
  system_->registry.units().clear();
  // The fixture's floor is dropped so that the small walled one can be built in its place; the
  // units went before it because they stood on the old one.
  system_->strata.floor_holder().floor.reset();
  ASSERT_TRUE(stratum::build_with(system_->strata.floor_holder(), {}, [](ROGUE::CRogueMap& m) {
    draw_tiles(m, {"#####", "#000#", "#000#", "#000#", "#####"});
  }));
  // Column 1 is the first open one, so a step in direction 6 would end in the wall at column 0.
  const horizontal_t<int> cell{1, 2};
  const int direction = 6;  // the wall to the west
  add_player(*system_, cell);

  input_info::input_inf_t info;
  state.input = &info;
  state.dt = 1.0 / 30.0;
  state.accept = false;
  controller->reader.poll_action(state);  // outside pending input the repeat guard starts over
  state.accept = true;
  info.keys.direction8 = direction;
  info.keys.event = 2;
  EXPECT_EQ(controller->reader.poll_action(state).kind, 0);  // the first sight of the key waits
  EXPECT_FALSE(controller->reader.has_pending_pointer());
  clock_now += 0.2;
  info.keys.event = -1;
  EXPECT_EQ(controller->reader.poll_action(state).kind, 0);
  // The blocked step comes back as kind 0 and leaves a turn waiting instead, which
  // has_pending_pointer() reports although a key caused it. The next poll_facing() hands it out
  // and clears it.
  ASSERT_TRUE(controller->reader.has_pending_pointer());
  const facing_input_t facing = controller->reader.poll_facing(state);
  EXPECT_EQ(facing.direction, direction);
  EXPECT_FALSE(controller->reader.has_pending_pointer());
}

TEST_F(ControllerInput, FacingTheEnemyTurnsToTheNearestOfEightElseTheFirstClockwise)
{
  system_->registry.units().clear();
  system_->strata.floor_holder().floor.reset();
  ASSERT_TRUE(stratum::build_with(system_->strata.floor_holder(), {}, [](ROGUE::CRogueMap& m) {
    draw_tiles(m, {"#####", "#000#", "#000#", "#000#", "#####"});
  }));
  add_player(*system_, {2, 2});  // facing 4
  const auto enemy_at = [&](int d) {
    return add_unit(*system_, unit_type_enemy, battle_kit::race_enemy, {2 + dir_offset(d).x, 2 + dir_offset(d).y});
  };
  const auto face = [&] {
    controller->reader.set_face_request({true, false});
    return controller->reader.poll_facing(state).direction;
  };
  EXPECT_EQ(face(), -1);
  enemy_at(1);
  // Seen from facing 4, 1 and 7 are both three steps away. The clockwise search 5, 6, 7 meets 7
  // first.
  enemy_at(7);
  EXPECT_EQ(face(), 7);                                            // 5 and 6 hold nobody
  EXPECT_EQ(controller->reader.poll_facing(state).direction, -1);  // the request is taken once
  for (const int d : {0, 2, 3, 4, 5, 6}) enemy_at(d);
  EXPECT_EQ(face(), 6);  // the first straight neighbour after the facing
}

TEST_F(ControllerInput, TheCursorTargetIsResolvedAgainOnlyOnAnotherCellOrWhenForced)
{
  const auto player = add_player(*system_, {5, 5});
  const auto shown = core::core_stack().request_cursor(1);  // the pointer is active
  controller->targeting.cursor().cell_x = controller->targeting.cursor().cell_y = 5;
  controller->targeting.resolve_cursor_target();
  EXPECT_TRUE(controller->targeting.target_valid());
  EXPECT_TRUE(controller->targeting.target_on_self());
  // The far corner is exclusive: the single cell 5,5 gives 5,5 to 6,6.
  EXPECT_EQ(controller->targeting.target_rect(), (targeting_t::rect_t{5, 5, 6, 6}));

  auto& hero = dynamic_cast<battle::unit::unit_t&>(*player);
  // The unit moves but the cursor's cell does not, so the earlier answer stands until a resolution
  // is forced.
  hero.set_position({8, 8});
  controller->targeting.resolve_cursor_target();  // the same cell is not looked at again
  EXPECT_TRUE(controller->targeting.target_valid());
  controller->targeting.force_target_resolution();
  controller->targeting.resolve_cursor_target();
  EXPECT_FALSE(controller->targeting.target_valid());
  hero.set_position({5, 5});
  controller->targeting.force_target_resolution();
  controller->targeting.resolve_cursor_target();
  EXPECT_TRUE(controller->targeting.target_valid());

  // A changed cell is reason enough to look again; nothing is forced here.
  controller->targeting.cursor().cell_x = 9;  // nobody within reach there
  controller->targeting.resolve_cursor_target();
  EXPECT_FALSE(controller->targeting.target_valid());

  controller->targeting.cursor().cell_x = 5;
  core::core_stack().refresh_cursor();  // key input took the pointer away
  controller->targeting.resolve_cursor_target();
  EXPECT_FALSE(controller->targeting.target_valid());
}

TEST_F(ControllerInput, OverlayLinesShowUnknownValuesUnchanged)
{
  std::u16string pointer, grid, cells;
  controller->targeting.fill_pointer_line(pointer);
  controller->targeting.fill_float_grid_line(grid);
  controller->targeting.fill_int_grid_line(cells);
  // Searching backwards from position 0 makes this a prefix test, so the rest of the line is left
  // open. The lower-case wording comes from SetUp, which sets on_screen but not inside.
  EXPECT_EQ(pointer.rfind(u"on screen world(nan,nan,nan) screen(nan,nan)", 0), 0u);
  EXPECT_EQ(grid.rfind(u"grid(nan,nan) internal(nan,nan:-1) offset(0,0) dir(nan)", 0), 0u);
  EXPECT_EQ(
      cells.rfind(u"grid(-2147483648,-2147483648) internal(-2147483648,-2147483648:-1) offset(0,0) dir(-) turn(", 0),
      0u);
}

TEST_F(ControllerInput, ThePointerLineSaysWhereThePointerIs)
{
  struct case_t {
    bool inside, on_screen;
    const char16_t* line;
  };
  cursor_t& c = controller->targeting.cursor();
  c.hit_x = 1.5f, c.hit_y = 0.0f, c.hit_z = -2.25f;
  c.screen_x = 640.0f, c.screen_y = 1e7f;
  // Being inside decides first, whatever on_screen says; on_screen alone gives the lower-case
  // form, and neither gives OffScreen.
  for (const case_t& each : {case_t{true, true, u"On Screen world(1.5,0,-2.25) screen(640,1e+07)"},
                             {true, false, u"On Screen world(1.5,0,-2.25) screen(640,1e+07)"},
                             {false, true, u"on screen world(1.5,0,-2.25) screen(640,1e+07)"},
                             {false, false, u"OffScreen world(1.5,0,-2.25) screen(640,1e+07)"}}) {
    c.inside = each.inside, c.on_screen = each.on_screen;
    // The old content has to be replaced, not added to.
    std::u16string line = u"old";
    controller->targeting.fill_pointer_line(line);
    EXPECT_EQ(line, each.line) << each.inside << each.on_screen;
  }
}

TEST_F(ControllerInput, ThePointerRestsOnceItStaysWhereItWasTheFrameBefore)
{
  input_info::input_inf_t info;
  state.input = &info;
  const float nowhere = std::numeric_limits<float>::quiet_NaN();
  struct frame {
    float x, y;
    bool rests;
  };
  // Each row is compared with the one before it, and the first has none to match. A change of y
  // alone counts as movement. A pointer that is nowhere twice rests as well, though NaN does not
  // equal itself, so a plain comparison would fail the last row.
  const frame frames[] = {{10, 20, false},         {10, 20, true},  {11, 20, false},
                          {11, 20, true},          {11, 21, false}, {nowhere, nowhere, false},
                          {nowhere, nowhere, true}};
  for (const frame& f : frames) {
    info.cursor.x = f.x, info.cursor.y = f.y;
    EXPECT_EQ(controller->reader.pointer_rests(state), f.rests) << f.x << "," << f.y;
  }
}

}  // namespace
