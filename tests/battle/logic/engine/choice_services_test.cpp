#include "battle/logic/engine/choice_services.h"

#include <memory>
#include <string>
#include <vector>

#include "battle/logic/step_board.h"
#include "battle/system/battle_system.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle::logic;

using ChoiceServices = range_kit::StepBoard;

// The opponent in sight is the first living opponent of the unit map in the
// unit's room or within its sight cells; in a corridor only the sight
// counts, and an unlimited sight sees every opponent.
TEST_F(ChoiceServices, TheOpponentInSightIsALivingOpponentInTheRoomOrWithinTheSightCells)
{
  struct case_t {
    const char* name;
    std::vector<std::string> rows;
    battle::unit::sight_t sight;
    std::uint32_t type_word;
    double hp;
    bool seen;
  };
  const std::vector<std::string> room{"#######", "#00000#", "#######"};
  const std::vector<std::string> corridor{"#######", "#     #", "#######"};
  const case_t cases[] = {
      {"same room", room, {}, battle::type_word_valet, 100.0, true},
      {"corridor, sight short of it", corridor, {1, false}, battle::type_word_valet, 100.0, false},
      {"corridor, sight reaching it", corridor, {3, false}, battle::type_word_valet, 100.0, true},
      {"corridor, unlimited sight", corridor, {0, true}, battle::type_word_valet, 100.0, true},
      {"same side", room, {}, battle::type_word_enemy, 100.0, false},
      {"fallen", room, {}, battle::type_word_valet, 0.5, false},
  };
  for (const case_t& c : cases) {
    SCOPED_TRACE(c.name);
    battle::system_t& floor = board(c.rows);
    auto watcher = put_npc(floor, {1, 1}, battle::type_word_enemy);
    auto other = put(floor, {4, 1}, c.type_word);
    other->hp_value = c.hp;
    const std::shared_ptr<battle::unit::unit_t> seen = rules_choice_services().sight_target(*watcher, c.sight);
    EXPECT_EQ(seen, c.seen ? std::shared_ptr<battle::unit::unit_t>(other) : nullptr);
  }
}

}  // namespace
