/*
 * Checks the exact bytes the tdx writer emits and that tdx_parse turns them back into the same
 * values. A test begins a root array or object, puts elements into it, and has finish or
 * finish_append deliver the result to a vector of its own. A child writer is made from its parent
 * and is closed, by tdx_writer_end or by leaving its scope, before the parent is used again.
 * Numbers take the shortest form that keeps their value, so the expected tag depends on the value
 * as well as on the function called.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "tlib/tdx_value.h"
#include "tlib/tdx_writer.h"

namespace {

using bytes = std::vector<std::uint8_t>;

// The bytes of a root array holding what fill writes, without the array's
// own tag and end mark.
bytes element_bytes(const std::function<void(tdx_writer_t&)>& fill)
{
  tdx_writer_t w = tdx_writer_begin_array();
  fill(w);
  bytes out;
  w.finish(out);
  // Cuts the leading 0x08 and the closing 0x80, so a single zero, written as 08 04 80, is compared
  // as 04.
  return bytes(out.begin() + 1, out.end() - 1);
}

// The expected reals are compared as bytes, which lets a NaN match; as a value it would not equal
// even itself.
bytes with_float(std::uint8_t tag, float f)
{
  bytes b = {tag, 0, 0, 0, 0};
  std::memcpy(b.data() + 1, &f, 4);
  return b;
}

bytes with_double(double d)
{
  bytes b(9, 0x46);
  std::memcpy(b.data() + 1, &d, 8);
  return b;
}

TEST(TdxWriter, ValueEncodings)
{
  struct encoding_case {
    const char* name;
    // One field type for the lambdas without captures and for the one that captures long_text.
    std::function<void(tdx_writer_t&)> fill;
    bytes expected;
  };
  // 256 is the first length that does not fit in one byte, so the tag becomes 0x27 and the length
  // 00 01.
  const std::string long_text(256, 'x');
  bytes long_expected = {0x27, 0x00, 0x01};
  long_expected.insert(long_expected.end(), long_text.begin(), long_text.end());
  // Integers use 0, 1, 2, 4 or 8 bytes: 70000 is 0x11170 and takes four. A whole real is written
  // as an integer if it fits: a float has to fit 32 bits, so 3e9 stays real, while the double 2^40
  // becomes an eight-byte integer. Other doubles shrink to a float only when nothing is lost, as
  // with 0.5 but not 0.1.
  const encoding_case cases[] = {
      {"null", [](auto& w) { tdx_writer_put_null(w); }, {0x01}},
      {"true, false", [](auto& w) { tdx_writer_put_bool(w, true), tdx_writer_put_bool(w, false); }, {0x03, 0x02}},
      {"signed 0", [](auto& w) { tdx_writer_put_int(w, 0); }, {0x04}},
      {"signed 1", [](auto& w) { tdx_writer_put_int(w, 1); }, {0x14, 0x01}},
      {"signed -200", [](auto& w) { tdx_writer_put_int(w, -200); }, {0x24, 0x38, 0xFF}},
      {"signed 70000", [](auto& w) { tdx_writer_put_int(w, 70000); }, {0x34, 0x70, 0x11, 0x01, 0x00}},
      {"unsigned 300", [](auto& w) { tdx_writer_put_uint(w, 300); }, {0x25, 0x2C, 0x01}},
      {"unsigned 200", [](auto& w) { tdx_writer_put_uint(w, 200); }, {0x15, 0xC8}},
      {"i64 small", [](auto& w) { tdx_writer_put_i64(w, -1); }, {0x14, 0xFF}},
      {"i64 large", [](auto& w) { tdx_writer_put_i64(w, 0x100000000LL); }, {0x44, 0, 0, 0, 0, 1, 0, 0, 0}},
      {"u64 small", [](auto& w) { tdx_writer_put_u64(w, 0xFFFFFFFFu); }, {0x35, 0xFF, 0xFF, 0xFF, 0xFF}},
      {"u64 large", [](auto& w) { tdx_writer_put_u64(w, 0x100000000ULL); }, {0x45, 0, 0, 0, 0, 1, 0, 0, 0}},
      {"float 2.0 as integer", [](auto& w) { tdx_writer_put_float(w, 2.0f); }, {0x14, 0x02}},
      {"float 2.5", [](auto& w) { tdx_writer_put_float(w, 2.5f); }, with_float(0x36, 2.5f)},
      {"float 3e9 out of int range", [](auto& w) { tdx_writer_put_float(w, 3e9f); }, with_float(0x36, 3e9f)},
      {"float NaN", [](auto& w) { tdx_writer_put_float(w, std::numeric_limits<float>::quiet_NaN()); },
       with_float(0x36, std::numeric_limits<float>::quiet_NaN())},
      {"double 0.5", [](auto& w) { tdx_writer_put_double(w, 0.5); }, with_float(0x36, 0.5f)},
      {"double 0.1", [](auto& w) { tdx_writer_put_double(w, 0.1); }, with_double(0.1)},
      {"double 4.0", [](auto& w) { tdx_writer_put_double(w, 4.0); }, {0x14, 0x04}},
      {"double 2^40", [](auto& w) { tdx_writer_put_double(w, 1099511627776.0); }, {0x44, 0, 0, 0, 0, 0, 1, 0, 0}},
      {"double infinity", [](auto& w) { tdx_writer_put_double(w, HUGE_VAL); }, with_float(0x36, HUGE_VALF)},
      {"double 1e300", [](auto& w) { tdx_writer_put_double(w, 1e300); }, with_double(1e300)},
      {"empty string", [](auto& w) { w.put_string(""); }, {0x07}},
      {"null string", [](auto& w) { w.put_string(nullptr); }, {0x07}},
      {"string with length", [](auto& w) { w.put_string("abc", 2); }, {0x17, 0x02, 'a', 'b'}},
      {"long string", [&](auto& w) { w.put_string(long_text.c_str()); }, long_expected},
      {"empty binary", [](auto& w) { w.binary(nullptr, nullptr); }, {0x0A}},
      {"binary",
       [](auto& w) {
         // This array is gone when the lambda returns, and finish runs only after that, so the
         // expected bytes depend on binary having copied them.
         const std::uint8_t d[] = {9, 8};
         w.binary(d, d + 2);
       },
       {0x1A, 0x02, 9, 8}},
      {"closed children fold",
       [](auto& w) {
         {
           // Leaving the block destroys b before a, which closes the inner array first, and both
           // before w is written again.
           tdx_writer_t a = tdx_writer_child_array(w);
           tdx_writer_t b = tdx_writer_child_array(a);
         }
         // An end mark directly before another element is merged into that element's tag as its
         // top bit: the two closes and this true give 80 83, not 80 80 03.
         tdx_writer_put_bool(w, true);
       },
       {0x08, 0x08, 0x80, 0x83}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(element_bytes(c.fill), c.expected);
  }
}

TEST(TdxWriter, Documents)
{
  {
    tdx_writer_t w = tdx_writer_begin_array();
    tdx_writer_put_int(w, 1);
    w.put_string("ab");
    tdx_writer_t o = tdx_writer_child_object(w);
    // Closed by hand because o is still in scope when w.finish runs. With no tag following, the
    // object's mark and the array's stay separate bytes, 80 80.
    tdx_writer_end(o);
    bytes out;
    w.finish(out);
    EXPECT_EQ(out, (bytes{0x08, 0x14, 0x01, 0x17, 0x02, 0x61, 0x62, 0x09, 0x80, 0x80}));
  }
  {
    tdx_writer_t w = tdx_writer_begin_object();
    // A key is an ordinary string element in front of its value, here 17 01 78 for "x".
    w.key("x");
    tdx_writer_put_bool(w, true);
    // The byte already present has to remain in front of the appended document.
    bytes out = {0xAA};
    w.finish_append(out);
    EXPECT_EQ(out, (bytes{0xAA, 0x09, 0x17, 0x01, 0x78, 0x03, 0x80}));
  }
}

TEST(TdxWriter, StringTable)
{
  tdx_writer_t w = tdx_writer_begin_array();
  // Called before the first string, so all strings below go through the table.
  w.use_string_table();
  w.put_string("name");
  w.put_string("name");
  w.put_string("other");
  // Table entries have a one-byte length, which 256 exceeds, so this string is written in place.
  // The empty string needs no entry either, as its tag 0x07 is complete.
  w.put_string(std::string(256, 'y').c_str());
  w.put_string("");
  bytes out;
  w.finish(out);
  // The table comes before the root array, with "name" stored once and referred to twice as 0x0B;
  // "other" is entry 1, written 1B 01.
  bytes expected = {0x00, 0x04, 'n',  'a',  'm',  'e',  0x05, 'o',  't',  'h', 'e',
                    'r',  0x00, 0x08, 0x0B, 0x0B, 0x1B, 0x01, 0x27, 0x00, 0x01};
  expected.insert(expected.end(), 256, 'y');
  expected.insert(expected.end(), {0x07, 0x80});
  EXPECT_EQ(out, expected);

  const std::uint8_t* p = out.data();
  const tdx_value_t root = tdx_parse(p, out.data() + out.size(), false);
  ASSERT_EQ(root.array()->size(), 5u);
  // Element 2 is only a reference in the bytes, so its text shows that the parser used the leading
  // table.
  EXPECT_EQ((*root.array())[2].as_text().text, "other");
}

// Whatever the writer emits, the parser reads back as the same values.
TEST(TdxWriter, RoundTrip)
{
  tdx_writer_t w = tdx_writer_begin_object();
  w.key("i");
  tdx_writer_put_int(w, -123456);
  w.key("u");
  // The largest 64-bit value, which would come back as -1 if the sign were confused.
  tdx_writer_put_u64(w, 0xFFFFFFFFFFFFFFFFULL);
  w.key("d");
  tdx_writer_put_double(w, 0.1);
  w.key("list");
  {
    // The block closes the list before the next key; otherwise "s" would be put while the child is
    // still open.
    tdx_writer_t a = tdx_writer_child_array(w);
    for (int i = 0; i < 3; ++i) tdx_writer_put_int(a, i * 1000);
  }
  w.key("s");
  w.put_string("text");
  bytes out;
  w.finish(out);

  const std::uint8_t* p = out.data();
  const tdx_value_t root = tdx_parse(p, out.data() + out.size(), false);
  // The parser has to consume the whole output, the final end mark included.
  EXPECT_EQ(p, out.data() + out.size());
  EXPECT_EQ(root.find("i")->as_int64().value, -123456);
  EXPECT_EQ(root.find("u")->as_uint64().value, 0xFFFFFFFFFFFFFFFFULL);
  // Exact equality is right here: 0.1 does not survive as a float, so all eight bytes were
  // written.
  EXPECT_EQ(root.find("d")->as_double().value, 0.1);
  ASSERT_EQ(root.find("list")->array()->size(), 3u);
  EXPECT_EQ(tdx_get_int((*root.find("list")->array())[2], 0), 2000);
  EXPECT_EQ(root.find("s")->as_text().text, "text");
}

}  // namespace
