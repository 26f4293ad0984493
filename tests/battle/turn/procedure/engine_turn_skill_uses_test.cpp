/*
 * Calls the engine's skill uses for units that are not the player and checks that each reaches its
 * target and leaves orders. The fixture places an NPC facing north with a foe in the next cell,
 * and its tests share one list of orders. A use that finds no target must return 0 and leave that
 * list empty; one that strikes returns something else and adds to it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/logic/step_board.h"
#include "battle/turn/procedure/engine_turn_skill_uses.h"
#include "battle/turn/ai/turn_skill_uses.h"
#include "game_data/record_queries.h"

namespace {

using namespace tobiro;

// The range installed for the NPC's attacks; the test of facings replaces its shape under the same
// id.
constexpr std::int32_t chooser_range = 0x22000390;

// An enemy beside a foe to its north, with two attacks that reach one cell
// ahead.
class EngineTurnSkillUses : public range_kit::StepBoard {
 protected:
  void SetUp() override
  {
    StepBoard::SetUp();
    install({{std::to_string(chooser_range), fixture::tv_object{{"1", range_kit::plain(0, {0, -1})}}}});
    system = &board({"#######", "#00000#", "#00000#", "#00000#", "#######"});
    // Placed at (3, 2) and turned to direction 0, which is north, so that the foe at (3, 1) is
    // exactly one cell ahead.
    user = put_npc(*system, {3, 2}, 0x100, battle_kit::race_chooser);
    user->dir = 0;
    foe = put(*system, {3, 1}, 0x02);
    system->register_unit(user);
  }

  battle::turn::turn_skill_uses_t& uses = battle::turn::engine_turn_skill_uses();
  battle::system_t* system = nullptr;
  std::shared_ptr<range_kit::step_npc_t> user;
  std::shared_ptr<battle_kit::test_unit_t> foe;
  battle::act::order_list_t orders;
  // A null action, passed where a use could be tied to an earlier one.
  const std::shared_ptr<battle::act::action_t> no_action;
};

// The call without a target comes first, while the shared list is still empty; after the strike
// its check for an empty list would mean nothing.
TEST_F(EngineTurnSkillUses, TheAiChoiceStrikesTheFoeAndNeedsOne)
{
  EXPECT_EQ(uses.ai_use_skill(orders, no_action, *user, nullptr, 0, false), 0);
  EXPECT_TRUE(orders.empty());
  EXPECT_NE(uses.enemy_use_skill(orders, no_action, *user, foe.get(), {}), 0);
  EXPECT_FALSE(orders.empty()) << "the use leaves its order";
}

TEST_F(EngineTurnSkillUses, OneRunOfAGivenSkillStrikesTheFoeAhead)
{
  const info::skillinf_t* skill = data::find_skillinf(battle_kit::skill_chooser_a);
  ASSERT_NE(skill, nullptr);
  EXPECT_NE(uses.execute_skill_once(orders, no_action, *user, *foe, *skill, false), 0);
  EXPECT_FALSE(orders.empty());
}

// The fixture's range lies north whichever way the user looks, so it would hit from any facing.
// The one installed here turns with the user, and of the four facings tried only 0 covers the foe
// at (3, 1).
TEST_F(EngineTurnSkillUses, ASkillReachesTheFoeOnlyFromTheFacingThatAimsAtIt)
{
  // The attack reaches the cell ahead, whichever way the user faces.
  install({{std::to_string(chooser_range), fixture::tv_object{{"1", range_kit::facing(0, {0, -1}, {1, -1})}}}});
  const info::skillinf_t* skill = data::find_skillinf(battle_kit::skill_chooser_a);
  ASSERT_NE(skill, nullptr);
  for (const auto& [facing, reaches] : {std::pair{0, true}, {2, false}, {4, false}, {6, false}})
    EXPECT_EQ(uses.can_hit_with_facing(*user, *foe, *skill, facing), reaches) << "facing " << facing;
}

TEST_F(EngineTurnSkillUses, AReactionIsAUseOfTheSkillAimedAtItsTarget)
{
  const info::skillinf_t* skill = data::find_skillinf(battle_kit::skill_chooser_a);
  ASSERT_NE(skill, nullptr);
  // The orders are cleared on each pass, so the second one cannot succeed on what the first left
  // behind.
  for (const bool fresh : {false, true}) {
    orders.clear();
    uses.use_reaction(orders, *user, *foe, *skill, 0, 0, false, fresh);
    EXPECT_FALSE(orders.empty()) << "fresh " << fresh;
  }
}

}  // namespace
