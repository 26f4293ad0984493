/*
 * Runs GlideCursor with fake read and put functions in place of the real pointer. A test sets a
 * target in the shared PointerGlide() state, then calls GlideCursor with the seconds passed; a put
 * is recorded and moves the position that the next read returns. The state and the two settings
 * are global, so the fixture resets them before and after each test.
 */
#include "shell/pointer_glide.h"
#include "shell/settings.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

POINT g_pointer{0, 0};
std::vector<POINT> g_puts;
bool read_pointer(POINT* p)
{
  *p = g_pointer;
  return true;
}
void put_pointer(POINT p)
{
  g_pointer = p;
  g_puts.push_back(p);
}

// A window four fifths of the buffer's size: a buffer point put into it and
// read back may come out a pixel short.
POINT g_client{0, 0};
bool read_scaled(POINT* p)
{
  *p = POINT{LONG(g_client.x / 0.8), LONG(g_client.y / 0.8)};
  return true;
}
void put_scaled(POINT p)
{
  g_client = POINT{LONG((p.x + 0.5) * 0.8), LONG((p.y + 0.5) * 0.8)};
  g_puts.push_back(p);
}

class PointerGlideTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    PointerGlide() = pointer_glide_t{};
    g_pointer = POINT{0, 0};
    g_puts.clear();
    settings::CursorAutoMove = 1;
    settings::CursorSpeed = 4;
  }
  void TearDown() override
  {
    PointerGlide() = pointer_glide_t{};
    settings::CursorAutoMove = 1;
    settings::CursorSpeed = 4;
  }
  static void aim(int x, int y)
  {
    PointerGlide().target_x = x;
    PointerGlide().target_y = y;
  }
};

}  // namespace

TEST_F(PointerGlideTest, ThePointerClosesAQuarterOfTheWayEachStepAndStopsOnTheTarget)
{
  aim(400, 0);
  GlideCursor(1.0 / 60, read_pointer, put_pointer);
  ASSERT_EQ(g_puts.size(), 1u);
  EXPECT_EQ(g_puts[0].x, 100);
  GlideCursor(2.0 / 60, read_pointer, put_pointer);  // two steps in one frame
  // From 100, 300 / 4 = 75 gives 175, and then 225 / 4 = 56.25 gives 231.
  EXPECT_EQ(g_pointer.x, 231);
  // The count of 60 ends the loop if the target is never reached.
  for (int i = 0; i < 60 && PointerGlideTargetSet(); ++i) GlideCursor(1.0 / 60, read_pointer, put_pointer);
  EXPECT_EQ(g_pointer.x, 400);
  EXPECT_FALSE(PointerGlideTargetSet());
}

TEST_F(PointerGlideTest, TheUserTakesThePointerBackByMovingItTwice)
{
  aim(400, 400);
  GlideCursor(1.0 / 60, read_pointer, put_pointer);
  g_pointer = POINT{5, 5};
  GlideCursor(1.0 / 60, read_pointer, put_pointer);
  // One reading away from the last put is tolerated and still glides; the second drops the target
  // without a put, hence two puts in all.
  EXPECT_TRUE(PointerGlideTargetSet());
  g_pointer = POINT{6, 6};
  GlideCursor(1.0 / 60, read_pointer, put_pointer);
  EXPECT_FALSE(PointerGlideTargetSet());
  EXPECT_EQ(g_puts.size(), 2u);
}

TEST_F(PointerGlideTest, AScaledWindowsRoundingIsNotTakenForTheUsersHand)
{
  aim(699, 192);
  // Reads back as (640, 496). A put of x = 699 is kept as 559, and 559 / 0.8 reads back as 698,
  // one short.
  g_client = POINT{512, 397};
  for (int i = 0; i < 60 && PointerGlideTargetSet(); ++i) GlideCursor(1.0 / 60, read_scaled, put_scaled);
  EXPECT_FALSE(PointerGlideTargetSet());
  ASSERT_FALSE(g_puts.empty());
  EXPECT_EQ(g_puts.back().x, 699);
  EXPECT_EQ(g_puts.back().y, 192);
}

TEST_F(PointerGlideTest, NoGlideWithTheSettingOffOrABadSpeed)
{
  settings::CursorAutoMove = 0;
  aim(400, 400);
  GlideCursor(1.0, read_pointer, put_pointer);
  EXPECT_TRUE(g_puts.empty());
  EXPECT_FALSE(PointerGlideTargetSet());

  settings::CursorAutoMove = 1;
  // A speed of 0 gives no fraction to move by, and the pointer lands on the target in one call.
  settings::CursorSpeed = 0;
  aim(400, 0);
  GlideCursor(1.0 / 60, read_pointer, put_pointer);
  EXPECT_EQ(g_pointer.x, 400);
}
