#pragma once
// Soft round shadows under characters: flat textured quads on the ground,
// gathered each frame into one batch that the 3D layer draws once per frame,
// subtracting the shadow from the scene. Under linear vertex fog the batch
// fades its vertices by distance itself and draws without fog, so shadows
// vanish toward the fog's end instead of turning fog-coloured.
#include <cstdint>
#include <memory>
#include <vector>

#include "backends/texture_ref.h"
#include "backends/graphics_defaults.h"

namespace tobiro::graphic {

struct l_vertex_t {
  float x, y, z;
  uint32_t diffuse;
};
struct textured_vertex_t : l_vertex_t {
  float u, v;
};
constexpr uint32_t kTexturedVertexFvf = 0x142;  // position | diffuse | one texture coordinate set

}  // namespace tobiro::graphic

namespace tobiro::core::SHADOW {

class shadow_t {
 public:
  virtual void draw(const render::render_pass_t& pass) = 0;
  virtual ~shadow_t() = default;
  // Grows with every draw call; users add their geometry once per value.
  int32_t generation = -1;
};

template <class Vertex, class Index>
struct indexed_vertices_t {
  std::vector<Vertex> vertices;
  std::vector<Index> indices;  // three per triangle
};

// The 3D layer's list; it holds no ownership.
using list_t = std::vector<std::weak_ptr<shadow_t>>;

// Draws every live batch of the list with the subtractive blend; an
// expired entry is replaced by the last one, which is drawn in the same walk.
void draw_all(list_t& list, const render::render_pass_t& pass);

}  // namespace tobiro::core::SHADOW

namespace tobiro::core::ROUND_SHADOW {

class shadow_t : public SHADOW::shadow_t, public SHADOW::indexed_vertices_t<graphic::textured_vertex_t, uint16_t> {
 public:
  explicit shadow_t(texture_ref texture_) : texture(std::move(texture_)) {}
  // Draws once per frame counter; every call empties the geometry.
  void draw(const render::render_pass_t& pass) override;

  texture_ref texture;
  int32_t last_drawn_frame = -1;
  std::vector<graphic::textured_vertex_t> faded;
};

// A vertex's alpha faded by its distance from the eye: full nearer than the
// fog's start, none beyond its end, never more than its own.
uint32_t faded_alpha(uint32_t alpha, float distance, float fog_start, float fog_end);

}  // namespace tobiro::core::ROUND_SHADOW
