#pragma once
// Billboards: small textured screen-facing quads that live for a set time
// and animate position, size, anchor, roll, colour, opacity and texture
// rectangle with tween callbacks. An effect makes one, sets the tracks it
// animates and hands it to vertex_mgr_add; the vertex manager of its kind
// owns it from then on (unless the effect marks it owned elsewhere).
#include <cstdint>

#include "backends/texture_ref.h"
#include "effects/tweens.h"
#include "platform/d3dx9_math.h"

namespace tobiro::effects {

struct uv_rect_t {
  float left = 0.0f, top = 0.0f, right = 1.0f, bottom = 1.0f;
};

struct BillboardParam {
  D3DXVECTOR3 position;
  float width = 0.0f, height = 0.0f;  // half sizes
  // -1..1: 0 centres the quad on the position; -1 puts the position on the
  // left (top) edge, 1 on the right (bottom) edge.
  float anchor_x = 0.0f, anchor_y = 0.0f;
  float roll = 0.0f;  // radians in the quad's plane
  uint32_t colour = 0xFFFFFFFFu;
  uv_rect_t uv;
};

void make_billboard_param(BillboardParam& out, const D3DXVECTOR3& position, float width, float height, uint32_t argb,
                          const uv_rect_t& uv, float roll);

// One animated property: its callback, easing and two parameters.
template <int N>
struct billboard_track_t {
  TweenFn callback = tween_none;
  EaseFn ease = nullptr;
  float p1[N] = {};
  float p2[N] = {};
};

// Track bits of the keep mask.
enum : uint32_t {
  kTrackPosition = 0x02,
  kTrackSize = 0x04,
  kTrackAnchor = 0x08,
  kTrackRoll = 0x10,
  kTrackColour = 0x20,
  kTrackOpacity = 0x40,
  kTrackUv = 0x80,
};

// The vertex of a pre-transformed quad corner.
struct billboard_vertex_t {
  float x, y, z, rhw;
  uint32_t colour, specular;
  float u, v;
};
inline constexpr uint32_t kBillboardFvf = 0x1C4;
inline constexpr uint32_t kBillboardStride = sizeof(billboard_vertex_t);

inline constexpr int kBillboardKinds = 16;

// A world point through the effect view's view-projection matrix.
struct clip_point_t {
  float x, y, z, w;
};
clip_point_t project(const D3DXVECTOR3& p);

class CBillboard {
 public:
  CBillboard(double lifetime, const BillboardParam& param, int kind);
  virtual ~CBillboard() = default;
  CBillboard(const CBillboard&) = delete;
  CBillboard& operator=(const CBillboard&) = delete;

  // Runs the tracks; after the lifetime only the kept ones, while any of
  // them reports true.
  virtual bool Update(double dt);
  // Draws this billboard alone; false when it is not in view.
  virtual bool Draw();
  // Writes the quad's vertices into out; their number (4, or 0 when
  // nothing is to be drawn).
  virtual int BuildVertices(void* out) const;
  virtual uint32_t GetFVF() const { return kBillboardFvf; }
  virtual uint32_t GetStride() const { return kBillboardStride; }
  // Left, top, right, bottom of the current quad around its position.
  void GetScreenRect(float (&out)[4]) const;

  int32_t slot = -1;
  int32_t kind = 0;
  BillboardParam initial;
  double lifetime = 0.0;
  float start_alpha = 0.0f;
  uint32_t flags = 0;  // kEffectRegistered / kEffectUpdated / kEffectOwnedElsewhere
  int32_t group = 1;
  uint32_t draw_mask = 1;
  double time = 0.0;  // negative: a start delay
  double time_scale = 1.0;
  texture_ref texture;
  uint8_t depth_test = 1;
  BillboardParam current;
  billboard_track_t<3> position;
  billboard_track_t<2> size;
  billboard_track_t<2> anchor;
  billboard_track_t<1> roll;
  billboard_track_t<4> colour;
  billboard_track_t<1> opacity;
  billboard_track_t<4> uv;
  uint32_t keep_mask = 0;

 protected:
  // The vertex colour: kind 6 draws premultiplied.
  uint32_t vertex_colour() const;
  // The texture rectangle scaled to the part of the texture its image fills.
  uv_rect_t texture_rect() const;
  // Writes the four corners around the screen point (sx, sy) at depth sz,
  // `hw` and `hh` the half extents in pixels.
  void write_corners(billboard_vertex_t* v, float sx, float sy, float sz, float rhw, float hw, float hh,
                     uint32_t specular) const;

 private:
  // Runs the tracks in `bits`; with `keep`, a track whose callback answers
  // false drops its bit from the keep mask.
  void run_tracks(uint32_t bits, bool keep);
};

// A sprite-sheet animation: which frame of a grid of frames shows at a time.
struct sprite_animation_t {
  int32_t mode = 1;  // after the pass: 1 loop, 2 hold the last frame, else frame 0
  double duration = 1.0;
  float frame_width = 1.0f, frame_height = 1.0f;  // texture units
  uint32_t columns = 1, rows = 1;
  int32_t frame_count = 1;
  int32_t first_frame = 0;
  EaseFn ease = nullptr;  // null: linear

  int32_t frame_at(double time) const;
  uv_rect_t frame_rect(double time) const;
  // `inner` (0..1 inside one frame) mapped into the frame shown at `time`.
  uv_rect_t map(const uv_rect_t& inner, double time) const;
};

// A billboard whose texture rectangle (0..1 inside one frame) is mapped
// into the current frame of its sprite sheet.
class CBBSprite : public CBillboard {
 public:
  CBBSprite(double lifetime, const BillboardParam& param, int kind, const sprite_animation_t& animation);
  bool Update(double dt) override;

  sprite_animation_t animation;
};

}  // namespace tobiro::effects
