// What a player sees and hears of the system menu driven like the game
// drives it: the widgets updated and drawn each frame, keys read from the
// input object.
#include "menu_toolkit/menu_fixture.h"
#include "backends/input/di_application.h"
#include "backends/text_startup.h"
#include "menu_toolkit/list_menu.h"
#include "menu_toolkit/widgets.h"
#include "script/system_flags.h"
#include "system_menus/system_menu/menu_environment.h"
#include "system_menus/system_menu/page_stack.h"
#include "system_menus/system_menu_page/system_menu_page.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string g_sounds;

class sound_recorder final : public system_sound_t {
 public:
  void play(const char16_t* name) override
  {
    if (!g_sounds.empty()) g_sounds += ' ';
    for (const char16_t* c = name; *c; ++c) g_sounds += static_cast<char>(*c);
  }
};

class SystemMenuDrawTest : public MenuFixture {
 protected:
  void SetUp() override
  {
    MenuFixture::SetUp();
    text_engine::Initialize();
    g_sounds.clear();
    g_input = &input_;
  }
  void TearDown() override
  {
    CloseAllPages();
    g_input = nullptr;
    SetSystemFlag(SaveEnable, 1);
    MenuFixture::TearDown();
  }
  void frame()
  {
    widgets_frame();
    std::memcpy(input_.previous_keys, input_.keys, sizeof input_.keys);
  }
  // The brightest grey (a pixel whose channels agree) in the cell of `row`:
  // the text's colour, leaving out the frame and cursor colours.
  int brightest_grey_in_row(menu2::CMenu2& menu, int row)
  {
    const menu2::SFloatRect r = menu.GetVisibleCellRect({0, row});
    const std::vector<uint32_t> picture = back_buffer_picture();
    int best = 0;
    for (int y = int(r.top); y < int(r.bottom); ++y)
      for (int x = int(r.left); x < int(r.right); ++x) {
        const uint32_t p = picture[size_t(y) * 1280 + size_t(x)];
        const int red = int(p >> 16 & 0xFF), green = int(p >> 8 & 0xFF), blue = int(p & 0xFF);
        if (std::max({red, green, blue}) - std::min({red, green, blue}) <= 8) best = std::max(best, green);
      }
    return best;
  }

  DIApplication input_;
  sound_recorder recorder_;
  const scoped_install<system_sound_t> recorder_installed_{system_sound(), recorder_};
};

}  // namespace

TEST_F(SystemMenuDrawTest, ARefusedRowIsGreyAndOneEnterRefusesOnce)
{
  SetSystemFlag(SaveEnable, 0);
  ASSERT_TRUE(OpenSystemMenu());
  menu2::CMenu2& menu = PageStack().front()->menu();
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_LE(brightest_grey_in_row(menu, 0), 0x90) << "Save is refused";
  EXPECT_GE(brightest_grey_in_row(menu, 1), 0xF0) << "Load is open";

  ASSERT_EQ(menu.GetCursor().row, 0);
  g_sounds.clear();
  input_.keys[0x0D] = 0x80;  // Enter, for one frame
  frame();
  input_.keys[0x0D] = 0;
  for (int i = 0; i < 60; ++i) frame();
  EXPECT_EQ(g_sounds, "se003");
}
