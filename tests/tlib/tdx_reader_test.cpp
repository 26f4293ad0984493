/*
 * Feeds hand-written byte buffers to the tdx read functions and checks the returned value apart
 * from its valid flag, since a refused read still has a defined value. In these buffers the low
 * four bits of a tag byte select the type and the high four a size class: 0 for no payload, 1 to 4
 * for a little-endian number or length of 1, 2, 4 or 8 bytes. The tests pass a begin and an end
 * pointer into a local vector, which has to outlive the pointers, and a string table pointer where
 * the function takes one. The string table test differs in that its cursor is moved by the call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "tlib/tdx_format.h"

namespace {

using bytes = std::vector<std::uint8_t>;

// Puts the float's own bytes behind the tag, in the order the host stores them: 1.5f under tag
// 0x36 gives 36 00 00 C0 3F on a little-endian machine.
std::vector<std::uint8_t> float_bytes(std::uint8_t tag, float f)
{
  std::uint8_t b[4];
  std::memcpy(b, &f, 4);
  return {tag, b[0], b[1], b[2], b[3]};
}

std::vector<std::uint8_t> double_bytes(double d)
{
  // Filling all nine bytes with 0x46 sets the tag in v[0]; the copy below overwrites the other
  // eight.
  std::vector<std::uint8_t> v(9, 0x46);
  std::memcpy(v.data() + 1, &d, 8);
  return v;
}

struct number_case {
  const char* name;
  bytes data;
  std::int64_t i32;
  // Also expected of tdx_read_int64. The unsigned and double reads are checked for their value
  // alone.
  bool i32_valid;
  std::uint32_t u32;
  std::int64_t i64;
  double dbl;
};

TEST(TdxReader, NumbersAcrossTypesAndWidths)
{
  // Width and sign decide the value: 0x24 0x38 0xFF is 0xFF38 in two signed bytes, 65336 - 65536 =
  // -200. Narrowing keeps the low 32 bits and stays valid, so 0x100000001 reads as 1 and an
  // unsigned 4294967295 as -1. A string yields its leading number, -42 from " -42x1", but is never
  // valid as a number.
  const number_case cases[] = {
      {"signed zero", {0x04}, 0, true, 0, 0, 0},
      {"signed -1 byte", {0x14, 0xFF}, -1, true, 4294967295u, -1, -1},
      {"unsigned 255", {0x15, 0xFF}, 255, true, 255, 255, 255},
      {"signed -200", {0x24, 0x38, 0xFF}, -200, true, static_cast<std::uint32_t>(-200), -200, -200},
      {"unsigned 300", {0x25, 0x2C, 0x01}, 300, true, 300, 300, 300},
      {"signed 8 bytes keep low 32", {0x44, 0x01, 0, 0, 0, 0x01, 0, 0, 0}, 1, true, 1, 0x100000001LL, 4294967297.0},
      {"unsigned 4 bytes max", {0x35, 0xFF, 0xFF, 0xFF, 0xFF}, -1, true, 4294967295u, 4294967295LL, 4294967295.0},
      {"signed 8 bytes truncated", {0x44, 1, 2, 3}, 0, false, 0, 0, 0},
      {"real zero", {0x06}, 0, true, 0, 0, 0},
      {"real class 1 invalid", {0x16, 0x00}, 0, false, 0, 0, 0},
      {"size class 5 invalid", {0x54}, 0, false, 0, 0, 0},
      {"null not a number", {0x01}, 0, false, 0, 0, 0},
      {"true not a number", {0x03}, 0, false, 0, 0, 0},
      {"array tag", {0x08}, 0, false, 0, 0, 0},
      {"binary", {0x1A, 0x01, 0x00}, 0, false, 0, 0, 0},
      {"unknown type", {0x0D}, 0, false, 0, 0, 0},
      {"string 123 parsed, not valid", {0x17, 0x03, '1', '2', '3'}, 123, false, 123, 123, 123},
      {"string with blanks and sign",
       {0x17, 0x06, ' ', '-', '4', '2', 'x', '1'},
       -42,
       false,
       static_cast<std::uint32_t>(-42),
       -42,
       -42},
      {"string without digits", {0x17, 0x02, 'a', 'b'}, 0, false, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto* p = c.data.data();
    // One past the last byte. The truncated case depends on it: 0x44 announces eight bytes, three
    // follow, and the read has to give 0 and not valid.
    const auto* e = p + c.data.size();
    // No case here holds a string reference, so a null table is enough.
    const auto i32 = tdx_read_int32(p, e, nullptr);
    EXPECT_EQ(i32.value, c.i32);
    EXPECT_EQ(i32.valid, c.i32_valid);
    EXPECT_EQ(tdx_read_uint32(p, e, nullptr).value, c.u32);
    EXPECT_EQ(tdx_read_int64(p, e, nullptr).value, c.i64);
    EXPECT_EQ(tdx_read_double(p, e, nullptr).value, c.dbl);
    EXPECT_EQ(tdx_read_int64(p, e, nullptr).valid, c.i32_valid);
  }
}

TEST(TdxReader, RealsTruncateAndSaturateToIntegers)
{
  struct real_case {
    double value;
    std::int32_t i32;
    std::uint32_t u32;
    std::int64_t i64;
  };
  // Fractions are cut toward zero, and values outside the target's range stop at its nearest
  // limit: -1.5 is -1 signed but 0 unsigned, and 1e20 lies above the maximum of all three types.
  // NaN becomes 0. A plain C++ cast is undefined for NaN and for values out of range, so these
  // cases need explicit handling in the reader.
  const real_case cases[] = {
      {1.5, 1, 1, 1},
      {-1.5, -1, 0, -1},
      {1e20, std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::uint32_t>::max(),
       std::numeric_limits<std::int64_t>::max()},
      {-1e20, std::numeric_limits<std::int32_t>::min(), 0, std::numeric_limits<std::int64_t>::min()},
      {std::nan(""), 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    const bytes d = double_bytes(c.value);
    const auto* e = d.data() + d.size();
    EXPECT_EQ(tdx_read_int32(d.data(), e, nullptr).value, c.i32);
    EXPECT_EQ(tdx_read_uint32(d.data(), e, nullptr).value, c.u32);
    EXPECT_EQ(tdx_read_int64(d.data(), e, nullptr).value, c.i64);
    // Neither clamping nor NaN clears the flag; valid tells that a number was there, not that it
    // fitted.
    EXPECT_TRUE(tdx_read_int64(d.data(), e, nullptr).valid);
  }
  const bytes f = float_bytes(0x36, 1.5f);
  EXPECT_EQ(tdx_read_int32(f.data(), f.data() + f.size(), nullptr).value, 1);
  EXPECT_EQ(tdx_read_value(f.data(), f.data() + f.size(), nullptr).text, "1.5");
}

TEST(TdxReader, NullOrExhaustedCursorIsNotValid)
{
  // With one byte in the buffer, data() + 1 is begin and end at once: a pointer that may be
  // compared but not read. The functions have to compare the two before loading a tag.
  const bytes d = {0x03};
  EXPECT_FALSE(tdx_read_bool(nullptr, nullptr, nullptr).valid);
  EXPECT_FALSE(tdx_read_bool(d.data() + 1, d.data() + 1, nullptr).valid);
  EXPECT_FALSE(tdx_read_int32(d.data() + 1, d.data() + 1, nullptr).valid);
  EXPECT_FALSE(tdx_read_value(d.data() + 1, d.data() + 1, nullptr).valid);
}

TEST(TdxReader, Bools)
{
  struct bool_case {
    bytes data;
    bool value;
    bool valid;
  };
  // A real counts as true when it is not zero, without being cut to an integer first, so 0.25 is
  // true; NaN is true as well. 0x25 with a single byte after it is truncated and not valid. The
  // string "1" is refused here, although the number reads parse it.
  const bool_case cases[] = {
      {{0x03}, true, true},
      {{0x02}, false, true},
      {{0x04}, false, true},
      {{0x15, 0x02}, true, true},
      {{0x25, 0x00}, false, false},
      {{0x06}, false, true},
      {float_bytes(0x36, 0.25f), true, true},
      {float_bytes(0x36, std::nanf("")), true, true},
      {{0x17, 0x01, '1'}, false, false},
      {{0x01}, false, false},
      {{0x08}, false, false},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // The cases have no names, so a failure is reported by index.
    SCOPED_TRACE(i);
    const auto& c = cases[i];
    const auto r = tdx_read_bool(c.data.data(), c.data.data() + c.data.size(), nullptr);
    EXPECT_EQ(r.value, c.value);
    EXPECT_EQ(r.valid, c.valid);
  }
}

TEST(TdxReader, Text)
{
  // References count from zero: 0x0B has no payload and means entry 0, while 0x1B 0x01 means entry
  // 1.
  const tdx_string_table_t table = {"first", "second"};
  struct text_case {
    bytes data;
    // Compared for refused values too, so the placeholder texts are fixed by this test.
    const char* text;
    bool valid;
  };
  // The eight bytes ending in 0x80 set only the top bit, which is the lowest 64-bit integer. Reals
  // print with six significant digits, hence 1.23457e+06 for 1234567. A string claiming five bytes
  // with two left gives no text at all. An eight-byte reference is refused even though its index,
  // 0, is in the table.
  const text_case cases[] = {
      {{0x01}, "null", true},
      {{0x02}, "false", true},
      {{0x03}, "true", true},
      {{0x04}, "0", true},
      {{0x14, 0xFF}, "-1", true},
      {{0x35, 0xFF, 0xFF, 0xFF, 0xFF}, "4294967295", true},
      {{0x44, 0, 0, 0, 0, 0, 0, 0, 0x80}, "-9223372036854775808", true},
      {{0x44, 1, 2, 3}, "0", false},
      {float_bytes(0x36, 1234567.0f), "1.23457e+06", true},
      {double_bytes(0.1), "0.1", true},
      {{0x07}, "", true},
      {{0x17, 0x02, 'a', 'b'}, "ab", true},
      {{0x17, 0x05, 'a', 'b'}, "", false},
      {{0x0B}, "first", true},
      {{0x1B, 0x01}, "second", true},
      {{0x1B, 0x05}, "", false},
      {{0x4B, 0, 0, 0, 0, 0, 0, 0, 0}, "", false},
      {{0x08}, "(array?)", false},
      {{0x09}, "(object?)", false},
      {{0x1A, 0x03, 1, 2, 3}, "binary(size:3)", false},
      {{0x00}, "unknown", false},
      {{0x0E}, "unknown", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto r = tdx_read_value(c.data.data(), c.data.data() + c.data.size(), &table);
    EXPECT_EQ(r.text, c.text);
    EXPECT_EQ(r.valid, c.valid);
  }
  const bytes ref = {0x0B};
  // The reference that reads as "first" above has nothing to resolve against without a table.
  EXPECT_FALSE(tdx_read_value(ref.data(), ref.data() + 1, nullptr).valid);
}

TEST(TdxReader, BinaryAndLengthMode)
{
  const bytes b = {0x1A, 0x03, 7, 8, 9};
  const auto r = tdx_read_binary(b.data(), b.data() + b.size());
  ASSERT_TRUE(r.valid);
  // The result points into the buffer itself, past the tag and the length byte, so it lasts only
  // as long as the buffer.
  EXPECT_EQ(r.begin, b.data() + 2);
  EXPECT_EQ(r.end, b.data() + 5);
  // The end is one byte short: the length says 3 and two bytes remain.
  EXPECT_FALSE(tdx_read_binary(b.data(), b.data() + 4).valid);
  const bytes empty = {0x0A};
  EXPECT_TRUE(tdx_read_binary(empty.data(), empty.data() + 1).valid);

  // The last argument makes the read return the length prefix of the binary instead of a number.
  // Without it the same bytes are refused.
  const auto len = tdx_read_uint32(b.data(), b.data() + b.size(), nullptr, true);
  EXPECT_TRUE(len.valid);
  EXPECT_EQ(len.value, 3u);
  EXPECT_FALSE(tdx_read_uint32(b.data(), b.data() + b.size(), nullptr).valid);
}

TEST(TdxReader, SkipStaysInsideTheBuffer)
{
  struct skip_case {
    bytes data;
    std::size_t after;
  };
  // Skipping an array passes its tag alone, not its children. A two-byte length is counted too:
  // 0x27 0x02 0x00 and two characters make 5. Lengths beyond the buffer stop at its end, even the
  // all-ones 64-bit length, which would wrap if it were simply added to the pointer.
  const skip_case cases[] = {
      {{0x08, 0x00}, 1},
      {{0x14, 0x05, 0x00}, 2},
      {{0x27, 0x02, 0x00, 'a', 'b', 0x00}, 5},
      {{0x1A, 0x01, 0x09, 0x00}, 3},
      {{0x17, 0xFF, 'a'}, 3},
      {{0x47, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 9},
      {{0x74}, 1},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    const auto& c = cases[i];
    EXPECT_EQ(tdx_skip(c.data.data(), c.data.data() + c.data.size()) - c.data.data(),
              static_cast<std::ptrdiff_t>(c.after));
  }
}

TEST(TdxReader, StringTable)
{
  struct table_case {
    bytes data;
    std::vector<std::string_view> entries;
    std::size_t cursor_after;
    // Tells a missing table, returned as null, from one that is there but has no entries.
    bool present;
  };
  // A leading 0x00 opens the table, each entry is a length byte and its characters, and a zero
  // length closes it. The first case uses 1 + 3 + 2 + 1 = 7 bytes and leaves the cursor on the
  // root's tag. Without the opening byte the cursor stays put. An entry cut short is dropped and
  // the cursor goes to the end; a missing close keeps the entries read so far.
  const table_case cases[] = {
      {{0x00, 0x02, 'a', 'b', 0x01, 'c', 0x00, 0x08}, {"ab", "c"}, 7, true},
      {{0x08, 0x80}, {}, 0, false},
      {{0x00, 0x05, 'a', 'b'}, {}, 4, true},
      {{0x00, 0x01, 'a'}, {"a"}, 3, true},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    const auto& c = cases[i];
    // The call moves this pointer, so every case needs a fresh one.
    const std::uint8_t* p = c.data.data();
    const auto table = tdx_read_string_table(p, c.data.data() + c.data.size());
    EXPECT_EQ(table != nullptr, c.present);
    if (table) {
      EXPECT_EQ(*table, c.entries);
    }
    EXPECT_EQ(static_cast<std::size_t>(p - c.data.data()), c.cursor_after);
  }
}

}  // namespace
