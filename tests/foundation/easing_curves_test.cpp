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
  EXPECT_TRUE(std::isnan(easing_table[4](-1.0))) << "roots of negative times";
}
