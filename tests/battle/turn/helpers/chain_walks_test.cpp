/*
 * Checks the basic walks over a unit chain: visiting all units, stopping at the first match, and
 * choosing the accepted unit with the smallest order. They share a depth counter in the chain, and
 * expired entries are erased only by a walk that is not nested in another. An early stop must
 * therefore bring the counter back to 0, or later walks would count as nested and stop pruning.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/system/unit_chain.h"
#include "battle/turn/helpers/chain_walks.h"
#include "battle/kit/stand_in_unit.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle::turn;
using battle_kit::stand_in_unit_t;

// The vector owns the units and the chain only observes them, so removing one from the vector
// makes its chain entry expire.
struct chain_fixture_t {
  battle::unit_chain_t chain;
  std::vector<std::shared_ptr<stand_in_unit_t>> units;

  // A late key sorts after the keys that are not late, whatever its order number.
  std::shared_ptr<stand_in_unit_t> add(std::uint32_t order, bool late = false)
  {
    auto u = std::make_shared<stand_in_unit_t>();
    u->id = static_cast<std::int32_t>(units.size() + 1);
    u->key = {order, late};
    chain.register_unit(u);
    units.push_back(u);
    return u;
  }
};

TEST(ChainWalks, OnlyTheOutermostWalkErasesExpiredEntries)
{
  chain_fixture_t f;
  f.add(1);
  {
    auto gone = std::make_shared<stand_in_unit_t>();
    gone->id = 99;
    gone->key = {2, false};
    f.chain.register_unit(gone);
  }
  ASSERT_EQ(f.chain.chain.size(), 2u);
  int visits = 0;
  walk_chain_for_each(f.chain, [&](const chain_unit_t&) {
    walk_chain_for_each(f.chain, [&](const chain_unit_t&) { ++visits; });
    EXPECT_EQ(f.chain.chain.size(), 2u) << "the nested walk leaves the expired entry";
  });
  // One visit is right for two nested walks: the outer reaches one living unit, and the inner does
  // the same.
  EXPECT_EQ(visits, 1);
  EXPECT_EQ(f.chain.chain.size(), 1u) << "the outer walk removed it";
  EXPECT_EQ(f.chain.depth, 0);
}

TEST(ChainWalks, EarlyStopsRestoreTheCounter)
{
  chain_fixture_t f;
  const auto first = f.add(1);
  f.add(2);
  int steps = 0;
  EXPECT_TRUE(walk_chain_any(f.chain, [&](const chain_unit_t&) { return ++steps == 1; }));
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(f.chain.depth, 0);
  // The third argument is the result when no callback returns true.
  EXPECT_TRUE(walk_chain_any(
      f.chain, [](const chain_unit_t&) { return false; }, true))
      << "the caller's default";

  // The callback returns a unit or null, and the first one that is not null ends the walk and
  // becomes its result.
  EXPECT_EQ(
      walk_chain_first(f.chain, [&](const chain_unit_t& u) { return u->key.order == 2 ? u : nullptr; })->key.order, 2u);
  EXPECT_EQ(f.chain.depth, 0);

  f.units.erase(f.units.begin() + 1);  // the second unit expires
  // Pruning happens here only if the early stops above left the depth at 0.
  walk_chain_any(f.chain, [](const chain_unit_t&) { return false; });
  EXPECT_EQ(f.chain.chain.size(), 1u) << "the next walk prunes again";
  EXPECT_EQ(f.chain.chain.begin()->second.lock(), first);
}

TEST(ChainWalks, BestFormTakesTheSmallestAcceptedOrder)
{
  chain_fixture_t f;
  // The chain visits 5, 7, then 2, whose key comes late.
  f.add(5);
  f.add(2, true);
  f.add(7);
  // 5 is accepted first, 7 is not below it, and 2 then replaces it although it comes last.
  const chain_unit_t best = walk_chain_best(f.chain, UINT32_MAX, [](const chain_unit_t&) { return walk_accept; });
  ASSERT_NE(best, nullptr);
  EXPECT_EQ(best->key.order, 2u);

  std::vector<std::uint32_t> offered;
  const chain_unit_t skipped = walk_chain_best(f.chain, 6, [&](const chain_unit_t& u) {
    offered.push_back(u->key.order);
    // The 2 returned for the last unit is neither accept nor stop: that unit is passed over, and 5
    // remains the choice.
    return u->key.order == 2 ? 2 : walk_accept;
  });
  EXPECT_EQ(offered, (std::vector<std::uint32_t>{5, 2})) << "7 is not below the best so far";
  ASSERT_NE(skipped, nullptr);
  EXPECT_EQ(skipped->key.order, 5u);

  int asked = 0;
  EXPECT_EQ(walk_chain_best(f.chain, UINT32_MAX,
                            [&](const chain_unit_t&) {
                              ++asked;
                              return walk_stop;
                            }),
            nullptr);
  EXPECT_EQ(asked, 1) << "0 ends the walk with no choice";
  EXPECT_EQ(f.chain.depth, 0);
}

}  // namespace
