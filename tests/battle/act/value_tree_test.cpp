/*
 * Checks how encoded values are read as numbers and text, and that broken input gives the default
 * without reading outside the buffer. Small builders put together a tag byte and its payload, and
 * a slice over those bytes is read once directly as a double and once through a cursor as an int.
 * The cursor walks a list of nodes and stops for good at the first one that is no number. The last
 * test feeds random bytes through the same readers and through the parser.
 */
#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "battle/act/value_tree.h"
#include "game_data/tdx_fixture.h"
#include "tlib/tdx_value.h"

namespace {

namespace act = tobiro::battle::act;

using bytes_t = std::vector<std::uint8_t>;

// One value's encoding: its tag byte, then the little-endian payload.
bytes_t encoded(std::uint8_t tag, std::uint64_t payload, unsigned width)
{
  bytes_t bytes{tag};
  for (unsigned i = 0; i < width; ++i) bytes.push_back(static_cast<std::uint8_t>(payload >> (8 * i)));
  return bytes;
}

bytes_t real8(double value)
{
  // The double's bits are copied into an integer, so the shared encoder can write them lowest byte
  // first like any other payload.
  std::uint64_t bits;
  std::memcpy(&bits, &value, 8);
  return encoded(0x46, bits, 8);
}

bytes_t text(const std::string& s)
{
  // The length takes a single byte after the tag, so a text may have at most 255 characters.
  bytes_t bytes{0x17, static_cast<std::uint8_t>(s.size())};
  bytes.insert(bytes.end(), s.begin(), s.end());
  return bytes;
}

bytes_t padded(bytes_t bytes)
{
  // A slice under 3 bytes counts as absent. A lone tag or a tag with one payload byte would fall
  // below that, so two zero bytes are added.
  bytes.resize(bytes.size() + 2, 0);
  return bytes;
}

struct reading_t {
  double as_double;
  std::int32_t as_int;
};

reading_t read(const bytes_t& bytes)
{
  const tdx_value_t node = tdx_value_t::make_slice(bytes.data(), bytes.data() + bytes.size(), nullptr);
  act::value_cursor_t cursor({&node, 1});
  // The default -99 appears in no row as a real value, so it shows that the value was taken as
  // absent.
  return {act::value_get_or(node, -99.0), cursor.next_int(-99)};
}

TEST(ValueTree, NodesReadAsTheirTypeOrTheDefault)
{
  struct row_t {
    const char* name;
    bytes_t bytes;
    double as_double;
    std::int32_t as_int;
  };
  // 0x100000005 is 4294967301, whose low 32 bits are 5, while 0xffffffff read as a signed int is
  // -1. The double keeps the full value in both. The rows that run past the buffer are long enough
  // as slices but announce more payload than follows: 8 bytes against 3, and 9 characters against
  // 2.
  const row_t rows[] = {
      {"an 8-byte integer gives its low 32 bits", padded(encoded(0x44, 0x100000005ull, 8)), 4294967301.0, 5},
      {"an unsigned 32-bit value keeps its size as a double", padded(encoded(0x35, 0xffffffffull, 4)), 4294967295.0,
       -1},
      {"a negative 1-byte integer", padded(encoded(0x14, 0xfe, 1)), -2.0, -2},
      {"a real truncates toward 0", padded(real8(-2.9)), -2.9, -2},
      {"a real above the int range is clamped", padded(real8(1e12)), 1e12, INT_MAX},
      {"a real below the int range is clamped", padded(real8(-1e12)), -1e12, INT_MIN},
      {"a value without payload reads as 0", padded(encoded(0x04, 0, 0)), 0.0, 0},
      {"a text number is present", padded(text("-7")), -7.0, -7},
      {"a slice under 3 bytes is absent", encoded(0x14, 5, 1), -99.0, -99},
      {"a value running past the buffer is absent", encoded(0x44, 5, 3), -99.0, -99},
      {"a text running past the buffer is absent", {0x17, 9, '1', '2'}, -99.0, -99},
      {"a bool is no number", padded(encoded(0x03, 0, 0)), -99.0, -99},
  };
  for (const row_t& row : rows) {
    SCOPED_TRACE(row.name);
    const reading_t reading = read(row.bytes);
    EXPECT_EQ(reading.as_double, row.as_double);
    EXPECT_EQ(reading.as_int, row.as_int);
  }
}

TEST(ValueTree, TextNumbersIgnoreTheProcessLocale)
{
  // The name is copied into a string, because a later setlocale call may overwrite the buffer it
  // returned.
  const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
  // German writes the decimal point as a comma, so a conversion that follows the locale would stop
  // after the 2 of "2.5". The locale's name varies by system, hence the second try.
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) std::setlocale(LC_NUMERIC, "de_DE");
  const reading_t reading = read(padded(text("2.5")));
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ(reading.as_double, 2.5);
}

TEST(ValueTree, TheCursorStopsAtTheFirstAbsentElement)
{
  const auto bytes = fixture::document(fixture::tv_array{1.5, 2, true, 4});
  tdx_cursor cursor = bytes.data();
  const tdx_value_t root = tdx_parse(cursor, bytes.data() + bytes.size(), false);
  ASSERT_TRUE(root.is_array());
  act::value_cursor_t elements(*root.array());
  EXPECT_EQ(elements.next_float(-1.0f), 1.5f);
  EXPECT_EQ(elements.next_int(-1), 2);
  // The bool gives the default and ends the walk. The 4 behind it is never reached, and further
  // calls keep returning the default.
  EXPECT_EQ(elements.next_int(-1), -1);
  EXPECT_TRUE(elements.at_end());
  EXPECT_EQ(elements.next_int(-1), -1);
}

TEST(ValueTree, TextNodesReadAsWideText)
{
  EXPECT_EQ(act::value_string(tdx_value_t::make_slice(nullptr, nullptr, nullptr)), u"");
  const bytes_t word = padded(text("abc"));
  EXPECT_EQ(act::value_string(tdx_value_t::make_slice(word.data(), word.data() + word.size(), nullptr)), u"abc");
  const bytes_t number = padded(encoded(0x14, 5, 1));
  EXPECT_EQ(act::value_string(tdx_value_t::make_slice(number.data(), number.data() + number.size(), nullptr)), u"");
}

// Random bytes, each buffer exactly as long as its heap block so that the
// sanitizer sees any read past its end; every slice of it is read.
TEST(ValueTree, RandomBytesNeverReadOutsideTheirBuffer)
{
  // A fixed seed gives the same buffers on every run, so a failure can be repeated.
  std::mt19937 random(20261216);
  const std::uint8_t tags[] = {0x04, 0x14, 0x24, 0x34, 0x44, 0x35, 0x45, 0x36, 0x46, 0x06, 0x17, 0x27, 0x1b, 0x03};
  for (int round = 0; round < 4000; ++round) {
    // Sizes run from 0 to 15. An empty buffer skips the slices but still goes through the parser.
    const std::size_t size = random() % 16;
    std::vector<std::uint8_t> bytes(size);
    // About half the bytes are drawn from the list of tags, so that many slices get past the tag
    // and reach the payload and length checks.
    for (std::uint8_t& byte : bytes)
      byte = random() % 2 ? tags[random() % std::size(tags)] : static_cast<std::uint8_t>(random());
    for (std::size_t at = 0; at < size; ++at) {
      const tdx_value_t node = tdx_value_t::make_slice(bytes.data() + at, bytes.data() + size, nullptr);
      const double value = act::value_get_or(node, 0.0);
      // A slice under 3 bytes must give the default 0.0, so infinity can come only from a longer
      // one.
      EXPECT_FALSE(std::isinf(value) && size - at < 3);
      act::value_string(node);
      act::value_cursor_t cursor({&node, 1});
      cursor.next_float(0.0f);
    }
    tdx_cursor cursor = bytes.data();
    const tdx_value_t root = tdx_parse(cursor, bytes.data() + size, false);
    if (root.is_array()) {
      // The loop ends on any content, since the cursor reports its end after the last element or
      // after the first absent one.
      act::value_cursor_t elements(*root.array());
      while (!elements.at_end()) elements.next_int(0);
    }
  }
}

}  // namespace
