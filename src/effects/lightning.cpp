/*
 * Builds, animates and draws jagged bolts. A volt or run constructor calls build_with_defaults,
 * which settles jitter and segment count and has Regenerate fill the smooth curve and the
 * displaced bolt. Each Update then ages the bolt, re-jittering it when an interval passes, and
 * returns false once its lifetime is over. Draw projects the stored points and emits vertex pairs
 * for those between first_index and last_index, the range that a run moves along the bolt.
 */
#include "effects/lightning.h"

#include <algorithm>
#include <cmath>

#include "backends/d3d_app.h"
#include "backends/render_guards.h"
#include "effects/effect_random.h"
#include "effects/effect_textures.h"
#include "effects/screen_strip.h"

namespace tobiro::effects {

namespace {

constexpr int kBoltLayer = 5;
constexpr float kRegenInterval = 0.03f;

// Segments for a path of `length` drawn `width` wide: one per five widths,
// at most the most a bolt holds. A zero width would divide by zero and
// gets one segment.
int32_t default_segments(float length, float width)
{
  if (width == 0.0f) return 1;
  // A length of 10 at width 0.1 gives 100 / 5 = 20 segments; anything from 32 up is capped before
  // the cast, so a huge quotient cannot overflow it.
  const float n = length / width / 5.0f;
  if (!(n > 0.0f)) return 0;
  return n >= float(CEffectThunder::kMaxSegments) ? CEffectThunder::kMaxSegments : int32_t(n);
}

// trunc(x) within 0..n; NaN gives 0.
int32_t index_within(double x, int32_t n)
{
  if (!(x > 0.0)) return 0;
  return x >= double(n) ? n : int32_t(x);
}

uint32_t with_alpha(uint32_t argb, uint32_t alpha) { return (argb & 0x00FFFFFFu) | (alpha << 24); }

}  // namespace

CEffectThunder::CEffectThunder(const D3DXVECTOR3& start, const D3DXVECTOR3& mid, const D3DXVECTOR3& end, float width_,
                               float jitter_, float regen_interval_)
    : CEffect(kBoltLayer, 1, 1, 0.0, kRegisterReuse),
      start_point(start),
      mid_point(mid),
      end_point(end),
      width(width_),
      jitter(jitter_),
      regen_interval(regen_interval_)
{
}

bool CEffectThunder::Regenerate()
{
  const int32_t n = std::clamp(segments, 1, kMaxSegments);
  segments = n;
  // The smooth curve is cached by segment count alone, so moving the three points without changing
  // the count does not reshape it.
  if (built_segments != n) {
    built_segments = n;
    // Two quadratic halves that meet at the middle point, where the curve
    // runs parallel to start -> end.
    const D3DXVECTOR3 tangent = (end_point - start_point) * 0.25f;
    for (int32_t i = 0; i <= n; ++i) {
      const float t = float(i) / float(n);
      const bool first_half = t < 0.5f;
      const float u = first_half ? 2.0f * t : 2.0f * t - 1.0f;
      const D3DXVECTOR3& a = first_half ? start_point : mid_point;
      const D3DXVECTOR3& c = first_half ? mid_point : end_point;
      const D3DXVECTOR3 k = first_half ? mid_point - tangent : mid_point + tangent;
      // Quadratic Bezier from a to c with control point k. At t = 0.5 the second half starts with
      // u = 0, so an even segment count puts a point exactly on mid_point.
      curve[i] = a + (k - a) * (2.0f * u) + (c - k * 2.0f + a) * (u * u);
    }
  }
  // The ends are never displaced, which keeps the bolt attached to its two points.
  bolt[0] = start_point;
  bolt[n] = end_point;
  for (int32_t i = 1; i < n; ++i) {
    D3DXVECTOR3 direction;
    random_unit_vector(direction);
    // The offset is taken from the smooth curve, not from the previous bolt, so displacement does
    // not build up over regenerations.
    bolt[i] = curve[i] + direction * (effect_r() * jitter);
  }
  // The texture window slides along the bolt at every regeneration.
  const float shift = effect_r();
  uv.v_min += shift;
  uv.v_max += shift;
  return true;
}

void CEffectThunder::regenerate_on_interval(double dt)
{
  // Compares whole intervals before and after this step: at interval 0.03, going from 0.045 to
  // 0.061 changes 1 to 2 and regenerates. A long step over several multiples still regenerates
  // once. The zero test comes first to avoid the division.
  if (regen_interval != 0.0 && std::trunc(time / regen_interval) != std::trunc((time - dt) / regen_interval))
    Regenerate();
}

void CEffectThunder::build_with_defaults(float jitter_or_0, int32_t segments_or_0)
{
  const D3DXVECTOR3 first = start_point - mid_point, second = end_point - mid_point;
  const float length = D3DXVec3Length(&first) + D3DXVec3Length(&second);
  // The default jitter grows with both length and width: 10 * 0.1 / 10 = 0.1.
  jitter = jitter_or_0 != 0.0f ? jitter_or_0 : length * width / 10.0f;
  segments = segments_or_0 != 0 ? segments_or_0 : default_segments(length, width);
  last_index = segments;
  Regenerate();
}

bool CEffectThunder::Update(double dt)
{
  regenerate_on_interval(dt);
  return true;
}

bool CEffectThunder::Draw()
{
  // A count changed since the last Regenerate would index curve and bolt points that were never
  // filled.
  if (built_segments != segments || segments <= 0) return false;
  first_index = std::max(0, std::min(first_index, last_index));
  // After the clamp above this holds only when the window starts past the last segment, so there
  // is nothing to draw and that counts as success.
  if (first_index > std::min(last_index, segments)) {
    last_index = first_index;
    return true;
  }
  last_index = std::min(last_index, segments);
  if (last_index <= first_index) return true;

  set_effect_texture(texture.get());
  if (IDirect3DDevice9Ex* device = d3d_device()) device->SetFVF(kBillboardFvf);
  const ScopedRenderState depth(D3DRS_ZENABLE, depth_test);

  strip_point_t screen[kMaxSegments + 1];
  // Every point is projected, not just the visible ones, because a pair at the window's edge still
  // needs its hidden neighbour.
  project_strip(bolt, segments + 1, screen);
  const float k = strip_pixel_scale(width);
  billboard_vertex_t vertices[2 * (kMaxSegments + 1)];
  float v = uv.v_min;
  // Each segment advances by the full window height: with v from 0 to 0.25, successive pairs get
  // 0, 0.25, 0.5 and so on.
  const float dv = uv.v_max - uv.v_min;
  int pairs = 0;
  for (int32_t i = first_index; i <= last_index; ++i) {
    const strip_point_t& p = screen[i];
    // A point behind the camera ends the strip; the next starts after it.
    if (p.behind) {
      draw_strip(vertices, pairs);
      pairs = 0;
      continue;
    }
    const uint32_t specular = strip_specular(p);
    billboard_vertex_t* pair = vertices + 2 * pairs;
    // Both vertices share one position, so the strip tapers to a point there, with u taken from
    // the middle of the image.
    if (pinch_ends != 0 && (i == first_index || i == last_index)) {
      const float u = (uv.u_min + uv.u_max) * 0.5f;
      pair[0] = pair[1] = {p.x, p.y, p.z, p.rhw, colour2, specular, u, v};
    } else {
      write_strip_pair(pair, p, screen[std::max(i - 1, 0)], screen[std::min(i + 1, segments)], p.rhw * k, colour,
                       specular, uv.u_min, uv.u_max, v);
    }
    v += dv;
    ++pairs;
  }
  draw_strip(vertices, pairs);
  return true;
}

CLightningVolt::CLightningVolt(const D3DXVECTOR3& start, const D3DXVECTOR3& mid, const D3DXVECTOR3& end, float width,
                               double lifetime_, float jitter, int32_t segments)
    : CEffectThunder(start, mid, end, width, 0.0f, kRegenInterval), lifetime(lifetime_)
{
  build_with_defaults(jitter, segments);
}

bool CLightningVolt::Update(double dt)
{
  regenerate_on_interval(dt);
  // Written so that a NaN lifetime ends the volt too.
  if (!(time <= lifetime)) return false;
  // Loading waits for the first Update, so a texture or layer assigned after construction is still
  // respected.
  if (!texture && !texture_asked) {
    texture_asked = true;
    load_effect_texture(texture, layer == 6 ? u"thunder_10" : u"thunder_00");
  }
  const double spent = lifetime > 0.0 ? time / lifetime : 1.0;
  // The lifetime test above keeps spent at or below 1, so the product cannot go negative before
  // the unsigned cast; halfway through, it gives 127.
  const uint32_t alpha = uint32_t((1.0 - spent) * 255.0);
  colour = with_alpha(colour, alpha);
  colour2 = with_alpha(colour2, alpha);
  // The bolt holds still while it fades out.
  if (spent > 0.8) regen_interval = 0.0;
  return true;
}

CLightningRun::CLightningRun(const D3DXVECTOR3& start, const D3DXVECTOR3& mid, const D3DXVECTOR3& end, float width,
                             float jitter, int32_t segments, double lifetime_, float tail_)
    : CEffectThunder(start, mid, end, width, 0.0f, kRegenInterval), lifetime(lifetime_), tail(tail_)
{
  build_with_defaults(jitter, segments);
}

bool CLightningRun::Update(double dt)
{
  if (!(time <= lifetime)) return false;
  const int32_t n = segments;
  // The head runs from 0 to tail + 1 so that the tail can leave the bolt too. With tail 0.5 and 20
  // segments, half the lifetime puts the head at 0.75 and shows points 5 to 15; at the end both
  // indices are 20 and Draw emits nothing.
  const double head = (lifetime > 0.0 ? time / lifetime : 1.0) * (double(tail) + 1.0);
  first_index = index_within((head - tail) * n, n);
  last_index = index_within(n * head, n);
  regenerate_on_interval(dt);
  return true;
}

CLightningRun* new_lightning_run(const char16_t* texture_name, const D3DXVECTOR3& start, float tail,
                                 const D3DXVECTOR3& mid, const D3DXVECTOR3& end, float width, float jitter,
                                 int32_t segments, double lifetime)
{
  auto* run = new CLightningRun(start, mid, end, width, jitter, segments, lifetime, tail);
  load_effect_texture(run->texture, texture_name);
  run->pinch_ends = 1;
  return run;
}

}  // namespace tobiro::effects
