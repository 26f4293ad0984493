// The overlays a battle draws over its floor: the cell grid, square markers,
// pulsing boxes, rays to the first wall and a textured frame. Each draws
// twice: a depth-tested pass early in the scene, so that walls in front hide
// it, and a faint pass late without depth test, so that a hidden one still
// shows through.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "backends/texture_ref.h"
#include "dungeon/grid_overlay_shapes.h"
#include "dungeon/stratum.h"
#include "platform/d3dx9_math.h"
#include "runtime/advancer.h"
#include "runtime/draw.h"

class ID3DXLine;

namespace tobiro::stratum {

// The priorities of the depth-tested and of the faint pass: the first among
// the scene's early nodes, the second among its late ones.
inline constexpr std::int32_t overlay_low_priority = std::int32_t(0x80000005u);
inline constexpr std::int32_t overlay_faint_priority = 6;

// The colour of an overlay's depth-tested and of its faint pass.
std::uint32_t near_colour(std::uint32_t colour);
std::uint32_t faint_colour(std::uint32_t colour);

// The points through the 3D layer's view onto the back buffer.
void project_to_screen(const overlay_points& points, std::vector<D3DXVECTOR3>& out);
// Whether a projected point lies in the letter-boxed game screen.
bool on_game_screen(const D3DXVECTOR3& p);

// Lines of a fixed pixel width through strips of `n` world points. Its own
// node projects the points once per view and keeps the strips with a point
// on screen; its two drawers draw those.
class implement_t::base_line_t : public draw::node_t {
 public:
  class drawer_t;

  // `width` is in pixels of the 1280x720 screen.
  base_line_t(const std::shared_ptr<base_line_t>& self, implement_t& floor,
              std::shared_ptr<const overlay_points> points, int n, std::uint32_t colour, int priority_offset,
              float width);
  ~base_line_t() override;

  void prepare(const draw::draw_state_t& state) override;
  void draw(const draw::draw_state_t&) override {}

  const overlay_points& points() const { return *source_; }
  const overlay_points& visible() const { return visible_; }
  int strip_points() const { return n_; }
  std::uint32_t colour() const { return colour_; }

 private:
  static void on_device(int phase, int ok, void* self);

  ID3DXLine* line_ = nullptr;
  std::int32_t prepared_view_ = 0;
  int n_;
  std::shared_ptr<const overlay_points> source_;
  std::vector<D3DXVECTOR3> projected_;
  overlay_points visible_;
  std::array<std::shared_ptr<drawer_t>, 2> drawers_;
  std::uint32_t colour_;
};

class implement_t::base_line_t::drawer_t : public draw::node_t {
 public:
  drawer_t(base_line_t& owner, std::int32_t priority, std::uint32_t colour, bool depth_test)
      : draw::node_t(priority, 1.0f), colour_(colour), depth_test_(depth_test), owner_(&owner)
  {
  }
  void draw(const draw::draw_state_t& state) override;

 private:
  std::uint32_t colour_;
  bool depth_test_;
  base_line_t* owner_;
};

// The outline of the floor's open cells; the segments are the floor's,
// shared by every grid made from it.
class implement_t::grid_line_t : public base_line_t {
 public:
  grid_line_t(const std::shared_ptr<grid_line_t>& self, implement_t& floor,
              std::shared_ptr<const overlay_points> segments);
};

class implement_t::raw_grid_pts_t : public base_line_t {
 public:
  raw_grid_pts_t(const std::shared_ptr<raw_grid_pts_t>& self, implement_t& floor,
                 std::vector<horizontal_t<int>>&& cells, std::uint32_t colour);

  const std::vector<horizontal_t<int>>& cells() const { return cells_; }

 private:
  std::vector<horizontal_t<int>> cells_;
};

class implement_t::raw_grid_dir_t : public base_line_t {
 public:
  raw_grid_dir_t(const std::shared_ptr<raw_grid_dir_t>& self, implement_t& floor, horizontal_t<int> start, int dir,
                 std::uint32_t colour);

  horizontal_t<int> start() const { return start_; }
  int dir() const { return dir_; }

 private:
  horizontal_t<int> start_;
  int dir_;
};

// Filled boxes drawn as screen triangles whose alpha pulses with |cos 2t|.
class implement_t::base_box_n : public draw::node_t {
 public:
  class drawer_t;
  struct vertex {
    float x, y, z, rhw;
    std::uint32_t colour;
  };

  base_box_n(const std::shared_ptr<base_box_n>& self, implement_t& floor, overlay_points&& corners,
             std::uint32_t colour);

  void prepare(const draw::draw_state_t& state) override;
  void draw(const draw::draw_state_t&) override {}

  const overlay_points& corners() const { return corners_; }
  const drawer_t& drawer(int i) const { return *drawers_[std::size_t(i)]; }

 private:
  std::int32_t prepared_view_ = 0;
  overlay_points corners_;
  std::vector<D3DXVECTOR3> projected_;
  std::uint32_t colours_[2];
  std::vector<vertex> vertices_;
  std::vector<std::uint16_t> indices_;
  std::array<std::shared_ptr<drawer_t>, 2> drawers_;
};

class implement_t::base_box_n::drawer_t : public draw::node_t, public advancer::node_t {
 public:
  drawer_t(base_box_n& owner, std::int32_t priority, int colour_index, bool depth_test)
      : draw::node_t(priority, 1.0f), colour_index_(colour_index), depth_test_(depth_test), owner_(&owner)
  {
  }
  void draw(const draw::draw_state_t& state) override;
  void advance(const inputter::state_t& state) override;

  // The colour's alpha scaled by the pulse, rounded half to even.
  std::uint8_t alpha() const;

 private:
  int colour_index_;
  bool depth_test_;
  double t_ = 0.0;
  double pulse_ = 1.0;
  base_box_n* owner_;
};

class implement_t::raw_grid_box_t : public base_box_n {
 public:
  raw_grid_box_t(const std::shared_ptr<raw_grid_box_t>& self, implement_t& floor,
                 std::vector<horizontal_t<int>>&& cells);

  const std::vector<horizontal_t<int>>& cells() const { return cells_; }

 private:
  std::vector<horizontal_t<int>> cells_;
};

// The rays that leave a rectangle's side or corner facing one direction.
class implement_t::grid_dir_t {
 public:
  grid_dir_t(implement_t& floor, const h_rect_t<int>& rect, int dir);
  grid_dir_t(const grid_dir_t&) = delete;
  grid_dir_t& operator=(const grid_dir_t&) = delete;

  int dir() const { return dir_; }
  const h_rect_t<int>& rect() const { return rect_; }
  const std::vector<std::shared_ptr<raw_grid_dir_t>>& rays() const { return rays_; }

 private:
  int dir_;
  h_rect_t<int> rect_;
  std::vector<std::shared_ptr<raw_grid_dir_t>> rays_;
};

// The diagonal rays from a rectangle's corners: north-east, south-east,
// south-west, north-west.
class implement_t::grid_oblique_t {
 public:
  grid_oblique_t(implement_t& floor, const h_rect_t<int>& rect);
  grid_oblique_t(const grid_oblique_t&) = delete;
  grid_oblique_t& operator=(const grid_oblique_t&) = delete;

  const h_rect_t<int>& rect() const { return rect_; }
  const std::array<std::shared_ptr<raw_grid_dir_t>, 4>& rays() const { return rays_; }

 private:
  h_rect_t<int> rect_;
  std::array<std::shared_ptr<raw_grid_dir_t>, 4> rays_;
};

// A textured frame standing around a rectangle of cells, over a shadow on
// the floor. Its early drawer writes depth only where the picture is solid;
// its late one lays the frame faintly over whatever hides it.
class implement_t::grid_enclosed_t {
 public:
  struct vertex {
    float x, y, z;
    std::uint32_t colour;
    float u, v;
  };
  class drawer_t;
  class lo_t;
  class hi_t;

  grid_enclosed_t(implement_t& floor, const h_rect_t<int>& rect);
  grid_enclosed_t(const grid_enclosed_t&) = delete;
  grid_enclosed_t& operator=(const grid_enclosed_t&) = delete;

  const std::array<vertex, 12>& vertices() const { return vertices_; }

 private:
  texture_ref texture_;
  std::array<vertex, 12> vertices_{};
  std::shared_ptr<lo_t> lo_;
  std::shared_ptr<hi_t> hi_;
};

class implement_t::grid_enclosed_t::drawer_t : public draw::node_t {
 public:
  drawer_t(grid_enclosed_t& owner, std::int32_t priority) : draw::node_t(priority, 1.0f), owner_(&owner) {}

 protected:
  // Draws the quads of `indices` (six per quad) with the frame's texture.
  void draw_quads(const std::uint16_t* indices, std::uint32_t count) const;

 private:
  grid_enclosed_t* owner_;
};

class implement_t::grid_enclosed_t::lo_t : public drawer_t {
 public:
  explicit lo_t(grid_enclosed_t& owner) : drawer_t(owner, std::int32_t(0x8000000fu)) {}
  void draw(const draw::draw_state_t& state) override;
};

class implement_t::grid_enclosed_t::hi_t : public drawer_t {
 public:
  explicit hi_t(grid_enclosed_t& owner) : drawer_t(owner, 0x10) {}
  void draw(const draw::draw_state_t& state) override;
};

}  // namespace tobiro::stratum
