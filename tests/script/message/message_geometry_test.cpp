/*
 * Checks the arithmetic that places the message window: screen metrics, layout points with and
 * without a frame's own points, script-supplied text settings and the cursor shown after the text.
 * Metrics come first and feed both the point computation and the cursor position. The expected
 * values are whole pixels, so the cases also fix how fractions are dropped.
 */
#include "script/message/message_geometry.h"

#include <gtest/gtest.h>

#include <vector>

TEST(MessageGeometry, MetricsAndPointsFollowTheScreen)
{
  const MessageScreenMetrics hd = ComputeMessageScreenMetrics(1280, 720);
  EXPECT_EQ(hd.font_size, 27);
  EXPECT_EQ(hd.line_height, 39);
  const MessageWindowPoints lower = ComputeMessageWindowPoints(hd, false, {});
  EXPECT_EQ(lower.point[0], (MessagePoint{0, 720}));
  // 1045 is the text start 262 plus 28 columns of 27 pixels, 756, plus one more font size.
  EXPECT_EQ(lower.point[1], (MessagePoint{1045, 703}));
  EXPECT_EQ(lower.point[2], (MessagePoint{262, 558}));
  EXPECT_EQ(lower.point[3], (MessagePoint{262, 584}));
  EXPECT_EQ(lower.point[4], (MessagePoint{-1, -1}));
  EXPECT_EQ(lower.split_line, 584 + 39);
  EXPECT_EQ(lower.upper_bound, 2 * 558 - 720);
  const MessageWindowPoints upper = ComputeMessageWindowPoints(hd, true, {});
  // Four lines, half a line, three font sizes, less half a font size: 156 + 19 + 81 - 13 = 243,
  // with both halves rounded down.
  EXPECT_EQ(upper.base_line, 4 * 39 + 19 + 3 * 27 - 13);
  EXPECT_EQ(upper.split_line, 0);

  const MessageScreenMetrics full = ComputeMessageScreenMetrics(1920, 1080);
  EXPECT_EQ(full.base_size, 37);
  EXPECT_EQ(full.font_size, 40);
  EXPECT_EQ(full.line_height, 58);
  const MessageWindowPoints big = ComputeMessageWindowPoints(full, false, {});
  EXPECT_EQ(big.point[3].x, 400);
  // The text width again: 28 columns of 40 pixels are 1120.
  EXPECT_EQ(big.point[1].x - 40 - big.point[3].x, 1120);

  // A wider client centres the 16:9 rectangle.
  const MessageScreenMetrics wide = ComputeMessageScreenMetrics(1600, 720);
  EXPECT_EQ(wide.x0, 160);
  EXPECT_EQ(wide.x1, 1440);
}

TEST(MessageGeometry, FramePointsReplaceTheComputedOnes)
{
  const MessageScreenMetrics m = ComputeMessageScreenMetrics(1920, 1080);
  const MessageWindowPoints computed = ComputeMessageWindowPoints(m, false, {});
  // Frame points are in 1280 x 720 units, so they grow by 1.5 here, and their y counts from the
  // bottom of the screen. Entry 0 replaces point 1; points without an entry keep the computed
  // value.
  const std::vector<FrameLayoutPoint> two{{700, -30}, {101, -150}};
  const MessageWindowPoints framed = ComputeMessageWindowPoints(m, false, two);
  EXPECT_EQ(framed.point[1], (MessagePoint{1050, 1080 - 45}));
  EXPECT_EQ(framed.point[2], (MessagePoint{151, -225 - 20 + 1080}));
  EXPECT_EQ(framed.point[3], computed.point[3]);
  EXPECT_EQ(framed.point[4], (MessagePoint{-1, -1}));
  const std::vector<FrameLayoutPoint> four{{0, 0}, {0, 0}, {11, -101}, {-3, 5}};
  const MessageWindowPoints all = ComputeMessageWindowPoints(m, false, four);
  // Scaling cuts toward zero: 16.5 becomes 16 and -151.5 becomes -151, not -152.
  EXPECT_EQ(all.point[3], (MessagePoint{16, -151 + 1080}));
  EXPECT_EQ(all.point[4], (MessagePoint{-4, 7 + 1080}));
}

TEST(MessageGeometry, TextSettingsFromScripts)
{
  MessageTextSettings s;
  const struct {
    double in;
    // Zero and negative values give the default of 28, fractions are cut, and 1e12 is held at the
    // largest 32-bit integer.
    std::int32_t column;
  } columns[] = {{0, 28}, {-5, 28}, {1.9, 1}, {40, 40}, {1e12, 2147483647}};
  for (const auto& c : columns) {
    s.SetColumn(c.in);
    EXPECT_EQ(s.column, c.column) << c.in;
  }
  // -10000 is the lowest coordinate accepted; one below it leaves that axis unset while x keeps
  // its value.
  s.SetDrawPoint(-10000, -10001);
  EXPECT_EQ(s.draw_x, -10000);
  EXPECT_EQ(s.draw_y, kTextDrawPointUnset);

  MessageTextSettings speed;
  EXPECT_FALSE(speed.DrawnGradually(12));
  EXPECT_FALSE(speed.DrawnGradually(40));
  EXPECT_DOUBLE_EQ(speed.SecondsPerCharacter(0), 0.115);
  EXPECT_DOUBLE_EQ(speed.SecondsPerCharacter(-3), 0.115);
  speed.draw_time = 0.25;
  EXPECT_TRUE(speed.DrawnGradually(12));
  speed.draw_time = 0;
  EXPECT_FALSE(speed.DrawnGradually(0));
}

TEST(MessageGeometry, EnterCursorFollowsTheText)
{
  const MessageScreenMetrics m = ComputeMessageScreenMetrics(1280, 720);
  MessageTextSettings s;
  s.TrackEnterCursor(100, 50, 0, 3, 1, m.font_size);
  // Without a draw point the plane's 9 is not taken off: y is 50 plus 3.
  EXPECT_EQ(s.EnterCursorPos(m, 7, 9), (MessagePoint{147, 53}));
  s.TrackEnterCursor(100, 50, 20, 0, 2, m.font_size);
  EXPECT_EQ(s.tracked_x, 155);
  // With a draw point the cursor is moved by the point, less the plane's
  // position and the ruby band (R 14 less a 12 across, R down, for F 27).
  s.SetDrawPoint(30, 40);
  EXPECT_EQ(s.EnterCursorPos(m, 7.5, 9.9), (MessagePoint{175, 50 + 40 - 9 - 14}));
}
