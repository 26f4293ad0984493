/*
 * Checks the list menu's grid, cursor, scrolling, sizing and hit testing by calling its methods
 * directly, without input events. fill_column turns a pattern string into items, and several tests
 * write public fields such as cursor, snap_y or page_size_setting to reach a state before they
 * call the method in question. Callbacks are used as counters or recorders, to show when a change
 * is reported and with which values. The hit test also runs a frame, because it needs a menu in
 * the active group.
 */
#include "menu_fixture.h"
#include "recording_widget.h"
#include "backends/d3d_font.h"
#include "backends/text_startup.h"
#include "menu_toolkit/list_menu.h"
#include "menu_toolkit/widgets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using menu2::Cell;
using menu2::CMenu2;
using menu2::CMenu2Item;
using menu2::SFloat2;

namespace {

std::shared_ptr<CMenu2> make_menu(SFloat2 position, SFloat2 size)
{
  return std::shared_ptr<CMenu2>(new CMenu2(position, size, nullptr));
}

std::shared_ptr<D3DFont> open_font(int height)
{
  FontDesc d{};
  d.font.lfHeight = height;
  d.font.lfWeight = 400;
  d.font.lfQuality = ANTIALIASED_QUALITY;
  const std::u16string_view face = u"DejaVu Sans";
  // Copies no terminator; the zeroed description provides it.
  std::copy(face.begin(), face.end(), d.font.lfFaceName);
  D3DFont* font = nullptr;
  if (FAILED(D3DFont::Open(&font, d, 256))) {
    D3DFont::Release(font);
    // An empty pointer marks a failed open, which the tests catch by asserting on menu->font.
    return {};
  }
  // The deleter gives the font back through D3DFont::Release and not through delete.
  return std::shared_ptr<D3DFont>(font, [](D3DFont* f) { D3DFont::Release(f); });
}

// Rows of a column from a pattern: '.' a plain item, 's' a skipped one.
void fill_column(CMenu2& menu, int column, const std::string& pattern)
{
  // AddItem works on the current column, so the caller's choice is saved and restored. Column -1
  // selects the fixed column.
  const int saved = menu.GetCurrentColumn();
  menu.SetCurrentColumn(column);
  for (char c : pattern) menu.AddItem(CMenu2Item(c == 's' ? menu2::kItemSkipped : 0u, u"item"));
  menu.SetCurrentColumn(saved);
}

}  // namespace

class ListMenu : public MenuFixture {
 protected:
  void SetUp() override
  {
    MenuFixture::SetUp();
    text_engine::Initialize();
  }
};

TEST_F(ListMenu, AnEmptyColumnIsAOneByZeroGridWithoutCursorItem)
{
  auto menu = make_menu({10, 10}, {200, 100});
  // The cursor reads (0, 0) even though there is no row 0, so a cursor position doesn't prove that
  // an item exists there.
  EXPECT_EQ(menu->GetCursor(), (Cell{0, 0}));
  EXPECT_EQ(menu->GetGridSize(), (menu2::SInt2{1, 0}));
  EXPECT_EQ(menu->GetItem({0, 0}), nullptr);
  EXPECT_EQ(menu->GetCursorItem(), nullptr);
  EXPECT_EQ(menu->cursor_highlighted, menu->cursor_shown);
  menu->SetCursorShown(false);
  // The result is dropped; the call is there so that cursor_highlighted is read after a fresh
  // GetCursor.
  menu->GetCursor();
  EXPECT_FALSE(menu->cursor_highlighted);
}

TEST_F(ListMenu, ItemLookupCoversTheFixedColumnAndRejectsOutsideCells)
{
  auto menu = make_menu({0, 0}, {200, 100});
  menu->SetColumnNum(2);
  fill_column(*menu, -1, "..");
  fill_column(*menu, 0, "...");
  fill_column(*menu, 1, ".");
  // The fixed column has two rows, column 0 three and column 1 one. Cell (1, 1) is therefore
  // inside the grid but below the end of its own column, and gives null like a cell outside.
  struct {
    Cell cell;
    bool found;
  } cases[] = {{{-1, 0}, true},  {{-1, 1}, true}, {{-1, 2}, false}, {{-2, 0}, false},
               {{0, -1}, false}, {{0, 2}, true},  {{1, 1}, false},  {{2, 0}, false}};
  for (const auto& c : cases)
    EXPECT_EQ(menu->GetItem(c.cell) != nullptr, c.found) << c.cell.column << "," << c.cell.row;
  // The pointer leads to the stored item itself, not to a copy.
  EXPECT_EQ(menu->GetItem({-1, 1}), &menu->fixed_items[1]);
}

TEST_F(ListMenu, TheCursorStepsOverSkippedItemsAndTurnsBackAtTheEnd)
{
  // In "..ss" a request for row 3 finds nothing from there down, so the search turns and goes up
  // over row 2 to row 1.
  struct {
    const char* rows;
    int from, to;
    bool moved;
    int lands;
  } cases[] = {
      {"..s.", 0, 2, true, 3},   // moves on past a skipped item downwards
      {".s..", 3, 1, true, 0},   // and upwards
      {"..ss", 0, 3, true, 1},   // the skipped end turns the search back
      {"ssss", 0, 2, false, 0},  // nothing to rest on: no change
      {"...", 0, 9, true, 2},    // clamped into the grid
  };
  for (const auto& c : cases) {
    auto menu = make_menu({0, 0}, {100, 100});
    fill_column(*menu, 0, c.rows);
    // Set directly, so that the start is taken as it stands, even on a skipped row as in "ssss",
    // and before the callback that counts moves is in place.
    menu->cursor = Cell{0, c.from};
    int moves = 0;
    menu->OnCursorMove = [&moves](CMenu2&, const Cell&) { ++moves; };
    EXPECT_EQ(menu->UpdateCursor(0, c.to, false), c.moved) << c.rows;
    EXPECT_EQ(menu->cursor.row, c.moved ? c.lands : c.from) << c.rows;
    EXPECT_EQ(moves, c.moved ? 1 : 0) << c.rows;
  }
}

TEST_F(ListMenu, TheFixedColumnNeverHoldsTheCursorAndShortColumnsGiveEmptyCells)
{
  auto menu = make_menu({0, 0}, {100, 100});
  menu->SetColumnNum(2);
  fill_column(*menu, -1, "......");
  fill_column(*menu, 0, "......");
  fill_column(*menu, 1, "..");
  // A request for the fixed column is moved to column 0, and the row is kept.
  EXPECT_TRUE(menu->UpdateCursor(-1, 3, false));
  EXPECT_EQ(menu->cursor, (Cell{0, 3}));
  // Column 1 has two items, but the grid is as tall as its longest column, so row 4 is a valid
  // place. The cursor item is null there, and callers have to check for it.
  EXPECT_TRUE(menu->UpdateCursor(1, 4, false));
  EXPECT_EQ(menu->cursor, (Cell{1, 4}));
  EXPECT_EQ(menu->GetCursorItem(), nullptr);
}

TEST_F(ListMenu, ColumnCountChangesKeepTheCurrentColumn)
{
  // Each case starts with four columns. Counts below 1 become 1. Shrinking to 2 while column 3 is
  // current is refused and changes nothing, but a current fixed column, -1, doesn't stand in the
  // way.
  struct {
    int current, wanted;
    bool ok;
    int count;
  } cases[] = {{0, 0, true, 1}, {0, -3, true, 1}, {0, 4, true, 4}, {3, 2, false, 4}, {-1, 1, true, 1}};
  for (const auto& c : cases) {
    auto menu = make_menu({0, 0}, {100, 100});
    menu->SetColumnNum(4);
    menu->SetCurrentColumn(c.current);
    EXPECT_EQ(menu->SetColumnNum(c.wanted), c.ok) << c.wanted;
    EXPECT_EQ(menu->GetColumnNum(), c.count) << c.wanted;
  }
}

TEST_F(ListMenu, DestructionCallsOnDestroyOnceWithTheMenuWhole)
{
  int calls = 0;
  std::size_t items_seen = 0;
  {
    // This is the sole owner, so the menu dies at the end of the inner block. The counters are
    // declared outside it because the callback writes to them at that moment.
    auto menu = make_menu({0, 0}, {100, 100});
    fill_column(*menu, 0, "...");
    menu->OnDestroy = [&](CMenu2& m) {
      ++calls;
      // Finding all three items shows that the callback runs before the columns are destroyed.
      items_seen = m.columns[0].items.size();
    };
  }
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(items_seen, 3u);
}

TEST_F(ListMenu, AnAutoWidthCoversTheWidestTextNotEveryColumn)
{
  // Automatic size fits the menu to its texts, and automatic position centres it in whole pixels:
  // a width of 161 gives 559.5 + 0.5, so x is 560.
  auto menu = make_menu({menu2::kAutoSize, menu2::kAutoSize}, {menu2::kAutoSize, menu2::kAutoSize});
  menu->SetFont(open_font(-20));
  ASSERT_NE(menu->font, nullptr);
  menu->SetColumnNum(2);
  menu->SetCurrentColumn(0);
  menu->AddItem(CMenu2Item(0, u"a"));
  menu->AddItem(CMenu2Item(0, u"a much longer text"));
  menu->SetCurrentColumn(1);
  menu->AddItem(CMenu2Item(0, u"mid text"));
  menu->AutoSize();
  const std::int32_t widest = menu2::MeasureItemText(*menu->GetFont(), menu->columns[0].items[1]);
  ASSERT_GT(widest, 0);
  EXPECT_EQ(menu->GetSize().x, float(widest));
  // Column 0 is the longest and has two items, hence two rows.
  EXPECT_EQ(menu->GetSize().y, 2 * menu2::RowHeightOf(menu->GetFont().get()));
  EXPECT_EQ(menu->fixed_width_setting, 0.0f);
  // The columns share the width of the widest text: 160 pixels give two columns of 80, less than
  // that text needs. The pitch doesn't fall below 1.
  EXPECT_EQ(menu->GetPitch().x, std::max(1.0f, float(widest) / 2));
  // Centred on the 1280 x 720 screen.
  EXPECT_EQ(menu->x, std::trunc((1280 - menu->GetSize().x) * 0.5f + 0.5f));
}

TEST_F(ListMenu, ScrollingSnapsToRowsAndReportsBothPositions)
{
  auto menu = make_menu({0, 0}, {100, 100});
  menu->SetCellSize({100, 20});
  fill_column(*menu, 0, std::string(20, '.'));
  std::vector<std::pair<float, float>> reports;
  menu->OnScroll = [&](CMenu2&, const SFloat2& requested, const SFloat2& applied) {
    reports.emplace_back(requested.y, applied.y);
  };
  // Snapping rounds to the nearest row: 1.4 rows become 1, at 20 pixels, and 1.5 become 2, at 40.
  EXPECT_TRUE(menu->SetScroll(0, 28));  // 1.4 rows
  EXPECT_TRUE(menu->SetScroll(0, 30));  // 1.5 rows
  // The request snaps to the 40 already in force, so nothing changes and no report is made.
  EXPECT_FALSE(menu->SetScroll(0, 30));
  // The content of 400 pixels less the view of 100 leaves 300. The report names 300 as the
  // requested position too, because the request is clamped before it is reported.
  EXPECT_TRUE(menu->SetScroll(0, 1000));  // clamped to the content
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_EQ(reports[0], (std::pair<float, float>{28, 20}));
  EXPECT_EQ(reports[1], (std::pair<float, float>{30, 40}));
  EXPECT_EQ(reports[2], (std::pair<float, float>{300, 300}));
}

TEST_F(ListMenu, ContentThatFitsNeverScrolls)
{
  auto menu = make_menu({0, 0}, {100, 100});
  menu->SetCellSize({100, 20});
  fill_column(*menu, 0, ".....");
  // Five rows of 20 fill the view of 100 exactly, so the largest scroll is 0.
  menu->SetScroll(0, 40);
  EXPECT_EQ(menu->GetScroll(), (SFloat2{0, 0}));
  EXPECT_FALSE(menu->vertical_scroll_possible);
}

TEST_F(ListMenu, ACellCutByLessThanAPixelDoesNotScroll)
{
  // At a pitch of 20.5 row 1 starts at 20.5, and a scroll of 21 cuts off half a pixel, which is
  // left alone. At a pitch of 20 a scroll of 22 cuts off two pixels, so the view moves back to 20.
  struct {
    float pitch, scroll, after;
  } cases[] = {{20.5f, 21, 21}, {20, 22, 20}};
  for (const auto& c : cases) {
    auto menu = make_menu({0, 0}, {100, 100});
    // Snapping would turn the scroll of 21 or 22 into a whole row and hide the cut being tested.
    menu->snap_y = false;
    menu->SetCellSize({100, c.pitch});
    fill_column(*menu, 0, std::string(20, '.'));
    menu->SetScroll(0, c.scroll);
    menu->EnsureVisible({0, 1});
    EXPECT_EQ(menu->GetScroll().y, c.after) << c.pitch;
  }
}

TEST_F(ListMenu, PageSizeFollowsTheViewAndAZeroPitchGivesOne)
{
  auto menu = make_menu({0, 0}, {100, 100});
  menu->SetCellSize({50, 30});
  fill_column(*menu, 0, "..........");
  // 100 / 50 gives two columns and 100 / 30 gives 3.3, of which the whole rows count, 3.
  EXPECT_EQ(menu->GetPageSize(), (menu2::SInt2{2, 3}));
  // A 0 leaves that direction to the view, while the 4 replaces the computed row count.
  menu->page_size_setting = menu2::SInt2{0, 4};
  EXPECT_EQ(menu->GetPageSize(), (menu2::SInt2{2, 4}));
  // A font of height 0 gives rows of no height.
  menu->SetCellSize({50, 0});
  // With a cell height of 0 the row height comes from the font, so both have to be 0 to reach a
  // pitch of 0.
  menu->SetFont(open_font(0));
  ASSERT_NE(menu->font, nullptr);
  menu->page_size_setting = menu2::SInt2{0, 0};
  EXPECT_EQ(menu->GetPitch().y, 0.0f);
  // There is no dividing by a pitch of 0; the page falls back to one row, so paging still moves.
  EXPECT_EQ(menu->GetPageSize(), (menu2::SInt2{2, 1}));
}

TEST_F(ListMenu, HitTestFindsCellsBarsButtonsAndMisses)
{
  auto menu = make_menu({100, 100}, {200, 100});
  menu->SetCellSize({100, 20});
  menu->SetColumnNum(2);
  fill_column(*menu, 0, std::string(20, '.'));
  fill_column(*menu, 1, std::string(20, '.'));
  run_frame(0.0);
  ASSERT_TRUE(menu->IsInActiveGroup());
  // Two rows of 20 are scrolled away, so the top left corner is row 2. At y 199 the sum is (99 +
  // 40) / 20 = 6.95, which is row 6.
  menu->SetScroll(0, 40);
  EXPECT_EQ(menu->HitTest({100, 100}, false), (Cell{0, 2}));
  EXPECT_EQ(menu->HitTest({299, 199}, false), (Cell{1, 6}));
  EXPECT_EQ(menu->HitTest({300, 150}, false).column, menu2::kHitNothing);  // the visible right edge
  // The second argument decides what a point outside gives: kHitMiss with true, kHitNothing with
  // false.
  EXPECT_EQ(menu->HitTest({5, 5}, true), (Cell{menu2::kHitMiss, 0}));
  EXPECT_EQ(menu->HitTest({5, 5}, false), (Cell{menu2::kHitNothing, 0}));

  ASSERT_TRUE(menu->vertical_bar_visible);
  auto centre = [](const menu2::SFloatRect& r) {
    return SFloat2{(r.left + r.right) * 0.5f, (r.top + r.bottom) * 0.5f};
  };
  auto& bar = menu->scroll_bars[0];
  // A scroll of 40 out of 300 leaves the thumb away from both ends, so there is track before and
  // after it to aim at.
  EXPECT_EQ(menu->HitTest(centre(bar.appearance->GetThumbArea(bar.placement)), false), (Cell{menu2::kHitThumb, 0}));
  EXPECT_EQ(menu->HitTest(centre(bar.appearance->GetBeforeArea(bar.placement)), false),
            (Cell{menu2::kHitTrackBefore, 0}));
  EXPECT_EQ(menu->HitTest(centre(bar.appearance->GetAfterArea(bar.placement)), false),
            (Cell{menu2::kHitTrackAfter, 0}));
  // Both buttons show because the scroll is neither at the start nor at the end.
  ASSERT_TRUE(menu->button_visible[0] && menu->button_visible[2]);
  auto& down = menu->buttons[2];
  // For an arrow the row of the result holds the button's index, 2 for down.
  EXPECT_EQ(menu->HitTest(centre(down.appearance->GetArea(down.placement)), false), (Cell{menu2::kHitArrow, 2}));
}
