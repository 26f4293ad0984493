#pragma once
// Lightning: a jagged strip of even pixel width along a smooth curve through
// a start, a middle and an end point, re-jittered at a fixed interval.
// CLightningVolt lives a set time and fades out, freezing for its last
// fifth; CLightningRun shows a window of the bolt that runs from the start
// to the end over its lifetime.
#include <cstdint>

#include "backends/texture_ref.h"
#include "effects/effect.h"

namespace tobiro::effects {

struct thunder_uv_t {
  float u_min = 0.0f, v_min = 0.0f, u_max = 0.25f, v_max = 0.25f;
};

class CEffectThunder : public CEffect {
 public:
  static constexpr int kMaxSegments = 32;

  // Registered on layer 5; `segments` stays 0 until the maker sets it and
  // calls Regenerate.
  CEffectThunder(const D3DXVECTOR3& start, const D3DXVECTOR3& mid, const D3DXVECTOR3& end, float width, float jitter,
                 float regen_interval);
  // Clamps `segments` to 1..32, rebuilds the curve when the count changed
  // and jitters the inner points anew; always true.
  bool Regenerate();
  // Re-jitters whenever the time crosses a multiple of the interval.
  bool Update(double dt) override;
  // False for a bolt not built for its current segment count.
  bool Draw() override;

  int32_t built_segments = -1;
  D3DXVECTOR3 curve[kMaxSegments + 1];
  D3DXVECTOR3 bolt[kMaxSegments + 1];
  texture_ref texture;
  D3DXVECTOR3 start_point, mid_point, end_point;
  float width;  // half width in world units at depth 1
  float jitter;
  int32_t segments = 0;
  double regen_interval;  // 0: never re-jitter
  uint32_t colour = 0xFFFFA0FFu;
  thunder_uv_t uv;
  int32_t first_index = 0, last_index = 0;  // the visible points
  uint8_t pinch_ends = 0;                   // the visible range's ends drawn as points
  uint32_t colour2 = 0xFF603EFAu;           // the colour of pinched ends
  uint8_t depth_test = 1;

 protected:
  // Regenerates when the time, already advanced by dt, crossed an interval.
  void regenerate_on_interval(double dt);
  // A jitter of 0 and a segment count of 0 take defaults from the path's
  // length; then the bolt is built.
  void build_with_defaults(float jitter_or_0, int32_t segments_or_0);
};

class CLightningVolt : public CEffectThunder {
 public:
  CLightningVolt(const D3DXVECTOR3& start, const D3DXVECTOR3& mid, const D3DXVECTOR3& end, float width, double lifetime,
                 float jitter, int32_t segments);
  bool Update(double dt) override;

  double lifetime;
  // The default image is asked for once: an image that cannot be had is not
  // looked for again every frame.
  bool texture_asked = false;
};

class CLightningRun : public CEffectThunder {
 public:
  CLightningRun(const D3DXVECTOR3& start, const D3DXVECTOR3& mid, const D3DXVECTOR3& end, float width, float jitter,
                int32_t segments, double lifetime, float tail);
  bool Update(double dt) override;

  double lifetime;
  float tail;  // the window's length as a fraction of the bolt
};

// A run with the named effect image and pinched ends.
CLightningRun* new_lightning_run(const char16_t* texture_name, const D3DXVECTOR3& start, float tail,
                                 const D3DXVECTOR3& mid, const D3DXVECTOR3& end, float width, float jitter,
                                 int32_t segments, double lifetime);

}  // namespace tobiro::effects
