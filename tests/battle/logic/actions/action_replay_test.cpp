// The same use on the same game data and seed gives the same text, draw
// for draw.
#include <climits>
#include <string>
#include <vector>

#include "battle/logic/actions/action_world.h"
#include "battle/kit/skill_engine_driver.h"
#include "battle/logic/actions/condition_granting.h"
#include "battle/logic/actions/make_action.h"
#include "game_data/record_queries.h"
#include "game_data/store/game_data_blob.h"
#include "game_data/store/value_tables.h"

namespace {

using namespace tobiro::battle::logic;
using battle_kit::ActionFixture;

// Poisons hit targets that fail their resistance roll, for a drawn number
// of turns.
class poisoning_t : public base_add_condition_t {
 public:
  using base_add_condition_t::base_add_condition_t;
  // The conditions run left to right and stop at the first failure, so a target that was missed
  // takes no resistance roll and is given no poison. The poison record is dereferenced unchecked
  // and has to exist in the test's game data.
  bool apply(tobiro::battle::act::subject_t& subject, combatant_t& target) override
  {
    const tobiro::info::conditioninf_t& poison = *tobiro::data::find_conditioninf(battle_kit::poison);
    return subject.state >= 2 && susceptible(*this, target, &poison) && lands_roll(*this, target, poison, false) &&
           give_simple(*this, subject, target, poison, INT_MIN, 0, 1);
  }
};

class ActionReplayTest : public ActionFixture {
 protected:
  std::vector<std::string> replay(std::uint32_t seed)
  {
    // Everything a run could inherit from the previous one is set back here, the serial included,
    // so that two replays differ by their seed alone.
    tobiro::data::reset_all();
    serial = 1;
    // Fills values 8 to 11 with the seed and its successors: seed 11 gives 11, 12, 13, 14 and seed
    // 12 gives 12, 13, 14, 15.
    for (std::uint32_t i = 0; i < 4; ++i) tobiro::data::set_integer_value(8 + i, static_cast<std::int32_t>(seed + i));
    auto user = make_unit(battle_kit::race_enemy, {0, 0});
    std::vector<std::shared_ptr<battle_kit::test_unit_t>> units;
    for (int i = 0; i < 6; ++i) {
      units.push_back(make_unit(battle_kit::race_valet, {i + 1, 0}, nullptr, tobiro::battle::type_word_valet));
      // A partial resistance leaves the outcome for each target to a draw.
      units.back()->add_passives(battle_kit::poison_04);
    }
    tobiro::battle::act::action_t order;
    combatant_t participant(user);
    targets_t targets;
    for (const auto& u : units) targets.push_back(std::make_unique<combatant_t>(u));
    const tobiro::info::skillinf_t record = tobiro::info::make_program_skill_record(4);
    skill_use_t use(&record, 0, {}, false);
    action_list_t actions;
    actions.push_back(std::make_unique<poisoning_t>(&order, &participant, nullptr, &use, &record, nullptr));
    target_gate_t gate;
    run_action_protocol(order, actions, participant, targets, gate);
    std::vector<std::string> text = tobiro::battle::act::describe_order(order);
    // The remaining turns are added to the text so that the drawn durations are compared as well,
    // not just what the order describes.
    for (std::size_t i = 0; i < units.size(); ++i)
      for (const auto& slot : units[i]->conditions()->slots)
        text.push_back("unit " + std::to_string(i) + " poisoned for " + std::to_string(slot.entry.turns));
    return text;
  }
};

TEST_F(ActionReplayTest, TheSameSeedGivesTheSameText)
{
  const std::vector<std::string> first = replay(11);
  EXPECT_EQ(replay(11), first);
  // Without this check, a replay that ignored its seed would pass the comparison above.
  EXPECT_NE(replay(12), first) << "the seed reaches the draws";
  EXPECT_GT(first.size(), 8u) << "some targets were poisoned";
}

}  // namespace
