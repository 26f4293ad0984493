#include "script/message/mode_indicator.h"

#include <gtest/gtest.h>

TEST(ModeIndicator, StandsAtThePointOrFollowsTheText)
{
  // B 25: a line l of -27, a face cell of 27.
  ModeIndicatorPlace place;
  place.enter_point = {1045, 703};
  place.enter_cursor = {300, 40};
  place.plane_x = 262.7;
  place.plane_y = 558;
  EXPECT_EQ(ModeIndicatorPosition(place, 25), (MessagePoint{1045, 703}));
  place.face_on_right = true;
  EXPECT_EQ(ModeIndicatorPosition(place, 25), (MessagePoint{1045 - 81, 703}));
  place.face_on_right = false;
  place.follow_text = true;
  EXPECT_EQ(ModeIndicatorPosition(place, 25), (MessagePoint{562, 598}));
  place.has_sprite = true;  // the sprite sits a third of a line lower
  EXPECT_EQ(ModeIndicatorPosition(place, 25), (MessagePoint{562, 607}));
}

TEST(ModeIndicator, TheStandInGlyphBobs)
{
  const MessagePoint at{1000, 700};
  EXPECT_EQ(ModeIndicatorGlyphPosition(at, 25, 1.0, 0), (MessagePoint{987, 673}));
  EXPECT_EQ(ModeIndicatorGlyphPosition(at, 25, 1.0, 523), (MessagePoint{987, 676}));  // t/333 just short of pi/2
  EXPECT_EQ(ModeIndicatorGlyphPosition(at, 25, 1.5, 523), (MessagePoint{987, 678}));
}
