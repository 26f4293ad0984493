/*
 * Lays out two ground-circle effects in single calls, with no controller: everything is created at
 * once and the timing lives in start delays and tweens. The burst circle places rising-hit bursts
 * along five radii and around the rim, with colours computed from their progress. The twin circles
 * pair each coloured billboard with a dark one of equal motion and end on a flash timed to the
 * moment they stop turning.
 */
#include "effects/catalogue/auras_marks/magic_circles.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/screen_model/rising_hit.h"
#include "effects/effect_sounds.h"
#include "effects/world_quad.h"

namespace efEffect {
namespace {

// The points of a pentagram in star order: pi/2 + k * 1.2 pi.
constexpr float kLineAngles[] = {1.5707964f, 5.3407078f, 2.8274336f, 6.5973449f, 4.0840707f};

// A colour channel from a fraction: rounded, 255 from 1 up and 0 from 0 down.
uint32_t channel(float x)
{
  // The two early returns keep the cast in range for a fraction outside 0..1. Example: 0.7843138
  // gives 200.
  if (x >= 1.0f) return 255u;
  if (x <= 0.0f) return 0u;
  return uint32_t(255.0f * x + 0.5f);
}

uint32_t burst_colour(float red, float green) { return 0xC8000000u | channel(red) << 16 | channel(green) << 8 | 50u; }

void burst(const D3DXVECTOR3& at, float scale, uint32_t argb, double delay)
{
  auto* upper = new CUpper(at, scale, argb, 1.0f, false, kWorldLayer);
  // The burst waits by starting at a negative time.
  upper->time = -delay;
}

}  // namespace

void spawn_burst_circle(const D3DXVECTOR3& position, float scale)
{
  const float radius = 16.0f * scale;
  BillboardParam param;
  make_billboard_param(param, position, radius, radius, 0xC8C83232u, uv_rect_t{}, 0.0f);
  if (CBillboard* circle =
          emit_billboard(new CPrimitive(2.5, param, kWorldLayer, D3DXVECTOR3(0, 1, 0), true), u"magic_00")) {
    set_colour_to(*circle, ease::linear, 0xC832C832u);
    set_fade(*circle, 0.4f, 0.8f);
  }
  // Eleven steps on five lines make the 55 line bursts. At h = 0 the radius is zero, so five of
  // them share the centre; at h = 10 they reach the rim after 0.5 s, with green risen from 50 to
  // 80.
  for (int h = 0; h <= 10; ++h) {
    const float m = float(h) / 10.0f;
    const float rho = m * radius;
    const uint32_t argb = burst_colour(0.7843138f, 0.19607845f + 0.11764705f * m);
    for (const float a : kLineAngles)
      burst(position + D3DXVECTOR3(rho * std::cos(a), 0.0f, rho * std::sin(a)), scale, argb, 0.5 * m);
  }
  // The angle step is a fiftieth of a full turn, so i = 50 returns to the starting point and
  // closes the rim at 2 s. Two opposite points per step give 102 bursts, while red falls from 200
  // to 50 and green climbs from 50 to 200.
  for (int i = 0; i <= 50; ++i) {
    const float m = float(i) / 50.0f;
    const uint32_t argb = burst_colour(0.7843138f - 0.5882354f * m, 0.19607845f + 0.5882354f * m);
    const float beta = float(i) * 0.12566371f + kHalfPi;
    const D3DXVECTOR3 out(radius * std::cos(beta), 0.0f, radius * std::sin(beta));
    burst(position + out, scale, argb, 0.04 * i);
    burst(position - out, scale, argb, 0.04 * i);
  }
  for (const double delay : {0.0, 0.15})
    for (const char16_t* name : {u"ef064", u"ef109", u"ef802"}) play_se(name, 100, delay);
  play_se(u"ef104", 100, 0.0);
  // Sounds again as the five lines reach the rim.
  play_se(u"ef104", 100, 0.5);
}

void spawn_twin_magic_circles(const D3DXVECTOR3& position, float scale)
{
  constexpr struct {
    int kind;
    const char16_t* texture;
    uint32_t argb;
    float turn;
  } kCircles[] = {{5, u"magic_01", 0xDCC86432u, 1.0f},
                  {6, u"magic_01", 0x78000000u, 1.0f},
                  {5, u"magic_02", 0xDCC83232u, -1.0f},
                  {6, u"magic_02", 0x78000000u, -1.0f}};
  // Texture, turn and growth match within each pair, so the dark copy stays aligned with its
  // circle. A change to one must be made to the other.
  for (const auto& c : kCircles) {
    CBillboard* circle = flash_billboard(c.texture, 2.0, c.kind, position, scale, scale, 0.0f, c.argb);
    if (circle == nullptr) continue;
    // Both grow and make their two turns in the first 0.6 of the life.
    circle->size.callback = tween_float2_within;
    circle->size.ease = ease_fn(ease::sqrt);
    circle->size.p1[0] = circle->size.p1[1] = 2.0f * scale;
    circle->size.p2[0] = 0.6f;
    circle->roll.callback = tween_float_within;
    circle->roll.ease = ease_fn(ease::root8);
    // Two full turns, with the sign choosing the direction.
    circle->roll.p1[0] = c.turn * 2.0f * kTwoPi;
    circle->roll.p2[0] = 0.6f;
    set_fade(*circle, 0.2f, 0.8f);
    circle->depth_test = 0;
  }
  if (CBillboard* flash = flash_billboard(u"magic_01", 0.7, kWorldLayer, position, scale, scale, 0.0f, 0x50C86432u)) {
    set_size_to(*flash, ease::sqrt, 2.6f * scale, 2.6f * scale);
    set_fade(*flash, 0.1f, 0.5f);
    flash->depth_test = 0;
    // The circles live 2 s and move for 0.6 of that, so 1.2 s is when they come to rest.
    set_delay(*flash, double(1.2f));
  }
  play_all({u"ef096b", u"ef098"});
}

}  // namespace efEffect
