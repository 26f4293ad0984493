// An enemy's turn start: dormancy and waking, the refresh of its AI memory,
// and the opening of a turn on the player's side.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "battle/act/stage_orders.h"
#include "battle/logic/actions/action_serial.h"
#include "battle/logic/step_board.h"
#include "battle/turn/procedure/enemy_turn_start.h"
#include "battle/turn/procedure/turn_opening.h"
#include "game_data/records/skill_records.h"
#include "battle/unit/condition_edits.h"
#include "battle/unit/enemy_unit.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/player_passives.h"
#include "game_data/store/random_draws.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle::turn;
using namespace battle_kit;
namespace unit = tobiro::battle::unit;

// The condition a dozing enemy carries. The tests either let enemy_doze set it or add it by hand
// to start from a sleeping enemy.
constexpr std::int32_t dormant = 0x24000019;

// Dozing passives, each a list of chances, made here rather than in the
// world's tables.
info::passiveinf_t doze_record(float chance)
{
  // The records share one id and kind and differ only in the factor, which is the chance to doze.
  info::passiveinf_t record{};
  record.id = 9084;
  record.kind = 84;
  record.factor = chance;
  return record;
}
// The lists below hold pointers into this array, so it has to live as long as any unit that was
// given one of them.
const info::passiveinf_t doze_records[] = {doze_record(1.0f), doze_record(0.5f), doze_record(0.0f)};
const std::vector<const info::passiveinf_t*> doze_sure{&doze_records[0]};
const std::vector<const info::passiveinf_t*> doze_even{&doze_records[1]};
const std::vector<const info::passiveinf_t*> doze_never{&doze_records[2]};
// The useless chance comes first on purpose: taking the first record would give 0 and never doze,
// while taking the largest gives 1 and always does.
const std::vector<const info::passiveinf_t*> doze_best_of_two{&doze_records[2], &doze_records[0]};
const std::vector<const info::passiveinf_t*> no_doze{};

// Both records of doze_best_of_two go in under the same kind, 84, and both must be kept for the
// largest chance to be found. The caches are dropped once all of them are in.
void give(test_unit_on_t<unit::enemy_unit_t>& unit, const std::vector<const info::passiveinf_t*>& records)
{
  for (const info::passiveinf_t* r : records)
    unit.passives->emplace(r->kind, std::pair{data::passive_t{r->id, r->variant, r}, 1u});
  unit.drop_caches();
}

// An enemy whose passives, conditions and sight a test sets.
struct test_enemy_t : test_unit_on_t<unit::enemy_unit_t> {
  using test_unit_on_t::test_unit_on_t;
  // A fixed sight for every test enemy, so that the results depend on the board and on what a row
  // places there.
  unit::sight_t sight_range() const override { return {1, false}; }
};

// Takes the place of the player's turn end and only notes who was ended. It leaves the player's
// hold counter untouched, so a test can see what the opening itself did to it.
struct recording_turn_end_t : player_turn_end_t {
  void end_turn(act::order_list_t&, unit::unit_t& player, unit::unit_t* related) override
  {
    ended.push_back(player.id);
    // Stays true once any call has passed a related unit.
    with_related |= related != nullptr;
  }
  std::vector<std::int32_t> ended;
  bool with_related = false;
};

class EnemyTurnStart : public range_kit::StepBoard {
 protected:
  void SetUp() override
  {
    StepBoard::SetUp();
    // A room of seven by four with doorways on its north and west sides.
    system = &board_with_doorways({"#### ####", "#0000000#", "#0000000#", " 0000000#", "#0000000#", "#########"},
                                  {north_door, west_door});
  }

 public:
  // The rows of the tables arrange the board through these.
  std::shared_ptr<test_enemy_t> enemy_at(horizontal_t<int> at,
                                         const std::vector<const info::passiveinf_t*>& dozing = doze_sure)
  {
    // Built by hand because the shared helper makes plain test units, while dozing and AI memory
    // need an enemy unit. The default passives doze with a chance of 1, so position and company
    // alone decide unless a test passes another list.
    auto made = std::make_shared<test_enemy_t>(
        unit::make_unit_init(system, serial, seeds, *data::find_unitinf(race_fighter), at, 4, battle::type_word_enemy),
        1);
    made->type = battle::unit_type_enemy;
    give(*made, dozing);
    // Kept under its id, which lets a test take it off the board again by erasing that id;
    // registering it then adds it to the turn chain.
    system->registry.units()[made->id] = made;
    system->register_unit(made);
    return made;
  }

  // A unit of the party, in the turn chain.
  std::shared_ptr<test_unit_t> party_unit_at(horizontal_t<int> at, std::uint32_t type_word = battle::type_word_valet)
  {
    auto made = put(*system, at, type_word);
    system->register_unit(made);
    return made;
  }

  // Being in the party is not enough to be the player: the unit type is set and the registry is
  // told which unit it is. That record is separate from the unit list, so the tables that clear
  // the units also call forget_player.
  std::shared_ptr<test_unit_t> player_at(horizontal_t<int> at)
  {
    auto made = party_unit_at(at, battle::type_word_player);
    made->type = battle::unit_type_player;
    system->registry.keep_player(made);
    return made;
  }

  // The coordinates are column and row, and they match the gaps in the board: the fifth character
  // of the first string and the first character of the fourth.
  static constexpr horizontal_t<int> north_door{4, 0};
  static constexpr horizontal_t<int> west_door{0, 3};
  battle::system_t* system = nullptr;
  act::order_list_t orders;
};

// The eight cells around a doorway count as beside it. From the west doorway (0, 3), the cell (2,
// 4) is two columns away and so far enough, while (5, 1) is one column and one row from the north
// doorway (4, 0) and too close.
TEST_F(EnemyTurnStart, AnEnemyDozesOnlyAloneInARoomAwayFromItsDoorways)
{
  struct row_t {
    const char* what;
    horizontal_t<int> at;
    bool dozes;
  };
  const row_t rows[] = {
      {"two cells from both doorways", {6, 2}, true},
      {"diagonally beside the north doorway", {5, 1}, false},
      {"beside the north doorway", {4, 1}, false},
      {"beside the west doorway", {1, 3}, false},
      {"a knight's move from the west doorway", {2, 4}, true},
      {"on the doorway, in the corridor", {0, 3}, false},
  };
  for (const row_t& row : rows) {
    const auto enemy = enemy_at(row.at);
    EXPECT_EQ(enemy_doze(orders, *enemy, nullptr), row.dozes) << row.what;
    EXPECT_EQ(enemy->has_condition(dormant), row.dozes) << row.what;
    system->registry.units().erase(enemy->id);
  }
}

// A party unit counts when it is in the room; one standing in the doorway cell (0, 3) does not,
// nor does another enemy. A floor object matters only in the enemy's own cell: at (6, 2) it
// prevents the doze, at (7, 2) it does not.
TEST_F(EnemyTurnStart, WhatStandsNearOrOnTheEnemyKeepsItAwake)
{
  struct row_t {
    const char* what;
    std::function<void(EnemyTurnStart&, test_enemy_t&)> arrange;
    bool dozes;
  };
  const row_t rows[] = {
      {"nothing", [](EnemyTurnStart&, test_enemy_t&) {}, true},
      {"the player in the room",
       [](EnemyTurnStart& t, test_enemy_t&) {
         t.player_at({2, 2});
       },
       false},
      {"the player in the corridor",
       [](EnemyTurnStart& t, test_enemy_t&) {
         t.player_at({0, 3});
       },
       true},
      {"a valet in the room",
       [](EnemyTurnStart& t, test_enemy_t&) {
         t.party_unit_at({1, 4});
       },
       false},
      {"another enemy in the room",
       [](EnemyTurnStart& t, test_enemy_t&) {
         t.enemy_at({1, 4}, no_doze);
       },
       true},
      {"a floor object under it",
       [](EnemyTurnStart& t, test_enemy_t&) {
         t.system->population.add_lower(*data::find_unitinf(object_type_2), {6, 2}, 0, 0);
       },
       false},
      {"a floor object beside it",
       [](EnemyTurnStart& t, test_enemy_t&) {
         t.system->population.add_lower(*data::find_unitinf(object_type_2), {7, 2}, 0, 0);
       },
       true},
  };
  for (const row_t& row : rows) {
    // Units, floor objects, the turn chain and the player are held apart from one another, so each
    // has to be emptied or a former row would leak into this one.
    system->registry.units().clear();
    system->registry.lowers().clear();
    system->registry.chain() = {};
    system->registry.forget_player();
    const auto enemy = enemy_at({6, 2});
    row.arrange(*this, *enemy);
    EXPECT_EQ(enemy_doze(orders, *enemy, nullptr), row.dozes) << row.what;
  }
}

TEST_F(EnemyTurnStart, TheDozeRollUsesTheLargestChanceOnTheEnemysOwnStream)
{
  // The pass with doze_never has a chance of 0 and must stay awake; the other pass finds 0 and 1
  // in its list and must doze.
  for (const bool best_of_two : {false, true}) {
    const auto enemy = enemy_at({6, 2}, best_of_two ? doze_best_of_two : doze_never);
    EXPECT_EQ(enemy_doze(orders, *enemy, nullptr), best_of_two);
    system->registry.units().erase(enemy->id);
  }

  // This enemy stands diagonally beside the north doorway, so it is turned down before its chance
  // of 0.5 is looked at. The extra stream is made only when a roll is needed.
  const auto kept_awake = enemy_at({5, 1}, doze_even);
  enemy_doze(orders, *kept_awake, nullptr);
  EXPECT_EQ(kept_awake->ai_memory().extra_rng, nullptr) << "no roll, no stream";

  // The stream starts three steps on from the enemy's own and moves with
  // every roll, so a restored stream rolls the same.
  const auto enemy = enemy_at({6, 2}, doze_even);
  // A copy taken before the first roll, so stepping it leaves the enemy's own stream alone. Three
  // steps on, it should match the stream the enemy is about to make.
  Xorshift::xorshift_t<64> expected = *enemy->active_stream;
  expected.discard(3);
  std::vector<bool> rolls, expected_rolls;
  for (int turn = 0; turn < 8; ++turn) {
    rolls.push_back(enemy_doze(orders, *enemy, nullptr));
    expected_rolls.push_back(Xorshift::chance(0.5, expected));
    ASSERT_NE(enemy->ai_memory().extra_rng, nullptr);
    // Compares the state of the streams as well as the answers: an extra or a skipped roll shows
    // here at once, even if the yes or no happened to agree.
    EXPECT_EQ(enemy->ai_memory().extra_rng->value(), expected.value());
    if (rolls.back()) wake_if_touched(orders, *enemy, nullptr);
  }
  EXPECT_EQ(rolls, expected_rolls);
}

// Waking needs a party unit in one of the eight cells around the enemy, which is stricter than
// what prevents dozing off: the player at (4, 2) shares the room but is two cells away, so the
// sleeper sleeps on.
TEST_F(EnemyTurnStart, AnAdjacentPartyUnitWakesTheEnemy)
{
  struct row_t {
    const char* what;
    std::function<void(EnemyTurnStart&)> arrange;
    bool wakes;
  };
  const row_t rows[] = {
      {"nobody", [](EnemyTurnStart&) {}, false},
      {"the player diagonally beside it",
       [](EnemyTurnStart& t) {
         t.player_at({5, 1});
       },
       true},
      {"the player two cells away",
       [](EnemyTurnStart& t) {
         t.player_at({4, 2});
       },
       false},
      {"a valet beside it",
       [](EnemyTurnStart& t) {
         t.party_unit_at({6, 3});
       },
       true},
      {"an enemy beside it",
       [](EnemyTurnStart& t) {
         t.enemy_at({6, 3}, no_doze);
       },
       false},
  };
  for (const row_t& row : rows) {
    system->registry.units().clear();
    system->registry.chain() = {};
    system->registry.forget_player();
    const auto enemy = enemy_at({6, 2});
    // Added directly, so the enemy is asleep whatever the row then places. It also has a doze
    // chance of 1, so the rows that wake it show that it does not fall asleep again in the same
    // call.
    unit::add_condition(*enemy, dormant, 2147483647.0);
    row.arrange(*this);
    EXPECT_EQ(enemy_doze(orders, *enemy, nullptr), !row.wakes) << row.what;
    EXPECT_EQ(enemy->has_condition(dormant), !row.wakes) << row.what;
  }
  // This enemy was never dormant, so there is nothing to wake and the answer is false.
  const auto awake = enemy_at({2, 2});
  EXPECT_FALSE(wake_if_touched(orders, *awake, nullptr));
}

// With a last actor, the order lists both units, the enemy first, leaves its single unit at 0 and
// does not wait for all commands. Without one, the list is empty, the single unit is the enemy and
// the order waits for all.
TEST_F(EnemyTurnStart, TheOpeningOrderFollowsTheLastActorOrRunsAlone)
{
  const auto enemy = enemy_at({6, 2}, no_doze);
  const auto valet = party_unit_at({2, 2});
  enemy_turn_start(orders, *enemy, valet.get(), 1);
  enemy_turn_start(orders, *enemy, nullptr, 1);
  ASSERT_EQ(orders.size(), 2u);
  const auto* followed = dynamic_cast<act::on_enemy_t*>(orders[0].get());
  const auto* alone = dynamic_cast<act::on_enemy_t*>(orders[1].get());
  ASSERT_TRUE(followed && alone);
  EXPECT_EQ(followed->units, (std::vector<std::int32_t>{enemy->id, valet->id}));
  EXPECT_EQ(followed->unit, 0);
  EXPECT_FALSE(act::after_all(*followed));
  EXPECT_FALSE(followed->chained);
  EXPECT_EQ(alone->unit, enemy->id);
  EXPECT_TRUE(alone->units.empty());
  EXPECT_TRUE(act::after_all(*alone));
}

// Each turn start steps the two pick streams once, leaves the main one where it was and empties
// the notes. The countdown starts at 2 and reads 1, 0 and 0, so it stops at zero and does not go
// negative.
TEST_F(EnemyTurnStart, EachTurnStartRefreshesTheAiMemoryOnce)
{
  const auto enemy = enemy_at({2, 2}, no_doze);
  logic::ai_t& ai = enemy->ai_memory();
  ai.turn_notes = {{1, 2}};
  ai.ai_value8 = 2;
  // Copies, stepped by hand in the loop alongside the enemy's own streams.
  Xorshift::xorshift_t<64> target_pick = ai.rng1, choice = ai.rng2;
  const std::uint64_t main_stream = ai.rng0.value();
  for (const std::int32_t countdown : {1, 0, 0}) {
    enemy_turn_start(orders, *enemy, nullptr, 1);
    target_pick.step();
    choice.step();
    EXPECT_TRUE(ai.ai_flag4);
    EXPECT_EQ(ai.rng1.value(), target_pick.value());
    EXPECT_EQ(ai.rng2.value(), choice.value());
    EXPECT_EQ(ai.rng0.value(), main_stream);
    EXPECT_TRUE(ai.turn_notes.empty());
    EXPECT_EQ(ai.ai_value8, countdown);
  }
}

// Takes the checks of a turn start from the outside in. Standing time still sets the flag but
// neither wakes nor counts down; a decided battle does not even set the flag; a dormant enemy
// stops after its doze check. Only the last start, with the player adjacent, runs through, and the
// countdown drops from 3 to 2.
TEST_F(EnemyTurnStart, ADecidedBattleOrStandingTimeLeavesTheEnemyAsItIs)
{
  // The player stands diagonally beside the enemy from the start, which would wake it if time were
  // not standing.
  const auto player = player_at({5, 1});
  const auto enemy = enemy_at({6, 2});
  unit::add_condition(*enemy, dormant, 2147483647.0);
  logic::ai_t& ai = enemy->ai_memory();
  ai.ai_value8 = 3;

  system->conditions().stw = 1;
  enemy_turn_start(orders, *enemy, nullptr, 1);
  EXPECT_TRUE(enemy->has_condition(dormant)) << "nobody wakes while time stands";
  EXPECT_EQ(ai.ai_value8, 3);
  EXPECT_TRUE(ai.ai_flag4);

  system->conditions().stw.reset();
  data::result_section_get().latest_result = 1;
  // Set by the start above, so it is cleared by hand; otherwise the next check could not tell
  // whether the decided battle left it alone.
  ai.ai_flag4 = false;
  enemy_turn_start(orders, *enemy, nullptr, 1);
  EXPECT_FALSE(ai.ai_flag4);
  EXPECT_TRUE(enemy->has_condition(dormant));
  // Back to no result, since the two turn starts below would do nothing while a result stands.
  data::result_section_get().latest_result = -1;

  // Far across the room: too distant to wake the sleeper, which therefore keeps its countdown of
  // 3.
  player->set_position({1, 4});
  enemy_turn_start(orders, *enemy, nullptr, 1);
  EXPECT_EQ(ai.ai_value8, 3) << "a dormant enemy's turn start ends with its dozing";
  player->set_position({5, 3});
  enemy_turn_start(orders, *enemy, nullptr, 1);
  EXPECT_FALSE(enemy->has_condition(dormant));
  EXPECT_EQ(ai.ai_value8, 2) << "woken, it goes on with its turn";
}

// A hold keeps the turn only together with a passive that supports it. Then a hold of -1 or 1 is
// used up to 0 and the player's turn is not ended. A hold of 0 ends the turn even with the
// passive.
TEST_F(EnemyTurnStart, TheOpeningEndsThePlayersTurnOnlyWhenNoHoldKeepsIt)
{
  struct row_t {
    std::int32_t hold;
    int passives;  // 0: none
    bool ends;
    std::int32_t hold_after;
  };
  const row_t rows[] = {
      {0, 0, true, 0},   {0, passive_28_zero, true, 0}, {-1, passive_28_zero, false, 0}, {1, passive_28_two, false, 0},
      {-1, 0, true, -1},  // held with nothing to keep it: its turn end clears it
  };
  for (const row_t& row : rows) {
    system->registry.units().clear();
    const auto player = player_at({2, 2});
    if (row.passives != 0) player->add_passives(row.passives);
    // A fresh memory for each row, with the hold and a route mark set, so that the opening has
    // something to read and to reset.
    player->log = std::make_shared<logic::log_t>();
    player->log->counter = row.hold;
    player->log->route_fresh = true;
    const auto enemy = enemy_at({6, 2}, no_doze);
    // Asking for the memory creates it. The enemy below is never asked, which leaves its pointer
    // null for the check that the opening creates none.
    enemy->ai_memory().route_fresh = true;
    const auto plain = enemy_at({6, 3}, no_doze);
    // Both marks start cleared, so finding them set afterwards shows that the opening set them.
    system->turns.block().valet_turn_start_pending = system->turns.block().enemy_turn_start_pending = false;
    recording_turn_end_t turn_end;
    scoped_install<player_turn_end_t> use{player_turn_end(), turn_end};
    // Reading the serial takes a number. If this call gives n, the opening takes n + 1 and the
    // call after it gives n + 2, which is why the check expects a difference of two for a single
    // number used.
    const std::uint32_t serial_before = logic::take_action_serial();
    const std::uint32_t generation = data::player_cache_generation();

    turn_opening(*system);
    EXPECT_EQ(turn_end.ended, row.ends ? std::vector<std::int32_t>{player->id} : std::vector<std::int32_t>{})
        << "hold " << row.hold << ", passives " << row.passives;
    EXPECT_FALSE(turn_end.with_related);
    EXPECT_EQ(player->log->counter, row.hold_after) << "hold " << row.hold << ", passives " << row.passives;
    // The player's cached values are outdated exactly when the turn ends; a held turn leaves the
    // generation as it was.
    EXPECT_EQ(data::player_cache_generation() != generation, row.ends);
    EXPECT_EQ(logic::take_action_serial(), serial_before + 2);
    EXPECT_FALSE(player->log->route_fresh);
    EXPECT_FALSE(enemy->ai_memory().route_fresh);
    EXPECT_EQ(plain->ai, nullptr) << "a memory is not made to be reset";
    EXPECT_TRUE(system->turns.block().valet_turn_start_pending && system->turns.block().enemy_turn_start_pending);
  }
}

}  // namespace
