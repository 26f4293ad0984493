/*
 * Checks the actions that start, renew and end states of the whole field, such as loss, alert,
 * darkness and stopped time. A record goes through the fixture's before helper, which answers
 * whether it took effect, and the tests then read the system's conditions along with the orders,
 * log lines and outcome codes left in order. The verdict functions are asked directly, as they
 * judge a use without performing it.
 */
#include "battle/logic/actions/field_state_actions.h"

#include <climits>

#include "battle/logic/actions/outcome_kit.h"
#include "battle/logic/actions/push_world.h"
#include "battle/logic/actions/field_suborders.h"

namespace tobiro::battle::logic {
namespace {

using namespace battle_kit;

class FieldStates : public push_kit::PushBoard {
 protected:
  // Leaves out the log lines, so that orders changing or showing a state can be compared apart
  // from their texts.
  std::vector<std::string> described() const
  {
    std::vector<std::string> out;
    for (const auto& s : order.suborders)
      if (!dynamic_cast<const act::show_log_t*>(s.get())) out.push_back(s->describe());
    return out;
  }
};

TEST_F(FieldStates, LossKeepsTheLargerValueAndTellsStartFromRenewal)
{
  auto enemy = unit_at({1, 1}, type_word_enemy);
  EXPECT_TRUE(before(enemy, record_of(56, {3})));
  // The weaker 2 leaves the value at max(3, 2) = 3, but it still counts as a renewal with its own
  // text and a second order.
  EXPECT_TRUE(before(enemy, record_of(56, {2})));
  EXPECT_EQ(system->conditions().loss, 3);
  const auto lines = log_texts(order, 4);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("brings loss"), std::string::npos);
  EXPECT_NE(lines[1].find("deepens the loss"), std::string::npos);
  EXPECT_EQ(described(), (std::vector<std::string>{"loss on", "loss on"}));
  EXPECT_TRUE(order.outcome_codes.empty()) << "an enemy's own use leaves no code";
}

TEST_F(FieldStates, AlertTextsComeFromTheTraitsUnlessTheRecordNamesOne)
{
  auto enemy = unit_at({1, 1}, type_word_enemy);
  EXPECT_TRUE(before(enemy, record_of(31, {5, 7, INT_MIN}, {0.5f})));
  // The fields follow different rules: a stays at the larger 5 although 2 is offered, while b
  // drops from 0.5 to 0.25 because the latest value counts.
  EXPECT_TRUE(before(enemy, record_of(31, {2, 9, INT_MIN}, {0.25f})));
  ASSERT_TRUE(system->conditions().alert);
  EXPECT_EQ(system->conditions().alert->a, 5) << "never lowered";
  EXPECT_EQ(system->conditions().alert->b, 0.25f) << "replaced";
  EXPECT_EQ(system->conditions().alert->c, 9);
  auto lines = log_texts(order, 4);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("raises the alarm"), std::string::npos);
  EXPECT_NE(lines[1].find("stays on guard"), std::string::npos);

  // Both the order and the alert are reset, so that the next use is a start again and the one
  // after it a renewal.
  order = {};
  system->conditions().alert.reset();
  // INT_MIN in the third parameter left the choice of text to the traits. 262 names a text, and
  // then start and renewal read the same, with <unit> left as it stands.
  EXPECT_TRUE(before(enemy, record_of(31, {1, 0, 262})));
  EXPECT_TRUE(before(enemy, record_of(31, {1, 0, 262})));
  EXPECT_EQ(log_texts(order, 4), (std::vector<std::string>{"<unit> brings silence.", "<unit> brings silence."}))
      << "the record's own text, with nothing put in";
}

TEST_F(FieldStates, EndingAStateFreesItsSlotAndTheAnacousticPresentationAlwaysFollows)
{
  auto player = unit_at({1, 1}, type_word_player);
  EXPECT_FALSE(before(player, record_of(52)));
  EXPECT_TRUE(order.suborders.empty()) << "no alert: nothing shown";

  // With nothing to end the answer is false, yet the refresh order still comes, unlike for the
  // alert above.
  EXPECT_FALSE(before(player, record_of(82)));
  EXPECT_EQ(described(), std::vector<std::string>{"anacoustic refresh off"});

  order = {};
  EXPECT_TRUE(before(player, record_of(81, {1, 0, INT_MIN}, {1.0f})));
  EXPECT_TRUE(before(player, record_of(82)));
  EXPECT_FALSE(system->conditions().anacoustic);
  EXPECT_EQ(described(), (std::vector<std::string>{"anacoustic on", "anacoustic refresh on", "anacoustic off",
                                                   "anacoustic refresh off"}));
}

TEST_F(FieldStates, DarknessKeepsBothSidesLevelsAndShowsTheStronger)
{
  auto player = unit_at({1, 1}, type_word_player);
  auto enemy = unit_at({3, 1}, type_word_enemy);
  EXPECT_TRUE(before(player, record_of(72, {}, {0.4f})));
  EXPECT_TRUE(before(enemy, record_of(72, {}, {0.7f})));
  // Each side replaces its own level, so the player's 0.4 becomes 0.2 and is not kept as the
  // larger one. The order shows the stronger side: max(0.2, 0.7) = 0.7.
  EXPECT_TRUE(before(player, record_of(72, {}, {0.2f})));
  EXPECT_EQ(described(), (std::vector<std::string>{"dark 0.400 1", "dark 0.700 1", "dark 0.700 1"}));
  ASSERT_TRUE(system->conditions().dkfh);
  // The player's level is first and the enemy's second. They are stored as given, so an exact
  // comparison of floats holds.
  EXPECT_EQ(system->conditions().dkfh->first, 0.2f);
  EXPECT_EQ(system->conditions().dkfh->second, 0.7f);
}

TEST_F(FieldStates, AMarkedUseIsRefusedByDarknessAndTimeStopButNotWithTheOverrideByTheOthers)
{
  auto player = unit_at({1, 1}, type_word_player);
  // Darkness and time stop are refused even with the last argument true. Loss is refused only
  // while it is false and goes through below with true.
  EXPECT_FALSE(before(player, record_of(72, {}, {0.5f}), 7, true));
  EXPECT_FALSE(before(player, record_of(76, {2}), 7, true));
  EXPECT_FALSE(before(player, record_of(56, {2}), 7, false));
  EXPECT_TRUE(order.suborders.empty());

  EXPECT_TRUE(before(player, record_of(56, {2}), 7, true));
  EXPECT_TRUE(before(player, record_of(31, {1, 0, INT_MIN}), 7, true));
  // Each accepted use leaves one code, so the two refused kinds and the refused loss have added
  // none.
  EXPECT_EQ(order.outcome_codes, (std::vector<std::int32_t>{13, 13})) << "a party use on behalf of something else";
  EXPECT_FALSE(system->conditions().dkfh);
  EXPECT_FALSE(system->conditions().stw);
}

TEST_F(FieldStates, TimeStopStartsThenRenewsKeepingTheLargerValue)
{
  auto enemy = unit_at({1, 1}, type_word_enemy);
  EXPECT_TRUE(before(enemy, record_of(76, {4})));
  // The smaller 1 does not shorten the stop, but the text changes to that of a renewal.
  EXPECT_TRUE(before(enemy, record_of(76, {1})));
  EXPECT_EQ(system->conditions().stw, 4);
  auto lines = log_texts(order, 4);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("stops time"), std::string::npos);
  EXPECT_EQ(lines[1], "Time stays still.");
}

TEST_F(FieldStates, VerdictsLetOnlyEnemiesLayStatesAndBossesFromAfar)
{
  // The boss stands farther from the player than the refused enemy does, so its 0x200 bit, and not
  // the distance, is what lets it pass with 0.
  auto player = unit_at({1, 1}, type_word_player);
  auto near_enemy = unit_at({2, 2}, type_word_enemy);
  auto far_enemy = unit_at({6, 3}, type_word_enemy);
  auto boss = unit_at({7, 4}, type_word_enemy | 0x200);
  EXPECT_EQ(alert_verdict(*near_enemy, *player), 0);
  EXPECT_EQ(alert_verdict(*far_enemy, *player), 2);
  EXPECT_EQ(alert_verdict(*boss, *player), 0);
  // The same two cells passed the other way round; here the user is the player, and that alone
  // turns the verdict into 2.
  EXPECT_EQ(alert_verdict(*player, *near_enemy), 2);
  EXPECT_EQ(loss_verdict(*boss, *player), 0);
  EXPECT_EQ(loss_verdict(*far_enemy, *player), 2);
  EXPECT_EQ(dealert_verdict(*player), 2) << "no alert to end";

  // A state that already stands refuses even the boss, while the verdict on ending the alert turns
  // from 2 to 0 for the player.
  system->conditions().alert = condition_record_t{};
  system->conditions().loss = 1;
  EXPECT_EQ(alert_verdict(*boss, *player), 2);
  EXPECT_EQ(loss_verdict(*boss, *player), 2);
  EXPECT_EQ(dealert_verdict(*player), 0);
  EXPECT_EQ(dealert_verdict(*boss), 2) << "enemies never end it";
}

TEST_F(FieldStates, TheTrivialActionsTakeEveryTarget)
{
  auto player = unit_at({1, 1}, type_word_player);
  // The record is a named local so that it outlives the action built from it.
  const info::skillinf_t nothing_record = record_of(91);
  auto nothing = action_for(player, nothing_record);
  auto targets = targets_of({player});
  EXPECT_NE(dynamic_cast<nothing_t*>(nothing.get()), nullptr);
  EXPECT_TRUE(nothing->apply(*order.subjects.front(), *targets.front()));
  const info::skillinf_t hit_record = record_of(30);
  auto hit = action_for(player, hit_record);
  auto* sure = dynamic_cast<sure_hit_t*>(hit.get());
  ASSERT_NE(sure, nullptr);
  EXPECT_TRUE(sure->is_hit(*targets.front()));
  EXPECT_TRUE(sure->apply(*order.subjects.front(), *targets.front()));
}

}  // namespace
}  // namespace tobiro::battle::logic
