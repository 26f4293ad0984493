// The battle system's own state: the floor seed, the turn chain, the stage
// warnings and the weighted distributers.
#include <gtest/gtest.h>

#include "battle/kit/battle_fixture.h"
#include "battle/system/battle_random.h"
#include "battle/system/distributer.h"
#include "battle/system/floor_stage.h"
#include "battle/system/unit_chain.h"

namespace tobiro::battle {
namespace {

TEST(FloorSeed, AllZeroBecomesTheClassicStartAndOnlyPositiveRemaindersSwap)
{
  // An all-zero xorshift state would yield zeros forever, so fixed words replace it. They come
  // back undisturbed even with a floor id given: neither the discards nor the swap are applied to
  // them.
  EXPECT_EQ(floor_seed({0, 0, 0, 0}, 0, false, 0), (floor_seed_t{123456789u, 362436069u, 521288629u, 0u}));
  EXPECT_EQ(floor_seed({0, 0, 0, 0}, 0x00030000, true, 8), (floor_seed_t{123456789u, 362436069u, 521288629u, 0u}));

  const floor_seed_t words{1, 2, 3, 4};
  const std::int32_t state = 0x00020005;
  struct swap_case {
    std::int32_t floor;
    bool swaps_first_two;
  };
  // The upper half of the state, 2, is mixed with the floor id to give the number of draws dropped
  // before and again after the swap. Floor 7 gives 2 ^ 7 = 5, plus 3 is 8 draws; floor 8 gives 10
  // + 3 = 13; floor -3 gives the largest count, 31 + 3 = 34.
  for (const swap_case c : {swap_case{-3, false}, {7, false}, {8, true}}) {
    floor_seed_t expected = words;
    const std::uint64_t n = ((std::uint32_t(state) >> 16 ^ std::uint32_t(c.floor)) & 31) + 3;
    xorshift128_discard(expected, n);
    if (c.swaps_first_two) std::swap(expected[0], expected[1]);
    xorshift128_discard(expected, n);
    EXPECT_EQ(floor_seed(words, state, true, c.floor), expected) << c.floor;
  }
  // Without an id the 99 is ignored and nothing is swapped, so the two runs of 2 + 3 = 5 draws
  // equal one of 10.
  floor_seed_t without_id = words;
  xorshift128_discard(without_id, 2 * ((0x0002 & 31) + 3));
  EXPECT_EQ(floor_seed(words, state, false, 99), without_id);
}

TEST(SeededStreams, HighWordIsTheRotatedSeedWordBeforeTheDiscard)
{
  const floor_seed_t seeds{0x80000001u, 2, 3, 4};
  const Xorshift::xorshift_t<64> plain = seeded_xorshift64(seeds, 1, 0);
  EXPECT_EQ(plain.words[0], 0xCBBF7A44u);
  EXPECT_EQ(plain.words[1], 4u);  // word 1 rotated by 1
  // Index 32 wraps round both the four seed words and the 32 bits of the rotation, so word 0 comes
  // through unrotated.
  Xorshift::xorshift_t<64> stepped = seeded_xorshift64(seeds, 32, 0);
  EXPECT_EQ(stepped.words[1], 0x80000001u);
  stepped.discard(3);
  // The last argument is the number of draws dropped after seeding.
  EXPECT_EQ(seeded_xorshift64(seeds, 32, 3).value(), stepped.value());
}

std::shared_ptr<battle_kit::stand_in_unit_t> unit(std::int32_t id, chain_key_t key)
{
  auto u = std::make_shared<battle_kit::stand_in_unit_t>();
  u->id = id;
  // Kept apart from the id so that a lookup in the wrong map cannot succeed by chance.
  u->second_id = id + 100;
  u->key = key;
  return u;
}

// Lists the living units in chain order with the key each is stored under, which may differ from
// the key the unit itself holds. Expired entries are skipped.
std::vector<std::pair<std::int32_t, chain_key_t>> order_of(const unit_chain_t& chain)
{
  std::vector<std::pair<std::int32_t, chain_key_t>> out;
  for (const auto& [key, weak] : chain.chain)
    if (auto u = weak.lock()) out.emplace_back(u->id, key);
  return out;
}

TEST(UnitChain, RegistrationMovesATakenKeyBehindTheLastAndKeepsKnownUnits)
{
  unit_chain_t chain;
  // The flag sorts before the order number, so c with {2, true} stands behind a with {5, false}.
  // As b asks for the key a already has, it goes behind c.
  auto a = unit(1, {5, false}), b = unit(2, {5, false}), c = unit(3, {2, true});
  chain.register_unit(a);
  chain.register_unit(c);
  chain.register_unit(b);
  EXPECT_EQ(b->key, (chain_key_t{3, true}));  // the last key's order + 1 and its flag
  a->key = {9, false};
  chain.register_unit(a);  // already in the chain: only the id maps
  EXPECT_EQ(order_of(chain),
            (std::vector<std::pair<std::int32_t, chain_key_t>>{{1, {5, false}}, {3, {2, true}}, {2, {3, true}}}));
  EXPECT_EQ(chain.chain_of_unit[1], (chain_key_t{9, false}));
  EXPECT_EQ(chain.by_second_id[102].lock(), b);
}

TEST(UnitChain, RenumberingSortsByCurrentKeysAndSpreadsTies)
{
  struct renumber_case {
    const char* what;
    std::vector<chain_key_t> entered;  // keys the units but the last are entered under
    std::vector<chain_key_t> current;  // keys they hold when the last one is renumbered in
    std::vector<std::pair<std::int32_t, chain_key_t>> expected;
  };
  // Renumbering runs only when the current keys contradict the chain's order. Equal keys do not,
  // so in the second case unit 1 keeps the 1 it was entered under. Once it runs, a taken number
  // pushes the next unit up by one: 4, 4, 5 becomes 4, 5, 6.
  const renumber_case cases[] = {
      {"out of order",
       {{1, false}, {2, false}, {3, false}},
       {{5, false}, {3, false}, {4, false}},
       {{2, {3, false}}, {3, {4, false}}, {1, {5, false}}}},
      {"equal keys alone stay", {{1, false}, {2, false}}, {{4, false}, {4, false}}, {{1, {1, false}}, {2, {4, false}}}},
      {"ties spread once a renumbering runs",
       {{1, false}, {2, false}, {3, false}},
       {{5, false}, {4, false}, {4, false}},
       {{2, {4, false}}, {3, {5, false}}, {1, {6, false}}}},
      {"flag true stays last", {{1, false}, {2, false}}, {{3, true}, {9, false}}, {{2, {9, false}}, {1, {3, true}}}},
  };
  for (const renumber_case& c : cases) {
    unit_chain_t chain;
    std::vector<std::shared_ptr<unit_t>> units;
    for (std::size_t i = 0; i + 1 < c.current.size(); ++i) {
      units.push_back(unit(std::int32_t(i + 1), c.entered[i]));
      chain.register_unit(units.back());
    }
    // The keys change after registration without the chain being told, which leaves the stored
    // keys out of date for the renumbering to find.
    for (std::size_t i = 0; i < units.size(); ++i) units[i]->key = c.current[i];
    units.push_back(unit(std::int32_t(units.size() + 1), c.current.back()));
    chain.register_and_renumber(units.back());
    EXPECT_EQ(order_of(chain), c.expected) << c.what;
  }
}

TEST(UnitChain, OnlyTheOutermostWalkErasesExpiredEntries)
{
  unit_chain_t chain;
  auto keep = unit(1, {1, false});
  auto gone = unit(2, {2, false});
  gone->hp_value = 0.5;
  chain.register_unit(keep);
  chain.register_unit(gone);
  // The chain holds only weak references, so this destroys the unit and leaves its entry expired.
  gone.reset();
  // Counting is itself a walk, nested in this one. If it erased entries, it could remove the one
  // the outer walk stands on or goes to next.
  chain.walk([&](const std::shared_ptr<unit_t>&) {
    EXPECT_EQ(chain.count_living(), 1u);  // nested: the expired entry stays
    EXPECT_EQ(chain.chain.size(), 2u);
    return false;
  });
  EXPECT_EQ(chain.chain.size(), 1u);
  // A depth left above zero would make every later walk look nested, and expired entries would
  // never be erased.
  EXPECT_EQ(chain.depth, 0);
}

class StageWarningTest : public battle_kit::BattleFixture {};

TEST_F(StageWarningTest, ThresholdsAreAnnouncedOnceAndNeverBelowTheLastAnnouncement)
{
  struct step {
    std::uint32_t elapsed;
    bool quiet;
    std::vector<std::int32_t> announced;
    std::uint32_t next;
    std::int32_t stage;
    bool final_stage;
  };
  struct run_case {
    const char* what;
    std::vector<step> steps;
  };
  // The check at 5 fixes 10 as the next threshold, so 25 announces warning 0 although a first
  // check at 25 would announce 1. Announcing sets the next threshold to 0, and the following check
  // looks it up afresh: at 26 that is 30, so warning 1 is passed over. Quiet does not hold the
  // announcement back.
  const run_case runs[] = {
      {"checked at 5, 25, 26, 30",
       {{5, false, {}, 10, -1, false},
        {25, false, {0}, 0, 0, false},
        {26, false, {}, 30, 0, false},
        {30, false, {2}, 0, 2, true}}},
      {"first check at 25", {{25, false, {1}, 0, 1, false}}},
      {"first check at 25, quiet", {{25, true, {1}, 0, 1, false}}},
  };
  for (const run_case& r : runs) {
    // One stage lives through all steps of a run, since each step depends on the threshold the one
    // before left.
    floor_stage_t stage;
    for (const step& s : r.steps) {
      std::vector<std::int32_t> announced;
      stage.check(s.elapsed, s.quiet, [&](std::int32_t i, bool) { announced.push_back(i); });
      EXPECT_EQ(announced, s.announced) << r.what << " at " << s.elapsed;
      EXPECT_EQ(stage.next_threshold, s.next) << r.what << " at " << s.elapsed;
      EXPECT_EQ(stage.stage, s.stage) << r.what << " at " << s.elapsed;
      EXPECT_EQ(stage.final_stage, s.final_stage) << r.what << " at " << s.elapsed;
    }
  }
}

TEST(Distributer, OneEntryStaysAndZeroWeightLeavesTheRange)
{
  hitcheck_distributer_t one;
  one.stream.set(0x1234567887654321ull);
  // Values a pick would not produce by itself, so that the checks below can tell untouched from
  // recomputed. Only the bias is reset when there is a single entry.
  one.accumulated = 7.0;
  one.limit = 8.0;
  one.hit_bias = 0.5;
  one.entries = {{0.0, 42}};
  one.pick();
  EXPECT_EQ(one.entries, (std::vector<distributer_entry_t>{{0.0, 42}}));
  EXPECT_EQ(one.accumulated, 7.0);
  EXPECT_EQ(one.limit, 8.0);
  EXPECT_EQ(one.hit_bias, 0.0);

  hitcheck_distributer_t three;
  three.stream.set(0x1234567887654321ull);
  const std::uint64_t before = three.stream.value();
  three.entries = {{1.0, 1}, {3.0, 2}, {3.0, 3}};
  three.pick();
  EXPECT_EQ(three.stream.value(), before);  // the shuffle draws from a copy
  EXPECT_EQ(three.entries.back().weight, 3.0);
  // The weights 1, 3 and 3 add up to 7, but the range comes to 6, the two weights of 3 alone.
  EXPECT_EQ(three.limit, 6.0);
  EXPECT_EQ(three.hit_bias, 0.1);
}

}  // namespace
}  // namespace tobiro::battle
