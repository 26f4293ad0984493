// What the party has discovered of the floor, and the map chunk that carries
// it across a save.
#include "dungeon/map_chunk.h"
#include "dungeon/stratum.h"

namespace tobiro::stratum {
namespace {

// Records that a unit stood on the tile; true when it had not before.
bool stand_on(ROGUE::CRogueMap& m, horizontal_t<int> p)
{
  ROGUE::RogueTip& t = m.tile(p.x, p.y);
  const bool first = (t.flags & ROGUE::flag_stood) == 0;
  t.flags = t.flags | ROGUE::flag_stood;
  return first;
}

}  // namespace

void implement_t::mark_seen(horizontal_t<int> cell, int radius)
{
  ROGUE::CRogueMap& m = *map_;
  if (!m.on_tiles(cell.x, cell.y)) return;
  // Both results are taken before they are combined, because a tile already seen from afar can
  // still be stood on for the first time.
  const bool stood_first = stand_on(m, cell);
  const bool square_changed = m.mark_rect_seen(cell.x - radius, cell.y - radius, cell.x + radius, cell.y + radius);
  if (square_changed || stood_first) chunk_stale_ = true;
}

void implement_t::mark_cells_seen(const std::vector<grid_no>& cells)
{
  if (cells.empty()) return;
  // A lone cell goes through mark_seen with radius 0 and skips the redraw that ends the loop path.
  if (cells.size() == 1) {
    mark_seen(grid_point_of(cells.front()), 0);
    return;
  }
  ROGUE::CRogueMap& m = *map_;
  for (const grid_no n : cells) {
    if (n == no_cell) continue;
    const horizontal_t<int> p = grid_point_of(n);
    if (!m.on_tiles(p.x, p.y)) continue;
    const bool stood_first = stand_on(m, p);
    // mark_rect_seen stands left of the || so that it runs even when stood_first is true.
    if (m.mark_rect_seen(p.x, p.y, p.x, p.y) || stood_first) chunk_stale_ = true;
  }
  m.redraw_radar();
}

void implement_t::enter_room(int room)
{
  if (room == current_room_) return;
  // The room is remembered before its bounds are looked up, so repeating the call does nothing.
  // Passing -1 clears it, and the next entry marks again.
  current_room_ = room;
  if (room == -1) return;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // Rooms count from 0 here but are looked up one higher: room 0 asks for 1.
  if (!map_->room_tile_bounds(room + 1, x0, y0, x1, y1)) return;
  if (map_->mark_rect_seen(x0, y0, x1, y1)) chunk_stale_ = true;
}

void implement_t::forget_map()
{
  for (ROGUE::RogueTip& t : map_->tiles) t.flags = 0;
  map_->redraw_radar();
  chunk_.clear();
  chunk_stale_ = true;
  // Without this reset, enter_room would return early for the room that was current and leave it
  // unmarked.
  current_room_ = -1;
}

void implement_t::reveal_all()
{
  for (ROGUE::RogueTip& t : map_->tiles) {
    if ((t.flags & ROGUE::flag_revealed) == 0) chunk_stale_ = true;
    t.flags = t.flags | ROGUE::flag_revealed;
  }
  map_->redraw_radar();
}

void implement_t::conceal_revealed()
{
  for (ROGUE::RogueTip& t : map_->tiles) {
    // Only a tile that really loses the bit makes the chunk stale; the other flags are kept.
    if ((t.flags & ROGUE::flag_revealed) != 0) chunk_stale_ = true;
    t.flags = t.flags & ~ROGUE::flag_revealed;
  }
  map_->redraw_radar();
}

const std::vector<std::uint8_t>& implement_t::backup_chunk()
{
  if (chunk_stale_) {
    chunk_.clear();
    map_->write_chunk(chunk_);
    chunk_stale_ = false;
  }
  return chunk_;
}

bool implement_t::read_chunk(const std::uint8_t* data, std::size_t size)
{
  if (!ROGUE::read_map_chunk(data, size, *map_)) return false;
  // The shared floor size is set first because the three members below are read back from it.
  set_current_floor_size(static_cast<std::uint32_t>(map_->W), static_cast<std::uint32_t>(map_->H));
  width_ = current_floor_width();
  height_ = current_floor_height();
  cells_ = current_floor_cells();
  chunk_.clear();
  chunk_stale_ = true;
  map_->redraw_radar();
  return true;
}

}  // namespace tobiro::stratum
