/*
 * Sends values of every kind through the signed, float, double and unsigned readers and pins down
 * how each one converts, saturates or falls back. The defaults 42, 4.5 and 6.25 match no stored
 * value, so a fallback is easy to recognise.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game_data/config_value.h"

using tobiro::data::config_value_t;

TEST(ConfigValue, EveryKindThroughEveryReader)
{
  struct Case {
    const char* name;
    config_value_t value;
    std::int32_t as_int;
    float as_float;
    double as_double;
  };
  // A float has 24 significant bits, so 4294967295 rounds up to 4294967296 there. NaN falls back
  // to the default only as an integer; the real readers pass it on.
  const Case cases[] = {
      {"signed", config_value_t::make_signed(-7), -7, -7.0f, -7.0},
      {"unsigned max", config_value_t::make_unsigned(4294967295u), -1, 4294967296.0f, 4294967295.0},
      {"float", config_value_t::make_float(0.5f), 0, 0.5f, 0.5},
      {"double", config_value_t::make_double(0.1), 0, 0.1f, 0.1},
      {"negative real truncates", config_value_t::make_double(-2.9), -2, -2.9f, -2.9},
      {"true", config_value_t::make_bool(true), 1, 1.0f, 1.0},
      {"false", config_value_t::make_bool(false), 0, 0.0f, 0.0},
      {"empty gives defaults", config_value_t{}, 42, 4.5f, 6.25},
      {"huge real saturates", config_value_t::make_double(1e300), INT32_MAX, std::numeric_limits<float>::infinity(),
       1e300},
      {"very negative float saturates", config_value_t::make_float(-3e9f), INT32_MIN, -3e9f, -3e9f},
      {"NaN gives the default", config_value_t::make_double(std::nan("")), 42, NAN, NAN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.value.as_int(42), c.as_int);
    const float f = c.value.as_float(4.5f);
    const double d = c.value.as_double(6.25);
    // NaN compares unequal even to itself, so EXPECT_EQ would fail on a correct result.
    if (std::isnan(c.as_float)) {
      EXPECT_TRUE(std::isnan(f));
      EXPECT_TRUE(std::isnan(d));
    } else {
      EXPECT_EQ(f, c.as_float);
      EXPECT_EQ(d, c.as_double);
    }
  }
}

TEST(ConfigValue, UnsignedReadOfEmptyRaisesTheIrregularValueException)
{
  // as_unsigned takes no default, so an empty value has nothing to return and throws.
  try {
    (void)config_value_t{}.as_unsigned();
    FAIL() << "no exception";
  } catch (const tobiro::config::monostate_exception& e) {
    EXPECT_STREQ(e.what(), "btConfig irregular value");
  }
  // A signed -1 keeps its bits and becomes 4294967295, but a real -5.0 stops at 0.
  const std::pair<config_value_t, std::uint32_t> cases[] = {
      {config_value_t::make_signed(-1), 4294967295u},
      {config_value_t::make_double(-5.0), 0u},
      {config_value_t::make_double(1e12), 4294967295u},
      {config_value_t::make_float(7.9f), 7u},
      {config_value_t::make_bool(true), 1u},
  };
  for (const auto& [v, expect] : cases) EXPECT_EQ(v.as_unsigned(), expect);
}
