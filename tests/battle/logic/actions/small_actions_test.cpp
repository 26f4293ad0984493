/*
 * Runs three skill actions by hand: one that cuts a target's HP, one that heals the user from
 * damage dealt and one that writes a message line. The tests build an action on an order, a user,
 * a use and a record, call its steps directly, then read the results from unit HP, the subject,
 * the order and its log lines. The value table and the message tag registry live outside the
 * fixture, so tests that use them set a known state first.
 */
#include "battle/logic/actions/small_actions.h"

#include <cfloat>
#include <climits>

#include "battle/logic/actions/outcome_kit.h"
#include "battle/logic/actions/message_action.h"
#include "battle/logic/skill_use.h"
#include "battle/system/battle_system.h"
#include "game_data/record_queries.h"
#include "game_data/store/value_tables.h"
#include "game_data/text/bt_text.h"
#include "platform/clock.h"

namespace tobiro::battle::logic {
namespace {

using namespace battle_kit;

constexpr int race_hardy = 441;  // 50 HP at most

class SmallActions : public ActionFixture {
 protected:
  // Marks the unit's subject as hit. A subject straight from subject_in counts as missed, and
  // sacrifice_t::apply refuses it.
  act::subject_t& hit_subject(const unit::unit_t& unit)
  {
    act::subject_t& s = subject_in(order, unit);
    s.state = 2;
    return s;
  }

  // Actions hold a pointer to this order, and log lines pile up in it, so loops that count lines
  // or totals start each round with order = {}.
  act::action_t order;
  skill_use_t use{nullptr, 0, {}, false};
};

TEST_F(SmallActions, SacrificeLeavesJustAboveOneHpAndCodesEvenTheSmallestLoss)
{
  struct case_t {
    double hp;
    double loss;
    std::uint8_t flags81;
    bool coded;
  };
  // HP must end at 1.0000000000000002, the next double above 1. From 1.5 that costs
  // 0.4999999999999998. From 1.0 the difference would be negative, so the reported loss is
  // DBL_MIN, the smallest normal positive double. The third case shows that 0x20 in flags81 keeps
  // code 12 away.
  for (const case_t c : {case_t{1.5, 0.4999999999999998, 0, true},
                         {1.0, DBL_MIN, 0, true},
                         {40.0, 40.0 - 1.0000000000000002, 0x20, false}}) {
    order = {};
    order.flags = 1;
    auto user_unit = make_unit(race_enemy);
    auto target_unit = make_unit(race_enemy);
    target_unit->hp_value = c.hp;
    combatant_t user(user_unit), target(target_unit);
    target.max_hp = 100.0;
    // A copy, so that setting the flag leaves the unit's own record unchanged. The subject points
    // at it, so it has to live through apply.
    info::unitinf_t reacting = *target_unit->record;
    reacting.flags70 |= 0x20;
    act::subject_t& subject = hit_subject(*target_unit);
    subject.unit_record = &reacting;
    info::skillinf_t record = info::make_program_skill_record(34);
    record.flags81 = c.flags81;
    sacrifice_t action(&order, &user, nullptr, &use, &record, nullptr);
    ASSERT_TRUE(action.apply(subject, target)) << c.hp;
    EXPECT_EQ(target_unit->hp_value, 1.0000000000000002) << c.hp;
    ASSERT_TRUE(subject.hp_change.has_value());
    EXPECT_EQ(subject.hp_change->delta, -c.loss) << c.hp;
    EXPECT_EQ(subject.codes, c.coded ? std::vector<std::int32_t>{12} : std::vector<std::int32_t>{}) << c.hp;
    EXPECT_EQ(log_texts(order, 4).size(), 1u) << "one line for an enemy";
  }
}

TEST_F(SmallActions, SacrificeSparesMissedDownAndFixedTargetsAndMarksAPartyOne)
{
  auto user_unit = make_unit(race_enemy);
  combatant_t user(user_unit);
  const info::skillinf_t record = info::make_program_skill_record(34);
  sacrifice_t action(&order, &user, nullptr, &use, &record, nullptr);

  auto missed = make_unit(race_enemy);
  combatant_t missed_target(missed);
  EXPECT_FALSE(action.apply(subject_in(order, *missed), missed_target));
  auto down = make_unit(race_enemy);
  // Below 1 HP the unit counts as down, so being hit is not enough for apply to accept it.
  down->hp_value = 0.5;
  combatant_t down_target(down);
  EXPECT_FALSE(action.apply(hit_subject(*down), down_target));

  auto player = make_unit(race_player, {0, 0}, nullptr, type_word_player);
  combatant_t party_target(player);
  party_target.max_hp = 100.0;
  // Zeroed first, so that the 1 read afterwards can only come from this apply.
  data::set_integer_value(25, 0);
  ASSERT_TRUE(action.apply(hit_subject(*player), party_target));
  EXPECT_EQ(data::get_integer_value(25), 1);
  EXPECT_EQ(log_texts(order, 4).size(), 2u) << "the party line follows";
}

TEST_F(SmallActions, AbsorbHealsWholeAmountsOfAtLeastOneAndReportsTheTotalOnce)
{
  struct case_t {
    float factor;
    double damage;
    bool applied;
    double healed;
  };
  // 0.5 * 7.9 is 3.95 and heals 3, the fraction being cut. 0.1 * 7.9 is 0.79, which would cut to 0
  // and is raised to 1. No damage heals nothing, and apply returns false.
  for (const case_t c : {case_t{0.5f, 7.9, true, 3.0}, {0.1f, 7.9, true, 1.0}, {0.5f, 0.0, false, 0.0}}) {
    order = {};
    auto user_unit = make_unit(race_hardy);
    user_unit->hp_value = 10.0;
    auto target_unit = make_unit(race_enemy);
    combatant_t user(user_unit), target(target_unit);
    user.max_hp = 100.0;
    target.amount = c.damage;
    info::skillinf_t record = info::make_program_skill_record(42);
    record.real_params[0] = c.factor;
    absorb_t action(&order, &user, nullptr, &use, &record, nullptr);
    EXPECT_EQ(action.apply(hit_subject(*target_unit), target), c.applied) << c.factor;
    EXPECT_EQ(user_unit->hp_value, 10.0 + c.healed) << c.factor;
    EXPECT_EQ(order.absorbed, c.healed) << c.factor;
  }

  order = {};
  auto user_unit = make_unit(race_hardy);
  user_unit->hp_value = 10.0;
  combatant_t user(user_unit);
  user.max_hp = 100.0;
  info::skillinf_t record = info::make_program_skill_record(42);
  record.real_params[0] = 1.0f;
  absorb_t action(&order, &user, nullptr, &use, &record, nullptr);
  targets_t targets;
  // One action serves both targets: the heals 3 and 4 (4.5 cut) add up in accumulated, and HP goes
  // from 10 to 17.
  for (const double damage : {3.0, 4.5}) {
    targets.push_back(std::make_unique<combatant_t>(make_unit(race_enemy)));
    targets.back()->amount = damage;
    ASSERT_TRUE(action.apply(hit_subject(*targets.back()->unit), *targets.back()));
  }
  // Has to follow the apply calls: it writes the sum as a single line and sets accumulated back to
  // 0.
  action.after_compute(targets, 2);
  const std::vector<std::string> lines = log_texts(order, 4);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(" recovers 7 HP.[]"), std::string::npos) << lines[0];
  EXPECT_EQ(action.accumulated, 0.0);
  EXPECT_EQ(user_unit->hp_value, 17.0);
}

TEST_F(SmallActions, MessagesFillTheUsersTagsDropStaleOnesAndFallBackToThePlainVariant)
{
  for (const auto& [requested, shown] :
       std::vector<std::pair<int, int>>{{0, 0}, {4, 4}, {8, 8}, {9, 5}, {12, 5}, {-1, 5}, {INT_MIN, 5}})
    EXPECT_EQ(message_log_variant(requested), shown) << requested;

  auto user_unit = make_unit(race_enemy);
  combatant_t user(user_unit);
  skill_use_t item_use(nullptr, 0, {}, false);
  item_use.item_id = 0x02000005;
  message_tag_registry().clear();
  const double now = GetPreciseTime();
  // Two tags are 31.0 old, and the first of them has the right item but another unit. Only Herb
  // matches both the user and the item, and it is used up by the message. Kept is fresh and
  // matches neither, so it alone remains.
  message_tag_registry().emplace(now - 31.0, message_tag_t{12345, 0x02000005, bt_tag_item, u"", u"Old"});
  message_tag_registry().emplace(now - 31.0, message_tag_t{12345, 0x02000006, bt_tag_item, u"", u"Other"});
  message_tag_registry().emplace(now, message_tag_t{user_unit->second_id, 0x02000005, bt_tag_item, u"", u"Herb"});
  message_tag_registry().emplace(now, message_tag_t{12345, 0x02000007, bt_tag_item, u"", u"Kept"});

  info::skillinf_t record = info::make_program_skill_record(69);
  record.first_param = 260;
  record.int_params[1] = 12;
  message_t action(&order, &user, nullptr, &item_use, &record, nullptr);
  // The message needs no targets: before_compute writes the line itself and returns true on an
  // empty list.
  targets_t none;
  EXPECT_TRUE(action.before_compute(none));
  const std::vector<std::string> lines = log_texts(order, 5);
  ASSERT_EQ(lines.size(), 1u) << "variant 12 shows as 5";
  EXPECT_NE(lines[0].find(" used Herb."), std::string::npos) << lines[0];
  ASSERT_EQ(message_tag_registry().size(), 1u);
  EXPECT_EQ(message_tag_registry().begin()->second.text, u"Kept");
  message_tag_registry().clear();
}

}  // namespace
}  // namespace tobiro::battle::logic
