// A detection, a dash and a burning on the same game data and seed give the
// same text, draw for draw.
#include <string>
#include <vector>

#include "battle/logic/actions/theft_world.h"
#include "battle/logic/actions/make_action.h"
#include "battle/logic/skill_use.h"
#include "battle/logic/step_board.h"
#include "battle/system/battle_system.h"
#include "battle/system/lower_objects.h"
#include "game_data/store/game_data_blob.h"
#include "game_data/store/value_tables.h"

namespace tobiro::battle::logic {
namespace {

using namespace battle_kit;

// Goods of the burnable class.
constexpr int item_kindling = 0x05000002;

class FloorReplay : public range_kit::StepBoard {
 protected:
  // Builds the scene from scratch, runs five skill uses on it and returns the described orders as
  // text, followed by where the player and the items ended up. The reset, the serial and the seed
  // values put two calls on the same footing.
  std::vector<std::string> replay(std::uint32_t seed)
  {
    // The reset has to come first: the seed values and the inventory are written into the data it
    // resets.
    data::reset_all();
    serial = 1;
    // Seed 21 puts 21, 22, 23 and 24 into the integer values 8 to 11.
    for (std::uint32_t i = 0; i < 4; ++i) data::set_integer_value(8 + i, static_cast<std::int32_t>(seed + i));
    fill_inventory({battle_kit::make_item(item_kindling, 2, 6), battle_kit::make_item(item_kindling, 2, 3),
                    battle_kit::make_item(item_pebble, 2, 2)});
    system_t& system = board({"##########", "#00000000#", "#00000000#", "##########"});
    for (const horizontal_t<int> cell : {horizontal_t<int>{4, 1}, {6, 2}})
      system.population.append_lower(
          std::int32_t(grid_no_of(cell)),
          make_trap(&system, system.registry.id_counter(), *data::find_unitinf(601), cell, 0, true, trap_lasts));
    auto player = put(system, {1, 1}, type_word_player);
    player->dir = 3;

    info::skillinf_t detect = info::make_program_skill_record(16);
    detect.first_param = 0x0A;
    detect.int_params[0] = 4;
    info::skillinf_t dash = info::make_program_skill_record(20);
    dash.first_param = 3;
    dash.int_params[0] = 1;
    info::skillinf_t burn = info::make_program_skill_record(18);
    burn.first_param = 0;
    burn.real_params[0] = 0.8f;
    burn.real_params[1] = 0.5f;
    burn.real_params[2] = 0.4f;

    std::vector<std::string> text;
    // The burning runs three times in a row. Order, user, targets and gate are new for each use,
    // so just the board, the inventory and the random state carry over from one use to the next.
    for (const info::skillinf_t* record : {&detect, &dash, &burn, &burn, &burn}) {
      act::action_t order;
      combatant_t user(player);
      targets_t targets;
      targets.push_back(std::make_unique<combatant_t>(player));
      skill_use_t use(record, 0, {}, false);
      std::set<std::int32_t> appraised;
      target_gate_t gate;
      run_use_actions(order, user, targets, appraised, use, gate);
      for (std::string& line : act::describe_order(order)) text.push_back(std::move(line));
    }
    // The end state joins the text, so two runs that describe equal orders but leave the player or
    // the item counts different still compare unequal.
    text.push_back("player at " + std::to_string(player->cell.x) + "," + std::to_string(player->cell.y));
    for (const data::item_t& item : inventory().items)
      text.push_back("item " + std::to_string(item.id) + " x" + std::to_string(item.owner_or_count));
    system.registry.units().clear();
    return text;
  }
};

TEST_F(FloorReplay, TheSameSeedGivesTheSameText)
{
  const std::vector<std::string> first = replay(21);
  EXPECT_EQ(replay(21), first);
  const auto has = [&](const std::string& part) {
    for (const std::string& line : first)
      if (line.find(part) != std::string::npos) return true;
    return false;
  };
  // Two empty texts would also be equal, so these checks show that the uses really did something.
  EXPECT_TRUE(has("Sensed: the way down, traps.")) << "the detection's line";
  EXPECT_TRUE(has(" first")) << "a trap came into view";
  EXPECT_TRUE(has("dash ")) << "the dash";
  // From 1,1 one diagonal step leads to 2,2; the row below it is wall.
  EXPECT_TRUE(has("player at 2,2")) << "the dash stops at the wall";
}

}  // namespace
}  // namespace tobiro::battle::logic
