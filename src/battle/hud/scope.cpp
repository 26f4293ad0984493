/*
 * Darkens the game area around a hole by drawing one picture over a grid of nine cells. The
 * constructor sizes the hole, fills the resting grid and enters the mask in the core's drawing,
 * advancing and owned lists. Each live step moves the opacity up or down depending on whether a
 * holder still lives, and the mask ends itself at zero. Drawing turns that opacity into a vertex
 * colour and picks the resting grid or a shifted copy, depending on the stage's view offset.
 */
#include "battle/hud/scope.h"

#include <algorithm>
#include <cmath>

#include "backends/d3d_app.h"
#include "backends/graphics_defaults.h"
#include "backends/render_guards.h"
#include "backends/render_state.h"
#include "backends/state_scope.h"
#include "backends/texture_stages.h"
#include "battle/stage/stage_interface.h"
#include "foundation/numeric_helpers.h"
#include "foundation/resource_paths.h"
#include "runtime/core.h"
#include "shell/main_window.h"

namespace tobiro::Interface {
namespace {

// Has to match the member order of scope_vertex_t: transformed position with rhw, then the colour,
// then one pair of texture coordinates.
constexpr std::uint32_t kScopeFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// The nine cells, row by row; the cell whose upper-left vertex is a has
// the triangles (a, a+1, a+5) and (a+5, a+4, a).
constexpr std::array<std::uint16_t, 54> kGridIndices = [] {
  // Each row has four vertices, so a + 4 lies directly below a. The last cell of the middle row
  // has a = 1 * 4 + 2 = 6 and gives 6, 7, 11, 11, 10, 6.
  std::array<std::uint16_t, 54> out{};
  std::size_t i = 0;
  for (std::uint16_t row = 0; row < 3; ++row) {
    for (std::uint16_t column = 0; column < 3; ++column) {
      const auto a = std::uint16_t(row * 4 + column);
      for (const std::uint16_t k : {0, 1, 5, 5, 4, 0}) out[i++] = std::uint16_t(a + k);
    }
  }
  return out;
}();

struct size_class_t {
  float radius, width_factor, height_factor, anchor_y;
};

// Sizes outside 0 to 4 take the nearest class, so -1 gives the smallest hole and 9 the largest.
const size_class_t& size_class(std::int32_t size)
{
  static constexpr size_class_t classes[5] = {{80.0f, 1.0f, 1.0f, 0.43f},
                                              {140.0f, 1.0f, 1.0f, 0.4475f},
                                              {200.0f, 1.1f, 0.966f, 0.465f},
                                              {260.0f, 1.2f, 0.933f, 0.4825f},
                                              {320.0f, 1.3f, 0.9f, 0.5f}};
  return classes[std::clamp(size, 0, 4)];
}

}  // namespace

scope_t::scope_t(const std::shared_ptr<scope_t>& self, core::core_t& core, implement_t& owner, std::int32_t size_,
                 bool shown)
    : draw::node_t(kPriority, 0.0f),
      stage(&owner),
      texture(std::make_shared<graphic::file_texture_t>(
          tobiro::wstring_t(make_resource_path(resource_path_kinds, 17, u"battle\\hole")))),
      alpha(shown ? 1.0 : 0.0),
      size(size_)
{
  texture->acquire();
  const size_class_t& c = size_class(size);
  // The radius grows with the game area's scale. Size 2 at scale 1 has r = 200, so the half width
  // is 1.1 * 200 = 220 and the half height 0.966 * 200 = 193.2.
  const float r = c.radius * float(main_window::game_area.scale);
  half_width = c.width_factor * r;
  half_height = c.height_factor * r;
  anchor_y = c.anchor_y;
  // layout writes just x and y; the loop below fills in the other members, which later layouts
  // leave as they are.
  layout(vertices, 0.0f, 0.0f);
  for (std::size_t row = 0; row < 4; ++row) {
    for (std::size_t column = 0; column < 4; ++column) {
      scope_vertex_t& v = vertices[row * 4 + column];
      v.z = 0.0f;
      v.rhw = 1.0f;
      v.colour = 0xFFFFFFFFu;
      v.u = column < 2 ? 0.0f : 1.0f;
      v.v = row < 2 ? 0.0f : 1.0f;
    }
  }
  core.draw_nodes.add(self);
  core.advancers.add(self);
  suicider::own(core.owned, self);
}

void scope_t::layout(scope_grid_t& grid, float offset_x, float offset_y) const
{
  const RECT& view = main_window::game_area.rect;
  const float cx = float(view.left) + float(view.right - view.left) * anchor_x + offset_x;
  const float cy = float(view.top) + float(view.bottom - view.top) * anchor_y + offset_y;
  // The half pixel lines texels up with pixels, whose centres Direct3D 9 puts at whole
  // coordinates. With a view from 0 to 800, a centre of 400 and a half width of 100, the columns
  // are -0.5, 299.5, 499.5 and 799.5.
  const float xs[4] = {0.0f, round_half_even(cx - half_width) - 0.5f, round_half_even(cx + half_width) - 0.5f, 0.0f};
  const float ys[4] = {0.0f, round_half_even(cy - half_height) - 0.5f, round_half_even(cy + half_height) - 0.5f, 0.0f};
  // When the hole reaches past the view, the outer edge moves out with it, so the columns stay in
  // ascending order and the outer cell shrinks to zero width instead of folding over.
  const float x0 = std::min(xs[1], float(view.left) - 0.5f), x3 = std::max(xs[2], float(view.right) - 0.5f);
  const float y0 = std::min(ys[1], float(view.top) - 0.5f), y3 = std::max(ys[2], float(view.bottom) - 0.5f);
  const float columns[4] = {x0, xs[1], xs[2], x3};
  const float rows[4] = {y0, ys[1], ys[2], y3};
  for (std::size_t row = 0; row < 4; ++row) {
    for (std::size_t column = 0; column < 4; ++column) {
      grid[row * 4 + column].x = columns[column];
      grid[row * 4 + column].y = rows[row];
    }
  }
}

void scope_t::advance(const inputter::state_t& state)
{
  if (!state.live) return;
  while (!holders.empty() && holders.back().expired()) holders.pop_back();
  // Only the tail is trimmed, so expired holders in front of a live one stay in the list. It still
  // becomes empty exactly when the last live holder is gone.
  if (holders.empty()) {
    alpha -= 3.0 * state.dt;
    if (alpha <= 0.0) suicide();
  } else if (alpha < 1.0) {
    alpha = std::min(alpha + 3.0 * state.dt, 1.0);
  }
}

void scope_t::draw(const draw::draw_state_t& state)
{
  // Full opacity is 96 of 255. With alpha 0.5 and a state alpha of 1 the byte is 48 and the colour
  // 0x30000000, black at that opacity; a product below 1/96 truncates to zero and draws nothing.
  const double byte = std::clamp(std::trunc(96.0 * alpha * state.alpha), 0.0, 255.0);
  if (byte == 0.0) return;
  const std::uint32_t colour = std::uint32_t(byte) << 24;
  const bool following = stage->is_following();
  // The copy brings along depth, rhw and texture coordinates, which layout does not set. Once
  // made, it stays in use after following resumes, until the offset has returned to zero.
  if (!following && !shifted) shifted = std::make_unique<scope_grid_t>(vertices);
  if (!following || shifted) {
    const std::array<float, 2> offset = stage->watched_offset();
    if (offset[0] != 0.0f || offset[1] != 0.0f) {
      layout(*shifted, offset[0], offset[1]);
      for (scope_vertex_t& v : *shifted) v.colour = colour;
      draw_grid(*shifted);
      return;
    }
    if (following) shifted.reset();
  }
  for (scope_vertex_t& v : vertices) v.colour = colour;
  draw_grid(vertices);
}

void scope_t::draw_grid(const scope_grid_t& grid)
{
  IDirect3DDevice9Ex* device = d3d_device();
  if (!device) return;
  const graphic::blend_guard_t blend;
  graphic::default_blend_ex_shared()->apply();
  state_scope_t samplers;
  samplers.sampler(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
  samplers.sampler(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
  const fvf_guard_t format;
  device->SetFVF(kScopeFvf);
  const texture_guard_t bound(false);
  device->SetTexture(0, texture->device_texture());
  // The mask's opacity is the vertex alpha times the picture's.
  const modulate_stage_guard_t tinted(device, 0, D3DTA_DIFFUSE);
  device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, 16, 18, kGridIndices.data(), D3DFMT_INDEX16, grid.data(),
                                 sizeof(scope_vertex_t));
}

}  // namespace tobiro::Interface
