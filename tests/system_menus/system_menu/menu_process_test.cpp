// What the system menu process shows and freezes, read back from the device.
#include "menu_toolkit/menu_fixture.h"
#include "backends/d3d_plane.h"
#include "menu_toolkit/balloon.h"
#include "menu_toolkit/list_menu.h"
#include "menu_toolkit/widgets.h"
#include "menu_toolkit/popup_menu.h"
#include "system_menus/system_menu/menu_process.h"

#include <memory>

namespace {

class MenuProcessTest : public MenuFixture {};

// A shift of 16 picks red, 8 green and 0 blue out of an ARGB pixel.
int channel(uint32_t argb, int shift) { return int((argb >> shift) & 0xFF); }

}  // namespace

TEST_F(MenuProcessTest, TheBackgroundIsASoftDarkCopyOfTheLastFrame)
{
  // The two halves meet at x = 640, so the capture holds one sharp red to blue edge on which a
  // blur can be seen.
  const RECT left{0, 0, 640, 720}, right{640, 0, 1280, 720};
  dev()->Clear(1, &left, D3DCLEAR_TARGET, 0xFFFF0000, 1.0f, 0);
  dev()->Clear(1, &right, D3DCLEAR_TARGET, 0xFF0000FF, 1.0f, 0);
  std::shared_ptr<toplevel_t> process = GetSystemMenuProcess();
  ASSERT_NE(process->background, nullptr);
  EXPECT_EQ(process->background->texture->content_width, 640u) << "half the back buffer";
  EXPECT_FLOAT_EQ(process->background->scale[0], 2.0f);

  // Green is in neither half, so any green read back later would come from this clear and not from
  // the captured frame.
  dev()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00, 1.0f, 0);
  dev()->BeginScene();
  process->Draw();
  dev()->EndScene();
  const uint32_t red = pixel(200, 360), blue = pixel(1000, 360);
  EXPECT_GT(channel(red, 16), 60) << std::hex << red;
  EXPECT_LT(channel(red, 16), 200) << "darkened";
  EXPECT_LT(channel(red, 8), 10) << "nothing of the scene drawn after the capture";
  EXPECT_GT(channel(blue, 0), 60) << std::hex << blue;
  EXPECT_LT(channel(blue, 16), 10);
  // x = 640 is the first column of the blue half: red can reach it only by blurring across the
  // edge.
  const uint32_t edge = pixel(640, 360);
  EXPECT_GT(channel(edge, 16), 0) << "the copies blur the edge";
  EXPECT_GT(channel(edge, 0), 0);
}

TEST_F(MenuProcessTest, PopupsDimAndBalloonsHideWhileTheMenuStands)
{
  CMenu* popup = (new CMenu)->Init(
      100, 30, [](CMenu*, int, std::intptr_t, void*) { return 0; }, nullptr, 0);
  ASSERT_NE(popup, nullptr);
  CMenu::SItem item;
  item.text = u"row";
  // Each colour channel is expected at half, rounded down, with alpha kept: FF, 40 and 20 become
  // 7F, 20 and 10, and the 80 stays.
  item.colour = 0x80FF4020;
  popup->AddItem(item);
  CBalloon* shown = CBalloon::CreateSized(300, 300, 40, 20, nullptr, nullptr, 0);
  CBalloon* hidden = CBalloon::CreateSized(400, 300, 40, 20, nullptr, nullptr, 0);
  ASSERT_NE(shown, nullptr);
  ASSERT_NE(hidden, nullptr);
  // Bit 0x4 marks a hidden balloon. One balloon starts with it clear and one with it set, so that
  // restoring the earlier state can be told from simply showing them all.
  shown->flags &= ~0x4u;
  hidden->flags |= 0x4u;

  std::shared_ptr<toplevel_t> process = GetSystemMenuProcess();
  EXPECT_EQ(popup->GetItem(0).colour, 0x807F2010u);
  EXPECT_NE(popup->flags & 0x8000u, 0u) << "the pop-up takes no input";
  EXPECT_NE(shown->flags & 0x4u, 0u);
  // Giving up this reference ends the process, and its end is what puts colours and flags back.
  // The checks above must therefore run while it is held.
  process.reset();
  EXPECT_EQ(popup->GetItem(0).colour, 0x80FF4020u);
  // The mask covers bit 0x2 as well as the input bit 0x8000, so neither may be left behind.
  EXPECT_EQ(popup->flags & 0x8002u, 0u);
  EXPECT_EQ(shown->flags & 0x4u, 0u);
  EXPECT_NE(hidden->flags & 0x4u, 0u) << "a hidden balloon stays hidden";

  CBalloon::Release(shown);
  CBalloon::Release(hidden);
}

// The scene's own menus (a camp's lists) lie under the pages: while the
// menu stands the root list draws none of them over the darkened copy.
TEST_F(MenuProcessTest, TheScenesMenusAreNotDrawnOverTheBackground)
{
  std::shared_ptr<menu2::CMenu2> scene(new menu2::CMenu2({100, 100}, {200, 120}, nullptr));
  // Held by reference, so each call of drawn() reads the limit as it stands then, before, during
  // and after the process.
  menu2::CWidgets& root = menu2::GetRootWidgets();
  // The root list draws no widget of a group below its lowest drawn group.
  const auto drawn = [&] { return scene->GetGroup() >= root.lowest_drawn_group; };
  ASSERT_TRUE(drawn());
  std::shared_ptr<toplevel_t> process = GetSystemMenuProcess();
  EXPECT_FALSE(drawn()) << "the scene's menu is drawn over the menu's background";
  process.reset();
  EXPECT_TRUE(drawn()) << "the scene's menu is not drawn again once the menu has gone";
}
