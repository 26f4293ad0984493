/*
 * Pins how single values, id arrays, pair arrays and keyed records look in bytes, and what the
 * readers do with forms they don't expect. The write tests run the tdx_writer_put functions and
 * compare raw bytes. The read tests take a document from fixture::document or from an encoder,
 * parse it through parsed_t and check which elements are taken, defaulted or skipped. Each test
 * builds its own writers and containers, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "game_data/store/section_shapes.h"
#include "game_data/store/store_tdx.h"
#include "game_data/tdx_fixture.h"
#include "tlib/tdx_format.h"

namespace {

using namespace tobiro::data;
using bytes_t = std::vector<std::uint8_t>;

// The bytes one write puts between the root array's tag and its end mark.
bytes_t written(const std::function<void(tdx_writer_t&)>& write)
{
  tdx_writer_t w = tdx_writer_begin_array();
  write(w);
  bytes_t out;
  w.finish(out);
  // The root tag and the end mark take one byte each, so cutting the first and last byte leaves
  // what write produced.
  return bytes_t(out.begin() + 1, out.end() - 1);
}

struct parsed_t {
  bytes_t bytes;
  tdx_value_t root;
  explicit parsed_t(bytes_t b) : bytes(std::move(b))
  {
    // Parses from the member because b has already been moved from; bytes is initialised in the
    // constructor's list, before this body runs.
    tdx_cursor c = bytes.data();
    root = tdx_parse(c, bytes.data() + bytes.size(), false);
  }
  // The root must be an array, as its pointer is dereferenced unchecked. An index past the end is
  // allowed: the typed reads then give their default.
  const tdx_value_t* at(std::size_t i) const { return tdx_element(*root.array(), i); }
};

TEST(StoreEncodings, WritesChooseTagAndWidth)
{
  struct row_t {
    const char* name;
    std::function<void(tdx_writer_t&)> write;
    bytes_t expected;
  };
  // The low half of an expected tag is the type (4 int, 5 uint, 6 real), the high half the width:
  // 0 to 4 for 0, 1, 2, 4 and 8 payload bytes, low byte first. 128 gives 24 80 00 because a signed
  // byte ends at 127. The reals 3.0 and 2.0 are written as ints; 0.5 fits a float exactly and
  // takes four bytes, 0.1 doesn't and takes eight. A sized write obeys the given width, so 0x12345
  // is cut to 0x2345.
  const row_t rows[] = {
      {"int 0", [](auto& w) { tdx_writer_put_int(w, 0); }, {0x04}},
      {"int 127", [](auto& w) { tdx_writer_put_int(w, 127); }, {0x14, 0x7F}},
      {"int -128", [](auto& w) { tdx_writer_put_int(w, -128); }, {0x14, 0x80}},
      {"int 128", [](auto& w) { tdx_writer_put_int(w, 128); }, {0x24, 0x80, 0x00}},
      {"int -129", [](auto& w) { tdx_writer_put_int(w, -129); }, {0x24, 0x7F, 0xFF}},
      {"int 32768", [](auto& w) { tdx_writer_put_int(w, 32768); }, {0x34, 0x00, 0x80, 0x00, 0x00}},
      {"uint 0", [](auto& w) { tdx_writer_put_uint(w, 0); }, {0x05}},
      {"uint 255", [](auto& w) { tdx_writer_put_uint(w, 255); }, {0x15, 0xFF}},
      {"uint 256", [](auto& w) { tdx_writer_put_uint(w, 256); }, {0x25, 0x00, 0x01}},
      {"-1 under uint", [](auto& w) { tdx_writer_put_int_as_uint(w, -1); }, {0x15, 0xFF}},
      {"200 under uint", [](auto& w) { tdx_writer_put_int_as_uint(w, 200); }, {0x25, 0xC8, 0x00}},
      {"float 3", [](auto& w) { tdx_writer_put_float(w, 3.0f); }, {0x14, 0x03}},
      {"float 0.5", [](auto& w) { tdx_writer_put_float(w, 0.5f); }, {0x36, 0x00, 0x00, 0x00, 0x3F}},
      {"double 2", [](auto& w) { tdx_writer_put_double(w, 2.0); }, {0x14, 0x02}},
      {"double 0.5", [](auto& w) { tdx_writer_put_double(w, 0.5); }, {0x36, 0x00, 0x00, 0x00, 0x3F}},
      {"double 0.1",
       [](auto& w) { tdx_writer_put_double(w, 0.1); },
       {0x46, 0x9A, 0x99, 0x99, 0x99, 0x99, 0x99, 0xB9, 0x3F}},
      {"double inf",
       [](auto& w) { tdx_writer_put_double(w, std::numeric_limits<double>::infinity()); },
       {0x36, 0x00, 0x00, 0x80, 0x7F}},
      {"i64 2^32",
       [](auto& w) { tdx_writer_put_i64(w, 4294967296LL); },
       {0x44, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00}},
      {"u64 2^32-1", [](auto& w) { tdx_writer_put_u64(w, 4294967295ULL); }, {0x35, 0xFF, 0xFF, 0xFF, 0xFF}},
      {"sized", [](auto& w) { tdx_writer_put_sized(w, tdx_type_int, 2, 0x12345); }, {0x24, 0x45, 0x23}},
      {"sized class 0", [](auto& w) { tdx_writer_put_sized(w, tdx_type_uint, 0, 7); }, {0x05}},
  };
  for (const row_t& r : rows) EXPECT_EQ(written(r.write), r.expected) << r.name;
}

TEST(StoreEncodings, TypedReadsTakeTheDefaultForAnythingElse)
{
  using fixture::tv;
  using fixture::tv_array;
  // Six elements at indices 0 to 5, which makes index 6 the first one past the end.
  const parsed_t p(fixture::document(tv_array{tv(-5), tv(7u), tv_array{tv(1)}, tv("12"), tv(2.75), tv()}));
  EXPECT_EQ(tdx_get_int_or(p.at(0), 9), -5);
  EXPECT_EQ(tdx_get_uint_or(p.at(1), 9), 7u);
  EXPECT_EQ(tdx_get_int_or(p.at(2), 9), 9) << "an array is no scalar";
  EXPECT_EQ(tdx_get_int_or(p.at(3), 9), 12) << "numeric strings read as numbers";
  EXPECT_EQ(tdx_get_int_or(p.at(4), 9), 2) << "reals truncate";
  EXPECT_EQ(tdx_get_int_or(p.at(6), 9), 9) << "past the end";
  // A negative int is sign-extended to 64 bits, giving 2^64 - 5, and is not replaced by the
  // default.
  EXPECT_EQ(tdx_get_uint64_or(p.at(0), 0), 0xFFFFFFFFFFFFFFFBull);
  // Starts at 42 so that a failed read can be seen to leave the output variable alone.
  std::int64_t v = 42;
  EXPECT_FALSE(tdx_get_int64(p.at(2), v));
  EXPECT_EQ(v, 42);
  EXPECT_TRUE(tdx_get_int64(p.at(0), v));
  EXPECT_EQ(v, -5);
}

// The width is picked by the signed range and the payload is sign-extended on reading. 255
// therefore needs two bytes: a single FF byte already stands for -1.
TEST(StoreEncodings, SignedUnderUnsignedTagReadsBackAsWritten)
{
  const std::int32_t values[] = {0,
                                 -1,
                                 -128,
                                 127,
                                 128,
                                 -129,
                                 255,
                                 -32768,
                                 32767,
                                 65535,
                                 -40000,
                                 2147483647,
                                 static_cast<std::int32_t>(0x80000000u)};
  tdx_writer_t w = tdx_writer_begin_array();
  for (std::int32_t v : values) tdx_writer_put_int_as_uint(w, v);
  bytes_t out;
  w.finish(out);
  const parsed_t p(std::move(out));
  for (std::size_t i = 0; i < std::size(values); ++i) {
    // None of the values is 1, so a read that reports success without storing anything would fail
    // the comparison.
    std::uint32_t read = 1;
    ASSERT_TRUE(tdx_get_int_as_uint(p.at(i), read));
    EXPECT_EQ(static_cast<std::int32_t>(read), values[i]);
  }
}

TEST(StoreEncodings, IdAndPairArrays)
{
  using fixture::tv;
  using fixture::tv_array;
  id_set_t ids;
  // The second 3 merges into the set, "7" is read as a number and true is not.
  decode_id_array(parsed_t(fixture::document(tv_array{tv(3), tv(0), tv(-2), tv(3), tv("7"), tv(true)})).root, ids);
  EXPECT_EQ(ids, (id_set_t{-2, 3, 7})) << "0 and unreadable elements are dropped";

  const id_set_t none;
  EXPECT_EQ(encode_id_array(none), fixture::document(tv_array{}));
  // Starts with 9 inside to show that decoding adds to the set and doesn't clear it first.
  id_set_t back{9};
  decode_id_array(parsed_t(encode_id_array(none)).root, back);
  EXPECT_EQ(back, (id_set_t{9})) << "an empty array adds nothing";

  const id_map_t map{{5, -1}, {2, 300}};
  // Pairs are laid flat as key, value in ascending key order, so 2 comes before 5 although the map
  // lists 5 first.
  EXPECT_EQ(encode_pair_array(map), fixture::document(tv_array{tv(2), tv(300), tv(5), tv(-1)}));
  id_map_t read;
  decode_pair_array(parsed_t(encode_pair_array(map)).root, read);
  EXPECT_EQ(read, map);
  id_map_t odd;
  // Read in twos: 10 with 250 is kept, INT32_MIN and true are refused as keys, 0 with null becomes
  // 0 with 0, and 11 has no partner. Unlike in id arrays, 0 is a valid key.
  decode_pair_array(
      parsed_t(fixture::document(tv_array{tv(10), tv(250), tv(INT32_MIN), tv(1), tv(true), tv(2), tv(0), tv(), tv(11)}))
          .root,
      odd);
  EXPECT_EQ(odd, (id_map_t{{10, 250}, {0, 0}})) << "bad keys and a trailing key are skipped; key 0 is kept";

  id_set_t wrong_kind;
  // An object root is ignored as a whole, even though its key and value would both read as 1.
  decode_id_array(parsed_t(fixture::document(fixture::tv_object{{"1", tv(1)}})).root, wrong_kind);
  EXPECT_TRUE(wrong_kind.empty());
}

TEST(StoreEncodings, ShortcutBlockRoundTrip)
{
  shortcut_block_t block{};
  block[0][0] = 1;
  // The low 32 bits of -2^32 are zero, so a cell narrowed to 32 bits would come back as 0.
  block[1][9] = -4294967296LL;
  shortcut_block_t read{};
  decode_shortcut_block(parsed_t(encode_shortcut_block(block)).root, read);
  EXPECT_EQ(read, block);
}

TEST(StoreEncodings, KeyedRecordsSkipBadKeysAndValues)
{
  using fixture::tv;
  using fixture::tv_array;
  const std::map<std::int32_t, std::int32_t> records{{-3, 8}, {12, 4}};
  const bytes_t bytes =
      encode_keyed_records(records, [](tdx_writer_t& w, std::int32_t v) { tdx_writer_put_int(w, v); });
  // Each record is an array under its id in decimal, and the callback writes only what goes inside
  // that array.
  EXPECT_EQ(bytes, fixture::document(fixture::tv_object{{"-3", tv_array{tv(8)}}, {"12", tv_array{tv(4)}}}));

  // "0" is skipped, "abc" has no leading digits, and 7 holds a number where an array is needed.
  // "9x" counts as 9, and its empty array is still passed on.
  const parsed_t p(fixture::document(fixture::tv_object{
      {"5", tv_array{tv(1)}}, {"0", tv_array{tv(2)}}, {"abc", tv_array{tv(3)}}, {"7", tv(4)}, {"9x", tv_array{}}}));
  std::vector<std::int32_t> seen;
  for_each_keyed_record(p.root, [&](std::int32_t id, const tdx_value_t::array_t&) { seen.push_back(id); });
  EXPECT_EQ(seen, (std::vector<std::int32_t>{5, 9}));
}

TEST(StoreEncodings, MemberLookups)
{
  using fixture::tv;
  using fixture::tv_array;
  tdx_writer_t w = tdx_writer_begin_object();
  const std::uint8_t payload[] = {1, 2, 3};
  w.key("a");
  w.binary(payload, payload + 3);
  w.key("b");
  tdx_writer_t child = tdx_writer_child_array(w);
  tdx_writer_put_int(child, 1);
  // The child array is ended before the next key is written to its parent.
  tdx_writer_end(child);
  tdx_writer_put_key_u64(w, "c", 0x100000000ull);
  bytes_t out;
  w.finish(out);
  const parsed_t p(std::move(out));

  const auto [b, e] = tdx_bytes_member(p.root, tobiro::astring_t("a"));
  // Stops the test here on a miss, since the next line reads through the pointers.
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(bytes_t(b, e), bytes_t(payload, payload + 3));
  // A member of another kind and a missing member give the same null result.
  EXPECT_EQ(tdx_bytes_member(p.root, tobiro::astring_t("b")).first, nullptr);
  EXPECT_EQ(tdx_bytes_member(p.root, tobiro::astring_t("z")).first, nullptr);
  ASSERT_NE(tdx_array_member(p.root, tobiro::astring_t("b")), nullptr);
  EXPECT_EQ(tdx_array_member(p.root, tobiro::astring_t("a")), nullptr);
  EXPECT_EQ(tdx_get_uint64_or(tdx_object_member(p.root, tobiro::astring_t("c")), 0), 0x100000000ull);
}

}  // namespace
