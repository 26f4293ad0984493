/*
 * Builds dark-energy effects out of billboards around a point. CBlackHole is a running effect: it
 * owns one rectangle billboard that serves as its clock, and its update fires the visible parts
 * once, then lets the rectangle decide when to end. Those parts are separate elements with
 * lifetimes of their own. The glow sphere and glow ring are plain spawners that place their dots
 * in one call and share the dot and flickering-circle helpers.
 */
#include "effects/catalogue/lightning/black_hole.h"

#include <cmath>

#include "effects/billboard.h"
#include "effects/world_quad.h"
#include "effects/catalogue/common/blade_parts.h"
#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/effect_random.h"
#include "effects/effect_table.h"
#include "effects/effect_view.h"
#include "effects/thunder_ball.h"
#include "effects/tweens.h"

using tobiro::effects::effect_group_mask;
using tobiro::effects::new_thunder_ball;

namespace efEffect {

// Ignores its argument and tests the low bit of a fresh draw, so two evaluations at the same time
// can differ.
float ease_random_switch(double) { return (effect_u32() & 1u) == 0 ? 1.0f : 0.0f; }

namespace {

CBillboard* growing_circle(const char16_t* texture, const D3DXVECTOR3& at, double lifetime, float size, uint32_t argb,
                           int kind)
{
  CBillboard* b = flash_billboard(texture, lifetime, kind, at, 0.0f, 0.0f, 0.0f, argb);
  if (b == nullptr) return nullptr;
  set_size_to(*b, ease::root16, size, size);
  set_fade(*b, 0.0f, 0.8f);
  b->depth_test = 0;
  return b;
}

void glow_dot(const D3DXVECTOR3& at, double lifetime, float size, uint32_t argb, double delay)
{
  CBillboard* b = flash_billboard(u"ball_02", lifetime, kWorldLayer, at, size, size, 0.0f, argb);
  if (b == nullptr) return;
  set_fade(*b, 0.1f, 0.9f);
  set_delay(*b, delay);
}

void flickering_circles(const D3DXVECTOR3& at, float size, uint32_t argb, double lifetime, double delay,
                        uint8_t depth_test)
{
  // The three circles coincide and draw their switches separately, so on average all three get 0
  // in one evaluation out of eight.
  for (int i = 0; i < 3; ++i) {
    CBillboard* b = flash_billboard(u"circle_11", lifetime, kWorldLayer, at, size, size, 0.0f, argb);
    if (b == nullptr) continue;
    b->opacity.callback = tween_fade;
    b->opacity.ease = ease_random_switch;
    b->opacity.p1[0] = 0.0f;
    b->opacity.p2[0] = 1.0f;
    b->depth_test = depth_test;
    set_delay(*b, delay);
  }
}

// Yaw about the vertical, pitch about the view's right vector, roll about
// its direction: (0, 0, 1) onto the view direction.
D3DXMATRIX view_rotation()
{
  D3DXMATRIX yaw, pitch, roll, m;
  const D3DXVECTOR3 up(0.0f, 1.0f, 0.0f);
  D3DXVECTOR3 right = effect_view.right, direction = effect_view.direction;
  D3DXVec3Normalize(&right, &right);
  D3DXMatrixRotationAxis(&yaw, &up, effect_view.yaw);
  D3DXMatrixRotationAxis(&pitch, &right, effect_view.pitch);
  D3DXMatrixRotationAxis(&roll, &direction, effect_view.roll);
  // D3DX matrices act on row vectors, so this product applies yaw first and roll last. Pitch and
  // roll use axes of the already turned view, which is why the order matters.
  D3DXMatrixMultiply(&m, &yaw, &pitch);
  D3DXMatrixMultiply(&m, &m, &roll);
  return m;
}

}  // namespace

CBlackHole::CBlackHole(const D3DXVECTOR3& position_, double start_time, float size_, double duration_)
    : CEffect(kWorldLayer, 1, 1, start_time, kRegisterReuse), duration(duration_), position(position_), size(size_)
{
  BillboardParam param;
  make_billboard_param(param, position, 0.0f, 0.0f, 0xFFFFFFFFu, uv_rect_t{}, 0.0f);
  rectangle = std::make_unique<CBillboard>(duration, param, kWorldLayer);
  set_size_to(*rectangle, ease::root16, size, size);
}

// Defined here, where CBillboard is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
CBlackHole::~CBlackHole() = default;

void CBlackHole::burst() const
{
  new_thunder_ball(position, 1.1f * size, size / 15.0f, 1, duration);
  growing_circle(u"circle_19", position, duration, 1.4f * size, 0xB4643296u, kWorldLayer);
  for (int i = 0; i < 2; ++i) growing_circle(u"circle_02", position, duration, size, 0xFFFFFFFFu, 6);
}

bool CBlackHole::Update(double dt)
{
  if (!rectangle) return false;
  // A group held still by the mask neither ages nor bursts.
  const double step = (uint32_t(group) & effect_group_mask()) != 0 ? dt : 0.0;
  // Once: a frame that starts a hair below the mark after rounding must not
  // fire it again.
  if (!burst_done && step > 0.0 && time >= kBurstTime) {
    burst_done = true;
    burst();
  }
  rectangle->time += step;
  return rectangle->Update(step);
}

void CBlackHole::CollectScreenRects(std::vector<screen_rect_t>& out)
{
  if (!rectangle) return;
  float rect[4];
  rectangle->GetScreenRect(rect);
  out.push_back({rect[0], rect[1], rect[2], rect[3]});
}

uint32_t glow_sphere_colour(int type)
{
  constexpr uint32_t kByType[] = {0xE6C83232u, 0xFF3232C8u, 0xA064F064u, 0xA0969632u, 0xF0643296u, 0xB4C86432u};
  // Type 3 reads entry 2, 0xA064F064; types outside 1..6, such as 0 or 7, take the default instead
  // of reading past the table.
  return type >= 1 && type <= 6 ? kByType[type - 1] : 0xA0FFFFFFu;
}

uint32_t glow_ring_colour(int type)
{
  if (type == 7) return 0xFF3232C8u;
  return type >= 1 && type <= 6 ? glow_sphere_colour(type) : 0xA06464C8u;
}

void spawn_glow_sphere(const D3DXVECTOR3& position, int type, float scale)
{
  const uint32_t colour = glow_sphere_colour(type);
  for (int c = 0; c < 30; ++c) {
    const float f = float(c) / 30.0f;
    // Latitude climbs from -90 degrees at c = 0 to 84 at c = 29. The six dots of the first row
    // therefore coincide at the bottom pole, while the top pole gets none.
    const float latitude = f * kPi - kPi / 2.0f;
    for (int i = 0; i < 6; ++i) {
      const float longitude = float(i) * 1.0471976f;
      const D3DXVECTOR3 on_sphere(std::cos(longitude) * std::cos(latitude), std::sin(latitude),
                                  std::sin(longitude) * std::cos(latitude));
      const D3DXVECTOR3 at = position + on_sphere * scale;
      // Delay and lifetime add up to 1.6 s for every row, so the sphere builds from the bottom but
      // vanishes all at once. Row 15 starts at 0.2 s and lives 1.4 s; the flickering circles end
      // then too, at 0.4 + 1.2.
      glow_dot(at, 1.6 - 0.4 * f, 0.2f * scale, colour, 0.4 * f);
    }
  }
  flickering_circles(position, scale, colour, 1.2, 0.4, 0);
  play_all({u"ef048", u"ef075b"});
  for (const char16_t* name : {u"ef228", u"ef109b"}) play_after(name, 0.4);
}

void spawn_glow_ring(const D3DXVECTOR3& position, int type, float scale)
{
  const uint32_t colour = glow_ring_colour(type);
  const D3DXMATRIX facing = view_rotation();
  for (int i = 0; i < 60; ++i) {
    // Steps of 6 degrees starting at (0, 1, 0), in the plane that the view rotation then turns to
    // face the camera.
    const float theta = kTwoPi * float(i) / 60.0f;
    const D3DXVECTOR3 flat(std::sin(theta), std::cos(theta), 0.0f);
    D3DXVECTOR3 dir;
    D3DXVec3TransformNormal(&dir, &flat, &facing);
    glow_dot(position + dir * scale, 0.6, 0.2f * scale, colour, 0.0);
  }
  flickering_circles(position, scale, colour, 0.6, 0.0, 1);
}

}  // namespace efEffect
