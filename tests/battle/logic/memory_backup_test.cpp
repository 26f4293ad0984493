/*
 * Checks how the memories of the player and of AI units are written to a tdx array and read back.
 * The writers are compared byte by byte or tag by tag, and the readers are fed whole, short,
 * damaged and foreign arrays. Elements are found by position, so their order is part of the
 * format. Reading also advances the AI generators by the clock, which the fixture replaces with a
 * fixed one to keep results repeatable.
 */
#include "battle/logic/memory_backup.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "battle/unit/battle_memory.h"
#include "battle/unit/unit_stream.h"
#include "game_data/tdx_fixture.h"
#include "tlib/tdx_format.h"
#include "tlib/tdx_value.h"
#include "tlib/tdx_writer.h"

namespace {

using namespace tobiro::battle::logic;
using fixture::tv;
using fixture::tv_array;

// Time stands still at value, so the number of generator steps taken on reading depends on the
// test alone.
struct fixed_clock_t final : memory_clock_t {
  double seconds() override { return value; }
  double value = 0.0;
};

class MemoryBackup : public ::testing::Test {
 protected:
  // The writer function is a parameter, so the same code serves both memory types; it fills an
  // open root array, which finish closes into bytes.
  template <class Memory, class Write>
  std::vector<std::uint8_t> written(const Memory& memory, Write write)
  {
    tdx_writer_t root = tdx_writer_begin_array();
    write(root, memory);
    std::vector<std::uint8_t> bytes;
    root.finish(bytes);
    return bytes;
  }

  // Parsed values point into the bytes they were read from, so the buffer is kept as long as the
  // fixture. A deque leaves references to its elements valid when more are added, so earlier
  // results survive later calls.
  const tdx_value_t& parse(std::vector<std::uint8_t> bytes)
  {
    buffers.push_back(std::move(bytes));
    tdx_cursor cursor = buffers.back().data();
    parsed.push_back(tdx_parse(cursor, buffers.back().data() + buffers.back().size(), false));
    return parsed.back();
  }
  const tdx_value_t& parse(const tv& root) { return parse(fixture::document(root)); }

  fixed_clock_t clock;
  // Declared after clock, so it is built once the clock exists and destroyed before it.
  scoped_install<memory_clock_t> fixed{memory_clock(), clock};
  std::deque<std::vector<std::uint8_t>> buffers;
  std::deque<tdx_value_t> parsed;
};

generator_t state(std::uint64_t v)
{
  generator_t g;
  g.set(v);
  return g;
}

TEST_F(MemoryBackup, ThePlayersArrayIsWrittenByteForByte)
{
  pc_t pc;
  pc.route_fresh = true;
  pc.counter = 300;
  pc.queue = {-1, 200};
  pc.has_ended_turn = true;
  pc.pc_value = -2;
  pc.shared_rng = std::make_shared<generator_t>(state(0x1122334455667788u));
  pc.route_reset_turn = 7;
  pc.tri_value = 2;
  // The high digit of a number's tag gives its width (1, 2, 3, 4 for 1, 2, 4, 8 bytes) and the low
  // digit its kind, 4 signed or 5 unsigned. Bytes go low first: 300 is 0x012C, hence 2C 01. 200
  // needs two bytes because a signed byte ends at 127. Closing an array adds 0x80 to the next tag,
  // so 0x03 becomes 0x83.
  const std::vector<std::uint8_t> expected = {
      0x08,                                                  // the array
      0x14, 0x01,                                            // version 1
      0x03,                                                  // turn flag
      0x24, 0x2C, 0x01,                                      // counter 300
      0x02,                                                  // pc flag
      0x08, 0x15, 0xFF, 0x25, 0xC8, 0x00,                    // queue: -1 and 200 by their signed widths
      0x83,                                                  // queue closed, flag b
      0x15, 0xFE,                                            // pc value -2, unsigned tag
      0x45, 0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11,  // shared state, 8 bytes, low word first
      0x14, 0x07,                                            // index
      0x35, 0x00, 0x80, 0xFF, 0xFF,                          // low mark -32768 as unsigned
      0x14, 0x02,                                            // tri value
      0x80};
  EXPECT_EQ(written(pc, write_pc_memory), expected);

  pc.shared_rng.reset();
  const tdx_value_t& back = parse(written(pc, write_pc_memory));
  EXPECT_EQ(*back.array()->at(7).tag(), 0x01) << "no shared generator is a null";
}

TEST_F(MemoryBackup, TheAiArrayTagsEveryElementByItsKind)
{
  ai_t ai;
  ai.rng0 = state(5);
  const tdx_value_t& back = parse(written(ai, write_ai_memory));
  const auto& e = *back.array();
  // Stops the test on a wrong size, as the loop below reads all 49 positions.
  ASSERT_EQ(e.size(), 49u);
  // 1 null, 2 false, 3 true, 4 int, 5 uint, 8 array, for elements 1 to 49.
  const unsigned tags[49] = {4, 2, 4, 2, 2, 5, 5, 5, 8, 8, 5, 1, 2, 2, 2, 4, 4, 4, 4, 4, 2, 4, 4, 2, 2,
                             4, 1, 4, 2, 4, 5, 1, 5, 4, 2, 5, 1, 4, 4, 5, 5, 5, 5, 2, 1, 5, 5, 1, 5};
  for (std::size_t i = 0; i < 49; ++i) {
    // Anything that is neither array nor slice yields 0, which matches no expected tag.
    const unsigned tag = e[i].is_array() ? 8u : e[i].is_slice() ? tdx_tag_type(*e[i].tag()) : 0u;
    EXPECT_EQ(tag, tags[i]) << "element " << i + 1;
  }
  // Size class 4 means eight bytes, the full width of a generator state.
  for (const std::size_t u64 : {6u, 7u, 10u, 32u}) EXPECT_EQ(tdx_tag_size_class(*e[u64].tag()), 4u) << u64 + 1;
  const std::uint8_t* rng0 = e[6].tag();
  EXPECT_EQ(std::vector<std::uint8_t>(rng0 + 1, rng0 + 9), (std::vector<std::uint8_t>{5, 0, 0, 0, 0, 0, 0, 0}))
      << "a state with a zero high word still takes 8 bytes";
  EXPECT_EQ(std::vector<std::uint8_t>(e[5].tag(), e[5].tag() + 2), (std::vector<std::uint8_t>{0x15, 0xFF}))
      << "mark -1 as an unsigned byte";
}

TEST_F(MemoryBackup, AVersionAloneRestoresTheInitialValuesWithStirredGenerators)
{
  clock.value = 12.34;  // 123 tenths: 6, 9, 8 and 7 steps
  const std::shared_ptr<ai_t> ai = read_ai_memory(parse(tv_array{tv(1)}));
  ASSERT_NE(ai, nullptr);
  // A missing state begins with the high word of the default stream; each generator then takes its
  // own number of steps, so the four do not run alike.
  generator_t start;
  start.words[1] = tobiro::battle::unit::default_stream().words[1];
  const std::pair<const generator_t*, int> stirred[] = {{&ai->rng0, 6}, {&ai->rng1, 9}, {&ai->rng2, 8}, {&ai->rng3, 7}};
  for (const auto& [rng, steps] : stirred) {
    generator_t g = start;
    g.discard(std::uint64_t(steps));
    EXPECT_EQ(rng->value(), g.value()) << steps;
  }
  EXPECT_EQ(ai->mark, -1);
  EXPECT_EQ(ai->route_reset_turn, -1);
  EXPECT_EQ(ai->route_reset_seen, -32768);
  EXPECT_EQ(ai->target_b, (triple_t{-1, -1, -2}));
  EXPECT_EQ(ai->extra_rng, nullptr);
  EXPECT_FALSE(ai->loading);
  // Null differs from a memory with initial values: an array holding just the version gives the
  // latter, while an empty array or an object gives no memory at all.
  EXPECT_EQ(read_ai_memory(parse(tv_array{})), nullptr) << "an empty array leaves the memory to first use";
  EXPECT_EQ(read_pc_memory(parse(fixture::tv_object{})), nullptr);
}

TEST_F(MemoryBackup, SavedValuesAreNormalisedAndNullIdsStayEmpty)
{
  // The last element is the tri value. Only its sign counts here: 7 reads as 2 and -1 as -2.
  tv_array pc_values{tv(1), tv(false), tv(0), tv(false), tv_array{}, tv(false), tv(0), tv(), tv(0), tv(0u), tv(7)};
  EXPECT_EQ(read_pc_memory(parse(pc_values))->tri_value, 2);
  pc_values[10] = tv(-1);
  EXPECT_EQ(read_pc_memory(parse(pc_values))->tri_value, -2);

  // Plain zeros also stand where arrays belong, and the read still succeeds. Element 26 is the tri
  // value, 44 the validity flag and 45 the ids.
  tv_array ai_values(49, tv(0));
  ai_values[0] = tv(1);
  ai_values[25] = tv(7);
  ai_values[43] = tv(true);
  ai_values[44] = tv();
  const std::shared_ptr<ai_t> ai = read_ai_memory(parse(ai_values));
  EXPECT_EQ(ai->tri_value, 2);
  EXPECT_TRUE(ai->ids_valid);
  EXPECT_TRUE(ai->ids.empty()) << "element 45 null";
}

TEST_F(MemoryBackup, WritingAndReadingGiveTheSameMemory)
{
  ai_t ai;
  ai.route_fresh = ai.busy = ai.ai_flag1 = ai.ai_flag3 = ai.ai_flag5 = ai.ai_flag7 = ai.ai_flag8 = true;
  // The values cross width limits: -70000 does not fit 16 bits, -129 does not fit a signed byte,
  // and rng1 has an empty low word.
  ai.counter = -70000;
  ai.mark = -129;
  ai.rng0 = state(1);
  ai.rng1 = state(0xFFFFFFFF00000000u);
  ai.rng2 = state(3);
  ai.rng3 = state(4);
  ai.ai_queue = {-1, 0, 40000};
  ai.queue = {3, -300};
  ai.extra_rng = std::make_unique<generator_t>(state(99));
  ai.has_ended_turn = true;
  ai.ai_value1 = 1, ai.ai_value2 = -2, ai.ai_value3 = 3, ai.ai_value4 = 4, ai.ai_value5 = 5;
  ai.ai_value6 = 6, ai.ai_value7 = 2147483647, ai.ai_value8 = 8, ai.ai_value9 = -9, ai.ai_value10 = 10;
  ai.ai_value11 = 0xFFFFFFF0u, ai.ai_value12 = 12, ai.ai_value13 = 13, ai.ai_value14 = 14, ai.ai_value15 = 15;
  ai.ai_value16 = -16, ai.ai_value17 = 17;
  ai.tri_value = -2;
  ai.extra_state = std::make_unique<extra_state_t>(extra_state_t{state(0xABCDEF0123u), -5});
  ai.shared_rng = std::make_shared<generator_t>(state(77));
  ai.uses_a = 2147483646;
  ai.uses_b = -1;
  ai.ai_queue2 = {4, 5};
  ai.route_reset_turn = 12;
  ai.route_reset_seen = 0;
  ai.ids_valid = true;
  ai.ids = {-3, 8};
  ai.target_a = {-1, 30, -2};
  ai.target_b = {70000, -1, 9};

  const std::vector<std::uint8_t> first = written(ai, write_ai_memory);
  // The clock stands at 0, so reading takes no generator steps; at another time the states could
  // move on and the bytes below would differ.
  const std::shared_ptr<ai_t> back = read_ai_memory(parse(first));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(written(*back, write_ai_memory), first) << "every saved field came back";
  EXPECT_EQ(back->mark, -129);
  EXPECT_EQ(back->ai_queue, ai.ai_queue);
  EXPECT_EQ(back->target_b, ai.target_b);
  EXPECT_EQ(back->extra_state->value, -5);

  pc_t pc;
  pc.counter = 5;
  // 127 is the last value to fit a signed byte, 128 needs two bytes, and -32769 is just past what
  // two can hold.
  pc.queue = {-1, 127, 128, -32769};
  pc.pc_value = -40000;
  pc.route_reset_seen = 12;
  const std::vector<std::uint8_t> pc_first = written(pc, write_pc_memory);
  EXPECT_EQ(written(*read_pc_memory(parse(pc_first)), write_pc_memory), pc_first);
}

TEST_F(MemoryBackup, DamagedArraysKeepTheInitialValuesOfWhatTheyBreak)
{
  // Version, turn flag as a number, counter as text, busy as an array,
  // ai_flag1 fine, mark as null, rng0 as text, rng1 fine, ai_queue with
  // an unreadable element, queue not an array.
  const tv_array values{
      tv(1), tv(5), tv("x"), tv_array{tv(1)}, tv(true), tv(), tv("no"), tv(9u), tv_array{tv(4), tv("?"), tv_array{}},
      tv(3)};
  // A bad element costs only its own field, since ai_flag1 and rng1 after broken neighbours are
  // still read. Fields beyond the end of this short array keep their initial values.
  const std::shared_ptr<ai_t> ai = read_ai_memory(parse(values));
  ASSERT_NE(ai, nullptr);
  EXPECT_TRUE(ai->route_fresh) << "a non-zero number reads as true";
  EXPECT_EQ(ai->counter, 0);
  EXPECT_FALSE(ai->busy);
  EXPECT_TRUE(ai->ai_flag1);
  EXPECT_EQ(ai->mark, -1);
  EXPECT_EQ(ai->rng0.words[0], 0u) << "an unreadable state starts from the default high word";
  EXPECT_EQ(ai->rng0.words[1], tobiro::battle::unit::default_stream().words[1]);
  EXPECT_EQ(ai->rng1.value(), 9u);
  // In this queue an unreadable entry becomes -1 and keeps its place, unlike ai_queue2 below,
  // where -1 entries are dropped.
  EXPECT_EQ(ai->ai_queue, (std::deque<std::int32_t>{4, -1, -1}));
  EXPECT_TRUE(ai->queue.empty());

  tv_array skipped(49, tv(0));
  skipped[0] = tv(1);
  skipped[36] = tv_array{tv(-1), tv(6), tv(-1)};
  EXPECT_EQ(read_ai_memory(parse(skipped))->ai_queue2, (std::deque<std::int32_t>{6})) << "unset entries skipped";

  const tv_array other_version{tv(2), tv(true), tv(44)};
  const std::shared_ptr<ai_t> foreign = read_ai_memory(parse(other_version));
  EXPECT_FALSE(foreign->route_fresh);
  EXPECT_EQ(foreign->counter, 0) << "another version restores nothing";
  // The text "1" is not the number 1, so the version does not match and the flag behind it is
  // ignored.
  const std::shared_ptr<pc_t> foreign_pc = read_pc_memory(parse(tv_array{tv("1"), tv(true)}));
  EXPECT_FALSE(foreign_pc->route_fresh);
}

}  // namespace
