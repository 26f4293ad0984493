// The white flash over the whole screen, the camp's menus included.
#include <gtest/gtest.h>

#include "camp/facilities/facilities.h"
#include "camp/solid_flash.h"
#include "core_fixture.h"

using namespace tobiro;
using namespace tobiro::camp;

namespace {

using CampFlash = CampCore;

// The test keeps only a weak pointer, so expiry shows that the camp itself has dropped the flash.
// It lasts half a second: alive at 0.25, gone once the steps add up to 0.5.
TEST_F(CampFlash, TheFlashStartsOpaqueAndIsHalfGoneAfterAQuarterSecond)
{
  look_at_pixels();
  ASSERT_TRUE(run_camp(std::make_shared<storage_t>()));
  frame();
  std::weak_ptr<solid_flash_t> flash = make_solid_flash(*running_system());
  frame(0.0);
  EXPECT_EQ(pixel(1200, 700), 0xFFFFFFFFu);
  EXPECT_EQ(pixel(100, 150), 0xFFFFFFFFu);  // over the command menu too
  frame(0.125);
  frame(0.125);
  // Both 0.125 steps are exact in binary, so elapsed is exactly 0.25. Half of alpha 255 is 127.5,
  // cut to 0x7F, and white at that alpha over black gives 0x7F in each channel.
  ASSERT_FALSE(flash.expired());
  EXPECT_DOUBLE_EQ(flash.lock()->elapsed, 0.25);
  EXPECT_EQ(flash.lock()->drawn_colour(), 0x7FFFFFFFu);
  EXPECT_EQ(pixel(1200, 700), 0xFF7F7F7Fu);
  frame(0.25);
  EXPECT_TRUE(flash.expired());
  frame(0.0);
  EXPECT_EQ(pixel(1200, 700), 0xFF000000u);
}

TEST_F(CampFlash, OnlyRunningFramesCountAndLaterFlashesDrawLater)
{
  look_at_pixels();
  ASSERT_TRUE(run_camp(std::make_shared<storage_t>()));
  frame();
  std::shared_ptr<solid_flash_t> first = make_solid_flash(*running_system());
  std::shared_ptr<solid_flash_t> second = make_solid_flash(*running_system());
  second->colour = 0xFF0000FFu;
  // The state has a dt of 0.2 but is otherwise default-made, so a dt alone must not age the flash.
  inputter::state_t paused;
  paused.dt = 0.2;
  first->advance(paused);
  EXPECT_EQ(first->elapsed, 0.0);
  frame(0.0);
  // Both flashes are still opaque at elapsed 0 and cover the same pixel, so blue here means the
  // second was drawn after the first.
  EXPECT_EQ(pixel(640, 700), 0xFF0000FFu);
}

}  // namespace
