/*
 * Shrinks a client size to the work area less the frame, and shifts its corner so that the framed
 * window stays inside.
 */
#include "shell/window_fit.h"

#include <algorithm>
#include <cstdint>

SIZE FitClientSize(SIZE wanted, const RECT& work, const window_frame_t& frame)
{
  const LONG room_w = work.right - work.left - frame.left - frame.right;
  const LONG room_h = work.bottom - work.top - frame.top - frame.bottom;
  if (wanted.cx <= 0 || wanted.cy <= 0 || room_w <= 0 || room_h <= 0) return wanted;
  // Wanted 1920x1080 in a room of 1600x1000: 1728000 <= 1920000, so width decides and the result
  // is 1600x900.
  if (wanted.cx <= room_w && wanted.cy <= room_h) return wanted;
  // The narrower room decides; the other side follows the shape, rounded
  // down so that it never spills over.
  if (int64_t(room_w) * wanted.cy <= int64_t(room_h) * wanted.cx)
    return SIZE{room_w, LONG(int64_t(room_w) * wanted.cy / wanted.cx)};
  return SIZE{LONG(int64_t(room_h) * wanted.cx / wanted.cy), room_h};
}

POINT KeepInWorkArea(POINT start, SIZE client, const RECT& work, const window_frame_t& frame)
{
  const LONG min_x = work.left + frame.left, min_y = work.top + frame.top;
  const LONG max_x = work.right - frame.right - client.cx, max_y = work.bottom - frame.bottom - client.cy;
  // The maximum is applied last, so the top-left limit wins when max is below min.
  return POINT{std::max(min_x, std::min(start.x, max_x)), std::max(min_y, std::min(start.y, max_y))};
}
