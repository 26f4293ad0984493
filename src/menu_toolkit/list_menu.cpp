/*
 * Keeps a grid menu of item columns with a cursor, a frame, scroll bars and arrow buttons. A
 * setter stores its value and marks dirty bits, and the work waits until a getter or Validate
 * needs the result. Validate goes from layout to scroll to cursor, since each step uses what the
 * one before it computed. Item edits go to the current column, where -1 stands for the fixed
 * items.
 */
#include "menu_toolkit/list_menu.h"

#include "backends/d3d_font.h"
#include "menu_toolkit/menu_fonts.h"
#include "menu_toolkit/widgets.h"

#include <algorithm>
#include <utility>

namespace menu2 {

void CBalloonRef::Close()
{
  // An id of 0 means no balloon, so a second Close does nothing.
  if (id != 0) GetRootWidgets().CloseBalloon(id);
  id = 0;
}

void CBalloonRef::Reset()
{
  Close();
  cell = Cell{-1, 0};
}

CMenu2::CMenu2(SFloat2 position, SFloat2 menu_size, DecideFn on_decide)
    : CWidget(position.x, position.y), OnDecide(std::move(on_decide)), size(menu_size)
{
  GetAdvancables().Register(this);
  // SetColumnNum does not go below one column either, so lookups by a valid column index have
  // something to find.
  columns.emplace_back();
  OnDrawItem = CMenu2Item::CDefaultDraw{};
  OnBalloon = CMenu2Item::CDefaultBalloon{};
  frame = std::make_shared<CStandardFrameAppearance>(size.x, size.y);
  // Going through the setter also gives the appearance the cursor's size and cell.
  SetCursorAppearance(std::make_shared<CStandardCursorAppearance>(0.0f, 0.0f));
  for (int i = 0; i < 2; ++i)
    scroll_bars[i].appearance =
        std::make_shared<CStandardScrollBarAppearance>(i, 0.0f, -2.0f, 0.0f, 0.25f, 0.25f, 0.25f, 0.25f);
  for (int i = 0; i < 4; ++i) {
    buttons[i].appearance = std::make_shared<CStandardButtonAppearance>();
    buttons[i].appearance->SetDirection(i);
  }
}

CMenu2::~CMenu2()
{
  // Owners get the menu whole: nothing is released before the hook ran.
  if (OnDestroy) OnDestroy(*this);
  GetAdvancables().Remove(this);
  balloon.Reset();
}

void CMenu2::Advance(double seconds)
{
  if (!OnAdvance) return;
  // Keeps the menu alive through the hook, which may drop the last outside reference. The pointer
  // is empty if no shared_ptr owns the menu.
  auto keep = weak_from_this().lock();
  OnAdvance(*this, seconds);
}

const CMenu2Item* CMenu2::FindItem(Cell cell) const
{
  if (cell.column < -1 || cell.column >= GetColumnNum()) return nullptr;
  const std::deque<CMenu2Item>& items = cell.column < 0 ? fixed_items : columns[cell.column].items;
  // A negative row turns into a huge unsigned number, -1 into 4294967295, so one comparison
  // rejects both ends.
  if (static_cast<std::size_t>(static_cast<unsigned>(cell.row)) >= items.size()) return nullptr;
  return &items[static_cast<std::size_t>(cell.row)];
}

// The caller may write through the pointer, so the items are marked dirty even if the cell turns
// out not to exist. FindItem is the way to read without marking.
CMenu2Item* CMenu2::GetItem(Cell cell)
{
  Mark(kDirtyItems);
  return const_cast<CMenu2Item*>(FindItem(cell));
}

CMenu2Item* CMenu2::GetCursorItem()
{
  Validate();
  return GetItem(cursor);
}

std::deque<CMenu2Item>& CMenu2::CurrentItems()
{
  Mark(kDirtyItems);
  return current_column < 0 ? fixed_items : columns[current_column].items;
}

// The row must lie in 0..GetItemCount() - 1; unlike FindItem, this does not check it.
CMenu2Item& CMenu2::GetRowItem(int row) { return CurrentItems()[static_cast<std::size_t>(row)]; }

bool CMenu2::SetCurrentColumn(int column)
{
  if (column < -1 || column >= GetColumnNum()) return false;
  current_column = column;
  return true;
}

int CMenu2::GetItemCount() const
{
  return static_cast<int>((current_column < 0 ? fixed_items : columns[current_column].items).size());
}

void CMenu2::ClearItems()
{
  Mark(kDirtyItemList);
  // The balloon belongs to a cell whose item is about to go, so it is closed first.
  balloon.Reset();
  std::deque<CMenu2Item>& items = current_column < 0 ? fixed_items : columns[current_column].items;
  while (!items.empty()) items.pop_back();
}

void CMenu2::AddItem(CMenu2Item&& item)
{
  Mark(kDirtyItemList);
  balloon.Reset();
  std::deque<CMenu2Item>& items = current_column < 0 ? fixed_items : columns[current_column].items;
  items.emplace_back(0, u"");
  items.back() = std::move(item);
}

bool CMenu2::SetColumnNum(int count)
{
  count = std::max(count, 1);
  // Refuses to cut off the current column: with column 2 current, a count of 2 fails and 3 is
  // accepted. The fixed items, at -1, do not stand in the way.
  if (current_column != -1 && current_column >= count) return false;
  if (count == GetColumnNum()) return true;
  Mark(kDirtyLayout);
  while (GetColumnNum() < count) columns.emplace_back();
  while (GetColumnNum() > count) columns.pop_back();
  return true;
}

int CMenu2::GetRowNum() const
{
  std::size_t rows = fixed_items.size();
  for (const CMenu2Column& c : columns) rows = std::max(rows, c.items.size());
  return static_cast<int>(rows);
}

bool CMenu2::SetColumnHeader(CMenu2Item&& item, int column)
{
  if (column < 0 || column >= GetColumnNum()) return false;
  columns[column].header = std::move(item);
  Mark(kDirtyLayout);
  return true;
}

bool CMenu2::HasColumnHeader() const
{
  return std::any_of(columns.begin(), columns.end(), [](const CMenu2Column& c) { return !c.header.text.empty(); });
}

void CMenu2::SetLoop(bool x, bool y)
{
  if (x == loop_x && y == loop_y) return;
  loop_x = x;
  loop_y = y;
  Mark(kDirtyDecorations);
}

void CMenu2::SetCellSize(SFloat2 value)
{
  if (value == cell_size) return;
  cell_size = value;
  Mark(kDirtySize);
}

void CMenu2::SetSize(SFloat2 value)
{
  if (value == size) return;
  size = value;
  Mark(kDirtySize);
}

void CMenu2::SetPosition(SFloat2 value)
{
  if (value.x == x && value.y == y) return;
  x = value.x;
  y = value.y;
  Mark(kDirtyPosition);
}

void CMenu2::SetFontSize(std::int32_t height) { SetFont(menu2::GetFont(SFontParam{height, 8, false, true})); }

void CMenu2::SetCursorShown(bool value)
{
  if (value == cursor_shown) return;
  cursor_shown = value;
  Mark(kDirtyCursor);
}

void CMenu2::SetFrameShown(bool value)
{
  if (value == frame_shown) return;
  frame_shown = value;
  Mark(0x8000f31);
}

void CMenu2::SetScrollBarsShown(bool value)
{
  if (value == scroll_bars_shown) return;
  scroll_bars_shown = value;
  Mark(kDirtyDecorations);
}

void CMenu2::SetArrowButtonsShown(bool value)
{
  if (value == arrow_buttons_shown) return;
  arrow_buttons_shown = value;
  Mark(0xf00);
}

void CMenu2::SetCursorAppearance(std::shared_ptr<CCursorAppearance> value)
{
  if (value == cursor_appearance) return;
  cursor_appearance = std::move(value);
  Mark(0xe000000);
  // Null is accepted and leaves the menu without a cursor picture; code that uses the appearance
  // checks for it.
  if (!cursor_appearance) return;
  cursor_appearance->SetSize(cursor_size.x, cursor_size.y);
  // A new appearance takes over the current cell at once, because UpdateCursor passes the cell on
  // only when the cursor moves.
  if (cursor_appearance->grid_column != cursor.column || cursor_appearance->grid_row != cursor.row) {
    cursor_appearance->grid_column = cursor.column;
    cursor_appearance->grid_row = cursor.row;
    cursor_appearance->Reset();
  }
}

void CMenu2::SetFrameAppearance(std::shared_ptr<CFrameAppearance> value)
{
  if (value == frame) return;
  frame = std::move(value);
  Mark(0xf000f31);
}

void CMenu2::OnGroupActive(bool active)
{
  Mark(0x4000f30);
  if (!OnGroupActiveChanged) return;
  auto keep = weak_from_this().lock();
  OnGroupActiveChanged(*this, active);
}

void CMenu2::SetFocus(bool value)
{
  if (value != focused) {
    focused = value;
    Mark(kDirtyCursor);
  }
  // The hook runs even when the value is the same as before; only the dirty mark depends on a
  // change.
  if (!OnFocus) return;
  auto keep = weak_from_this().lock();
  OnFocus(*this, value);
}

Cell CMenu2::GetCursor()
{
  Validate();
  return cursor;
}

SFloat2 CMenu2::GetScroll()
{
  // Leaves the cursor step undone, so asking for the scroll cannot move the cursor.
  ValidateLayoutAndScroll();
  return scroll_requested;
}

SFloatRect CMenu2::GetVisibleRect()
{
  Validate();
  return visible_rect;
}

SFloat2 CMenu2::GetPitch()
{
  if (Marked(kDirtyLayout)) Layout();
  return pitch;
}

const std::shared_ptr<D3DFont>& CMenu2::GetFont()
{
  if (!font) font = menu2::GetFont(SFontParam{20, 7, false, true});
  return font;
}

void CMenu2::ValidateLayoutAndScroll()
{
  // A second pass runs only if the layout is still marked after the first. The limit of two ends
  // the loop even if a layout keeps marking itself.
  for (int i = 0; i < 2 && Marked(kDirtyLayout); ++i) Layout();
  if (Marked(kDirtyScroll | kDirtyPosition)) UpdateScroll();
}

void CMenu2::Validate()
{
  ValidateLayoutAndScroll();
  if (!Marked(kDirtyCursor)) return;
  // Passing the cursor its own cell brings it back inside a grid that has shrunk and off an item
  // that is now skipped. The bit is cleared afterwards because a move sets it again.
  UpdateCursor(cursor, false);
  flags &= ~kDirtyCursor;
  // Counts cells from the first visible one: column 4 with first visible 2, pitch 50 and origin 10
  // lands at 110.
  const float cx = float(cursor.column - first_visible.x) * pitch.x + first_visible_origin.x;
  const float cy = float(cursor.row - first_visible.y) * pitch.y + first_visible_origin.y;
  if (cx != cursor_placement.x || cy != cursor_placement.y) {
    cursor_placement.x = cx;
    cursor_placement.y = cy;
    cursor_placement.transform = nullptr;
  }
  const CMenu2Item* item = FindItem(cursor);
  // A disabled item can hold the cursor but is not highlighted; a cell without an item counts as
  // enabled.
  cursor_highlighted = cursor_shown && ((item ? item->flags : 0) & kItemDisabled) == 0;
  if (!cursor_appearance) return;
  const bool steady = !(IsInActiveGroup() && focused);
  if (cursor_appearance->steady != steady) {
    cursor_appearance->steady = steady;
    cursor_appearance->Reset();
  }
  // 2 is a menu outside the active group, 1 one inside it without focus, 0 one with both. Only 0
  // goes with a cursor that is not steady.
  const std::int32_t state = !IsInActiveGroup() ? 2 : focused ? 0 : 1;
  if (cursor_appearance->state != state) {
    cursor_appearance->state = state;
    cursor_appearance->Reset();
  }
  cursor_appearance->Reset();
}

bool CMenu2::UpdateCursor(Cell target, bool ensure_visible)
{
  auto keep = weak_from_this().lock();
  if (Marked(kDirtyLayout)) Layout();
  if (Marked(kDirtyScroll | kDirtyPosition)) UpdateScroll();
  // An empty grid counts as one cell, so the target is clamped to 0,0 rather than to -1.
  const int rows = std::max(grid_size.y, 1), cols = std::max(grid_size.x, 1);
  Cell cell{std::max(std::min(target.column, cols - 1), 0), std::max(std::min(target.row, rows - 1), 0)};
  const CMenu2Item* item = FindItem(cell);
  if (item && (item->flags & kItemSkipped)) {
    // The search for a usable item runs along the axis of the move, and along rows if the row
    // changes or the column does not.
    const bool along_rows = target.row != cursor.row || target.column == cursor.column;
    int& position = along_rows ? cell.row : cell.column;
    const int from = along_rows ? cursor.row : cursor.column;
    const int to = along_rows ? target.row : target.column;
    const int bound = along_rows ? grid_size.y : grid_size.x;
    int step = to < from ? -1 : 1;
    bool reversed = false;
    // Walks on in the direction of the move and turns round once at the edge. Going from row 1 to
    // a skipped row 3 of four, it meets the end, turns and tries row 2. Meeting the second edge
    // means there is nothing to land on. A cell without an item also ends the search.
    for (;;) {
      const int next = position + step;
      if (next < 0 || next >= bound) {
        if (reversed) return false;
        reversed = true;
        step = -step;
      } else {
        position = next;
      }
      item = FindItem(cell);
      if (!item || !(item->flags & kItemSkipped)) break;
    }
  }
  // The search may have come back to where it started, which counts as no move, so the hook stays
  // silent.
  if (cell == cursor) return false;
  Mark(kDirtyCursor);
  cursor = cell;
  if (cursor_appearance &&
      (cursor_appearance->grid_column != cursor.column || cursor_appearance->grid_row != cursor.row)) {
    cursor_appearance->grid_column = cursor.column;
    cursor_appearance->grid_row = cursor.row;
    cursor_appearance->Reset();
  }
  // Called once the cursor and its appearance hold the new cell, so the hook sees the finished
  // move.
  if (OnCursorMove) OnCursorMove(*this, cursor);
  // Asks for the cursor anew instead of using the local cell, since the hook may have moved it or
  // changed the items.
  if (ensure_visible) EnsureVisible(GetCursor());
  return true;
}

}  // namespace menu2
