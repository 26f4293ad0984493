// The telescope mask: the screen darkened around a hole at the focused
// actor. It stays while any of its holders lives, fading in and out in a
// third of a second.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/advancer.h"
#include "runtime/draw.h"
#include "runtime/suicider.h"

namespace tobiro::core {
class core_t;
}
namespace tobiro::graphic {
class file_texture_t;
}

namespace tobiro::Interface {

class implement_t;

struct scope_vertex_t {
  float x, y, z, rhw;
  std::uint32_t colour;
  float u, v;
};
static_assert(sizeof(scope_vertex_t) == 28);

// A 4x4 grid: the picture stretched over the middle cell, its edge texels
// out to the screen's edges.
using scope_grid_t = std::array<scope_vertex_t, 16>;

class scope_t : public suicider::node_t, public draw::node_t, public advancer::node_t {
 public:
  static constexpr std::int32_t kPriority = 0x7FFF8004;

  scope_t(const std::shared_ptr<scope_t>& self, core::core_t& core, implement_t& stage, std::int32_t size, bool shown);

  void advance(const inputter::state_t& state) override;
  void draw(const draw::draw_state_t& state) override;
  // Places the grid around the hole moved by the pixel offset.
  void layout(scope_grid_t& grid, float offset_x, float offset_y) const;

  implement_t* stage;
  std::shared_ptr<graphic::file_texture_t> texture;
  scope_grid_t vertices{};
  std::unique_ptr<scope_grid_t> shifted;
  float half_width = 0.0f;
  float half_height = 0.0f;
  float anchor_x = 0.5f;
  float anchor_y = 0.5f;
  double alpha;
  std::vector<std::weak_ptr<void>> holders;
  std::int32_t size;

 private:
  void draw_grid(const scope_grid_t& grid);
};

}  // namespace tobiro::Interface
