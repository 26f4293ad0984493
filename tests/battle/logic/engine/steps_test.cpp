#include "battle/logic/engine/steps.h"

#include "battle/logic/relocation.h"
#include "battle/logic/step_board.h"
#include "dungeon/stratum.h"
#include "game_data/store/game_data_store.h"

namespace {

using namespace tobiro::battle::logic;
using range_kit::StepBoard;
using tobiro::horizontal_t;

constexpr std::uint32_t enemy = 0x100;
constexpr std::uint32_t boss = 0x300;

std::int32_t cell_no(horizontal_t<int> p) { return static_cast<std::int32_t>(tobiro::grid_no_of(p)); }

class UnitSteps : public StepBoard {
 protected:
  // A room of seven by five with doorways on its north and west sides.
  tobiro::battle::system_t& room_with_two_doorways()
  {
    return board_with_doorways(
        {"#### ####", "#0000000#", "#0000000#", " 0000000#", "#0000000#", "#0000000#", "#########"},
        {north_door, west_door});
  }
  static constexpr horizontal_t<int> north_door{4, 0};
  static constexpr horizontal_t<int> west_door{0, 3};
};

TEST_F(UnitSteps, ACorridorApproachNeverStepsDiagonally)
{
  // The same open square as a corridor and as a room; the target lies
  // diagonally away.
  struct row_t {
    std::vector<std::string> rows;
    bool diagonal;
  };
  for (const row_t& row : {row_t{{"#####", "#   #", "#   #", "#   #", "#####"}, false},
                           row_t{{"#####", "#000#", "#000#", "#000#", "#####"}, true}}) {
    for (std::uint64_t seed = 1; seed <= 16; ++seed) {
      auto& system = board_with_doorways(row.rows);
      auto unit = put_npc(system, {1, 1}, enemy);
      unit->ai_memory().rng0.set(seed * 0x9E3779B97F4A7C15ull);
      step_orders_t orders;
      ASSERT_TRUE(approach_cell(orders, *unit, 0, false, 0, {3, 3}));
      ASSERT_EQ(orders.size(), 1u);
      const auto& move = dynamic_cast<const tobiro::battle::act::move_t&>(*orders.front());
      EXPECT_EQ(move.direction % 2 == 1, row.diagonal) << "seed " << seed;
    }
  }
}

TEST_F(UnitSteps, StayingWinsEveryTieAndIsNoCandidateWhenNotAllowed)
{
  // The unit stands below the left half of a two-cell target held by two
  // units of the other side; the step east is exactly as good as staying
  // on every key.
  const tobiro::h_rect_t<int> target{1, 1, 3, 2};
  for (std::uint64_t seed = 1; seed <= 16; ++seed) {
    auto& system = board_with_doorways({"#####", "#000#", "#000#", "#####"});
    put(system, {1, 1}, 0x01);
    put(system, {2, 1}, 0x01);
    auto unit = put_npc(system, {1, 2}, enemy);
    unit->ai_memory().rng0.set(seed * 0x9E3779B97F4A7C15ull);
    step_orders_t orders;
    EXPECT_TRUE(approach_rect(orders, *unit, 0, true, 0, target));
    EXPECT_TRUE(orders.empty()) << "seed " << seed;
    EXPECT_EQ(unit->cell, (horizontal_t<int>{1, 2}));

    EXPECT_TRUE(approach_rect(orders, *unit, 0, false, 0, target));
    EXPECT_EQ(orders.size(), 1u);
    EXPECT_EQ(unit->cell, (horizontal_t<int>{2, 2})) << "without staying the tie goes to the step";
  }
}

TEST_F(UnitSteps, SharedBlockedStepsChangeNeitherTheAnswersNorTheDrawsAndHoldOnlyWhereTheyWereFound)
{
  // The unit stands boxed in by units of the other side; three approaches
  // in a row, sharing what they found blocked or not, then one from an
  // open place, next to a unit standing on its goal, with the same record.
  const tobiro::h_rect_t<int> boxed_goal{5, 2, 6, 3};
  const tobiro::h_rect_t<int> open_goal{6, 3, 7, 4};
  for (std::uint64_t seed = 1; seed <= 8; ++seed) {
    std::vector<std::uint64_t> draws[2];
    horizontal_t<int> reached[2];
    for (const bool share : {false, true}) {
      auto& system = board_with_doorways({"########", "#000000#", "#000000#", "#000000#", "########"});
      for (int y = 1; y <= 3; ++y)
        for (int x = 1; x <= 3; ++x)
          if (x != 2 || y != 2) put(system, {x, y}, 0x01);
      auto unit = put_npc(system, {2, 2}, enemy);
      unit->ai_memory().rng0.set(seed * 0x9E3779B97F4A7C15ull);
      blocked_steps_t blocked;
      step_orders_t orders;
      for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(approach_rect(orders, *unit, 0, false, 0, boxed_goal, share ? &blocked : nullptr));
        draws[share].push_back(unit->ai_memory().rng0.value());
      }
      EXPECT_FALSE(approach_cell(orders, *unit, 0, false, 1, {5, 3}, share ? &blocked : nullptr));
      draws[share].push_back(unit->ai_memory().rng0.value());
      EXPECT_TRUE(orders.empty());
      unit->set_position({5, 2});
      put(system, {6, 3}, 0x01);
      EXPECT_TRUE(approach_rect(orders, *unit, 0, false, 0, open_goal, share ? &blocked : nullptr))
          << "seed " << seed << (share ? ", shared" : "");
      EXPECT_EQ(orders.size(), 1u);
      EXPECT_NE(unit->cell, (horizontal_t<int>{6, 3})) << "the neighbours are those of the new place";
      draws[share].push_back(unit->ai_memory().rng0.value());
      reached[share] = unit->cell;
    }
    EXPECT_EQ(draws[0], draws[1]) << "seed " << seed;
    EXPECT_EQ(reached[0], reached[1]) << "seed " << seed;
  }
}

TEST_F(UnitSteps, ARememberedDoorwayIsKeptWhileItIsStillADoorway)
{
  // The history lists the west doorway first, so it is the one chosen
  // afresh; the north doorway stays chosen once remembered.
  for (const bool remember : {false, true}) {
    auto& system = room_with_two_doorways();
    auto unit = put_npc(system, {2, 3}, enemy);
    ai_t& ai = unit->ai_memory();
    ai.ai_queue = {cell_no(west_door), cell_no(north_door)};
    ai.mark = remember ? cell_no(north_door) : cell_no({5, 5});
    step_orders_t orders;
    ASSERT_TRUE(head_for_doorway(orders, *unit, 0));
    const horizontal_t<int> door = remember ? north_door : west_door;
    EXPECT_EQ(ai.mark, cell_no(door));
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(unit->cell, (remember ? horizontal_t<int>{3, 2} : horizontal_t<int>{1, 3}));
  }
}

TEST_F(UnitSteps, WithoutHistoryADoorwayIsDrawnAndARoomWithoutDoorwaysGivesNothing)
{
  auto& system = room_with_two_doorways();
  auto unit = put_npc(system, {4, 3}, enemy);
  const generator_t before = unit->ai_memory().rng0;
  step_orders_t orders;
  ASSERT_TRUE(head_for_doorway(orders, *unit, 0));
  EXPECT_NE(unit->ai_memory().rng0.value(), before.value());
  EXPECT_TRUE(unit->ai_memory().mark == cell_no(north_door) || unit->ai_memory().mark == cell_no(west_door));

  auto& closed = board_with_doorways({"#####", "#000#", "#####"});
  auto alone = put_npc(closed, {1, 1}, enemy);
  EXPECT_FALSE(head_for_doorway(orders, *alone, 0));
}

TEST_F(UnitSteps, EscapeTakesTheNearestDoorwayThatIsStrictlyNearerThanTheThreat)
{
  struct row_t {
    horizontal_t<int> threat;
    horizontal_t<int> expected_door;
  };
  // The unit at (2, 4) is as far from the west doorway as a threat at
  // (1, 5); that doorway is then ignored for the farther north one.
  for (const row_t& row : {row_t{{7, 1}, west_door}, row_t{{1, 5}, north_door}}) {
    auto& system = room_with_two_doorways();
    auto unit = put_npc(system, {2, 4}, enemy);
    auto threat = put(system, row.threat, 0x01);
    step_orders_t orders;
    EXPECT_TRUE(escape_to_doorway(orders, *unit, 0, *threat));
    EXPECT_EQ(unit->ai_memory().mark, cell_no(row.expected_door));
  }
  auto& system = room_with_two_doorways();
  auto unit = put_npc(system, {2, 4}, enemy);
  auto threat = put(system, {2, 3}, 0x01);
  step_orders_t orders;
  EXPECT_FALSE(escape_to_doorway(orders, *unit, 0, *threat)) << "every doorway is nearer to the threat";
  EXPECT_TRUE(orders.empty());
}

TEST_F(UnitSteps, WanderingPrefersCellsNotYetInTheHistoryAndMayBeForbidden)
{
  // Two open neighbours: east is in the history, west is not.
  for (std::uint64_t seed = 1; seed <= 8; ++seed) {
    auto& system = board({"#####", "#000#", "#####"});
    auto unit = put_npc(system, {2, 1}, enemy);
    ai_t& ai = unit->ai_memory();
    ai.rng0.set(seed * 0x9E3779B97F4A7C15ull);
    ai.queue = {cell_no({3, 1})};
    step_orders_t orders;
    EXPECT_EQ(wander(orders, *unit, 0), 1);
    EXPECT_EQ(unit->cell, (horizontal_t<int>{1, 1})) << "seed " << seed;
  }
  auto& system = board({"###", "#0#", "###"});
  auto boxed = put_npc(system, {1, 1}, enemy);
  step_orders_t orders;
  EXPECT_EQ(wander(orders, *boxed, 0), -1);
  boxed->ai_memory().ai_flag8 = true;
  EXPECT_EQ(wander(orders, *boxed, 0), 0);
}

TEST_F(UnitSteps, APathStepAvoidsTheCellsAWatcherSees)
{
  // A ring of corridor: the ways round to the target, north and south, are
  // equally long, and a watcher down the northern corridor sees its cell.
  for (std::uint64_t seed = 1; seed <= 8; ++seed) {
    auto& system = board_with_doorways({"#######", "#     #", "# ### #", "#     #", "#######"});
    auto unit = put_npc(system, {1, 2}, enemy);
    unit->ai_memory().rng0.set(seed * 0x9E3779B97F4A7C15ull);
    put(system, {4, 1}, 0x01);
    path_step_out_t out;
    step_orders_t orders;
    ASSERT_TRUE(path_step(orders, *unit, false, -1, 0, {5, 2}, out));
    EXPECT_EQ(out.dir, 4) << "seed " << seed;
    EXPECT_FALSE(out.blocked);
  }
}

TEST_F(UnitSteps, ABossStandsAtItsReservedPositionUntilTheGuardGoes)
{
  auto& system = board({"#######", "#00000#", "#00000#", "#######"});
  auto plain = put_npc(system, {1, 1}, enemy);
  auto chief = put_npc(system, {2, 1}, boss);
  auto& reserved = tobiro::data::dung2_object().reserved;
  reserved.clear();
  for (const auto& unit : {plain, chief}) {
    auto entry = std::make_unique<tobiro::data::reserve_t<3>>();
    entry->values[0] = unit->id;
    entry->values[3] = 5;
    entry->values[4] = 2;
    reserved.emplace(3, std::move(entry));
  }
  std::unique_ptr<boss_placement_t> slot;
  place_boss_at_reserve(slot, plain);
  EXPECT_EQ(slot, nullptr);
  EXPECT_EQ(plain->cell, (horizontal_t<int>{1, 1}));

  place_boss_at_reserve(slot, chief);
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(chief->cell, (horizontal_t<int>{5, 2}));
  place_boss_at_reserve(slot, chief);
  release_boss_placement(slot);
  EXPECT_EQ(slot, nullptr);
  EXPECT_EQ(chief->cell, (horizontal_t<int>{2, 1})) << "a second placement still returns the boss where it stood";
  reserved.clear();
}

TEST_F(UnitSteps, ANewRelocationCandidateIsUnsetAndUnrestricted)
{
  const warpable_t candidate;
  EXPECT_EQ(candidate.destination.x, INT_MIN);
  EXPECT_EQ(candidate.second_edge.value, -1);
  EXPECT_EQ(candidate.dung2, &tobiro::data::dung2_object());
  EXPECT_TRUE(candidate.mover.expired() && candidate.link.expired() && candidate.relocation.expired());
  EXPECT_EQ(candidate.unrestricted, 1);
  EXPECT_EQ(candidate.fixed, 0);
}

}  // namespace
