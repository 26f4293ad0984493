// The JSON sources of the tdx and fld tools.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "fld_json.h"
#include "tdx_json.h"
#include "tlib/tdx_print.h"

namespace {

using bytes = std::vector<std::uint8_t>;

TEST(TdxJson, EncodesValuesAndHints)
{
  struct json_case {
    const char* json;
    bytes expected;
  };
  // Room for the float at index 2, behind the array's tag and its own; the last byte stays as the
  // array's end mark.
  bytes f = {0x08, 0x36, 0, 0, 0, 0, 0x80};
  const float tenth = 0.1f;
  std::memcpy(f.data() + 2, &tenth, 4);
  bytes d = {0x08, 0x46, 0, 0, 0, 0, 0, 0, 0, 0, 0x80};
  const double half = 0.5;
  std::memcpy(d.data() + 2, &half, 8);
  // Unhinted numbers take the shortest form: 2.0 becomes the integer 14 02 and 0.5 a four-byte
  // real. A hint fixes the type instead, so $double keeps eight bytes for 0.5. $uint also takes
  // its number as a string, here 2^64 - 1. Object keys keep their source order, and a repeated key
  // is written again, not merged.
  const json_case cases[] = {
      {R"([1, "ab", {}])", {0x08, 0x14, 0x01, 0x17, 0x02, 0x61, 0x62, 0x09, 0x80, 0x80}},
      {R"({"x": true})", {0x09, 0x17, 0x01, 0x78, 0x03, 0x80}},
      {R"([null, false, -200, 0, 2.0, 0.5])",
       {0x08, 0x01, 0x02, 0x24, 0x38, 0xFF, 0x04, 0x14, 0x02, 0x36, 0, 0, 0, 0x3F, 0x80}},
      {R"([{"$uint": 300}, {"$uint": "18446744073709551615"}])",
       {0x08, 0x25, 0x2C, 0x01, 0x45, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x80}},
      {R"([{"$float": 0.1}])", f},
      {R"([{"$double": 0.5}])", d},
      {R"([{"$binary": "0aff"}, {"$binary": ""}])", {0x08, 0x1A, 0x02, 0x0A, 0xFF, 0x0A, 0x80}},
      {R"({"b": 1, "a": 2, "b": 3})",
       {0x09, 0x17, 1, 'b', 0x14, 1, 0x17, 1, 'a', 0x14, 2, 0x17, 1, 'b', 0x14, 3, 0x80}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    const tdx_json_result_t r = tdx_from_json(c.json);
    // A failed assertion leaves the whole test, so the cases after it do not run.
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.bytes, c.expected);
  }
}

TEST(TdxJson, RejectsBadSources)
{
  // The root has to be an array or an object, with nothing after it. Inside, a hint has to be
  // known and its value has to suit it: "abc" fails as binary because three hex digits do not make
  // whole bytes.
  for (const char* json : {"5", "\"text\"", "[1,", "[1] 2", R"([{"$uint": -1}])", R"([{"$half": 1}])",
                           R"([{"$binary": "abc"}])", R"([{"$float": "x"}])"}) {
    const tdx_json_result_t r = tdx_from_json(json);
    EXPECT_FALSE(r.ok) << json;
    EXPECT_FALSE(r.error.empty()) << json;
  }
}

TEST(FldJson, WritesRecordsByLayout)
{
  // Fields follow one another unless an offset is given: id at 0, kind at 4, w moved to 6 with
  // byte 5 left as padding, name at 10, wide at 14 and r at 18. They end at 22, and the size of 24
  // adds two bytes.
  const char* layout = R"({"fields": [
      {"name": "id", "type": "i32"}, {"name": "kind", "type": "u8"}, {"name": "w", "type": "i16[2]", "offset": 6},
      {"name": "name", "type": "char[4]"}, {"name": "wide", "type": "wchar[2]"}, {"name": "r", "type": "f32"}],
      "size": 24})";
  const fld_json_result_t r = fld_from_json(
      R"([{"id": -2, "kind": 200, "w": [1, -1], "name": "ab", "wide": "\u65e5", "r": "nan"}, {"r": 1.5}])", layout);
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(r.bytes.size(), 16u + 2 * 24u);
  // The total size is 16 + 2 * 24 = 64, followed by the record size and the count.
  const bytes header = {'F', 'L', 'D', '1', 64, 0, 0, 0, 24, 0, 0, 0, 2, 0, 0, 0};
  EXPECT_EQ(bytes(r.bytes.begin(), r.bytes.begin() + 16), header);
  // -2 is FE FF FF FF, the skipped byte 5 is zero, short text is filled up with zeros, and the
  // character U+65E5 is stored as E5 65.
  const bytes first = {0xFE, 0xFF, 0xFF, 0xFF, 200, 0, 1, 0, 0xFF, 0xFF, 'a', 'b', 0, 0, 0xE5, 0x65, 0, 0};
  EXPECT_EQ(bytes(r.bytes.begin() + 16, r.bytes.begin() + 34), first);
  float nan_field, second_r;
  // r starts 18 bytes into its record, and the second record starts at 16 + 24 = 40. Neither
  // position is aligned for a float, hence the copies.
  std::memcpy(&nan_field, r.bytes.data() + 16 + 18, 4);
  std::memcpy(&second_r, r.bytes.data() + 40 + 18, 4);
  EXPECT_TRUE(std::isnan(nan_field));
  EXPECT_EQ(second_r, 1.5f);

  const fld_json_result_t fld0 =
      fld_from_json(R"([{"id": 1}])", R"({"magic": "FLD0", "fields": [{"name": "id", "type": "u32"}]})");
  // This magic has a shorter header, only the magic and the total size: 8 + 4 = 12.
  EXPECT_EQ(fld0.bytes, (bytes{'F', 'L', 'D', '0', 12, 0, 0, 0, 1, 0, 0, 0}));
  const fld_json_result_t bare =
      fld_from_json(R"([{"id": 1}])", R"({"magic": "none", "fields": [{"name": "id", "type": "u16"}]})");
  // With "none" there is no header, just the two bytes of the record.
  EXPECT_EQ(bare.bytes, (bytes{1, 0}));
}

TEST(FldJson, RejectsBadSources)
{
  const char* layout = R"({"fields": [{"name": "id", "type": "u8"}, {"name": "s", "type": "char[2]"}]})";
  struct bad_case {
    const char* records;
    const char* layout;
  };
  // The first rows break the shared layout: 256 is one above a u8 and "abc" one character too long
  // for char[2]. The later rows bring a layout of their own. For the size limits, two records of
  // 2147483648 bytes make 2^32, one more than 32 bits hold, and an offset of 4294967290 passes the
  // limit once the field's byte and the 16-byte header are added.
  const bad_case cases[] = {
      {R"([{"id": 256}])", layout},
      {R"([{"id": -1}])", layout},
      {R"([{"id": 1.5}])", layout},
      {R"([{"s": "abc"}])", layout},
      {R"([{"other": 1}])", layout},
      {R"({"id": 1})", layout},
      // A number beyond a double: the parser throws rather than failing.
      {R"([{"id": 1e999}])", layout},
      {R"([{"id": 1}])", R"({"fields": [{"name": "id", "type": "u12"}]})"},
      {R"([{"id": 1}])", R"({"fields": [{"name": "id", "type": "char"}]})"},
      {R"([{"id": 1}])", R"({"fields": [{"name": "id", "type": "u8"}], "size": 0})"},
      {R"([{"id": 1}])", R"({"magic": "FLD2", "fields": [{"name": "id", "type": "u8"}]})"},
      {R"([{"id": 1}])", R"({"fields": [{"name": "id", "type": "u8"}, {"name": "id", "type": "u8"}]})"},
      // Sizes whose products or sums would wrap or pass the 32-bit size field.
      {R"([{"id": 1}, {"id": 2}])", R"({"fields": [{"name": "id", "type": "u8"}], "size": 9223372036854775807})"},
      {R"([{}, {}])", R"({"fields": [{"name": "id", "type": "u8"}], "size": 2147483648})"},
      {R"([{"id": 1}])", R"({"fields": [{"name": "id", "type": "u8", "offset": 9223372036854775800}]})"},
      {R"([{"id": 1}])", R"({"fields": [{"name": "id", "type": "u8", "offset": 4294967290}]})"},
  };
  for (const auto& c : cases) {
    const fld_json_result_t r = fld_from_json(c.records, c.layout);
    EXPECT_FALSE(r.ok) << c.records << " " << c.layout;
    EXPECT_FALSE(r.error.empty());
  }
}

}  // namespace
