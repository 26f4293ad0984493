/*
 * Checks the functions that prepare the skill lists' contents without opening a menu: shortcut
 * keys, cost and rate texts, the grouping under headings and the number of rows. They work from
 * skill ids and the tables that the fixture installs, so results can be compared directly.
 */
#include "camp/skills/skill_rows.h"

#include <gtest/gtest.h>

#include "camp/valets/skills_world.h"

namespace {

using namespace tobiro;
using namespace skills_world;

class SkillRows : public testing::Test {
 protected:
  void SetUp() override { install(); }
};

TEST_F(SkillRows, KeysAndColumns)
{
  constexpr std::int32_t locked = 0x13000005;
  constexpr std::int32_t unknown = 0x10000999;
  EXPECT_EQ(camp::skill_row_key(locked), data::shortcut_key_t{}) << "a locked skill cannot be registered";
  EXPECT_EQ(camp::skill_row_key(common_skill), (data::shortcut_key_t{0x10000001, 0}));
  EXPECT_EQ(camp::skill_row_key(rated_skill), (data::shortcut_key_t{rated_skill, 0}));

  // A missing text differs from a zero: the locked skill has no cost at all, while an id without a
  // record costs 0. Waiving changes the cost from 5 to 0 and leaves the rate alone.
  const struct {
    std::int32_t id;
    bool waived;
    std::optional<std::u16string> cost, rate;
  } cases[] = {
      {rated_skill, false, u"   5", u"    25%"},   {rated_skill, true, u"   0", u"    25%"},
      {hidden_skill, false, u"Varies", u"Hidden"}, {common_skill, false, u"   0", std::nullopt},  // rate 0
      {unknown, false, u"   0", std::nullopt},     {locked, false, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.id << " " << c.waived);
    EXPECT_EQ(camp::skill_cost_text(c.id, c.waived), c.cost);
    EXPECT_EQ(camp::deviltry_rate_text(c.id), c.rate);
  }
}

TEST_F(SkillRows, GroupsUnderTheirHeadings)
{
  const std::int32_t second_a = 0x14000001, second_b = 0x14000002, pair = 0x12000001;
  // The second group's skills surround the rated one, to show that grouping moves them below it
  // but keeps their order among themselves.
  const std::vector<std::int32_t> learnable{second_a, rated_skill, second_b};
  const std::vector<std::int32_t> pairs{pair};
  const std::vector<camp::skill_list_row_t> rows = camp::skill_list_rows(learnable, pairs, 10);
  // A heading row has skill id 0 and a text; a skill row has an id and no text.
  const std::vector<std::pair<std::int32_t, std::u16string>> expected{
      {rated_skill, u""}, {0, u"Second"}, {second_a, u""}, {second_b, u""}, {0, u"With Bea"}, {pair, u""}};
  ASSERT_EQ(rows.size(), expected.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].skill_id, expected[i].first) << i;
    EXPECT_EQ(rows[i].heading, expected[i].second) << i;
  }

  const std::vector<std::int32_t> only_second{second_a};
  EXPECT_EQ(camp::skill_list_rows(only_second, {}, 30).front().heading, u"Second");
  EXPECT_EQ(camp::skill_list_rows(only_second, {}, 30).size(), 2u) << "no pair heading without pairs";

  EXPECT_EQ(camp::skill_list_row_count(3, 0, true), 3);
  EXPECT_EQ(camp::skill_list_row_count(3, 1, false), 6) << "back row and pair heading";
  // 20 skills, 2 pair skills and a heading would make 23, but the count stops at 15.
  EXPECT_EQ(camp::skill_list_row_count(20, 2, true), 15);
}

TEST_F(SkillRows, RepositioningSkillsInTableOrder)
{
  // The comparison covers the order too, so sorting the result differently fails here.
  EXPECT_EQ(camp::repositioning_skills(), (std::vector<std::int32_t>{hidden_skill, common_skill}));
}

}  // namespace
