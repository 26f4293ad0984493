/*
 * Checks the two steps behind a configuration load without touching a file: converting a parsed
 * document into typed values, and checking the marker ids in such a table. Both report problems in
 * the log, so the tests compare log text as well as results.
 */
#include <gtest/gtest.h>

#include <string>

#include "game_data/bt_config.h"
#include "tdx_fixture.h"
#include "tlib/log_capture.h"
#include "tlib/tdx_value.h"

using namespace tobiro::data;
using fixture::tv;
using fixture::tv_array;
using fixture::tv_object;
using kind_t = config_value_t::kind_t;

namespace {
tdx_value_t parse(const std::vector<std::uint8_t>& bytes)
{
  tdx_cursor p = bytes.data();
  return tdx_parse(p, bytes.data() + bytes.size(), false);
}
}  // namespace

TEST(BtConfig, ElementKindsAndTheirLogLines)
{
  const auto bytes = fixture::document(tv(tv_array{tv(0.5), tv(0.1), tv(std::uint32_t{4294967295u}), tv(-3), tv(true),
                                                   tv(false), tv("abc"), tv(), tv(tv_array{1}), tv(2.0f), tv(1e300)}));
  log_capture log;
  const std::vector<config_value_t> t = bt_config_convert(parse(bytes));
  const std::string text = log.take();
  ASSERT_EQ(t.size(), 11u);
  // The kind follows the value more than the type written: 0.5 is exact in a float and becomes
  // float32, 0.1 is not and needs float64, and 2.0f comes back as a signed integer. Strings, nulls
  // and nested arrays turn into empty values but keep their place, so later ids do not shift.
  const kind_t kinds[] = {kind_t::float32, kind_t::float64,    kind_t::unsigned_int, kind_t::signed_int,
                          kind_t::boolean, kind_t::boolean,    kind_t::empty,        kind_t::empty,
                          kind_t::empty,   kind_t::signed_int, kind_t::float64};
  for (std::size_t i = 0; i < t.size(); ++i) EXPECT_EQ(t[i].kind, kinds[i]) << i;
  EXPECT_EQ(t[0].as_double(0), 0.5);
  EXPECT_EQ(t[1].as_double(0), 0.1);
  // All 32 bits of 4294967295 are set, which reads as -1 in a signed integer, while the double
  // keeps the full value.
  EXPECT_EQ(t[2].as_int(0), -1);
  EXPECT_EQ(t[2].as_double(0), 4294967295.0);
  EXPECT_EQ(t[4].as_int(0), 1);
  EXPECT_EQ(t[6].as_int(77), 77);
  // 1e300 does not fit an integer and stops at the largest one.
  EXPECT_EQ(t[10].as_int(0), INT32_MAX);
  EXPECT_NE(text.find("battle\\btConfig(212): error: unknown config type. 6:\"abc\"\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("battle\\btConfig(212): error: unknown config type. 7:null\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("battle\\btConfig(212): error: unknown config type. 8:[1]\r\n"), std::string::npos) << text;
}

TEST(BtConfig, RootThatIsNotAnArrayThrows)
{
  // The converter throws for an object root, whereas bt_config_get answers such a document with a
  // null pointer, as the lifecycle test shows.
  const auto bytes = fixture::document(tv(tv_object{{"a", 1}}));
  try {
    (void)bt_config_convert(parse(bytes));
    FAIL() << "no exception";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "not array");
  }
}

TEST(BtConfig, CheckerLines)
{
  // Start from a table that passes everywhere, then spoil single ids, so each expected line has
  // one cause.
  std::vector<config_value_t> t(81, config_value_t::make_unsigned(bt_config_checker_value));
  t[5] = config_value_t::make_signed(12);
  t[17] = config_value_t{};
  t[18] = config_value_t::make_float(2.5f);
  t[19] = config_value_t::make_signed(static_cast<std::int32_t>(bt_config_checker_value));  // same bits: fine
  t.resize(80);                                                                             // id 80 (checker 17) absent
  log_capture log;
  bt_config_check(t);
  const std::string text = log.take();
  const char* expected[] = {
      "battle\\btConfig(239): error: mismatch config id. #5 checker1 is 12\r\n",
      "battle\\btConfig(239): error: mismatch config id. #17 checker2 is (empty)\r\n",
      "battle\\btConfig(239): error: mismatch config id. #18 checker3 is 2.5\r\n",
      "battle\\btConfig(241): error: mismatch config id. #80 checker17\r\n",
  };
  for (const char* line : expected) EXPECT_NE(text.find(line), std::string::npos) << line << text;
  EXPECT_EQ(text.find("#19"), std::string::npos) << text;
  // The space after the 1 matters: without it the lines for #17 and #18 would match too.
  EXPECT_EQ(text.find("#1 "), std::string::npos) << text;
}
