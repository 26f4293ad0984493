/*
 * Checks what a step leaves behind once a unit has moved: the remembered route and doorways, the
 * aura and scope orders, the recorded views of npcs and the sighting answers. The first fixture
 * draws one room with two doorways and registers a player with limited sight. Tests put a unit on
 * its new cell, then call a step function with the cell it left. Detection and view recording are
 * reached through replaceable services, so a test that watches them installs a double for its own
 * scope. Route, trail and detection state carry over between the calls of a test, so their order
 * matters.
 */
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "battle/act/screen_orders.h"
#include "battle/act/actor_suborders.h"
#include "battle/act/stage_orders.h"
#include "battle/logic/actions/use_order.h"
#include "battle/logic/step_board.h"
#include "battle/turn/ai/enemy_memory.h"
#include "battle/turn/views/detection_rule.h"
#include "battle/turn/procedure/player_view_refresh.h"
#include "battle/turn/procedure/step_bookkeeping.h"
#include "battle/unit/enemy_unit.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/player_passives.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle::turn;
using namespace battle_kit;
namespace unit = tobiro::battle::unit;

// A fixed range of two cells makes the expected results independent of any unit record: in the
// room the player sees the room, while on a doorway cell it sees by distance and a scope order
// appears.
struct sighted_unit_t : test_unit_t {
  using test_unit_t::test_unit_t;
  unit::sight_t sight_range() const override { return {2, false}; }
};

// Turns every unit's detection on at its first decision.
struct switching_detection_t : detection_rule_t {
  bool update_detection(unit::unit_t& unit, const std::function<void(bool)>& changed) override
  {
    // The set insert decides: the first call for a unit id reports a change and returns true, a
    // repeated call for that id returns false without calling back. A test can therefore tell a
    // second look at the same unit from a first one.
    if (!decided.insert(unit.id).second) return false;
    changed(true);
    return true;
  }
  std::set<std::int32_t> decided;
};

// Keeps what the step code reports, in call order, so a test can count the notes as well as read
// them. The lists grow until a test clears them.
struct recording_recorder_t : null_view_recorder_t {
  void note_sighted(battle::system_t&, unit::unit_t&, unit::unit_t& npc, std::int32_t cells, logic::scoped_t&) override
  {
    sighted.push_back({npc.id, cells});
  }
  void note_shown(unit::unit_t& npc, bool seen, logic::scoped_t&) override { shown.push_back({npc.id, seen}); }
  void note_room(battle::system_t&, unit::unit_t&, std::int32_t, std::set<std::int32_t>, std::int32_t room,
                 logic::scoped_t&) override
  {
    rooms.push_back(room);
  }
  std::vector<std::int32_t> rooms;
  std::vector<std::pair<std::int32_t, std::int32_t>> sighted;
  std::vector<std::pair<std::int32_t, bool>> shown;
};

// Counts by dynamic_cast, so an order of a type derived from order_t counts too. Each successful
// cast adds one through the bool-to-integer conversion.
template <class order_t>
std::size_t count_of(const act::order_list_t& orders)
{
  std::size_t n = 0;
  for (const auto& order : orders) n += dynamic_cast<const order_t*>(order.get()) != nullptr;
  return n;
}

// The same count for the sub-orders held by one action, which are a separate family of types from
// the free-standing orders.
template <class suborder_t>
std::size_t count_in(const act::action_t& action)
{
  std::size_t n = 0;
  for (const auto& suborder : action.suborders) n += dynamic_cast<const suborder_t*>(suborder.get()) != nullptr;
  return n;
}

// Holds the board, the player and one order list for the step tests. The room spans x 1 to 7 and y
// 1 to 4; the player starts on {4, 1}, directly below the north doorway at {4, 0}, so a single
// step takes it out of the room.
class StepBookkeeping : public range_kit::StepBoard {
 protected:
  void SetUp() override
  {
    StepBoard::SetUp();
    // A room of seven by four with doorways on its north and west sides.
    system = &board_with_doorways({"#### ####", "#0000000#", "#0000000#", " 0000000#", "#0000000#", "#########"},
                                  {north_door, west_door});
    // Built by hand instead of through the unit maker, so that the player is a sighted_unit_t and
    // its sight_range() override applies.
    player = std::make_shared<sighted_unit_t>(unit::make_unit_init(
        system, serial, seeds, *data::find_unitinf(race_fighter), {4, 1}, 4, battle::type_word_player));
    player->type = battle::unit_type_player;
    system->registry.units()[player->id] = player;
    // The player is entered twice: in the unit map like other units, and as the registry's kept
    // player, which gives the npc tests a player to judge the view from although they pass none
    // in.
    system->registry.keep_player(player);
  }

  static std::int32_t cell(horizontal_t<int> at) { return static_cast<std::int32_t>(grid_no_of(at)); }

  // Moves the player and runs its bookkeeping; the cell it left.
  std::int32_t step_player(horizontal_t<int> to)
  {
    // The old cell has to be read before set_position(); afterwards area() gives the new one and
    // the step would look like standing still.
    const std::int32_t from = cell({player->area().left, player->area().top});
    player->set_position(to);
    player_step(*player, cell(to), from, player->sight_range(), [](bool) {});
    return from;
  }

  std::shared_ptr<unit::enemy_unit_t> enemy_at(horizontal_t<int> at)
  {
    // The maker supplies a real enemy_unit_t, whose ai_memory() the tests read. The seed words are
    // fixed so that repeated runs build the same enemy, and the enemy is registered because the
    // player's step reaches it through the system.
    auto made = battle::unit_maker()->make_enemy(*system, *data::find_unitinf(race_enemy), at, 4, 1,
                                                 battle::type_word_enemy, std::array<std::uint32_t, 4>{1, 2, 3, 4});
    system->registry.units()[made->id] = made;
    return std::dynamic_pointer_cast<unit::enemy_unit_t>(made);
  }

  static constexpr horizontal_t<int> north_door{4, 0};
  static constexpr horizontal_t<int> west_door{0, 3};
  battle::system_t* system = nullptr;
  std::shared_ptr<sighted_unit_t> player;
  act::order_list_t orders;
};

TEST_F(StepBookkeeping, TheRouteKeepsEightDistinctCellsNewestFirstAndCanStartAfresh)
{
  // Ten cells are walked, {1, 2} to {7, 2} and then {7, 3} back to {5, 3}. With room for eight,
  // the two oldest, {1, 2} and {2, 2}, drop off the back of the queue.
  for (int x = 1; x <= 7; ++x) step_player({x, 2});
  for (int x = 7; x >= 5; --x) step_player({x, 3});
  const std::deque<std::int32_t> expected{cell({5, 3}), cell({6, 3}), cell({7, 3}), cell({7, 2}),
                                          cell({6, 2}), cell({5, 2}), cell({4, 2}), cell({3, 2})};
  EXPECT_EQ(player->pc->queue, expected);
  EXPECT_TRUE(player->pc->route_fresh);

  // {6, 3} is already second in the queue. It is moved, not added again, so {5, 3} slides to
  // second place and the size stays at eight.
  step_player({6, 3});
  EXPECT_EQ(player->pc->queue.front(), cell({6, 3})) << "a remembered cell moves to the front";
  EXPECT_EQ(player->pc->queue.size(), 8u);
  step_player({6, 3});
  EXPECT_EQ(player->pc->queue.front(), cell({6, 3}));
  EXPECT_EQ(player->pc->queue[1], cell({5, 3})) << "standing still pushes nothing new";

  // A reset turn equal to the current turn empties the route before the new cell goes in, so {5,
  // 4} is left alone. The request is then used up: route_reset_turn returns to -1 and
  // route_reset_seen keeps the 17.
  system->turns.block().turn_count = 17;
  player->pc->route_reset_turn = 17;
  step_player({5, 4});
  EXPECT_EQ(player->pc->queue, std::deque<std::int32_t>{cell({5, 4})});
  EXPECT_EQ(player->pc->route_reset_turn, -1);
  EXPECT_EQ(player->pc->route_reset_seen, 17);
}

// One enemy shares the room and one stands on the north doorway. When the player leaves by the
// north, the enemy still inside gets the west doorway in its trail; the doorway the player took is
// left out.
TEST_F(StepBookkeeping, LeavingARoomRecordsTheDoorwayAndTellsTheEnemiesLeftTheOtherWaysOut)
{
  const auto inside = enemy_at({2, 2});
  const auto outside = enemy_at({4, 0});
  step_player({3, 1});
  EXPECT_EQ(player->pc->exit_doorway, -1);
  EXPECT_TRUE(inside->ai_memory().trail.empty()) << "a step inside the room tells nobody";
  // The enemy on the doorway leaves the registry before the player steps onto that same cell.
  system->registry.units().erase(outside->id);
  step_player(north_door);
  EXPECT_EQ(player->pc->exit_doorway, cell(north_door));
  EXPECT_EQ(inside->ai_memory().trail, std::deque<std::int32_t>{cell(west_door)});
}

TEST_F(StepBookkeeping, AnNpcEnteringARoomThroughADoorwayRemembersIt)
{
  const auto enemy = enemy_at(north_door);
  struct case_t {
    horizontal_t<int> from, to;
    // Expected trail length after the step. The cases share one enemy and its memory, so the
    // numbers are running totals: the last case expects 1 because walking out through the doorway
    // adds nothing to the entry already there.
    std::size_t trail;
  };
  for (const case_t c : {case_t{{4, 1}, {4, 2}, 0}, {north_door, {4, 1}, 1}, {{4, 1}, north_door, 1}}) {
    // npc_step_orders() is given just the cell that was left, so the unit must already stand on
    // its new cell.
    enemy->set_position(c.to);
    npc_step_orders(orders, *enemy, cell(c.from), false);
    EXPECT_EQ(enemy->ai_memory().trail.size(), c.trail) << c.from.x << c.from.y;
  }
  EXPECT_EQ(enemy->ai_memory().trail.front(), cell(north_door));
  EXPECT_EQ(enemy->ai_memory().queue.front(), cell(north_door)) << "the route follows the npc too";
}

TEST_F(StepBookkeeping, ThePlayersStepShowsDetectionMovesTheBogeyAndUpdatesTheView)
{
  // Declared before the install that refers to it: locals are destroyed in reverse order, so the
  // rule is uninstalled while the double still exists.
  switching_detection_t detection;
  scoped_install<detection_rule_t> use{detection_rule(), detection};
  auto bogey = std::make_shared<stand_in_unit_t>();
  system->party.set_bogey(bogey);
  const std::int32_t from = cell({4, 1});
  player->set_position(north_door);
  // The new cell comes before the old one in the arguments. The detection change must lead the
  // list, and stepping onto the doorway adds a scope order behind it, hence at least two orders.
  player_step_orders(orders, *player, cell(north_door), from, false, true);
  ASSERT_GE(orders.size(), 2u);
  const auto* aura = dynamic_cast<act::change_aura_t*>(orders.front().get());
  ASSERT_NE(aura, nullptr);
  EXPECT_EQ(aura->unit, player->id);
  EXPECT_EQ(aura->aura_value.kind, 2);
  EXPECT_TRUE(aura->aura_flag);
  EXPECT_EQ(bogey->cell, north_door);
  EXPECT_EQ(count_of<act::scope_t>(orders), 1u) << "the corridor is seen by distance";
}

// A refresh looks at detection itself and then runs the player's step in place, which looks again.
// The double answers just the first look, so one aura order in the first refresh and none in the
// second shows that a change is not emitted twice. The route still receives the player's cell.
TEST_F(StepBookkeeping, ARefreshShowsADetectionChangeOnceAndLooksAtThePlayersRoomEachTime)
{
  switching_detection_t detection;
  scoped_install<detection_rule_t> use_detection{detection_rule(), detection};
  recording_recorder_t recorder;
  scoped_install<view_recorder_t> use_recorder{view_recorder(), recorder};

  const act::order_list_t first = player_view_refresh_orders(*player);
  ASSERT_FALSE(first.empty());
  EXPECT_NE(dynamic_cast<act::change_aura_t*>(first.front().get()), nullptr);
  EXPECT_EQ(count_of<act::change_aura_t>(first), 1u) << "the step's own look finds the state unchanged";
  EXPECT_EQ(count_of<act::scope_t>(first), 0u) << "limited sight in a room needs no scope";
  EXPECT_EQ(player->pc->queue.front(), cell({4, 1}));

  const act::order_list_t second = player_view_refresh_orders(*player);
  EXPECT_EQ(count_of<act::change_aura_t>(second), 0u);
  EXPECT_EQ(recorder.rooms, (std::vector<std::int32_t>{0, 0})) << "the room is recorded although the player stayed";

  // With no system the refresh has to return an empty list instead of reaching for a battle. The
  // pointer is put back so that the fixture ends with the player as it was set up.
  battle::system_t* battle = std::exchange(player->system, nullptr);
  EXPECT_TRUE(player_view_refresh_orders(*player).empty()) << "outside a battle";
  player->system = battle;
}

// The same bookkeeping, but written into an action as sub-orders. The first call has equal old and
// new cells: it still shows the detection change, yet leaves the enemy unalerted. The second is a
// real step out of the room.
TEST_F(StepBookkeeping, AStepInsideAnActionBecomesItsSubOrdersAndAlertsTheHostileNpcs)
{
  switching_detection_t detection;
  scoped_install<detection_rule_t> use{detection_rule(), detection};
  const auto enemy = enemy_at({6, 3});
  auto bogey = std::make_shared<stand_in_unit_t>();
  system->party.set_bogey(bogey);

  const std::int32_t from = cell({4, 1});
  act::action_t stay;
  player_step_action(stay, *player, from, from);
  EXPECT_FALSE(player_moved(enemy->ai_memory())) << "staying alerts nobody";
  ASSERT_FALSE(stay.suborders.empty());
  EXPECT_NE(dynamic_cast<act::change_aura_so*>(stay.suborders.front().get()), nullptr);

  act::action_t step;
  player->set_position(north_door);
  player_step_action(step, *player, cell(north_door), from);
  EXPECT_TRUE(player_moved(enemy->ai_memory()));
  EXPECT_EQ(bogey->cell, north_door);
  // The detection double already answered for this player during the stay, so the step has no aura
  // change left to show.
  EXPECT_EQ(count_in<act::change_aura_so>(step), 0u);
  EXPECT_EQ(count_in<act::scope_so>(step), 1u) << "the corridor is seen by distance";
  EXPECT_EQ(player->pc->queue.front(), cell(north_door));
}

// Staying within the room from {6, 3} to {6, 4} needs no note, since the player's view of the npc
// is the same before and after. Entering from the west doorway is noted, and so is a call whose
// old and new cells are equal.
TEST_F(StepBookkeeping, AnNpcStepRecordsThePlayersViewOfItByDistanceOrByRoom)
{
  recording_recorder_t recorder;
  scoped_install<view_recorder_t> use{view_recorder(), recorder};
  const auto enemy = enemy_at({6, 3});
  struct case_t {
    horizontal_t<int> from, to;
    bool noted;
  };
  // The player stands in the room: only a move into or out of it, or no
  // move at all, is recorded.
  for (const case_t c : {case_t{{6, 3}, {6, 4}, false}, {west_door, {1, 3}, true}, {{1, 3}, {1, 3}, true}}) {
    recorder.shown.clear();
    enemy->set_position(c.to);
    npc_step_orders(orders, *enemy, cell(c.from), true);
    EXPECT_EQ(recorder.shown.size(), c.noted ? 1u : 0u) << c.from.x << "," << c.from.y;
    if (c.noted) EXPECT_TRUE(recorder.shown.front().second) << "an npc in the player's room is seen";
  }
  EXPECT_TRUE(recorder.sighted.empty());

  // A fresh pc_t drops the room state left by the cases above, and its scope_token puts the player
  // in sight by distance. The npc, standing still on {1, 3}, then goes to note_sighted() with a
  // range of 2.
  player->pc = std::make_shared<logic::pc_t>();
  player->pc->scope_token = std::make_shared<std::uint32_t>(2);
  npc_step_orders(orders, *enemy, cell({1, 3}), true);
  ASSERT_EQ(recorder.sighted.size(), 1u) << "a player seeing by distance sights the npc";
  EXPECT_EQ(recorder.sighted.front(), (std::pair<std::int32_t, std::int32_t>{enemy->id, 2}));
}

TEST_F(StepBookkeeping, ALevelOneEnemyOutOfSightShowsOnAFloorThatRevealsEnemies)
{
  recording_recorder_t recorder;
  scoped_install<view_recorder_t> use{view_recorder(), recorder};
  // Far from the player and outside its room; its record is of level 1.
  const auto enemy = enemy_at(west_door);
  // The floor flags live in game data outside the fixture, so the old value is kept here and
  // written back at the end; otherwise the last case would leave enemies revealed for later tests.
  const std::uint32_t flags = data::dungeon_section_get().floor_flags;
  for (const bool reveals : {false, true}) {
    data::dungeon_section_for_change().floor_flags = reveals ? 0x02u : 0u;
    recorder.shown.clear();
    // Passing the enemy's own cell as the one it left makes this a step without a move, which gets
    // the view recorded in both cases. With bit 0x02 clear the note says unseen, with it set seen.
    npc_step_orders(orders, *enemy, cell(west_door), true);
    ASSERT_EQ(recorder.shown.size(), 1u);
    EXPECT_EQ(recorder.shown.front().second, reveals);
  }
  data::dungeon_section_for_change().floor_flags = flags;
}

// Three units share {2, 2} and one stands on {5, 2}. The flags are set on local copies of the
// records, so calm_under keeps an unflagged record although it was made from the same one as the
// jumpy units.
TEST_F(StepBookkeeping, ATramplingNpcQueuesWhoStepsWhenTrampledAndAnObjectUnitDropsTheObjectCells)
{
  const auto walker = enemy_at({2, 2});
  info::unitinf_t walker_record = *walker->record;
  walker_record.flags74 |= 0x01;
  walker_record.flags70 |= 0x02;
  walker->record = &walker_record;
  info::unitinf_t jumpy = *data::find_unitinf(race_enemy);
  jumpy.flags69 |= 0x40;
  const auto under = enemy_at({2, 2});
  under->record = &jumpy;
  const auto calm_under = enemy_at({2, 2});
  const auto jumpy_elsewhere = enemy_at({5, 2});
  jumpy_elsewhere->record = &jumpy;
  // The position is set again after the size has changed to 1, so that each unit is placed as a
  // one-cell unit and the walker covers nothing but {2, 2}.
  for (const auto& unit : {walker, under, calm_under, jumpy_elsewhere}) {
    unit->size = 1;
    unit->set_position({unit->area().left, unit->area().top});
  }
  // The cells are gathered beforehand and checked to be present; without that, finding none after
  // the step would prove nothing.
  system->population.marked_unit_cells();
  ASSERT_TRUE(system->population.has_marked_cells());

  npc_step_orders(orders, *walker, cell({1, 2}), false);
  ASSERT_TRUE(system->turns.has_immediate_steps());
  // Sharing the cell and carrying the flag are both needed: calm_under lacks the flag,
  // jumpy_elsewhere lacks the cell, and the walker does not queue itself.
  EXPECT_EQ(*system->turns.immediate_steps(), std::deque<std::int32_t>{under->id});
  EXPECT_FALSE(system->population.has_marked_cells()) << "the object cells are gathered again";
}

}  // namespace

// The player holds the sighting passives the case names; the answers the
// sighting callback got, or none when it was not called.
class StepSightings : public StepBookkeeping {
 protected:
  // Passive 152 switches on the first answer of the callback and passive 153 the second. The old
  // set is cleared so that a case starts from nothing, and the player cache is invalidated because
  // it could still answer from the previous passives.
  void hold_sighting_passives(bool seen_anew, bool sees_anew)
  {
    player->passives->clear();
    if (seen_anew) player->passives->emplace(152, std::pair{data::passive_t{9152, 0, &sighting_passive}, 1u});
    if (sees_anew) player->passives->emplace(153, std::pair{data::passive_t{9153, 0, &sighting_passive}, 1u});
    data::invalidate_player_cache();
  }

  // An empty result means that the callback was not called at all, which differs from being called
  // with two false answers.
  std::optional<std::pair<bool, bool>> player_sightings_of(horizontal_t<int> from, horizontal_t<int> to)
  {
    std::optional<std::pair<bool, bool>> answers;
    player->set_position(to);
    player_step(
        *player, cell(to), cell(from), player->sight_range(), [](bool) {},
        [&](bool seen_by_unit, bool sees_unit) {
          answers = std::pair{seen_by_unit, sees_unit};
        });
    return answers;
  }

  // An enemy standing on one cell.
  std::shared_ptr<unit::enemy_unit_t> one_cell_enemy_at(horizontal_t<int> at)
  {
    const auto enemy = enemy_at(at);
    enemy->size = 1;
    enemy->set_position(at);
    return enemy;
  }

  // The passives hold a pointer to this record, so it is a member and outlives the helper that
  // hands it out.
  info::passiveinf_t sighting_passive{};
};

// The cases all end on {4, 1} and differ in the cell left, the enemy's place and the passives
// held. An answer needs a held switch and a hostile unit that was out of sight before the step and
// is in sight after it.
TEST_F(StepSightings, ThePlayersStepAnswersOnlyTheSwitchesItHoldsAndOnlyForAHostileUnitSeenAnew)
{
  using answers_t = std::optional<std::pair<bool, bool>>;
  struct case_t {
    const char* what;
    bool seen_anew, sees_anew;
    horizontal_t<int> enemy, from;
    answers_t expected;
  };
  // From the north doorway (a corridor cell) into the room: an enemy in a
  // far corner comes into sight both ways; one in the doorway's column
  // was seen from the corridor already.
  const case_t cases[] = {
      {"both switches", true, true, {7, 4}, north_door, std::pair{true, true}},
      {"only the unit's sighting", true, false, {7, 4}, north_door, std::pair{true, false}},
      {"only the player's sighting", false, true, {7, 4}, north_door, std::pair{false, true}},
      {"no switch", false, false, {7, 4}, north_door, std::nullopt},
      {"seen from the corridor already", true, true, {4, 4}, north_door, std::nullopt},
      {"a step inside the room", true, true, {7, 4}, {3, 1}, std::nullopt},
      {"no step", true, true, {7, 4}, {4, 1}, std::nullopt},
  };
  for (const case_t& c : cases) {
    SCOPED_TRACE(c.what);
    const auto enemy = one_cell_enemy_at(c.enemy);
    hold_sighting_passives(c.seen_anew, c.sees_anew);
    player->set_position(c.from);
    EXPECT_EQ(player_sightings_of(c.from, {4, 1}), c.expected);
    // Comparing the sight before and after the step must not leave the player on its old cell.
    EXPECT_EQ(player->area().left, 4) << "the player stands where it stepped";
    EXPECT_EQ(player->area().top, 1);
    // The enemy is taken off the board so that it cannot be sighted in the next case.
    system->registry.units().erase(enemy->id);
  }
}

TEST_F(StepSightings, AnEnemyEnteringThePlayersRoomIsSeenAndSeesAnewButAValetNeverCounts)
{
  hold_sighting_passives(true, true);
  const auto enemy = one_cell_enemy_at({1, 3});
  std::optional<std::pair<bool, bool>> answers;
  const auto record = [&](bool seen_by_unit, bool sees_unit) { answers = std::pair{seen_by_unit, sees_unit}; };
  // The new cell comes first, then the one left. Coming from the west doorway the enemy was
  // outside the player's room, so both answers are true; coming from {2, 3} it was already in view
  // and the callback stays silent.
  npc_step_core(
      *enemy, cell({1, 3}), cell(west_door), false, [](logic::scoped_t&&) {}, [](bool) {}, record);
  EXPECT_EQ(answers, (std::optional<std::pair<bool, bool>>{std::pair{true, true}}));
  EXPECT_EQ(enemy->area().left, 1) << "the enemy stands where it stepped";

  answers.reset();
  npc_step_core(
      *enemy, cell({1, 3}), cell({2, 3}), false, [](logic::scoped_t&&) {}, [](bool) {}, record);
  EXPECT_FALSE(answers) << "seen in the room before the step too";

  // The valet repeats the very step that gave the enemy two answers, so the silence comes from its
  // side, not from its route.
  const auto valet = std::make_shared<sighted_unit_t>(unit::make_unit_init(
      system, serial, seeds, *data::find_unitinf(race_fighter), {1, 3}, 4, battle::type_word_valet));
  system->registry.units()[valet->id] = valet;
  npc_step_core(
      *valet, cell({1, 3}), cell(west_door), false, [](logic::scoped_t&&) {}, [](bool) {}, record);
  EXPECT_FALSE(answers) << "only hostile units are noticed";
}
