/*
 * Feeds fixed verdicts to evaluate_groups, cached_verdict and verdict_flag and checks what they
 * make of them. The fixture stores a verdict for each unit it makes, and its predicate looks the
 * verdict up and counts how often it was asked. Answers are kept in a verdict_cache_t, so a step
 * that must ask again, or must prove that nobody is asked, starts with an unused cache.
 */
#include "battle/logic/engine/kind_verdicts.h"

#include <map>

#include "battle/unit/unit_world.h"
#include "game_data/records/skill_records.h"

namespace {

using namespace tobiro::battle::logic;
using battle_kit::test_unit_t;

constexpr std::uint32_t enemy = 0x100;
constexpr std::uint32_t player = 0x01;

class KindVerdicts : public battle_kit::UnitFixture {
 protected:
  std::shared_ptr<test_unit_t> unit(std::uint32_t type_word, std::int32_t verdict)
  {
    auto u = make_unit(battle_kit::race_fighter, {0, 0}, nullptr, type_word);
    // Keyed by address and assigned, not inserted, so a unit made at a reused address gets its new
    // verdict.
    verdicts[u.get()] = verdict;
    return u;
  }

  // Answers each unit's set verdict and counts the questions.
  verdict_predicate_t predicate()
  {
    return [this](verdict_context_t&, tobiro::battle::unit::unit_t& u, const tobiro::info::skillinf_t&, std::int32_t) {
      ++asked[&u];
      // Throws for a unit that was not made through unit(), so a stray question fails the test.
      return verdicts.at(&u);
    };
  }

  tobiro::info::skillinf_t record{};
  std::map<const tobiro::battle::unit::unit_t*, std::int32_t> verdicts;
  std::map<const tobiro::battle::unit::unit_t*, int> asked;
};

TEST_F(KindVerdicts, APredicateRunsOncePerUnitAndEvaluationAndRefusedUnitsAreNotAsked)
{
  auto a = unit(enemy, verdict_counts);
  auto b = unit(enemy, verdict_spoils);
  auto c = unit(enemy, verdict_neither);
  // Units a and b stand in two groups each but are asked once. The kept verdict still works for
  // every group: a makes groups 2 and 4 effective, b puts both keys into spoiled, and c alone
  // leaves group 6 at 0.
  std::vector<verdict_group_t> groups{{2, {a, b}}, {4, {a, b, c}}, {6, {c}}};
  verdict_context_t context;
  verdict_cache_t cache;
  std::set<std::int32_t> spoiled;
  EXPECT_TRUE(evaluate_groups(context, groups, record, cache, predicate(), &spoiled, nullptr));
  EXPECT_EQ(asked, (std::map<const tobiro::battle::unit::unit_t*, int>{{a.get(), 1}, {b.get(), 1}, {c.get(), 1}}));
  EXPECT_EQ(groups[0].effective, 1);
  EXPECT_EQ(groups[1].effective, 1);
  EXPECT_EQ(groups[2].effective, 0);
  EXPECT_EQ(spoiled, (std::set<std::int32_t>{2, 4}));

  // A record that admits only the player's unit: the enemies get 3 unasked.
  record.target_filter = 0x03;
  // With the first cache an empty asked would prove nothing, since its verdicts could answer for
  // the units.
  verdict_cache_t fresh;
  asked.clear();
  EXPECT_FALSE(evaluate_groups(context, groups, record, fresh, predicate(), nullptr, nullptr));
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(cached_verdict(context, nullptr, record, fresh, predicate()), verdict_not_applicable);
}

TEST_F(KindVerdicts, OnlyGroupsOfTwoOrMoreAreSortedWithThePartysUnitsFirst)
{
  auto e1 = unit(enemy, verdict_neither);
  auto p1 = unit(player, verdict_neither);
  auto p2 = unit(player, verdict_neither);
  int comparisons = 0;
  const verdict_order_t by_id = [&](const tobiro::battle::unit::unit_t& x, const tobiro::battle::unit::unit_t& y) {
    ++comparisons;
    // Descending ids, so p2, made after p1, is expected ahead of it.
    return x.id > y.id;
  };
  // The order in which the predicate meets the units is what makes the sorting visible.
  std::vector<const tobiro::battle::unit::unit_t*> seen;
  const verdict_predicate_t noting = [&](verdict_context_t&, tobiro::battle::unit::unit_t& u,
                                         const tobiro::info::skillinf_t&, std::int32_t) {
    seen.push_back(&u);
    return verdicts.at(&u);
  };
  verdict_context_t context;
  verdict_cache_t cache;
  std::vector<verdict_group_t> single{{0, {e1}}};
  // True although the one unit neither counts nor spoils: an applicable unit is enough for the
  // answer, and an effective group is not required.
  EXPECT_TRUE(evaluate_groups(context, single, record, cache, noting, nullptr, &by_id));
  EXPECT_EQ(comparisons, 0);

  std::vector<verdict_group_t> mixed{{0, {e1, p1, p2}}};
  verdict_cache_t fresh;
  seen.clear();
  EXPECT_TRUE(evaluate_groups(context, mixed, record, fresh, noting, nullptr, &by_id));
  EXPECT_EQ(seen, (std::vector<const tobiro::battle::unit::unit_t*>{p2.get(), p1.get(), e1.get()}));
  EXPECT_EQ(mixed[0].units.front(), e1) << "the group's own list keeps its order";
}

TEST_F(KindVerdicts, GroupsSetTheCurrentKeyWhileTheyRunAndAnEmptyListKeepsIt)
{
  auto a = unit(enemy, verdict_spoils);
  verdict_context_t context;
  // A value no group uses, so a key left behind by a group would show.
  context.current_key = 9;
  verdict_cache_t cache;
  std::vector<verdict_group_t> none;
  EXPECT_FALSE(evaluate_groups(context, none, record, cache, predicate(), nullptr, nullptr));
  EXPECT_EQ(context.current_key, 9);

  std::vector<std::int32_t> keys_seen;
  const verdict_predicate_t noting_key = [&](verdict_context_t& ctx, tobiro::battle::unit::unit_t&,
                                             const tobiro::info::skillinf_t&, std::int32_t) {
    keys_seen.push_back(ctx.current_key);
    return verdict_spoils;
  };
  auto b = unit(enemy, verdict_spoils);
  // Two different units, because a unit shared by both groups would be answered from the cache the
  // second time and key 5 would never be noted.
  std::vector<verdict_group_t> groups{{3, {a}}, {5, {b}}};
  EXPECT_TRUE(evaluate_groups(context, groups, record, cache, noting_key, nullptr, nullptr));
  EXPECT_EQ(keys_seen, (std::vector<std::int32_t>{3, 5}));
  // The keys 3 and 5 last only while their groups run; afterwards the earlier 9 is back.
  EXPECT_EQ(context.current_key, 9);
}

TEST_F(KindVerdicts, VerdictFlagAnswersEachVerdict)
{
  struct row_t {
    std::int32_t verdict;
    bool result;
    bool counts;
    bool key_noted;
  };
  // The result is false only for a unit that is not applicable. Just one verdict sets counts, and
  // just one notes the context's current key, here 7.
  for (const row_t& row :
       {row_t{verdict_counts, true, true, false}, row_t{verdict_spoils, true, false, true},
        row_t{verdict_neither, true, false, false}, row_t{verdict_not_applicable, false, false, false}}) {
    auto u = unit(enemy, row.verdict);
    verdict_context_t context;
    context.current_key = 7;
    verdict_cache_t cache;
    verdict_record_t out;
    std::set<std::int32_t> spoiled;
    EXPECT_EQ(verdict_flag(context, out, u.get(), record, cache, predicate(), &spoiled), row.result);
    EXPECT_EQ(out.counts, row.counts) << "verdict " << row.verdict;
    EXPECT_EQ(spoiled.count(7) == 1, row.key_noted) << "verdict " << row.verdict;
  }
}

}  // namespace
