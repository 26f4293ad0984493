/*
 * Keeps a bounded list of points with an age and a texture v each, and draws them as a
 * screen-space strip with billboards at the newest one. AddPoint and MoveHead change the list,
 * Update ages it and steps the heads, and Draw projects what is left. The arrays are parallel and
 * valid from 0 to last, so a change to one must be made to all three.
 */
#include "effects/beam_trail.h"

#include <algorithm>

#include "backends/d3d_app.h"
#include "backends/render_guards.h"
#include "effects/effect_textures.h"
#include "effects/screen_strip.h"

namespace tobiro::effects {

namespace {

constexpr int kBeamLayer = 5;
// The head's bright core: this much of its size, the texture modulated 4x.
constexpr float kCoreSize = 0.75f;

}  // namespace

CEffectBeam::CEffectBeam(uint32_t colour_, uint8_t fade_mode_, float half_width_, double point_life_, float v_speed_)
    : CEffect(kBeamLayer, 1, 1, 0.0, kRegisterReuse),
      colour(colour_),
      half_width(half_width_),
      point_life(point_life_),
      v_speed(v_speed_),
      fade_mode(fade_mode_)
{
}

void CEffectBeam::AddPoint(const D3DXVECTOR3& p)
{
  // A full trail shifts down by one and last stays at 128, so the new point takes the freed end
  // slot.
  if (last == kMaxPoints - 1) {
    std::copy(point_age + 1, point_age + kMaxPoints, point_age);
    std::copy(points + 1, points + kMaxPoints, points);
    std::copy(point_v + 1, point_v + kMaxPoints, point_v);
  } else if (++last == 0) {
    // The first point starts spent: it anchors the trail without width.
    finished = 0;
    point_age[0] = point_life;
    points[0] = p;
    point_v[0] = 0.0f;
    return;
  }
  point_age[last] = 0.0;
  points[last] = p;
  measure_newest();
}

void CEffectBeam::MoveHead(const D3DXVECTOR3& p)
{
  if (last >= 0) points[last] = p;
  if (last > 0) measure_newest();
}

void CEffectBeam::measure_newest()
{
  // One full texture width covers the trail's width, so v advances in the same proportion: with
  // half_width 0.5 and u from 0 to 1 the ratio is 1, and a step of 3 units adds 3 to v.
  const float ratio = half_width != 0.0f ? (u_max - u_min) / (2.0f * half_width) : 0.0f;
  const D3DXVECTOR3 step = points[last] - points[last - 1];
  point_v[last] = point_v[last - 1] + D3DXVec3Length(&step) * ratio;
}

double CEffectBeam::spent(int i) const { return point_life > 0.0 ? point_age[i] / point_life : 1.0; }

bool CEffectBeam::Update(double dt)
{
  // An empty trail leaves finished at 0, so a beam waiting for its first point stays alive. A
  // trail holding just that first point counts as finished at once, and then only a head keeps it
  // going.
  if (last >= 0) {
    int spent_points = 0;
    for (int i = 0; i <= last; ++i) {
      if (point_age[i] < point_life) {
        point_age[i] += dt;
        point_v[i] += float(v_speed * dt);
      } else {
        ++spent_points;
      }
    }
    finished = spent_points == last + 1 ? 1 : 0;
  }
  std::size_t found_empty = 0;
  for (std::unique_ptr<CBillboard>& head : heads) {
    if (!head) {
      ++found_empty;
      continue;
    }
    // Heads run on the beam's clock, since CBillboard::Update reads time and ignores dt.
    head->time = time;
    if (!head->Update(dt)) head.reset();
  }
  // A head that ends in this pass is counted as empty in the next one, so the list clears one
  // update later.
  if (!heads.empty() && found_empty == heads.size()) heads.clear();
  return !(finished != 0 && heads.empty());
}

bool CEffectBeam::Draw()
{
  if (last > 0) draw_trail();
  if (last >= 0) draw_heads();
  return true;
}

void CEffectBeam::draw_trail()
{
  set_effect_texture(texture.get());
  if (IDirect3DDevice9Ex* device = d3d_device()) device->SetFVF(kBillboardFvf);
  const ScopedRenderState depth(D3DRS_ZENABLE, depth_test);

  strip_point_t screen[kMaxPoints];
  project_strip(points, last + 1, screen);
  const float k = strip_pixel_scale(half_width);
  billboard_vertex_t vertices[2 * kMaxPoints];
  const uint32_t alpha = colour >> 24;
  int pairs = 0;
  for (int i = 0; i <= last; ++i) {
    const strip_point_t& p = screen[i];
    // A point behind the view cuts the strip: the pairs so far are drawn and the buffer is
    // refilled from its start.
    if (p.behind) {
      draw_strip(vertices, pairs);
      pairs = 0;
      continue;
    }
    float half = p.rhw * k;
    uint32_t argb = colour;
    if (fade_mode != 0) {
      // Points fade in over the beam's first life, then out over their own.
      double m = 0.0;
      // While ages keep pace with the beam's time, time minus age is the moment the point was
      // added. With a life of 1, a point added at 0.25 gives m 0.25 and half alpha. Later, m is
      // the life remaining, so fading starts at half life.
      if (time < point_life)
        m = (time - point_age[i]) / point_life;
      else if (point_age[i] < point_life)
        m = 1.0 - spent(i);
      const double factor = std::clamp(2.0 * m, 0.0, 1.0);
      argb = (colour & 0x00FFFFFFu) | (uint32_t(alpha * factor) << 24);
    } else {
      half *= float(std::max(0.0, 1.0 - spent(i)));
    }
    // The neighbour indices are clamped, so an end point stands in for its own missing neighbour.
    write_strip_pair(vertices + 2 * pairs, p, screen[std::max(i - 1, 0)], screen[std::min(i + 1, last)], half, argb,
                     strip_specular(p), u_min, u_max, point_v[i]);
    ++pairs;
  }
  draw_strip(vertices, pairs);
}

void CEffectBeam::draw_heads()
{
  const ScopedRenderState depth(D3DRS_ZENABLE, depth_test);
  for (std::unique_ptr<CBillboard>& head : heads) {
    if (!head) continue;
    head->current.position = points[last];
    head->Draw();
    // The size is saved and put back after the core pass; otherwise the head would shrink further
    // with each draw.
    const float width = head->current.width, height = head->current.height;
    head->current.width = width * kCoreSize;
    head->current.height = height * kCoreSize;
    {
      const ScopedTextureStageState bright(D3DTSS_COLOROP, D3DTOP_MODULATE4X);
      head->Draw();
    }
    head->current.width = width;
    head->current.height = height;
  }
}

}  // namespace tobiro::effects
