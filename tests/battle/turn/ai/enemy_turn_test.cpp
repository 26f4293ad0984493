/*
 * Checks how an enemy decides its turn: the patrol arithmetic by itself first, then whole turns on
 * a small board. A turn runs against a recording engine installed as the skill service, which
 * notes requests and answers from a script, so the tests read the outcome from the requests, the
 * orders, the enemy's cell and its AI memory. That memory is often written by hand before a turn,
 * and some of its entries carry npc turn numbers, measured against the block's count, which set-up
 * makes 10. Rows of a table share one board, so they undo or depend on what earlier rows left.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/act/hud_orders.h"
#include "battle/logic/engine/step_primitives.h"
#include "battle/logic/step_board.h"
#include "battle/system/battle_system.h"
#include "battle/turn/ai/enemy_memory.h"
#include "battle/turn/ai/enemy_patrol.h"
#include "battle/turn/ai/enemy_turn.h"
#include "battle/turn/helpers/grid_geometry.h"
#include "battle/turn/ai/turn_skill_uses.h"
#include "battle/turn/ai/unit_turns.h"
#include "battle/unit/enemy_unit.h"
#include "foundation/service_slot.h"
#include "game_data/store/game_data_store.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle::turn;
namespace unit = tobiro::battle::unit;
namespace logic = tobiro::battle::logic;
namespace act = tobiro::battle::act;

constexpr std::uint32_t boss_enemy = 0x300;
// The record of value 0, which holds an enemy back in phase one. The next one carries a value, and
// the enemy's side and money then decide.
constexpr std::int32_t passive_waits = 1252;
constexpr std::int32_t passive_waits_with_value = 1253;
constexpr std::int32_t passive_plain_attack = 1294;
constexpr std::int32_t plain_attack = 0x22000001;

// ---------------------------------------------------------------- patrol

TEST(EnemyPatrol, TheGoalIsTheNextQuarterOfTheRoom)
{
  // A room of 8 by 6 from (2, 1): its middle is (6, 4); the quarters lie
  // at x 4 or 8 and y 2 or 5 before the offsets.
  const h_rect_t<int> room{2, 1, 10, 7};
  // d1 moves the goal along x and d2 along y: (8, 2) with -1 and 1 becomes (7, 3). The sign of
  // patrol gives the way round.
  struct row_t {
    horizontal_t<int> at;
    std::int32_t patrol;
    std::int32_t d1, d2;
    horizontal_t<int> goal;
  };
  for (const row_t& row : {
           // A positive patrol: top-left -> top-right -> bottom-right ->
           // bottom-left -> top-left.
           row_t{{3, 2}, 5, 0, 0, {8, 2}},
           row_t{{8, 2}, 5, 0, 0, {8, 5}},
           row_t{{8, 5}, 5, 0, 0, {4, 5}},
           row_t{{3, 5}, 5, 0, 0, {4, 2}},
           // A negative patrol goes the other way round.
           row_t{{3, 2}, -5, 0, 0, {4, 5}},
           row_t{{3, 5}, -5, 0, 0, {8, 5}},
           row_t{{8, 5}, -5, 0, 0, {8, 2}},
           row_t{{8, 2}, -5, 0, 0, {4, 2}},
           // The middle itself counts as the lower-right quarter.
           row_t{{6, 4}, 5, 0, 0, {4, 5}},
           // Offsets move the goal a cell either way.
           row_t{{3, 2}, 5, -1, 1, {7, 3}},
           row_t{{3, 2}, 5, 1, -1, {9, 1}},
       }) {
    EXPECT_EQ(patrol_goal_at(room, row.at, row.patrol, row.d1, row.d2), row.goal)
        << row.at.x << "," << row.at.y << " patrol " << row.patrol;
  }
  // In a room of one row and one column the goal cannot leave the room.
  const h_rect_t<int> cell{5, 5, 6, 6};
  for (const std::int32_t d : {-1, 1}) EXPECT_EQ(patrol_goal_at(cell, {5, 5}, 3, d, d), (horizontal_t<int>{5, 5}));
  // A goal on the lower half may not fall below the first cell.
  EXPECT_EQ(patrol_goal_at({0, 0, 3, 3}, {2, 2}, -4, -1, -1), (horizontal_t<int>{1, 0}));
}

TEST(EnemyPatrol, APatrolLastsTenToThirtyTurnsEitherWayRound)
{
  std::set<std::int32_t> seen;
  for (std::uint64_t seed = 1; seed <= 400; ++seed) {
    logic::generator_t rng;
    rng.set(seed * 0x9E3779B97F4A7C15ull);
    // Copied before the draw, so that the second draw starts from the same state; equal values
    // afterwards show that both used up the generator alike.
    logic::generator_t copy = rng;
    const std::int32_t turns = draw_patrol_turns(false, rng);
    ASSERT_GE(std::abs(turns), 10);
    ASSERT_LE(std::abs(turns), 30);
    seen.insert(turns);
    EXPECT_EQ(draw_patrol_turns(false, copy), turns) << "a restored generator repeats the patrol";
    EXPECT_EQ(copy.value(), rng.value());
    EXPECT_EQ(std::abs(draw_patrol_turns(true, rng)), 1);
  }
  // Ten to thirty in both signs makes 42 values, so 400 seeds are enough to meet both ends of
  // each.
  EXPECT_TRUE(seen.count(10) && seen.count(30) && seen.count(-10) && seen.count(-30));
}

TEST(EnemyPatrol, BlockedDirectionsAreTriedOutwardFromTheFacing)
{
  // The order steps outward modulo 8, the lower side first: from 5 it goes 5, 4, 6, 3, 7, 2, then
  // 8 wrapped to 0, and last the opposite 1. A facing outside 0 to 7 gives an empty list.
  EXPECT_EQ(blocked_direction_order(0), (std::vector<std::int32_t>{0, 7, 1, 6, 2, 5, 3, 4}));
  EXPECT_EQ(blocked_direction_order(5), (std::vector<std::int32_t>{5, 4, 6, 3, 7, 2, 0, 1}));
  EXPECT_TRUE(blocked_direction_order(-1).empty());
  EXPECT_TRUE(blocked_direction_order(8).empty());
}

// ------------------------------------------------------------ the turn

// Records the engine calls of the enemy turn and answers them from a
// script.
struct recording_engine_t : null_turn_skill_uses_t {
  std::int32_t enemy_use_skill(act::order_list_t&, const std::shared_ptr<act::action_t>&, unit::unit_t&, unit::unit_t*,
                               const enemy_use_request_t& request) override
  {
    requests.push_back(request);
    // With no answer left it returns 0, meaning that no skill was used, and the turn goes on.
    return use_answers.empty() ? 0 : take(use_answers);
  }
  std::int32_t execute_skill_once(act::order_list_t&, const std::shared_ptr<act::action_t>&, unit::unit_t& unit,
                                  unit::unit_t& target, const info::skillinf_t& skill, bool) override
  {
    executed.push_back({unit.id, target.id, skill.skill_id});
    return execute_answer;
  }
  static std::int32_t take(std::vector<std::int32_t>& answers)
  {
    const std::int32_t a = answers.front();
    answers.erase(answers.begin());
    return a;
  }

  std::vector<enemy_use_request_t> requests;
  std::vector<std::int32_t> use_answers;
  struct execution_t {
    std::int32_t unit, target, skill;
  };
  std::vector<execution_t> executed;
  std::int32_t execute_answer = 1;
};

// An enemy whose sight the test sets.
class sighted_npc_t : public range_kit::step_npc_t {
 public:
  using step_npc_t::step_npc_t;
  unit::sight_t sight_range() const override { return sight; }
  unit::sight_t sight{0, false};
};

// Fires at every arming, naming the target.
struct always_reacting_t : logic::step_data_t {
  // A certain chance and a check that passes leave the decision to the turn: whether a reaction
  // comes depends on the turn's own rules.
  always_reacting_t() { chance = 1.0; }
  bool check(battle::unit_t&, battle::unit_t&) override { return true; }
  std::int32_t apply(battle::unit_t&, battle::unit_t&) override { return 1; }
};

// An enemy of the game's own class whose passives the test gives: one
// waiting passive with a value.
class waiting_enemy_t : public unit::enemy_unit_t {
 public:
  // The map is filled in the body because the member exists only once the base is built. A virtual
  // call made while the base constructor runs would not reach passive_source below.
  explicit waiting_enemy_t(const unit::unit_init_t& init) : enemy_unit_t(init, 1)
  {
    data::add_passive_source(passive_waits_with_value, *passives, 1);
  }
  data::shared_passive_map_t passive_source() const override { return passives; }

  data::shared_passive_map_t passives = std::make_shared<data::passive_map_t>();
};

class EnemyTurn : public range_kit::StepBoard {
 protected:
  void SetUp() override
  {
    StepBoard::SetUp();
    // A room of seven by five with doorways north and west; a corridor
    // leads on from each.
    system = &board_with_doorways({"#### ####", "#### ####", "#### ####", "#0000000#", "#0000000#", " 0000000#",
                                   "#0000000#", "#0000000#", "#########"},
                                  {north_door, west_door});
    // The player starts in the north corridor, outside the room, so a test that wants it seen or
    // adjacent moves it first. Room cells run from x 1 to 7 and y 3 to 7.
    player = put(*system, {4, 0}, battle::type_word_player);
    system->registry.keep_player(player);
    system->turns.block().npc_turn_count = 10;
    // The reservations live in an object that outlasts a single test, so they are emptied before
    // and after each one; an entry left over could hold a later enemy in place.
    data::dung2_object().reserved.clear();
  }
  void TearDown() override
  {
    data::dung2_object().reserved.clear();
    StepBoard::TearDown();
  }

  std::shared_ptr<sighted_npc_t> enemy_at(horizontal_t<int> at, std::uint32_t type_word = battle::type_word_enemy)
  {
    auto npc = std::make_shared<sighted_npc_t>(
        unit::make_unit_init(system, serial, seeds, *data::find_unitinf(battle_kit::race_fighter), at, 4, type_word));
    npc->type = battle::unit_type_enemy;
    system->registry.units()[npc->id] = npc;
    return npc;
  }

  std::int32_t turn(unit::unit_t& unit, std::int32_t phase, std::int32_t mode = 0, bool may_act = true,
                    bool may_roam = true)
  {
    // Cleared each time, so checks on moves and orders speak of the latest turn alone. In these
    // tests a result of -1 comes with a move, 0 with neither a move nor a skill, and other values
    // are the engine's.
    orders.clear();
    return enemy_turn({orders, player_action, unit, mode, player.get(), phase, may_act, may_roam, false});
  }

  std::size_t moves() const
  {
    std::size_t n = 0;
    for (const auto& order : orders) n += dynamic_cast<const act::move_t*>(order.get()) != nullptr;
    return n;
  }

  static std::int32_t cell(horizontal_t<int> p) { return static_cast<std::int32_t>(grid_no_of(p)); }
  std::int32_t floor_room(std::int32_t cell) const { return system->floor()->room_of(stratum::grid_no(cell)); }

  static constexpr horizontal_t<int> north_door{4, 2};
  static constexpr horizontal_t<int> west_door{0, 5};

  battle::system_t* system = nullptr;
  std::shared_ptr<battle_kit::test_unit_t> player;
  act::order_list_t orders;
  std::shared_ptr<act::action_t> player_action;
  recording_engine_t engine;
  // Declared after the engine, so the installation is undone before the engine it refers to is
  // destroyed.
  scoped_install<turn_skill_uses_t> installed{turn_skill_uses(), engine};
};

TEST_F(EnemyTurn, PhaseOneNeverMoves)
{
  // An enemy with a passive-52 record of value 0 waits for the others
  // unless a flagged unit still lives.
  struct row_t {
    const char* name;
    bool waits;
    bool flagged_unit;
    std::size_t uses;
  };
  for (const row_t& row : {row_t{"acting first", false, false, 1}, row_t{"waiting", true, false, 0},
                           row_t{"a flagged unit lives", true, true, 1}}) {
    auto enemy = enemy_at({2, 5});
    if (row.waits) enemy->add_passives(passive_waits);
    // Nothing in the loop takes the flag back, so this row has to stay last.
    if (row.flagged_unit) system->rewards.flag_unit(player);
    engine.requests.clear();
    EXPECT_EQ(turn(*enemy, 1), 0) << row.name;
    EXPECT_EQ(moves(), 0u) << row.name;
    EXPECT_EQ(enemy->cell, (horizontal_t<int>{2, 5})) << row.name;
    // A request shows that the enemy did act; the empty script then answers 0, so the turn still
    // ends with 0.
    EXPECT_EQ(engine.requests.size(), row.uses) << row.name;
    system->registry.units().erase(enemy->id);
  }
}

TEST_F(EnemyTurn, AWaitingPassiveWithAValueHoldsBackByTheEnemysSideAndMoney)
{
  struct row_t {
    const char* name;
    std::uint32_t type_word;
    bool money;
    bool waits;
  };
  for (const row_t& row :
       {row_t{"plain enemy", battle::type_word_enemy, false, true},
        row_t{"boss without money", boss_enemy, false, false}, row_t{"boss with money", boss_enemy, true, true}}) {
    auto enemy = std::make_shared<waiting_enemy_t>(unit::make_unit_init(
        system, serial, seeds, *data::find_unitinf(battle_kit::race_enemy), {2, 5}, 4, row.type_word));
    system->registry.units()[enemy->id] = enemy;
    // For a boss the money makes the difference: with 30 it waits, with none it asks for a skill,
    // while a plain enemy waits without any.
    if (row.money) enemy->add_money(30);
    engine.requests.clear();
    EXPECT_EQ(turn(*enemy, 1), 0) << row.name;
    EXPECT_EQ(engine.requests.size(), row.waits ? 0u : 1u) << row.name;
    system->registry.units().erase(enemy->id);
  }
}

TEST_F(EnemyTurn, ASkillUseEndsTheTurnWithTheEngineResult)
{
  auto enemy = enemy_at({2, 5});
  engine.use_answers = {2};
  // The script's 2 comes back unchanged as the turn's result. After an answer of 0 the enemy would
  // have been free to move.
  EXPECT_EQ(turn(*enemy, 2), 2);
  ASSERT_EQ(engine.requests.size(), 1u);
  EXPECT_EQ(engine.requests[0].hint, (ai_facing_hint_t{-1, 0, 1, 1}));
  EXPECT_EQ(engine.requests[0].warp_mode, 2);
  EXPECT_EQ(enemy->cell, (horizontal_t<int>{2, 5}));
}

TEST_F(EnemyTurn, ARememberedBlockedStepSetsTheFacingOfASecondUse)
{
  auto enemy = enemy_at({2, 5});
  logic::ai_t& ai = enemy->ai_memory();
  const std::int32_t here = cell({2, 5});
  // Triples hold a cell, a direction and an npc turn. The engine's step counts when it names this
  // cell and turn 10; otherwise the hint does, when it names this cell and an earlier turn.
  // Direction 5 from turn 9 becomes {5, 1, 0, 1} and direction 6 from turn 4 becomes {6, 0, 0, 1},
  // so the second field tells a recent block from an old one.
  struct row_t {
    const char* name;
    logic::triple_t step;
    logic::triple_t hint;
    bool second_use;
    ai_facing_hint_t facing;
  };
  for (const row_t& row : {
           row_t{"the engine's step of this turn", {here, 3, 10}, {-1, -1, -2}, true, {3, 1, 0, 1}},
           row_t{"an older engine step falls back to the hint", {here, 3, 7}, {here, 5, 9}, true, {5, 1, 0, 1}},
           row_t{"an engine step elsewhere falls back too", {here + 1, 3, 10}, {here, 6, 4}, true, {6, 0, 0, 1}},
           row_t{"a hint of this turn waits", {-1, -1, -2}, {here, 5, 10}, false, {}},
           row_t{"the initial hint never passes", {-1, -1, -2}, {-1, 2, -2}, false, {}},
       }) {
    engine.requests.clear();
    blocked_step(ai) = row.step;
    blocked_hint(ai) = row.hint;
    // Roaming is off, so the enemy stays in the cell that the next row's triples name.
    turn(*enemy, 2, 0, true, false);
    ASSERT_EQ(engine.requests.size(), row.second_use ? 2u : 1u) << row.name;
    if (row.second_use) EXPECT_EQ(engine.requests[1].hint, row.facing) << row.name;
  }
}

TEST_F(EnemyTurn, UnlimitedSightOnlyStepsToNeighboursFacingFirst)
{
  struct row_t {
    horizontal_t<int> at;
    // Directions count clockwise from 0 for north, with y growing southward: 2 leads to x + 1, 7
    // to x - 1 and y - 1, 4 to y + 1.
    std::int32_t facing;
    horizontal_t<int> after;
  };
  for (const row_t& row : {
           row_t{{3, 5}, 2, {4, 5}},                            // in the room: the facing step first
           row_t{{3, 5}, 7, {2, 4}}, row_t{{1, 5}, 6, {0, 5}},  // room cell beside the west doorway
           row_t{{4, 1}, 4, {4, 2}},                            // a corridor: the facing step
       }) {
    // Removes the previous row's enemy, which could stand in the way of the next; the player goes
    // with it and is filed again.
    system->registry.units().erase(system->registry.units().begin(), system->registry.units().end());
    system->registry.units()[player->id] = player;
    auto enemy = enemy_at(row.at);
    enemy->sight = {0, true};
    enemy->dir = row.facing;
    const std::int32_t result = turn(*enemy, 2, 0, false);
    EXPECT_EQ(enemy->cell, row.after) << row.at.x << "," << row.at.y << " facing " << row.facing;
    EXPECT_EQ(result, row.after == row.at ? 0 : -1);
    EXPECT_EQ(patrol_turns(enemy->ai_memory()), 0) << "an enemy that sees everything never patrols";
    EXPECT_LE(moves(), 1u);
  }
}

TEST_F(EnemyTurn, APatrolStartsOnEnteringAndARestoredGeneratorRepeatsIt)
{
  auto enemy = enemy_at({2, 5});
  logic::ai_t& ai = enemy->ai_memory();
  // Kept from before the turn, both to foretell the draw and to rewind the enemy for the second
  // run.
  const logic::generator_t start = roam_rng(ai);
  logic::generator_t expected = start;
  const std::int32_t drawn = draw_patrol_turns(false, expected);

  EXPECT_EQ(turn(*enemy, 2, 0, false), -1);
  const std::int32_t patrol = patrol_turns(ai);
  // A draw of 12 is left at 11 and one of -12 at -11, as the first turn counts.
  EXPECT_EQ(patrol, drawn > 0 ? drawn - 1 : drawn + 1) << "the patrol is drawn and one turn of it passes";
  const std::int32_t goal = goal_cell(ai);
  ASSERT_NE(goal, -1);
  EXPECT_NE(floor_room(goal), -1) << "the goal lies in the room";
  const horizontal_t<int> first_step = enemy->cell;
  EXPECT_NE(first_step, (horizontal_t<int>{2, 5}));

  // The same state again gives the same patrol, goal and step.
  enemy->set_position({2, 5});
  // The roaming state goes back together with the position; leaving one piece as it was could send
  // the second run another way.
  patrol_turns(ai) = 0;
  goal_cell(ai) = -1;
  roam_steps(ai) = 0;
  roam_rng(ai) = start;
  turn(*enemy, 2, 0, false);
  EXPECT_EQ(patrol_turns(ai), patrol);
  EXPECT_EQ(goal_cell(ai), goal);
  EXPECT_EQ(enemy->cell, first_step);
  EXPECT_EQ(roam_steps(ai), 1);
}

TEST_F(EnemyTurn, TheDoorwayGoalIsValidatedEveryHundredRoamSteps)
{
  auto enemy = enemy_at({3, 5});
  logic::ai_t& ai = enemy->ai_memory();
  struct row_t {
    std::int32_t steps_before;
    std::int32_t steps_after;
    bool validated;
  };
  // The hundredth step resets the count, 99 to 0, and prunes the trail; from 50 it just goes to
  // 51.
  for (const row_t& row : {row_t{50, 51, false}, row_t{99, 0, true}}) {
    enemy->set_position({3, 5});
    // Inside the room for a while: no new patrol.
    route(ai) = {cell({3, 5}), cell({3, 4})};
    patrol_turns(ai) = 0;
    roam_steps(ai) = row.steps_before;
    goal_cell(ai) = cell({5, 5});
    // Of these three cells just the west door is a doorway of the room: (6, 6) is floor and (1, 1)
    // is wall.
    trail(ai) = {cell({6, 6}), cell(west_door), cell({1, 1})};
    EXPECT_EQ(turn(*enemy, 2, 0, false), -1) << "the enemy heads for a doorway";
    EXPECT_EQ(roam_steps(ai), row.steps_after);
    if (row.validated)
      EXPECT_EQ(trail(ai), (std::deque<std::int32_t>{cell(west_door)})) << "only the room's doorways stay";
    else
      EXPECT_EQ(trail(ai).size(), 3u);
  }
}

TEST_F(EnemyTurn, AReservedPositionBlocksMovement)
{
  auto chief = enemy_at({3, 5}, boss_enemy);
  auto entry = std::make_unique<data::reserve_t<3>>();
  entry->values[0] = chief->id;
  entry->values[3] = 6;
  entry->values[4] = 6;
  data::dung2_object().reserved.emplace(3, std::move(entry));
  EXPECT_EQ(turn(*chief, 2), 0);
  EXPECT_EQ(moves(), 0u);
  EXPECT_EQ(chief->cell, (horizontal_t<int>{3, 5})) << "the guard puts the unit back";
  ASSERT_EQ(engine.requests.size(), 1u);
  EXPECT_TRUE(engine.requests[0].reserved_position);
  EXPECT_EQ(engine.requests[0].warp_mode, 3) << "a boss in the second entry warps far";

  // With the list empty the same boss in the same phase moves, so the reservation was what held
  // it.
  data::dung2_object().reserved.clear();
  engine.requests.clear();
  EXPECT_EQ(turn(*chief, 2), -1);
  EXPECT_FALSE(engine.requests[0].reserved_position);
}

TEST_F(EnemyTurn, RetaliationComesAtMostOnceInThreeNpcTurnsAndOnlyWhenAdjacent)
{
  auto enemy = enemy_at({4, 3});
  logic::ai_t& ai = enemy->ai_memory();
  // With refresh off, the turn uses the back step put in here, which reacts to any attacker.
  ai.side_step.needs_refresh = false;
  ai.back_step.needs_refresh = false;
  ai.back_step.data = std::make_unique<always_reacting_t>();
  player->set_position({4, 2});
  struct row_t {
    std::uint32_t npc_turn;
    bool retaliates;
  };
  // The wait counts from the last answer: npc turns 11 and 12 are less than three after 10, while
  // 13 is exactly three and is allowed again.
  for (const row_t& row : {row_t{10, true}, row_t{11, false}, row_t{12, false}, row_t{13, true}}) {
    system->turns.block().npc_turn_count = row.npc_turn;
    system->turns.block().e4 = row.npc_turn;
    engine.executed.clear();
    // Turned away from the player to the north, so that the later 0 proves a turn.
    enemy->dir = 4;
    const std::int32_t result = turn(*enemy, 1, 0, true, false);
    ASSERT_EQ(engine.executed.size(), row.retaliates ? 1u : 0u) << "npc turn " << row.npc_turn;
    if (!row.retaliates) continue;
    EXPECT_EQ(result, 1);
    EXPECT_EQ(engine.executed[0].skill, 0x10000083);
    EXPECT_EQ(engine.executed[0].target, player->id);
    EXPECT_EQ(enemy->dir, 0) << "the enemy turns to face its attacker";
    EXPECT_EQ(retaliation_turn(ai), row.npc_turn);
    ASSERT_EQ(orders.size(), 1u);
    const auto* line = dynamic_cast<const act::log_t*>(orders[0].get());
    ASSERT_NE(line, nullptr);
    EXPECT_NE(line->text->find(u"strikes back"), std::u16string::npos);
  }

  // An attacker that is not adjacent is not answered; neither is one when
  // the engine declines.
  system->turns.block().npc_turn_count = system->turns.block().e4 = 30;
  // Turn 30 is long past the wait since 13, so distance alone explains the silence.
  player->set_position({4, 0});
  engine.executed.clear();
  turn(*enemy, 1, 0, true, false);
  EXPECT_TRUE(engine.executed.empty());
  player->set_position({4, 2});
  system->turns.block().npc_turn_count = system->turns.block().e4 = 40;
  engine.execute_answer = 0;
  EXPECT_EQ(turn(*enemy, 1, 0, false, false), 0);
  // A declined answer is not recorded, so it starts no new wait; 13 is the last one carried out.
  EXPECT_EQ(retaliation_turn(ai), 13u);
}

TEST_F(EnemyTurn, SightWithoutLimitNeverRetaliates)
{
  auto enemy = enemy_at({4, 3});
  // The player is adjacent and the step reacts as in the retaliating case above, so the unlimited
  // sight is what keeps the enemy from striking back.
  enemy->sight = {0, true};
  logic::ai_t& ai = enemy->ai_memory();
  ai.side_step.needs_refresh = ai.back_step.needs_refresh = false;
  ai.back_step.data = std::make_unique<always_reacting_t>();
  player->set_position({4, 2});
  turn(*enemy, 1, 0, false, false);
  EXPECT_TRUE(engine.executed.empty());
}

TEST_F(EnemyTurn, ABlockedApproachRemembersTheBlockerNearestTheFacing)
{
  // Hemmed in on every side, the enemy cannot reach the player across the
  // room: the units around it are out of sight (marked), and the one to
  // its north is of its own side.
  auto enemy = enemy_at({2, 5});
  // Of the enemy's own side, so not a blocker to remember: facing 0 passes over north and takes 7,
  // the next in the outward order.
  enemy_at({2, 4});
  for (const horizontal_t<int> at :
       std::vector<horizontal_t<int>>{{1, 4}, {3, 4}, {1, 5}, {3, 5}, {1, 6}, {2, 6}, {3, 6}})
    put(*system, at, 0x02)->second_form = true;
  player->set_position({5, 5});
  struct row_t {
    std::int32_t facing;
    std::int32_t dir;
    horizontal_t<int> cell;
  };
  for (const row_t& row : {row_t{0, 7, {1, 4}}, row_t{2, 2, {3, 5}}, row_t{5, 5, {1, 6}}, row_t{6, 6, {1, 5}}}) {
    enemy->dir = row.facing;
    blocked_hint(enemy->ai_memory()) = {-1, -1, -2};
    EXPECT_EQ(turn(*enemy, 2, 0, false), 0) << "facing " << row.facing;
    EXPECT_EQ(moves(), 0u);
    EXPECT_EQ(blocked_hint(enemy->ai_memory()), (logic::triple_t{cell(row.cell), row.dir, 10}))
        << "facing " << row.facing;
  }
}

TEST_F(EnemyTurn, AUnitThatChangesSidesIsSeenFromTheEnemysNextTurnOn)
{
  // The enemy shares its room with one other unit, first of its own side,
  // then of the party's, then of its own again; the player is out of
  // sight in the corridor.
  auto enemy = enemy_at({2, 5});
  auto other = put(*system, {6, 7}, battle::type_word_enemy);
  struct row_t {
    std::uint32_t type_word;
    std::int32_t awareness;
  };
  // The rows build on each other: the same own-side unit gives 0 before the enemy has seen a foe
  // and 1 after, so their order matters.
  for (const row_t& row :
       {row_t{battle::type_word_enemy, 0}, row_t{battle::type_word_valet, 2}, row_t{battle::type_word_enemy, 1}}) {
    other->set_type_word(row.type_word);
    turn(*enemy, 2);
    EXPECT_EQ(awareness(enemy->ai_memory()), row.awareness) << "type word " << row.type_word;
  }
}

TEST_F(EnemyTurn, ACallForHelpLetsAnEnemyThatCouldBeStruckDownWait)
{
  // The player stands just south of the enemy and strikes the cell north
  // of it with the plain attack.
  install({{std::to_string(plain_attack), fixture::tv_object{{"1", range_kit::plain(0, {0, -1})}}}});
  player->add_passives(passive_plain_attack);
  player->set_position({4, 4});
  struct row_t {
    bool calls_for_help;
    bool keeps_alarm;
  };
  for (const row_t& row : {row_t{false, false}, row_t{true, true}}) {
    auto enemy = enemy_at({4, 3});
    enemy->sight = {1, false};
    // A copy, so that the flag does not reach the shared record. Bit 4 of flags70 is the call for
    // help.
    info::unitinf_t record = *enemy->current_record;
    if (row.calls_for_help) record.flags70 |= 0x10;
    enemy->current_record = &record;
    alarm_turns(enemy->ai_memory()) = 3;
    turn(*enemy, 2, 0, false);
    // Acting first silences the alarm; waiting for help keeps it going.
    EXPECT_EQ(alarm_turns(enemy->ai_memory()) != 0, row.keeps_alarm);
    system->registry.units().erase(enemy->id);
  }
}

TEST_F(EnemyTurn, ASideStepKeepsTheEnemyBesideItsTarget)
{
  auto enemy = enemy_at({4, 3});
  enemy->sight = {1, false};
  logic::ai_t& ai = enemy->ai_memory();
  ai.side_step.needs_refresh = ai.back_step.needs_refresh = false;
  ai.side_step.data = std::make_unique<always_reacting_t>();
  player->set_position(north_door);
  // Armed in the first entry of a hasted enemy, the step comes in the
  // second.
  EXPECT_EQ(turn(*enemy, 1, 1), 0);
  EXPECT_TRUE(engine.requests.empty()) << "a pending reaction holds skills back";
  EXPECT_EQ(turn(*enemy, 2, 1), -1);
  EXPECT_EQ(moves(), 1u);
  EXPECT_NE(enemy->cell, (horizontal_t<int>{4, 3}));
  // The test asks for adjacency and not for one given cell, since more than one step can keep the
  // enemy beside the player.
  EXPECT_TRUE(battle::turn::rect_adjacent(enemy->area(), player->area()));
  EXPECT_TRUE(engine.requests.empty());
}

}  // namespace
