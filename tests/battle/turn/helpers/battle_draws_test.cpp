/*
 * Runs the battle random draws from fixed starting states and compares bounded draws, shuffles and
 * weighted picks with stored results. A generator carries its state from call to call, so one
 * extra or missing draw shifts what follows it in a sequence. Several tests therefore read the
 * state afterwards to see what was consumed, above all for one-value ranges and empty lists, which
 * take nothing. The allocation test repeats the picks and shuffles while a shared counter is
 * armed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

#include "battle/logic/battle_rng.h"
#include "battle/turn/helpers/battle_draws.h"
#include "foundation/random.h"
#include "foundation/service_slot.h"
#include "support/allocation_count.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle::turn;
using tobiro::battle::logic::battle_rng_t;
using tobiro::battle::logic::uniform_u64_draw;
using Xorshift::xorshift_t;

xorshift_t<32> x32(std::uint32_t s) { return xorshift_t<32>{s}; }
// The state is the argument itself: after x64(5), value() reads 5 until something is drawn, and
// the checks for untouched generators rely on that.
xorshift_t<64> x64(std::uint64_t s)
{
  xorshift_t<64> g;
  g.set(s);
  return g;
}

// Calls f n times in order and widens each result to 64 bits, so that unsigned outputs above
// INT32_MAX, negative draws and values beyond 32 bits fit one sequence type.
template <class F>
std::vector<std::int64_t> take(int n, F f)
{
  std::vector<std::int64_t> out;
  for (int i = 0; i < n; ++i) out.push_back(f());
  return out;
}
using seq = std::vector<std::int64_t>;

TEST(BattleDraws, GeneratorsGiveTheirGoldenSequences)
{
  std::uint32_t s32 = 1;
  // The output is the new state shifted right by one: from 1 the state becomes 270369 and the draw
  // is 135184.
  EXPECT_EQ(take(5, [&] { return xorshift32_step(s32); }), (seq{135184, 33817344, 1323717730, 153799847, 1199344616}));
  xorshift_t<64> g64 = x64(1);
  EXPECT_EQ(take(5, [&] { return g64(); }), (seq{1082269761, 201397313, 1854285353, 1432191013, 2421789285}));
  xorshift128_state_t s128{123456789, 362436069, 521288629, 88675123};
  EXPECT_EQ(take(5, [&] { return xorshift128_step(s128); }),
            (seq{3701687786, 458299110, 2500872618, 3633119408, 516391518}));
}

TEST(BattleDraws, BoundedDrawsGiveTheirGoldenSequences)
{
  xorshift128_state_t s128{123456789, 362436069, 521288629, 88675123};
  // Each result is the remainder of an output: 3701687786 % 6 is 2 and 458299110 % 6 is 0.
  EXPECT_EQ(take(8, [&] { return xorshift128_below(s128, 6); }), (seq{2, 0, 0, 2, 0, 4, 3, 2}));

  xorshift_t<32> g32 = x32(2463534242u);
  // The adapter is built anew for each draw and has to advance g32 itself; working on a copy would
  // give 4 eight times.
  EXPECT_EQ(take(8, [&] { return Xorshift::uniform_int_draw32(Xorshift::draw32_t{g32}, 1, 6); }),
            (seq{4, 6, 5, 4, 3, 2, 6, 3}));
  g32 = x32(2463534242u);
  // The first two outputs are 361735857 and 1248683453. The odd first one supplies bit 31, which
  // makes 3396167101, and adding INT32_MIN gives 1248683453.
  EXPECT_EQ(take(3, [&] { return Xorshift::uniform_int_draw32(Xorshift::draw32_t{g32}, INT32_MIN, INT32_MAX); }),
            (seq{1248683453, -1143461057, -1960426507}))
      << "the full range collects 32 bits from 31-bit outputs";
  xorshift_t<64> g64 = x64(0x123456789);
  EXPECT_EQ(take(8, [&] { return Xorshift::uniform_int_draw32(Xorshift::draw64_t{g64}, -5, 5); }),
            (seq{5, 1, 0, 3, -1, 0, -4, 5}));
  g64 = x64(0x123456789);
  EXPECT_EQ(take(4, [&] { return std::int64_t(uniform_u64_draw(g64, 10, 1000000000000)); }),
            (seq{176288282241, 324274499693, 48955312078, 922314664641}));
}

TEST(BattleDraws, Xorshift128BelowRejectsOnlyTheTopPartialBlock)
{
  xorshift128_state_t s{5, 6, 7, 8};
  const xorshift128_state_t before = s;
  EXPECT_EQ(xorshift128_below(s, 1), 0u);
  EXPECT_EQ(s.w, before.w) << "a bound of 1 draws nothing";
  // A step moves y into x, so a single draw would already turn x from 5 into 6.
  EXPECT_EQ(s.x, before.x);

  // x = 0 and w = 0xFFFFE000 make the next output 0xFFFFFFFF.
  xorshift128_state_t top{0, 1, 2, 0xFFFFE000u};
  xorshift128_state_t copy = top;
  // With x at 0 the step gives w ^ (w >> 19), and 0xFFFFE000 >> 19 is 0x1FFF, which fills the 13
  // clear low bits.
  ASSERT_EQ(xorshift128_step(copy), 0xFFFFFFFFu);
  const std::uint32_t second = xorshift128_step(copy);
  for (const std::uint32_t n : {2u, 4u}) {
    xorshift128_state_t s2 = top;
    EXPECT_EQ(xorshift128_below(s2, n), 0xFFFFFFFFu % n) << "a power of two never rejects";
  }
  // 2^32 is 3 * 1431655765 + 1, so one value is left over after the full blocks of 3 and has to be
  // drawn again. A power of two leaves nothing over.
  EXPECT_EQ(xorshift128_below(top, 3), second % 3) << "0xFFFFFFFF is rejected for 3";
  EXPECT_EQ(top.w, copy.w) << "exactly two outputs were taken";

  xorshift_t<64> g = x64(77);
  const xorshift_t<64> g_before = g;
  EXPECT_EQ(Xorshift::uniform_int_draw32(Xorshift::draw64_t{g}, 9, 9), 9);
  EXPECT_EQ(uniform_u64_draw(g, 9, 9), 9u);
  EXPECT_EQ(g.value(), g_before.value()) << "a one-value range draws nothing";
}

TEST(BattleDraws, ShufflesGiveTheirGoldenPermutations)
{
  std::vector<std::int32_t> ints(8);
  std::iota(ints.begin(), ints.end(), 0);
  xorshift_t<64> g64 = x64(0x123456789);
  shuffle_ints(g64, ints);
  EXPECT_EQ(ints, (std::vector<std::int32_t>{1, 7, 0, 4, 2, 5, 6, 3}));

  struct record12_t {
    std::int32_t id, a, b;
  };
  std::vector<record12_t> records;
  for (int i = 0; i < 8; ++i) records.push_back({i, i * 10, -i});
  xorshift_t<32> g32 = x32(2463534242u);
  shuffle_records(g32, std::span<record12_t>(records));
  std::vector<std::int32_t> ids;
  for (const record12_t& r : records) {
    ids.push_back(r.id);
    EXPECT_EQ(r.a, r.id * 10) << "records move whole";
  }
  EXPECT_EQ(ids, (std::vector<std::int32_t>{3, 7, 5, 0, 1, 6, 2, 4}));

  for (const std::size_t n : {0u, 1u}) {
    std::vector<std::int32_t> small(n, 42);
    xorshift_t<64> g = x64(5);
    shuffle_ints(g, small);
    EXPECT_EQ(g.value(), 5u) << "a range of " << n << " draws nothing";
  }
}

// An entry is identified by its distance from the start of list.entries, so the pointers must
// point into that same list and not into a copy of it. Null becomes -1.
std::vector<std::int64_t> picked_indices(const weighted_list& list, const std::vector<const data::weighted_id_t*>& p)
{
  std::vector<std::int64_t> out;
  for (const data::weighted_id_t* e : p) out.push_back(e ? e - list.entries.data() : -1);
  return out;
}

TEST(BattleDraws, WeightedPicksGiveTheirGoldenSequences)
{
  // The running sums are 1, 3, 6 and 10, so a drawn 4.5 falls to index 2, the first entry whose
  // sum reaches it.
  const weighted_list list{{{1.0, 10}, {2.0, 20}, {3.0, 30}, {4.0, 40}}, 10.0};
  const seq golden32{2, 2, 0, 1, 3, 3, 3, 2, 2, 3};
  struct form_t {
    const char* name;
    const data::weighted_id_t* (*pick)(xorshift_t<32>&, const weighted_list&);
  } forms[] = {
      {"kept total", [](xorshift_t<32>& g, const weighted_list& l) { return weighted_pick(g, l); }},
      {"summed", [](xorshift_t<32>& g, const weighted_list& l) { return weighted_pick_summed(g, l.entries); }},
      {"given total",
       [](xorshift_t<32>& g, const weighted_list& l) { return weighted_pick_total(g, l.entries, 10.0); }},
  };
  for (const form_t& f : forms) {
    xorshift_t<32> g = x32(2463534242u);
    std::vector<const data::weighted_id_t*> picks;
    for (int i = 0; i < 10; ++i) picks.push_back(f.pick(g, list));
    EXPECT_EQ(picked_indices(list, picks), golden32) << f.name;
  }
  xorshift_t<64> g64 = x64(0x123456789);
  std::vector<const data::weighted_id_t*> picks;
  for (int i = 0; i < 10; ++i) picks.push_back(weighted_pick_rng32(g64, list));
  EXPECT_EQ(picked_indices(list, picks), (seq{2, 3, 0, 2, 0, 3, 2, 2, 2, 1}));
}

TEST(BattleDraws, PicksAndShufflesMakeNoAllocation)
{
  const weighted_list list{{{1.0, 10}, {2.0, 20}, {3.0, 30}, {4.0, 40}}, 10.0};
  std::array<std::int32_t, 64> ints{};
  std::iota(ints.begin(), ints.end(), 0);
  struct record12_t {
    std::int32_t id, a, b;
  };
  std::array<record12_t, 64> records{};
  xorshift_t<32> g32 = x32(2463534242u);
  xorshift_t<64> g64 = x64(0x123456789);
  // Picks go into a fixed array because a growing vector would itself allocate while the counter
  // is armed. For the same reason the assertions wait until it is disarmed.
  const data::weighted_id_t* picked[4] = {};

  allocation_count::made = 0;
  allocation_count::armed = true;
  for (int i = 0; i < 100; ++i) {
    picked[0] = weighted_pick(g32, list);
    picked[1] = weighted_pick_summed(g32, list.entries);
    picked[2] = weighted_pick_total(g32, list.entries, list.total);
    picked[3] = weighted_pick_rng32(g64, list);
    shuffle_ints(g64, ints);
    shuffle_records(g32, std::span<record12_t>(records));
  }
  allocation_count::armed = false;

  EXPECT_EQ(allocation_count::made.load(), 0);
  for (const data::weighted_id_t* p : picked) EXPECT_NE(p, nullptr);
}

TEST(BattleDraws, WeightedPickEdges)
{
  const weighted_list zero_heavy{{{0.0, 1}, {2.0, 2}, {0.0, 3}}, 2.0};
  battle_rng_t none(0);
  EXPECT_EQ(weighted_pick_rng32(none.state, zero_heavy)->id, 1) << "a zero state draws 0, which a zero weight covers";
  xorshift_t<32> g = x32(99);
  // A draw above 0 passes the first entry, whose running sum is 0, and the second already reaches
  // the total of 2, so the trailing zero weight is not reached.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(weighted_pick(g, zero_heavy)->id, 2);

  // The stated total of 5 exceeds the real sum of 2, so a draw of 4, for example, runs past both
  // entries.
  const weighted_list rounding{{{1.0, 1}, {1.0, 2}}, 5.0};
  g = x32(99);
  for (int i = 0; i < 20; ++i)
    EXPECT_NE(weighted_pick(g, rounding), nullptr) << "an exhausted list gives its last entry";

  const weighted_list empty{};
  g = x32(99);
  EXPECT_EQ(weighted_pick(g, empty), nullptr);
  EXPECT_EQ(weighted_pick_summed(g, empty.entries), nullptr);
  EXPECT_EQ(g.state, 99u) << "an empty list draws nothing";
  xorshift_t<64> g64 = x64(3);
  EXPECT_EQ(weighted_pick_rng32(g64, empty), nullptr);
  EXPECT_EQ(g64.value(), 3u);
}

TEST(BattleDraws, BattleRngSetUp)
{
  const battle_rng_t ordinary_a(0x22000010);
  const battle_rng_t ordinary_b(0x22000011);
  EXPECT_NE(ordinary_a.state.value(), 0u);
  EXPECT_EQ(ordinary_a.state.value(), ordinary_b.state.value()) << "every ordinary use starts alike";
  EXPECT_EQ(battle_rng_t(0).state.value(), 0u);
}

}  // namespace
