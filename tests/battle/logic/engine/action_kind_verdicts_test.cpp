// The AI's verdicts of the basic actions' kinds as the game installs them:
// each kind answers its action's estimate, where the null source answers
// "not applicable" for every one.
#include "battle/logic/engine/action_kind_verdicts.h"

#include "battle/logic/engine/kind_verdicts.h"
#include "battle/unit/condition_edits.h"
#include "battle/unit/unit_world.h"
#include "game_data/records/skill_records.h"

namespace tobiro::battle::logic {
namespace {

using namespace battle_kit;

constexpr std::uint32_t player_word = 0x01;
constexpr std::uint32_t enemy_word = 0x100;

// Builds a record of one effect kind with flags84 cleared, so that no flag of that byte sways the
// verdict. For kind 4, first is the condition the skill inflicts.
info::skillinf_t record_of_kind(std::int32_t kind, std::int32_t first = 0)
{
  info::skillinf_t r = info::make_program_skill_record(kind);
  r.flags84 = 0;
  r.first_param = first;
  return r;
}

using ActionKindVerdicts = UnitFixture;

TEST_F(ActionKindVerdicts, AConditionSkillIsNotAimedAtAUnitThatAlreadyHasTheCondition)
{
  const info::skillinf_t stun = record_of_kind(4, condition_stunned);
  const auto enemy = make_unit(race_fighter, {0, 0}, nullptr, enemy_word);
  const auto fresh = make_unit(race_fighter, {1, 0}, nullptr, player_word);
  const auto stunned = make_unit(race_fighter, {2, 0}, nullptr, player_word);
  unit::add_condition(*stunned, condition_stunned, 5.0);
  ASSERT_TRUE(stunned->has_condition(condition_stunned));

  // The same pair is judged before and after the install, so the change of answer can only come
  // from the source. This check has to stay above the install.
  EXPECT_EQ(ai_kind_verdict(*enemy, *fresh, stun), verdict_not_applicable) << "the null source judges nothing";
  scoped_install<kind_verdict_source_t> game{kind_verdict_source(), action_kind_verdicts()};
  EXPECT_EQ(ai_kind_verdict(*enemy, *fresh, stun), verdict_counts);
  EXPECT_EQ(ai_kind_verdict(*enemy, *stunned, stun), verdict_neither);
}

TEST_F(ActionKindVerdicts, EveryKindOfTheBasicActionsIsJudged)
{
  scoped_install<kind_verdict_source_t> game{kind_verdict_source(), action_kind_verdicts()};
  system_t& system = open_battle();
  const auto enemy = make_unit(race_fighter, {0, 0}, &system, enemy_word);
  const auto player = make_unit(race_fighter, {1, 0}, &system, player_word);
  // The units are entered under their ids by hand, so that a kind which looks them up through the
  // system's registry finds them.
  system.registry.units()[enemy->id] = enemy;
  system.registry.units()[player->id] = player;
  // Only the presence of a judgement is checked here, not which one: a kind passes with any
  // verdict other than "not applicable". Every kind gets the stunned condition as its first
  // parameter, so kind 4 has a real condition to judge.
  for (const std::int32_t kind : {2, 3, 4, 5, 7, 9, 16, 23, 37, 41, 45, 61, 62, 73, 77})
    EXPECT_NE(ai_kind_verdict(*enemy, *player, record_of_kind(kind, condition_stunned)), verdict_not_applicable)
        << "kind " << kind;
}

}  // namespace
}  // namespace tobiro::battle::logic
