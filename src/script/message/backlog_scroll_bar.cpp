/*
 * Places the bar's pieces, and turns a page number into a thumb position and a dragged thumb back
 * into a page. Follow has to run after a page change, because the thumb's resting place and the
 * dragged page are worked out from the range and position it stored. A drag is on while
 * drag_start_ holds something other than INT_MAX.
 */
#include "script/message/backlog_scroll_bar.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// How far beside the bar a dragging mouse still moves the thumb.
constexpr std::int32_t kDragReach = 426;

}  // namespace

std::optional<BacklogScrollGeometry> MakeBacklogScrollGeometry(std::int32_t y0, std::int32_t x1, std::int32_t y1,
                                                               std::int32_t picture_width, std::int32_t picture_height)
{
  if (picture_width < 2 || picture_height < 4) return std::nullopt;
  BacklogScrollGeometry g;
  const std::int32_t across = picture_width / 2;
  g.piece = picture_height / 2;
  g.cap = picture_height / 4;
  const std::int32_t left = x1 - across;
  g.up = RECT{left, y0, x1, y0 + g.piece};
  g.down = RECT{left, y1 - g.piece, x1, y1};
  g.track = RECT{left, y0 + g.piece, x1, y1 - g.piece};
  g.track_top = y0 + g.piece;
  // Two buttons and the thumb's own body take three pieces: 720 high with a 64-high picture leaves
  // 720 - 96 = 624.
  g.track_length = std::max(0, y1 - y0 - 3 * g.piece);
  return g;
}

void BacklogScrollBar::Follow(std::int64_t page, std::int64_t size, int slots)
{
  const std::int64_t last = std::max<std::int64_t>(size - slots, 0);
  up_shown_ = page > 0;
  down_shown_ = page < last;
  // At least 1, because ThumbTop divides by it even when the records all fit.
  range_ = std::max<std::int64_t>(size - slots, 1);
  position_ = std::min(std::max<std::int64_t>(page, 0), range_);
}

std::int32_t BacklogScrollBar::ThumbTop(const BacklogScrollGeometry& g) const
{
  if (dragging()) return std::clamp(drag_start_ + drag_offset_, g.track_top, g.track_top + g.track_length);
  return g.track_top + static_cast<std::int32_t>(g.track_length * position_ / range_);
}

RECT BacklogScrollBar::ThumbRect(const BacklogScrollGeometry& g) const
{
  const std::int32_t top = ThumbTop(g);
  return RECT{g.track.left, top - g.cap, g.track.right, top + g.piece + g.cap};
}

void BacklogScrollBar::StartDrag(const BacklogScrollGeometry& g, std::int32_t mouse_y)
{
  drag_start_ = ThumbTop(g);
  drag_mouse_y_ = mouse_y;
  drag_offset_ = 0;
}

std::optional<std::int64_t> BacklogScrollBar::Drag(const BacklogScrollGeometry& g, POINT mouse)
{
  if (!dragging() || mouse.x < g.track.left - kDragReach || mouse.x >= g.track.right + kDragReach) return std::nullopt;
  drag_offset_ = mouse.y - drag_mouse_y_;
  if (g.track_length <= 0) return position_;
  // The inverse of ThumbTop, not clamped here: with range 6 and length 624, 100 pixels below the
  // top give 0.96, so page 1.
  return std::llround(double(drag_offset_ + drag_start_ - g.track_top) * double(range_) / g.track_length);
}
