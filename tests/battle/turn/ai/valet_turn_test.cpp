/*
 * Plays turns of party valets on a small board and checks the result code, the cell the valet ends
 * on and what it remembers afterwards. The fixture builds the board and the player; valets join
 * the roster in the order they are made, and that order decides who follows whom. The last
 * attacker and the dungeon's use counters live outside the board, so they are reset for each case.
 * Loops over rows take the row's valet out of the registry and empty the chain before the next one
 * is made, since a valet left behind would lead its successor.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/logic/actions/pending_reactions.h"
#include "battle/logic/battle_memory_access.h"
#include "battle/logic/grid_queries.h"
#include "battle/logic/step_board.h"
#include "battle/turn/ai/valet_leader.h"
#include "battle/turn/ai/valet_memory.h"
#include "battle/turn/ai/valet_movement.h"
#include "battle/turn/ai/valet_turn.h"
#include "battle/turn/helpers/grid_geometry.h"
#include "battle/turn/procedure/step_bookkeeping.h"
#include "battle/turn/ai/unit_turns.h"
#include "battle/unit/hug.h"
#include "game_data/record_queries.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/dung2.h"
#include "game_data/store/game_data_store.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle::turn;
namespace act = tobiro::battle::act;
namespace logic = tobiro::battle::logic;
using range_kit::step_npc_t;

constexpr std::int32_t chooser_range = 0x22000390;

// Room 0 on the left; a corridor leaves it eastwards on row 2 and turns
// south at column 10.
class ValetTurn : public range_kit::StepBoard {
 protected:
  void SetUp() override
  {
    StepBoard::SetUp();
    // The pattern holds the single offset (0, -1), the cell straight to the north for a unit
    // facing 0. That is why the strikers below stand at (3, 2) with dir 0 and their enemy at (3,
    // 1).
    install({{std::to_string(chooser_range), fixture::tv_object{{"1", range_kit::plain(0, {0, -1})}}}});
    // Strings are rows from y = 0 and characters are columns from x = 0. The room covers x 1 to 6
    // and y 1 to 4; the corridor runs from (7, 2) to (10, 2) and then down to (10, 4).
    system = &board_with_doorways(
        {"############", "#000000#####", "#000000    #", "#000000### #", "#000000### #", "############"});
    player = put(*system, {2, 2}, battle::type_word_player);
    player->flags[0] = 0x01;
    system->registry.keep_player(player);
    logic::last_attacker().reset();
    data::dung2_t& uses = data::dung2_object();
    uses.per_use_flag = false;
    // Both counters start at the value a new valet is given as already seen, so no use looks new
    // until a case raises one of them.
    uses.fresh_use_counter = 7;
    uses.fresh_use_counter2 = 7;
    uses.destroy_cell_map();
  }

  void TearDown() override
  {
    // This shared pointer would otherwise keep a unit of the finished case alive after its board
    // is gone.
    logic::last_attacker().reset();
    StepBoard::TearDown();
  }

  // A valet behind the ones made before it.
  std::shared_ptr<step_npc_t> valet(horizontal_t<int> at, int race = battle_kit::race_fighter)
  {
    auto unit = put_npc(*system, at, battle::type_word_valet, race);
    unit->flags[0] = 0x02;
    // Registration puts the unit at the end of the line, so a case must make the leader before its
    // follower.
    system->register_unit(unit);
    logic::ai_t& ai = unit->ai_memory();
    use_serial_seen(ai) = use_serial2_seen(ai) = 7;
    // -1 means that no leader cell is remembered; 0 would not do, as it is a cell number.
    leader_cell(ai) = -1;
    return unit;
  }
  std::shared_ptr<step_npc_t> enemy(horizontal_t<int> at)
  {
    auto unit = put_npc(*system, at, battle::type_word_enemy);
    // The mark lets a case find and remove its enemies later. Enemies are not registered here; the
    // one case that wants an enemy in the line registers it itself.
    unit->flags[1] = 0x01;
    return unit;
  }

  static std::int32_t cell(horizontal_t<int> p) { return static_cast<std::int32_t>(grid_no_of(p)); }
  // The unit's recent cells, newest first, and whether it walked them in
  // this turn.
  static void walked(battle::unit::unit_t& unit, const std::vector<horizontal_t<int>>& cells, bool fresh = true)
  {
    logic::log_t& memory = logic::battle_memory(unit);
    memory.queue.clear();
    // The front of the queue is the newest cell, so the list is appended in the order given, while
    // a cell walked later has to be pushed to the front.
    for (const horizontal_t<int> p : cells) memory.queue.push_back(cell(p));
    memory.route_fresh = fresh;
  }

  std::int32_t turn(battle::unit::unit_t& unit, std::int32_t phase, std::int32_t mode = 0, bool may_act = true,
                    bool reacting = false)
  {
    // In the cases below -1 comes back after a step, 0 when the valet does nothing, and a positive
    // value when it strikes.
    return valet_turn({orders, none, unit, mode, player.get(), phase, may_act, true, reacting});
  }

  battle::system_t* system = nullptr;
  std::shared_ptr<battle_kit::test_unit_t> player;
  act::order_list_t orders;
  const std::shared_ptr<act::action_t> none;
};

TEST_F(ValetTurn, InCorridorsOnlyStraightNeighboursAreClose)
{
  struct case_t {
    const char* name;
    h_rect_t<int> leader;
    bool in_corridor;
    bool close;
  };
  // The right and bottom edges are exclusive, so this is the single cell (5, 5). A leader from x =
  // 7 leaves column 6 between them and is not close, while {6, 6, 8, 8} covers two cells each way
  // and counts as close even diagonally in a corridor.
  const h_rect_t<int> valet{5, 5, 6, 6};
  for (const case_t& c : {case_t{"diagonal in a room", {6, 6, 7, 7}, false, true},
                          {"diagonal in a corridor", {6, 6, 7, 7}, true, false},
                          {"in a row in a corridor", {6, 5, 7, 6}, true, true},
                          {"in a column in a corridor", {5, 4, 6, 5}, true, true},
                          {"a large leader diagonally in a corridor", {6, 6, 8, 8}, true, true},
                          {"two cells apart", {7, 5, 8, 6}, false, false}})
    EXPECT_EQ(valet_close_to(valet, c.leader, c.in_corridor), c.close) << c.name;
}

TEST_F(ValetTurn, RouteCellsAreTakenSixPerUnitOnceEachAndOnlyOnTheFloor)
{
  const auto ahead = valet({4, 2});
  // Made second, so that the other valet is ahead of it in the line and contributes its route
  // besides the player's.
  const auto follower = valet({6, 2});
  player->set_position({2, 3});
  logic::log_t& memory = logic::battle_memory(*ahead);
  // The seventh cell is past the six looked at; -1, a cell beyond the floor
  // and a repeated cell count among the six without being taken.
  memory.queue = {cell({4, 2}), -1,           static_cast<std::int32_t>(stratum::current_floor_cells()) + 3,
                  INT_MAX,      cell({4, 2}), cell({3, 2}),
                  cell({5, 3})};
  walked(*player, {{2, 3}, {3, 2}, {2, 2}});

  const route_cells_t cells = leaders_route_cells(*follower, *ahead, player.get());
  // Keyed by the way from (6, 2) through the cell to the unit that walked it.
  EXPECT_EQ(cells.from_valets, (route_cells_t::by_distance_t{{2, {{4, 2}}}, {4, {{3, 2}}}}));
  // The keys are sums of two distances counted in steps, diagonals included: (2, 3) is four from
  // (6, 2) and the player stands on it, 4 + 0 = 4; (2, 2) is four away and one more from the
  // player, 4 + 1 = 5.
  EXPECT_EQ(cells.from_player, (route_cells_t::by_distance_t{{4, {{2, 3}}}, {5, {{2, 2}}}}))
      << "(3, 2) was met first on the route of the valet ahead";
}

TEST_F(ValetTurn, ALeaderStillOnItsRememberedCellIsNotFollowed)
{
  struct case_t {
    const char* name;
    std::int32_t remembered;
    std::int32_t result;
    horizontal_t<int> ends_at;
  };
  for (const case_t& c :
       {case_t{"nothing remembered", -1, -1, {3, 2}},
        {"the leader stands where it stood", cell({3, 3}), 0, {4, 2}},
        {"the leader moved on", cell({3, 2}), -1, {3, 2}},
        {"a cell saved off the floor", std::int32_t(stratum::current_floor_cells()) + cell({3, 3}), -1, {3, 2}}}) {
    // Clearing the registry drops the player as well, so it is put back before the valet is made;
    // without it the valet would have nobody to follow.
    system->registry.units().clear();
    system->registry.chain() = {};
    system->registry.units()[player->id] = player;
    player->set_position({3, 3});
    walked(*player, {{3, 3}, {3, 2}});
    const auto follower = valet({4, 2});
    // A remembered cell holds the valet only if it is the very cell the leader occupies, here (3,
    // 3). The number beyond the floor has to count as no match, not be folded back onto (3, 3).
    leader_cell(follower->ai_memory()) = c.remembered;
    EXPECT_EQ(turn(*follower, 2), c.result) << c.name;
    EXPECT_EQ(follower->cell, c.ends_at) << c.name;
    // A turn that steps leaves the memory empty, even when it was set before. The new leader cell
    // is written by npc_step_orders, which this case does not call.
    EXPECT_EQ(leader_cell(follower->ai_memory()), c.result == 0 ? c.remembered : -1) << c.name;
  }
}

TEST_F(ValetTurn, AValetInAHoldNeitherFollowsNorMakesRoom)
{
  player->set_position({3, 3});
  walked(*player, {{3, 3}, {3, 2}});
  const auto follower = valet({4, 2});
  // The mere presence of a hug counts as a hold; its contents are left at their defaults.
  follower->hug = std::make_shared<battle::unit::hug_t>();
  EXPECT_EQ(turn(*follower, 2), 0);
  EXPECT_EQ(follower->cell, (horizontal_t<int>{4, 2}));
  EXPECT_TRUE(orders.empty());

  follower->hug.reset();
  EXPECT_EQ(turn(*follower, 2), -1) << "out of the hold it follows";
}

TEST_F(ValetTurn, AValetsStepRemembersWhereItsLeaderStood)
{
  player->set_position({3, 3});
  const auto ahead = valet({4, 2});
  const auto follower = valet({5, 2});
  for (const auto& [unit, leader_at] :
       {std::pair{ahead, horizontal_t<int>{3, 3}}, std::pair{follower, horizontal_t<int>{4, 2}}}) {
    // The cell passed is the one the unit comes from and differs from both expected values, so the
    // remembered cell must come from the leader's position: the player for the first valet, the
    // first valet for the second.
    npc_step_orders(orders, *unit, cell({6, 2}), false);
    EXPECT_EQ(leader_cell(unit->ai_memory()), cell(leader_at));
  }
  // This clears the mark set when the valet was made, leaving everything else about it the same.
  follower->flags[0] = 0;
  leader_cell(follower->ai_memory()) = -1;
  npc_step_orders(orders, *follower, cell({6, 2}), false);
  EXPECT_EQ(leader_cell(follower->ai_memory()), -1) << "only a valet that keeps to the party";
}

TEST_F(ValetTurn, AValetInAHoldGoesStraightToItsSkills)
{
  player->set_position({2, 3});
  walked(*player, {{2, 3}, {2, 2}});
  enemy({3, 1});
  for (const bool in_hold : {true, false}) {
    // The enemy is within its strike and the player's route is open to it, so both a skill and a
    // step are possible and the hold alone decides which comes first.
    const auto striker = valet({3, 2}, battle_kit::race_chooser);
    striker->dir = 0;
    if (in_hold) striker->hug = std::make_shared<battle::unit::hug_t>();
    const std::int32_t result = turn(*striker, 2);
    if (in_hold) {
      EXPECT_GT(result, 0) << "it strikes the enemy ahead";
      EXPECT_EQ(striker->cell, (horizontal_t<int>{3, 2}));
    } else {
      EXPECT_EQ(result, -1) << "out of a hold it follows the player first";
      EXPECT_EQ(striker->cell, (horizontal_t<int>{2, 2}));
    }
    system->registry.units().erase(striker->id);
    system->registry.chain() = {};
  }
}

TEST_F(ValetTurn, MakingRoomTriesDiagonalsFirstUnlessThePlayerFacesStraight)
{
  struct case_t {
    std::int32_t facing;
    std::uint64_t seed;
  };
  // Even directions are straight and odd ones diagonal: 0 is north, 2 east, 1 and 7 lie to either
  // side of north. Several seeds are used because the draw may change which direction is taken,
  // but not whether it is straight or diagonal.
  for (const case_t& c : {case_t{0, 11}, {0, 12}, {2, 13}, {1, 11}, {1, 12}, {7, 13}}) {
    system->registry.units().clear();
    system->registry.chain() = {};
    system->registry.units()[player->id] = player;
    player->set_position({3, 2});
    player->dir = c.facing;
    walked(*player, {{3, 2}}, false);
    // The valet shares the player's cell, and the player's route holds just that cell and is not
    // fresh, so the valet has no route to walk and can only make room.
    const auto stacked = valet({3, 2});
    stacked->ai_memory().rng0.set(c.seed);
    orders.clear();
    EXPECT_EQ(turn(*stacked, 2), -1) << c.facing;
    EXPECT_NE(stacked->cell, (horizontal_t<int>{3, 2})) << c.facing;
    // After the step dir is the direction walked, so its parity tells a diagonal step from a
    // straight one.
    EXPECT_EQ(stacked->dir % 2, c.facing % 2 == 0 ? 0 : 1) << "facing " << c.facing << " seed " << c.seed;
  }
}

TEST_F(ValetTurn, AValetBehindAFollowingValetSideStepsRatherThanOvertake)
{
  struct case_t {
    const char* name;
    std::vector<horizontal_t<int>> blocked;
    horizontal_t<int> ends_at;
  };
  // The direct step toward the player leads from (3, 2) to (2, 2), which is also on the route of
  // the valet ahead. The last row fills six of the eight neighbouring cells, leaving only (2, 2)
  // and the cell behind.
  for (const case_t& c :
       {case_t{"the side that comes first on a tie", {}, {2, 3}},
        {"the other side", {{2, 3}}, {2, 1}},
        {"no side step: the direct step after all", {{2, 3}, {2, 1}, {3, 3}, {3, 1}, {4, 3}, {4, 1}}, {2, 2}}}) {
    system->registry.units().clear();
    system->registry.chain() = {};
    system->registry.units()[player->id] = player;
    player->set_position({1, 2});
    walked(*player, {{1, 2}}, false);
    const auto ahead = valet({3, 2});
    walked(*ahead, {{3, 2}, {2, 2}});
    const auto behind = valet({3, 2});
    // The enemies serve as obstacles only; they occupy the cells that the row closes.
    for (const horizontal_t<int> p : c.blocked) enemy(p);
    EXPECT_EQ(turn(*behind, 2), -1) << c.name;
    EXPECT_EQ(behind->cell, c.ends_at) << c.name;
  }
}

TEST_F(ValetTurn, ARetreatStaysWhenStayingIsFarthestFromTheEnemies)
{
  const auto follower = valet({3, 2});
  struct case_t {
    const char* name;
    std::vector<horizontal_t<int>> enemies;
    horizontal_t<int> ends_at;
  };
  // The smallest distance to an enemy counts. With enemies at (1, 1) and (5, 2), staying at (3, 2)
  // gives 2 and 2, so 2, while (4, 2) gives 3 and 1, so 1, and the valet stays although the step
  // would gain on one of them.
  for (const case_t& c : {case_t{"the enemy lies ahead", {{6, 2}}, {3, 2}},
                          {"the enemy lies behind", {{1, 2}}, {4, 2}},
                          {"the nearest enemy decides", {{1, 1}, {5, 2}}, {3, 2}}}) {
    // Only units with the enemy mark go, so the player and the follower keep their places. The
    // iterator is taken from erase, since the erased one is no longer valid.
    for (auto it = system->registry.units().begin(); it != system->registry.units().end();)
      it = it->second->flags[1] ? system->registry.units().erase(it) : std::next(it);
    follower->set_position({3, 2});
    for (const horizontal_t<int> p : c.enemies) enemy(p);
    // The entries are built anew for each row because the call weighs and reorders them in place.
    // Direction -1 stands for staying.
    std::vector<step_entry_t> entries{step_entry(-1, {3, 2}), step_entry(2, {4, 2})};
    retreat_context_t retreat{*follower, follower->ai_memory(), orders, 0};
    const horizontal_t<int> stays{3, 2};
    EXPECT_EQ(retreat_step(retreat, entries), c.ends_at != stays) << c.name;
    EXPECT_EQ(follower->cell, c.ends_at) << c.name;
  }
}

TEST_F(ValetTurn, WithoutEnemiesTheRetreatTakesTheFirstCandidateOfItsShuffle)
{
  // The player starts on (2, 2), which is one of the candidate cells below, so it is moved out of
  // the way first.
  player->set_position({5, 4});
  const auto follower = valet({3, 2});
  for (const std::uint64_t seed : {1u, 2u, 3u, 4u}) {
    follower->set_position({3, 2});
    follower->ai_memory().rng0.set(seed);
    std::vector<step_entry_t> entries{step_entry(-1, {3, 2}), step_entry(2, {4, 2}), step_entry(6, {2, 2})};
    retreat_context_t retreat{*follower, follower->ai_memory(), orders, 0};
    const bool moved = retreat_step(retreat, entries);
    EXPECT_EQ(entries.front().weight, FLT_MAX);
    // With no enemy to measure against, the weights do not separate the candidates and the shuffle
    // decides. If the entry for staying comes first, the call reports no move.
    EXPECT_EQ(moved, entries.front().dir != -1) << seed;
    const horizontal_t<int> first{int(entries.front().x), int(entries.front().y)};
    EXPECT_EQ(follower->cell, first) << seed;
  }
}

TEST_F(ValetTurn, AFoeIsInReachOnlyOnFloorsOfTheAttackingKind)
{
  const auto striker = valet({3, 2}, battle_kit::race_chooser);
  striker->dir = 0;
  enemy({3, 1});
  for (const std::uint32_t kind : {3u, 2u, 0u}) {
    // The kind sits in the upper 16 bits of the word, so kind 3 is stored as 0x30000. The enemy
    // stays where it is throughout, and only the floor changes.
    system->strata.floor_state_for_change().word = kind << 16;
    EXPECT_EQ(foe_in_reach(*striker, {2, false}), kind == 3) << kind;
  }
}

TEST_F(ValetTurn, APlacementIsAnsweredOnceAndOnlyForAValetLeader)
{
  const auto ahead = valet({3, 3});
  const auto answering = valet({3, 2}, battle_kit::race_chooser);
  answering->dir = 0;
  enemy({3, 1});
  data::dung2_t& uses = data::dung2_object();
  uses.fresh_use_counter2 = 8;
  // The placement is filed under the leader's record id, so it is found only while that valet is
  // the leader.
  uses.set_cell(ahead->record->id, cell({3, 2}), 0);

  EXPECT_EQ(turn(*answering, 3, 0, false), 0) << "not in a second step";
  EXPECT_EQ(turn(*answering, 3, 0, true, true), 0) << "not after a reaction";
  // Raised to a number unlike the other counter, so that the two checks after the answer can tell
  // which counter was stored where.
  uses.fresh_use_counter = 20;
  EXPECT_NE(turn(*answering, 3), 0);
  EXPECT_EQ(use_serial_seen(answering->ai_memory()), 20);
  EXPECT_EQ(use_serial2_seen(answering->ai_memory()), 8);
  EXPECT_EQ(turn(*answering, 3), 0) << "the same placement is not answered twice";

  // Raising this counter alone is enough for a new answer; the other one still stands at 20, which
  // the valet has seen.
  uses.fresh_use_counter2 = 9;
  EXPECT_NE(turn(*answering, 3), 0);
  uses.fresh_use_counter2 = 10;
  uses.destroy_cell_map();
  EXPECT_EQ(turn(*answering, 3), 0) << "the leader has no placement";
  uses.set_cell(ahead->record->id, cell({3, 2}), 0);
  // The placement is back on the map but belongs to the fallen valet. The player now leads, and no
  // use of the player's is recorded.
  ahead->set_hp(0.0, false);
  EXPECT_EQ(turn(*answering, 3), 0) << "the player leads once the valet ahead is down";
}

TEST_F(ValetTurn, APlacementSavedOffTheFloorMovesNobody)
{
  const auto ahead = valet({3, 3});
  const auto answering = valet({3, 2}, battle_kit::race_chooser);
  answering->dir = 0;
  enemy({3, 1});
  data::dung2_t& uses = data::dung2_object();
  uses.fresh_use_counter2 = 8;
  // The number lies two past the first cell beyond the floor. The turn still counts as an answer
  // because the enemy to the north can be struck from where the valet stands.
  uses.set_cell(ahead->record->id, static_cast<std::int32_t>(stratum::current_floor_cells()) + 2, 0);
  EXPECT_NE(turn(*answering, 3), 0) << "the valet still answers the use";
  EXPECT_EQ(answering->cell, (horizontal_t<int>{3, 2}));
}

TEST_F(ValetTurn, ALostValetApproachesItsLeaderInTheLaterPhasesInRooms)
{
  struct case_t {
    const char* name;
    horizontal_t<int> from;
    std::int32_t phase;
    std::int32_t result;
  };
  player->set_position({1, 1});
  // An empty route leaves only the plain approach, so the result depends on the phase and the
  // place alone.
  walked(*player, {}, false);
  for (const case_t& c : {case_t{"in a room", {5, 4}, 2, -1},
                          {"in the first phase", {5, 4}, 0, 0},
                          {"in the second phase", {5, 4}, 1, 0},
                          {"in a corridor", {10, 4}, 2, 0}}) {
    const auto lost = valet(c.from);
    EXPECT_EQ(turn(*lost, c.phase), c.result) << c.name;
    const horizontal_t<int> to = lost->cell;
    // The expected result doubles as the change in distance to the player at (1, 1). From (5, 4)
    // the distance is 4, and -1 makes it 3; in the corridor it is 9 and stays 9.
    EXPECT_EQ(std::max(std::abs(to.x - 1), std::abs(to.y - 1)),
              std::max(std::abs(c.from.x - 1), std::abs(c.from.y - 1)) + c.result)
        << c.name;
    system->registry.units().erase(lost->id);
    system->registry.chain() = {};
  }
}

TEST_F(ValetTurn, InACorridorTheValetWalksThePlayersRoute)
{
  player->set_position({7, 2});
  walked(*player, {{7, 2}, {8, 2}, {9, 2}});
  // It stands just south of the bend. The route cell (9, 2) touches it diagonally, but (9, 3) is
  // wall, so the first turn goes north to (10, 2) and the second west to (9, 2). The same valet
  // plays both turns.
  const auto follower = valet({10, 3});
  EXPECT_EQ(turn(*follower, 2), -1);
  EXPECT_EQ(follower->cell, (horizontal_t<int>{10, 2})) << "toward the newest cell it can reach";
  EXPECT_EQ(turn(*follower, 2), -1);
  EXPECT_EQ(follower->cell, (horizontal_t<int>{9, 2}));
}

TEST_F(ValetTurn, BesideItsLeaderAValetStepsWhereItsAttackReachesAnEnemy)
{
  struct case_t {
    const char* name;
    std::uint32_t command;
    bool with_record;
    horizontal_t<int> ends_at;
  };
  player->pc = std::make_shared<logic::pc_t>();
  player->set_position({2, 3});
  // The valet's attack reaches the cell north of it: this enemy from (2, 2).
  enemy({2, 1});
  // The guard at (3, 3) is beside the player already, so it need not move to keep up. Stepping to
  // (2, 2) keeps it beside the player and puts the enemy at (2, 1) directly to its north.
  for (const case_t& c :
       {case_t{"after a plain step", 0, false, {2, 2}},
        {"while the player stands still", 0x10000082, false, {3, 3}},
        {"while the player uses a skill", std::uint32_t(battle_kit::skill_chooser_a), true, {3, 3}}}) {
    player->pc->last_command.id = c.command;
    // The record is set only for the skill row; the other commands are told apart by their id
    // alone.
    player->pc->last_command.record = c.with_record ? data::find_skillinf(battle_kit::skill_chooser_a) : nullptr;
    const auto guard = valet({3, 3}, battle_kit::race_chooser);
    turn(*guard, 2);
    EXPECT_EQ(guard->cell, c.ends_at) << c.name;
    system->registry.units().erase(guard->id);
    system->registry.chain() = {};
  }
}

TEST_F(ValetTurn, ANegativeHoldKeptBySlownessEndsTheCallBeforeAnySkill)
{
  struct case_t {
    const char* name;
    bool slowed;
    std::int32_t hold;
    bool strikes;
    std::int32_t hold_after;
  };
  enemy({3, 1});
  for (const case_t& c : {case_t{"a slowed valet waits", true, -1, false, -1},
                          {"a slowed valet on its turn", true, 1, true, 1},
                          {"the hold is dropped without slowness", false, -1, true, 0}}) {
    const auto striker = valet({3, 2}, battle_kit::race_chooser);
    striker->dir = 0;
    if (c.slowed) striker->add_passives(1005);
    // A hold of -1 ends the call only while the valet is slowed, and then stays at -1. Without
    // slowness it is set to 0 and the valet strikes within the same call; a hold of 1 neither
    // blocks the strike nor changes.
    logic::battle_memory(*striker).counter = c.hold;
    EXPECT_EQ(turn(*striker, 2) > 0, c.strikes) << c.name;
    EXPECT_EQ(logic::battle_memory(*striker).counter, c.hold_after) << c.name;
    system->registry.units().erase(striker->id);
    system->registry.chain() = {};
  }
}

TEST_F(ValetTurn, WithUnlimitedSightAValetStrollsInsteadOfFollowing)
{
  player->set_position({1, 2});
  walked(*player, {{1, 2}, {2, 2}});
  for (const bool unlimited : {false, true}) {
    const auto stroller = valet({4, 2});
    // Direction 2 is east, away from the player at (1, 2). Both passes return -1, so only the cell
    // shows whether the valet strolled to (5, 2) or followed to (3, 2).
    stroller->dir = 2;
    if (unlimited) stroller->add_passives(603979823);
    EXPECT_EQ(turn(*stroller, 2), -1) << unlimited;
    const horizontal_t<int> expected = unlimited ? horizontal_t<int>{5, 2} : horizontal_t<int>{3, 2};
    EXPECT_EQ(stroller->cell, expected) << (unlimited ? "its facing is tried first"
                                                      : "it heads along the player's route");
    system->registry.units().erase(stroller->id);
    system->registry.chain() = {};
  }
}

TEST_F(ValetTurn, AValetFollowsTheNearestValetAheadElseThePlayer)
{
  const auto first = valet({1, 1});
  const auto foe = enemy({2, 1});
  // Registered between the valets, so that the search from the last valet has to pass over an
  // enemy and a fallen valet before it reaches the first.
  system->register_unit(foe);
  const auto down = valet({3, 1});
  down->set_hp(0.0, false);
  const auto last = valet({4, 1});
  // Made without the valet helper, so it is on the board but has no place in the line.
  const auto outsider = put_npc(*system, {5, 1}, battle::type_word_valet);
  outsider->type = battle::unit_type_valet;
  const auto attacker = enemy({6, 1});
  struct case_t {
    const char* name;
    const battle::unit_t* unit;
    // The flags are, in order: the player must be alive, a valet must be alive, and the last
    // attacker may take the player's place. A valet found ahead is preferred to that attacker.
    leader_query_t query;
    bool player_down;
    bool attacked;
    const battle::unit_t* leader;
  };
  for (const case_t& c :
       {case_t{"the living valet ahead", last.get(), {true, true, false}, false, false, first.get()},
        {"a fallen valet too when asked", last.get(), {true, false, false}, false, false, down.get()},
        {"the first valet follows the player", first.get(), {true, true, false}, false, false, player.get()},
        {"nobody when the player must live", first.get(), {true, true, false}, true, false, nullptr},
        {"the fallen player otherwise", first.get(), {false, true, false}, true, false, player.get()},
        {"the attacker in the player's place", first.get(), {true, true, true}, false, true, attacker.get()},
        {"a valet ahead before the attacker", last.get(), {true, true, true}, false, true, first.get()},
        {"a unit outside the roster follows the player",
         outsider.get(),
         {true, true, false},
         false,
         false,
         player.get()}}) {
    // Both the player's health and the attacker are set for each row, so no row depends on the one
    // before it.
    player->hp_value = c.player_down ? 0.0 : 100.0;
    logic::last_attacker() = c.attacked ? std::shared_ptr<battle::unit::unit_t>(attacker) : nullptr;
    EXPECT_EQ(leader_of(*c.unit, c.query).get(), c.leader) << c.name;
  }
}

TEST_F(ValetTurn, ABlockedValetInACorridorFallsBackToAPlainApproachOnlyWithoutARouteOfItsOwn)
{
  player->set_position({9, 2});
  enemy({10, 2});
  for (const bool own_route : {false, true}) {
    // At (10, 3) the way north is held by the enemy on the bend, which leaves only the dead end at
    // (10, 4). That step leads away from the player, and a valet with a route of its own does not
    // take it.
    const auto blocked = valet({10, 3});
    if (own_route) blocked->ai_memory().ai_queue = {cell({10, 3})};
    approach_context_t approach{*blocked, *player, orders, 0, 2, blocked->ai_memory(), player.get()};
    EXPECT_EQ(approach_leader(approach, false), own_route ? 0 : -1) << own_route;
    const horizontal_t<int> expected = own_route ? horizontal_t<int>{10, 3} : horizontal_t<int>{10, 4};
    EXPECT_EQ(blocked->cell, expected) << (own_route ? "its route holds it" : "it takes the only step there is");
    system->registry.units().erase(blocked->id);
    system->registry.chain() = {};
  }
}

TEST_F(ValetTurn, AValetKeepingNearItsLeaderMovesAwayFromTheEnemyBesideIt)
{
  player->set_position({3, 2});
  enemy({6, 2});
  // Within one step of (4, 2), the cells beside the player with x = 3 are three from the enemy at
  // (6, 2), while those with x = 4 are two away. Both (3, 1) and (3, 3) qualify, so only x is
  // checked.
  for (const bool keeps_near : {true, false}) {
    const auto keeper = valet({4, 2});
    if (keeps_near) keeper->add_passives(603979797);
    turn(*keeper, 2);
    EXPECT_EQ(keeper->cell.x, keeps_near ? 3 : 4) << "the cells beside the player farthest from the enemy";
    EXPECT_TRUE(rect_adjacent(keeper->area(), player->area())) << keeps_near;
    system->registry.units().erase(keeper->id);
    system->registry.chain() = {};
  }
}

TEST_F(ValetTurn, AFreshPlacementOfThePlayerSendsAValetStraightToItsSkills)
{
  struct case_t {
    const char* name;
    bool recorded;
    std::int32_t serial;
    bool reacting;
    horizontal_t<int> ends_at;
  };
  player->set_position({3, 3});
  walked(*player, {{3, 3}, {3, 2}});
  data::dung2_t& uses = data::dung2_object();
  for (const case_t& c : {case_t{"a fresh placement", true, 8, false, {4, 2}},
                          {"a placement answered already", true, 7, false, {3, 2}},
                          {"no placement recorded", false, 8, false, {3, 2}},
                          {"after a reaction", true, 8, true, {3, 2}}}) {
    uses.per_use_flag = c.recorded;
    uses.fresh_use_counter = c.serial;
    // A new valet has seen serial 7, so the 8 in the last row is unanswered again and only the
    // reaction keeps it from counting. Where the placement counts, the valet does not step onto
    // the route at (3, 2).
    const auto follower = valet({4, 2});
    turn(*follower, 2, 0, true, c.reacting);
    EXPECT_EQ(follower->cell, c.ends_at) << c.name;
    system->registry.units().erase(follower->id);
    system->registry.chain() = {};
  }
}

// The player walks out of the corridor into the room with three valets
// behind it; every valet step is booked as the turn procedure books it.
TEST_F(ValetTurn, ThreeValetsFollowThePlayerIntoARoomAndReplayTheSameWay)
{
  const std::vector<horizontal_t<int>> walk{{10, 3}, {10, 2}, {9, 2}, {8, 2}, {7, 2}, {6, 2}, {5, 2}, {4, 2}, {4, 3}};
  player->set_position({10, 4});
  // All three start on the player's own cell at the end of the corridor and have to spread out
  // along the way.
  std::vector<std::shared_ptr<step_npc_t>> party{valet({10, 4}), valet({10, 4}), valet({10, 4})};
  std::vector<logic::generator_t> streams;
  // The generator states are copied before the first run, because the turns advance them and the
  // second run must begin from the same ones.
  for (const auto& v : party) streams.push_back(v->ai_memory().rng0);

  const auto run = [&] {
    player->set_position({10, 4});
    logic::battle_memory(*player).queue = {cell({10, 4})};
    for (std::size_t i = 0; i < party.size(); ++i) {
      party[i]->set_position({10, 4});
      logic::ai_t& ai = party[i]->ai_memory();
      ai.rng0 = streams[i];
      ai.queue.clear();
      // A leader cell kept from the previous run could hold a valet in place, so it is cleared
      // together with the position, the stream and the route.
      leader_cell(ai) = -1;
    }
    std::vector<std::string> trace;
    // The walk has nine cells; in the four turns after it the player stands still at (4, 3), which
    // gives the valets time to close up.
    for (std::size_t t = 0; t < walk.size() + 4; ++t) {
      logic::battle_memory(*player).reset();
      // The resets come before the player's new cell is noted, so that the fresh mark set below is
      // still there when the valets look at it.
      for (const auto& v : party) v->ai_memory().reset();
      if (t < walk.size()) {
        player->set_position(walk[t]);
        logic::log_t& memory = logic::battle_memory(*player);
        memory.queue.push_front(cell(walk[t]));
        memory.route_fresh = true;
      }
      // The valets act in the order of the line, so each one sees the unit it follows already
      // moved in this round.
      for (const auto& v : party) {
        const std::int32_t from = cell(v->cell);
        const std::int32_t result = turn(*v, 2);
        // The starting cell has to be read before the turn changes it. Only a real step is booked,
        // and the booking is what makes the valet remember where its leader stood.
        if (v->cell != grid_point_of(stratum::grid_no(from))) npc_step_orders(orders, *v, from, false);
        trace.push_back(std::to_string(result) + "@" + std::to_string(v->cell.x) + "," + std::to_string(v->cell.y));
      }
    }
    return trace;
  };
  const std::vector<std::string> first = run();
  EXPECT_EQ(run(), first) << "the same streams make the same decisions";

  // The second run has just ended, so these checks see its final positions. The player's cell goes
  // into the set first, so a valet standing on the player fails as well as two valets sharing a
  // cell.
  std::set<std::pair<int, int>> taken{{player->cell.x, player->cell.y}};
  for (const auto& v : party) {
    EXPECT_FALSE(logic::is_wall_cell(system->floor(), v->cell));
    EXPECT_TRUE(taken.insert({v->cell.x, v->cell.y}).second) << "every unit on a cell of its own";
    EXPECT_LE(std::max(std::abs(v->cell.x - 4), std::abs(v->cell.y - 3)), 3) << "the party caught up";
  }
}

}  // namespace
