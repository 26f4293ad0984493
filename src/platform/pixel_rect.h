#pragma once
// Pixel rectangles, right and bottom edges outside: overlap, cover,
// intersection, the smallest rectangle around two, area, and covering or
// cutting a list's overlaps.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/win_types.h"

inline bool rect_empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

inline bool rects_meet(const RECT& a, const RECT& b)
{
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

inline bool rect_covers(const RECT& outer, const RECT& inner)
{
  return outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

inline RECT rect_meet(const RECT& a, const RECT& b)
{
  return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
}

inline RECT rect_join(const RECT& a, const RECT& b)
{
  if (rect_empty(a)) return b;
  if (rect_empty(b)) return a;
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

inline int64_t rect_area(const RECT& r)
{
  return rect_empty(r) ? 0 : int64_t(r.right - r.left) * int64_t(r.bottom - r.top);
}

// The pixels the list's rectangles cover within (0, 0, width, height), as
// disjoint rectangles found on a grid of squares of `cell` pixels: the runs
// of covered cells along each row, a run going on down the rows below while
// they hold the same run, each shrunk to the box around what the pieces
// cover of its cells. A crowd of small pieces around a few
// places (the particles of a few effects) stays those few places, where
// joining overlapping pieces into the boxes around them chained into one
// box over all of them and the screen between.
void cover_with_cells(std::vector<RECT>& rects, LONG cell, LONG width, LONG height);

// Appends to `out` the pixels of `a` outside `b`, in at most four pieces:
// above, below, left and right of it.
inline void rect_minus(const RECT& a, const RECT& b, std::vector<RECT>& out)
{
  if (rect_empty(a)) return;
  if (!rects_meet(a, b)) {
    out.push_back(a);
    return;
  }
  if (a.top < b.top) out.push_back(RECT{a.left, a.top, a.right, b.top});
  if (b.bottom < a.bottom) out.push_back(RECT{a.left, b.bottom, a.right, a.bottom});
  const LONG top = std::max(a.top, b.top), bottom = std::min(a.bottom, b.bottom);
  if (a.left < b.left) out.push_back(RECT{a.left, top, b.left, bottom});
  if (b.right < a.right) out.push_back(RECT{b.right, top, a.right, bottom});
}

// Cuts the list's rectangles so that no two overlap: each keeps only what
// the ones before it leave uncovered, in at most four pieces per overlap.
// Unlike joining, two overlapping small things do not become the box
// around both.
inline void make_rects_disjoint(std::vector<RECT>& rects)
{
  std::vector<RECT> out, pieces, rest;
  for (const RECT& r : rects) {
    if (rect_empty(r)) continue;
    pieces.assign(1, r);
    for (size_t k = 0; k < out.size() && !pieces.empty(); ++k) {
      const RECT& o = out[k];
      rest.clear();
      for (const RECT& p : pieces) rect_minus(p, o, rest);
      pieces.swap(rest);
    }
    out.insert(out.end(), pieces.begin(), pieces.end());
  }
  rects.swap(out);
}
