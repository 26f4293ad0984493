#pragma once
// The mesh of a procedural effect model: a grid of (segments + 1) x
// (rings + 1) vertices, row by row, filled as an open band (cylinder, cone,
// annulus) or a zone of the unit sphere, recoloured ring by ring, drawn as
// one triangle list, and able to burst into flying triangles.
#include <cstdint>
#include <memory>

#include "effects/effect_view.h"
#include "effects/model_buffers.h"
#include "foundation/easing_curves.h"
#include "platform/d3dx9_math.h"

namespace tobiro::effects {

class C3DModel {
 public:
  C3DModel() = default;
  virtual ~C3DModel();
  C3DModel(const C3DModel&) = delete;
  C3DModel& operator=(const C3DModel&) = delete;

  // New buffers for the grid with its index list filled; the vertices are
  // the builders'. False, with a log line, for a grid past 65,536 vertices.
  bool Allocate(uint32_t segments, uint32_t rings);
  // One band: ring 0 at height 1 with radius r0, ring 1 at height 0 with r1.
  bool BuildCylinder(uint32_t segments, float r0, float r1);
  // The zone of the unit sphere between the angles a0 and a1 from the top pole.
  bool BuildSphere(uint32_t segments, uint32_t rings, float a0, float a1);
  // Ring i takes c0 + (c1 - c0) * ease(i / rings), each channel clamped to
  // 0..1; the start colour becomes the base colour.
  bool SetColorGradient(const float4_t& c0, const float4_t& c1, EaseFn ease);
  // Ring i's alpha byte becomes a0 + trunc(ease(i / rings) * (a1 - a0)),
  // clamped to 0..255.
  bool SetAlphaGradient(int32_t a0, int32_t a1, EaseFn ease);
  // Every vertex, and the base colour, takes the colour.
  bool SetColor(uint32_t argb);
  // Every vertex's alpha byte, and the base colour's, takes the alpha.
  bool SetAlpha(uint8_t alpha);
  // Draws every triangle with the device's current states, lighting off.
  bool Draw();
  // Every triangle becomes a CTriangle billboard of `kind` with the named
  // effect image, flying out from the mesh's centre through its own centroid
  // at about `speed` units a second and fading over about `lifetime`
  // seconds. Positions go through `world` and texture pairs through
  // `texture` when given.
  bool Shatter(const char16_t* texture_name, int kind, const D3DXMATRIX* world, const D3DXMATRIX* texture,
               double lifetime, float speed);

  uint32_t vertex_count() const { return buffers ? buffers->vertices.count : 0; }
  uint32_t index_count() const { return buffers ? buffers->indices.count : 0; }

  std::unique_ptr<ModelBuffers> buffers;
  uint32_t segments = 0;
  uint32_t rings = 0;
  uint32_t base_colour = 0xFFFFFFFFu;

 private:
  // Calls fill(vertices, count) inside a lock of the vertex buffer.
  template <class Fill>
  bool with_vertices(Fill fill);
};

}  // namespace tobiro::effects
