/*
 * Random draws are checked for their values and also for how many generator steps they take,
 * because a step too many would shift every later result of a saved stream. Most tests copy a
 * generator, advance the copy by the expected number of steps and compare the two states. The rest
 * covers restoring generators from saved data, streams kept per id in the store, and the small
 * cell record of dung2_t.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "game_data/store/dung2.h"
#include "game_data/store/game_data_blob.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/random_draws.h"
#include "game_data/store/value_tables.h"
#include "game_data/tdx_fixture.h"

namespace {

using namespace tobiro;
using namespace tobiro::Xorshift;
using fixture::tv;
using fixture::tv_array;

// Hands out the given draws in order and counts them.
struct scripted_t {
  // Tells the drawing code that each call yields a full 32-bit word.
  static constexpr unsigned bits = 32;
  static constexpr std::uint32_t largest = 0xFFFFFFFFu;
  // Pointers, because the source is passed as a temporary: the count has to reach the test's own
  // variable.
  std::vector<std::uint32_t>* values;
  std::size_t* taken;
  std::uint32_t operator()() { return (*values)[(*taken)++]; }
};

TEST(RandomDraws, UniformDoubleFromTheLowWordsOfTwoSteps)
{
  xorshift_t<64> g;
  g.set(1);
  xorshift_t<64> copy = g;
  copy.step();
  EXPECT_EQ(copy.value(), 0x0000000040822041ull);
  const double a = copy.words[0];
  copy.step();
  const double b = copy.words[0];
  // The first step supplies the low 32 bits and the second the high 32 bits of a 64-bit number,
  // which is then divided by 2^64. Swapping the two words would give a different fraction.
  EXPECT_EQ(xorshift64_canonical(g), (a + b * 4294967296.0) / 18446744073709551616.0);
  EXPECT_EQ(g.value(), copy.value()) << "two steps";
}

TEST(RandomDraws, IntegerRanges)
{
  xorshift_t<64> g;
  g.set(99);
  const std::uint64_t start = g.value();
  EXPECT_EQ(uniform_int_draw32(draw64_t{g}, 7, 7), 7);
  EXPECT_EQ(g.value(), start) << "lo == hi takes no draw";
  xorshift_t<64> expected = g;
  // The lowest value is written as a subtraction because 2147483648 does not fit an int literal.
  const std::int32_t full = uniform_int_draw32(draw64_t{g}, -2147483647 - 1, 2147483647);
  EXPECT_EQ(static_cast<std::uint32_t>(full), expected() + 0x80000000u) << "one full-range draw";
  EXPECT_EQ(g.value(), expected.value());

  // For n = 3, 2^32 leaves a remainder of 1, so only 0xFFFFFFFF is rejected and drawn again;
  // 0xFFFFFFFE is accepted and gives 2. With n = 1 the answer is known without a draw.
  const struct {
    std::vector<std::uint32_t> draws;
    std::uint32_t n, result;
    std::size_t taken;
  } cases[] = {
      {{0xFFFFFFFFu, 0xFFFFFFFEu}, 3, 0xFFFFFFFEu % 3, 2},
      {{0xFFFFFFFEu}, 3, 0xFFFFFFFEu % 3, 1},
      {{0x80000000u}, 0x80000001u, 0x80000000u, 1},
      {{5}, 1, 0, 0},
  };
  for (const auto& c : cases) {
    std::vector<std::uint32_t> draws = c.draws;
    std::size_t taken = 0;
    EXPECT_EQ(rng_below_32(scripted_t{&draws, &taken}, c.n), c.result) << c.n;
    EXPECT_EQ(taken, c.taken) << c.n;
  }

  // The 32-bit adapter gives 31 bits a draw: two draws for the full range
  // and for bounds above 2^31.
  xorshift_t<32> s{12345};
  xorshift_t<32> twice = s;
  twice.discard(2);
  rng_full_32(draw32_t{s});
  EXPECT_EQ(s.state, twice.state);
}

TEST(RandomDraws, ChanceDrawsOnlyWhenUndecided)
{
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double p;
    bool result;
    std::uint64_t steps;
  } cases[] = {{1.0, true, 0}, {2.5, true, 0}, {0.0, false, 0}, {-1.0, false, 0}, {nan, false, 0}};
  // At 1 or above and at 0 or below the outcome is fixed, and NaN counts as false. The state must
  // stay 777, so certain outcomes do not disturb the stream.
  for (const auto& c : cases) {
    xorshift_t<32> s{777};
    EXPECT_EQ(chance(c.p, s), c.result) << c.p;
    EXPECT_EQ(s.state, 777u) << c.p;
  }
  xorshift_t<32> s{777}, stepped{777};
  stepped.discard(2);
  chance(0.5, s);
  EXPECT_EQ(s.state, stepped.state) << "0.5 steps twice";

  xorshift_t<32> pair[2] = {{5}, {9}};
  chance_on_pair(pair, 0.5, false);
  EXPECT_NE(pair[0].state, 5u);
  EXPECT_EQ(pair[1].state, 9u) << "the second stream is drawn only with the flag";
}

TEST(RandomDraws, OptionalSavedStates)
{
  // Four saved forms in one array: null, a text that is no number, a number and a numeric text.
  // Each call takes one element and moves the shared iterator on, even when it fails, so the calls
  // must keep this order.
  const std::vector<std::uint8_t> bytes = fixture::document(tv_array{tv(), tv("x"), tv(42u), tv("7")});
  tdx_cursor c = bytes.data();
  const tdx_value_t root = tdx_parse(c, bytes.data() + bytes.size(), false);
  const tdx_value_t::array_t& e = *root.array();
  tdx_element_iterator_t it = e.cbegin();
  // Starts out filled, so the null element has something to empty.
  std::shared_ptr<xorshift_t<64>> holder = make_shared_xorshift64();
  EXPECT_TRUE(read_optional_xorshift_state(holder, it, e.cend()));
  EXPECT_FALSE(holder) << "null empties the holder";
  EXPECT_FALSE(read_optional_xorshift_state(holder, it, e.cend()));
  EXPECT_FALSE(holder) << "a text that is no number is consumed and dropped";
  EXPECT_TRUE(read_optional_xorshift_state(holder, it, e.cend()));
  ASSERT_TRUE(holder);
  EXPECT_EQ(holder->value(), 42u);
  EXPECT_TRUE(read_optional_xorshift_state(holder, it, e.cend()));
  EXPECT_EQ(holder->value(), 7u);
  EXPECT_FALSE(read_optional_xorshift_state(holder, it, e.cend())) << "nothing left";
}

TEST(RandomDraws, PerIdStreams)
{
  // These tests have no fixture, so the store is cleared here by hand.
  data::reset_store();
  data::per_id_stream_t& zero = data::per_id_stream(5, 0);
  // With integer values 10 and 11 and the seed all 0 the state would be 0, which an xorshift
  // generator can never leave, so a fixed nonzero state takes its place.
  EXPECT_EQ(zero.state.value(), (std::uint64_t{123456789u} << 32) | 362436069u) << "both halves 0";
  EXPECT_EQ(zero.turn_stamp, 0);
  EXPECT_EQ(data::per_id_stream(7, 0x10u).state.value(), 0x10u);
  data::set_integer_value(10, 3);
  data::set_integer_value(11, 0x0F);
  // Neither the new seed nor the changed integer values alter an existing stream, and the same
  // address shows that adding id 7 did not move it.
  EXPECT_EQ(&data::per_id_stream(5, 0x99u), &zero) << "made once";
  // Value 10 becomes the high half, and value 11 combined with the seed the low half: 0x0F and
  // 0xF0 give 0xFF.
  EXPECT_EQ(data::per_id_stream(6, 0xF0u).state.value(), (std::uint64_t{3} << 32) | 0xFFu);
  // Ends the life of the streams, so the reference zero must not be used past this point. The
  // integer values go too, which leaves only the seed in the new state.
  data::reset_store();
  EXPECT_EQ(data::per_id_stream(6, 0xF0u).state.value(), 0xF0u) << "the reset empties them";
}

TEST(RandomDraws, SkillUseCells)
{
  data::dung2_t d;
  d.record_cell(14, 3);
  // The later call replaces value_u and value_s, and -1 is kept as the unsigned 0xFFFFFFFF.
  d.record_cell(-1, 8);
  EXPECT_EQ(d.value3, 2);
  EXPECT_EQ(d.value_u, 0xFFFFFFFFu);
  EXPECT_EQ(d.value_s, 8);
  EXPECT_TRUE(d.per_use_flag);
  d.set_cell(4, 20, 1);
  // Setting the same key again overwrites its cell, so the lookup below finds 21 and not 20.
  d.set_cell(4, 21, 2);
  ASSERT_TRUE(d.find_cell(4));
  EXPECT_EQ(d.find_cell(4)->first, 21u);
  EXPECT_FALSE(d.find_cell(5));
  d.destroy_cell_map();
  EXPECT_FALSE(d.find_cell(4));
}

}  // namespace
