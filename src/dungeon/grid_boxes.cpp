// The pulsing filled boxes over chosen cells.
#include <algorithm>
#include <cmath>
#include <utility>

#include "backends/d3d_app.h"
#include "backends/render_view_state.h"
#include "backends/state_scope.h"
#include "dungeon/grid_overlay_shapes.h"
#include "dungeon/grid_overlays.h"

namespace tobiro::stratum {
namespace {

constexpr std::uint32_t box_colour = 0x80ff4000u;

}  // namespace

// The corners come in groups of four, one group per box. self is the shared pointer to the object
// being constructed, which lets the constructor add the node itself to the drawers. With a null
// container that registration is skipped.
implement_t::base_box_n::base_box_n(const std::shared_ptr<base_box_n>& self, implement_t& floor,
                                    overlay_points&& corners, std::uint32_t colour)
    : draw::node_t(overlay_low_priority, 1.0f),
      corners_(std::move(corners)),
      colours_{near_colour(colour), faint_colour(colour)}
{
  projected_.resize(corners_.size());
  // Both drawers show the same boxes: the first with the depth test and the near colour, the
  // second without it and in the faint colour, so that parts hidden by the scene still show
  // weakly.
  drawers_[0] = std::make_shared<drawer_t>(*this, overlay_low_priority, 0, true);
  drawers_[1] = std::make_shared<drawer_t>(*this, overlay_faint_priority, 1, false);
  if (draw::container_t* drawers = floor.containers().drawers) {
    drawers->add(self);
    for (const auto& d : drawers_) drawers->add(d);
  }
  if (advancer::container_t* advancers = floor.containers().advancers)
    for (const auto& d : drawers_) advancers->add(d);
}

void implement_t::base_box_n::prepare(const draw::draw_state_t&)
{
  // The projection changes only with the view, however often it is drawn.
  if (projected_.empty() || prepared_view_ == render::view_state.stamp) return;
  prepared_view_ = render::view_state.stamp;
  project_to_screen(corners_, projected_);
  vertices_.assign(corners_.size(), vertex{0.0f, 0.0f, 0.0f, 1.0f, colours_[0]});
  std::size_t kept = 0;
  // A box stays if at least one of its corners is on the game screen, and kept boxes are packed to
  // the front of vertices_. With three boxes and the middle one off screen, kept ends at 8 and the
  // third box occupies vertices 4 to 7.
  for (std::size_t first = 0; first + 4 <= projected_.size(); first += 4) {
    if (!std::any_of(projected_.begin() + std::ptrdiff_t(first), projected_.begin() + std::ptrdiff_t(first + 4),
                     on_game_screen))
      continue;
    for (std::size_t i = 0; i < 4; ++i) {
      const D3DXVECTOR3& p = projected_[first + i];
      vertex& v = vertices_[kept + i];
      v.x = p.x;
      v.y = p.y;
      v.z = p.z;
    }
    kept += 4;
  }
  vertices_.resize(kept);
  indices_.clear();
  // Two triangles per box share the diagonal from corner 0 to corner 2. The indices are 16 bits
  // wide, so they can address 65536 vertices, or 16384 boxes.
  for (std::size_t k = 0; k < kept; k += 4)
    for (std::size_t i : {0, 1, 2, 2, 3, 0}) indices_.push_back(std::uint16_t(k + i));
}

std::uint8_t implement_t::base_box_n::drawer_t::alpha() const
{
  // Scales the colour's top byte by the pulse: 128 at a pulse of 0.5 gives 64.
  const double a = std::nearbyint(double(owner_->colours_[colour_index_] >> 24) * pulse_);
  return std::uint8_t(std::clamp(a, 0.0, 255.0));
}

void implement_t::base_box_n::drawer_t::advance(const inputter::state_t& state)
{
  // While the state is not live the pulse freezes at its last value.
  if (!state.live) return;
  t_ += 2.0 * state.dt;
  // The absolute cosine repeats every pi of t_, so one pulse lasts about 1.57 units of dt.
  pulse_ = std::fabs(std::cos(t_));
}

void implement_t::base_box_n::drawer_t::draw(const draw::draw_state_t&)
{
  IDirect3DDevice9Ex* dev = d3d_device();
  // The indices come from prepare, so nothing is drawn before it has run or when no box is on
  // screen.
  if (!dev || owner_->indices_.empty()) return;
  const std::uint32_t colour = (owner_->colours_[colour_index_] & 0x00ffffffu) | std::uint32_t(alpha()) << 24;
  // Both drawers share one vertex array, so each has to write its own colour before every draw.
  for (vertex& v : owner_->vertices_) v.colour = colour;
  texture_guard_t texture(true);
  fvf_guard_t fvf;
  // The vertices are already in screen space, and this format makes Direct3D skip its own
  // transform.
  dev->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE);
  state_scope_t states;
  states.render(D3DRS_ALPHATESTENABLE, FALSE);
  states.render(D3DRS_ZWRITEENABLE, FALSE);
  states.render(D3DRS_ZENABLE, depth_test_ ? TRUE : FALSE);
  states.render(D3DRS_CULLMODE, D3DCULL_NONE);
  dev->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, std::uint32_t(owner_->vertices_.size()),
                              std::uint32_t(owner_->indices_.size() / 3), owner_->indices_.data(), D3DFMT_INDEX16,
                              owner_->vertices_.data(), sizeof(vertex));
}

// The base is initialised before cells_, so cell_boxes reads the cells before they are moved away.
implement_t::raw_grid_box_t::raw_grid_box_t(const std::shared_ptr<raw_grid_box_t>& self, implement_t& floor,
                                            std::vector<horizontal_t<int>>&& cells)
    : base_box_n(self, floor, cell_boxes(cells), box_colour), cells_(std::move(cells))
{
}

}  // namespace tobiro::stratum
