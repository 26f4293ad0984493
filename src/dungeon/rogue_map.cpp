/*
 * Builds a floor as a coarse grid of blocks and then paints it as tiles. create_from resets the
 * outcome generator and runs SplitRect, SetPass and SetTip in that order, since each reads what
 * the one before left in the map. SplitRect makes blocks solid, open or part of a room, SetPass
 * settles the passages between them, and SetTip turns both into room rectangles and corridors. The
 * label field of the blocks is scratch space shared by flood fill, path search and distances, so
 * it holds only until the next of these runs. Adding, dropping or reordering a draw changes the
 * floor a seed gives.
 */
#include "dungeon/rogue_map.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <stdexcept>

#include "dungeon/floor_random.h"
#include "dungeon/room_records.h"
#include "dungeon/room_tables.h"
#include "dungeon/single_room_size.h"
#include "foundation/log.h"

namespace ROGUE {
namespace {

// Indexed by side_index (left, up, right, down) with y growing downwards; both tables must keep
// that order because the sides of a block use the same indexes.
constexpr int step_x[4] = {-1, 0, 1, 0};
constexpr int step_y[4] = {0, -1, 0, 1};
// Facing sides are two apart: right (2) gives 4 & 3 = 0, left, and down (3) gives 5 & 3 = 1, up.
constexpr int opposite(int side) { return (side + 2) & 3; }

using tobiro::stratum::random_between;
// A coin flip or choice: one draw, its low 31 bits.
int draw_r() { return random_int(xorshift128_outcome(), 0, 2147483647); }

// A forced side can be walked through but counts as closed when looking for dead ends, so the
// walking code compares with side_closed alone.
bool is_closed(std::int32_t side) { return side == side_closed || side == side_forced; }

}  // namespace

// ---------------------------------------------------------------- SplitRect

bool CRogueMap::SplitRect(int required, int maximum, int bw, int bh, int room_w_min, int room_h_min, int room_w_max,
                          int room_h_max)
{
  BW = bw;
  BH = bh;
  // Records with empty sizes or oversized grids cannot be built.
  if (bw < 1 || bh < 1 || bw > max_blocks_per_side || bh > max_blocks_per_side) return false;
  if (room_w_min < 1 || room_h_min < 1) return false;
  // Upper bound on the minimum-size rooms that fit: a 5 by 4 grid with 2 by 2 rooms holds 2 * 2 =
  // 4, so asking for 5 fails before anything is drawn.
  if ((bh / room_h_min) * (bw / room_w_min) < required) return false;
  if (required > maximum) return false;
  // An all-zero generator draws only zeros, which never start a room.
  const xorshift128_state_t& s = xorshift128_outcome();
  if (required > 0 && (s.x | s.y | s.z | s.w) == 0) return false;
  for (int attempt = 0; attempt < max_split_attempts; ++attempt) {
    // Only the placing of rooms is retried. The first layout with enough rooms is the one that
    // gets joined, and failing to join it ends the call. Failed attempts use up draws, so they
    // influence the final floor too.
    if (place_rooms(required, maximum, room_w_min, room_h_min, room_w_max, room_h_max)) return join_regions();
  }
  return false;
}

// Scans the blocks row by row. A room value of 0 means not yet visited, -1 a solid or plain open
// block, and a positive value the 1-based room covering it. Rooms are numbered in scan order,
// which decide_one_side relies on.
bool CRogueMap::place_rooms(int required, int maximum, int room_w_min, int room_h_min, int room_w_max, int room_h_max)
{
  blocks.assign(static_cast<std::size_t>(BW * BH), RogueBlock{});
  rooms.clear();
  for (int y = 0; y < BH; ++y) {
    for (int x = 0; x < BW; ++x) {
      RogueBlock& b = block(x, y);
      if (b.room != 0) continue;
      // Once the maximum is reached, the blocks left over become solid or open on a coin flip.
      // create_from passes the same number as required and maximum, so its floors get exactly that
      // many rooms.
      if (static_cast<int>(rooms.size()) >= maximum) {
        b.kind = (draw_r() & 1) ? kind_solid : kind_open;
        b.room = -1;
        continue;
      }
      // 0 makes the block solid, 1 leaves it open, and 2 tries to start a room with this block as
      // its top left corner.
      const int choice = draw_r() % 3;
      b.room = -1;
      if (choice == 0) {
        b.kind = kind_solid;
        continue;
      }
      // A block that would start a room but has no room for it stays a
      // plain open block, so that every room block belongs to a room.
      b.kind = kind_open;
      if (choice == 1) continue;
      // Free blocks in this row are enough to clear the rectangle below them: an earlier room
      // reaching a lower row starts in this row or above, so it would cover this row in the same
      // column too.
      int run_right = 1;
      while (x + run_right < BW && block(x + run_right, y).room == 0) ++run_right;
      if (run_right < room_w_min) continue;
      int run_down = 1;
      while (y + run_down < BH && block(x, y + run_down).room == 0) ++run_down;
      if (run_down < room_h_min) continue;
      // The free run limits the size as well as the record does: with a minimum of 2, a maximum of
      // 5 and 3 free blocks, the width is 2 or 3.
      const int w = random_between(room_w_min, std::min(run_right, room_w_max));
      const int h = random_between(room_h_min, std::min(run_down, room_h_max));
      rooms.push_back({x, y, w, h});
      const int number = static_cast<int>(rooms.size());
      for (int yy = y; yy < y + h; ++yy) {
        for (int xx = x; xx < x + w; ++xx) {
          block(xx, yy).kind = kind_room;
          block(xx, yy).room = number;
        }
      }
    }
  }
  return static_cast<int>(rooms.size()) >= required;
}

// Each pass starts again from the first block and opens the first solid block whose flip comes up
// even. The first solid block is therefore opened about one time in two and the second one in
// four, which favours the top left, and a pass may open nothing.
bool CRogueMap::join_regions()
{
  // Each pass opens at most one solid block; a bounded number of passes is
  // plenty for any connected outcome.
  const int max_passes = 64 * BW * BH;
  for (int pass = 0; pass < max_passes; ++pass) {
    // The sides are all undecided at this stage, so the regions depend on the block kinds alone. A
    // grid of solid blocks only also yields 1 and is accepted here.
    if (label_regions() < 2) return true;
    for (RogueBlock& b : blocks) {
      if (b.kind != kind_solid) continue;
      if ((draw_r() & 1) == 0) {
        b.kind = kind_open;
        break;
      }
    }
  }
  return false;
}

// Flood fills the blocks that are not solid, crossing every side except side_closed, so undecided
// and forced sides count as passages. Returns the number of regions, or 1 when there is no block
// to fill, and leaves the region numbers in label.
int CRogueMap::label_regions()
{
  int unlabelled = 0;
  for (RogueBlock& b : blocks) {
    b.label = 0;
    unlabelled += b.kind != kind_solid ? 1 : 0;
  }
  // The number rises only while blocks remain, so the result is the count itself and not one more:
  // with two regions it becomes 2 after the first and stays 2 after the second.
  int counter = 1;
  std::vector<int> stack;
  const int count = BW * BH;
  for (int i = 0; i < count; ++i) {
    if (blocks[static_cast<std::size_t>(i)].kind == kind_solid || blocks[static_cast<std::size_t>(i)].label != 0)
      continue;
    blocks[static_cast<std::size_t>(i)].label = counter;
    --unlabelled;
    stack.assign(1, i);
    while (!stack.empty()) {
      const int at = stack.back();
      stack.pop_back();
      const RogueBlock& from = blocks[static_cast<std::size_t>(at)];
      const int x = at % BW;
      const int y = at / BW;
      for (int side : {side_left, side_right, side_up, side_down}) {
        if (from.sides[static_cast<std::size_t>(side)] == side_closed) continue;
        const int nx = x + step_x[side];
        const int ny = y + step_y[side];
        if (!on_grid(nx, ny)) continue;
        RogueBlock& to = block(nx, ny);
        if (to.kind == kind_solid || to.label != 0) continue;
        to.label = counter;
        --unlabelled;
        stack.push_back(nx + ny * BW);
      }
    }
    // A new region number only while blocks are left to label.
    if (unlabelled > 0) ++counter;
  }
  return counter;
}

// ------------------------------------------------------------------ SetPass

void CRogueMap::init_sides()
{
  // Rebuilds every side from the block kinds and discards earlier decisions. It has to run again
  // after a block is opened, and must not run once decide_one_side has begun.
  for (int y = 0; y < BH; ++y) {
    for (int x = 0; x < BW; ++x) {
      RogueBlock& b = block(x, y);
      if (b.kind == kind_solid) {
        b.sides.fill(side_closed);
        continue;
      }
      b.sides.fill(side_undecided);
      for (int s = 0; s < 4; ++s) {
        const int nx = x + step_x[s];
        const int ny = y + step_y[s];
        // Closing these sides up front means an undecided side has a neighbour on the grid that is
        // not solid; decide_one_side reaches for that neighbour without a check.
        if (!on_grid(nx, ny) || block(nx, ny).kind == kind_solid) {
          b.sides[static_cast<std::size_t>(s)] = side_closed;
        } else if (b.kind == kind_room && block(nx, ny).room == b.room) {
          b.sides[static_cast<std::size_t>(s)] = kind_room;
        }
      }
    }
  }
}

// Sides between blocks of the same room hold kind_room and are not counted, so the result is at
// most the room's outline, 2 * (w + h).
int CRogueMap::closed_sides_of_room(int room) const
{
  const RogueRoom& r = rooms[static_cast<std::size_t>(room - 1)];
  int closed = 0;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x)
      for (std::int32_t side : blocks[static_cast<std::size_t>(x + y * BW)].sides) closed += is_closed(side) ? 1 : 0;
  return closed;
}

bool CRogueMap::room_has_undecided_side(int room) const
{
  const RogueRoom& r = rooms[static_cast<std::size_t>(room - 1)];
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x)
      for (std::int32_t side : blocks[static_cast<std::size_t>(x + y * BW)].sides)
        if (side == side_undecided) return true;
  return false;
}

// The test is for exactly three closed sides; a block closed on all four is not a dead end here.
bool CRogueMap::block_is_dead_end(const RogueBlock& b) const
{
  int closed = 0;
  for (std::int32_t side : b.sides) closed += is_closed(side) ? 1 : 0;
  return closed == 3;
}

// A room is a dead end when a single side of its outline is not closed: a 2 by 1 room has 6 outer
// sides and qualifies at 5 closed ones.
bool CRogueMap::room_is_dead_end(int room) const
{
  if (room < 1 || room > static_cast<int>(rooms.size())) return false;
  const RogueRoom& r = rooms[static_cast<std::size_t>(room - 1)];
  return closed_sides_of_room(room) == 2 * (r.w + r.h) - 1;
}

// Positions off the grid and solid blocks give false, so callers can probe neighbours without
// testing them first.
bool CRogueMap::dead_end_at(int x, int y) const
{
  if (!on_grid(x, y)) return false;
  const RogueBlock& b = blocks[static_cast<std::size_t>(x + y * BW)];
  if (b.kind == kind_open) return block_is_dead_end(b);
  if (b.kind == kind_room) return room_is_dead_end(b.room);
  return false;
}

// Depth-first search from a block through its solid neighbours, collecting every path of the
// wanted length as block indexes without the start. Labels must be 0 everywhere before the
// outermost call. When conditional, a path is kept only if its last block touches a dead end.
void CRogueMap::search_paths(int x, int y, int remaining, std::vector<int>& path, bool conditional,
                             std::vector<std::vector<int>>& found)
{
  RogueBlock& here = block(x, y);
  // The mark stays after returning, so a block is expanded at most once per search. The last block
  // of a path is not marked, so two routes to the same block count as two candidates.
  if (here.label != 0) return;
  here.label = 1;
  --remaining;
  // The order of the sides sets the order of the candidates, and with it the one that a given draw
  // selects.
  for (int side : {side_left, side_right, side_up, side_down}) {
    const int nx = x + step_x[side];
    const int ny = y + step_y[side];
    if (!on_grid(nx, ny) || block(nx, ny).kind != kind_solid) continue;
    path.push_back(nx + ny * BW);
    if (remaining == 0) {
      bool keep = !conditional;
      if (conditional) {
        // Straight on, then the two neighbours beside the step.
        const int px = step_y[side];
        const int py = step_x[side];
        // Swapping the components of the step turns it by a right angle: a step right, (1, 0),
        // gives (0, 1), so the blocks below and above the new block are tested. The block behind
        // is left out.
        keep = dead_end_at(nx + step_x[side], ny + step_y[side]) || dead_end_at(nx + px, ny + py) ||
               dead_end_at(nx - px, ny - py);
      }
      if (keep) found.push_back(path);
    } else {
      std::vector<int> copy = path;
      search_paths(nx, ny, remaining, copy, conditional, found);
    }
    path.pop_back();
  }
}

// Each round opens one path at the first dead end in scan order that has one, then starts over
// with fresh sides, because an opening can change whether the blocks around it are dead ends.
bool CRogueMap::remove_dead_ends()
{
  // Every round opens at least one solid block, so the rounds are bounded by
  // the block count.
  for (int round = 0; round <= BW * BH; ++round) {
    init_sides();
    bool opened = false;
    for (int i = 0; i < BW * BH && !opened; ++i) {
      const int x = i % BW;
      const int y = i / BW;
      const RogueBlock& b = blocks[static_cast<std::size_t>(i)];
      const bool dead =
          (b.kind == kind_open && block_is_dead_end(b)) || (b.kind == kind_room && room_is_dead_end(b.room));
      if (!dead) continue;
      std::vector<std::vector<int>> found;
      // The next search runs only while found is empty, so candidates from different searches
      // never mix in the later choice.
      const auto search = [&](int length, bool conditional) {
        for (RogueBlock& each : blocks) each.label = 0;
        std::vector<int> path;
        search_paths(x, y, length, path, conditional, found);
      };
      // Preference goes to one solid block that leads to another dead end, then to two in a row
      // that do, then to any solid neighbour.
      search(1, true);
      if (found.empty()) search(2, true);
      if (found.empty()) search(1, false);
      // Nothing solid borders this block. In a room, its other blocks still get their own turn; at
      // the end of a grid one block wide the dead end stays.
      if (found.empty()) continue;
      const std::vector<int>& chosen = found[static_cast<std::size_t>(draw_r()) % found.size()];
      for (int index : chosen) blocks[static_cast<std::size_t>(index)].kind = kind_open;
      opened = true;
    }
    if (!opened) return true;
  }
  return false;
}

// Settles one undecided border, writing both of its halves, and returns false when none is left. A
// block or room with all sides but one closed goes first, since its last side has to become a
// passage; otherwise the first in scan order is taken.
bool CRogueMap::decide_one_side()
{
  int candidate = -1;
  int last_room = 0;
  for (int i = 0; i < BW * BH; ++i) {
    const RogueBlock& b = blocks[static_cast<std::size_t>(i)];
    bool is_candidate = false;
    bool forced = false;
    if (b.kind == kind_room) {
      // The scan meets rooms in number order, so a number not above the last one belongs to a room
      // already judged at its first block.
      if (b.room <= last_room) continue;
      last_room = b.room;
      const RogueRoom& r = rooms[static_cast<std::size_t>(b.room - 1)];
      is_candidate = room_has_undecided_side(b.room);
      forced = closed_sides_of_room(b.room) == 2 * (r.w + r.h) - 1;
    } else {
      is_candidate = std::find(b.sides.begin(), b.sides.end(), side_undecided) != b.sides.end();
      forced = block_is_dead_end(b);
    }
    if (!is_candidate) continue;
    if (forced) {
      candidate = i;
      break;
    }
    if (candidate < 0) candidate = i;
  }
  if (candidate < 0) return false;

  const RogueBlock& picked = blocks[static_cast<std::size_t>(candidate)];
  int work = candidate;
  bool forced = false;
  if (picked.kind == kind_room) {
    const RogueRoom& r = rooms[static_cast<std::size_t>(picked.room - 1)];
    forced = closed_sides_of_room(picked.room) == 2 * (r.w + r.h) - 1;
    bool done = false;
    for (int y = r.y; y < r.y + r.h && !done; ++y) {
      for (int x = r.x; x < r.x + r.w && !done; ++x) {
        const RogueBlock& b = block(x, y);
        if (std::find(b.sides.begin(), b.sides.end(), side_undecided) != b.sides.end()) {
          work = x + y * BW;
          done = true;
        }
      }
    }
  } else {
    forced = block_is_dead_end(picked);
  }
  RogueBlock& wb = blocks[static_cast<std::size_t>(work)];
  // Takes the first undecided side in the order left, up, right, down. Both halves of a border are
  // always written together, so the facing side of the neighbour is undecided as well.
  const int side = static_cast<int>(std::find(wb.sides.begin(), wb.sides.end(), side_undecided) - wb.sides.begin());
  const int wx = work % BW;
  const int wy = work / BW;
  RogueBlock& nb = block(wx + step_x[side], wy + step_y[side]);
  std::int32_t& near_side = wb.sides[static_cast<std::size_t>(side)];
  std::int32_t& far_side = nb.sides[static_cast<std::size_t>(opposite(side))];

  // The last way out becomes a passage without a draw. The neighbour's half counts as closed
  // there: if two of its sides were closed it now has three, so its own remaining undecided side
  // is forced next and the way leads on.
  if (forced) {
    near_side = nb.kind;
    far_side = side_forced;
    return true;
  }
  // The border is closed on trial, because the region count and the dead-end test below must see
  // the closed state.
  near_side = side_closed;
  far_side = side_closed;
  bool reopen = false;
  if (label_regions() >= 2) {
    reopen = true;
  } else {
    bool coin = true;
    if (dead_end_at(wx, wy) || dead_end_at(wx + step_x[side], wy + step_y[side])) {
      // A closure that makes a dead end survives only if this draw hits 0 and the coin flip
      // agrees: on a 4 by 4 grid about one time in 32, then one in two.
      if (draw_r() % (2 * BW * BH) != 0) {
        reopen = true;
        coin = false;
      }
    }
    if (coin) reopen = (draw_r() & 1) != 0;
  }
  // A passage is stored as the kind of the block it leads to, so each half gets the kind of the
  // other block.
  if (reopen) {
    near_side = nb.kind;
    far_side = wb.kind;
  }
  return true;
}

// Breadth-first walk across sides that are not closed, with label as the distance in blocks. The
// result is INT_MAX when the target cannot be reached.
int CRogueMap::walk_distance(int from, int to)
{
  for (RogueBlock& b : blocks) b.label = INT_MAX;
  blocks[static_cast<std::size_t>(from)].label = 0;
  std::vector<int> queue{from};
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const int at = queue[head];
    const RogueBlock& b = blocks[static_cast<std::size_t>(at)];
    for (int s = 0; s < 4; ++s) {
      if (b.sides[static_cast<std::size_t>(s)] == side_closed) continue;
      const int nx = at % BW + step_x[s];
      const int ny = at / BW + step_y[s];
      if (!on_grid(nx, ny)) continue;
      RogueBlock& n = block(nx, ny);
      // Blocks are reached in order of distance, so the first label is the shortest and no block
      // is queued twice.
      if (n.label <= b.label + 1) continue;
      n.label = b.label + 1;
      queue.push_back(nx + ny * BW);
    }
  }
  return blocks[static_cast<std::size_t>(to)].label;
}

// Gives neighbours a direct passage when the walk between them is longer than the longer side of
// the grid: on a 5 by 4 grid a walk of 7 is cut short and one of 5 is kept. Each opening already
// counts for the pairs measured after it.
void CRogueMap::open_shortcuts()
{
  const int big = std::max(BW, BH);
  for (int y = 0; y < BH; ++y) {
    for (int x = 0; x < BW; ++x) {
      // Looking only right and down visits each border once.
      for (int side : {side_right, side_down}) {
        const int nx = x + step_x[side];
        const int ny = y + step_y[side];
        if (!on_grid(nx, ny)) continue;
        if (block(x, y).kind == kind_solid || block(nx, ny).kind == kind_solid) continue;
        if (walk_distance(x + y * BW, nx + ny * BW) <= big) continue;
        block(x, y).sides[static_cast<std::size_t>(side)] = block(nx, ny).kind;
        block(nx, ny).sides[static_cast<std::size_t>(opposite(side))] = block(x, y).kind;
      }
    }
  }
}

// Expects the blocks that SplitRect leaves. Dead ends come first because opening blocks resets the
// sides; shortcuts come last because they measure the settled passages.
bool CRogueMap::SetPass()
{
  if (BW * BH <= 0 || blocks.size() != static_cast<std::size_t>(BW * BH)) return false;
  if (!remove_dead_ends()) return false;
  // Every pass decides one undecided side.
  const int max_passes = 4 * BW * BH + 1;
  int passes = 0;
  while (decide_one_side()) {
    if (++passes > max_passes) return false;
  }
  open_shortcuts();
  // SetTip draws a corridor through whatever is not side_closed, so the layout must be connected
  // and fully decided before it is accepted.
  if (label_regions() != 1) return false;
  for (const RogueBlock& b : blocks)
    for (std::int32_t side : b.sides)
      if (side == side_undecided) return false;
  return true;
}

// ------------------------------------------------------------------- SetTip

namespace {

int clamp_to(int value, int low, int high) { return std::max(low, std::min(value, high)); }

// Draws a pair of extents, the first in [a_lo, a_hi], the second in
// [b_lo, b_hi], until they span at least `minimum` cells. A minimum larger
// than the widest possible span is lowered to that span.
bool draw_extent(int a_lo, int a_hi, int b_lo, int b_hi, int minimum, int& first, int& second)
{
  minimum = std::min(minimum, b_hi - a_lo + 1);
  for (int attempt = 0; attempt < max_extent_attempts; ++attempt) {
    first = random_between(a_lo, a_hi);
    second = random_between(b_lo, b_hi);
    // Both ranges may lie in the same band, so second can fall before first; SetTip asks for at
    // least 3 cells, which rejects such pairs. Each retry costs two more draws.
    if (second - first + 1 >= minimum) return true;
  }
  return false;
}

}  // namespace

// Works in two passes over the blocks: the first draws the room rectangles and the doorways, the
// second paints floor and corridors from them. Unpainted tiles keep the solid default of RogueTip.
bool CRogueMap::SetTip(int block_w_min, int block_h_min, int block_w_max, int block_h_max, int room_w_min,
                       int room_h_min)
{
  if (BW * BH <= 0 || blocks.size() != static_cast<std::size_t>(BW * BH)) return false;
  const int bwmin = std::min(std::max(7, block_w_min), max_tiles_per_band);
  const int bhmin = std::min(std::max(7, block_h_min), max_tiles_per_band);
  const int bwmax = std::min(std::max(block_w_max, bwmin), max_tiles_per_band);
  const int bhmax = std::min(std::max(block_h_max, bhmin), max_tiles_per_band);
  // Even the narrowest band of 7 allows 7 - 4 = 3, so the room minimum never drops below 3 and a
  // wall always has a tile between its corners for a doorway.
  const int rwmin = std::min(std::max(3, room_w_min), bwmax - 4);
  const int rhmin = std::min(std::max(3, room_h_min), bhmax - 4);

  std::vector<int> col_x(static_cast<std::size_t>(BW)), col_w(static_cast<std::size_t>(BW));
  std::vector<int> row_y(static_cast<std::size_t>(BH)), row_h(static_cast<std::size_t>(BH));
  W = 0;
  for (int c = 0; c < BW; ++c) {
    col_x[static_cast<std::size_t>(c)] = W;
    col_w[static_cast<std::size_t>(c)] = random_between(bwmin, bwmax);
    // The extra tile is the line after each band where corridors turn: widths 7 and 9 start at 0
    // and 8, with lines at 7 and 17, and W becomes 18.
    W += col_w[static_cast<std::size_t>(c)] + 1;
  }
  H = 0;
  for (int r = 0; r < BH; ++r) {
    row_y[static_cast<std::size_t>(r)] = H;
    row_h[static_cast<std::size_t>(r)] = random_between(bhmin, bhmax);
    H += row_h[static_cast<std::size_t>(r)] + 1;
  }
  // 32 bands of up to 256 tiles reach 8192 a side, or 67108864 tiles in all, so the total is
  // checked before the tiles are allocated.
  if (static_cast<long long>(W) * H > max_tiles_total) return false;
  tiles.assign(static_cast<std::size_t>(W) * static_cast<std::size_t>(H), RogueTip{});
  tile_rooms = rooms;

  const auto cx = [&](int c) { return col_x[static_cast<std::size_t>(c)]; };
  const auto cw = [&](int c) { return col_w[static_cast<std::size_t>(c)]; };
  const auto ry = [&](int r) { return row_y[static_cast<std::size_t>(r)]; };
  const auto rh = [&](int r) { return row_h[static_cast<std::size_t>(r)]; };
  const auto first_block_of_room = [&](int x, int y) {
    const RogueBlock& b = block(x, y);
    if (b.kind != kind_room || b.room < 1 || b.room > static_cast<int>(rooms.size())) return false;
    const RogueRoom& r = rooms[static_cast<std::size_t>(b.room - 1)];
    return r.x == x && r.y == y;
  };

  for (int r = 0; r < BH; ++r) {
    for (int c = 0; c < BW; ++c) {
      RogueBlock& b = block(c, r);
      if (b.kind == kind_open) {
        // An open block has one point that serves as all four doorways, so its corridors meet
        // there.
        const int y = ry(r) + random_between(2, rh(r) - 2);
        const int x = cx(c) + random_between(2, cw(c) - 2);
        b.doorways.fill({x, y});
        continue;
      }
      // A room is laid out once, at its top left block, which also fills in the doorways of its
      // other blocks.
      if (!first_block_of_room(c, r)) continue;
      const RogueRoom& room = rooms[static_cast<std::size_t>(b.room - 1)];
      const int c0 = room.x, c1 = room.x + room.w - 1;
      const int r0 = room.y, r1 = room.y + room.h - 1;
      int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
      if (!draw_extent(cx(c0) + 2, cx(c0) + cw(c0) - 2, cx(c1) + 2, cx(c1) + cw(c1) - 2, rwmin, x0, x1)) return false;
      if (!draw_extent(ry(r0) + 2, ry(r0) + rh(r0) - 2, ry(r1) + 2, ry(r1) + rh(r1) - 2, rhmin, y0, y1)) return false;
      tile_rooms[static_cast<std::size_t>(b.room - 1)] = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
      for (int col = c0; col <= c1; ++col) {
        const int t = cx(col) + random_between(0, cw(col));
        // The inner clamp keeps the doorway off the room's corners and the outer one keeps it in
        // this block's band: with x0 = 11 and x1 = 15 in a band of 9 starting at 8, t = 8 becomes
        // 12. The draw is made for closed sides as well.
        const int x = clamp_to(clamp_to(t, x0 + 1, x1 - 1), cx(col) + 1, cx(col) + cw(col) - 1);
        block(col, r0).doorways[side_up] = {x, y0 - 1};
      }
      for (int col = c0; col <= c1; ++col) {
        const int t = cx(col) + random_between(0, cw(col));
        const int x = clamp_to(clamp_to(t, x0 + 1, x1 - 1), cx(col) + 1, cx(col) + cw(col) - 1);
        block(col, r1).doorways[side_down] = {x, y1 + 1};
      }
      for (int row = r0; row <= r1; ++row) {
        const int t = ry(row) + random_between(0, rh(row));
        const int y = clamp_to(clamp_to(t, y0 + 1, y1 - 1), ry(row) + 1, ry(row) + rh(row) - 1);
        block(c0, row).doorways[side_left] = {x0 - 1, y};
      }
      for (int row = r0; row <= r1; ++row) {
        const int t = ry(row) + random_between(0, rh(row));
        const int y = clamp_to(clamp_to(t, y0 + 1, y1 - 1), ry(row) + 1, ry(row) + rh(row) - 1);
        block(c1, row).doorways[side_right] = {x1 + 1, y};
      }
    }
  }

  const auto corridor_of = [&](int c, int r) {
    RogueTip tip;
    tip.source = c + r * BW;
    tip.kind = kind_open;
    tip.room = -1;
    tip.open = 1;
    return tip;
  };
  const auto same_room = [&](const RogueBlock& a, const RogueBlock& b) {
    return a.kind == kind_room && b.kind == kind_room && a.room == b.room;
  };
  // A corridor needs the doorways of the block to the right or below, which are known only after
  // the whole first pass.
  for (int r = 0; r < BH; ++r) {
    for (int c = 0; c < BW; ++c) {
      const RogueBlock& b = block(c, r);
      if (first_block_of_room(c, r)) {
        const RogueRoom& tr = tile_rooms[static_cast<std::size_t>(b.room - 1)];
        RogueTip tip;
        tip.source = c + r * BW;
        tip.kind = kind_room;
        tip.room = b.room;
        tip.open = 1;
        FillTiles(tr.x, tr.y, tr.x + tr.w - 1, tr.y + tr.h - 1, tip);
      }
      // Each border is painted once, from its left or upper block. Blocks of the same room are
      // skipped: they need no corridor, and their inner doorways are still (-1, -1).
      if (b.sides[side_right] != side_closed && on_grid(c + 1, r) && !same_room(b, block(c + 1, r))) {
        const RogueBlock& n = block(c + 1, r);
        const int sx = cx(c) + cw(c);
        const auto [xr, yr] = b.doorways[side_right];
        const auto [xl, yl] = n.doorways[side_left];
        // Two straight runs reach the line between the bands and a third joins them along it. With
        // doorways (5, 3) and (12, 6) and the line at 7, row 3 is filled from 5 to 7, row 6 from 7
        // to 12, and column 7 from 3 to 6.
        FillTiles(xr, yr, sx, yr, corridor_of(c, r));
        FillTiles(xl, yl, sx, yl, corridor_of(c + 1, r));
        FillTiles(sx, yr, sx, yl, corridor_of(c, r));
      }
      if (b.sides[side_down] != side_closed && on_grid(c, r + 1) && !same_room(b, block(c, r + 1))) {
        const RogueBlock& n = block(c, r + 1);
        const int sy = ry(r) + rh(r);
        const auto [xd, yd] = b.doorways[side_down];
        const auto [xu, yu] = n.doorways[side_up];
        FillTiles(xd, yd, xd, sy, corridor_of(c, r));
        FillTiles(xu, yu, xu, sy, corridor_of(c, r + 1));
        FillTiles(xd, sy, xu, sy, corridor_of(c, r));
      }
    }
  }
  return true;
}

// The corners may come in either order, which the corridors depend on because they run to the line
// from both directions. A rectangle wholly off the grid ends up as an empty range.
void CRogueMap::FillTiles(int x0, int y0, int x1, int y1, const RogueTip& tip)
{
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, W - 1);
  y1 = std::min(y1, H - 1);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      tiles[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(W)] = tip;
}

// -------------------------------------------------------------- the drivers

namespace {

// The exception text is the same for every failure, so the log line is what tells which step
// failed.
[[noreturn]] void fail(const char* message)
{
  debug_log("%s", message);
  throw std::domain_error("rouge map error.");
}

}  // namespace

namespace {

void create_from(CRogueMap& map, const tobiro::stratum::roominf_t* record, const std::uint32_t* seed,
                 xorshift128_state_t& local)
{
  const tobiro::stratum::roominf_t& rec = record ? *record : tobiro::stratum::default_roominf;
  // Drawn from local, so it takes nothing from the outcome generator, whose first draw after the
  // reset belongs to SplitRect.
  const int count = random_between(local, rec.room_count_a, rec.room_count_b);
  xorshift128_outcome() = {seed[0], seed[1], seed[2], seed[3]};
  if (!map.SplitRect(count, count, rec.block_w, rec.block_h, rec.room_w_min, rec.room_h_min, rec.room_w_max,
                     rec.room_h_max))
    fail("CreateRogueMap: SplitRect error.");
  if (!map.SetPass()) fail("CreateRogueMap: SetPass error.");
  if (!map.SetTip(rec.block_tiles_w_min, rec.block_tiles_h_min, rec.block_tiles_w_max, rec.block_tiles_h_max,
                  rec.room_tiles_w_min, rec.room_tiles_h_min))
    fail("CreateRogueMap: SetTip error.");
}

}  // namespace

void CreateRogueMap(CRogueMap& map, std::span<const tobiro::stratum::roominf_t> records, std::uint32_t floor_id,
                    const std::uint32_t* seed)
{
  xorshift128_state_t local{seed[0], seed[1], seed[2], seed[3]};
  create_from(map, tobiro::stratum::pick_roominf(records, floor_id, local), seed, local);
}

void CreateRogueMap(CRogueMap& map, std::uint32_t floor_id, const std::uint32_t* seed)
{
  const std::span<tobiro::stratum::roominf_t> records = tobiro::stratum::room_table().records();
  CreateRogueMap(map, std::span<const tobiro::stratum::roominf_t>(records), floor_id, seed);
}

// Nothing is drawn from local before the room count here, as no record has to be picked.
void CreateRogueMap(CRogueMap& map, const tobiro::stratum::roominf_t* record, const std::uint32_t* seed)
{
  xorshift128_state_t local{seed[0], seed[1], seed[2], seed[3]};
  create_from(map, record, seed, local);
}

namespace {

constexpr int single_room_border = 2;

bool single_room_size_valid(int w, int h)
{
  return w >= 1 && h >= 1 && w <= max_single_room_side && h <= max_single_room_side;
}

}  // namespace

// Must match the size CreateSingleRoomMap builds: a 10 by 8 room takes 14 * 13 = 182 tiles. Sizes
// it would refuse give 0.
long long SingleRoomMapTiles(int w, int h)
{
  if (!single_room_size_valid(w, h)) return 0;
  return (w + 2LL * single_room_border) * (h + 2LL * single_room_border + 1);
}

// Tests whether a square with its low corner at (x, z) lies wholly on the floor inside the border:
// in a room 10 wide, a square of 3 fits for x from 2 to 9.
bool SingleRoomHolds(int w, int h, long long x, long long z, long long size)
{
  if (!single_room_size_valid(w, h) || size < 1) return false;
  constexpr int border = single_room_border;
  return x >= border && z >= border && x + size <= border + w && z + size <= border + h;
}

void CreateSingleRoomMap(CRogueMap& map, int w, int h)
{
  if (!single_room_size_valid(w, h)) fail("CreateRogueMap: single room size error.");
  constexpr int border = single_room_border;
  const int width = w + 2 * border;
  // The added row lies past the far border, so three wall rows follow the floor there and two
  // precede it.
  const int height = h + 2 * border + 1;
  RogueTip room_tip;
  room_tip.source = 1;
  room_tip.kind = kind_room;
  room_tip.room = 1;
  room_tip.open = 1;
  // The tiles are built aside, so a refused size or a failed allocation here leaves the map as it
  // was.
  std::vector<RogueTip> built(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = border; y < border + h; ++y)
    for (int x = border; x < border + w; ++x) built[static_cast<std::size_t>(x + y * width)] = room_tip;
  map.BW = 1;
  map.BH = 1;
  RogueBlock only;
  only.kind = kind_room;
  only.room = 1;
  map.blocks.assign(1, only);
  map.rooms.assign(1, RogueRoom{0, 0, 1, 1});
  map.W = width;
  map.H = height;
  map.tiles = std::move(built);
  // This rectangle takes in the wall border, whereas SetTip stores the floor area alone.
  map.tile_rooms.assign(1, RogueRoom{0, 0, width, height});
}

// ---------------------------------------------------------------- the dumps

std::vector<std::string> CRogueMap::dump_lines()
{
  // Counting the regions rewrites the labels, so the dump is not free of side effects on the
  // blocks.
  std::vector<std::string> lines;
  lines.emplace_back("---------------------------------");
  lines.push_back("room: " + std::to_string(rooms.size()));
  lines.push_back("rink: " + std::to_string(label_regions()));
  for (int y = 0; y < BH; ++y) {
    std::string blocks_line;
    std::string sides_line;
    for (int x = 0; x < BW; ++x) {
      const RogueBlock& b = block(x, y);
      char cell[8] = "   ";
      if (b.kind == kind_open) {
        std::snprintf(cell, sizeof cell, " + ");
      } else if (b.kind == kind_room) {
        // The number is cut to three digits so that each cell stays three characters wide.
        std::snprintf(cell, sizeof cell, "%03d", b.room % 1000);
      }
      blocks_line += cell;
      // Cell and link make four characters, as do the pieces added to sides_line, so the columns
      // line up. Sides other than side_closed show as links, including those inside a room.
      blocks_line += b.sides[side_right] == side_closed ? ' ' : '-';
      sides_line += ' ';
      sides_line += b.sides[side_down] == side_closed ? ' ' : '|';
      sides_line += "  ";
    }
    lines.push_back(std::move(blocks_line));
    lines.push_back(std::move(sides_line));
  }
  return lines;
}

void CRogueMap::dump_to_log()
{
  if (!logging_enabled) return;
  for (const std::string& line : dump_lines()) debug_log("%s", line.c_str());
}

}  // namespace ROGUE
