#pragma once
// Keyboard and pad navigation over the title's items: one target per item
// that can be chosen, the four neighbours of each, and the keys that move
// between them or click.
#include <climits>
#include <cstdint>
#include <vector>

#include "platform/win_types.h"

struct cursor_target {
  POINT centre{};
  RECT rect{};
  int32_t key = 0;                                               // a key that selects the target directly, 0 none
  int32_t neighbours[4] = {INT_MAX, INT_MAX, INT_MAX, INT_MAX};  // left, up, right, down
};

// What a key asks of the pointer: nothing, a move to a target (a client
// point), or a click where it is.
struct cursor_action {
  enum kind_t { none, move, click_left, click_right, move_and_click } kind = none;
  POINT point{};
};

class CCursor {
 public:
  virtual ~CCursor() = default;

  // Rebuilds the targets from the choosable items' rectangles and the
  // decide values that name a page key, then finds the neighbours.
  void Rebuild(const std::vector<RECT>& rects, const std::vector<int32_t>& decide_values, int screen_width,
               int screen_height);
  // The key at the pointer (client coordinates).
  cursor_action OnKey(int32_t key, POINT pointer) const;

  std::vector<cursor_target> targets;
  bool wrap = false;
  int32_t keys[6] = {37, 38, 39, 40, 13, 27};  // left, up, right, down, decide, cancel

 private:
  void FindNeighbours(int screen_width, int screen_height);
  int32_t Nearest(POINT from, int direction, bool any_direction) const;
  static POINT TargetPoint(const cursor_target& target);
};
