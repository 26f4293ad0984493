// The same floor, units and seeds walk the same way twice.
#include <tuple>

#include "battle/logic/engine/steps.h"
#include "battle/logic/step_board.h"

namespace {

using namespace tobiro::battle::logic;

class StepsReplay : public range_kit::StepBoard {
 protected:
  using move_row_t = std::tuple<std::int32_t, std::int32_t, std::int32_t, std::int32_t>;
  // The generator value is part of the record, so two runs that end on the same cells after
  // different draws still compare unequal.
  struct record_t {
    std::vector<move_row_t> moves;
    std::vector<std::tuple<std::int32_t, std::int32_t, std::int32_t, std::uint64_t>> units;
    friend bool operator==(const record_t&, const record_t&) = default;
  };

  // Three enemies in a room with a corridor take turns: wandering, heading
  // for a doorway and approaching the first one.
  record_t walk()
  {
    // Unit ids go into the move rows, so numbering has to restart or the second walk could never
    // equal the first.
    serial = 1;
    auto& system = board_with_doorways({"##### #####", "#000000000#", "#000000000 ", "#000000000#", "###########"},
                                       {{5, 0}, {10, 2}});
    std::vector<std::shared_ptr<range_kit::step_npc_t>> npcs{
        put_npc(system, {2, 1}, 0x100), put_npc(system, {5, 2}, 0x100), put_npc(system, {8, 3}, 0x100)};
    step_orders_t orders;
    for (int turn = 0; turn < 6; ++turn) {
      wander(orders, *npcs[0], 0);
      head_for_doorway(orders, *npcs[1], 0);
      // The target area is read after the first enemy has wandered in this turn, so the order of
      // the three calls affects the result.
      approach_rect(orders, *npcs[2], 0, true, 1, npcs[0]->area());
    }
    record_t record;
    for (const auto& order : orders) {
      const auto& m = dynamic_cast<const tobiro::battle::act::move_t&>(*order);
      record.moves.emplace_back(m.unit, m.cell_x, m.cell_y, m.direction);
    }
    for (const auto& npc : npcs)
      record.units.emplace_back(npc->cell.x, npc->cell.y, npc->dir, npc->ai_memory().rng0.value());
    return record;
  }
};

TEST_F(StepsReplay, TheSameSeedAndFloorGiveTheSameOrdersAndUnitsTwice)
{
  const record_t first = walk();
  // Wandering and heading for a doorway give 2 * 6 = 12 moves; the approach may stay, so its
  // orders are not counted on.
  EXPECT_GE(first.moves.size(), 12u);
  EXPECT_EQ(walk(), first);
}

}  // namespace
