// A turn passing for units: their conditions, and at the player's turn
// end the traps' lives and the timed world effects.
#include <gtest/gtest.h>

#include <climits>

#include "battle/system/lower_objects.h"
#include "battle/unit/bogey_unit.h"
#include "battle/unit/condition_advance.h"
#include "battle/unit/condition_edits.h"
#include "battle/unit/unit_world.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/value_tables.h"

namespace tobiro::battle::unit {
namespace {

using namespace battle_kit;

// Runs units through advance_conditions. For the player the same call also ends the turn, so the
// tests compare the system's turn counters, traps and world effects before and after it.
class ConditionAdvance : public UnitFixture {
 protected:
  // Ends the player's turn and returns the result as its extended type, which carries the trap and
  // world effect fields. Ownership is released from the base pointer before the derived one takes
  // the same object; otherwise both would delete it.
  std::unique_ptr<advance_conditions_result_ex> end_player_turn(battle::unit_t& player)
  {
    std::unique_ptr<advance_conditions_result_t> result = dynamic_cast<unit_t&>(player).advance_conditions();
    auto* ex = dynamic_cast<advance_conditions_result_ex*>(result.get());
    EXPECT_NE(ex, nullptr);
    result.release();
    return std::unique_ptr<advance_conditions_result_ex>(ex);
  }
};

TEST_F(ConditionAdvance, ConditionsEndAfterTheirTurnsAndNoteWhatWasBefore)
{
  const auto u = make_unit(race_fighter);
  EXPECT_FALSE(u->advance_conditions()->ended);
  add_condition(*u, condition_stunned, 1.0);
  // A condition of one turn goes from 1 to 0 on the first advance and is still held at 0. The
  // second takes it below the limit and ends it, and only then is `before` filled in.
  for (const bool ends : {false, true}) {
    const auto result = u->advance_conditions();
    EXPECT_EQ(result->ended, ends);
    EXPECT_EQ(result->before, ends ? std::vector<std::int32_t>{condition_stunned} : std::vector<std::int32_t>{});
  }
  EXPECT_TRUE(u->condition_list.empty());

  const auto bogey = std::make_shared<bogey_unit_t>(
      make_unit_init(nullptr, serial, seeds, *data::find_unitinf(race_valet), {4, 4}, 4, type_word_bogey));
  EXPECT_EQ(bogey->advance_conditions(), nullptr) << "the player's conditions advance with the player";
}

// A valet's conditions run down at half the pace, so a two-turn condition
// lasts five of its turns (2, 1.5, 1, 0.5, 0, then below -0.1); another
// unit's lasts three.
TEST_F(ConditionAdvance, AValetsConditionLastsFiveTurnsWhereAnEnemysLastsThree)
{
  struct row_t {
    std::uint32_t type_word;
    int turns_held;
  };
  for (const row_t row : {row_t{type_word_enemy, 3}, row_t{type_word_valet, 5}}) {
    const auto u = make_unit(race_fighter, {0, 0}, nullptr, row.type_word);
    add_condition(*u, condition_stunned, 2.0);
    int advances = 0;
    // The limit of 10 keeps the loop finite should a condition never run out; the count would then
    // fail the check. An enemy's condition goes 2, 1, 0, -1 and so ends on the third advance.
    while (!u->condition_list.empty() && advances < 10) {
      u->advance_conditions();
      ++advances;
    }
    EXPECT_EQ(advances, row.turns_held) << "type word " << row.type_word;
  }
}

TEST_F(ConditionAdvance, TheHoldAlternatesWhileSlowedOrHastedAndEndsWithout)
{
  struct row_t {
    int passives;  // 0: none
    std::int32_t start;
    std::vector<std::int32_t> holds;
  };
  // Each advance switches the hold between 0 and the value the passive gives, -1 for
  // passive_28_zero and 1 for passive_28_two. A hold that is not 0 goes back to 0 first, so a
  // start of 1 reads 0 and then -1. Without the passive a leftover -1 is cleared and stays at 0.
  const row_t rows[] = {
      {passive_28_zero, 0, {-1, 0, -1, 0}},
      {passive_28_two, 0, {1, 0, 1}},
      {0, -1, {0, 0}},
      {passive_28_zero, 1, {0, -1}},
  };
  for (const row_t& row : rows) {
    const auto u = make_unit(race_fighter);
    if (row.passives != 0) u->add_passives(row.passives);
    // A new log for every row lets the starting hold be set directly, with nothing carried over
    // from the row before.
    u->log = std::make_shared<logic::log_t>();
    u->log->counter = row.start;
    std::vector<std::int32_t> holds;
    for (std::size_t turn = 0; turn < row.holds.size(); ++turn) {
      u->advance_conditions();
      holds.push_back(u->log->counter);
    }
    EXPECT_EQ(holds, row.holds) << "passives " << row.passives << ", hold " << row.start;
  }

  const auto held = make_unit(race_fighter);
  held->add_passives(passive_28_zero);
  add_condition(*held, condition_stunned, 5.0);
  held->advance_conditions();
  EXPECT_EQ(held->log->counter, -1) << "a unit with conditions alternates too";
}

TEST_F(ConditionAdvance, ThePlayersTurnCountsWhileTimeStandsStill)
{
  system_t& system = open_battle();
  const std::shared_ptr<battle::unit_t> player = add_player(system, {4, 4});
  auto& unit = dynamic_cast<unit_t&>(*player);
  unit.pc = std::make_shared<logic::pc_t>();
  unit.pc->pc_flag = true;
  unit.pc->counter = -1;
  // One entry is planted in the pair map so that the turn end can be seen to clear it.
  data::dungeon_section_for_change().pair_map[7] = {12, 3};
  // Both counters are noted first because the test checks only how far they move: e4 rises at each
  // turn end, e5 only while stw is set.
  const std::uint32_t turns = system.turns.block().e4;
  const std::uint32_t stopped = system.turns.block().e5;

  end_player_turn(*player);
  EXPECT_EQ(system.turns.block().e4, turns + 1);
  EXPECT_EQ(system.turns.block().e5, stopped);
  EXPECT_FALSE(unit.pc->pc_flag) << "without passive 27 the alternate turn ends";
  EXPECT_EQ(unit.pc->counter, 0);
  EXPECT_TRUE(data::dungeon_section_get().pair_map.empty());
  EXPECT_FALSE(data::dungeon_section_get().pair_flag);

  // With time standing still both counters rise, so e4 is now two above its start and e5 one.
  // Integer value 32 counts both turns as well.
  system.conditions().stw = 1;
  end_player_turn(*player);
  EXPECT_EQ(system.turns.block().e4, turns + 2);
  EXPECT_EQ(system.turns.block().e5, stopped + 1);
  EXPECT_EQ(data::get_integer_value(32), 2);
}

TEST_F(ConditionAdvance, ATrapsLifeEndsAtOneOrBelowAndALastingTrapKeepsIt)
{
  system_t& system = open_battle();
  const std::shared_ptr<battle::unit_t> player = add_player(system, {4, 4});
  struct row_t {
    std::int32_t life;
    bool ends;
    std::int32_t after;
  };
  // A life of 1 or less ends the trap and leaves 0, while 2 becomes 1 and the trap stays. INT_MIN
  // checks that the life is compared before it is lowered, since subtracting 1 from it would
  // overflow. The value trap_lasts is never counted down.
  const row_t rows[] = {{1, true, 0}, {2, false, 1}, {0, true, 0}, {INT_MIN, true, 0}, {trap_lasts, false, trap_lasts}};
  for (const row_t& row : rows) {
    // Traps that survived an earlier row are removed here, or the check for an empty list would
    // see them.
    system.registry.lowers().clear();
    const auto trap =
        make_trap(&system, system.registry.id_counter(), *data::find_unitinf(trap_counted), {2, 2}, 0, false, row.life);
    system.population.append_lower(0, trap);
    const auto result = end_player_turn(*player);
    EXPECT_EQ(result->traps_ended, row.ends) << "life " << row.life;
    EXPECT_EQ(system.registry.lowers().empty(), row.ends) << "life " << row.life;
    EXPECT_EQ(trap->rem, row.after) << "life " << row.life;
  }
}

TEST_F(ConditionAdvance, TrapsLoseALifeEachCountedTurnAndLeaveAtZero)
{
  system_t& system = open_battle();
  const std::shared_ptr<battle::unit_t> player = add_player(system, {4, 4});
  // This trap is given a life of 1 directly, while the next one gets 3 from the data, so the same
  // turn end removes one and only lowers the other.
  const auto one_turn =
      make_trap(&system, system.registry.id_counter(), *data::find_unitinf(trap_counted), {2, 2}, 0, false, 1);
  system.population.append_lower(0, one_turn);
  const auto three =
      std::dynamic_pointer_cast<ltrap_t>(system.population.add_lower(*data::find_unitinf(trap_counted), {3, 2}, 0, 0));
  const auto lasting =
      std::dynamic_pointer_cast<ltrap_t>(system.population.add_lower(*data::find_unitinf(trap_plain), {4, 2}, 0, 0));
  // An object that is not a trap stands among them to show that the countdown passes over it.
  const std::shared_ptr<lower_t> stone = system.population.add_lower(*data::find_unitinf(object_type_2), {5, 2}, 0, 0);
  ASSERT_EQ(three->rem, 3);
  const std::int32_t stamp = system.registry.lower_serial();

  auto result = end_player_turn(*player);
  EXPECT_TRUE(result->traps_ended);
  EXPECT_EQ(result->ended_traps, std::vector<std::shared_ptr<lower_t>>{one_turn});
  // Despite the field's name, this lists the counted traps that still have life left. The trap
  // that never runs out is not in it.
  EXPECT_EQ(result->lasting_traps, std::vector<std::shared_ptr<lower_t>>{three});
  EXPECT_EQ(three->rem, 2);
  EXPECT_EQ(lasting->rem, trap_lasts);
  // The counted trap, the unlimited one and the stone remain, and the survivors move up, so
  // `three` is now first.
  ASSERT_EQ(system.registry.lowers().size(), 3u);
  EXPECT_EQ(system.registry.lowers()[0].second, three);
  // The serial rises by one when the list loses a trap, so anyone who noted the earlier value can
  // tell that the list changed.
  EXPECT_EQ(system.registry.lower_serial(), stamp + 1);
  EXPECT_EQ(data::get_integer_value(32), 1);

  // Time stops the trap countdown but not the turn count: `three` keeps its 2 while integer value
  // 32 goes on to 2.
  system.conditions().stw = 1;
  result = end_player_turn(*player);
  EXPECT_FALSE(result->traps_ended);
  EXPECT_TRUE(result->lasting_traps.empty());
  EXPECT_EQ(three->rem, 2) << "traps keep their lives while time stands still";
  EXPECT_EQ(data::get_integer_value(32), 2) << "the turn still counts";
}

TEST_F(ConditionAdvance, WorldEffectsRunOutAndTheirBitsAreNotedOnce)
{
  system_t& system = open_battle();
  const std::shared_ptr<battle::unit_t> player = add_player(system, {4, 4});
  system.conditions().word1 = 0x01;
  // Each pair holds the turns left and the effect's bits. Two entries are at 0 and run out at the
  // first turn end; the third goes from 1 to 0 and lasts one turn longer.
  system.conditions().extra = {{0, 0x10}, {0, 0x40}, {1, 0x20}};
  system.conditions().stw = 1;  // time standing still does not stop them
  // The mask is derived from word1 and the extra entries, so it has to be rebuilt after they are
  // written directly.
  system.conditions().update_mask();

  auto result = end_player_turn(*player);
  EXPECT_TRUE(result->world_ended);
  // The bits of all extra entries before the turn, 0x10 | 0x40 | 0x20 = 0x70; the 0x01 of word1 is
  // left out. Afterwards the mask is 0x01 | 0x20 = 0x21.
  EXPECT_EQ(result->world_bits_before, 0x70);
  EXPECT_EQ(system.conditions().extra, (std::vector<std::pair<std::int32_t, std::uint32_t>>{{0, 0x20}}));
  EXPECT_EQ(system.conditions().mask, 0x21);

  result = end_player_turn(*player);
  EXPECT_TRUE(result->world_ended) << "a last turn of 0 runs out at the next turn end";
  EXPECT_EQ(result->world_bits_before, 0x20);
  EXPECT_EQ(system.conditions().mask, 0x01);
  EXPECT_FALSE(end_player_turn(*player)->world_ended);
}

}  // namespace
}  // namespace tobiro::battle::unit
