// The numbered easing curves at their characteristic points.
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/easing_curves.h"

TEST(EasingCurves, TheTableAtItsCharacteristicPoints)
{
  struct Case {
    int curve;
    double t;
    float value;
  };
  // The times are chosen to give round values: 1/256 is 0.5 to the eighth power, so an eighth root
  // gives 0.5, and 0.5 to the fourth power is 0.0625.
  const Case cases[] = {
      {0, 0.3, 1.0f},    {1, 0.3, 0.3f},       {2, 1.0, 1.0f},         {3, 0.5, 0.5f},      {4, 0.25, 0.5f},
      {5, 0.0625, 0.5f}, {6, 1.0 / 256, 0.5f}, {7, 1.0 / 65536, 0.5f}, {8, 0.7, 1.0f},      {9, 0.5, 0.25f},
      {10, 0.5, 0.125f}, {11, 0.5, 0.0625f},   {12, 0.25, 0.5f},       {12, 0.75, 0.5f},    {13, 0.5, 1.0f},
      {14, 0.5, 1.0f},   {14, 0.0, 0.0f},      {15, 0.125, 0.5f},      {16, 0.03125, 0.5f}, {17, 0.5 / 256, 0.5f},
      {19, 0.3, 1.0f},   {20, 0.25, 0.25f},    {21, 0.25, 0.125f},     {22, 0.75, 0.0625f},
  };
  for (const Case& c : cases) EXPECT_NEAR(easing_table[c.curve](c.t), c.value, 1e-6f) << c.curve << " at " << c.t;
  EXPECT_NEAR(easing_table[18](0.5), 1.0f, 1e-6f);
  EXPECT_FLOAT_EQ(easing_table[1](1.5), 1.5f) << "no clamping";
  // NaN equals nothing, itself included, so it needs its own check; a square root of -1 gives it.
  EXPECT_TRUE(std::isnan(easing_table[4](-1.0))) << "roots of negative times";
}

// The abs-sine curves fold the sine's negative half up, and their whole
// turns are the single-precision multiples of pi: the exact double sines
// there are small but not zero.
TEST(EasingCurves, TheAbsSineCurvesFoldAndUseSinglePrecisionPi)
{
  struct Case {
    EaseFn curve;
    double t;
    float value;
  };
  const Case cases[] = {
      {ease_abs_sine, 0.5, 1.0f},   {ease_abs_sine, 1.5, 1.0f},    {ease_abs_sine2, 0.25, 1.0f},
      {ease_abs_sine2, 0.75, 1.0f}, {ease_abs_sine4, 0.125, 1.0f}, {ease_abs_sine4, 0.375, 1.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.curve(c.t), c.value, 1e-6f) << c.t;
  // Exact equality can hold because the expected value takes the same steps: pi is rounded to
  // float, widened to double, and its sine, about -8.7e-8, is folded to positive.
  EXPECT_EQ(ease_abs_sine(1.0), static_cast<float>(std::fabs(std::sin(static_cast<double>(3.14159265358979f)))));
  EXPECT_EQ(ease_abs_sine2(1.0), static_cast<float>(std::fabs(std::sin(6.2831854820251465))));
  EXPECT_EQ(ease_abs_sine4(1.0), static_cast<float>(std::fabs(std::sin(12.566370964050293))));
  // With pi in double precision the sine would be about 2.4e-16 in size instead of about 1.7e-7,
  // so this fails if the constant is ever made more exact.
  EXPECT_NE(ease_abs_sine2(1.0), static_cast<float>(std::fabs(std::sin(2.0 * 3.141592653589793))));
}
