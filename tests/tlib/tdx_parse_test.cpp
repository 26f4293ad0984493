/*
 * Feeds hand-written byte sequences to tdx_parse and compares the resulting tree, turned into a
 * short text by shape, along with how many bytes were read. Further tests cover the nesting limit,
 * wide length fields, key conversion, lookup and the typed accessors. The copy tests check that a
 * copied tree has containers of its own and stays usable after its source is gone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "log_capture.h"
#include "tlib/tdx_print.h"
#include "tlib/tdx_value.h"

namespace {

using bytes = std::vector<std::uint8_t>;

// The tree together with the number of bytes read, which shows where the parser stopped.
struct parsed {
  tdx_value_t root;
  std::size_t consumed;
};

parsed parse(const bytes& b, bool upper = false)
{
  const std::uint8_t* p = b.data();
  // tdx_parse moves p forward, so the distance from the start has to be taken after this call.
  tdx_value_t root = tdx_parse(p, b.data() + b.size(), upper);
  return {std::move(root), static_cast<std::size_t>(p - b.data())};
}

// A compact shape of a tree: [..] arrays, {k:..} objects, scalars as text.
std::string shape(const tdx_value_t& v)
{
  // Tested first, so that an empty value shows as "~" and not as an empty text.
  if (v.is_empty()) return "~";
  if (const auto* a = v.array()) {
    std::string s = "[";
    for (std::size_t i = 0; i < a->size(); ++i) s += (i ? "," : "") + shape((*a)[i]);
    return s + "]";
  }
  if (const auto* o = v.object()) {
    std::string s = "{";
    bool first = true;
    for (const auto& m : *o) {
      s += (first ? "" : ",") + std::string(m.key) + ":" + shape(m.value);
      first = false;
    }
    return s + "}";
  }
  return v.as_text().text;
}

TEST(TdxParse, Trees)
{
  struct parse_case {
    const char* name;
    bytes data;
    std::string shape;
    std::size_t consumed;
  };
  // The high bit of a tag closes the current container before the value is placed: in "folded
  // closes", 0x94 ends the inner array and puts 5 in the outer one, just as 0x80 0x14 does. If
  // that ends the root, the value is dropped, so 0x83 leaves "[1]". A repeated key keeps its first
  // scalar, but two arrays under one key join into [1,2]. An array under a key that already holds
  // a scalar stops the parse right after its opening tag, at byte 9 of 13.
  const parse_case cases[] = {
      {"empty buffer", {}, "~", 0},
      {"lone close mark", {0x80, 0x08}, "~", 0},
      {"scalar root", {0x03}, "~", 0},
      {"folded closes", {0x08, 0x03, 0x08, 0x94, 0x05, 0x80}, "[true,[],5]", 6},
      {"unfolded closes", {0x08, 0x03, 0x08, 0x80, 0x14, 0x05, 0x80}, "[true,[],5]", 7},
      {"nested ends", {0x08, 0x08, 0x08, 0x80, 0x83, 0x80}, "[[[]],true]", 6},
      {"unfolded nested end", {0x08, 0x08, 0x80, 0x03, 0x80}, "[[],true]", 5},
      {"bytes after the root stay", {0x08, 0x80, 0x03}, "[]", 2},
      {"root closed by a value tag", {0x08, 0x14, 0x01, 0x83}, "[1]", 4},
      {"object", {0x09, 0x17, 0x01, 'x', 0x03, 0x80}, "{x:true}", 6},
      {"duplicate key keeps first",
       {0x09, 0x17, 0x01, 'a', 0x14, 0x01, 0x17, 0x01, 'a', 0x14, 0x02, 0x80},
       "{a:1}",
       12},
      {"duplicate container key reopens the first",
       {0x09, 0x17, 0x01, 'a', 0x08, 0x14, 0x01, 0x80, 0x17, 0x01, 'a', 0x08, 0x14, 0x02, 0x80, 0x80},
       "{a:[1,2]}",
       16},
      {"duplicate key over a scalar stops inside",
       {0x09, 0x17, 0x01, 'a', 0x03, 0x17, 0x01, 'a', 0x08, 0x14, 0x02, 0x80, 0x80},
       "{a:true}",
       9},
      {"truncated array", {0x08, 0x14, 0x01, 0x08, 0x03}, "[1,[true]]", 5},
      {"truncated inside a value", {0x08, 0x14, 0x01, 0x24, 0x01}, "[1,0]", 5},
      {"key at the end", {0x09, 0x17, 0x01, 'a'}, "{}", 4},
      {"string table", {0x00, 0x01, 'k', 0x00, 0x09, 0x0B, 0x0B, 0x80}, "{k:k}", 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const parsed r = parse(c.data);
    EXPECT_EQ(shape(r.root), c.shape);
    EXPECT_EQ(r.consumed, c.consumed);
  }
}

// depth arrays, each holding the next, then their closes.
bytes nested_arrays(std::size_t depth)
{
  // Depth 2 gives 08 08 80 80, which is "[[]]"; the root counts as a level.
  bytes b(depth, 0x08);
  b.insert(b.end(), depth, 0x80);
  return b;
}

TEST(TdxParse, NestingDeeperThanTheLimitIsRefused)
{
  struct depth_case {
    bytes data;
    bool refused;
  };
  // The pair around tdx_max_depth fixes the exact limit. The 100000 opening tags have no closes,
  // so refusal can't depend on well-formed input.
  const depth_case cases[] = {
      {nested_arrays(tdx_max_depth), false},
      {nested_arrays(tdx_max_depth + 1), true},
      {bytes(100000, 0x08), true},
      // Objects count as levels too, wherever the deep part sits.
      {[] {
         // The root array is one level and the loop adds tdx_max_depth objects, one level too
         // many. The true before them must not survive either, as a refused tree comes back empty.
         bytes b = {0x08, 0x03};
         for (std::size_t i = 0; i < tdx_max_depth; ++i) b.insert(b.end(), {0x09, 0x17, 0x01, 'k'});
         return b;
       }(),
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data.size());
    log_capture log;
    const std::uint8_t* p = c.data.data();
    bool too_deep = false;
    const tdx_value_t root = tdx_parse(p, c.data.data() + c.data.size(), false, &too_deep);
    EXPECT_EQ(too_deep, c.refused);
    EXPECT_EQ(root.is_empty(), c.refused);
    // The message is expected exactly when the parse is refused; its limit is matched as the
    // literal 256.
    EXPECT_EQ(log.take().find("nested deeper than 256 levels") != std::string::npos, c.refused);
  }
}

TEST(TdxParse, DeepestAllowedTreePrintsAndFrees)
{
  const bytes b = nested_arrays(tdx_max_depth);
  parsed r = parse(b);
  EXPECT_EQ(tdx_print_string(r.root), std::u16string(tdx_max_depth, u'[') + std::u16string(tdx_max_depth, u']'));
  const tdx_value_t copy = r.root.copy();
  // Frees the source at full depth before the copy is read, so the copy can't lean on its nodes.
  r.root = tdx_value_t();
  // Each level adds one "[" and one "]".
  EXPECT_EQ(shape(copy).size(), 2 * tdx_max_depth);
}

TEST(TdxParse, LengthFieldsWiderThanEightBytes)
{
  // Size classes 5 to 7 declare 16- to 64-byte length fields: a string whose
  // high length bytes are set runs past the end; one with them clear is read
  // as its low bytes say.
  bytes wide = {0x08, 0x77, 1};
  // The 64-byte length field fills indexes 2 to 65 and holds 1, so "a" is the string and 0x03
  // follows as a second element.
  wide.resize(3 + 63, 0);
  wide.insert(wide.end(), {'a', 0x03});
  bytes high = wide;
  // Sets byte 40 of the length field. Reading only the low bytes would still give 1 and wrongly
  // find two elements.
  high[2 + 40] = 1;
  EXPECT_EQ(parse(wide).root.array()->size(), 2u);
  EXPECT_EQ(parse(high).root.array()->size(), 1u);
  bytes zeros = {0x08, 0x77};
  // Two tag bytes and 64 length bytes make 66, leaving six zero bytes after an empty string.
  zeros.resize(72, 0);
  EXPECT_TRUE(parse(zeros).root.is_array());
}

TEST(TdxParse, TruncatedValueIsNotValid)
{
  // The tag calls for eight bytes but three follow. The element stays in the array, and valid is
  // what tells it from a real 0.
  const bytes b = {0x08, 0x44, 1, 2, 3};
  const parsed r = parse(b);
  ASSERT_EQ(r.root.array()->size(), 1u);
  const auto v = r.root.array()->front().as_int64();
  EXPECT_EQ(v.value, 0);
  EXPECT_FALSE(v.valid);
}

TEST(TdxParse, UpperCaseKeys)
{
  const bytes b = {0x09, 0x17, 0x03, 'a', 't', 'k', 0x14, 0x07, 0x80};
  EXPECT_EQ(shape(parse(b, true).root), "{ATK:7}");
  EXPECT_EQ(shape(parse(b, false).root), "{atk:7}");
  const parsed upper = parse(b, true);
  ASSERT_NE(upper.root.find("ATK"), nullptr);
  // Lookup is case-sensitive and sees only the converted key.
  EXPECT_EQ(upper.root.find("atk"), nullptr);
}

TEST(TdxParse, LargeObjectsFindEveryMemberAndKeepOrder)
{
  bytes b = {0x09};
  for (int i = 0; i < 40; ++i) {
    const std::string k = "key" + std::to_string(i);
    // Each member is a key tag, a length byte, the key text, then a tag and one byte for the
    // number.
    b.push_back(0x17);
    b.push_back(static_cast<std::uint8_t>(k.size()));
    b.insert(b.end(), k.begin(), k.end());
    b.push_back(0x14);
    b.push_back(static_cast<std::uint8_t>(i));
  }
  b.push_back(0x80);
  const parsed r = parse(b);
  ASSERT_EQ(r.root.object()->size(), 40u);
  for (int i = 0; i < 40; ++i) {
    const tdx_value_t* v = r.root.find("key" + std::to_string(i));
    ASSERT_NE(v, nullptr);
    // The fallback -1 can't be mistaken for a stored value, as those run from 0 to 39.
    EXPECT_EQ(tdx_get_int(*v, -1), i);
    // Members stay in file order, whichever way find looks them up.
    EXPECT_EQ(r.root.object()->members()[i].key, "key" + std::to_string(i));
  }
  EXPECT_EQ(r.root.find("key40"), nullptr);
}

TEST(TdxParse, NodeAccessors)
{
  // A string table with "hi", then an array of "123", a reference to "hi", two binary bytes, true
  // and an empty array.
  const bytes b = {0x00, 0x02, 'h',  'i',  0x00, 0x08, 0x17, 0x03, '1',  '2',
                   '3',  0x0B, 0x1A, 0x02, 5,    6,    0x03, 0x08, 0x80, 0x80};
  const parsed r = parse(b);
  const auto& a = *r.root.array();
  ASSERT_EQ(a.size(), 5u);
  EXPECT_TRUE(a[0].is_string());
  EXPECT_TRUE(a[1].is_string());
  EXPECT_FALSE(a[2].is_string());
  // tdx_get_int doesn't convert strings and returns the fallback 7, while as_int64 reads the same
  // "123" as a number.
  EXPECT_EQ(tdx_get_int(a[0], 7), 7);
  EXPECT_EQ(a[0].as_int64().value, 123);
  EXPECT_EQ(a[1].as_text().text, "hi");
  const auto range = a[2].binary_range();
  EXPECT_EQ(range.second - range.first, 2);
  EXPECT_EQ(*range.first, 5);
  EXPECT_EQ(a[0].binary_range().first, nullptr);
  EXPECT_TRUE(tdx_get_bool(a[3], false));
  // An array is no bool, so the fallback comes back.
  EXPECT_TRUE(tdx_get_bool(a[4], true));
  EXPECT_FALSE(a[4].as_int64().valid);
  EXPECT_FALSE(r.root.as_double().valid);
}

TEST(TdxParse, CopySharesSlicesAndDuplicatesContainers)
{
  const bytes b = {0x09, 0x17, 0x01, 'a', 0x08, 0x14, 0x01, 0x80, 0x80};
  const parsed r = parse(b);
  const tdx_value_t c = r.root.copy();
  EXPECT_EQ(shape(c), "{a:[1]}");
  // The inner array is a separate object in the copy, while the scalar inside keeps the same tag.
  EXPECT_NE(c.find("a")->array(), r.root.find("a")->array());
  EXPECT_EQ(c.find("a")->array()->front().tag(), r.root.find("a")->array()->front().tag());
}

TEST(TdxParse, CopyOutlivesItsSourceWithConvertedKeysAndTheStringTable)
{
  // A string table of "name"; an object whose first key and value refer to
  // it and whose second key is stored in place; keys upper-cased.
  const bytes b = {0x00, 0x04, 'n', 'a', 'm', 'e', 0x00, 0x09, 0x0B, 0x0B, 0x17, 0x01, 'b', 0x14, 0x01, 0x80};
  parsed r = parse(b, true);
  const tdx_value_t c = r.root.copy();
  // Dropping the source first shows that the copy keeps the converted keys and the string table
  // alive.
  r.root = tdx_value_t();
  ASSERT_NE(c.find("NAME"), nullptr);
  // Key and value refer to the same table entry, so upper-casing the key must leave the entry
  // itself as it was.
  EXPECT_EQ(c.find("NAME")->as_text().text, "name");
  EXPECT_EQ(c.object()->members()[1].key, "B");
  EXPECT_EQ(tdx_get_int(*c.find("B"), 0), 1);
}

}  // namespace
