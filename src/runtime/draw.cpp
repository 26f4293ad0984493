#include "runtime/draw.h"

#include "backends/d3d_app.h"
#include "backends/graphics_defaults.h"
#include "backends/render_guards.h"
#include "backends/render_state.h"
#include "shell/main_window.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace tobiro::draw {
namespace {

const matrix_ptr& shared_identity() { return graphic::identity_matrix(); }

bool is_identity(const D3DXMATRIXA16& m)
{
  D3DXMATRIXA16 identity;
  D3DXMatrixIdentity(&identity);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (m.m[r][c] != identity.m[r][c]) return false;
  return true;
}

// Priority first, then greater depth first. A NaN depth would make the
// order inconsistent, so it counts as the smallest depth: such a node draws
// after the others of its priority.
bool draws_before(const node_t& a, const node_t& b)
{
  if (a.priority != b.priority) return a.priority < b.priority;
  const float lowest = -std::numeric_limits<float>::infinity();
  const float da = std::isnan(a.depth) ? lowest : a.depth;
  const float db = std::isnan(b.depth) ? lowest : b.depth;
  return da > db;
}

// Point filtering survives only transforms that neither scale nor turn.
uint32_t automatic_filter(const draw_state_t& child)
{
  const decomposition_t d = decompose(child);
  if (!d.ok || d.scale.x != 1.0f || d.scale.y != 1.0f || d.scale.z != 1.0f) return D3DTEXF_LINEAR;
  D3DXQUATERNION q = d.rotation;
  if (q.x != 0.0f || q.y != 0.0f || q.z != 0.0f || q.w != 1.0f) D3DXQuaternionNormalize(&q, &q);
  float angle = 0.0f;
  D3DXQuaternionToAxisAngle(&q, nullptr, &angle);
  if (angle == 0.0f || std::fmod(angle, 6.2831855f) == 0.0f) return D3DTEXF_POINT;
  return D3DTEXF_LINEAR;
}

}  // namespace

const matrix_ptr& viewport_transform()
{
  static const matrix_ptr transform = [] {
    const RECT& r = main_window::game_area.rect;
    D3DXMATRIXA16 scaling, translation;
    D3DXMatrixScaling(&scaling, float(r.right - r.left) / 1280.0f, float(r.bottom - r.top) / 720.0f, 1.0f);
    D3DXMatrixTranslation(&translation, float(r.left), float(r.top), 0.0f);
    return std::make_shared<D3DXMATRIXA16>(scaling * translation);
  }();
  return transform;
}

draw_state_t top_level_state()
{
  draw_state_t s;
  s.transform = viewport_transform();
  s.outer_filter = 0;
  s.filter = graphic::sprite_filter();
  s.outer_blend = -1;
  s.blend = 1;
  s.snap = s.filter < 2;
  s.alpha = 1.0;
  return s;
}

struct level_guard_t::saved_t {
  state_entry min{state_entry::kind::sampler, 0, D3DSAMP_MINFILTER};
  state_entry mag{state_entry::kind::sampler, 0, D3DSAMP_MAGFILTER};
  bool filter = false;
  std::shared_ptr<graphic::raw_blend_t> blend;
};

level_guard_t::level_guard_t(const draw_state_t& state) : saved_(std::make_unique<saved_t>())
{
  if (state.filter != state.outer_filter && state.filter != 0) {
    saved_->filter = true;
    saved_->min.read();
    saved_->mag.read();
    saved_->min.write(state.filter);
    saved_->mag.write(state.filter);
  }
  if (state.blend != state.outer_blend && state.blend >= 0 && state.blend <= 6) {
    graphic::raw_blend_t::capture(saved_->blend);
    graphic::raw_blend_t::preset(state.blend)->apply();
  }
}

level_guard_t::~level_guard_t()
{
  if (saved_->blend) saved_->blend->apply();
  if (saved_->filter) {
    saved_->mag.restore();
    saved_->min.restore();
  }
}

namespace detail {

std::shared_ptr<node_t> container_t::add(const std::shared_ptr<node_t>& node)
{
  if (add_entry(node)) ++change_counters::draw;
  return node;
}

void container_t::sort_if_changed()
{
  if (stamp_ == change_counters::draw || in_pass()) return;
  stamp_ = change_counters::draw;
  sort_entries(draws_before);
}

void container_t::prepare_pass(const draw_state_t& state)
{
  pass([&state](node_t& node) { node.prepare(state); });
}

void container_t::draw_pass(const draw_state_t& state)
{
  sort_if_changed();
  pass([&state](node_t& node) { node.draw(state); });
}

void container_t::banded_draw_pass(const draw_state_t& state, int32_t lowest, int32_t highest)
{
  sort_if_changed();
  pass([&](node_t& node) {
    if (lowest <= node.priority && node.priority <= highest) node.draw(state);
  });
}

}  // namespace detail

has_bone_t::has_bone_t() : bone(shared_identity()) {}
has_bone_t::has_bone_t(int32_t priority_, float depth_) : node_t(priority_, depth_), bone(shared_identity()) {}

draw_state_t has_bone_t::compose(const draw_state_t& parent) const
{
  draw_state_t child;
  const matrix_ptr& identity = shared_identity();
  if (parent.transform == identity) {
    child.transform = bone;
  } else if (bone == identity) {
    child.transform = parent.transform;
  } else {
    child.transform = std::make_shared<D3DXMATRIXA16>(*bone * *parent.transform);
  }
  child.outer_filter = parent.filter;
  if (filter != 0) {
    child.filter = filter;
  } else if (parent.filter > 1) {
    child.filter = parent.filter;
  } else if (child.transform == identity || (child.transform && is_identity(*child.transform))) {
    child.transform = identity;
    child.filter = D3DTEXF_POINT;
  } else {
    child.filter = automatic_filter(child);
  }
  child.outer_blend = parent.blend;
  child.blend = blend != -1 ? blend : parent.blend;
  child.snap = child.filter <= 1;
  child.alpha = alpha * parent.alpha;
  return child;
}

void has_bone_t::prepare(const draw_state_t& parent) { prepare_bone(compose(parent), parent); }

void has_bone_t::draw(const draw_state_t& parent)
{
  const draw_state_t child = compose(parent);
  level_guard_t guard(child);
  draw_bone(child, parent);
}

decomposition_t decompose(const draw_state_t& state)
{
  decomposition_t d;
  if (state.transform == shared_identity() || !state.transform) return d;
  d.ok = D3DXMatrixDecompose(&d.scale, &d.rotation, &d.translation, state.transform.get()) >= 0;
  return d;
}

}  // namespace tobiro::draw
