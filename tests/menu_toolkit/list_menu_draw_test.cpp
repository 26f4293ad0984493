/*
 * Draws list menus and checks them through pixels, the visibility flags of the scroll decorations
 * and the draw callbacks. make_list gives rows at known places, and draw_frame clears to opaque
 * black first, so a pixel that nothing painted reads 0xFF000000. The tests don't hand their menus
 * to the root widgets; a menu is drawn by the next frame once it has been constructed.
 */
#include "backends/text_startup.h"
#include "menu_fixture.h"
#include "menu_toolkit/list_menu.h"
#include "menu_toolkit/widgets.h"
#include "recording_widget.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using menu2::CMenu2;
using menu2::CMenu2Item;

namespace {

// Reporting no pointer keeps the real mouse position out of the results.
bool no_pointer(POINT*) { return false; }

// A menu at (100, 100), 200 x 100 with rows of 20 pixels; item flags per row.
std::shared_ptr<CMenu2> make_list(const std::vector<std::uint32_t>& rows)
{
  auto menu = std::shared_ptr<CMenu2>(new CMenu2({100, 100}, {200, 100}, nullptr));
  menu->SetCellSize({200, 20});
  for (std::uint32_t f : rows) menu->AddItem(CMenu2Item(f, u"row"));
  return menu;
}

}  // namespace

class ListMenuDraw : public MenuFixture {
 protected:
  void SetUp() override
  {
    MenuFixture::SetUp();
    text_engine::Initialize();
    menu2::GetRootWidgets().read_pointer = no_pointer;
  }
  void draw_frame()
  {
    dev()->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0xFF000000, 1.0f, 0);
    run_frame(1.0 / 60);
  }
};

TEST_F(ListMenuDraw, DecorationsShowOnlyWhereTheContentCanScroll)
{
  // The view is 100 pixels high. Three rows take 60 and fit, so even looping shows nothing. Twenty
  // rows take 400, so the scroll runs from 0 to 300; without looping the button at the end already
  // reached is hidden, with looping both show.
  const struct {
    int rows;
    bool loop_y;
    float scroll;
    bool up, down, bar;
  } cases[] = {
      {3, true, 0, false, false, false},   {20, false, 0, false, true, true},  {20, true, 0, true, true, true},
      {20, false, 300, true, false, true}, {20, false, 100, true, true, true},
  };
  for (const auto& c : cases) {
    auto menu = make_list(std::vector<std::uint32_t>(std::size_t(c.rows), 0u));
    menu->SetLoop(false, c.loop_y);
    run_frame(0);
    menu->SetScroll(0, c.scroll);
    // No frame runs after SetScroll here, so this call brings the flags up to date before they are
    // read.
    menu->UpdateDecorations();
    EXPECT_EQ(menu->button_visible[0], c.up) << c.rows << " " << c.loop_y << " " << c.scroll;
    EXPECT_EQ(menu->button_visible[2], c.down) << c.rows << " " << c.loop_y << " " << c.scroll;
    EXPECT_EQ(menu->vertical_bar_visible, c.bar) << c.rows;
    // The cells are as wide as the menu, 200 pixels, so there is nothing to scroll sideways.
    EXPECT_FALSE(menu->button_visible[1] || menu->button_visible[3] || menu->horizontal_bar_visible);
  }
}

TEST_F(ListMenuDraw, TheCursorIsHighlightedExceptOnADisabledItem)
{
  for (std::uint32_t flags : {0u, std::uint32_t{menu2::kItemDisabled}}) {
    auto menu = make_list({flags, 0u});
    // With the frame hidden and no item callback, the cursor highlight is what can still light a
    // row.
    menu->SetFrameShown(false);
    menu->OnDrawItem = nullptr;
    draw_frame();
    const std::uint32_t under_cursor = pixel(150, 110), below = pixel(150, 130);
    // The mask drops the alpha byte, which the clear sets to 0xFF.
    EXPECT_EQ(below & 0xFFFFFFu, 0u);
    if (flags == 0)
      EXPECT_NE(under_cursor & 0xFFFFFFu, 0u);
    else
      EXPECT_EQ(under_cursor & 0xFFFFFFu, 0u);
  }
}

TEST_F(ListMenuDraw, CellsReachTheDrawCallbackOnlyWhenVisible)
{
  auto menu = make_list(std::vector<std::uint32_t>(30, 0u));
  std::vector<int> rows;
  menu->OnDrawItem = [&rows](const CMenu2&, const CMenu2Item::SDrawParam& p) { rows.push_back(p.row); };
  // 200 / 20 puts row 10 at the top, and 100 / 20 leaves room for five rows, 10 to 14.
  menu->SetScroll(0, 200);
  draw_frame();
  EXPECT_EQ(rows, (std::vector<int>{10, 11, 12, 13, 14}));
}

TEST_F(ListMenuDraw, APreDrawHookThatDrawsItselfReplacesTheMenu)
{
  for (bool go_on : {false, true}) {
    auto menu = make_list({0u});
    int post = 0;
    // Returning false suppresses the menu's own drawing and the post-draw callback as well.
    menu->OnPreDraw = [go_on](const CMenu2&, bool) { return go_on; };
    menu->OnPostDraw = [&post](const CMenu2&, bool) { ++post; };
    draw_frame();
    EXPECT_EQ(pixel(250, 180) != 0xFF000000u, go_on);  // the frame's background
    EXPECT_EQ(post, go_on ? 1 : 0);
  }
}

TEST_F(ListMenuDraw, ItemTextsAreDrawnInsideTheirCells)
{
  auto menu = make_list({0u});
  menu->AddItem(CMenu2Item(menu2::kItemDisabled, u""));
  menu->columns[0].items[0].text = u"WWWW";
  // The frame and the cursor highlight would light pixels too, so both are hidden and the text
  // alone counts.
  menu->SetFrameShown(false);
  menu->SetCursorShown(false);
  draw_frame();
  const back_buffer_copy shot;
  // Lit pixels along the middle line of a row's cell.
  auto lit = [&shot](int top) {
    int n = 0;
    for (int x = 100; x < 180; ++x) n += (shot.pixel(x, top + 10) & 0xFFFFFFu) != 0;
    return n;
  };
  // The second row has an empty text and serves as the dark control.
  EXPECT_GT(lit(100), 4);
  EXPECT_EQ(lit(120), 0);
}
