// Keyboard and pad navigation over the title's targets.
#include <gtest/gtest.h>

#include "system_menus/title/title_cursor.h"

namespace {

// Three buttons in a row and one wide button below the first two.
CCursor Row()
{
  CCursor cursor;
  // Each rectangle is left, top, right, bottom. The second list gives the decide values in the
  // same order.
  cursor.Rebuild({{100, 100, 200, 140}, {300, 100, 400, 140}, {500, 300, 600, 340}, {100, 400, 380, 440}},
                 {1, 2, 3, 1002}, 1280, 720);
  return cursor;
}

}  // namespace

TEST(TitleCursor, NeighboursPreferOverlapOnTheOtherAxis)
{
  const CCursor cursor = Row();
  // The neighbours are indexed 0 left, 1 up, 2 right and 3 down; a target's own index means there
  // is nowhere to go.
  const cursor_target& first = cursor.targets[0];
  EXPECT_EQ(first.centre.x, 150);
  EXPECT_EQ(first.centre.y, 120);
  EXPECT_EQ(first.neighbours[2], 1) << "right: the next in the row";
  EXPECT_EQ(first.neighbours[3], 3) << "down: the wide button overlaps, the nearer third does not";
  EXPECT_EQ(first.neighbours[0], 0) << "nothing on the left: itself";
  EXPECT_EQ(first.neighbours[1], 0);
  // From the centre (550, 320), target 1 lies 200 across and 200 up, about 283 away. The wide
  // button is about 326 away and target 0 further still.
  EXPECT_EQ(cursor.targets[2].neighbours[0], 1) << "no overlap on the left: the nearest on that side";
  EXPECT_EQ(cursor.targets[3].key, 34) << "decide value 1002 answers Page Down";
}

TEST(TitleCursor, KeysMoveThePointerOrClick)
{
  const CCursor cursor = Row();
  cursor_action a = cursor.OnKey(39, POINT{150, 120});
  EXPECT_EQ(a.kind, cursor_action::move);
  EXPECT_EQ(a.point.x, 350);
  // The second button spans 300 to 400 and ends at 140, which gives x = 350 and y = 139.
  EXPECT_EQ(a.point.y, 139) << "the middle of the bottom edge, one pixel inside";

  a = cursor.OnKey(40, POINT{900, 50});
  EXPECT_EQ(a.kind, cursor_action::move);
  // The third button is about 442 from the pointer, the second about 554.
  EXPECT_EQ(a.point.x, 550) << "off every target: the nearest below the pointer";

  a = cursor.OnKey(38, POINT{900, 10});
  EXPECT_EQ(a.point.x, 550) << "none above: the nearest in any direction";

  // A target's own key works from wherever the pointer is: it moves there and clicks in one
  // action.
  a = cursor.OnKey(34, POINT{0, 0});
  EXPECT_EQ(a.kind, cursor_action::move_and_click);
  EXPECT_EQ(a.point.y, 439);
  EXPECT_EQ(cursor.OnKey(13, POINT{1, 2}).kind, cursor_action::click_left);
  EXPECT_EQ(cursor.OnKey(27, POINT{1, 2}).kind, cursor_action::click_right);
  EXPECT_EQ(cursor.OnKey(65, POINT{1, 2}).kind, cursor_action::none);
  EXPECT_EQ(CCursor().OnKey(13, POINT{1, 2}).kind, cursor_action::none) << "no targets, nothing happens";
}
