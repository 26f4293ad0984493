/*
 * Decides which scroll bars and arrow buttons are shown and places them, with the frame, around
 * the cells. UpdateDecorations validates the geometry, handles the frame first because its scale
 * applies to the rest, then works out visibility, bars and arrows. Bars come before arrows, since
 * the thickness of a visible bar pushes arrows aside. The dirty bits are read throughout and
 * cleared at the end, and placements are rounded to whole pixels.
 */
#include "menu_toolkit/frame_resources.h"
#include "menu_toolkit/list_menu.h"

#include <algorithm>
#include <cmath>

namespace menu2 {

namespace {

// A throwaway placement for measuring an appearance at a given scale, so the slot's own placement
// is not touched.
SAppearanceParam AtOrigin(float scale)
{
  SAppearanceParam p;
  p.scale = scale;
  return p;
}

// Moves a placement, dropping its cached transform when anything changed.
void Place(SAppearanceParam& p, float px, float py, float scale)
{
  // An unchanged placement keeps its transform. Writing x, y or scale directly would leave a stale
  // one behind.
  if (p.x == px && p.y == py && p.scale == scale) return;
  p.x = px;
  p.y = py;
  p.scale = scale;
  p.transform = nullptr;
}

// Sets the bar's length, range 0..1000, thumb fraction and position.
void ConfigureBar(CScrollBarAppearance& appearance, float length, float fraction, float applied, float range)
{
  // Length, range and thumb exist only on the standard kind of bar. Another kind is still placed
  // but not configured.
  auto* bar = dynamic_cast<CStandardScrollBarAppearance*>(&appearance);
  if (!bar) return;
  SetAndMark(bar->length, length, bar->dirty);
  SetAndMark(bar->minimum, 0, bar->dirty);
  SetAndMark(bar->maximum, 1000, bar->dirty);
  SetAndMark(bar->fraction, std::clamp(fraction, 0.0f, 1.0f), bar->dirty);
  // Maps the offset to 0..1000: 150 of a range of 600 gives 250. An empty range gives 0 and avoids
  // the division.
  const auto position = range > 0.0f ? static_cast<std::int32_t>(applied * 1000.0f / range) : 0;
  // Snapping comes after the scroll clamp, so the offset can pass the range: 220 of 210 gives
  // 1047, which is cut to 1000.
  SetAndMark(bar->position, std::clamp(position, 0, 1000), bar->dirty);
}

}  // namespace

void CMenu2::UpdateDecorations()
{
  // Sizes, offsets and the scroll flags used below must be current first.
  Validate();
  if (Marked(kDirtyFrame)) {
    flags &= ~kDirtyFrame;
    float scale = frame ? frame->scale : 1.0f;
    if (frame_shown && frame) {
      frame->SetSize(size.x, size.y);
      Place(frame_placement, RoundHalfAway(x), RoundHalfAway(y), frame_placement.scale);
      // Read again after SetSize, so a scale altered by resizing is the one used.
      scale = frame->scale;
    }
    if (scale != decoration_scale) {
      decoration_scale = scale;
      // Bars and arrows depend on the scale, so all of them are redone. This must happen before
      // the early return below.
      Mark(kDirtyDecorations);
    }
  }
  if (!Marked(kDirtyDecorations)) return;

  bool any_items = std::any_of(columns.begin(), columns.end(), [](const CMenu2Column& c) { return !c.items.empty(); });
  const bool has_rows = view_size.y > 0.0f && any_items;
  // A menu without items can still scroll sideways if it has more than one column, since the
  // headers may overflow.
  const bool has_columns = view_size.x > 0.0f && (has_rows || GetColumnNum() > 1);
  vertical_bar_visible = scroll_bars_shown && has_rows && vertical_scroll_possible;
  horizontal_bar_visible = scroll_bars_shown && has_columns && horizontal_scroll_possible;
  bool* b = button_visible;
  if (IsInActiveGroup() && arrow_buttons_shown) {
    // Less than one pixel left to scroll counts as the end. With content 500, view 300 and offset
    // 200, left shows and right does not.
    b[1] = has_columns && horizontal_scroll_possible && scroll_applied.x >= 1.0f;
    b[3] = has_columns && horizontal_scroll_possible && content_size.x - view_size.x - scroll_applied.x >= 1.0f;
    b[0] = has_rows && vertical_scroll_possible && scroll_applied.y >= 1.0f;
    b[2] = has_rows && vertical_scroll_possible && content_size.y - view_size.y - scroll_applied.y >= 1.0f;
    // When looping, the end is no barrier, so the arrow that would be hidden appears as well.
    if (loop_x) b[1] = b[3] = b[1] || b[3];
    if (loop_y) b[0] = b[2] = b[0] || b[2];
  } else {
    std::fill(b, b + 4, false);
  }

  const float s = decoration_scale;
  float half_vertical = 0.0f, half_horizontal = 0.0f;
  // All decoration bits except the up button's, the one arrow whose place does not depend on a
  // bar.
  if (Marked(0xe30)) {
    PlaceScrollBars(s);
    if (vertical_bar_visible && scroll_bars[0].appearance) {
      SAppearanceParam origin = AtOrigin(s);
      const SFloatRect a = scroll_bars[0].appearance->GetBarArea(origin);
      half_vertical = (a.right - a.left) * 0.5f;
    }
    if (horizontal_bar_visible && scroll_bars[1].appearance) {
      SAppearanceParam origin = AtOrigin(s);
      const SFloatRect a = scroll_bars[1].appearance->GetBarArea(origin);
      half_horizontal = (a.bottom - a.top) * 0.5f;
    }
  }
  // The offsets come from the main frame and are scaled; a and c are the middles of the menu's
  // sides.
  if (std::any_of(b, b + 4, [](bool v) { return v; })) {
    const SMainFrame& m = GetMainFrame();
    const float a = std::trunc(size.x * 0.5f), c = std::trunc(size.y * 0.5f);
    const float ox[4] = {float(m.up_x), float(m.left_x), float(m.down_x), float(m.right_x)};
    const float oy[4] = {float(m.up_y), float(m.left_y), float(m.down_y), float(m.right_y)};
    const std::uint32_t bits[4] = {kDirtyUpButton, kDirtyLeftButton, kDirtyDownButton, kDirtyRightButton};
    for (int i = 0; i < 4; ++i) {
      SButtonSlot& slot = buttons[i];
      // Visibility is computed for all arrows, but only marked ones are placed. An arrow that
      // becomes visible therefore needs its own bit set in the same update.
      if (!b[i] || !Marked(bits[i]) || !slot.appearance) continue;
      SAppearanceParam origin = AtOrigin(s);
      const SFloatRect area = slot.appearance->GetArea(origin);
      const float bw = area.right - area.left, bh = area.bottom - area.top;
      const float bx = x + slot.extra.x + ox[i] * s, by = y + slot.extra.y + oy[i] * s;
      float px = 0, py = 0;
      switch (i) {
        case 0:
          px = bx + a;
          py = by - bh * 0.5f;
          break;
        case 1:
          px = bx - bw * 0.5f + half_vertical;
          py = by + c;
          break;
        case 2:
          px = bx + a;
          py = size.y + by + bh * 0.5f + half_horizontal;
          break;
        default:
          // With width 300, an arrow 16 wide and a bar 10 thick, the arrow lands at bx + 300 + 8 +
          // 5 = bx + 313.
          px = size.x + bx + bw * 0.5f + half_vertical;
          py = by + c;
          break;
      }
      Place(slot.placement, RoundHalfAway(px), RoundHalfAway(py), s);
      if (slot.appearance->dirty) slot.appearance->Build();
    }
  }
  // Cleared last because the steps above test single bits.
  flags &= ~kDirtyDecorations;
}

void CMenu2::PlaceScrollBars(float s)
{
  const SMainFrame& m = GetMainFrame();
  // The header height and the fixed column width. Both bars begin past them, alongside the
  // scrolling cells.
  const float hh = size.y - view_size.y, f = size.x - view_size.x;
  SScrollBarSlot& v = scroll_bars[0];
  if (vertical_bar_visible && v.appearance && Marked(kDirtyVerticalBar | kDirtyDownButton)) {
    SAppearanceParam origin = AtOrigin(s);
    const SFloatRect area = v.appearance->GetBarArea(origin);
    const float t = area.right - area.left;
    // The arrow bits in the outer test can move a bar, but only its own bit changes length or
    // thumb. The length is in unscaled units: height 220, header 20, thickness 10 and scale 2 give
    // 95. A view of 200 over content of 800 gives a thumb of 0.25.
    if (Marked(kDirtyVerticalBar))
      ConfigureBar(*v.appearance, std::trunc((size.y - hh - t) / s), view_size.y / content_size.y, scroll_applied.y,
                   content_size.y - view_size.y);
    float bx = float(m.scroll_across) * s + size.x + t;
    // Mirrors across the menu: with width 300, a bar at 312 goes to -12, the same distance outside
    // the left edge.
    if (mirror_vertical_bar) bx = size.x - bx;
    Place(v.placement, RoundHalfAway(bx + x + v.extra.x + 0.5f),
          RoundHalfAway(float(m.scroll_along) * s + hh + std::trunc(t * 0.5f) + y + v.extra.y), s);
    if (v.appearance->dirty) v.appearance->Build();
  }
  SScrollBarSlot& h = scroll_bars[1];
  if (horizontal_bar_visible && h.appearance && Marked(kDirtyHorizontalBar | kDirtyLeftButton | kDirtyRightButton)) {
    SAppearanceParam origin = AtOrigin(s);
    const SFloatRect area = h.appearance->GetBarArea(origin);
    const float t = area.bottom - area.top;
    if (Marked(kDirtyHorizontalBar))
      ConfigureBar(*h.appearance, std::trunc((view_size.x - t) / s), view_size.x / content_size.x, scroll_applied.x,
                   content_size.x - view_size.x);
    float by = float(m.scroll_across) * s + size.y + t;
    // The same mirroring from the bottom edge to the top.
    if (mirror_horizontal_bar) by = size.y - by;
    Place(h.placement, RoundHalfAway(float(m.scroll_along) * s + f + std::trunc(t * 0.5f) + x + h.extra.x),
          RoundHalfAway(by + y + h.extra.y + 0.5f), s);
    if (h.appearance->dirty) h.appearance->Build();
  }
}

}  // namespace menu2
