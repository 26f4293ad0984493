/*
 * Drives end_of_turn_steps, and then update_view_scope_orders by itself, on a small map and checks
 * the orders, counters and view notes that come out. A fake world sits in the service slot, so
 * spawns and reservation ticks are only counted, while the tests set the floor record, conditions
 * and registry directly. State carries over between runs: orders pile up and the player keeps its
 * scope token, so a test that wants to see a fresh order clears the list or drops the token first.
 * The view tests add a recorder for the rooms and distances that the view rules note.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "battle/act/actor_suborders.h"
#include "battle/act/screen_orders.h"
#include "battle/act/stage_orders.h"
#include "battle/logic/actions/use_order.h"
#include "battle/logic/step_board.h"
#include "battle/turn/views/view_scope.h"
#include "battle/turn/procedure/world_services.h"
#include "battle/turn/procedure/world_steps.h"
#include "battle/unit/battle_memory.h"
#include "battle/unit/enemy_unit.h"
#include "game_data/records/floor_records.h"
#include "game_data/store/game_data_store.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle::turn;
using namespace battle_kit;
namespace unit = tobiro::battle::unit;

// A unit whose sight the test sets.
struct sighted_unit_t : test_unit_t {
  using test_unit_t::test_unit_t;
  unit::sight_t sight_range() const override { return sight; }
  // The first value is the distance, the second marks unlimited sight; {3, false} is limited to 3.
  unit::sight_t sight{3, false};
};

// Spawns the set units and counts what the steps asked for.
struct fake_world_t : world_services_t {
  bool spawning_enabled(battle::system_t&) override { return enabled; }
  std::vector<std::shared_ptr<battle::unit_t>> spawn_enemies(battle::system_t&, horizontal_t<int> at, std::int32_t mode,
                                                             std::int32_t count) override
  {
    // A timed spawn names no cell and asks for one unit, so another position, mode or count fails
    // the running test.
    EXPECT_EQ(at, battle::no_position);
    EXPECT_EQ(mode, 4);
    EXPECT_EQ(count, 1);
    ++spawns;
    // An empty result still counts as an attempt, which separates a spawn that was tried from one
    // that gave units.
    return made;
  }
  void tick_reservations(battle::system_t&, act::order_list_t&, const std::weak_ptr<unit::unit_t>&) override
  {
    ++ticks;
  }

  bool enabled = true;
  std::vector<std::shared_ptr<battle::unit_t>> made;
  int spawns = 0;
  int ticks = 0;
};

// Gives the first order of the type, or null if there is none. The list keeps ownership, so the
// pointer dies when orders is cleared.
template <class order_t>
const order_t* find_order(const act::order_list_t& orders)
{
  for (const auto& order : orders)
    if (const auto* found = dynamic_cast<const order_t*>(order.get())) return found;
  return nullptr;
}

class WorldSteps : public range_kit::StepBoard {
 protected:
  void SetUp() override
  {
    StepBoard::SetUp();
    // A room on the left, a corridor on the right.
    system = &board_with_doorways({"##########", "#0000    #", "#0000    #", "##########"});
    // The system is pointed at this copy of the record, so a later write to floor counts from the
    // next run on without being installed again.
    if (system->strata.floor_state().record) floor = *system->strata.floor_state().record;
    // Interval 10 means that turn 10 tries a spawn and turn 3 does not. The two equal bytes fix
    // the population limit at 3.
    floor.turn_word88 = 10;
    floor.battle_byte86 = 3;
    floor.battle_byte87 = 3;
    system->strata.floor_state_for_change().record = &floor;
    player = put_player({6, 1});
  }

  std::shared_ptr<sighted_unit_t> put_player(horizontal_t<int> at)
  {
    auto made = std::make_shared<sighted_unit_t>(unit::make_unit_init(
        system, serial, seeds, *data::find_unitinf(race_fighter), at, 4, battle::type_word_player));
    made->type = battle::unit_type_player;
    // The population limit counts what is in units(), so the player takes one of the places.
    system->registry.units()[made->id] = made;
    system->registry.keep_player(made);
    return made;
  }

  // One run of the steps with the player, no action and no actor.
  void run(bool short_turn = false, unit::unit_t* who = nullptr)
  {
    // A null who falls back to the fixture's player, so a test without any player has to call
    // end_of_turn_steps itself.
    end_of_turn_steps(*system, who ? who : player.get(), orders, nullptr, actor, short_turn, view_refresh);
  }

  battle::system_t* system = nullptr;
  info::floorinf_t floor{};
  std::shared_ptr<sighted_unit_t> player;
  std::weak_ptr<unit::unit_t> actor;
  act::order_list_t orders;
  std::int32_t view_refresh = 0;
  fake_world_t world;
  // Has to stay below world: members are destroyed in reverse order, so the installation ends
  // before the fake does.
  scoped_install<world_services_t> use_world{world_services(), world};
};

// The alert's factor lengthens the interval, and haste halves both interval and turn count,
// rounding down. Interval 10 with factor 0.5 becomes 15, which divides 30 but not 20; hasted, 15
// becomes 7 and turn 28 becomes 14, so a spawn is tried. An interval of zero or less gives no try.
TEST_F(WorldSteps, SpawningIsTriedWhenTheStretchedIntervalDividesTheNpcTurns)
{
  const auto hasted = put_player({7, 1});
  hasted->add_passives(passive_27_zero);
  struct case_t {
    std::int16_t interval;
    float alert_factor;  // 0: no alert
    bool hasted;
    std::uint32_t npc_turns;
    bool tried;
  };
  for (const case_t c : {case_t{10, 0.5f, false, 30, true},
                         {10, 0.5f, false, 20, false},
                         {10, 0.0f, false, 20, true},
                         {10, 0.5f, true, 28, true},   // t 14, n 7
                         {10, 0.0f, true, 11, true},   // t 5, n 5
                         {10, 0.0f, true, 15, false},  // t 7, n 5
                         {1, 0.0f, true, 7, true},     // a halved interval of 1 stays 1
                         {0, 0.0f, false, 10, false},
                         {-5, 0.0f, false, 10, false}}) {
    floor.turn_word88 = static_cast<std::uint16_t>(c.interval);
    // Dropped first so that one case's factor cannot stretch the interval of the next.
    system->conditions().alert.reset();
    if (c.alert_factor > 0.0f) system->conditions().alert = battle::condition_record_t{5, c.alert_factor, 0};
    system->turns.block().npc_turn_count = c.npc_turns;
    world.spawns = 0;
    run(false, c.hasted ? hasted.get() : player.get());
    EXPECT_EQ(world.spawns, c.tried ? 1 : 0) << "interval " << c.interval << " alert " << c.alert_factor << " hasted "
                                             << c.hasted << " turn " << c.npc_turns;
  }
  world.enabled = false;
  world.spawns = 0;
  // An interval of 1 divides any turn count, so the interval cannot be what holds the spawn back.
  floor.turn_word88 = 1;
  run();
  EXPECT_EQ(world.spawns, 0) << "a floor without spawning never spawns";
}

// The turn count stays at 10 through all the runs, so the interval keeps allowing a spawn and the
// population decides. The player and two enemies make 3, which a limit of 3 still admits; a fourth
// unit is too many.
TEST_F(WorldSteps, ThePopulationLimitStopsSpawningAndAnEqualRangeDrawsNothing)
{
  system->turns.block().npc_turn_count = 10;
  // Comparing the stream's state reveals a draw even if the number drawn would have given the same
  // limit.
  const std::uint32_t stream_before = data::dungeon_section_get().streams[0].state;
  put(*system, {2, 1}, battle::type_word_enemy);
  put(*system, {3, 1}, battle::type_word_enemy);
  run();
  EXPECT_EQ(world.spawns, 1) << "three units within a limit of three";
  EXPECT_EQ(data::dungeon_section_get().streams[0].state, stream_before) << "lower limit equal to upper: no draw";

  put(*system, {2, 2}, battle::type_word_enemy);
  run();
  EXPECT_EQ(world.spawns, 1) << "four units exceed the limit";

  // Factor 0 leaves the interval at 10, and the bonus of 1 lifts the limit to 4, so four units fit
  // again.
  system->conditions().alert = battle::condition_record_t{5, 0.0f, 1};
  run();
  EXPECT_EQ(world.spawns, 2) << "the alert's bonus raises the limit";

  system->conditions().alert.reset();
  // With a range of 2 to 6 the outcome depends on the draw, so only the stream is checked and not
  // the spawn count.
  floor.battle_byte86 = 2;
  floor.battle_byte87 = 6;
  run();
  EXPECT_NE(data::dungeon_section_get().streams[0].state, stream_before) << "a range draws from the dungeon's stream";

  // The byte holds 255. With no units left, a limit of 255 would admit a spawn, so the expected
  // zero shows that it is read as -1.
  floor.battle_byte86 = static_cast<std::uint8_t>(-1);
  floor.battle_byte87 = static_cast<std::uint8_t>(-1);
  world.spawns = 0;
  system->registry.units().clear();
  run();
  EXPECT_EQ(world.spawns, 0) << "a negative limit ends spawning";
}

// The spawn asks for a view refresh and the same call serves it, which is why a scope order is
// present while view_refresh is 0 again.
TEST_F(WorldSteps, ASpawnedUnitEntersAfterTheActorAndTheViewIsUpdatedInTheSameTurn)
{
  system->turns.block().npc_turn_count = 10;
  const auto enemy = put(*system, {2, 2}, battle::type_word_enemy);
  // Taken out of the registry so that it arrives as a newcomer. The pointers held here keep it
  // alive, since the order refers to its source only weakly.
  system->registry.units().erase(enemy->id);
  world.made = {enemy};
  const auto acting = put(*system, {3, 1}, battle::type_word_enemy);
  actor = acting;
  run();
  const auto* entry = find_order<act::add_unit_actor_t>(orders);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->source.lock(), enemy);
  EXPECT_EQ(entry->unit, acting->id) << "anchored after the current actor";
  EXPECT_FALSE(act::after_all(*entry));
  EXPECT_EQ(entry->entry, 1);
  EXPECT_EQ(entry->cell_x, 2);
  EXPECT_EQ(entry->cell_y, 2);
  EXPECT_EQ(view_refresh, 0);
  const auto* scope = find_order<act::scope_t>(orders);
  ASSERT_NE(scope, nullptr) << "the player in the corridor sees by distance";
  EXPECT_EQ(scope->unit, player->id);
  // The order tracks the token weakly; the player's own pointer is what keeps the token alive.
  EXPECT_EQ(scope->owner.lock(), player->pc->scope_token);

  // This destroys the orders, so entry and scope must not be used below.
  orders.clear();
  world.made.clear();
  run();
  EXPECT_EQ(find_order<act::add_unit_actor_t>(orders), nullptr);
  EXPECT_EQ(find_order<act::scope_t>(orders), nullptr) << "an empty spawn asks for no view update";
}

// A short turn and stopped time each leave out spawning, reservation ticks and the alert's
// countdown together. The alert has 1 turn left, so it is gone if the world ran and still set if
// it was skipped.
TEST_F(WorldSteps, ShortTurnsAndStoppedTimeSkipTheWorldButNotTheView)
{
  struct case_t {
    bool short_turn;
    bool time_stopped;
    bool world_runs;
  };
  for (const case_t c : {case_t{true, false, false}, {false, true, false}, {false, false, true}}) {
    system->turns.block().npc_turn_count = 10;
    system->conditions().alert = battle::condition_record_t{1, 0.0f, 0};
    system->conditions().stw.reset();
    if (c.time_stopped) system->conditions().stw = 3;
    // Without its token the player needs a new one in each case; a token left from the previous
    // case, made for the same range, could leave the list without a scope order.
    player->pc.reset();
    // Assigning in place keeps the installed object the same while its counters go back to zero.
    world = {};
    orders.clear();
    // -1 asks for a refresh, and 0 means that it has been served.
    view_refresh = -1;
    run(c.short_turn);
    EXPECT_EQ(world.spawns, c.world_runs ? 1 : 0) << c.short_turn << c.time_stopped;
    EXPECT_EQ(world.ticks, c.world_runs ? 1 : 0) << c.short_turn << c.time_stopped;
    EXPECT_EQ(system->conditions().alert.has_value(), !c.world_runs) << c.short_turn << c.time_stopped;
    EXPECT_EQ(view_refresh, 0);
    EXPECT_NE(find_order<act::scope_t>(orders), nullptr) << "the view still refreshes";
  }
}

// Given an action, the steps put the scope change among its suborders and not in the turn's list.
// The short turn keeps the world out of the result.
TEST_F(WorldSteps, AnAskedRefreshShowsWithinThePlayersActionWhenThereIsOne)
{
  // The player stands in the corridor, so its view scope begins.
  const auto action = std::make_shared<act::action_t>();
  view_refresh = -1;
  system->turns.block().npc_turn_count = 3;
  end_of_turn_steps(*system, player.get(), orders, action, actor, true, view_refresh);
  EXPECT_EQ(view_refresh, 0);
  EXPECT_EQ(find_order<act::scope_t>(orders), nullptr);
  std::size_t scopes = 0;
  for (const auto& sub : action->suborders) scopes += dynamic_cast<const act::scope_so*>(sub.get()) != nullptr;
  EXPECT_EQ(scopes, 1u);
}

// The request stays at -1, so a later call that has a player can still serve it.
TEST_F(WorldSteps, WithoutAPlayerTheViewStepsWaitAndTheRefreshStaysAsked)
{
  view_refresh = -1;
  system->turns.block().npc_turn_count = 3;
  end_of_turn_steps(*system, nullptr, orders, nullptr, actor, false, view_refresh);
  EXPECT_EQ(view_refresh, -1);
  EXPECT_EQ(find_order<act::scope_t>(orders), nullptr);
}

TEST_F(WorldSteps, EndingAlertForgetsTheEnemiesRoutesAndEndingSilenceShowsEveryUnitsConditions)
{
  system->turns.block().npc_turn_count = 3;
  // Comes from the unit maker because the test needs an enemy_unit_t with a route queue; the
  // reference cast throws for another class.
  auto made = battle::unit_maker()->make_enemy(*system, *data::find_unitinf(race_enemy), {2, 1}, 4, 1,
                                               battle::type_word_enemy, std::array<std::uint32_t, 4>{1, 2, 3, 4});
  system->registry.units()[made->id] = made;
  auto& enemy = dynamic_cast<unit::enemy_unit_t&>(*made);
  enemy.ai_memory().queue = {12, 13};
  // Two turns are left: the first run brings the alert to 1 and keeps the queue, the second ends
  // it and empties the queue.
  system->conditions().alert = battle::condition_record_t{2, 0.0f, 0};
  run();
  EXPECT_EQ(enemy.ai_memory().queue.size(), 2u) << "the alert still lasts";
  run();
  EXPECT_TRUE(enemy.ai_memory().queue.empty());

  orders.clear();
  // One turn is left, so a single run ends the silence and gives one condition order per
  // registered unit.
  system->conditions().anacoustic = battle::condition_record_t{1, 0.0f, 0};
  run();
  std::size_t conditions = 0;
  for (const auto& order : orders) conditions += dynamic_cast<act::actor_condition_t*>(order.get()) != nullptr;
  EXPECT_EQ(conditions, system->registry.units().size());
}

// Records what the view rules were asked to note.
struct recording_recorder_t : null_view_recorder_t {
  // Room and set are stored in the same call, so equal indexes in rooms and forced_sets belong
  // together.
  void note_room(battle::system_t&, unit::unit_t&, std::int32_t, std::set<std::int32_t> forced, std::int32_t room,
                 logic::scoped_t&) override
  {
    rooms.push_back(room);
    forced_sets.push_back(std::move(forced));
  }
  void note_all_sighted(battle::system_t&, unit::unit_t&, std::int32_t cells, logic::scoped_t&) override
  {
    sighted.push_back(cells);
  }
  std::vector<std::int32_t> rooms;
  std::vector<std::set<std::int32_t>> forced_sets;
  std::vector<std::int32_t> sighted;
};

class ViewScope : public WorldSteps {
 protected:
  std::int32_t cell(horizontal_t<int> at) { return static_cast<std::int32_t>(grid_no_of(at)); }
  // Counts the whole list, including orders from earlier calls, until a test clears it.
  std::size_t scopes() const
  {
    std::size_t n = 0;
    for (const auto& order : orders) n += dynamic_cast<act::scope_t*>(order.get()) != nullptr;
    return n;
  }
  recording_recorder_t recorder;
  scoped_install<view_recorder_t> use_recorder{view_recorder(), recorder};
};

// The token is a shared number that holds the range it was made for. Range 3 twice keeps it, range
// 4 replaces it, and limited sight in a room drops it.
TEST_F(ViewScope, TheCorridorKeepsOneTokenUntilTheRangeChangesOrARoomIsEntered)
{
  update_view_scope_orders(orders, *player, cell({6, 1}), {3, false}, false, false);
  ASSERT_EQ(scopes(), 1u);
  // Held weakly, so that watching the token does not itself keep it alive.
  const std::weak_ptr<std::uint32_t> first = player->pc->scope_token;
  const auto* scope = find_order<act::scope_t>(orders);
  EXPECT_EQ(scope->unit, 0) << "a scope order that is not instant names no unit";
  EXPECT_TRUE(act::after_all(*scope));
  EXPECT_EQ(recorder.sighted, std::vector<std::int32_t>{3});

  update_view_scope_orders(orders, *player, cell({7, 1}), {3, false}, false, false);
  EXPECT_EQ(scopes(), 1u) << "the same range keeps the token";

  update_view_scope_orders(orders, *player, cell({7, 1}), {4, false}, true, false);
  EXPECT_EQ(scopes(), 2u) << "a new range makes a new token";
  EXPECT_EQ(*player->pc->scope_token, 4u);
  // Searched from the back, because find_order would return the first call's order, which is still
  // in the list.
  const act::scope_t* latest = nullptr;
  for (auto it = orders.rbegin(); it != orders.rend() && !latest; ++it) latest = dynamic_cast<act::scope_t*>(it->get());
  ASSERT_NE(latest, nullptr);
  EXPECT_EQ(latest->unit, player->id) << "an instant scope order is anchored at the player";

  orders.clear();
  const std::weak_ptr<std::uint32_t> second = player->pc->scope_token;
  // The view follows the cell passed in: the test never moves the player from {6, 1}, yet this
  // call looks from inside room 0.
  update_view_scope_orders(orders, *player, cell({2, 1}), {4, false}, false, false);
  EXPECT_EQ(player->pc->scope_token, nullptr) << "limited sight in a room gives the token up";
  EXPECT_EQ(recorder.rooms, std::vector<std::int32_t>{0});
  EXPECT_FALSE(second.expired()) << "the view's orders keep the given-up token until they run";
  orders.clear();
  EXPECT_TRUE(second.expired());
  EXPECT_TRUE(first.expired());
}

// The player holds no scope token here. In the corridor test a token was held, and the plain call
// into the room did note it.
TEST_F(ViewScope, StayingInARoomNotesItOnlyWhenInstantOrForced)
{
  struct case_t {
    bool instant;
    bool forced;
    bool noted;
  };
  for (const case_t c : {case_t{false, false, false}, {true, false, true}, {false, true, true}}) {
    recorder.rooms.clear();
    update_view_scope_orders(orders, *player, cell({2, 2}), {3, false}, c.instant, c.forced);
    EXPECT_EQ(recorder.rooms.size(), c.noted ? 1u : 0u) << c.instant << c.forced;
  }
  EXPECT_EQ(scopes(), 0u);
}

// The set is handed over once. The plain call does not look at the room and leaves 7 and 9
// waiting, the first instant call takes both, and the second finds none.
TEST_F(ViewScope, TheForcedUnitsGoToTheFirstLookAtTheRoomOnly)
{
  player->pc = std::make_shared<logic::pc_t>();
  player->pc->forced_visible = {7, 9};
  update_view_scope_orders(orders, *player, cell({2, 2}), {3, false}, false, false);
  EXPECT_TRUE(recorder.forced_sets.empty());
  EXPECT_EQ(player->pc->forced_visible.size(), 2u) << "kept while the room is not looked at";

  update_view_scope_orders(orders, *player, cell({2, 2}), {3, false}, true, false);
  update_view_scope_orders(orders, *player, cell({2, 2}), {3, false}, true, false);
  ASSERT_EQ(recorder.forced_sets.size(), 2u);
  EXPECT_EQ(recorder.forced_sets[0], (std::set<std::int32_t>{7, 9}));
  EXPECT_TRUE(recorder.forced_sets[1].empty()) << "the room's rule took them";
  EXPECT_TRUE(player->pc->forced_visible.empty());
}

// Two of the cells lie in the corridor and two in the room. The distance rule serves all four, so
// no room is noted, and only the first call has to make a token.
TEST_F(ViewScope, UnlimitedSightMakesTheTokenOnceAndKeepsItEverywhere)
{
  for (const horizontal_t<int> at : {horizontal_t<int>{6, 1}, {2, 1}, {3, 2}, {7, 2}})
    update_view_scope_orders(orders, *player, cell(at), {0, true}, false, false);
  EXPECT_EQ(scopes(), 1u);
  EXPECT_NE(player->pc->scope_token, nullptr);
  EXPECT_EQ(recorder.sighted.size(), 4u);
  EXPECT_TRUE(recorder.rooms.empty());
}

}  // namespace
