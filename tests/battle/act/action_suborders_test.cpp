/*
 * Plays battle sub-orders on a fixture stage and checks on which frame their results appear, how
 * long they hold and what they release. One table test compares the waits that sub-orders ask for;
 * the others build commands with play_suborder, start them with play() and step frames through
 * frame_when until a condition holds. Stage, tracks, timing and frame counter are shared within a
 * test: before a second play() the test replaces start and tracks, while the stage and the counter
 * carry on. The entry tests also install recorders for spawned effects and added actors.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "act_kit.h"
#include "battle/act/actor_entry_suborders.h"
#include "battle/act/actor_suborders.h"
#include "battle/act/gauge_suborders.h"
#include "battle/act/suborder_playback.h"
#include "battle/act/stage_orders.h"
#include "battle/act/tracks.h"
#include "battle/hud/hp_drawers.h"
#include "battle/hud/party_drawers.h"
#include "battle/kit/hud_kit.h"
#include "battle/kit/stand_in_unit.h"
#include "battle/logic/actions/entry_orders.h"
#include "battle/logic/actions/field_suborders.h"
#include "battle/logic/actions/floor_suborders.h"
#include "battle/logic/actions/result_suborders.h"
#include "battle/logic/engine/consumption_suborder.h"
#include "battle/stage/actor_fader.h"
#include "battle/stage/stage_actor.h"
#include "battle/stage/effects_kit.h"
#include "battle/system/battle_system.h"
#include "game_data/static_tables.h"
#include "game_data/world_fixture.h"
#include "runtime/driver.h"
#include "runtime/pre_shared.h"

namespace {

namespace act = tobiro::battle::act;
using tobiro::horizontal_t;

// An action with t0 = 0.1, t1 = 0.2, t5 = 0.15, t2 = 0.3, t6 = 0.5,
// t3 = 0.7 and t8 = 1.0 on the two tracks of one start node, on a stage
// with a cockpit and units 3 to 9 standing on it.
class ActionSubOrders : public act_kit::SubOrderFixture<battle_kit::HudFixture> {
 protected:
  ActionSubOrders()
  {
    for (std::int32_t unit = 3; unit <= 9; ++unit) add_actor(unit, 0.0f, 0.0f, 0.0f);
    // The moments are all distinct, so a sub-order waiting on the wrong one gives a different
    // delay. At 30 frames a second the hit at t1 = 0.2 falls on frame 6, t3 = 0.7 on frame 21 and
    // t8 = 1.0 on frame 30.
    timing.t0 = 0.1;
    timing.t5 = 0.15;
    timing.t1 = 0.2;
    timing.t2 = 0.3;
    timing.t6 = 0.5;
    timing.t3 = 0.7;
    timing.t8 = 1.0;
  }

  // Plays frames of 1/30 s until the test holds; the frame it first held
  // on, or -1 within the limit.
  int frame_when(const std::function<bool()>& test, int limit = 120)
  {
    // The condition is tested before each frame, so one that already holds returns the current
    // index without advancing time. A test that returns false throughout simply plays the given
    // number of frames, which several tests use as a plain wait.
    for (int i = 0; i < limit; ++i) {
      if (test()) return frame_index;
      // The counter moves before the frame runs, so a callback that reads it during the frame
      // notes the same index that frame_when returns once the condition holds.
      ++frame_index;
      frame();
    }
    return -1;
  }

  // The unit must still be on the stage, since the actor is dereferenced unchecked. An actor
  // without a fader counts as fully opaque.
  double opacity(std::int32_t unit)
  {
    const auto actor = impl.find_actor(unit);
    return actor->fader ? *actor->fader->factor : 1.0;
  }

  // Never reset within a test. It equals elapsed frames only up to the first pause in play, so
  // later checks subtract an index taken earlier.
  int frame_index = 0;
};

// Fills the fields while the concrete type is still known, then hands the object over as the base
// pointer that the table rows hold.
template <class suborder_type>
std::unique_ptr<act::suborder_t> with(const std::function<void(suborder_type&)>& fill)
{
  auto suborder = std::make_unique<suborder_type>();
  fill(*suborder);
  return suborder;
}

TEST_F(ActionSubOrders, EachWaitsOnTheSharedWaitOfItsMoment)
{
  const double t0 = 0.1, t1 = 0.2, t6 = 0.5, t3 = 0.7, t8 = 1.0;
  struct row_t {
    const char* name;
    std::unique_ptr<act::suborder_t> suborder;
    // The expected waits in seconds, complete and in order; an empty list means that the sub-order
    // waits on nothing.
    std::vector<double> delays;
  };
  row_t rows[] = {
      {"an erase at the hit", std::make_unique<act::erase_actor_t>(), {t1}},
      {"a late erase", with<act::erase_actor_t>([](auto& s) { s.late = true; }), {t6}},
      {"a late erase of a list", with<act::erase_actors_t>([](auto& s) { s.late = true; }), {t6}},
      {"removed floor objects", std::make_unique<act::del_unit_actor_so>(), {t1}},
      {"a hide", std::make_unique<act::hide_actor_t>(), {t1}},
      {"a form change", std::make_unique<act::modify_actor_s>(), {t1}},
      {"a form change at the start", with<act::modify_actor_s>([](auto& s) { s.at_start = true; }), {0.0}},
      {"a reveal", std::make_unique<act::ignite_actor_t>(), {t1}},
      {"a dash at the motion's end", std::make_unique<act::dash_actor_t>(), {t3}},
      {"a passive motion", std::make_unique<act::set_pasive_so>(), {t1}},
      {"condition icons", std::make_unique<act::actor_condition_so>(), {t6}},
      {"early icons", with<act::actor_condition_so>([](auto& s) { s.early = true; }), {t3}},
      {"early and last icons", with<act::actor_condition_so>([](auto& s) { s.early = s.last = true; }), {t8}},
      {"an aura", std::make_unique<act::change_aura_so>(), {t6}},
      {"costs at the motion's start", with<act::consumption_so>([](auto& s) { s.mp = 1; }), {t0}},
      {"warned entries after the motion",
       with<act::consumption_so>(
           [](auto& s) { s.entries = std::make_shared<std::vector<tobiro::battle::action_entry_t>>(); }),
       {t3 + 0.25}},
      {"an HP gauge", std::make_unique<act::show_hp_t>(), {t8}},
      {"an HP gauge at the start", with<act::show_hp_t>([](auto& s) { s.at_start = true; }), {0.0}},
      {"DP", std::make_unique<act::show_dp_t>(), {t8}},
      {"TP", std::make_unique<act::show_tp_t>(), {t8}},
      {"a valet turn shows nothing", std::make_unique<act::show_valet_turn_t>(), {}},
      {"the alert", std::make_unique<act::show_alert_so>(), {t1}},
      {"the silence", std::make_unique<act::show_anacoustic_so>(), {t1}},
      {"the loss", std::make_unique<act::show_loss_so>(), {t1}},
      {"the darkness", std::make_unique<act::show_dark_so>(), {t1}},
      {"the time stop at the motion's end", std::make_unique<act::the_world_so>(), {t3}},
      {"a level-up", std::make_unique<act::show_levelup_t>(), {t8}},
      {"a log line of kind 7", std::make_unique<act::show_log_t>(7, u"a"), {t8}},
      {"a log line of kind 8 a thirtieth later", std::make_unique<act::show_log_t>(8, u"b"), {t8 + 1.0 / 30.0}},
      {"a valet panel", std::make_unique<act::add_valet_cockpit_so>(), {t6}},
  };
  for (row_t& row : rows) {
    SCOPED_TRACE(row.name);
    // The doubles are compared exactly, without a tolerance. That is why the rows spell out sums
    // such as t3 + 0.25 instead of a rounded 0.95.
    EXPECT_EQ(delays_of(*row.suborder), row.delays);
  }
  // The charged rows set mp or entries. An entry list counts as soon as the pointer is set, as the
  // row above with an empty vector shows; with neither, no wait is asked for.
  EXPECT_TRUE(delays_of(*std::make_unique<act::consumption_so>()).empty()) << "nothing charged, nothing shown";
}

class ActorEntry : public ActionSubOrders {
 protected:
  ActorEntry()
  {
    // Each effect number is its row id plus 100, so a recorded spawn tells which row was used: 135
    // for row 35, 141 for row 41.
    own_tables.write("btSingly", fixture::table_bytes("singly", R"([
      {"id": 32, "effect": 132, "height": 0.0, "scale": 1.0, "height_factor": "nan", "scale_factor": "nan"},
      {"id": 35, "effect": 135, "height": 0.0, "scale": 1.0, "height_factor": "nan", "scale_factor": "nan"},
      {"id": 41, "effect": 141, "height": 0.0, "scale": 1.0, "height_factor": "nan", "scale_factor": "nan"}
    ])"));
    // The table may have been loaded by an earlier test. Unloading it makes the next lookup read
    // the rows written above.
    fld_unload(tobiro::data::singly_table());
    // Unit 5 already has an actor from the base fixture. The entry tests watch that actor, because
    // the installed maker only records and puts none on the stage.
    unit->id = 5;
    unit->cell = {2, 3};
    unit->dir = 6;
    // A pointer, not a copy, so the maker reads the index at the moment its callback runs. The
    // counter belongs to the base class and outlives the maker.
    maker.frame = &frame_index;
  }
  // Runs before own_tables is destroyed, and keeps the rows of this fixture from staying loaded
  // for later tests.
  ~ActorEntry() override { fld_unload(tobiro::data::singly_table()); }

  // Notes the frame on which the unit's actor is added, and where the unit
  // stood then.
  struct maker_t : act::unit_actor_maker_t {
    std::shared_ptr<tobiro::driver::node_t> add_actor(tobiro::Interface::interface_t& iface,
                                                      const tobiro::battle::unit_t&, horizontal_t<int> cell,
                                                      std::int32_t facing) override
    {
      // Throws while the commands are still being built, so the exception comes out of
      // play_suborder and not out of a later frame.
      if (throws) throw std::runtime_error("no actor");
      // Cell and facing are noted at the call, but the frame only when the returned node runs. A
      // test can thus check the position straight after play_suborder, before any frame.
      asked_cell = cell;
      asked_facing = facing;
      return iface.callback_function([this] { added = *frame; });
    }
    const int* frame = nullptr;
    int added = -1;
    bool throws = false;
    horizontal_t<int> asked_cell{};
    std::int32_t asked_facing = 0;
  };

  // The unit's cell and facing are taken when the entry is made; the tests move the unit
  // afterwards to tell that position from the current one.
  std::unique_ptr<act::add_actor_t> entry(std::int32_t kind, std::shared_ptr<void> object = nullptr)
  {
    return std::make_unique<act::add_actor_t>(unit, 4.0, 9.0, std::vector<std::int32_t>{0x24000003},
                                              std::vector<tobiro::Interface::aura_spec_t>{}, kind, false,
                                              std::move(object));
  }

  // Searches the whole record each time, so an effect spawned earlier gives the present frame and
  // not its own. Call it before the effect is due.
  int effect_frame(std::int32_t effect)
  {
    return frame_when([&] {
      for (const effects_kit::spawn_t& spawn : spawns.spawns)
        if (spawn.block.id == effect) return true;
      return false;
    });
  }

  const fixture::private_data_folder_t own_tables;
  effects_kit::spawn_recorder_t spawns;
  // Declared after the recorder it installs: members are destroyed in reverse order, so the
  // installation ends while the recorder still exists. The same holds for maker and installed
  // below.
  const scoped_install<tobiro::Interface::stage_effects_t> recording{tobiro::Interface::stage_effects(), spawns};
  std::shared_ptr<battle_kit::stand_in_unit_t> unit = std::make_shared<battle_kit::stand_in_unit_t>();
  maker_t maker;
  scoped_install<act::unit_actor_maker_t> installed{act::unit_actor_maker(), maker};
};

TEST_F(ActorEntry, KindTwoShowsItsEffectAtTheHitAndTheActorAndFooterAFifthLater)
{
  auto object = std::make_shared<int>(0);
  const std::weak_ptr<int> kept = object;
  // The entry now holds the only strong reference, so the weak pointer shows when it lets go,
  // although the entry itself lives to the end of the test.
  auto added = entry(2, std::move(object));
  unit->cell = {7, 7};
  play_suborder(*added, stage, tracks, timing);
  // Building the entry calls the maker with the old cell {2, 3}, yet the unit must be back on {7,
  // 7} as soon as play_suborder returns.
  EXPECT_EQ(unit->cell, (horizontal_t<int>{7, 7})) << "the unit stands where it stands again";
  EXPECT_EQ(maker.asked_cell, (horizontal_t<int>{2, 3})) << "the actor enters where the unit stood when made";
  EXPECT_EQ(maker.asked_facing, 6);
  play();
  const auto actor = impl.find_actor(5);
  const bool footer_before = actor->footer != nullptr;
  const int effect = effect_frame(135);
  ASSERT_GE(effect, 0);
  EXPECT_TRUE(kept.expired()) << "the kept object goes with the effect";
  EXPECT_EQ(actor->footer != nullptr, footer_before) << "no footer yet";
  const int entered = frame_when([&] { return maker.added >= 0; });
  // 0.2 s at 30 frames a second is 6 frames; one frame of rounding is allowed.
  EXPECT_NEAR(entered - effect, 6, 1) << "0.2 s after the effect";
  EXPECT_NEAR(frame_when([&] { return actor->footer != nullptr; }), entered, 1) << "the footer with the actor";
}

TEST_F(ActorEntry, KindOneDropsFromAboveSettlesForASecondThenLands)
{
  play_suborder(*entry(1), stage, tracks, timing);
  play();
  const auto actor = impl.find_actor(5);
  const int lifted = frame_when([&] { return actor->position.y > 9.0f; });
  ASSERT_GE(lifted, 0);
  const int landed = effect_frame(141);
  // One second is 30 frames. The count starts on the first frame the actor is seen above 9, so the
  // tolerance covers both ends.
  EXPECT_NEAR(landed - lifted, 30, 2) << "the landing effect after one second of settling";
  EXPECT_EQ(actor->position.y, 0.0f);
}

TEST_F(ActorEntry, KindFourStaysTransparentForASecondThenFadesIn)
{
  play_suborder(*entry(4), stage, tracks, timing);
  play();
  const int hidden = frame_when([&] { return opacity(5) == 0.0; });
  ASSERT_GE(hidden, 0);
  // Starts from the hidden frame, so the difference is the time spent at exactly zero opacity, not
  // the length of the fade.
  const int showing = frame_when([&] { return opacity(5) > 0.0; });
  EXPECT_NEAR(showing - hidden, 30, 2);
  EXPECT_GE(frame_when([&] { return opacity(5) == 1.0; }), 0) << "fully back in";
  EXPECT_TRUE(spawns.spawns.empty()) << "no entry effect";
}

TEST_F(ActorEntry, TheUnitStandsBackWhenTheEntryThrowsAndNoUnitAddsNothing)
{
  maker.throws = true;
  auto added = entry(5);
  // Moved and turned after the entry was made. Both changes must survive the exception, so the
  // unit has to be put back on the throwing path too.
  unit->cell = {7, 8};
  unit->dir = 1;
  EXPECT_THROW(play_suborder(*added, stage, tracks, timing), std::runtime_error);
  EXPECT_EQ(unit->cell, (horizontal_t<int>{7, 8}));
  EXPECT_EQ(unit->dir, 1);

  act::add_actor_t orphan(nullptr, 1.0, 1.0, {}, {}, 5, false, nullptr);
  EXPECT_EQ(play_suborder(orphan, stage, tracks, timing), nullptr) << "no unit, no commands";
}

TEST_F(ActionSubOrders, AnEraseWithoutFadeIsImmediateAndWithTwoSecondsEndsTwoSecondsLater)
{
  act::erase_actor_t at_once;
  at_once.unit = 6;
  act::erase_actor_t faded;
  faded.unit = 5;
  faded.fade_time = 2.0;
  play_suborder(at_once, stage, tracks, timing);
  play_suborder(faded, stage, tracks, timing);
  play();
  const int gone_at_once = frame_when([&] { return !impl.find_actor(6); });
  ASSERT_GE(gone_at_once, 0);
  EXPECT_NE(impl.find_actor(5), nullptr);
  // The actor is fully transparent 8 frames after the hit although fade_time is 2 s. fade_time
  // sets when it leaves the stage, 60 frames after the hit, and does not stretch the fade.
  EXPECT_NEAR(frame_when([&] { return opacity(5) == 0.0; }, 10), gone_at_once + 8, 1) << "the default fade pace";
  const int gone_faded = frame_when([&] { return !impl.find_actor(5); });
  EXPECT_NEAR(gone_faded - gone_at_once, 60, 1);
}

// A reported form change rebuilds the figure in the new kind at the hit,
// scaled by both factors, in the sub-order and in its order twin alike.
TEST_F(ActionSubOrders, AFormChangeGivesTheFigureItsNewKindAndScaleAtTheHit)
{
  act::modify_actor_s form;
  form.unit = 6;
  form.shape = 14;
  form.large_scale = 1.5f;
  form.small_scale = 0.5f;
  form.footer_text = u"imp";
  play_suborder(form, stage, tracks, timing);
  play();
  EXPECT_NEAR(frame_when([&] { return impl.find_actor(6)->kind == 14; }), 6, 1) << "at t1";
  // 1.5 * 0.5 = 0.75. These values are exact in binary, so plain equality is enough.
  EXPECT_EQ(impl.find_actor(6)->current_scale, 0.75f);

  act::modify_actor_t order(7);
  order.quiet = true;
  order.aura = {14, 2.0f, 1.0f, false, 0};
  act::context_t ctx(&stage);
  // The order runs directly in a context, without tracks or timing, hence the short limit of 10
  // frames in place of a wait for the hit.
  order.run(ctx);
  EXPECT_GE(frame_when([&] { return impl.find_actor(7)->kind == 14; }, 10), 0);
  EXPECT_EQ(impl.find_actor(7)->current_scale, 2.0f);
}

TEST_F(ActionSubOrders, AHideHoldsWhileItsTokenLivesAndARenewedOneReplacesIt)
{
  act::hide_actor_t hide;
  hide.unit = 5;
  play_suborder(hide, stage, tracks, timing);
  play();
  // 12 frames reach well past the hit on frame 6, so a hide that did take effect would be seen.
  frame_when([] { return false; }, 12);
  EXPECT_EQ(opacity(5), 1.0) << "no token, no hide";

  hide.renew = true;
  hide.instant = true;
  // Commands of the second run go on a new start node and new tracks, apart from those already
  // played.
  start = std::make_shared<tobiro::driver::dummy_t>();
  tracks = act::make_tracks(stage, start);
  play_suborder(hide, stage, tracks, timing);
  // The token is made while the commands are built. Keeping it weakly here leaves the actor's own
  // reference as the one that line of checks below depends on.
  const std::weak_ptr<int> first = hide.hide_token;
  play();
  EXPECT_GE(frame_when([&] { return opacity(5) == 0.0; }, 12), 0);
  // Built but not played: renewing replaces the token in the sub-order at once, while the actor
  // goes on holding the earlier one.
  play_suborder(hide, stage, tracks, timing);
  EXPECT_NE(hide.hide_token, first.lock()) << "a fresh token";
  EXPECT_FALSE(first.expired()) << "the actor still keeps the first one";
}

TEST_F(ActionSubOrders, GaugesShowWholePointsAndTheClampedMp)
{
  // Set up once for both rows, so the second row starts from the values the first one left.
  cockpit.setup_gauges(1, 1, {10.0, 5, 5}, {10.0, 20, 20}, 1);
  struct row_t {
    double dp;
    std::int32_t mp, mp_max;
    std::int32_t shown_dp, shown_mp, shown_max;
  };
  const row_t rows[] = {
      {3.9, 12, 10, 3, 10, 10},
      {-2.5, 4, -1, -2, 0, 0},
  };
  for (const row_t& row : rows) {
    SCOPED_TRACE(row.dp);
    act::consumption_so consumed;
    consumed.dp = row.dp;
    consumed.mp = row.mp;
    consumed.mp_max = row.mp_max;
    play_suborder(consumed, stage, tracks, timing);
    play();
    // Costs show at t0 = 0.1, which is frame 3, so 6 frames are enough.
    frame_when([] { return false; }, 6);
    EXPECT_EQ(cockpit.dp_value, row.shown_dp);
    EXPECT_EQ(cockpit.mp_gauge->mp, row.shown_mp);
    EXPECT_EQ(cockpit.mp_gauge->max_mp, row.shown_max);
    EXPECT_EQ(cockpit.player_gauge->max_hp, 10) << "HP left alone";
    start = std::make_shared<tobiro::driver::dummy_t>();
    tracks = act::make_tracks(stage, start);
  }
}

TEST_F(ActionSubOrders, CostsInHpMoveThePlayersGauge)
{
  cockpit.setup_gauges(1, 1, {10.0, 5, 5}, {10.0, 20, 20}, 1);
  act::consumption_so consumed;
  consumed.hp = 6.0;
  consumed.hp_max = 12.0;
  play_suborder(consumed, stage, tracks, timing);
  play();
  frame_when([] { return false; }, 6);
  EXPECT_EQ(cockpit.player_gauge->max_hp, 12);
}

TEST_F(ActionSubOrders, TwoAlertsOnStartOneEffectAndAnOffWithoutOneDoesNothing)
{
  act::show_alert_so off;
  off.switch_on = false;
  play_suborder(off, stage, tracks, timing);
  act::show_alert_so first;
  act::show_alert_so second;
  play();
  frame_when([] { return false; }, 8);
  EXPECT_TRUE(cockpit.alert.expired());
  start = std::make_shared<tobiro::driver::dummy_t>();
  tracks = act::make_tracks(stage, start);
  play_suborder(first, stage, tracks, timing);
  play_suborder(second, stage, tracks, timing);
  std::vector<const void*> seen;
  play();
  frame_when(
      [&] {
        // Notes an alert only when its address differs from the last one seen. The lock is dropped
        // within the frame, so the check does not keep the alert alive.
        if (const auto alert = cockpit.alert.lock(); alert && (seen.empty() || seen.back() != alert.get()))
          seen.push_back(alert.get());
        return false;
      },
      12);
  // Two entries would mean that the second sub-order replaced the running alert; none would mean
  // that no alert started.
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(ActionSubOrders, OnlyACockpitGaugeWithLevelsGainedShowsTheLevelUpEffect)
{
  struct row_t {
    const char* name;
    std::uint32_t side;
    std::int32_t gained;
    bool effect;
  };
  const row_t rows[] = {
      {"the player gaining a level", 0x1, 1, true},
      {"the player at the same level", 0x1, 0, false},
      {"an enemy gaining a level", 0x100, 2, false},
  };
  for (const row_t& row : rows) {
    SCOPED_TRACE(row.name);
    // The sound record is shared by the rows, so each starts with an empty one.
    sounds.lines.clear();
    act::show_levelup_t levelup;
    levelup.side = row.side;
    levelup.unit = 4;
    levelup.levels_gained = row.gained;
    levelup.level = 7;
    play_suborder(levelup, stage, tracks, timing);
    play();
    // The effect is due at t8, frame 30; 40 frames leave room for it and make silence meaningful
    // in the rows without one.
    frame_when([] { return false; }, 40);
    EXPECT_EQ(sounds.lines == std::vector<std::string>{"se076 1.000000"}, row.effect);
    start = std::make_shared<tobiro::driver::dummy_t>();
    tracks = act::make_tracks(stage, start);
  }
}

TEST_F(ActionSubOrders, TheTimeStopHoldsItsScreenOnlyWhileTimeStandsStill)
{
  auto system = tobiro::pre_shared::make<tobiro::battle::system_t>(false, false);
  act::the_world_so world;
  // A plain pointer: the system must outlive the sub-order's commands.
  world.system = system.get();
  system->conditions().stw = 3;
  play_suborder(world, stage, tracks, timing);
  play();
  EXPECT_GE(frame_when([&] { return system->conditions().stw_token != nullptr; }, 30), 0);
  EXPECT_FALSE(layer.raw->invert.expired()) << "inverted while the battle holds the token";
  // Both the count and the token go. The battle's token is what keeps the screen inverted, so the
  // inversion ends within two frames.
  system->conditions().stw.reset();
  system->conditions().stw_token.reset();
  frame_when([] { return false; }, 2);
  EXPECT_TRUE(layer.raw->invert.expired());

  start = std::make_shared<tobiro::driver::dummy_t>();
  tracks = act::make_tracks(stage, start);
  play_suborder(world, stage, tracks, timing);
  play();
  // Past the motion's end on frame 21. With no count left, the same sub-order must neither make a
  // token nor invert the screen.
  frame_when([] { return false; }, 30);
  EXPECT_FALSE(system->conditions().stw_token) << "time runs again: nothing holds the screen";
  EXPECT_TRUE(layer.raw->invert.expired());
}

TEST_F(ActionSubOrders, WarnedEntriesPopUpAfterTheMotion)
{
  struct popups_t : act::entry_popups_t {
    void show(tobiro::Interface::interface_t&, const std::vector<tobiro::battle::action_entry_t>& entries) override
    {
      shown.push_back(entries.size());
    }
    std::vector<std::size_t> shown;
  } popups;
  // Declared after popups, so the recorder is uninstalled before it is destroyed.
  const scoped_install<act::entry_popups_t> installed(act::entry_popups(), popups);
  act::consumption_so consumed;
  consumed.entries = std::make_shared<std::vector<tobiro::battle::action_entry_t>>(2);
  play_suborder(consumed, stage, tracks, timing);
  play();
  const int shown = frame_when([&] { return !popups.shown.empty(); });
  // 0.7 + 0.25 = 0.95 s, or 28.5 frames, hence 29 with one frame of tolerance.
  EXPECT_NEAR(shown, 29, 1) << "a quarter second after the motion's end";
  EXPECT_EQ(popups.shown, std::vector<std::size_t>{2});
}

TEST_F(ActionSubOrders, OnlyTheFirstRevealOfAUseSoundsATenthAfterTheHit)
{
  struct row_t {
    const char* name;
    bool ignite, first;
    std::vector<std::string> sounds;
  };
  const row_t rows[] = {
      {"the first reveal", true, true, {"sb050 1.000000"}},
      {"a later reveal", true, false, {}},
      {"a first hide", false, true, {}},
  };
  for (const row_t& row : rows) {
    SCOPED_TRACE(row.name);
    sounds.lines.clear();
    act::ignite_actor_t reveal;
    reveal.unit = 5;
    reveal.ignite = row.ignite;
    reveal.with_sound = row.first;
    play_suborder(reveal, stage, tracks, timing);
    // The index runs on from row to row, so the delay is measured from here: 0.2 + 0.1 = 0.3 s, or
    // 9 frames.
    const int played = frame_index;
    play();
    // In the silent rows this plays all 20 frames, so the empty record is checked after the sound
    // would have been due.
    const int sounded = frame_when([&] { return !sounds.lines.empty(); }, 20);
    EXPECT_EQ(sounds.lines, row.sounds);
    if (!row.sounds.empty()) EXPECT_NEAR(sounded - played, 9, 1) << "0.3 s: the hit and a tenth";
    start = std::make_shared<tobiro::driver::dummy_t>();
    tracks = act::make_tracks(stage, start);
  }
}

TEST_F(ActionSubOrders, AListEraseReleasesItsObjectAtTheHitEvenWithoutUnits)
{
  auto held = std::make_shared<int>(0);
  const std::weak_ptr<int> watched = held;
  act::erase_actors_t nobody;
  // Moved in, so no strong reference stays in the test and the weak one expires with the release.
  nobody.held = std::move(held);
  act::erase_actors_t two;
  two.units = {5, 6};
  two.smoke_size = 2;
  play_suborder(nobody, stage, tracks, timing);
  play_suborder(two, stage, tracks, timing);
  // Building the commands empties the field; from here the object's life hangs on the commands,
  // not on the sub-order.
  EXPECT_FALSE(nobody.held) << "moved out to the release";
  play();
  const int released = frame_when([&] { return watched.expired(); });
  ASSERT_GE(released, 0);
  // The condition is tested before a frame is played, so equality means both actors were already
  // gone on the frame that released the object.
  EXPECT_EQ(frame_when([&] { return !impl.find_actor(5) && !impl.find_actor(6); }, 2), released)
      << "both leave together at the hit";
}

}  // namespace
