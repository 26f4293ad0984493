#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/d3d_test_device.h"
#include "platform/pointer.h"
#include "platform/posted_messages.h"
#include "platform/window_messages.h"

#include <vector>

namespace {

TEST(Pointer, LetterboxFitsTheBufferAndCentresIt)
{
  const struct {
    int target_w, target_h;
    letterbox_t box;
  } cases[] = {{1280, 720, {0, 0, 1280, 720}},
               {1280, 1020, {0, 150, 1280, 720}},
               {1920, 720, {320, 0, 1280, 720}},
               {640, 480, {0, 60, 640, 360}}};
  for (const auto& c : cases) {
    const letterbox_t b = ComputeLetterbox(c.target_w, c.target_h, 1280, 720);
    EXPECT_EQ(b.left, c.box.left) << c.target_w << "x" << c.target_h;
    EXPECT_EQ(b.top, c.box.top) << c.target_w << "x" << c.target_h;
    EXPECT_EQ(b.width, c.box.width) << c.target_w << "x" << c.target_h;
    EXPECT_EQ(b.height, c.box.height) << c.target_w << "x" << c.target_h;
  }
}

// Menus compare the pointer with back-buffer pixels: a client point maps
// through the present's letter-box, and one on a bar lies outside.
TEST(Pointer, ClientPointsMapIntoTheBufferAndBack)
{
  SDL_Window* window = TestDevice::get().window()->sdl();
  SDL_SetWindowSize(window, 1280, 1020);
  const POINT on_bar = ClientToBuffer(window, 1280, 720, {640, 10});
  EXPECT_LT(on_bar.y, 0);
  const POINT centre = ClientToBuffer(window, 1280, 720, {640, 510});
  EXPECT_EQ(centre.x, 640);
  EXPECT_EQ(centre.y, 360);
  for (const POINT p : {POINT{0, 0}, POINT{1279, 719}, POINT{100, 200}}) {
    const POINT back = ClientToBuffer(window, 1280, 720, BufferToClient(window, 1280, 720, p));
    EXPECT_EQ(back.x, p.x);
    EXPECT_EQ(back.y, p.y);
  }
  SDL_SetWindowSize(window, 1280, 720);
}

}  // namespace

// The title turns pad and key input into posted pointer and key messages:
// they come out of the event queue as the messages they were posted as.
TEST(Pointer, PostedMouseAndKeyMessagesCarryTheirPointAndKey)
{
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  ASSERT_TRUE(post_mouse_message(WM_LBUTTONDOWN, MK_LBUTTON, POINT{300, -2}));
  ASSERT_TRUE(post_key_down(0x25));
  std::vector<platform::window_message> out;
  SDL_Event e;
  platform::window_message m;
  while (SDL_PollEvent(&e))
    if (posted_message_of(e, m)) out.push_back(m);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].message, WM_LBUTTONDOWN);
  EXPECT_EQ(out[0].wparam, MK_LBUTTON);
  EXPECT_EQ(out[0].lparam & 0xFFFF, 300);
  EXPECT_EQ(static_cast<int16_t>(out[0].lparam >> 16 & 0xFFFF), -2);
  EXPECT_EQ(out[1].message, WM_KEYDOWN);
  EXPECT_EQ(out[1].wparam, 0x25u);
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}
