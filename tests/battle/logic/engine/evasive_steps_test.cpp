/*
 * Drives a unit's side step and back step turn by turn. refresh_step builds a step's data from the
 * unit's passives, update_step decides whether the step fires this turn, and clear_after_turn
 * lowers it again. The random numbers come from generators looked up by stream number, which
 * belong neither to the step nor to the unit. The tests therefore compare generator values to see
 * whether a chance was drawn, kept or taken back, and the order of their calls matters.
 */
#include "battle/logic/engine/evasive_steps.h"

#include "battle/logic/step_board.h"
#include "battle/unit/condition_edits.h"
#include "game_data/records/skill_records.h"
#include "game_data/store/party_resets.h"
#include "game_data/store/value_tables.h"

namespace {

using namespace tobiro::battle::logic;
using range_kit::StepBoard;

constexpr std::uint32_t enemy = 0x100;
// The number picks the generator and is also mixed into its seed, so the two steps draw from
// separate sequences.
constexpr std::int32_t side_stream = 1;
constexpr std::int32_t back_stream = 0;

class EvasiveSteps : public StepBoard {
 protected:
  // The step as the enemy turn asks it on the system's next turn.
  static void next_turn(tobiro::battle::system_t& system, evasive_step_t& step, tobiro::battle::unit_t& unit,
                        tobiro::battle::unit_t& target)
  {
    // The counter has to move before the update, because a second update within the same turn
    // draws nothing.
    ++system.turns.block().e4;
    update_step(step, unit, target);
  }

  // Both steps start without data and marked for a refresh, so refresh_step must run before a test
  // reads data.
  evasive_step_t side{true, nullptr, side_stream, tobiro::info::passive_side_step};
  evasive_step_t back{true, nullptr, back_stream, tobiro::info::passive_back_step};
};

TEST_F(EvasiveSteps, AUnitWithoutThePassiveKeepsNoDataAndNeverDraws)
{
  auto& system = board_with_doorways({"#####", "#000#", "#####"});
  auto unit = put(system, {1, 1}, enemy);
  auto target = put(system, {2, 1}, enemy);
  // The flag is cleared even though no passive was found; the null data then records that the unit
  // has no such step.
  refresh_step(side, *unit);
  EXPECT_FALSE(side.needs_refresh);
  EXPECT_EQ(side.data, nullptr);
  const generator_t before = step_generator(side_stream);
  next_turn(system, side, *unit, *target);
  EXPECT_EQ(step_generator(side_stream).value(), before.value());

  unit->add_passives(battle_kit::side_step_half);
  // The flag is already false here, yet the call reads the passives anew.
  refresh_step(side, *unit);
  ASSERT_NE(side.data, nullptr);
  EXPECT_DOUBLE_EQ(side.data->chance, 0.5) << "the largest rate of the unit's entries";
}

TEST_F(EvasiveSteps, ASideStepDrawsOnlyWhenBothStandInOneRoom)
{
  // Room 0 on the left, a corridor, room 1 on the right.
  auto& system = board_with_doorways({"########", "#00  11#", "########"});
  auto unit = put(system, {2, 1}, enemy);
  auto across = put(system, {5, 1}, enemy);
  auto in_corridor = put(system, {3, 1}, enemy);
  unit->add_passives(battle_kit::side_step_half);
  refresh_step(side, *unit);
  const std::uint64_t before = step_generator(side_stream).value();
  next_turn(system, side, *unit, *across);
  EXPECT_EQ(step_generator(side_stream).value(), before) << "another room";
  // Both now stand in the corridor on neighbouring cells, so distance cannot be the reason that
  // nothing is drawn.
  unit->set_position({3, 1});
  in_corridor->set_position({4, 1});
  next_turn(system, side, *unit, *in_corridor);
  EXPECT_EQ(step_generator(side_stream).value(), before) << "a corridor has no room";
  EXPECT_FALSE(side.data->active);
  unit->set_position({2, 1});
  in_corridor->set_position({1, 1});
  next_turn(system, side, *unit, *in_corridor);
  // Holds whichever way the roll goes: a failed draw leaves the generator moved on, and a success
  // keeps its draw because the target stands next to the unit.
  EXPECT_NE(step_generator(side_stream).value(), before) << "one room: the chance is drawn";
}

TEST_F(EvasiveSteps, ADrawThatFindsNobodyIsTakenBackAndRepeats)
{
  auto& system = board_with_doorways({"#######", "#00000#", "#######"});
  auto unit = put(system, {1, 1}, enemy);
  auto target = put(system, {4, 1}, enemy);
  unit->add_passives(battle_kit::side_step_half);
  refresh_step(side, *unit);

  // Until a draw succeeds the generator moves on; the first success finds
  // nobody next to the unit and puts the generator back.
  std::uint64_t state = step_generator(side_stream).value();
  bool taken_back = false;
  // At a chance of 0.5, 64 failures in a row have a probability of 2^-64.
  for (int turn = 0; turn < 64 && !taken_back; ++turn) {
    next_turn(system, side, *unit, *target);
    // The value is compared with that of the turn before. A failed draw changes it, so an equal
    // value means a draw was made and undone.
    taken_back = step_generator(side_stream).value() == state;
    state = step_generator(side_stream).value();
  }
  ASSERT_TRUE(taken_back) << "no draw succeeded in 64 turns";
  EXPECT_FALSE(side.data->active);
  next_turn(system, side, *unit, *target);
  EXPECT_EQ(step_generator(side_stream).value(), state) << "the same numbers succeed again";

  // With the target beside it, the same numbers now fire the step.
  target->set_position({2, 1});
  // The generator still stands where it was put back, so this turn draws the succeeding number
  // once more. This time a neighbour is found, and the draw is kept.
  next_turn(system, side, *unit, *target);
  EXPECT_TRUE(side.data->active);
  EXPECT_EQ(side.data->reference.lock(), target);
  EXPECT_NE(step_generator(side_stream).value(), state);

  // Asked again in the same turn, nothing is drawn; after the turn the
  // fired step is lowered, and a later unfired one forgets its reference.
  const std::uint64_t after = step_generator(side_stream).value();
  // Calls update_step directly, since next_turn would advance the counter and allow a new draw.
  update_step(side, *unit, *target);
  EXPECT_EQ(step_generator(side_stream).value(), after);
  clear_after_turn(side);
  EXPECT_FALSE(side.data->active);
  EXPECT_EQ(side.data->reference.lock(), target);
  clear_after_turn(side);
  EXPECT_EQ(side.data->reference.lock(), nullptr);
}

TEST_F(EvasiveSteps, ASureBackStepStillFailsInFrontOfADoorway)
{
  // Room 0 fills columns 1-4; its doorway is the corridor cell (5, 2).
  auto& system =
      board_with_doorways({"########", "#0000  #", "#0000  #", "#0000  #", "########"}, {{-1, -1}, {-1, -1}, {5, 2}});
  auto unit = put(system, {3, 2}, enemy);
  auto target = put(system, {2, 2}, enemy);
  // With a sure chance the outcome depends only on the positions and conditions, not on the roll.
  unit->add_passives(battle_kit::back_step_sure);
  refresh_step(back, *unit);
  next_turn(system, back, *unit, *target);
  EXPECT_FALSE(back.data->active) << "stepping east would put it in front of the doorway";

  // The target is again to the west, so the step leads east to (4, 1), which is only diagonal to
  // the doorway cell (5, 2).
  unit->set_position({3, 1});
  target->set_position({2, 1});
  next_turn(system, back, *unit, *target);
  EXPECT_TRUE(back.data->active) << "one row up the cell behind is free";
  EXPECT_EQ(back.data->reference.lock(), target);

  tobiro::battle::unit::add_condition(*target, battle_kit::condition_stunned, 2.0);
  // The step is still active from the turn before; the update lowers it by itself, without
  // clear_after_turn.
  next_turn(system, back, *unit, *target);
  EXPECT_FALSE(back.data->active) << "a passive-158 condition on the target forbids the step";
  // Rectangles are left, top, right, bottom, and the answer points away from the second one. A
  // target to the west gives 2, east; one to the south-east gives 7, north-west.
  EXPECT_EQ(back_step_direction({3, 1, 4, 2}, {2, 1, 3, 2}), 2);
  EXPECT_EQ(back_step_direction({2, 2, 3, 3}, {3, 3, 4, 4}), 7);
}

TEST_F(EvasiveSteps, ANewRunMakesTheGeneratorsAnewFromItsSeeds)
{
  // Rebuilds the expected state: values 10 and 8 make the low half, 11 and 9 the high half, and
  // the stream number goes into both. The halves are computed in 32 bits, because inverting a
  // 64-bit value would also set the upper bits of low.
  const auto seed = [](std::int32_t stream) {
    const auto w = [](std::uint32_t i) { return std::uint32_t(tobiro::data::get_integer_value(i)); };
    const std::uint64_t low = ~w(10) ^ w(8) ^ std::uint32_t(stream);
    const std::uint64_t high = ~w(11) ^ w(9) ^ std::uint32_t(stream);
    return (high << 32) | low;
  };
  for (std::uint32_t i = 8; i <= 11; ++i) tobiro::data::set_integer_value(i, std::int32_t(i * 1000));
  EXPECT_EQ(step_generator(side_stream).value(), seed(side_stream));
  EXPECT_EQ(step_generator(back_stream).value(), seed(back_stream));
  step_generator(side_stream).discard(5);

  tobiro::data::reset_run_seeds();
  EXPECT_NE(tobiro::data::get_integer_value(8), 8000) << "the reset draws new seeds";
  // seed() reads the values at the time of the call, so this expects the seeds the reset has just
  // drawn.
  EXPECT_EQ(step_generator(side_stream).value(), seed(side_stream));

  // Seeds that cancel out give the units' default state, never zero.
  tobiro::data::set_integer_value(8, -1);
  tobiro::data::set_integer_value(9, -1);
  tobiro::data::set_integer_value(10, 0);
  tobiro::data::set_integer_value(11, 0);
  clear_step_generators();
  // For stream 0 each half is ~0 ^ 0xFFFFFFFF ^ 0 = 0. Stream 1 would not do, as its number leaves
  // a 1 in both halves. A xorshift state of zero would yield zeros forever.
  EXPECT_EQ(step_generator(0).value(), tobiro::battle::unit::default_stream().value());
}

}  // namespace
