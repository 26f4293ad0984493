/*
 * Checks the size and the place of a window against the work area. The size is that of the client
 * area, and the place is its top-left corner, so the frame around it has to be allowed for in
 * both.
 */
#include "shell/window_fit.h"

#include <gtest/gtest.h>

TEST(WindowFit, TheClientKeepsTheScreenSizeOrShrinksToTheWorkAreaKeepingItsShape)
{
  const window_frame_t title_bar{20, 1, 1, 1};
  struct fit_case {
    RECT work;
    window_frame_t frame;
    SIZE expected;
  } cases[] = {
      {{0, 0, 1920, 1050}, title_bar, {1280, 720}},
      {{0, 0, 1282, 741}, title_bar, {1280, 720}},
      {{0, 0, 1280, 720}, {}, {1280, 720}},
      // A 1280x720 desktop: the title bar leaves 699 rows, the frame 1278 columns.
      {{0, 0, 1280, 720}, title_bar, {1242, 699}},
      {{0, 30, 1280, 720}, title_bar, {1189, 669}},
      // A tall, narrow work area: the width decides.
      {{0, 0, 1024, 768}, {}, {1024, 576}},
      {{100, 0, 900, 2000}, title_bar, {798, 448}},
  };
  // The side that limits sets the other, rounded down: 699 rows allow 699 * 1280 / 720 = 1242
  // columns, and 798 columns allow 798 * 720 / 1280 = 448 rows.
  for (const fit_case& c : cases) {
    const SIZE size = FitClientSize({1280, 720}, c.work, c.frame);
    EXPECT_EQ(size.cx, c.expected.cx) << c.work.right << "x" << c.work.bottom;
    EXPECT_EQ(size.cy, c.expected.cy) << c.work.right << "x" << c.work.bottom;
  }
}

TEST(WindowFit, TheFramedWindowIsMovedIntoTheWorkArea)
{
  const RECT work{0, 30, 1280, 720};
  const window_frame_t frame{20, 1, 1, 1};
  struct place_case {
    POINT start;
    SIZE client;
    POINT expected;
  } cases[] = {
      {{100, 100}, {640, 360}, {100, 100}},
      {{0, 0}, {640, 360}, {1, 50}},
      {{900, 600}, {640, 360}, {639, 359}},
      // Larger than the area: its top-left corner wins.
      {{300, 300}, {1400, 800}, {1, 50}},
  };
  // The smallest corner is (0 + 1, 30 + 20) = (1, 50). At the far end a 640x360 client stops at
  // 1280 - 1 - 640 = 639 and 720 - 1 - 360 = 359.
  for (const place_case& c : cases) {
    const POINT p = KeepInWorkArea(c.start, c.client, work, frame);
    EXPECT_EQ(p.x, c.expected.x) << c.start.x << "," << c.start.y;
    EXPECT_EQ(p.y, c.expected.y) << c.start.x << "," << c.start.y;
  }
}
