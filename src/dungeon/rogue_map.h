// The rogue-map generator: turns a room record and a four-word seed into the
// tile grid of a dungeon floor. Every random decision comes from the outcome
// generator after it has been reset to the seed, so the same record and seed
// always give the same floor, whatever else drew in between.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "dungeon/grid.h"

class D3DTexture;

namespace tobiro::stratum {
struct roominf_t;
}

namespace ROGUE {

struct RogueRoom {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t w = 0;
  std::int32_t h = 0;
  friend bool operator==(const RogueRoom&, const RogueRoom&) = default;
};

enum block_kind : std::int32_t { kind_undecided = 0, kind_solid = 1, kind_open = 2, kind_room = 3 };

// Side indexes and values of a block.
enum side_index : int { side_left = 0, side_up = 1, side_right = 2, side_down = 3 };
inline constexpr std::int32_t side_undecided = 0;
inline constexpr std::int32_t side_closed = 9;
inline constexpr std::int32_t side_forced = 10;

struct RogueBlock {
  std::int32_t kind = kind_undecided;
  std::int32_t room = 0;
  std::int32_t label = 0;
  std::array<std::int32_t, 4> sides{};
  std::array<tobiro::horizontal_t<int>, 4> doorways{{{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}}};
};

#pragma pack(push, 1)
struct RogueTip {
  std::int32_t source = -1;
  std::int32_t kind = kind_solid;
  std::int32_t room = 0;
  std::uint8_t open = 0;
  std::uint32_t flags = 0;
  std::uint8_t reserved[8] = {};
};
#pragma pack(pop)
static_assert(sizeof(RogueTip) == 25);

// Bounds that keep a floor finite whatever a record asks for.
inline constexpr int max_blocks_per_side = 32;
inline constexpr int max_tiles_per_band = 255;
// Records that can be built take the attempts they need; this many failed
// attempts (seconds of work) only stops data whose odds are vanishing, such
// as rooms that must tile the grid exactly, so that it ends in the step's
// error instead of a hang.
inline constexpr int max_split_attempts = 1 << 20;
inline constexpr int max_extent_attempts = 1 << 20;
inline constexpr long long max_tiles_total = 1 << 20;
inline constexpr int max_single_room_side = 1024;

// Map flag bits of a tile; a tile is known when any of them is set.
inline constexpr std::uint32_t flag_stood = 1;
inline constexpr std::uint32_t flag_seen = 2;
inline constexpr std::uint32_t flag_revealed = 4;
inline constexpr std::uint32_t flags_known = flag_stood | flag_seen | flag_revealed;

class CRogueMap {
 public:
  CRogueMap() = default;
  CRogueMap(const CRogueMap&) = delete;
  CRogueMap& operator=(const CRogueMap&) = delete;
  ~CRogueMap();

  std::int32_t BW = 0;
  std::int32_t BH = 0;
  std::vector<RogueBlock> blocks;
  std::vector<RogueRoom> rooms;
  std::int32_t W = 0;
  std::int32_t H = 0;
  std::vector<RogueTip> tiles;
  std::vector<RogueRoom> tile_rooms;

  // The radar: "RadarMap" holds the wall outlines, "OpenMap" the mask of
  // what has been discovered. Both are rebuilt after a device reset.
  D3DTexture* radar_texture = nullptr;
  D3DTexture* open_map_texture = nullptr;
  std::int32_t radar_cell_size = 0;
  bool radar_keep_open_map = false;
  std::uint8_t radar_draw_mode = 0;
  float radar_scale = 0.0f;
  float radar_drawn_width = 0.0f;
  float radar_drawn_height = 0.0f;

  bool SplitRect(int required, int maximum, int bw, int bh, int room_w_min, int room_h_min, int room_w_max,
                 int room_h_max);
  bool SetPass();
  bool SetTip(int block_w_min, int block_h_min, int block_w_max, int block_h_max, int room_w_min, int room_h_min);
  // Copies the template into the inclusive rectangle; cells off the grid are
  // left alone.
  void FillTiles(int x0, int y0, int x1, int y1, const RogueTip& tip);
  int label_regions();
  // The block map as text lines, and the same lines written to the log.
  std::vector<std::string> dump_lines();
  void dump_to_log();
  // Builds "RadarMap" (and "OpenMap" when kept) with cells of cell_size
  // pixels (8 for 0 or less); the device's result code.
  long create_radar(int cell_size, bool keep_open_map);
  // Redraws "OpenMap" from the tile flags; 0 without it.
  long redraw_radar();
  // Marks the inclusive tile rectangle seen; false when no tile flag changed.
  bool mark_rect_seen(int x0, int y0, int x1, int y1);
  // The smallest and largest tile x and y of a room (1-based number).
  bool room_tile_bounds(int room, int& x0, int& y0, int& x1, int& y1) const;
  // Draws the radar on screen: mode 0 at the far corner, 1 centred.
  void draw_radar(float scale, int mode);
  // Appends the map chunk (the map's generated contents and tile flags).
  bool write_chunk(std::vector<std::uint8_t>& out) const;

  bool on_grid(int x, int y) const { return x >= 0 && y >= 0 && x < BW && y < BH; }
  bool on_tiles(int x, int y) const { return x >= 0 && y >= 0 && x < W && y < H; }
  RogueTip& tile(int x, int y) { return tiles[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * W]; }
  const RogueTip& tile(int x, int y) const
  {
    return tiles[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * W];
  }
  RogueBlock& block(int x, int y) { return blocks[static_cast<std::size_t>(x + y * BW)]; }

 private:
  void release_radar();
  void draw_outlines();
  void whiten_known_edges(int x0, int y0, int x1, int y1);
  static void on_device(int phase, int ok, void* arg);
  bool device_callback_added_ = false;

  bool place_rooms(int required, int maximum, int room_w_min, int room_h_min, int room_w_max, int room_h_max);
  bool join_regions();
  void init_sides();
  int closed_sides_of_room(int room) const;
  bool room_has_undecided_side(int room) const;
  bool block_is_dead_end(const RogueBlock& b) const;
  bool room_is_dead_end(int room) const;
  bool dead_end_at(int x, int y) const;
  bool remove_dead_ends();
  void search_paths(int x, int y, int remaining, std::vector<int>& path, bool conditional,
                    std::vector<std::vector<int>>& found);
  bool decide_one_side();
  void open_shortcuts();
  int walk_distance(int from, int to);
};

// Fills the map from the floor's record among the room records (sorted by
// id) and the seed; throws std::domain_error "rouge map error." when a step
// fails. The record is picked on an engine started from the seed, which
// then draws the room count.
void CreateRogueMap(CRogueMap& map, std::span<const tobiro::stratum::roominf_t> records, std::uint32_t floor_id,
                    const std::uint32_t* seed);
// The same with the records of the room table "btRoom".
void CreateRogueMap(CRogueMap& map, std::uint32_t floor_id, const std::uint32_t* seed);
// The same with the record given directly (the default record when null).
void CreateRogueMap(CRogueMap& map, const tobiro::stratum::roominf_t* record, const std::uint32_t* seed);
// One rectangular room of w x h tiles with a two-tile wall border.
void CreateSingleRoomMap(CRogueMap& map, int w, int h);

}  // namespace ROGUE
