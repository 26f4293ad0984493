/*
 * Feeds made-up key, wheel and pointer events straight into a list menu and checks the cursor, the
 * scroll, the decisions and the order of the callbacks. A repeat is a press with one more flag,
 * and a release is an event without the down flag. The fixture swaps the root widgets' clock and
 * pointer warp for its own functions, so time moves when a test sets g_now and warps are recorded,
 * not carried out. TearDown puts the saved functions back.
 */
#include "menu_fixture.h"
#include "menu_toolkit/list_menu.h"
#include "menu_toolkit/widgets.h"
#include "recording_widget.h"
#include "shell/pointer_glide.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using menu2::Cell;
using menu2::CMenu2;
using menu2::CMenu2Item;
using menu2::Input_ID;
using menu2::SFloat2;
using menu2::SInputEvent;

namespace {

// SetUp leaves this value alone, so a test that depends on time has to set it itself.
double g_now = 10.0;
double test_clock() { return g_now; }
std::vector<POINT> g_warps;
void record_warp(POINT p) { g_warps.push_back(p); }

// A menu at (100, 100) of 100 x 100 pixels with rows of 20 pixels: five
// visible rows. Pattern characters: '.' an item, 's' a skipped one.
std::shared_ptr<CMenu2> make_list(const std::string& rows, int columns = 1)
{
  // The width grows by 100 pixels per column, the same as the cell width, so added columns fit
  // without sideways scrolling.
  auto menu = std::shared_ptr<CMenu2>(new CMenu2({100, 100}, {100.0f * float(columns), 100}, nullptr));
  menu->SetCellSize({100, 20});
  menu->SetColumnNum(columns);
  for (int c = 0; c < columns; ++c) {
    // AddItem fills the current column, so the loop has to select it first; column 0 is selected
    // again at the end.
    menu->SetCurrentColumn(c);
    for (char ch : rows) menu->AddItem(CMenu2Item(ch == 's' ? menu2::kItemSkipped : 0u, u"row"));
  }
  menu->SetCurrentColumn(0);
  return menu;
}

SInputEvent press(Input_ID id, int x = 0, int y = 0) { return {id, menu2::kEventDown, x, y}; }
SInputEvent held(Input_ID id) { return {id, menu2::kEventDown | menu2::kEventRepeat, 0, 0}; }
SInputEvent release(Input_ID id, int x, int y) { return {id, 0, x, y}; }
SInputEvent move_to(int x, int y) { return {Input_ID::PointerMove, 0, x, y}; }

// Cell (c, r) of make_list's menu, unscrolled: a point inside it.
int cell_x(int c) { return 100 + c * 100 + 50; }
// Row 3 spans y 160 to 180 and gives 170, its middle.
int cell_y(int r) { return 100 + r * 20 + 10; }

}  // namespace

class ListMenuInput : public MenuFixture {
 protected:
  void SetUp() override
  {
    MenuFixture::SetUp();
    menu2::CWidgets& root = menu2::GetRootWidgets();
    saved_clock_ = root.clock;
    saved_warp_ = root.warp_pointer;
    root.clock = test_clock;
    root.warp_pointer = record_warp;
    // The glide state lives outside the fixture. It is reset here and in TearDown so that no test
    // passes a running glide on.
    PointerGlide() = pointer_glide_t{};
    g_warps.clear();
  }
  void TearDown() override
  {
    menu2::CWidgets& root = menu2::GetRootWidgets();
    root.clock = saved_clock_;
    root.warp_pointer = saved_warp_;
    PointerGlide() = pointer_glide_t{};
    MenuFixture::TearDown();
  }
  double (*saved_clock_)() = nullptr;
  void (*saved_warp_)(POINT) = nullptr;
};

TEST_F(ListMenuInput, DownAtTheEndWrapsWithLoopYButNotWhenHeld)
{
  for (bool repeat : {false, true}) {
    auto menu = make_list("..........");
    menu->SetLoop(false, true);
    menu->UpdateCursor(0, 9, true);
    // Ten rows take 200 pixels in a view of 100, so the last row sits at the largest scroll, 100.
    // A fresh press then jumps to row 0 and scroll 0, while a held key stops at the end.
    ASSERT_EQ(menu->GetScroll().y, 100.0f);
    menu->Input(repeat ? held(Input_ID::Down) : press(Input_ID::Down), 0);
    EXPECT_EQ(menu->GetCursor().row, repeat ? 9 : 0) << repeat;
    EXPECT_EQ(menu->GetScroll().y, repeat ? 100.0f : 0.0f) << repeat;
  }
}

TEST_F(ListMenuInput, ASingleColumnTurnsSidewaysKeysIntoPagesAndEnds)
{
  // A page is the five visible rows: Right goes from 0 to 5 and Left from 12 to 7. The end keys go
  // to rows 19 and 0, and Down on the last row stays put because looping is off.
  struct {
    Input_ID id;
    int from, to;
  } cases[] = {{Input_ID::Right, 0, 5},     {Input_ID::PageDown, 0, 5}, {Input_ID::Left, 12, 7},
               {Input_ID::RightEnd, 3, 19}, {Input_ID::LeftEnd, 8, 0},  {Input_ID::Down, 19, 19}};
  for (const auto& c : cases) {
    auto menu = make_list(std::string(20, '.'));
    menu->UpdateCursor(0, c.from, true);
    menu->Input(press(c.id), 0);
    EXPECT_EQ(menu->GetCursor().row, c.to) << int(c.id);
  }
  // With several columns the sideways keys no longer page through the rows.
  auto grid = make_list("....", 3);
  grid->SetLoop(true, false);
  grid->UpdateCursor(2, 0, false);
  grid->Input(press(Input_ID::Right), 0);
  EXPECT_EQ(grid->GetCursor(), (Cell{2, 0}));  // loop x alone does not wrap
}

TEST_F(ListMenuInput, SkippedHeadingsAboveTheFirstChoiceScrollIntoView)
{
  auto menu = make_list("ss..........");
  menu->UpdateCursor(0, 8, true);
  menu->UpdateCursor(0, 2, true);
  // A scroll of 40 puts row 2 at the top and both skipped headings, 2 x 20 pixels, out of view.
  menu->SetScroll(0, 40);
  // No row above can take the cursor, so the cursor stays and the view moves up instead. Without
  // this the headings could not be reached by key.
  menu->Input(press(Input_ID::Up), 0);
  EXPECT_EQ(menu->GetCursor().row, 2);
  EXPECT_EQ(menu->GetScroll().y, 0.0f);
}

TEST_F(ListMenuInput, AClickDecidesTheCellPressedAndReleasedOnButADragAwayDoesNot)
{
  // A release 30 pixels to the side is at x 180, still inside column 0, which ends at 200. One row
  // down is another cell, so that click is dropped.
  struct {
    int release_row, release_dx;
    bool decides;
  } cases[] = {{3, 0, true}, {3, 30, true}, {4, 0, false}};
  for (const auto& c : cases) {
    auto menu = make_list("......");
    std::vector<std::string> decisions;
    // The cell pointer can be null, as it is for a right-click cancel, so it is tested before use.
    menu->OnDecide = [&](CMenu2&, bool decide, const Cell* cell, bool by_pointer) {
      decisions.push_back(std::string(decide ? "decide " : "cancel ") + (cell ? std::to_string(cell->row) : "none") +
                          (by_pointer ? " pointer" : ""));
    };
    menu->Input(move_to(cell_x(0), cell_y(3)), 0);
    EXPECT_EQ(menu->GetCursor().row, 3);
    menu->Input(press(Input_ID::PointerLeft, cell_x(0), cell_y(3)), 0);
    // The press alone decides nothing; the decision waits for the release.
    EXPECT_TRUE(decisions.empty());
    menu->Input(release(Input_ID::PointerLeft, cell_x(0) + c.release_dx, cell_y(c.release_row)), 0);
    EXPECT_EQ(decisions, c.decides ? std::vector<std::string>{"decide 3 pointer"} : std::vector<std::string>{})
        << c.release_row << " " << c.release_dx;
  }
}

TEST_F(ListMenuInput, ARightClickCancelsWithoutCellUnlessDragged)
{
  for (int dx : {0, 2, 10}) {
    auto menu = make_list("......");
    int cancels = 0;
    bool had_cell = false;
    menu->OnDecide = [&](CMenu2&, bool decide, const Cell* cell, bool) {
      cancels += decide ? 0 : 1;
      had_cell = had_cell || cell;
    };
    // The point (5, 5) lies outside the menu, which starts at (100, 100), so a right click cancels
    // there too.
    menu->Input(press(Input_ID::PointerRight, 5, 5), 0);
    menu->Input(release(Input_ID::PointerRight, 5 + dx, 5), 0);
    // Distances of 0 and 2 pixels still count as a click and 10 counts as a drag.
    EXPECT_EQ(cancels, dx <= 4 ? 1 : 0) << dx;
    EXPECT_FALSE(had_cell);
  }
}

TEST_F(ListMenuInput, ThumbDragFollowsThePointerAndSnapsBackFarFromTheBar)
{
  auto menu = make_list(std::string(40, '.'));
  run_frame(0.0);
  menu->UpdateDecorations();
  ASSERT_TRUE(menu->vertical_bar_visible);
  auto& bar = menu->scroll_bars[0];
  const menu2::SFloatRect thumb = bar.appearance->GetThumbArea(bar.placement);
  const int tx = int((thumb.left + thumb.right) / 2), ty = int((thumb.top + thumb.bottom) / 2);
  // Makes sure that the press below lands on the thumb and that the rest of the test really is a
  // drag.
  ASSERT_EQ(menu->HitTest({float(tx), float(ty)}, false), (Cell{menu2::kHitThumb, 0}));
  menu->Input(press(Input_ID::PointerLeft, tx, ty), 0);
  menu->Input(move_to(tx, ty + 30), 0);
  EXPECT_GT(menu->GetScroll().y, 0.0f);
  // The drag scrolls row 0 out of view, and the cursor moves along with the view.
  EXPECT_GT(menu->GetCursor().row, 0);
  // The button is still down, but 97 pixels to the side of the thumb's middle the drag no longer
  // holds: scroll and cursor return to where they were at the press.
  menu->Input(move_to(tx + 97, ty + 30), 0);
  EXPECT_EQ(menu->GetScroll().y, 0.0f);
  EXPECT_EQ(menu->GetCursor().row, 0);
}

TEST_F(ListMenuInput, QuickUpwardWheelStepsStopAtTheTopAndAPauseWraps)
{
  auto menu = make_list("......");
  menu->SetLoop(false, true);
  menu->UpdateCursor(0, 2, false);
  // Steps 0.1 seconds apart go from row 2 to 1 to 0 and then stop there, although looping is on.
  // After a pause of 0.4 seconds the next step wraps to the last row, 5.
  const struct {
    double at;
    int row;
  } steps[] = {{10.1, 1}, {10.2, 0}, {10.3, 0}, {10.7, 5}};
  for (const auto& s : steps) {
    g_now = s.at;
    menu->Input(press(Input_ID::WheelUp), 0);
    EXPECT_EQ(menu->GetCursor().row, s.row) << s.at;
  }
  EXPECT_FALSE(g_warps.empty());  // wheel steps move the pointer like keys
}

TEST_F(ListMenuInput, CallbacksRunInTheirOrder)
{
  auto menu = make_list(std::string(20, '.'));
  // Row 4 is the last of the five visible rows, so one Down has to move the cursor and scroll as
  // well, and both callbacks show up.
  menu->UpdateCursor(0, 4, false);
  std::vector<std::string> calls;
  // Returning None doesn't swallow the event: the final hook is still asked and the cursor still
  // moves.
  menu->OnRemapInput = [&](CMenu2&, Input_ID, bool, bool, bool) {
    calls.push_back("remap");
    return Input_ID::None;
  };
  menu->OnFinalInput = [&](CMenu2&, Input_ID, bool, bool, bool) {
    calls.push_back("final");
    return Input_ID::None;
  };
  menu->OnCursorMove = [&](CMenu2&, const Cell&) { calls.push_back("cursor"); };
  menu->OnScroll = [&](CMenu2&, const SFloat2&, const SFloat2&) { calls.push_back("scroll"); };
  menu->OnDecide = [&](CMenu2&, bool, const Cell*, bool) { calls.push_back("decide"); };
  menu->Input(press(Input_ID::Down), 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"remap", "final", "cursor", "scroll"}));
  EXPECT_EQ(g_warps.size(), 1u);
  calls.clear();
  // The repeat is dropped before the remap hook is asked, so the list of calls stays empty.
  menu->Input(held(Input_ID::Decide), 0);
  EXPECT_TRUE(calls.empty());  // decide never repeats
  menu->Input(press(Input_ID::Decide), 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"remap", "final", "decide"}));
}
