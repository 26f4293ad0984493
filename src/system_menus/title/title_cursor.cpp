/*
 * Turns keys into pointer actions over a set of rectangles. Rebuild stores one target per
 * rectangle and works out its four neighbours ahead of time, so OnKey can follow a link from the
 * target under the pointer and searches by distance only when the pointer is on none. Neighbours
 * are indices into targets, so a change of the rectangles or of wrap needs another Rebuild. OnKey
 * moves nothing itself; the caller carries out the action it returns.
 */
#include "system_menus/title/title_cursor.h"

namespace {

constexpr int32_t kPageUpKey = 33;
constexpr int32_t kPageDownKey = 34;

// Whether `to` lies strictly on side d (0 left, 1 up, 2 right, 3 down) of `from`.
bool on_side(POINT from, POINT to, int d)
{
  switch (d) {
    case 0:
      return to.x < from.x;
    case 1:
      return to.y < from.y;
    case 2:
      return to.x > from.x;
    default:
      return to.y > from.y;
  }
}

// Vertical moves need a horizontal overlap and the other way round.
bool overlaps_across(const RECT& a, const RECT& b, int d)
{
  if (d == 1 || d == 3) return a.left < b.right && b.left < a.right;
  return a.top < b.bottom && b.top < a.bottom;
}

int64_t squared_distance(POINT a, POINT b)
{
  const int64_t dx = int64_t(a.x) - b.x, dy = int64_t(a.y) - b.y;
  return dx * dx + dy * dy;
}

bool inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

}  // namespace

void CCursor::Rebuild(const std::vector<RECT>& rects, const std::vector<int32_t>& decide_values, int screen_width,
                      int screen_height)
{
  targets.clear();
  for (std::size_t i = 0; i < rects.size(); ++i) {
    cursor_target t;
    t.rect = rects[i];
    t.centre = {(t.rect.left + t.rect.right) / 2, (t.rect.top + t.rect.bottom) / 2};
    const int32_t value = i < decide_values.size() ? decide_values[i] : -1;
    // An item with decide value 1001 answers to key 33 (page up) from anywhere on the screen; a
    // missing value reads as -1 and gives no key.
    t.key = value == 1001 ? kPageUpKey : value == 1002 ? kPageDownKey : 0;
    targets.push_back(t);
  }
  FindNeighbours(screen_width, screen_height);
}

void CCursor::FindNeighbours(int screen_width, int screen_height)
{
  for (std::size_t i = 0; i < targets.size(); ++i) {
    cursor_target& t = targets[i];
    for (int d = 0; d < 4; ++d) {
      int32_t best_overlap = -1, best_any = -1;
      int64_t overlap_distance = 0, any_distance = 0;
      for (std::size_t j = 0; j < targets.size(); ++j) {
        if (j == i) continue;
        POINT c = targets[j].centre;
        // Wrapping moves a candidate on the wrong side one screen further: going right from x 1200
        // on a 1280 wide screen, a target at 100 counts as 1380, a distance of 180.
        if (wrap && !on_side(t.centre, c, d)) {
          if (d == 0) c.x -= screen_width;
          if (d == 2) c.x += screen_width;
          if (d == 1) c.y -= screen_height;
          if (d == 3) c.y += screen_height;
        }
        if (!on_side(t.centre, c, d)) continue;
        const int64_t distance = squared_distance(t.centre, c);
        if (best_any < 0 || distance < any_distance) best_any = static_cast<int32_t>(j), any_distance = distance;
        if (overlaps_across(t.rect, targets[j].rect, d) && (best_overlap < 0 || distance < overlap_distance))
          best_overlap = static_cast<int32_t>(j), overlap_distance = distance;
      }
      // An overlapping target wins even over a nearer one that lies diagonally. With no candidate
      // the target is its own neighbour, so the stored index is valid.
      const int32_t chosen = best_overlap >= 0 ? best_overlap : best_any;
      t.neighbours[d] = chosen >= 0 ? chosen : static_cast<int32_t>(i);
    }
  }
}

int32_t CCursor::Nearest(POINT from, int direction, bool any_direction) const
{
  int32_t best = -1;
  int64_t best_distance = 0;
  for (std::size_t j = 0; j < targets.size(); ++j) {
    if (!any_direction && !on_side(from, targets[j].centre, direction)) continue;
    const int64_t distance = squared_distance(from, targets[j].centre);
    if (best < 0 || distance < best_distance) best = static_cast<int32_t>(j), best_distance = distance;
  }
  return best;
}

POINT CCursor::TargetPoint(const cursor_target& target)
{
  // The bottom edge is exclusive in inside(), so one less keeps the pointer on the target for the
  // next key.
  return {(target.rect.left + target.rect.right) / 2, target.rect.bottom - 1};
}

cursor_action CCursor::OnKey(int32_t key, POINT pointer) const
{
  if (targets.empty()) return {};
  // Direct keys are tried before the configurable ones and win when both use the same code.
  for (const cursor_target& t : targets)
    if (t.key != 0 && t.key == key) return {cursor_action::move_and_click, TargetPoint(t)};
  if (key == keys[4]) return {cursor_action::click_left, pointer};
  if (key == keys[5]) return {cursor_action::click_right, pointer};
  for (int d = 0; d < 4; ++d) {
    if (key != keys[d]) continue;
    int32_t next = INT_MAX;
    for (const cursor_target& t : targets) {
      if (inside(t.rect, pointer)) {
        next = t.neighbours[d];
        break;
      }
    }
    if (next == INT_MAX) next = Nearest(pointer, d, false);
    // Nothing lies that way, so the nearest target in any direction is taken; targets is not empty
    // here, which makes the index valid.
    if (next < 0) next = Nearest(pointer, d, true);
    return {cursor_action::move, TargetPoint(targets[next])};
  }
  return {};
}
