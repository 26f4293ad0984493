// Twenty enemy phases on the demo floor: each enemy uses a skill on the
// party's unit among them when its choice finds one, else steps toward it. The same
// seed gives the same orders and the same units twice.
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "battle/logic/actions/use_order.h"
#include "battle/logic/engine/ai_streams.h"
#include "battle/logic/engine/skill_choice.h"
#include "battle/logic/engine/step_primitives_move_order.h"
#include "battle/logic/engine/steps.h"
#include "battle/logic/relocation.h"
#include "battle/logic/step_board.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle::logic;

constexpr std::int32_t chooser_range = 0x22000390;

// Reads the rows of the demo floor and skips blank lines. A file that cannot be opened gives an
// empty list, which fight() reports.
std::vector<std::string> demo_floor()
{
  std::ifstream in(std::string(GAME_DATA_SOURCES) + "/../battle/turn_demo.floor.txt");
  std::vector<std::string> rows;
  for (std::string row; std::getline(in, row);)
    if (!row.empty()) rows.push_back(row);
  return rows;
}

class ChoiceReplay : public range_kit::StepBoard {
 protected:
  void SetUp() override
  {
    StepBoard::SetUp();
    // Range data is keyed by the decimal text of the id, hence to_string on a constant written in
    // hex.
    install({{std::to_string(chooser_range), fixture::tv_object{{"1", range_kit::plain(0, {0, -1})}}}});
  }

  // Everything two runs are compared by. The doubles are compared exactly, which is right here
  // because a replay repeats the same calculations.
  struct record_t {
    std::vector<std::string> orders;
    std::vector<std::tuple<std::int32_t, std::int32_t, std::int32_t, double, std::uint64_t, std::uint64_t>> units;
    std::int32_t uses = 0;
    friend bool operator==(const record_t&, const record_t&) = default;
  };

  record_t fight()
  {
    // Restarting the fixture's serial keeps the numbers taken from it alike in both runs; a unit's
    // number is part of the move lines.
    serial = 1;
    const std::vector<std::string> rows = demo_floor();
    EXPECT_FALSE(rows.empty());
    battle::system_t& system = board_with_doorways(rows);
    auto foe = put(system, {9, 3}, 0x02);
    std::vector<std::shared_ptr<range_kit::step_npc_t>> npcs{put_npc(system, {8, 2}, 0x100, battle_kit::race_chooser),
                                                             put_npc(system, {9, 4}, 0x100, battle_kit::race_chooser),
                                                             put_npc(system, {10, 6}, 0x100, battle_kit::race_chooser)};
    for (const auto& npc : npcs) system.register_unit(npc);
    record_t record;
    order_list_t orders;
    for (std::uint32_t turn = 1; turn <= 20; ++turn) {
      // No turn loop runs here, so the counter is set by hand; code that acts once per turn then
      // sees a new turn on each pass.
      system.turns.block().e4 = turn;
      for (const auto& npc : npcs) {
        warpable_t relocation;
        std::shared_ptr<battle::act::action_t> used;
        // An enemy either uses a skill or approaches, never both in one turn. All orders go to the
        // one list, so their sequence is compared too.
        if (ai_use_skill(orders, used, npc, *foe, relocation, {}) != 0)
          ++record.uses;
        else
          approach_rect(orders, *npc, 0, true, 1, foe->area());
      }
    }
    // Orders that are neither actions nor moves leave no line in the record.
    for (const auto& order : orders) {
      if (const auto* action = dynamic_cast<const battle::act::action_t*>(order.get()))
        for (const std::string& line : battle::act::describe_order(*action)) record.orders.push_back(line);
      else if (const auto* move = dynamic_cast<const battle::act::move_t*>(order.get()))
        record.orders.push_back("move " + std::to_string(move->unit) + " " + std::to_string(move->cell_x) + "," +
                                std::to_string(move->cell_y) + " " + std::to_string(move->direction));
    }
    // The states of both random streams are recorded as well, so a draw too many shows up even
    // when the orders happen to agree.
    for (const auto& npc : npcs)
      record.units.emplace_back(npc->cell.x, npc->cell.y, npc->dir, npc->hp(), choice_rng(npc->ai_memory()).value(),
                                roll_stream(npc->ai_memory()).value());
    // The party's unit gets zeros in the two stream columns.
    record.units.emplace_back(foe->cell.x, foe->cell.y, foe->dir, foe->hp(), 0, 0);
    return record;
  }
};

TEST_F(ChoiceReplay, TwentyEnemyPhasesOnTheDemoFloorReplayAlike)
{
  const record_t first = fight();
  // Guards against an empty success: two runs in which nobody ever struck would compare equal as
  // well.
  EXPECT_GE(first.uses, 3) << "the enemies reach the party's unit and strike it";
  EXPECT_EQ(fight(), first);
}

}  // namespace
