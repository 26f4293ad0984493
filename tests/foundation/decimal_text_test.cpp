/*
 * Converts the same texts to three integer types and compares each result with a fixed value,
 * covering blanks, signs, trailing letters and overflow.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "foundation/decimal_text.h"

namespace {

TEST(DecimalText, ReadsAsTheCLibraryDoes)
{
  struct text_case {
    const char* text;
    std::int32_t as_int32;
    std::uint32_t as_uint32;
    std::int64_t as_int64;
  };
  // Unsigned results negate modulo 2^32 while the value fits, so -2 gives 0xFFFFFFFE; beyond the
  // range both signs give UINT32_MAX, where the signed types stop at their nearest limit.
  for (const text_case& c : {
           text_case{"007", 7, 7, 7},
           {"abc", 0, 0, 0},
           {"", 0, 0, 0},
           {" \t+12x", 12, 12, 12},
           {"-2", -2, 0xFFFFFFFEu, -2},
           {"99999999999", INT32_MAX, UINT32_MAX, 99999999999},
           {"-99999999999", INT32_MIN, UINT32_MAX, -99999999999},
           {"-2147483648", INT32_MIN, 0x80000000u, -2147483648LL},
           {"99999999999999999999999", INT32_MAX, UINT32_MAX, INT64_MAX},
           {"-99999999999999999999999", INT32_MIN, UINT32_MAX, INT64_MIN},
       }) {
    EXPECT_EQ(decimal_text_to<std::int32_t>(c.text), c.as_int32) << c.text;
    EXPECT_EQ(decimal_text_to<std::uint32_t>(c.text), c.as_uint32) << c.text;
    EXPECT_EQ(decimal_text_to<std::int64_t>(c.text), c.as_int64) << c.text;
  }
}

}  // namespace
