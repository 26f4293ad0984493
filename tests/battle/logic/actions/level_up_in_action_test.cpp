// A use that fells an enemy worth a level shows the level-up inside its own
// action, as one of the action's sub-orders, and leaves nothing of the
// defeat to settle after the action has played.
#include <functional>
#include <memory>

#include "battle/act/hud_orders.h"
#include "battle/logic/actions/action.h"
#include "battle/logic/actions/use_order.h"
#include "battle/logic/engine/removal_step.h"
#include "battle/logic/engine/use_resolution.h"
#include "battle/logic/presentation_orders.h"
#include "battle/logic/skill_use.h"
#include "battle/logic/reward_fixture.h"
#include "battle/turn/callbacks/order_sinks.h"
#include "game_data/record_queries.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/store_helpers.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle::logic;
using reward_kit::RewardTest;

// The use's one action: it fells each target.
class felling_t final : public action_t {
 public:
  // The record is all this action works with, so the other links to its surroundings stay null.
  explicit felling_t(const info::skillinf_t& r) : action_t(nullptr, nullptr, nullptr, nullptr, &r, nullptr) {}
  bool apply(battle::act::subject_t&, combatant_t& target) override
  {
    // Only empties the HP. Reward and removal are left to the use's rules, which are what the test
    // is about.
    target.unit->set_hp(0.0, false);
    return true;
  }
};

TEST_F(RewardTest, TheLevelUpOfAFellingUseIsASubOrderOfItsActionAndNoOrderFollowsIt)
{
  battle::system_t& system = battle_with_player();
  battle::unit::set_party_hp(100.0);
  const std::int32_t next_level_at = data::level_record_at(2).experience;
  ASSERT_GT(next_level_at, 0);
  // One point short of level 2, so any experience from the defeat is enough to raise the level.
  data::pc_section_for_change() = data::level_state{1, 1, next_level_at - 1};
  auto enemy = make_unit(battle_kit::race_worth_10, {3, 2}, &system, battle::type_word_enemy);
  // Entered by hand, so that its absence from the map at the end shows that the use removed it.
  system.registry.units()[enemy->id] = enemy;
  // The turn's own order sinks are in place for this test only.
  scoped_install<order_sinks_t> sinks{order_sinks(), battle::turn::turn_order_sinks()};

  // The use, the action and the rules all refer to this record, so it is declared before them and
  // outlives them.
  const info::skillinf_t record = info::make_program_skill_record(2);
  skill_use_t use(&record, 0, {}, false);
  combatant_t user(player);
  targets_t targets;
  targets.push_back(std::make_unique<combatant_t>(enemy));
  action_list_t actions;
  actions.push_back(std::make_unique<felling_t>(record));
  auto order = std::make_shared<battle::act::action_t>();
  use_resolution_t rules(use, record, user, actions, {});
  run_action_protocol(*order, actions, user, targets, rules);
  // Settling comes after the protocol, once the target has fallen, and works on the same order and
  // targets.
  rules.removal().settle_use(*order, targets);

  ASSERT_EQ(data::pc_section_get().level, 2) << "the defeat was worth the level";
  int level_ups = 0;
  for (const auto& suborder : order->suborders)
    if (const auto* shown = dynamic_cast<const battle::act::show_levelup_t*>(suborder.get())) {
      // Counted rather than searched for, so that a level-up shown twice fails as well.
      ++level_ups;
      EXPECT_EQ(shown->unit, player->id);
      EXPECT_EQ(shown->level, 2);
    }
  EXPECT_EQ(level_ups, 1) << "the level-up plays inside the action";
  EXPECT_EQ(system.registry.units().count(enemy->id), 0u)
      << "the use took the fallen enemy away: nothing is left for after it";
}

}  // namespace
