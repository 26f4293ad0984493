// The list menu as a player drives it: a 200-row two-column grid taking
// keys, the mouse and the wheel from the input object through the frame's
// own calls, and showing it on the screen.
#include "backends/d3d_font.h"
#include "backends/graphics_defaults.h"
#include "backends/input/di_application.h"
#include "backends/text_startup.h"
#include "menu_fixture.h"
#include "menu_toolkit/list_menu.h"
#include "menu_toolkit/widgets.h"
#include "shell/settings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Starts above and to the left of the screen, over no cell. SetUp doesn't reset it, so a position
// set in one test carries over to the next.
POINT g_pointer{-100, -100};
bool read_test_pointer(POINT* out)
{
  *out = g_pointer;
  return true;
}
void ignore_warp(POINT) {}
// Moves on only in frame(), by 1/60 s, so results don't depend on how fast the machine runs.
double g_now = 100.0;
double test_clock() { return g_now; }

FontDesc demo_font()
{
  FontDesc font{};
  font.font.lfHeight = 20;
  font.font.lfWeight = 700;
  font.font.lfQuality = ANTIALIASED_QUALITY;
  // std::copy writes no terminator; the zeros that end the name come from the value-initialised
  // FontDesc.
  const std::u16string_view face = u"DejaVu Sans";
  std::copy(face.begin(), face.end(), font.font.lfFaceName);
  return font;
}

class MenuDemo : public MenuFixture {
 protected:
  // The root widgets object outlives the test, so its three hooks are saved before they are
  // replaced and TearDown can put them back.
  void SetUp() override
  {
    MenuFixture::SetUp();
    text_engine::Initialize();
    ::setenv("GAME_USER_ROOT", ::testing::TempDir().c_str(), 1);
    input_.wheel_step = 120;
    input_.wheel_threshold = 60;
    input_.wheel_restart = 59;
    g_input = &input_;
    menu2::CWidgets& root = menu2::GetRootWidgets();
    saved_ = {root.read_pointer, root.warp_pointer, root.clock};
    root.read_pointer = read_test_pointer;
    root.warp_pointer = ignore_warp;
    root.clock = test_clock;
    settings::BalloonEnable = 0;
  }
  // g_input is cleared because input_, which it points to, dies with the fixture.
  void TearDown() override
  {
    menu2::CWidgets& root = menu2::GetRootWidgets();
    root.read_pointer = saved_.root_read;
    root.warp_pointer = saved_.root_warp;
    root.clock = saved_.clock;
    g_input = nullptr;
    settings::BalloonEnable = 1;
    MenuFixture::TearDown();
  }
  // A frame as the game runs it: the root list takes its input, then the
  // widgets are drawn.
  void frame()
  {
    g_now += 1.0 / 60;
    widgets_frame();
    // Once the widgets have read this frame's state it becomes the previous one, so the next frame
    // can tell a new press from a held key. The wheel is a per-frame amount: left standing, one
    // notch would count again.
    std::memcpy(input_.previous_keys, input_.keys, sizeof input_.keys);
    input_.previous_mouse = input_.mouse;
    input_.mouse.wheel = 0;
  }
  // The second frame, with the key up, ends the press, so calling this again makes a new press and
  // not a held key.
  void key(int vk)
  {
    input_.keys[vk] = 0x80;
    frame();
    input_.keys[vk] = 0;
    frame();
  }
  // The pointer gets a frame of its own before the button goes down, and the release takes a
  // third.
  void click(POINT at)
  {
    g_pointer = at;
    frame();
    input_.mouse.buttons[0] = 0x80;
    frame();
    input_.mouse.buttons[0] = 0;
    frame();
  }
  void wheel_down()
  {
    input_.mouse.wheel = -120;
    frame();
  }
  // Pixels across a line of text (two rows through its middle), to tell
  // which text is shown there.
  std::vector<uint32_t> band(int left, int top, int right, int bottom)
  {
    const back_buffer_copy shot;
    std::vector<uint32_t> out;
    const int middle = (top + bottom) / 2;
    for (int y : {middle - 2, middle + 2})
      for (int x = left; x < right; ++x) out.push_back(shot.pixel(x, y));
    return out;
  }

  DIApplication input_;
  struct {
    bool (*root_read)(POINT*);
    void (*root_warp)(POINT);
    double (*clock)();
  } saved_{};
};

TEST_F(MenuDemo, AGridOfTwoHundredRowsInTwoColumns)
{
  std::vector<menu2::Cell> decided;
  auto grid = std::shared_ptr<menu2::CMenu2>(
      new menu2::CMenu2({100, 100}, {400, 300}, [&decided](menu2::CMenu2&, bool decide, const menu2::Cell* cell, bool) {
        if (decide && cell) decided.push_back(*cell);
      }));
  D3DFont* font = nullptr;
  ASSERT_TRUE(SUCCEEDED(D3DFont::Open(&font, demo_font(), 0)));
  grid->SetFont(std::shared_ptr<D3DFont>(font, smart_ptr::releaser_t{}));
  grid->SetCellSize({200, 30});
  grid->SetColumnNum(2);
  for (int c = 0; c < 2; ++c) {
    grid->SetCurrentColumn(c);
    // The text shows just the last digit of the row number, so rows ten apart look alike; the band
    // comparison below needs a scroll that isn't a multiple of ten rows.
    for (int r = 0; r < 200; ++r)
      grid->AddItem(menu2::CMenu2Item(0, (c ? u"Right " : u"Left ") + std::u16string(1, char16_t(u'0' + r % 10))));
  }
  grid->SetCurrentColumn(0);
  // A widget takes events only after it has been drawn, so frames must run before the first key.
  frame();
  frame();
  ASSERT_EQ(grid->GetGridSize(), (menu2::SInt2{2, 200}));

  // Cells are {column, row}: three steps down lead from {0, 0} to {0, 3}, and the step right to
  // {1, 3}.
  for (int i = 0; i < 3; ++i) key(0x28);
  key(0x27);
  EXPECT_EQ(grid->GetCursor(), (menu2::Cell{1, 3}));

  const menu2::SFloatRect view = grid->GetVisibleRect();
  const int first_row_top = int(view.top) + 4;
  const auto before = band(int(view.left) + 4, first_row_top, int(view.left) + 80, first_row_top + 20);
  const menu2::SFloatRect cursor_cell = grid->GetVisibleCellRect(menu2::Cell{1, 3});
  g_pointer = POINT{LONG(cursor_cell.left) + 20, LONG(cursor_cell.top) + 10};  // over the cursor: it stays
  // Eight notches of one row each take the cursor from row 3 to row 11.
  for (int i = 0; i < 8; ++i) wheel_down();
  EXPECT_EQ(grid->GetCursor(), (menu2::Cell{1, 11})) << "the wheel moves the cursor";
  EXPECT_GT(grid->GetScroll().y, 0.0f);
  EXPECT_NE(band(int(view.left) + 4, first_row_top, int(view.left) + 80, first_row_top + 20), before)
      << "other rows show in the first line";

  // Rows are 30 high, so a scroll of 60 gives row 60 / 30 + 2 = 4. The cursor stands in column 1,
  // so clicking in column 0 has to move it.
  const menu2::SFloatRect cell = grid->GetVisibleCellRect(menu2::Cell{0, int(grid->GetScroll().y / 30) + 2});
  click(POINT{LONG(cell.left + 20), LONG(cell.top + 10)});
  EXPECT_EQ(grid->GetCursor().column, 0);
  EXPECT_EQ(grid->GetCursor().row, int(grid->GetScroll().y / 30) + 2);
}

}  // namespace
