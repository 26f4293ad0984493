/*
 * Turns sizes, item counts and the scroll request into screen geometry, and points back into
 * cells. AutoSize fills in unset sizes, Layout derives pitch, view and content size, and
 * UpdateScroll derives the first visible cell, origins and clip rectangles from the applied
 * offset. SetScroll clamps a request and ApplyScroll rounds it and tells the owner. EnsureVisible,
 * GetCellRect and HitTest build on those results, so they bring the geometry up to date before
 * reading it.
 */
#include "backends/d3d_font.h"
#include "menu_toolkit/list_menu.h"
#include "menu_toolkit/widgets.h"
#include "shell/main_window.h"
#include "shell/pointer_glide.h"
#include "shell/settings.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace menu2 {

namespace {

float Trunc(float v) { return std::trunc(v); }

// The upper limit is applied last and wins if the limits cross.
LONG ClampCoordinate(float v, LONG low, LONG high) { return std::min(std::max(static_cast<LONG>(v), low), high); }

RECT ScreenClip(float l, float t, float r, float b)
{
  const LONG w = main_window::screen_width, h = main_window::screen_height;
  // Left and top stop at 0, but right and bottom may go negative. An area from -50 to -20 becomes
  // 0 to -20, which is empty, rather than a strip at the screen edge.
  return RECT{ClampCoordinate(l, 0, w), ClampCoordinate(t, 0, h),
              ClampCoordinate(r, std::numeric_limits<LONG>::min(), w),
              ClampCoordinate(b, std::numeric_limits<LONG>::min(), h)};
}

}  // namespace

float RowHeightOf(const D3DFont* font)
{
  // lfHeight may be negative, so its magnitude is used. A height of -16 gives 19.2 + 0.5, cut to
  // 19; no font counts as 20 and gives 24.
  const float height = font ? std::fabs(float(font->shared->description.font.lfHeight)) : 20.0f;
  return float(static_cast<unsigned>(Trunc(height * 1.2f + 0.5f)));
}

std::int32_t MeasureItemText(D3DFont& font, const CMenu2Item& item)
{
  const std::int32_t saved = font.flags;
  D3DFont::measure_t m{};
  m.begin = item.text.data();
  m.end = item.text.data() + item.text.size();
  m.flags = (saved & ~7) | FONT_MEASURE_ICON | ((item.flags & 0x800) ? FONT_NO_ESCAPE : 0);
  D3DFont::Measure(font.shared.get(), m);
  // The flags are put back with the low three bits cleared, so a caller that needs those bits must
  // set them again.
  font.flags = saved & ~7;
  return m.size.cx;
}

// Replaces each kAutoSize value with a real one. The order matters: the total size includes the
// fixed column and header, and centring needs the final size. Values set explicitly are left
// alone.
void CMenu2::AutoSize()
{
  D3DFont* f = GetFont().get();
  if (IsAutoSize(fixed_width_setting) || IsAutoSize(header_height_setting)) {
    float w = fixed_width_setting, h = header_height_setting;
    if (IsAutoSize(fixed_width_setting)) {
      std::int32_t widest = 0;
      if (f)
        for (const CMenu2Item& item : fixed_items) widest = std::max(widest, MeasureItemText(*f, item));
      w = float(widest);
    }
    // Without column headers the row takes no space at all.
    if (IsAutoSize(header_height_setting)) h = HasColumnHeader() ? RowHeightOf(f) : 0.0f;
    if (w != fixed_width_setting || h != header_height_setting) {
      fixed_width_setting = w;
      header_height_setting = h;
      Mark(kDirtySize);
    }
  }
  if (IsAutoSize(size.x) || IsAutoSize(size.y)) {
    SFloat2 wanted = size;
    if (IsAutoSize(size.x)) {
      std::int32_t widest = 0;
      if (f)
        for (const CMenu2Column& c : columns) {
          for (const CMenu2Item& item : c.items) widest = std::max(widest, MeasureItemText(*f, item));
          if (!c.header.text.empty()) widest = std::max(widest, MeasureItemText(*f, c.header));
        }
      // Adding 0.9 before truncating rounds most fractions up, so text is not cut short.
      wanted.x = Trunc(float(widest) + fixed_width_setting + 0.9f);
    }
    if (IsAutoSize(size.y)) {
      const float r = RowHeightOf(f);
      float tallest = float(fixed_items.size()) * r;
      for (const CMenu2Column& c : columns) tallest = std::max(tallest, float(c.items.size()) * r);
      // Rows of 95 in total and a header of 18.5 give 114.4, cut to 114.
      wanted.y = Trunc(tallest + header_height_setting + 0.9f);
    }
    SetSize(wanted);
  }
  if (IsAutoSize(x) || IsAutoSize(y)) {
    SFloat2 wanted{x, y};
    // Centres the menu on the screen: width 1920 and size 400 give 760.
    if (IsAutoSize(x)) wanted.x = Trunc((float(main_window::screen_width) - size.x) * 0.5f + 0.5f);
    if (IsAutoSize(y)) wanted.y = Trunc((float(main_window::screen_height) - size.y) * 0.5f + 0.5f);
    SetPosition(wanted);
  }
}

// Computes the measures that do not depend on the scroll offset. Later stages are marked only if a
// value differs, so repeated calls with the same input do not cause scroll or decoration work.
void CMenu2::Layout()
{
  // Cleared first, so a bit set during the work is not lost.
  flags &= ~kDirtyLayout;
  bool changed = false;
  auto store = [&changed](auto& field, const auto& value) {
    if (field == value) return;
    field = value;
    changed = true;
  };
  store(grid_size, SInt2{GetColumnNum(), GetRowNum()});
  const float w = size.x, h = size.y;
  float f, vw, px;
  if (fixed_width_setting <= 0.0f || IsAutoSize(fixed_width_setting)) {
    const bool has_fixed =
        std::any_of(fixed_items.begin(), fixed_items.end(), [](const CMenu2Item& i) { return !i.text.empty(); });
    // Without a fixed width the fixed column shares the width equally, but only if some fixed item
    // has text. Width 400 with three columns and captions gives 100 each and a view of 300.
    const int n = std::max(grid_size.x + (has_fixed ? 1 : 0), 1);
    px = cell_size.x > 0.0f ? cell_size.x : std::max(1.0f, w / float(n));
    f = has_fixed ? px : 0.0f;
  } else {
    f = fixed_width_setting;
    // A given fixed width is taken off first: width 400 less 100 over three columns gives a pitch
    // of 100. The lower limit of 1 keeps the pitch usable as a divisor.
    px = cell_size.x > 0.0f ? cell_size.x : std::max(1.0f, std::max(w - f, 0.0f) / float(std::max(grid_size.x, 1)));
  }
  vw = std::max(w - f, 0.0f);
  const float py = cell_size.y > 0.0f && !IsAutoSize(cell_size.y) ? cell_size.y : RowHeightOf(GetFont().get());
  const float hh = header_height_setting > 0.0f && !IsAutoSize(header_height_setting) ? header_height_setting
                   : HasColumnHeader()                                                ? py
                                                                                      : 0.0f;
  const float vh = std::max(h - hh, 0.0f);
  store(view_size, SFloat2{vw, vh});
  store(pitch, SFloat2{px, py});
  store(header_cell_size, SFloat2{px, hh});
  store(fixed_cell_size, SFloat2{f, py});
  // At least as large as the view and at least one cell, so the scroll range cannot be negative.
  store(content_size, SFloat2{std::max(float(std::max(grid_size.x, 1)) * px, vw),
                              std::max(float(std::max(grid_size.y, 1)) * py, vh)});
  // An overflow below one pixel does not count: content 300.6 in a view of 300 does not scroll.
  store(horizontal_scroll_possible, Trunc(content_size.x - vw) > 0.0f);
  store(vertical_scroll_possible, Trunc(content_size.y - vh) > 0.0f);
  Mark(kDirtyCursorSize);
  if (changed) Mark(kDirtyAfterScroll);
}

bool CMenu2::SetScroll(SFloat2 requested)
{
  // The clamp limits come from the layout, so it must be current.
  if (Marked(kDirtyLayout)) Layout();
  SFloat2 s{0, 0};
  // An axis that cannot scroll goes to 0 whatever was requested.
  if (vertical_scroll_possible) s.y = std::max(std::min(requested.y, content_size.y - view_size.y), 0.0f);
  if (horizontal_scroll_possible) s.x = std::max(std::min(requested.x, content_size.x - view_size.x), 0.0f);
  // Compares with the last request and not the applied offset, so going on from 27 to 32 is
  // accepted even though both may be far from a row boundary.
  if (s == scroll_requested) return false;
  scroll_requested = s;
  return ApplyScroll();
}

bool CMenu2::ApplyScroll()
{
  if (Marked(kDirtyLayout)) Layout();
  auto snapped = [](float v, bool snap, float p) {
    // With pitch 20, an offset of 32 is 1.6 rows and snaps to 40, while 27 snaps to 20. A zero
    // pitch falls back to whole pixels.
    return snap && p != 0.0f ? p * RoundHalfAway(v / p) : RoundHalfAway(v);
  };
  const SFloat2 a{snapped(scroll_requested.x, snap_x, pitch.x), snapped(scroll_requested.y, snap_y, pitch.y)};
  bool changed = false;
  if (!(a == scroll_applied)) {
    scroll_applied = a;
    Mark(kDirtyAfterScroll);
    // The cells have moved under a pointer that may be still, so a new pointer event is forced.
    GetRootWidgets().input.force_pointer_event = true;
    changed = true;
  }
  if (OnScroll) {
    // OnScroll is itself a member, so the menu must outlive the call even if the handler releases
    // it.
    auto keep = weak_from_this().lock();
    OnScroll(*this, scroll_requested, scroll_applied);
  }
  return changed;
}

void CMenu2::UpdateScroll()
{
  if (Marked(kDirtyPosition)) Mark(kDirtyDecorations);
  // Clamps the current request again, since a new layout may have shortened the range.
  SetScroll(scroll_requested);
  // Must follow SetScroll, because ApplyScroll marks the scroll bit again.
  flags &= ~(kDirtyScroll | kDirtyPosition);
  bool changed = false;
  auto first_of = [](float applied, float p, std::int32_t count) {
    // The added half guards against rounding error: a snapped offset of 59.999 with pitch 20 gives
    // row 3, not 2.
    return p > 0.0f ? std::min(count, static_cast<std::int32_t>(applied / p + 0.5f)) : 0;
  };
  const SInt2 first{first_of(scroll_applied.x, pitch.x, grid_size.x), first_of(scroll_applied.y, pitch.y, grid_size.y)};
  if (!(first == first_visible)) {
    first_visible = first;
    changed = true;
  }
  const float f = size.x - view_size.x, hh = size.y - view_size.y;
  // Header and fixed column push the cells in. With y 100, header 20, pitch 20, offset 60 and
  // first row 3 the origin is 100 + 20 - 60 + 60 = 120.
  const SFloat2 origin{x + f - scroll_applied.x + float(first.x) * pitch.x,
                       y + hh - scroll_applied.y + float(first.y) * pitch.y};
  if (!(origin == first_visible_origin)) {
    first_visible_origin = origin;
    changed = true;
  }
  header_origin = SFloat2{origin.x, y};
  fixed_origin = SFloat2{x, origin.y};
  last_visible_pixel = SFloat2{x + f + view_size.x - 1.0f, y + hh + view_size.y - 1.0f};
  visible_rect = SFloatRect{x + f, y + hh, x + size.x, y + size.y};
  clip_cells = ScreenClip(visible_rect.left, visible_rect.top, visible_rect.right, visible_rect.bottom);
  clip_fixed = ScreenClip(x, y + hh, x + f, y + size.y);
  clip_header = ScreenClip(x + f, y, x + size.x, y + hh);
  // Marked even if the origin is the same, since a full-row cursor also depends on the right edge.
  Mark(kDirtyCursorSize);
  if (changed) Mark(kDirtyCursor);
}

bool CMenu2::EnsureVisible(Cell cell)
{
  // Layout may mark the scroll bit, so it runs first. The second pass handles what an OnScroll
  // handler marks during the first.
  for (int i = 0; i < 2; ++i) {
    if (Marked(kDirtyLayout)) Layout();
    if (Marked(kDirtyScroll | kDirtyPosition)) UpdateScroll();
  }
  SFloat2 r = scroll_requested;
  const float left = x + (size.x - view_size.x) - scroll_applied.x + float(cell.column) * pitch.x;
  const float right = left + pitch.x;
  // One pixel of tolerance keeps fractional pitches from causing tiny scrolls.
  if (visible_rect.left > left + 1.0f)
    r.x -= visible_rect.left - left;
  else if (visible_rect.right < right - 1.0f)
    r.x -= visible_rect.right - right;
  const float top = y + (size.y - view_size.y) - scroll_applied.y + float(cell.row) * pitch.y;
  const float bottom = top + pitch.y;
  // Only the missing part is scrolled. A cell 20 above the view lowers the request by 20; one
  // whose bottom is 30 below raises it by 30.
  if (visible_rect.top > top + 1.0f)
    r.y -= visible_rect.top - top;
  else if (visible_rect.bottom < bottom - 1.0f)
    r.y -= visible_rect.bottom - bottom;
  return SetScroll(r);
}

bool CMenu2::EnsureVisibleWithMargin(Cell cell, float ratio)
{
  // Kept for the result, which tells whether the request differs at the end, over all the steps in
  // between.
  const SFloat2 remembered = scroll_requested;
  EnsureVisible(cell);
  const float mx = ratio * view_size.x, my = ratio * view_size.y;
  const SFloat2 a = scroll_applied;
  const SFloatRect rect = GetCellRect(cell);
  const float cx = rect.left - visible_rect.left, cy = rect.top - visible_rect.top;
  // The cell's top left corner is compared with a border of ratio times the view. With a view 200
  // high and ratio 0.1, a cell at 190 is past 180 and asks for half a view forward.
  const float dx = cx < mx ? -0.5f : cx > view_size.x - mx ? 0.5f : 0.0f;
  const float dy = cy < my ? -0.5f : cy > view_size.y - my ? 0.5f : 0.0f;
  if (dx != 0.0f || dy != 0.0f) {
    auto jump = [](float direction, float view, float applied, float p) {
      if (direction == 0.0f || p == 0.0f) return applied;
      // Lands on a whole cell: half of 200 plus offset 60 is 160, or 8 rows of 20. An axis without
      // a jump keeps its applied offset.
      return Trunc(RoundHalfAway((direction * view + applied) / p) * p);
    };
    SetScroll(SFloat2{jump(dx, view_size.x, a.x, pitch.x), jump(dy, view_size.y, a.y, pitch.y)});
    // The half-view jump may have pushed the cell out again.
    EnsureVisible(cell);
  }
  return !(scroll_requested == remembered);
}

SInt2 CMenu2::GetPageSize()
{
  // With both axes set explicitly, no validation is needed.
  if (page_size_setting.x > 0 && page_size_setting.y > 0) return page_size_setting;
  Validate();
  auto per_page = [](std::int32_t setting, float view, float p) {
    if (setting > 0) return setting;
    if (p == 0.0f) return 1;
    // Counts whole cells only, so a view of 110 with pitch 20 gives 5, and never less than 1 so
    // that paging still moves.
    return std::max(static_cast<std::int32_t>(view / p), 1);
  };
  return SInt2{per_page(page_size_setting.x, view_size.x, pitch.x),
               per_page(page_size_setting.y, view_size.y, pitch.y)};
}

// Pure arithmetic without a range check: a cell outside the grid gets the place it would have.
SFloatRect CMenu2::GetCellRect(Cell cell)
{
  Validate();
  const float left = x + (size.x - view_size.x) - scroll_applied.x + float(cell.column) * pitch.x;
  const float top = y + (size.y - view_size.y) - scroll_applied.y + float(cell.row) * pitch.y;
  return SFloatRect{left, top, left + pitch.x, top + pitch.y};
}

SFloatRect CMenu2::GetVisibleCellRect(Cell cell, SFloatRect* clipped, bool* visible)
{
  // Also validates, so visible_rect must not be read before this call.
  const SFloatRect r = GetCellRect(cell);
  if (clipped || visible) {
    const SFloatRect& v = visible_rect;
    auto clip = [](float value, float low, float high) { return std::max(std::min(value, high), low); };
    const SFloatRect c{clip(r.left, v.left, v.right), clip(r.top, v.top, v.bottom), clip(r.right, v.left, v.right),
                       clip(r.bottom, v.top, v.bottom)};
    if (clipped) *clipped = c;
    // A cell wholly outside collapses to zero width or height when clamped, and counts as not
    // visible. The returned rectangle itself is not clipped.
    if (visible) *visible = c.left < c.right && c.top < c.bottom;
  }
  return r;
}

// Returns a cell of the grid or a negative code in the column. Cells are tried before arrows and
// bars, and the right and bottom edges of the view are exclusive.
Cell CMenu2::HitTest(SFloat2 point, bool distinct_miss)
{
  if (settings::CursorAutoMove != 0 && PointerGlideTargetSet()) {
    // While a pointer glide has a target, positions are ignored, and a later pointer event is
    // forced so that the test is made again.
    GetRootWidgets().input.force_pointer_event = true;
    return Cell{kHitNothing, 0};
  }
  ValidateLayoutAndScroll();
  const SFloatRect& v = visible_rect;
  if (v.left <= point.x && point.x < v.right && v.top <= point.y && point.y < v.bottom) {
    const auto column =
        static_cast<unsigned>(static_cast<int>((point.x - first_visible_origin.x) / pitch.x) + first_visible.x);
    // With origin 100, pitch 20 and first row 3, a point at 145 is 2.25 rows down and hits row 5.
    const auto row =
        static_cast<unsigned>(static_cast<int>((point.y - first_visible_origin.y) / pitch.y) + first_visible.y);
    // The unsigned comparison also rejects negative indices. Space past the last column or row
    // falls through to the decorations.
    if (column < static_cast<unsigned>(grid_size.x) && row < static_cast<unsigned>(grid_size.y)) {
      const Cell cell{static_cast<int>(column), static_cast<int>(row)};
      if (!OnHitTest || OnHitTest(*this, cell, GetCellRect(cell), point)) return cell;
    }
  }
  // Arrow and bar placements must be current before they are tested.
  UpdateDecorations();
  for (int i = 0; i < 4; ++i) {
    SButtonSlot& b = buttons[i];
    if (button_visible[i] && b.appearance && b.appearance->HitTest(point.x, point.y, b.placement))
      return Cell{kHitArrow, i};
  }
  const bool bar_visible[2] = {vertical_bar_visible, horizontal_bar_visible};
  for (int i = 0; i < 2; ++i) {
    SScrollBarSlot& s = scroll_bars[i];
    if (!bar_visible[i] || !s.appearance) continue;
    // The thumb is tested before the track on either side of it, so it wins where they overlap.
    if (s.appearance->HitThumb(point.x, point.y, s.placement)) return Cell{kHitThumb, i};
    if (s.appearance->HitAfter(point.x, point.y, s.placement)) return Cell{kHitTrackAfter, i};
    if (s.appearance->HitBefore(point.x, point.y, s.placement)) return Cell{kHitTrackBefore, i};
  }
  return Cell{distinct_miss ? kHitMiss : kHitNothing, 0};
}

}  // namespace menu2
