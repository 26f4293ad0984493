/*
 * Builds grid meshes in device buffers, recolours them, draws them and breaks them into flying
 * triangles. Allocate must succeed before anything else has an effect on the buffers: it fixes
 * segments and rings and writes the indices, and the builders call it before filling vertices. The
 * builders and gradients walk vertices row by row through with_vertices, relying on the buffer
 * matching the stored grid size. Shatter reads the finished mesh back and hands each triangle to
 * the vertex manager as an independent piece, leaving the mesh itself unchanged.
 */
#include "effects/procedural_model.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "backends/d3d_app.h"
#include "backends/render_guards.h"
#include "effects/effect_random.h"
#include "effects/effect_textures.h"
#include "effects/triangle_billboard.h"
#include "effects/vertex_mgr.h"
#include "foundation/log.h"
#include "foundation/pi.h"

namespace tobiro::effects {

namespace {

constexpr uint64_t kMostVertices = 65536;  // 16-bit indices
// Curve 4 of the table: the square root, which flying pieces slow down by.
const EaseFn ease_sqrt_curve = easing_table[4];

// A channel of 0..1 as a byte, rounded; NaN gives 0.
uint32_t channel_byte(float c)
{
  if (c >= 1.0f) return 255;
  if (!(c > 0.0f)) return 0;
  // Adding a half rounds to nearest, so 0.5 gives 128 where colour_to_argb truncates to 127.
  return uint32_t(c * 255.0f + 0.5f);
}

uint32_t pack(const float4_t& c)
{
  return channel_byte(c.a) << 24 | channel_byte(c.r) << 16 | channel_byte(c.g) << 8 | channel_byte(c.b);
}

float ease_at(EaseFn ease, uint32_t ring, uint32_t rings)
{
  // A model without rings still has ring 0, which takes the curve's start instead of dividing by
  // zero.
  const double t = rings != 0 ? double(ring) / double(rings) : 0.0;
  return (ease != nullptr ? ease : ease_linear)(t);
}

}  // namespace

C3DModel::~C3DModel() = default;

template <class Fill>
bool C3DModel::with_vertices(Fill fill)
{
  // Fails without calling fill when nothing is allocated, so recolouring an empty model is
  // harmless and reports false.
  if (!buffers || buffers->vertices.buffer == nullptr) return false;
  void* data = nullptr;
  if (FAILED(buffers->vertices.buffer->Lock(0, 0, &data, D3DLOCK_NOSYSLOCK))) return false;
  fill(static_cast<model_vertex_t*>(data), buffers->vertices.count);
  buffers->vertices.buffer->Unlock();
  return true;
}

bool C3DModel::Allocate(uint32_t segments_, uint32_t rings_)
{
  // Widened before adding and multiplying: in 32 bits a segment count of 0xFFFFFFFF plus one would
  // wrap to 0 and pass the limit.
  const uint64_t vertices = (uint64_t(segments_) + 1) * (uint64_t(rings_) + 1);
  if (vertices > kMostVertices) {
    debug_log("C3DModel::Allocate: %u x %u segments need more than 65536 vertices; the model stays empty", segments_,
              rings_);
    return false;
  }
  // Nothing is changed until the size is accepted, so a refused grid leaves the previous model
  // intact.
  segments = segments_;
  rings = rings_;
  buffers = std::make_unique<ModelBuffers>();
  // The vertex limit keeps segments * rings below 65536, so six indices per cell cannot overflow.
  const uint32_t indices = segments * rings * 6;
  if (!buffers->vertices.Resize(uint32_t(vertices)) || !buffers->indices.Resize(indices)) return false;
  // A grid with no segments or no rings has vertices but no triangles, hence no index buffer to
  // lock; Draw returns false for it.
  if (indices == 0) return true;
  void* data = nullptr;
  if (FAILED(buffers->indices.buffer->Lock(0, 0, &data, D3DLOCK_NOSYSLOCK))) return false;
  auto* index = static_cast<uint16_t*>(data);
  for (uint32_t r = 0; r < rings; ++r) {
    for (uint32_t s = 0; s < segments; ++s) {
      // Rows are segments + 1 apart because the closing column is stored separately. With 2
      // segments, cell 1 of row 0 has a = 1 and b = 4, giving triangles 1, 2, 4 and 2, 5, 4.
      const uint16_t a = uint16_t(r * (segments + 1) + s), b = uint16_t((r + 1) * (segments + 1) + s);
      const uint16_t quad[6] = {a, uint16_t(a + 1), b, uint16_t(a + 1), uint16_t(b + 1), b};
      std::copy(std::begin(quad), std::end(quad), index);
      index += 6;
    }
  }
  buffers->indices.buffer->Unlock();
  return true;
}

bool C3DModel::BuildCylinder(uint32_t segments_, float r0, float r1)
{
  if (!Allocate(segments_, 1)) return false;
  return with_vertices([&](model_vertex_t* v, uint32_t) {
    for (uint32_t i = 0; i <= rings; ++i) {
      const float f = float(i) / float(rings);
      const float r = r0 + (r1 - r0) * f;
      for (uint32_t j = 0; j <= segments; ++j) {
        const float u = float(j) / float(segments);
        // The seam starts at -z. The last column repeats the first one's position with u = 1, so
        // the image closes around the band without running backwards.
        const float a = kTwoPi * u - kHalfPi;
        *v++ = {std::cos(a) * r, 1.0f - f, std::sin(a) * r, base_colour, u, f};
      }
    }
  });
}

bool C3DModel::BuildSphere(uint32_t segments_, uint32_t rings_, float a0, float a1)
{
  if (!Allocate(segments_, rings_)) return false;
  return with_vertices([&](model_vertex_t* v, uint32_t) {
    for (uint32_t i = 0; i <= rings; ++i) {
      const float f = float(i) / float(rings);
      // Angle 0 gives latitude pi / 2 and y = 1; angle pi gives y = -1. Between the poles the
      // cosine is negative, so the seam lies at +z, opposite the cylinder's.
      const float latitude = a0 + kHalfPi + (a1 - a0) * f;
      for (uint32_t j = 0; j <= segments; ++j) {
        const float u = float(j) / float(segments);
        const float longitude = kTwoPi * u - kHalfPi;
        *v++ = {std::cos(longitude) * std::cos(latitude),
                std::sin(latitude),
                std::sin(longitude) * std::cos(latitude),
                base_colour,
                u,
                f};
      }
    }
  });
}

bool C3DModel::SetColorGradient(const float4_t& c0, const float4_t& c1, EaseFn ease)
{
  const bool written = with_vertices([&](model_vertex_t* v, uint32_t) {
    for (uint32_t i = 0; i <= rings; ++i) {
      const float t = ease_at(ease, i, rings);
      const uint32_t colour = pack(
          {c0.r + (c1.r - c0.r) * t, c0.g + (c1.g - c0.g) * t, c0.b + (c1.b - c0.b) * t, c0.a + (c1.a - c0.a) * t});
      for (uint32_t j = 0; j <= segments; ++j) (v++)->colour = colour;
    }
  });
  // Changed only once the vertices were written, whereas SetColor and SetAlpha store the base
  // colour even with no buffer, so a later build starts from it.
  if (written) base_colour = pack(c0);
  return written;
}

bool C3DModel::SetAlphaGradient(int32_t a0, int32_t a1, EaseFn ease)
{
  return with_vertices([&](model_vertex_t* v, uint32_t) {
    for (uint32_t i = 0; i <= rings; ++i) {
      // From 255 to 0 over 2 rings with a linear curve, ring 1 steps by trunc(-127.5) = -127 and
      // gets 128. Subtracting as doubles avoids integer overflow, and a NaN step counts as no
      // change.
      const double step = double(ease_at(ease, i, rings)) * (double(a1) - double(a0));
      const double alpha = std::clamp(double(a0) + (std::isnan(step) ? 0.0 : std::trunc(step)), 0.0, 255.0);
      for (uint32_t j = 0; j <= segments; ++j, ++v) v->colour = uint32_t(alpha) << 24 | (v->colour & 0x00FFFFFFu);
    }
  });
}

bool C3DModel::SetColor(uint32_t argb)
{
  base_colour = argb;
  return with_vertices([&](model_vertex_t* v, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) v[i].colour = argb;
  });
}

bool C3DModel::SetAlpha(uint8_t alpha)
{
  base_colour = uint32_t(alpha) << 24 | (base_colour & 0x00FFFFFFu);
  return with_vertices([&](model_vertex_t* v, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) v[i].colour = uint32_t(alpha) << 24 | (v[i].colour & 0x00FFFFFFu);
  });
}

bool C3DModel::Draw()
{
  IDirect3DDevice9Ex* device = d3d_device();
  // A nonzero index count also proves that buffers is set, so the pointer test after it cannot
  // dereference null.
  if (device == nullptr || index_count() == 0 || buffers->vertices.buffer == nullptr) return false;
  // The vertices carry no normals: lit, they would be black.
  const ScopedRenderState lighting(D3DRS_LIGHTING, FALSE);
  return SUCCEEDED(device->SetIndices(buffers->indices.buffer)) &&
         SUCCEEDED(device->SetStreamSource(0, buffers->vertices.buffer, 0, kModelVertexSize)) &&
         SUCCEEDED(device->SetFVF(kModelFvf)) &&
         SUCCEEDED(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, vertex_count(), 0, index_count() / 3));
}

bool C3DModel::Shatter(const char16_t* texture_name, int kind, const D3DXMATRIX* world, const D3DXMATRIX* texture,
                       double lifetime, float speed)
{
  if (!buffers || buffers->vertices.buffer == nullptr || buffers->indices.buffer == nullptr) return false;
  void* vertex_data = nullptr;
  void* index_data = nullptr;
  if (FAILED(buffers->vertices.buffer->Lock(0, 0, &vertex_data, D3DLOCK_NOSYSLOCK))) return false;
  if (FAILED(buffers->indices.buffer->Lock(0, 0, &index_data, D3DLOCK_NOSYSLOCK))) {
    // The vertex lock is already held here and has to be given back before leaving.
    buffers->vertices.buffer->Unlock();
    return false;
  }
  const auto* v = static_cast<const model_vertex_t*>(vertex_data);
  const auto* index = static_cast<const uint16_t*>(index_data);
  const uint32_t n = vertex_count();
  std::vector<D3DXVECTOR3> positions(n);
  std::vector<D3DXVECTOR2> uvs(n);
  D3DXVECTOR3 centre;
  for (uint32_t i = 0; i < n; ++i) {
    positions[i] = D3DXVECTOR3(v[i].x, v[i].y, v[i].z);
    if (world != nullptr) D3DXVec3TransformCoord(&positions[i], &positions[i], world);
    uvs[i] = {v[i].u, v[i].v};
    if (texture != nullptr) D3DXVec2TransformCoord(&uvs[i], &uvs[i], texture);
    // The centre is the mean of all vertices, taken after the world transform, so seam duplicates
    // count twice.
    centre = centre + positions[i];
  }
  if (n != 0) centre = centre * (1.0f / float(n));

  for (uint32_t t = 0; t + 3 <= index_count(); t += 3) {
    const uint16_t corner[3] = {index[t], index[t + 1], index[t + 2]};
    // Skipping with continue, here and below, still reaches the unlocks after the loop.
    if (corner[0] >= n || corner[1] >= n || corner[2] >= n) continue;
    const D3DXVECTOR3 centroid = (positions[corner[0]] + positions[corner[1]] + positions[corner[2]]) * 0.33333334f;
    BillboardParam param;
    make_billboard_param(param, centroid, 1.0f, 1.0f, 0xFFFFFFFFu, uv_rect_t{}, 0.0f);
    // Lifetime varies by piece so that they do not all vanish together; a draw of 0.5 gives
    // exactly the requested time.
    auto* piece = new CTriangle(lifetime * (0.7 + 0.6 * effect_r()), param, kind);
    random_unit_vector(piece->axis);
    if (vertex_mgr_add(piece) == nullptr) continue;
    if (texture_name != nullptr && texture_name[0] != u'\0') load_effect_texture(piece->texture, texture_name);
    for (int c = 0; c < 3; ++c) {
      // Corners are stored relative to the centroid, which is the piece's own position, so it
      // turns about its middle.
      piece->corners[c] = positions[corner[c]] - centroid;
      piece->corner_uv[c] = uvs[corner[c]];
      piece->corner_colour[c] = v[corner[c]].colour;
    }
    D3DXVECTOR3 outward = centroid - centre;
    D3DXVec3Normalize(&outward, &outward);
    const D3DXVECTOR3 rate = outward * (speed * (0.7f + 0.6f * effect_r()));
    piece->position.callback = tween_float3_add;
    piece->position.ease = ease_sqrt_curve;
    piece->position.p1[0] = rate.x;
    piece->position.p1[1] = rate.y;
    piece->position.p1[2] = rate.z;
    piece->roll.callback = tween_float_add;
    piece->roll.ease = ease_linear;
    // Maps the random draw to a signed turn, so pieces roll either way: 0.25 gives -pi / 2 and
    // 0.75 gives pi / 2.
    piece->roll.p1[0] = kTwoPi * effect_r() - kPi;
    piece->opacity.callback = tween_fade;
    piece->opacity.ease = ease_linear;
    piece->opacity.p1[0] = 0.0f;
    piece->opacity.p2[0] = 0.7f;
  }
  // Both locks are held through the whole loop because v and index point straight into the locked
  // memory.
  buffers->indices.buffer->Unlock();
  buffers->vertices.buffer->Unlock();
  return true;
}

}  // namespace tobiro::effects
