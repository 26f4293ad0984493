#pragma once
// Nodes drawn each frame in order of priority (then greater depth first),
// the draw state handed down a draw tree, and the nodes that carry a
// transform (a bone) or children of their own.
#include "platform/d3dx9_math.h"
#include "runtime/change_counters.h"
#include "runtime/noncopyable.h"
#include "runtime/ptr_container.h"

#include <cstdint>
#include <memory>

namespace tobiro::draw {

using matrix_ptr = std::shared_ptr<D3DXMATRIXA16>;

// What one level of a draw tree hands to its nodes. The shared identity
// matrix object stands for "no transform" and is compared by pointer.
struct draw_state_t {
  matrix_ptr transform;
  uint32_t outer_filter = 0;
  uint32_t filter = 0;
  int32_t outer_blend = -1;
  int32_t blend = -1;
  bool snap = false;
  double alpha = 1.0;
};

// The shared scaling of the 1280x720 virtual screen onto the viewport
// rectangle, computed at its first use.
const matrix_ptr& viewport_transform();

// The state every top-level draw starts from.
draw_state_t top_level_state();

// The texture filter and blend mode of one level, set while it lives: the
// filter when it differs from the outer one and is not 0, the blend entry
// when it differs from the outer one and is not -1.
class level_guard_t {
 public:
  explicit level_guard_t(const draw_state_t& state);
  ~level_guard_t();
  level_guard_t(const level_guard_t&) = delete;
  level_guard_t& operator=(const level_guard_t&) = delete;

 private:
  struct saved_t;
  std::unique_ptr<saved_t> saved_;
};

class node_t : public noncopyable {
 public:
  node_t() = default;
  node_t(int32_t priority_, float depth_) : priority(priority_), depth(depth_) {}
  virtual ~node_t() = default;
  virtual void prepare(const draw_state_t&) {}
  virtual void draw(const draw_state_t& state) = 0;

  int32_t priority = 0;
  float depth = 0.0f;
};

namespace detail {

class container_t : public ptr_container::container_t<node_t, std::weak_ptr<node_t>> {
 public:
  container_t() : stamp_(change_counters::draw) {}

  std::shared_ptr<node_t> add(const std::shared_ptr<node_t>& node);

  // Re-sorts by priority, then greater depth, when a draw node was added
  // anywhere since the last sort and no pass is running.
  void sort_if_changed();

  void prepare_pass(const draw_state_t& state);
  void draw_pass(const draw_state_t& state);
  // Draws only the nodes whose priority lies in [lowest, highest].
  void banded_draw_pass(const draw_state_t& state, int32_t lowest, int32_t highest);

 private:
  uint32_t stamp_;
};

}  // namespace detail

class container_t : public detail::container_t {};

// A node with its own transform, filter, blend and opacity, composed with
// the parent's state before it prepares or draws.
class has_bone_t : public node_t {
 public:
  has_bone_t();
  has_bone_t(int32_t priority_, float depth_);

  void prepare(const draw_state_t& parent) final;
  void draw(const draw_state_t& parent) final;
  virtual void prepare_bone(const draw_state_t&, const draw_state_t&) {}
  virtual void draw_bone(const draw_state_t& child, const draw_state_t& parent) = 0;

  // The state of this node's level under the parent's.
  draw_state_t compose(const draw_state_t& parent) const;

  matrix_ptr bone;
  uint32_t filter = 0;
  int32_t blend = -1;
  double alpha = 1.0;
};

// A bone node whose children are drawn under its composed state.
class has_children_t : public has_bone_t, public detail::container_t {
 public:
  has_children_t(int32_t priority_, float depth_) : has_bone_t(priority_, depth_) {}

  void prepare_bone(const draw_state_t& child, const draw_state_t&) override { prepare_pass(child); }
  void draw_bone(const draw_state_t& child, const draw_state_t&) override { draw_pass(child); }
};

struct decomposition_t {
  D3DXVECTOR3 scale{1.0f, 1.0f, 1.0f};
  D3DXQUATERNION rotation{0.0f, 0.0f, 0.0f, 1.0f};
  D3DXVECTOR3 translation;
  bool ok = true;
};
decomposition_t decompose(const draw_state_t& state);

}  // namespace tobiro::draw
