/*
 * Pins down how a number in a saved battle becomes a 32-bit integer, and what comes back when
 * there is none to read. The byte strings are built by hand and wrapped as nodes without a writer,
 * so malformed ones can be tried too. Each readable case goes through the signed and the unsigned
 * reader, since the two differ on negative reals. The cursor reader is then run over a row of
 * nodes and past its end.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

#include "battle/system/saved_values.h"
#include "tlib/tdx_value.h"

namespace {

using tobiro::battle::next_saved_value_or;
using tobiro::battle::saved_unsigned_or;
using tobiro::battle::saved_value_or;

std::vector<std::uint8_t> real_bytes(double value)
{
  std::vector<std::uint8_t> bytes(9, 0);
  bytes[0] = 0x46;
  std::memcpy(bytes.data() + 1, &value, sizeof value);
  return bytes;
}

// The node is built from pointers into the vector, so callers pass a named vector that outlives
// it.
tdx_value_t slice(const std::vector<std::uint8_t>& bytes)
{
  return tdx_value_t::make_slice(bytes.data(), bytes.data() + bytes.size(), nullptr);
}

TEST(SavedReaders, SlicesDecodeOrGiveTheDefault)
{
  struct row_t {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::int32_t signed_value;
    std::uint32_t unsigned_value;
  };
  // Integers wrap and reals are clamped: -5 reads unsigned as 0xFFFFFFFB, but -2.9 as 0.
  const row_t rows[] = {
      {"one-byte -5", {0x14, 0xFB}, -5, 0xFFFFFFFBu},
      {"real 2.9 is cut toward zero", real_bytes(2.9), 2, 2},
      {"real -2.9 is cut toward zero", real_bytes(-2.9), -2, 0},
      {"a real above the range is held at the top", real_bytes(1e20), INT_MAX, UINT_MAX},
      {"a real below the range is held at the bottom", real_bytes(-1e20), INT_MIN, 0},
      {"eight bytes keep their low half", {0x44, 0x07, 0, 0, 0, 1, 0, 0, 0}, 7, 7},
      {"cut short inside the value", {0x34, 0x01, 0x02}, 77, 77},
  };
  for (const row_t& row : rows) {
    SCOPED_TRACE(row.name);
    const tdx_value_t node = slice(row.bytes);
    EXPECT_EQ(saved_value_or(node, 77), row.signed_value);
    EXPECT_EQ(saved_unsigned_or(node, 77), row.unsigned_value);
  }
}

TEST(SavedReaders, EmptyNodesAndArraysGiveTheDefault)
{
  const tdx_value_t empty;
  EXPECT_EQ(saved_value_or(empty, 9), 9);
  EXPECT_EQ(saved_unsigned_or(empty, 9u), 9u);
  // The array holds a readable 5, yet the answer is 9: a container is not unwrapped.
  const std::vector<std::uint8_t> bytes{0x08, 0x14, 0x05, 0x80};
  const std::uint8_t* cursor = bytes.data();
  const tdx_value_t array = tdx_parse(cursor, bytes.data() + bytes.size(), false);
  ASSERT_TRUE(array.is_array());
  EXPECT_EQ(saved_value_or(array, 9), 9);
  EXPECT_EQ(saved_unsigned_or(array, 9u), 9u);
}

TEST(SavedReaders, TheCursorStepsPastEveryElementButNotTheEnd)
{
  const std::vector<std::uint8_t> five{0x14, 0x05};
  const std::vector<std::uint8_t> short_value{0x34, 0x01};
  tdx_value_t nodes[2] = {slice(five), slice(short_value)};
  const tdx_value_t* cursor = nodes;
  const tdx_value_t* end = nodes + 2;
  EXPECT_EQ(next_saved_value_or(cursor, end, -1), 5);
  // The unreadable element still counts as a step, so the elements after it keep their places.
  EXPECT_EQ(next_saved_value_or(cursor, end, -1), -1);
  EXPECT_EQ(cursor, end);
  EXPECT_EQ(next_saved_value_or(cursor, end, -1), -1);
  EXPECT_EQ(cursor, end);
}

}  // namespace
