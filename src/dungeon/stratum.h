// The floor a battle stands on: the generated map and what the battle rules
// ask of it again and again (the room of a cell, room rectangles and
// doorways, corridors, and routes over a graph of doorways).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dungeon/grid.h"
#include "dungeon/rogue_map.h"
#include "dungeon/room_records.h"

namespace tobiro::advancer {
class container_t;
}
namespace tobiro::draw {
class container_t;
}

namespace tobiro::stratum {

class field_loader;

struct stratum_corridor {
  std::int32_t room_a = 0;
  std::int32_t room_b = 0;  // -1 for a dead end
  grid_no cell_a = no_cell;
  grid_no cell_b = no_cell;
  std::vector<grid_no> cells;   // walking order from cell a
  std::vector<grid_no> sorted;  // the same cells, ascending
};

struct route_edge {
  std::int32_t distance = 0;
  const std::vector<grid_no>* path = nullptr;  // the corridor behind the edge; none inside a room
};

using route_graph = std::map<grid_no, std::map<grid_no, route_edge>>;
using map_generator = std::function<void(ROGUE::CRogueMap&)>;

struct drawer_containers {
  advancer::container_t* advancers = nullptr;
  draw::container_t* drawers = nullptr;
};

class implement_t {
 public:
  implement_t(const map_generator& generate, drawer_containers containers);
  implement_t(const implement_t&) = delete;
  implement_t& operator=(const implement_t&) = delete;

  int room_of(grid_no cell) const;
  h_rect_t<int> room_rect(int room) const;
  const std::vector<grid_no>& room_doorways(int room) const;
  const ROGUE::RogueTip& tile_at(horizontal_t<int> p) const;
  std::vector<grid_no> route(grid_no from, grid_no to, const std::vector<grid_no>& avoid) const;

  // Discovery: a unit at a cell sees the square of the given radius around
  // it; entering a room sees all of it once.
  void mark_seen(horizontal_t<int> cell, int radius);
  void mark_cells_seen(const std::vector<grid_no>& cells);
  void enter_room(int room);
  void forget_map();
  void reveal_all();
  // Takes back what reveal_all gave: tiles stood on or seen stay known.
  void conceal_revealed();
  int current_room() const { return current_room_; }

  // The map chunk for the battle backup, written again only when discovery
  // changed since the last one.
  const std::vector<std::uint8_t>& backup_chunk();
  bool chunk_stale() const { return chunk_stale_; }
  // Reads a saved chunk over the floor rebuilt from the same seed; a chunk
  // that does not fit it is refused and the floor stays as rebuilt.
  bool read_chunk(const std::uint8_t* data, std::size_t size);

  // Assembles the floor's 3D stage from the model set `model_name` ("folder\name"
  // or a bare name) through the loader: copies the floor's field record, reads
  // the environment text and places every piece, its variant drawn from the
  // seed by the environment mode. True when the text and every piece asked
  // for loaded.
  bool load_field(field_loader& loader, const std::uint32_t* seed, int mode, std::string_view model_name);

  // Overlays drawn over the floor, each shared by whoever shows it: the floor
  // and the draw containers keep weak pointers only, so that an overlay
  // nobody holds disappears by itself, and asking again for one that is
  // still held returns the same object. Empty inputs give an overlay that
  // draws nothing.
  class base_line_t;
  class base_box_n;
  class grid_line_t;
  class raw_grid_pts_t;
  class raw_grid_box_t;
  class raw_grid_dir_t;
  class grid_dir_t;
  class grid_oblique_t;
  class grid_enclosed_t;
  // The outline of the open cells.
  std::shared_ptr<grid_line_t> get_grid_line();
  // A square marker on each cell; the cells are taken over only when a new
  // overlay is made.
  std::shared_ptr<raw_grid_pts_t> get_grid_pts(std::vector<horizontal_t<int>>&& cells, std::uint32_t colour);
  // A pulsing filled box on each cell.
  std::shared_ptr<raw_grid_box_t> get_grid_box(std::vector<horizontal_t<int>>&& cells);
  // Markers from the cell after `start` in direction `dir` up to the first
  // closed cell or the floor's edge.
  std::shared_ptr<raw_grid_dir_t> get_grid_ray(horizontal_t<int> start, int dir, std::uint32_t colour);
  // The rays leaving the rectangle's side (or corner) that faces `dir`.
  std::shared_ptr<grid_dir_t> get_grid_dir(const h_rect_t<int>& rect, int dir);
  // The four diagonal rays from the rectangle's corners.
  std::shared_ptr<grid_oblique_t> get_grid_oblique(const h_rect_t<int>& rect);
  // A textured frame around the rectangle.
  std::shared_ptr<grid_enclosed_t> get_grid_enclosed(const h_rect_t<int>& rect);

  // The block map and then the tile grid, one text line each, and the same
  // lines written to the log.
  std::vector<std::string> dump_lines() const;
  void dump_grid() const;

  const ROGUE::CRogueMap& map() const { return *map_; }
  ROGUE::CRogueMap& map() { return *map_; }
  const fieldinf_t& field_record() const { return field_; }
  std::uint32_t width() const { return width_; }
  std::uint32_t height() const { return height_; }
  std::uint32_t room_count() const { return room_count_; }
  const std::multimap<std::uint64_t, stratum_corridor>& corridors() const { return corridors_; }
  const route_graph& graph() const { return graph_; }
  drawer_containers containers() const { return containers_; }

 private:
  void collect_doorways();
  void find_corridors();
  void walk_corridors(int room, horizontal_t<int> start);
  void record_corridor(int room_s, int room_r, const std::vector<horizontal_t<int>>& walk);
  void build_graph();
  int node_index(grid_no cell) const;

  std::shared_ptr<ROGUE::CRogueMap> map_;
  fieldinf_t field_{};
  std::uint32_t width_ = 0;
  std::uint32_t height_ = 0;
  std::uint32_t cells_ = 0;
  std::uint32_t room_count_ = 0;
  std::vector<h_rect_t<int>> room_rects_;
  std::vector<std::vector<grid_no>> doorways_;
  std::multimap<std::uint64_t, stratum_corridor> corridors_;
  long long corridor_cells_left_ = 0;  // of the corridor search's budget
  route_graph graph_;
  // The same graph flattened for route queries: nodes ascending, each with
  // its edges ascending by target.
  struct flat_edge {
    grid_no to;
    std::int32_t to_index;
    std::int32_t distance;
    const std::vector<grid_no>* path;
  };
  std::vector<grid_no> nodes_;
  std::vector<std::uint32_t> edge_begin_;
  std::vector<flat_edge> edges_;
  // What a cell joins in route queries: for each room, the end cells of the
  // corridors that touch it (in corridor order); for each corridor cell, the
  // two end cells of each corridor through it.
  std::vector<std::vector<grid_no>> room_ends_;
  std::vector<std::pair<grid_no, std::pair<grid_no, grid_no>>> cell_ends_;
  drawer_containers containers_;
  struct overlay_caches;
  overlay_caches& overlay_cache();
  std::shared_ptr<overlay_caches> overlays_;
  int current_room_ = -1;
  bool chunk_stale_ = true;
  std::vector<std::uint8_t> chunk_;
};

struct stratum_holder {
  std::unique_ptr<implement_t> floor;
};

enum class build_mode : int { generated = 0, fixed_size = 1, random_fixed_size = 2 };

// Builds the floor into an empty holder; false when the holder already holds
// a floor or the build failed (the holder then stays empty).
bool build_with(stratum_holder& holder, drawer_containers containers, const map_generator& generate);

// Builds a floor from the seed: generated from the room record of the
// floor's room-table id, or (other modes) one room of the record's fixed
// size or of a size drawn from the battle configuration; the size of such a
// room goes to fixed_size when given ((0, 0) for a generated floor).
bool build_stratum(stratum_holder& holder, const std::uint32_t* seed, drawer_containers containers, build_mode mode,
                   std::uint32_t floor_id, horizontal_t<int>* fixed_size);

}  // namespace tobiro::stratum
