/*
 * Moves the cursor by listing target cells in order of preference and taking the first one that
 * TryMoveTo accepts. MoveVertical and MoveHorizontal choose the direction from the sign and decide
 * between the plain moves, which clamp at the ends, and the loop moves, which continue from the
 * opposite end. TryMoveTo changes cursor, scroll and pointer together. The results say whether the
 * cursor changed, not whether a cell was found.
 */
#include "menu_toolkit/list_menu.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace menu2 {

namespace {

// One candidate of a move: a cell and the scroll to the far end after a wrap.
struct SCandidate {
  Cell cell;
  // 1 scrolls to the end of the list, 2 to its top, and -1 leaves the scroll alone.
  int end_scroll;
};

// Candidates along one axis: first `first`, then from `from` stepping by
// `step` up to and including `to` (none when the range runs the wrong way).
template <class Add>
void Range(int from, int to, int step, Add&& add)
{
  // Only the sign of the step matters: it picks the direction, and each round advances by one.
  if (step > 0)
    for (int i = from; i <= to; ++i) add(i);
  else
    for (int i = from; i >= to; --i) add(i);
}

}  // namespace

CMenu2::SMoveResult CMenu2::TryMoveTo(Cell cell, bool warp, bool keep_place, int end_scroll)
{
  const int rows = GetRowNum();
  // The unsigned comparison rejects negative and too large columns at once, since -1 becomes a
  // huge number. Callers rely on this and pass candidates outside the list.
  if (static_cast<unsigned>(cell.column) >= static_cast<unsigned>(GetColumnNum())) return {false, false};
  // An empty list still accepts row 0, so the cursor has a valid resting place.
  if (rows == 0 ? cell.row != 0 : static_cast<unsigned>(cell.row) >= static_cast<unsigned>(rows)) return {false, false};
  const CMenu2Item* item = GetItem(cell);
  if (item && (item->flags & kItemSkipped)) return {false, false};
  bool changed;
  if (!keep_place) {
    changed = UpdateCursor(cell, false);
  } else {
    // Scroll and cursor are read before UpdateCursor changes them. Going from row 5 to 8 with a
    // pitch of 20 turns a scroll of 40 into 100, and the cursor stays 60 below the top of the
    // view.
    const SFloat2 s = GetScroll();
    const Cell c = GetCursor();
    changed = UpdateCursor(cell, false);
    SetScroll(s.x + float(cell.column - c.column) * pitch.x, s.y + float(cell.row - c.row) * pitch.y);
  }
  // After a wrap the view goes to the far end first, so skipped items beyond the new cell can
  // show; EnsureVisible then has the last word for the cursor.
  if (end_scroll == 1)
    SetScroll(scroll_requested.x, float(static_cast<unsigned>(GetItemCount() - 1)) * pitch.y);
  else if (end_scroll == 2)
    SetScroll(scroll_requested.x, 0.0f);
  EnsureVisible(GetCursor());
  // The pointer comes last because its position is derived from the final scroll.
  if (warp) MovePointerToCursor(true, true);
  return {true, changed};
}

template <class Candidates>
bool CMenu2::TryCandidates(Candidates&& candidates, bool warp, bool keep_place)
{
  for (const SCandidate& c : candidates) {
    const SMoveResult r = TryMoveTo(c.cell, warp, keep_place, c.end_scroll);
    // The search ends at the first accepted cell, even if the cursor was already there; that case
    // returns false.
    if (r.found) return r.changed;
  }
  return false;
}

// Tries the clamped target, then the cells beyond it, then those between it and the cursor. From
// column 5 with n = 2 the order is 3, 2, 1, 0, 4, so a skipped target sends the cursor further on
// before it settles for less.
bool CMenu2::MoveLeft(int n, bool warp, bool keep, bool edge)
{
  if (n < 0) return MoveRight(-n, warp, keep, edge);
  if (n == 0) return false;
  const Cell c = GetCursor();
  std::vector<SCandidate> list{{{std::max(c.column - n, 0), c.row}, -1}};
  auto add = [&](int col) { list.push_back({{col, c.row}, -1}); };
  if (c.column - n > 0) Range(c.column - n - 1, 0, -1, add);
  Range(c.column - n + 1, c.column - 1, 1, add);
  return TryCandidates(list, warp, keep);
}

// Mirrors MoveLeft: from column 1 with n = 3 and six columns the order is 4, 5, 3, 2.
bool CMenu2::MoveRight(int n, bool warp, bool keep, bool edge)
{
  if (n < 0) return MoveLeft(-n, warp, keep, edge);
  if (n == 0) return false;
  const Cell c = GetCursor();
  const int C = GetColumnNum();
  std::vector<SCandidate> list{{{std::min(c.column + n, C - 1), c.row}, -1}};
  auto add = [&](int col) { list.push_back({{col, c.row}, -1}); };
  Range(c.column + n + 1, C - 1, 1, add);
  Range(c.column + n - 1, c.column + 1, -1, add);
  return TryCandidates(list, warp, keep);
}

bool CMenu2::MoveUp(int n, bool warp, bool keep, bool edge)
{
  if (n < 0) return MoveDown(-n, warp, keep, edge);
  if (n == 0) return false;
  const Cell c = GetCursor();
  std::vector<SCandidate> list{{{c.column, std::max(c.row - n, 0)}, -1}};
  auto add = [&](int row) { list.push_back({{c.column, row}, -1}); };
  if (c.row - n > 0) Range(c.row - n - 1, 0, -1, add);
  Range(c.row - n + 1, c.row - 1, 1, add);
  if (TryCandidates(list, warp, keep)) return true;
  // Reached when the cursor did not change. The view may still scroll, but the result stays false.
  if (edge) EdgeScroll(true, warp);
  return false;
}

bool CMenu2::MoveDown(int n, bool warp, bool keep, bool edge)
{
  if (n < 0) return MoveUp(-n, warp, keep, edge);
  if (n == 0) return false;
  const Cell c = GetCursor();
  const int R = GetRowNum();
  std::vector<SCandidate> list{{{c.column, std::min(c.row + n, R - 1)}, -1}};
  auto add = [&](int row) { list.push_back({{c.column, row}, -1}); };
  Range(c.row + n + 1, R - 1, 1, add);
  Range(c.row + n - 1, c.row + 1, -1, add);
  // On the last row the clamped target is the current cell, which is found but unchanged, so this
  // also leads to EdgeScroll.
  if (TryCandidates(list, warp, keep)) return true;
  if (edge) EdgeScroll(false, warp);
  return false;
}

// Headings (skipped items) beyond the last selectable row are scrolled into
// view when the cursor cannot go further.
bool CMenu2::EdgeScroll(bool upwards, bool warp)
{
  const Cell c = GetCursor();
  const int saved = current_column;
  // The lookups and scrolling below run with the cursor's column as the current one; the old value
  // is put back before returning.
  current_column = c.column;
  const int count = GetItemCount();
  // Stays true when there are no rows beyond the cursor, so the last row also scrolls to the end.
  // A missing item counts as not skipped and prevents the scroll.
  bool all_skipped = true;
  if (upwards) {
    for (int r = 0; r < c.row && all_skipped; ++r) {
      const CMenu2Item* item = FindItem({c.column, r});
      all_skipped = item && (item->flags & kItemSkipped);
    }
  } else {
    for (int r = c.row + 1; r < count && all_skipped; ++r) {
      const CMenu2Item* item = FindItem({c.column, r});
      all_skipped = item && (item->flags & kItemSkipped);
    }
  }
  const bool scroll = upwards ? GetScroll().y > 0.0f && all_skipped : all_skipped;
  if (scroll) {
    SetScroll(scroll_requested.x, upwards ? 0.0f : float(count - 1) * pitch.y);
    EnsureVisible(GetCursor());
    if (warp) MovePointerToCursor(true, true);
  }
  current_column = saved;
  return false;
}

// The first target is not clamped, so one outside the list is refused and the search goes on from
// the last column down to the one right of the cursor. From column 1 of four, n = 3 gives -2, then
// 3, then 2: overshooting lands at the end and is not counted round.
bool CMenu2::MoveLeftLoop(int n, bool warp, bool keep, bool edge)
{
  if (!loop_x) return MoveLeft(n, warp, keep, edge);
  if (n < 0) return MoveRightLoop(-n, warp, keep, edge);
  if (n == 0) return false;
  const Cell c = GetCursor();
  std::vector<SCandidate> list{{{c.column - n, c.row}, -1}};
  auto add = [&](int col) { list.push_back({{col, c.row}, -1}); };
  Range(c.column - n - 1, 0, -1, add);
  Range(GetColumnNum() - 1, c.column + 1, -1, add);
  return TryCandidates(list, warp, keep);
}

bool CMenu2::MoveRightLoop(int n, bool warp, bool keep, bool edge)
{
  if (!loop_x) return MoveRight(n, warp, keep, edge);
  if (n < 0) return MoveLeftLoop(-n, warp, keep, edge);
  if (n == 0) return false;
  const Cell c = GetCursor();
  std::vector<SCandidate> list{{{c.column + n, c.row}, -1}};
  auto add = [&](int col) { list.push_back({{col, c.row}, -1}); };
  Range(c.column + n + 1, GetColumnNum() - 1, 1, add);
  Range(0, c.column - 1, 1, add);
  return TryCandidates(list, warp, keep);
}

// Rows reached by wrapping carry end_scroll 1, which shows the end of the list; rows above the
// cursor leave the scroll to EnsureVisible.
bool CMenu2::MoveUpLoop(int n, bool warp, bool keep, bool edge)
{
  if (!loop_y) return MoveUp(n, warp, keep, edge);
  if (n < 0) return MoveDownLoop(-n, warp, keep, edge);
  if (n == 0) return false;
  const Cell c = GetCursor();
  std::vector<SCandidate> list{{{c.column, c.row - n}, -1}};
  Range(c.row - n - 1, 0, -1, [&](int row) { list.push_back({{c.column, row}, -1}); });
  Range(GetRowNum() - 1, c.row + 1, -1, [&](int row) { list.push_back({{c.column, row}, 1}); });
  return TryCandidates(list, warp, keep);
}

// Wrapped rows carry 2 here, so headings above the first selectable row come into view.
bool CMenu2::MoveDownLoop(int n, bool warp, bool keep, bool edge)
{
  if (!loop_y) return MoveDown(n, warp, keep, edge);
  if (n < 0) return MoveUpLoop(-n, warp, keep, edge);
  if (n == 0) return false;
  const Cell c = GetCursor();
  std::vector<SCandidate> list{{{c.column, c.row + n}, -1}};
  Range(c.row + n + 1, GetRowNum() - 1, 1, [&](int row) { list.push_back({{c.column, row}, -1}); });
  Range(0, c.row - 1, 1, [&](int row) { list.push_back({{c.column, row}, 2}); });
  return TryCandidates(list, warp, keep);
}

bool CMenu2::MoveHorizontal(int n, bool keep, bool allow_wrap, bool warp, bool edge)
{
  const int m = std::abs(n);
  if (allow_wrap && loop_y) return n < 0 ? MoveLeftLoop(m, warp, keep, edge) : MoveRightLoop(m, warp, keep, edge);
  return n < 0 ? MoveLeft(m, warp, keep, edge) : MoveRight(m, warp, keep, edge);
}

// The sign is turned into a direction and a positive distance. Without permission to wrap, or with
// loop_y off, the move clamps at the ends.
bool CMenu2::MoveVertical(int n, bool keep, bool allow_wrap, bool warp, bool edge)
{
  const int m = std::abs(n);
  if (allow_wrap && loop_y) return n < 0 ? MoveUpLoop(m, warp, keep, edge) : MoveDownLoop(m, warp, keep, edge);
  return n < 0 ? MoveUp(m, warp, keep, edge) : MoveDown(m, warp, keep, edge);
}

}  // namespace menu2
