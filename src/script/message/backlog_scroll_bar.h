#pragma once
// The backlog view's scroll bar at the right edge of the screen: an up
// button at the top, a down button at the bottom and, in the track between
// them, a thumb with a cap above and below. Every piece is a quarter of one
// picture: the caps and the thumb in its upper half, the down and the up
// arrow in its lower half. The thumb follows the page, or the mouse while
// it is dragged.
#include <climits>
#include <cstdint>
#include <optional>

#include "platform/win_types.h"

// Where the pieces lie at the right edge x1 between y0 and y1 for a
// picture of width w and height h; nothing without a picture.
struct BacklogScrollGeometry {
  RECT up{}, down{};  // the buttons, w/2 x h/2
  RECT track{};       // between the buttons
  std::int32_t track_top = 0;
  std::int32_t track_length = 0;  // how far the thumb's top travels
  std::int32_t piece = 0;         // h/2: a button's and the thumb's height
  std::int32_t cap = 0;           // h/4
};
std::optional<BacklogScrollGeometry> MakeBacklogScrollGeometry(std::int32_t y0, std::int32_t x1, std::int32_t y1,
                                                               std::int32_t picture_width, std::int32_t picture_height);

class BacklogScrollBar {
 public:
  // After every page change: the buttons shown where the page can move,
  // the range and the position of the page among `size` records.
  void Follow(std::int64_t page, std::int64_t size, int slots);

  // The top of the thumb (its caps reach a cap's height beyond it).
  std::int32_t ThumbTop(const BacklogScrollGeometry& g) const;
  RECT ThumbRect(const BacklogScrollGeometry& g) const;

  bool dragging() const { return drag_start_ != INT_MAX; }
  void StartDrag(const BacklogScrollGeometry& g, std::int32_t mouse_y);
  // While the button is held: the page the thumb now points at, or none
  // when the mouse strayed too far from the bar to be followed.
  std::optional<std::int64_t> Drag(const BacklogScrollGeometry& g, POINT mouse);
  void EndDrag() { drag_start_ = INT_MAX; }

  bool up_shown() const { return up_shown_; }
  bool down_shown() const { return down_shown_; }
  std::int64_t range() const { return range_; }
  std::int64_t position() const { return position_; }

 private:
  bool up_shown_ = false, down_shown_ = false;
  std::int64_t range_ = 1, position_ = 0;
  std::int32_t drag_start_ = INT_MAX;  // the thumb's top when the drag began
  std::int32_t drag_mouse_y_ = 0;
  std::int32_t drag_offset_ = 0;
};
