/*
 * Declares the widget that shows items in columns and rows, the dirty bits that drive its lazy
 * geometry, and the hooks through which its owner takes part. Sizes and counts lead to a layout
 * (pitch, view and content size), the layout bounds the scroll offset, and the offset gives the
 * screen origins that drawing and hit testing read. The computed fields are shared by the
 * geometry, decoration and drawing code, so they hold good only once the matching bits have been
 * handled, in the order layout, scroll, decorations.
 */
#pragma once
// The list and grid menu: columns of items with a selection cursor,
// scrolling, a window frame, scroll bars and arrow buttons. Geometry is
// computed lazily: setters mark dirty bits in the widget's flag word and
// Validate, Draw and the input code compute what is marked.
#include "menu_toolkit/advancable.h"
#include "menu_toolkit/cursor_appearance.h"
#include "menu_toolkit/frame_appearance.h"
#include "menu_toolkit/grid.h"
#include "menu_toolkit/image_appearance.h"
#include "menu_toolkit/menu_item.h"
#include "menu_toolkit/scroll_bar_appearance.h"
#include "menu_toolkit/widget.h"
#include "platform/win_types.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

struct D3DFont;

namespace menu2 {

struct SFloat2 {
  float x, y;
  bool operator==(const SFloat2&) const = default;
};
struct SInt2 {
  std::int32_t x, y;
  bool operator==(const SInt2&) const = default;
};

// "Not set, compute it": the smallest positive normal float.
inline constexpr float kAutoSize = 1.17549435e-38f;
// The comparison is exact, so a sentinel must be stored unchanged. It is greater than zero, which
// means a test such as v > 0 does not filter it out.
inline bool IsAutoSize(float v) { return v == kAutoSize; }

// Dirty bits of a list menu.
enum : std::uint32_t {
  kDirtyFrame = 0x1,
  kDirtyVerticalBar = 0x10,
  kDirtyHorizontalBar = 0x20,
  kDirtyUpButton = 0x100,
  kDirtyLeftButton = 0x200,
  kDirtyDownButton = 0x400,
  kDirtyRightButton = 0x800,
  // Both scroll bars and the four arrow buttons: 0x10 + 0x20 + 0x100 + 0x200 + 0x400 + 0x800 =
  // 0xf30.
  kDirtyDecorations = 0xf30,
  kDirtyPosition = 0x10000,
  kDirtyLayout = 0x1000000,
  kDirtyScroll = 0x2000000,
  kDirtyCursor = 0x4000000,
  kDirtyCursorSize = 0x8000000,
  // The cursor and cursor size bits together.
  kDirtyItems = 0xc000000,
  // The decoration, scroll and cursor bits. Layout and ApplyScroll mark it because a new offset
  // moves the cells, the thumbs and possibly which arrows are shown.
  kDirtyAfterScroll = 0x6000f30,
  // The frame, position, layout, scroll and cursor bits.
  kDirtyItemList = 0x7010001,
  // The frame and layout bits. The scroll bit is not needed here, since Layout marks it itself
  // when a measure really changes.
  kDirtySize = 0x1000001,
};

// Item flags the list menu reads.
enum : std::uint32_t {
  kItemDisabled = 0x2,
  kItemSkipped = 0x8,
  kItemDecideWithoutCell = 0x10,
  kItemCancelWithoutCell = 0x20,
  kItemPointerTransparent = 0x100,
  kItemNoRepeatDecide = 0x200,
};

// Hit codes below 0 of CMenu2::HitTest.
enum : int {
  kHitNothing = -1,
  // For the thumb and track codes the row of the returned cell is the bar index, 0 for vertical
  // and 1 for horizontal.
  kHitThumb = -2,
  kHitTrackBefore = -3,
  kHitTrackAfter = -4,
  // The row holds the button index: 0 up, 1 left, 2 down, 3 right.
  kHitArrow = -5,
  // Replaces kHitNothing only when the caller asks for a distinct miss.
  kHitMiss = -6,
};

class CMenu2;

// The cell whose help balloon is shown and the id the root list gave it.
struct CBalloonRef {
  // A negative column means that no cell is remembered.
  Cell cell{-1, 0};
  std::uint32_t id = 0;
  // Closes the balloon, pending or shown, and forgets the cell.
  void Reset();
  void Close();
};

// Columns may hold different numbers of items, so an index into items must be checked against that
// column and not against grid_size.y.
struct CMenu2Column {
  CMenu2Item header{0, u""};
  std::deque<CMenu2Item> items;
};

// Hooks may release the menu while it is running, so Draw and ApplyScroll take a temporary shared
// reference before calling out. Code that calls a hook and then touches members needs the same
// protection.
class CMenu2 : public CWidget, public CAdvancable, public CHasChangeMouseCursor {
 public:
  using DecideFn = std::function<void(CMenu2&, bool decide, const Cell* cell, bool by_pointer)>;

  CMenu2(SFloat2 position, SFloat2 size, DecideFn on_decide);
  ~CMenu2() override;

  bool HasLongCancel() override { return long_cancel != nullptr; }
  bool MovePointerToCursor(bool forced, bool by_key) override;
  void Draw(bool frame_only) override;
  std::uint32_t Input(const SInputEvent& event, std::uint32_t flags) override;
  void OnGroupActive(bool active) override;
  void SetFocus(bool focused) override;
  void Advance(double seconds) override;

  // Items and columns.
  CMenu2Item* GetItem(Cell cell);
  const CMenu2Item* FindItem(Cell cell) const;
  CMenu2Item* GetCursorItem();
  CMenu2Item& GetRowItem(int row);
  std::deque<CMenu2Item>& CurrentItems();
  bool SetCurrentColumn(int column);
  int GetCurrentColumn() const { return current_column; }
  int GetItemCount() const;
  void ClearItems();
  void AddItem(CMenu2Item&& item);
  bool SetColumnNum(int count);
  int GetColumnNum() const { return static_cast<int>(columns.size()); }
  int GetRowNum() const;
  bool SetColumnHeader(CMenu2Item&& item, int column);
  bool HasColumnHeader() const;

  // Settings.
  void SetLoop(bool x, bool y);
  void SetCellSize(SFloat2 value);
  void SetSize(SFloat2 value);
  void SetPosition(SFloat2 value);
  void SetFont(std::shared_ptr<D3DFont> value) { font = std::move(value); }
  void SetFontSize(std::int32_t height);
  void SetCursorShown(bool value);
  void SetFrameShown(bool value);
  void SetScrollBarsShown(bool value);
  void SetArrowButtonsShown(bool value);
  void SetCursorAppearance(std::shared_ptr<CCursorAppearance> value);
  void SetFrameAppearance(std::shared_ptr<CFrameAppearance> value);

  // Queries.
  Cell GetCursor();
  SFloat2 GetScroll();
  SFloatRect GetVisibleRect();
  SFloat2 GetPitch();
  const std::shared_ptr<D3DFont>& GetFont();
  SInt2 GetPageSize();
  SFloat2 GetSize() const { return size; }
  SInt2 GetGridSize() const { return grid_size; }

  // Geometry and scrolling.
  void Validate();
  void AutoSize();
  void Layout();
  void UpdateScroll();
  // The request is clamped to the content before it is stored. Returns true only when the applied
  // offset changed, so a request that snaps back to the same row gives false.
  bool SetScroll(SFloat2 requested);
  bool SetScroll(float x, float y) { return SetScroll(SFloat2{x, y}); }
  bool ApplyScroll();
  bool EnsureVisible(Cell cell);
  bool EnsureVisibleWithMargin(Cell cell, float ratio);
  SFloatRect GetCellRect(Cell cell);
  SFloatRect GetVisibleCellRect(Cell cell, SFloatRect* clipped = nullptr, bool* visible = nullptr);
  Cell HitTest(SFloat2 point, bool distinct_miss);

  bool UpdateCursor(Cell target, bool ensure_visible);
  bool UpdateCursor(int column, int row, bool ensure_visible)
  {
    return UpdateCursor(Cell{column, row}, ensure_visible);
  }
  void UpdateDecorations();
  void UpdateBalloon(Cell cell);

  // Moves of the cursor; each returns whether the cursor changed.
  struct SMoveResult {
    bool found, changed;
  };
  SMoveResult TryMoveTo(Cell cell, bool warp, bool keep_place, int end_scroll);
  bool MoveLeft(int n, bool warp, bool keep_place, bool edge_scroll);
  bool MoveRight(int n, bool warp, bool keep_place, bool edge_scroll);
  bool MoveUp(int n, bool warp, bool keep_place, bool edge_scroll);
  bool MoveDown(int n, bool warp, bool keep_place, bool edge_scroll);
  bool MoveLeftLoop(int n, bool warp, bool keep_place, bool edge_scroll);
  bool MoveRightLoop(int n, bool warp, bool keep_place, bool edge_scroll);
  bool MoveUpLoop(int n, bool warp, bool keep_place, bool edge_scroll);
  bool MoveDownLoop(int n, bool warp, bool keep_place, bool edge_scroll);
  bool MoveHorizontal(int n, bool keep_place, bool allow_wrap, bool warp, bool edge_scroll);
  bool MoveVertical(int n, bool keep_place, bool allow_wrap, bool warp, bool edge_scroll);
  bool JumpHorizontal(int n, bool warp) { return MoveHorizontal(n, true, false, warp, false); }
  bool JumpVertical(int n, bool warp) { return MoveVertical(n, true, false, warp, false); }
  bool ExecInput(Input_ID id, bool repeat, bool by_pointer);
  void Decide(bool decide, const Cell* cell, bool by_pointer);

  // A pointer button held on the menu.
  struct SPress {
    Cell cell_hit;  // (-1, -1) when the press hit no cell
    SInt2 point;
    Cell hit;
    Input_ID button;
    Cell cursor;
    SFloat2 scroll;
    bool moved = false;
  };

  // The extra offset is added to the computed place on each update, so it survives a new layout,
  // while placement is overwritten.
  struct SDecoration {
    SAppearanceParam placement;
    SFloat2 extra{0, 0};
  };
  struct SScrollBarSlot : SDecoration {
    std::shared_ptr<CScrollBarAppearance> appearance;
  };
  struct SButtonSlot : SDecoration {
    std::shared_ptr<CStandardButtonAppearance> appearance;
  };

  // Owner hooks.
  DecideFn OnDecide;
  std::function<void(CMenu2&)> OnDestroy;
  std::function<bool(CMenu2&, const SInt2&, const Cell&, int)> OnPointer;
  std::function<Input_ID(CMenu2&, Input_ID, bool repeat, bool by_pointer, bool from_drag)> OnRemapInput;
  std::function<Input_ID(CMenu2&, Input_ID, bool repeat, bool by_pointer, bool from_drag)> OnFinalInput;
  // Returning false rejects the cell, and HitTest goes on to the arrows and bars.
  std::function<bool(CMenu2&, const Cell&, const SFloatRect&, const SFloat2&)> OnHitTest;
  std::function<void(CMenu2&, const Cell&)> OnCursorMove;
  // Called for each newly accepted request, even if rounding leaves the applied offset as it was.
  std::function<void(CMenu2&, const SFloat2& requested, const SFloat2& applied)> OnScroll;
  std::function<void(CMenu2&, bool)> OnFocus;
  std::function<void(CMenu2&, bool)> OnGroupActiveChanged;
  std::function<void(CMenu2&, double)> OnAdvance;
  std::function<void(const CMenu2&, const CMenu2Item::SDrawParam&)> OnDrawItem;
  // The returned id is kept in balloon.id.
  std::function<unsigned(const CMenu2&, const CMenu2Item::SBalloonParam&)> OnBalloon;
  // Returning false ends Draw at once, so OnPostDraw is not called either.
  std::function<bool(const CMenu2&, bool)> OnPreDraw;
  std::function<void(const CMenu2&, bool)> OnPostDraw;

  SFloat2 size;
  // With looping on an axis, both of its arrows are shown as soon as either one would be.
  bool loop_x = false, loop_y = false;
  bool decide_without_cell = false;
  bool cancel_without_cell = true;
  bool decide_needs_key = false;
  bool cancel_needs_key = false;
  CBalloonRef balloon;
  double last_wheel_time = 0.0;
  std::int32_t highest_repeating_input = 18;
  std::shared_ptr<CLongCancel> long_cancel;
  std::deque<CMenu2Column> columns;
  // Row captions to the left of the cells. They scroll up and down with the rows but stay in place
  // sideways, and are drawn as column -1.
  std::deque<CMenu2Item> fixed_items;
  std::unique_ptr<SPress> press;
  int current_column = 0;
  Cell cursor{0, 0};
  bool cursor_shown = true;
  bool frame_shown = true, scroll_bars_shown = true;
  bool mirror_vertical_bar = false, mirror_horizontal_bar = false;
  bool arrow_buttons_shown = true;
  bool cursor_highlighted = true;
  // Set by Layout when the content exceeds the view by at least one whole pixel.
  bool vertical_scroll_possible = false, horizontal_scroll_possible = false;
  bool vertical_bar_visible = false, horizontal_bar_visible = false;
  bool button_visible[4] = {};  // up, left, down, right
  // A snapped axis rests on multiples of the pitch, any other on whole pixels.
  bool snap_x = false, snap_y = true;
  // The first is the clamped wish, the second the rounded or snapped offset in use. With rows 20
  // high, a request of 27 is kept as 27 but applied as 20, so small steps can add up.
  SFloat2 scroll_requested{0, 0}, scroll_applied{0, 0};
  // Zero lets Layout choose the pitch: a share of the width for x, the font's row height for y.
  SFloat2 cell_size{0, 0};
  // AutoSize overwrites the sentinel with the measured value, so it measures again only after
  // kAutoSize has been stored again.
  float fixed_width_setting = kAutoSize, header_height_setting = kAutoSize;
  // Zero on an axis makes GetPageSize compute it from the view.
  SInt2 page_size_setting{0, 0};
  SInt2 grid_size{0, 0};
  // Distance from one cell to the next, which is also the cell size since there is no gap.
  SFloat2 pitch{0, 0};
  SFloat2 header_origin{0, 0}, fixed_origin{0, 0};
  SFloat2 header_cell_size{0, 0}, fixed_cell_size{0, 0};
  // content_size is never smaller than view_size, so their difference is the scroll range.
  // view_size leaves out the header row and the fixed column.
  SFloat2 content_size{0, 0}, view_size{0, 0};
  SFloatRect visible_rect{0, 0, 0, 0};
  // Index of the first cell drawn, with its screen position in first_visible_origin. UpdateScroll
  // must set both together.
  SInt2 first_visible{0, 0};
  SFloat2 first_visible_origin{0, 0};
  // One pixel inside the right and bottom edges. Drawing loops stop at the first cell that starts
  // at or past it.
  SFloat2 last_visible_pixel{0, 0};
  RECT clip_cells{}, clip_fixed{}, clip_header{};
  SFloat2 cursor_size{0, 0};
  SAppearanceParam cursor_placement;
  // Copied from the frame, so that bars and arrows are drawn at the same scale.
  float decoration_scale = 1.0f;
  std::shared_ptr<D3DFont> font;
  bool focused = false;
  std::shared_ptr<CCursorAppearance> cursor_appearance;
  std::shared_ptr<CFrameAppearance> frame;
  SAppearanceParam frame_placement;
  SScrollBarSlot scroll_bars[2];  // vertical, horizontal
  SButtonSlot buttons[4];         // up, left, down, right

 private:
  void Mark(std::uint32_t bits) { flags |= bits; }
  // True if at least one of the bits is set, not only when all are.
  bool Marked(std::uint32_t bits) const { return (flags & bits) != 0; }
  void ValidateLayoutAndScroll();
  // Relies on the bar visibility that UpdateDecorations has just computed.
  void PlaceScrollBars(float s);
  // Tries the candidates in order; the first accepted one ends the search.
  template <class Candidates>
  bool TryCandidates(Candidates&& candidates, bool warp, bool keep_place);
  bool EdgeScroll(bool upwards, bool warp);
  void DropStalePress();
  void DrawCells();
  std::uint32_t PointerMove(const SInputEvent& event, std::uint32_t flags);
  std::uint32_t ThumbDrag(const SInputEvent& event, std::uint32_t flags);
  std::uint32_t PointerButton(const SInputEvent& event, std::uint32_t flags, Input_ID& id, bool& by_pointer);
  bool InputHeld(Input_ID id) const;
};

// The text width the list menu sizes by.
std::int32_t MeasureItemText(D3DFont& font, const CMenu2Item& item);
// The row height a font gives: |height| x 1.2, rounded.
float RowHeightOf(const D3DFont* font);

}  // namespace menu2
