/*
 * Picks a back-buffer size from the primary display's modes and remembers it until the desktop
 * size changes. The caching entry point gathers the modes from SDL and passes them to a chooser
 * that depends on its arguments alone. The chooser drops unsuitable sizes, narrows the rest to
 * scales near a half step, then to the largest whole scale, and takes the least spill. Whenever
 * nothing qualifies, the answer is 1280x720.
 */
#include "shell/desktop_size.h"

#include <SDL_video.h>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <set>

namespace {

// For 2560x1600, `scale` is min(2.0, 2.22) = 2.0, `whole` is 2 and `spill` is 4096000 / 3686400 =
// 1.11, the mode's area over that of the scaled 16:9 picture. An exact 16:9 mode has a spill of 1.
struct candidate {
  display_size size;
  double scale;
  double whole;
  double spill;
};

// The modes' 8-byte form compared as memcmp compares it: the low byte of
// the width decides first.
struct memcmp_order {
  bool operator()(const display_size& a, const display_size& b) const
  {
    uint8_t x[8], y[8];
    for (int i = 0; i < 4; ++i) {
      x[i] = uint8_t(uint32_t(a.width) >> (8 * i));
      x[4 + i] = uint8_t(uint32_t(a.height) >> (8 * i));
      y[i] = uint8_t(uint32_t(b.width) >> (8 * i));
      y[4 + i] = uint8_t(uint32_t(b.height) >> (8 * i));
    }
    return std::memcmp(x, y, 8) < 0;
  }
};

// Moves the passing candidates to the front, exchanging from both ends (not
// order-keeping), and returns how many passed.
template <class Test>
size_t partition_front(std::vector<candidate>& list, Test passes)
{
  // Everything before `front` has passed and everything from `back` on has failed; the two meet at
  // the count. If nothing passes, no element moves.
  size_t front = 0, back = list.size();
  for (;;) {
    while (front < back && passes(list[front])) ++front;
    while (front < back && !passes(list[back - 1])) --back;
    if (front >= back) return front;
    std::swap(list[front], list[back - 1]);
    ++front;
    --back;
  }
}

}  // namespace

display_size choose_desktop_size(display_size screen, const std::vector<display_size>& modes)
{
  display_size result{1280, 720};
  if (screen.width < 2560) return result;
  const std::set<display_size, memcmp_order> distinct(modes.begin(), modes.end());
  std::vector<candidate> list;
  for (const display_size& m : distinct) {
    // Both sides must be strictly smaller than the screen, so the desktop's own size is not a
    // candidate.
    if (m.width < 1281 || m.width >= screen.width || m.height >= screen.height) continue;
    candidate c{m, std::min(m.width / 1280.0, m.height / 720.0), 0.0, 0.0};
    // The added 0.1 lets a mode just short of a step count as that step: 1.92 gives 2, 1.85 gives
    // 1 and is dropped.
    c.whole = std::floor(c.scale + 0.1);
    c.spill = (double(m.width) * m.height) / std::max(DBL_EPSILON, (c.scale * 1280) * (c.scale * 720));
    if (c.whole >= 2) list.push_back(c);
  }
  // Widens the tolerance until something passes. A scale of 2.13 lies 0.13 from 2.0 and passes at
  // the third step, 0.15. No scale is further than 0.25 from a half step, so only an empty list
  // runs through all the steps.
  for (int step = 1; step <= 10; ++step) {
    const double tolerance = 0.05 * step;
    const size_t passing = partition_front(list, [tolerance](const candidate& c) {
      return std::fabs(std::round(2 * c.scale) / 2 - c.scale) <= tolerance;
    });
    if (passing > 0) {
      list.resize(passing);
      break;
    }
  }
  if (list.empty()) return result;
  double largest = 0;
  for (const candidate& c : list) largest = std::max(largest, c.whole);
  list.resize(partition_front(list, [largest](const candidate& c) { return c.whole >= largest; }));
  const candidate* best = &list.front();
  // The strict comparison keeps the earlier of two equal spills, so the set's order and the
  // exchanges in `partition_front` decide ties.
  for (const candidate& c : list)
    if (c.spill < best->spill) best = &c;
  return best->size;
}

display_size GetDesktopSize()
{
  // No desktop has this size, so the first successful query always computes.
  static display_size last_screen{-1, -1};
  static display_size last_result{1280, 720};
  SDL_DisplayMode desktop;
  if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) return last_result;
  const display_size screen{desktop.w, desktop.h};
  if (screen == last_screen) return last_result;
  std::vector<display_size> modes;
  // SDL reports failure as a negative count; the loop is then skipped and the chooser gets an
  // empty list.
  const int count = std::min(SDL_GetNumDisplayModes(0), 1000);
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode mode;
    if (SDL_GetDisplayMode(0, i, &mode) != 0) break;
    modes.push_back({mode.w, mode.h});
  }
  last_screen = screen;
  last_result = choose_desktop_size(screen, modes);
  return last_result;
}
