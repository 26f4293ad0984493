// Where a determined frame differs from the one the back buffer holds: each
// held op's reach on the back buffer, and the rectangles that cover the ops
// that differ. A software rasteriser pays for every pixel it fills, so an
// animated corner of a still scene should cost that corner, not the screen.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "platform/d3d9_impl.h"
#include "platform/pixel_rect.h"

namespace {

// At most this many rectangles are redrawn; each one replays the ops that
// reach it. A few dozen small things moving over a still screen (fireflies,
// an idle character's blink, a cursor) stay as many small rectangles
// instead of one box over all of them.
constexpr size_t kMaxRects = 16;
// Two rectangles whose joint rectangle adds at most this many pixels are
// drawn as one: another pass over the ops costs more than that.
constexpr int64_t kFreeJoin = 32 * 32;
// Past this many pieces they are first covered with squares of this many
// pixels, before what covers them is weighed up pair by pair.
constexpr size_t kManyRects = 48;
constexpr LONG kCell = 16;
// World-space batches give at most this many pieces a frame; those past it
// (a swarm of particles, each one moving) count as changed all over their
// reach: weighing up hundreds of pieces pair by pair costs more than the
// pixels they spare.
constexpr size_t kMostWorldPieces = 64;
// Above this share of the back buffer a whole redraw costs about the same.
constexpr double kMostOfTheScreen = 0.6;

void multiply(const D3DMATRIX& a, const D3DMATRIX& b, D3DMATRIX& out)
{
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      out.m[r][c] = a.m[r][0] * b.m[0][c] + a.m[r][1] * b.m[1][c] + a.m[r][2] * b.m[2][c] + a.m[r][3] * b.m[3][c];
}

// Whole pixels around the points (x0, y0) to (x1, y1), with a pixel to spare
// for the rasteriser's pixel centres.
RECT pixels_around(float x0, float y0, float x1, float y1)
{
  const auto edge = [](float v, float add) { return LONG(std::clamp(std::floor(v) + add, -1.0e9f, 1.0e9f)); };
  return RECT{edge(x0, -1.0f), edge(y0, -1.0f), edge(x1, 2.0f), edge(y1, 2.0f)};
}

// Where a draw's vertices land on the back buffer: screen pixels as they
// stand, or points in the world through the draw's matrices and viewport;
// a batch of several models places each vertex by its slot's matrix.
class VertexPlacer {
 public:
  VertexPlacer(const DrawStates& s, uint32_t position, const std::vector<WorldSlot>& slots, size_t stride)
      : viewport_(s.viewport), world_(position == D3DFVF_XYZ)
  {
    if (!world_) return;
    const bool slotted = slots.size() > 1 && stride >= 12 + kSlotBytes;
    slot_at_ = slotted ? stride - kSlotBytes : 0;
    slot_count_ = slotted ? std::min<size_t>(slots.size(), kWorldSlots) : 1;
    for (size_t i = 0; i < slot_count_; ++i) {
      D3DMATRIX world_view{};
      multiply(slotted ? slots[i].world : s.world, s.view, world_view);
      multiply(world_view, s.proj, to_clip_[i]);
    }
  }

  // False when the vertex has no one place: a point behind the eye lands
  // anywhere once clipped.
  bool place(const uint8_t* vertex, float& x, float& y) const
  {
    float p[3];
    std::memcpy(p, vertex, sizeof p);
    x = p[0];
    y = p[1];
    if (world_) {
      uint32_t slot = 0;
      if (slot_at_) std::memcpy(&slot, vertex + slot_at_, sizeof slot);
      if (slot >= slot_count_) return false;
      const D3DMATRIX& m = to_clip_[slot];
      const float cx = p[0] * m._11 + p[1] * m._21 + p[2] * m._31 + m._41;
      const float cy = p[0] * m._12 + p[1] * m._22 + p[2] * m._32 + m._42;
      const float cw = p[0] * m._14 + p[1] * m._24 + p[2] * m._34 + m._44;
      if (!(cw > 1e-6f)) return false;
      x = float(viewport_.X) + (cx / cw + 1.0f) * 0.5f * float(viewport_.Width);
      y = float(viewport_.Y) + (1.0f - cy / cw) * 0.5f * float(viewport_.Height);
    }
    return std::isfinite(x) && std::isfinite(y);
  }

 private:
  D3DVIEWPORT9 viewport_;
  bool world_;
  size_t slot_at_ = 0, slot_count_ = 0;
  std::array<D3DMATRIX, kWorldSlots> to_clip_{};
};

// The pixels of the triangle whose corners the three indices at `at` name,
// within `within`; all of `within` when a corner has no one place.
RECT triangle_pixels(const VertexPlacer& placer, const std::vector<uint8_t>& vertices, size_t stride,
                     const uint32_t* at, const RECT& within)
{
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (int k = 0; k < 3; ++k) {
    float x, y;
    if (!placer.place(vertices.data() + size_t(at[k]) * stride, x, y)) return within;
    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  }
  return rect_meet(within, pixels_around(x0, y0, x1, y1));
}

// The pixels of the triangles of a draw that changed since its twin in the
// shown frame, both where they were and where they are: a triangle whose
// corners changed, or one that only one of the two draws has; false when
// the draws differ in more than their triangles. Batches join the quads of
// many things on the screen, and one of them pulsing, coming or going
// should not make all of them count as changed. Equal states prints mean
// equal matrices, so the triangles of a world-space batch (the quads laid
// on a battle field) are placed alike in both frames; a batch of several
// models leaves their world matrices and materials out of that print, and
// a triangle whose model moved or took another material counts as moved.
bool moved_triangles(const D3DDeviceImpl::ShownOp& old, const D3DDeviceImpl::DeferredOp& now, std::vector<RECT>& out,
                     size_t& world_pieces)
{
  const uint32_t position = now.fvf & D3DFVF_POSITION_MASK;
  if (now.clear || now.copy || now.program || old.states_print == 0 || old.states_print != now.states_print ||
      now.mode != GL_TRIANGLES || !(position == D3DFVF_XYZRHW || position == D3DFVF_XYZ) ||
      now.stride < (position == D3DFVF_XYZ ? 12u : 16u))
    return false;
  const size_t stride = now.stride;
  if ((old.indices.empty() && !old.vertices.empty()) || (now.indices.empty() && !now.vertices.empty())) return false;
  const size_t old_count = old.vertices.size() / stride, new_count = now.vertices.size() / stride;
  for (const uint32_t i : old.indices)
    if (i >= old_count) return false;
  for (const uint32_t i : now.indices)
    if (i >= new_count) return false;
  if ((old.slots.size() > 1) != (now.slots.size() > 1)) return false;
  const bool slotted = now.slots.size() > 1;
  const auto slot_of = [stride](const std::vector<uint8_t>& vertices, uint32_t vertex) {
    uint32_t slot;
    std::memcpy(&slot, vertices.data() + size_t(vertex) * stride + stride - kSlotBytes, sizeof slot);
    return slot;
  };
  if (slotted) {
    for (const uint32_t i : old.indices)
      if (slot_of(old.vertices, i) >= old.slots.size()) return false;
    for (const uint32_t i : now.indices)
      if (slot_of(now.vertices, i) >= now.slots.size()) return false;
  }
  const VertexPlacer placer(now.states, position, now.slots, stride);
  const VertexPlacer old_placer(now.states, position, old.slots, stride);
  std::vector<RECT> pieces;
  // A batch of models gives a piece for each model where it was and one
  // where it is: a moving model's every triangle moves, and pieces of each
  // would soon be too many to weigh up.
  std::array<RECT, kWorldSlots> was_at{}, is_at{};
  const size_t old_triangles = old.indices.size() / 3, new_triangles = now.indices.size() / 3;
  for (size_t t = 0; t < std::max(old_triangles, new_triangles); ++t) {
    const uint32_t* was = t < old_triangles ? old.indices.data() + 3 * t : nullptr;
    const uint32_t* is = t < new_triangles ? now.indices.data() + 3 * t : nullptr;
    bool moved = !was || !is;
    for (int k = 0; k < 3 && !moved; ++k)
      moved = std::memcmp(old.vertices.data() + size_t(was[k]) * stride, now.vertices.data() + size_t(is[k]) * stride,
                          stride) != 0 ||
              (slotted && std::memcmp(&old.slots[slot_of(old.vertices, was[k])],
                                      &now.slots[slot_of(now.vertices, is[k])], sizeof(WorldSlot)) != 0);
    if (!moved) continue;
    if (slotted) {
      if (was) {
        RECT& at = was_at[slot_of(old.vertices, was[0])];
        at = rect_join(at, triangle_pixels(old_placer, old.vertices, stride, was, old.bounds));
      }
      if (is) {
        RECT& at = is_at[slot_of(now.vertices, is[0])];
        at = rect_join(at, triangle_pixels(placer, now.vertices, stride, is, now.bounds));
      }
      continue;
    }
    if (was) pieces.push_back(triangle_pixels(old_placer, old.vertices, stride, was, old.bounds));
    if (is) pieces.push_back(triangle_pixels(placer, now.vertices, stride, is, now.bounds));
    if (position == D3DFVF_XYZ && world_pieces + pieces.size() > kMostWorldPieces) return false;
  }
  for (const std::array<RECT, kWorldSlots>* at : {&was_at, &is_at})
    for (const RECT& piece : *at)
      if (!rect_empty(piece)) pieces.push_back(piece);
  if (position == D3DFVF_XYZ && world_pieces + pieces.size() > kMostWorldPieces) return false;
  if (position == D3DFVF_XYZ) world_pieces += pieces.size();
  out.insert(out.end(), pieces.begin(), pieces.end());
  return true;
}

// A draw's triangles as the shown frame keeps them, or as a held one has
// them with its states.
struct DrawnTriangles {
  bool plain;  // a draw of the fixed pipeline's
  uint32_t fvf, stride;
  GLenum mode;
  const std::vector<uint8_t>& vertices;
  const std::vector<uint32_t>& indices;
  bool several_models;  // each vertex names its model's slot
  const std::vector<RECT>& slot_reach;
  const DrawStates* states;  // none: placed only when in screen pixels
  const RECT& shows;
};

// Past this many triangles a draw that came or went counts as changed all
// over its reach: placing each one costs more than the pixels it spares.
constexpr size_t kMostPieceTriangles = 1024;

// The pixels of each triangle of a draw that came or went, or of each
// model of a batch of them: only they change, not the box around all of
// them (particles of several effects in one batch, far apart on the
// screen); false when the draw's triangles cannot be placed.
bool triangle_pieces(const DrawnTriangles& draw, std::vector<RECT>& out, size_t& world_pieces)
{
  if (!draw.plain || draw.mode != GL_TRIANGLES || draw.indices.size() / 3 > kMostPieceTriangles) return false;
  if (draw.several_models) {
    for (const RECT& r : draw.slot_reach)
      if (!rect_empty(r)) out.push_back(r);
    return !draw.slot_reach.empty();
  }
  const uint32_t position = draw.fvf & D3DFVF_POSITION_MASK;
  const bool world = position == D3DFVF_XYZ;
  if (!(position == D3DFVF_XYZRHW || (world && draw.states)) || draw.stride < (world ? 12u : 16u) ||
      (draw.indices.empty() && !draw.vertices.empty()))
    return false;
  const size_t count = draw.vertices.size() / draw.stride, triangles = draw.indices.size() / 3;
  for (const uint32_t i : draw.indices)
    if (i >= count) return false;
  if (world && world_pieces + triangles > kMostWorldPieces) return false;
  if (world) world_pieces += triangles;
  static const DrawStates kScreenPixels{};
  const VertexPlacer placer(draw.states ? *draw.states : kScreenPixels, position, {}, draw.stride);
  for (size_t t = 0; t < triangles; ++t)
    out.push_back(triangle_pixels(placer, draw.vertices, draw.stride, draw.indices.data() + 3 * t, draw.shows));
  return true;
}

}  // namespace

RECT D3DDeviceImpl::op_bounds(const DeferredOp& op) const
{
  const RECT whole{0, 0, LONG(pp.BackBufferWidth), LONG(pp.BackBufferHeight)};
  if (op.copy) return RECT{0, 0, 0, 0};
  if (op.clear) return op.clear_whole ? whole : rect_meet(op.clear_area, whole);
  const DrawStates& s = op.states;
  RECT reach = rect_meet(whole, RECT{LONG(s.viewport.X), LONG(s.viewport.Y), LONG(s.viewport.X + s.viewport.Width),
                                     LONG(s.viewport.Y + s.viewport.Height)});
  if (s.rs[D3DRS_SCISSORTESTENABLE]) reach = rect_meet(reach, s.scissor);
  // A program of the caller's places its vertices as it likes.
  if (op.program) return reach;
  const uint32_t position = op.fvf & D3DFVF_POSITION_MASK;
  const size_t count = op.stride ? op.vertices.size() / op.stride : 0;
  // Points grow by their size and other positions go through blending: the
  // whole viewport stands for them.
  if (count == 0 || op.mode == GL_POINTS || (position != D3DFVF_XYZRHW && position != D3DFVF_XYZ)) return reach;
  // Only the vertices the indices name are drawn: a draw from a part of a
  // vertex buffer brings all of that buffer's vertices with it.
  std::vector<bool> drawn_vertex(count, op.indices.empty());
  for (const uint32_t i : op.indices) {
    if (i >= count) return reach;
    drawn_vertex[i] = true;
  }
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  const VertexPlacer placer(s, position, op.slots, op.stride);
  for (size_t i = 0; i < count; ++i) {
    if (!drawn_vertex[i]) continue;
    float x, y;
    if (!placer.place(op.vertices.data() + i * op.stride, x, y)) return reach;
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
  }
  const RECT drawn = rect_meet(reach, pixels_around(x0, y0, x1, y1));
  return rect_empty(drawn) ? RECT{0, 0, 0, 0} : drawn;
}

void D3DDeviceImpl::slot_reaches(const DeferredOp& op, std::vector<RECT>& out) const
{
  out.clear();
  const size_t slots = op.slots.size();
  if (slots < 2 || slots > kWorldSlots || op.clear || op.copy || op.program || op.mode == GL_POINTS ||
      (op.fvf & D3DFVF_POSITION_MASK) != D3DFVF_XYZ || op.stride < 12 + kSlotBytes || rect_empty(op.bounds))
    return;
  std::array<float, kWorldSlots> x0, y0, x1, y1;
  x0.fill(INFINITY), y0.fill(INFINITY), x1.fill(-INFINITY), y1.fill(-INFINITY);
  std::array<bool, kWorldSlots> anywhere{};
  const VertexPlacer placer(op.states, D3DFVF_XYZ, op.slots, op.stride);
  const size_t count = op.vertices.size() / op.stride;
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* vertex = op.vertices.data() + i * op.stride;
    uint32_t slot;
    std::memcpy(&slot, vertex + op.stride - kSlotBytes, sizeof slot);
    if (slot >= slots) return;
    float x, y;
    if (!placer.place(vertex, x, y)) {
      anywhere[slot] = true;
      continue;
    }
    x0[slot] = std::min(x0[slot], x), y0[slot] = std::min(y0[slot], y);
    x1[slot] = std::max(x1[slot], x), y1[slot] = std::max(y1[slot], y);
  }
  out.resize(slots);
  for (size_t s = 0; s < slots; ++s)
    out[s] = anywhere[s]      ? op.bounds
             : x0[s] <= x1[s] ? rect_meet(op.bounds, pixels_around(x0[s], y0[s], x1[s], y1[s]))
                              : RECT{0, 0, 0, 0};
}

void D3DDeviceImpl::place_triangles(DeferredOp& op) const
{
  op.triangles_placed = true;
  op.triangle_reach.clear();
  const uint32_t position = op.fvf & D3DFVF_POSITION_MASK;
  const size_t triangles = op.indices.size() / 3;
  // A quad or a lone triangle reaches no less than its bounds say.
  if (op.clear || op.copy || op.program || op.mode != GL_TRIANGLES || op.slots.size() > 1 || triangles <= 2 ||
      triangles > kMostPieceTriangles || !(position == D3DFVF_XYZRHW || position == D3DFVF_XYZ) ||
      op.stride < (position == D3DFVF_XYZ ? 12u : 16u))
    return;
  const size_t count = op.vertices.size() / op.stride;
  for (const uint32_t i : op.indices)
    if (i >= count) return;
  const VertexPlacer placer(op.states, position, op.slots, op.stride);
  op.triangle_reach.reserve(triangles);
  for (size_t t = 0; t < triangles; ++t)
    op.triangle_reach.push_back(triangle_pixels(placer, op.vertices, op.stride, op.indices.data() + 3 * t, op.bounds));
}

void D3DDeviceImpl::note_changed_texels(const IDirect3DBaseTexture9* texture, const RECT* texels, uint32_t level)
{
  if (!texture) return;
  ++texture_generation[texture];
  const D3DSURFACE_DESC& base = texture->level_desc(0);
  RECT first{0, 0, LONG(base.Width), LONG(base.Height)};
  if (texels && texture->GetType() == D3DRTYPE_TEXTURE && level < texture->GetLevelCount()) {
    const D3DSURFACE_DESC& at = texture->level_desc(level);
    const LONG sx = LONG(base.Width / std::max(at.Width, 1u)), sy = LONG(base.Height / std::max(at.Height, 1u));
    first = rect_meet(first, RECT{texels->left * sx, texels->top * sy, texels->right * sx, texels->bottom * sy});
  }
  for (ChangedTexture& changed : changed_textures)
    if (changed.texture == texture) {
      changed.texels = rect_join(changed.texels, first);
      return;
    }
  changed_textures.push_back({texture, first});
}

namespace {

struct TexturedCorner {
  float x, y, rhw, u, v;
};

// The screen pixels where the triangle shows the texture coordinates of
// `uv` (u0, v0, u1, v1); empty when it shows none of them. Texture
// coordinates follow the screen affinely across a triangle whose corners
// share one depth weight.
RECT triangle_shows(const TexturedCorner (&c)[3], const float (&uv)[4])
{
  float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
  float u0 = c[0].u, v0 = c[0].v, u1 = c[0].u, v1 = c[0].v;
  bool flat = true;
  for (const TexturedCorner& k : c) {
    x0 = std::min(x0, k.x);
    y0 = std::min(y0, k.y);
    x1 = std::max(x1, k.x);
    y1 = std::max(y1, k.y);
    u0 = std::min(u0, k.u);
    v0 = std::min(v0, k.v);
    u1 = std::max(u1, k.u);
    v1 = std::max(v1, k.v);
    flat = flat && std::fabs(k.rhw - c[0].rhw) <= 1e-6f * std::fabs(c[0].rhw);
  }
  const RECT triangle = pixels_around(x0, y0, x1, y1);
  // Coordinates that wrap can show any texel anywhere in the triangle.
  const bool wraps = u0 < -0.001f || v0 < -0.001f || u1 > 1.001f || v1 > 1.001f;
  if (!flat || wraps) return triangle;
  if (u1 < uv[0] || uv[2] < u0 || v1 < uv[1] || uv[3] < v0) return RECT{0, 0, 0, 0};
  const float du1 = c[1].u - c[0].u, dv1 = c[1].v - c[0].v, du2 = c[2].u - c[0].u, dv2 = c[2].v - c[0].v;
  const float det = du1 * dv2 - du2 * dv1;
  if (std::fabs(det) < 1e-12f) return triangle;
  // x = x0 + a (u - u0) + b (v - v0), and y alike.
  const float dx1 = c[1].x - c[0].x, dx2 = c[2].x - c[0].x, dy1 = c[1].y - c[0].y, dy2 = c[2].y - c[0].y;
  const float ax = (dx1 * dv2 - dx2 * dv1) / det, bx = (dx2 * du1 - dx1 * du2) / det;
  const float ay = (dy1 * dv2 - dy2 * dv1) / det, by = (dy2 * du1 - dy1 * du2) / det;
  const float cu0 = std::max(u0, uv[0]), cv0 = std::max(v0, uv[1]), cu1 = std::min(u1, uv[2]),
              cv1 = std::min(v1, uv[3]);
  float sx0 = INFINITY, sy0 = INFINITY, sx1 = -INFINITY, sy1 = -INFINITY;
  for (const float u : {cu0, cu1})
    for (const float v : {cv0, cv1}) {
      const float x = c[0].x + ax * (u - c[0].u) + bx * (v - c[0].v);
      const float y = c[0].y + ay * (u - c[0].u) + by * (v - c[0].v);
      sx0 = std::min(sx0, x);
      sy0 = std::min(sy0, y);
      sx1 = std::max(sx1, x);
      sy1 = std::max(sy1, y);
    }
  if (!std::isfinite(sx0) || !std::isfinite(sy0) || !std::isfinite(sx1) || !std::isfinite(sy1)) return triangle;
  return rect_meet(triangle, pixels_around(sx0, sy0, sx1, sy1));
}

}  // namespace

RECT D3DDeviceImpl::texels_on_screen(const DeferredOp& op, size_t stage, const ChangedTexture& changed) const
{
  const DrawStates& s = op.states;
  const uint32_t index = s.tss[stage][D3DTSS_TEXCOORDINDEX];
  FvfLayout layout_of_op;
  if (op.program || (op.fvf & D3DFVF_POSITION_MASK) != D3DFVF_XYZRHW || op.mode != GL_TRIANGLES ||
      changed.texture->GetType() != D3DRTYPE_TEXTURE || s.tss[stage][D3DTSS_TEXTURETRANSFORMFLAGS] != 0 || index > 7 ||
      !fvf_layout(op.fvf, &layout_of_op) || layout_of_op.tex[index] < 0 || layout_of_op.tex_comps[index] < 2 ||
      op.stride == 0)
    return op.bounds;
  const D3DSURFACE_DESC& size = changed.texture->level_desc(0);
  const float w = float(std::max(size.Width, 1u)), h = float(std::max(size.Height, 1u));
  // One texel more on each side: a filtered sample reaches its neighbours.
  const float uv[4] = {float(changed.texels.left - 1) / w, float(changed.texels.top - 1) / h,
                       float(changed.texels.right + 1) / w, float(changed.texels.bottom + 1) / h};
  const size_t count = op.vertices.size() / op.stride;
  const size_t tex_at = size_t(layout_of_op.tex[index]);
  RECT reach{0, 0, 0, 0};
  for (size_t t = 0; t + 2 < op.indices.size(); t += 3) {
    TexturedCorner corners[3];
    for (size_t k = 0; k < 3; ++k) {
      const size_t vertex = op.indices[t + k];
      if (vertex >= count) return op.bounds;
      const uint8_t* at = op.vertices.data() + vertex * op.stride;
      float position[4], coords[2];
      std::memcpy(position, at, sizeof position);
      std::memcpy(coords, at + tex_at, sizeof coords);
      corners[k] = {position[0], position[1], position[3], coords[0], coords[1]};
    }
    reach = rect_join(reach, triangle_shows(corners, uv));
  }
  return rect_meet(reach, op.bounds);
}

RECT D3DDeviceImpl::changed_reach(const DeferredOp& op) const
{
  RECT reach{0, 0, 0, 0};
  if (op.clear || op.copy || changed_textures.empty()) return reach;
  for (size_t stage = 0; stage < op.states.textures.size(); ++stage) {
    const IDirect3DBaseTexture9* bound = op.states.textures[stage];
    if (!bound) continue;
    for (const ChangedTexture& changed : changed_textures) {
      if (changed.texture != bound) continue;
      reach = rect_join(reach, stage < op.states.tss.size() ? texels_on_screen(op, stage, changed) : op.bounds);
    }
  }
  return reach;
}

// Which op of the shown frame each held op draws as. A frame that adds or
// takes away a few ops (a unit's ring, a line of the log) leaves the ops
// after them where they were on the screen, though no longer at the same
// place in the list; pairing the two lists by place would count everything
// after the first such op as changed.
namespace {

// Runs of differing ops up to this many cells (old ops times new ones) are
// matched op by op for the most ops in common; longer ones are first split
// at the ops that occur once in each.
constexpr size_t kSmallRun = 64 * 64;
// Splitting visits each op a few times at most in frames that change in a
// few places; past this many visits per op, or splits nested this deep,
// the runs left count as changed.
constexpr size_t kVisitsPerOp = 8;
constexpr int kMostNesting = 64;

class PrintMatcher {
 public:
  PrintMatcher(const std::vector<uint64_t>& old, const std::vector<uint64_t>& now, std::vector<size_t>& twin)
      : old_(old), now_(now), twin_(twin), budget_(kVisitsPerOp * (old.size() + now.size()))
  {
  }

  void match(size_t o0, size_t o1, size_t n0, size_t n1, int nesting)
  {
    while (o0 < o1 && n0 < n1 && old_[o0] == now_[n0]) twin_[n0++] = o0++;
    while (o0 < o1 && n0 < n1 && old_[o1 - 1] == now_[n1 - 1]) twin_[--n1] = --o1;
    if (o0 == o1 || n0 == n1) return;
    if ((o1 - o0) * (n1 - n0) <= kSmallRun) return match_closely(o0, o1, n0, n1);
    const size_t visits = (o1 - o0) + (n1 - n0);
    if (nesting >= kMostNesting || visits > budget_) return;
    budget_ -= visits;
    const std::vector<std::pair<size_t, size_t>> anchors = unique_anchors(o0, o1, n0, n1);
    for (const auto& [o, n] : anchors) {
      match(o0, o, n0, n, nesting + 1);
      twin_[n] = o;
      o0 = o + 1;
      n0 = n + 1;
    }
    if (!anchors.empty()) match(o0, o1, n0, n1, nesting + 1);
  }

 private:
  // The most ops of the two runs that can pair in order, by the longest
  // common subsequence of their prints.
  void match_closely(size_t o0, size_t o1, size_t n0, size_t n1)
  {
    const size_t rows = o1 - o0, cols = n1 - n0;
    // longest[r][c]: the most pairs among old ops from r and new ops from c.
    std::vector<uint16_t> longest((rows + 1) * (cols + 1), 0);
    const auto at = [cols](size_t r, size_t c) { return r * (cols + 1) + c; };
    for (size_t r = rows; r-- > 0;)
      for (size_t c = cols; c-- > 0;)
        longest[at(r, c)] = old_[o0 + r] == now_[n0 + c] ? uint16_t(longest[at(r + 1, c + 1)] + 1)
                                                         : std::max(longest[at(r + 1, c)], longest[at(r, c + 1)]);
    for (size_t r = 0, c = 0; r < rows && c < cols;) {
      if (old_[o0 + r] == now_[n0 + c]) {
        twin_[n0 + c] = o0 + r;
        ++r, ++c;
      } else if (longest[at(r + 1, c)] >= longest[at(r, c + 1)]) {
        ++r;
      } else {
        ++c;
      }
    }
  }

  // The ops whose print occurs once in each run, as (old, new) places, the
  // longest chain of them in the same order in both.
  std::vector<std::pair<size_t, size_t>> unique_anchors(size_t o0, size_t o1, size_t n0, size_t n1) const
  {
    struct Seen {
      size_t old_count = 0, new_count = 0, old_at = 0;
    };
    std::unordered_map<uint64_t, Seen> seen;
    seen.reserve((o1 - o0) + (n1 - n0));
    for (size_t o = o0; o < o1; ++o) {
      Seen& s = seen[old_[o]];
      ++s.old_count;
      s.old_at = o;
    }
    for (size_t n = n0; n < n1; ++n) ++seen[now_[n]].new_count;
    std::vector<std::pair<size_t, size_t>> unique;
    for (size_t n = n0; n < n1; ++n) {
      const Seen& s = seen[now_[n]];
      if (s.old_count == 1 && s.new_count == 1) unique.emplace_back(s.old_at, n);
    }
    // The longest chain whose old places rise as the new ones do.
    std::vector<size_t> tails, before(unique.size());
    for (size_t k = 0; k < unique.size(); ++k) {
      const auto place = std::lower_bound(tails.begin(), tails.end(), unique[k].first,
                                          [&](size_t t, size_t o) { return unique[t].first < o; });
      before[k] = place == tails.begin() ? SIZE_MAX : *(place - 1);
      if (place == tails.end())
        tails.push_back(k);
      else
        *place = k;
    }
    std::vector<std::pair<size_t, size_t>> chain;
    for (size_t k = tails.empty() ? SIZE_MAX : tails.back(); k != SIZE_MAX; k = before[k]) chain.push_back(unique[k]);
    std::reverse(chain.begin(), chain.end());
    return chain;
  }

  const std::vector<uint64_t>& old_;
  const std::vector<uint64_t>& now_;
  std::vector<size_t>& twin_;
  size_t budget_;
};

}  // namespace

void D3DDeviceImpl::match_shown_ops(OpMatch& match) const
{
  const size_t shown = shown_ops_valid ? shown_ops.size() : 0, now = deferred_count;
  match.twin.assign(now, OpMatch::kNone);
  match.partner.assign(now, OpMatch::kNone);
  std::vector<uint64_t> old_prints(shown), new_prints(now);
  for (size_t o = 0; o < shown; ++o) old_prints[o] = shown_ops[o].print;
  for (size_t n = 0; n < now; ++n) new_prints[n] = deferred[n].print;
  PrintMatcher(old_prints, new_prints, match.twin).match(0, shown, 0, now, 0);
  // Between two pairs, as many new ops as old ones stand in their places;
  // else ops pair by their states, so that a batch whose quads moved is
  // weighed up triangle by triangle though ops came or went around it.
  for (size_t o = 0; o < shown; ++o) old_prints[o] = shown_ops[o].states_print;
  for (size_t n = 0; n < now; ++n) new_prints[n] = deferred[n].clear || deferred[n].copy ? 0 : deferred[n].states_print;
  PrintMatcher by_states(old_prints, new_prints, match.partner);
  size_t old_from = 0, new_from = 0;
  for (size_t n = 0; n <= now; ++n) {
    if (n < now && match.twin[n] == OpMatch::kNone) continue;
    const size_t old_to = n < now ? match.twin[n] : shown;
    if (old_to - old_from == n - new_from)
      for (size_t k = new_from; k < n; ++k) match.partner[k] = old_from + (k - new_from);
    else
      by_states.match(old_from, old_to, new_from, n, 0);
    old_from = old_to + 1;
    new_from = n + 1;
  }
}

void D3DDeviceImpl::find_where_ops_show()
{
  // A clear of depth or stencil alone changes no pixel itself, only what
  // the ops after it that test them draw, until a clear of both over the
  // whole back buffer leaves the same depth and stencil whatever came
  // before.
  constexpr uint32_t kDepthAndStencil = D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL;
  RECT tested{0, 0, 0, 0};
  for (size_t i = deferred_count; i-- > 0;) {
    DeferredOp& op = deferred[i];
    op.shows = op.bounds;
    if (!op.clear) {
      if (!op.copy && tests_depth_or_stencil(op.states)) tested = rect_join(tested, op.bounds);
      continue;
    }
    if (!(op.clear_flags & D3DCLEAR_TARGET)) op.shows = rect_meet(op.bounds, tested);
    if (op.clear_whole && (op.clear_flags & kDepthAndStencil) == kDepthAndStencil) tested = RECT{0, 0, 0, 0};
  }
}

bool D3DDeviceImpl::damage_rects(const OpMatch& match, const ScrollPlan* scroll, std::vector<RECT>& rects) const
{
  const size_t shown = shown_ops.size(), now = deferred_count;
  // Each pixel away from the ops that differ is drawn by the same ops in the
  // same order as before; an op of theirs that samples a changed texture is
  // a difference of its own. An op in the place of another whose states
  // are the same differs only where its triangles do.
  const std::vector<size_t>&twin = match.twin, &partner = match.partner;
  constexpr size_t kNone = OpMatch::kNone;
  std::vector<RECT> changed;
  std::vector<bool> old_paired(shown, false);
  size_t world_pieces = 0;
  if (scroll) add_scroll_damage(match, *scroll, changed);
  for (size_t i = 0; i < now; ++i) {
    if (scroll && scroll->moved[i]) {
      old_paired[partner[i]] = true;
      continue;
    }
    if (twin[i] != kNone) {
      old_paired[twin[i]] = true;
      changed.push_back(changed_reach(deferred[i]));
      continue;
    }
    const DeferredOp& op = deferred[i];
    if (partner[i] == kNone) {
      const DrawnTriangles drawn{!op.clear && !op.copy && !op.program,
                                 op.fvf,
                                 op.stride,
                                 op.mode,
                                 op.vertices,
                                 op.indices,
                                 op.slots.size() > 1,
                                 op.slot_reach,
                                 &op.states,
                                 op.shows};
      if (!triangle_pieces(drawn, changed, world_pieces)) changed.push_back(op.shows);
      continue;
    }
    old_paired[partner[i]] = true;
    const ShownOp& old = shown_ops[partner[i]];
    if (moved_triangles(old, deferred[i], changed, world_pieces)) {
      changed.push_back(changed_reach(deferred[i]));
      continue;
    }
    changed.push_back(deferred[i].shows);
    changed.push_back(old.shows);
  }
  for (size_t i = 0; i < shown; ++i) {
    if (old_paired[i]) continue;
    const ShownOp& old = shown_ops[i];
    const DrawnTriangles drawn{old.plain,    old.fvf,     old.stride,           old.mode,
                               old.vertices, old.indices, old.slots.size() > 1, old.slot_reach,
                               nullptr,      old.shows};
    if (!triangle_pieces(drawn, changed, world_pieces)) changed.push_back(old.shows);
  }
  // A copy must find the back buffer as the frame had drawn it up to the
  // copy: where later ops of this frame or of the last one show in what it
  // copies, the back buffer holds more than that, so those places are drawn
  // again too. The last one's later ops are those after the last op before
  // the copy that has a twin or partner there (a copy only this frame
  // makes, a snapshot of the screen as it changed, has none of its own).
  // A copy whose texture already holds what it copies is not made.
  const RECT whole{0, 0, LONG(pp.BackBufferWidth), LONG(pp.BackBufferHeight)};
  for (size_t i = 0; i < now; ++i) {
    if (!deferred[i].copy || deferred[i].current) continue;
    const RECT copied = rect_meet(deferred[i].copy_from, whole);
    size_t old_from = 0;
    for (size_t j = i + 1; j-- > 0;) {
      const size_t there = twin[j] != kNone ? twin[j] : partner[j];
      if (there != kNone) {
        old_from = there + 1;
        break;
      }
    }
    for (size_t j = i + 1; j < now; ++j) changed.push_back(rect_meet(deferred[j].shows, copied));
    for (size_t j = old_from; j < shown; ++j) changed.push_back(rect_meet(shown_ops[j].shows, copied));
  }
  rects.clear();
  for (const RECT& r : changed)
    if (!rect_empty(r)) rects.push_back(r);
  // No pixel may be drawn twice: a part drawn after a held copy would blend
  // twice where two rectangles overlap. Overlaps are cut away; a busy frame
  // whose pieces would be too many to weigh up has them covered instead.
  if (rects.size() <= kManyRects)
    make_rects_disjoint(rects);
  else
    cover_with_cells(rects, kCell, LONG(pp.BackBufferWidth), LONG(pp.BackBufferHeight));
  // Then the pair whose joint rectangle adds the least area is joined while
  // that costs next to nothing or too many are left; the joint rectangle
  // takes in whatever else it meets.
  while (rects.size() > 1) {
    size_t best_i = 0, best_j = 1;
    int64_t best_cost = INT64_MAX;
    for (size_t i = 0; i < rects.size(); ++i)
      for (size_t j = i + 1; j < rects.size(); ++j) {
        const int64_t cost = rect_area(rect_join(rects[i], rects[j])) - rect_area(rects[i]) - rect_area(rects[j]);
        if (cost < best_cost) {
          best_cost = cost;
          best_i = i;
          best_j = j;
        }
      }
    if (rects.size() <= kMaxRects && best_cost > kFreeJoin) break;
    RECT joined = rect_join(rects[best_i], rects[best_j]);
    rects.erase(rects.begin() + std::ptrdiff_t(best_j));
    rects.erase(rects.begin() + std::ptrdiff_t(best_i));
    for (size_t k = 0; k < rects.size();) {
      if (!rects_meet(rects[k], joined)) {
        ++k;
        continue;
      }
      joined = rect_join(joined, rects[k]);
      rects.erase(rects.begin() + std::ptrdiff_t(k));
      k = 0;
    }
    rects.push_back(joined);
  }
  int64_t area = 0;
  for (const RECT& r : rects) area += rect_area(r);
  return double(area) <= kMostOfTheScreen * double(pp.BackBufferWidth) * double(pp.BackBufferHeight);
}
