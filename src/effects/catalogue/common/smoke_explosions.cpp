/*
 * Emits short-lived puffs and flames from controller effects that have no Draw of their own. Each
 * Update asks its periodic_emission how many steps are due, rolls random values for each particle,
 * and attaches tweens that carry the particle on without the controller. CSmokeBall delegates its
 * puffs to spawn_smoke_cluster, while CSmoke and CExplode build their billboards here. The free
 * functions at the end configure these controllers and preset their `time` to start them late or
 * partway through.
 */
#include "effects/catalogue/common/smoke_explosions.h"

#include <algorithm>
#include <cmath>

#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/effect_model.h"
#include "effects/effect_random.h"
#include "effects/effect_sounds.h"
#include "effects/effect_table.h"
#include "foundation/random.h"

using tobiro::effects::effect_group2_flag;

namespace efEffect {

namespace {

// Scales red, green and blue and leaves alpha alone: 0x80C86432 at 0.5 becomes 0x80643219. The
// clamp stops a large factor from spilling one channel into the next.
uint32_t scaled_rgb(uint32_t argb, float factor)
{
  auto channel = [&](int shift) { return uint32_t(std::clamp(float((argb >> shift) & 0xFFu) * factor, 0.0f, 255.0f)); };
  return (argb & 0xFF000000u) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
}

}  // namespace

CSmoke::CSmoke(const D3DXVECTOR3& position_, float size_, uint32_t argb, const D3DXVECTOR3* velocity_, double period_,
               float size_factor_, float start_radius_)
    : CEffect(kControllerLayer),
      position(position_),
      size_factor(size_factor_),
      period(period_),
      start_radius(start_radius_),
      size(size_),
      colour(argb),
      alpha(int32_t(argb >> 24)),
      has_velocity(velocity_ != nullptr),
      velocity(velocity_ ? *velocity_ : D3DXVECTOR3(0.0f, 0.0f, 0.0f))
{
  preload_effect_texture(resources, u"smoke");
}

bool CSmoke::Update(double dt)
{
  const double t = time;
  const int n = emission.due(t, dt, period, kLifetime);
  if (n == 0) return t < kLifetime;
  // Age as a fraction of the lifetime, capped at 1 so that a late update cannot push the circle
  // past `size` or make the curves below overshoot.
  const float h = float(std::min(t, kLifetime) / kLifetime);
  const float radius = start_radius + (size - start_radius) * h;
  // Puffs born early are thrown out at the full `size` per second with no pull or lift; at h = 1
  // the outward speed is down to 0.3 of `size` and pull and lift have each grown to 0.25 of it.
  // All puffs emitted in one update share the same h.
  const float outward = (0.3f + 0.7f * std::sqrt(std::max(0.0f, 1.0f - h * h))) * size;
  const float pull = 0.25f * size * std::pow(h, 1.5f);
  const float lift = 0.25f * size * h * h * h * h;
  for (int i = 0; i < n; ++i) {
    const float theta = kTwoPi * effect_r();
    const float c = std::cos(theta), s = std::sin(theta);
    const D3DXVECTOR3 start = position + D3DXVECTOR3(c * radius, 0.0f, s * radius);
    D3DXVECTOR3 v(c * outward, 0.0f, s * outward);
    if (has_velocity) v = v + velocity;
    const D3DXVECTOR3 a(-c * pull, lift, -s * pull);
    float puff = (size * 1.2f + radius * 0.25f) * (0.6f + 0.4f * effect_r()) * size_factor;
    // Second random scaling of the same puff: with size 4, radius 0, size factor 1 and both rolls
    // at 0.5, it comes to 4.8 * 0.8 * 0.25 = 0.96.
    puff *= 0.2f + 0.1f * effect_r();
    // The random factor can exceed 1, so the cap keeps the alpha in its byte: 240 * 1.1 is 264 and
    // becomes 255.
    const uint32_t a_byte = uint32_t(std::min(255, int(float(alpha) * (0.8f + 0.4f * effect_r()))));
    const double lifetime = 0.7 + 0.2 * effect_r();
    const float darken = 0.5f + 0.3f * effect_r();
    BillboardParam param;
    make_billboard_param(param, start, puff, puff, with_alpha(colour, a_byte), uv_rect_t{}, 0.0f);
    CBillboard* b = emit_billboard(new CBillboard(lifetime, param, 2), u"smoke");
    if (b == nullptr) continue;
    set_motion(*b, ease::linear, v, a);
    set_size_to(*b, ease::linear, 2.0f * puff, 2.0f * puff);
    set_fade(*b, 0.15f, 0.7f);
    set_colour_to(*b, ease::square, scaled_rgb(param.colour, darken));
  }
  return t < kLifetime;
}

CSmokeBall::CSmokeBall(const D3DXVECTOR3& position_, double speed_factor_)
    : CEffect(kControllerLayer), position(position_), speed_factor(speed_factor_)
{
  preload_effect_texture(resources, u"smoke_00");
  play_se(u"ef072", 100, 0.0);
}

bool CSmokeBall::Update(double dt)
{
  // Written as a negation so that NaN is rejected along with zero and negative values, before the
  // divisions below.
  if (!(speed_factor > 0.0)) return false;
  const double end = 1.0 / speed_factor;
  // Period and end shrink together, so the speed factor changes the pace and not the number of
  // steps: at 2 the ball lasts 0.5 s with a step every 0.01 s.
  const int n = emission.due(time, dt, 0.02 / speed_factor, end);
  for (int i = 0; i < n; ++i) {
    const D3DXVECTOR3 d = random_direction();
    const D3DXVECTOR3 offset = d * (4.0f - 3.0f * effect_r());
    const float puff = 1.5f + 1.5f * effect_r();
    const uint32_t a = 70u + xorshift128_next() % 70u;
    const uint32_t rgb = alternate ? colour_a : colour_b;
    // The horizontal part points back toward the centre, so the clusters draw together as they
    // rise.
    const D3DXVECTOR3 v(-0.5f * offset.x, 3.0f + 2.0f * effect_r(), -0.5f * offset.z);
    spawn_smoke_cluster(position + offset, with_alpha(rgb, a), puff, &v, 0.0, speed_factor);
    alternate = !alternate;
  }
  return time < end;
}

CExplode::CExplode(const D3DXVECTOR3& position_, const explode_spec& spec)
    : CEffect(kControllerLayer),
      duration(spec.duration),
      position(position_),
      size(spec.size),
      start_radius(spec.start_radius),
      end_radius(spec.end_radius),
      sphere(spec.sphere),
      colour(spec.argb),
      draw_group(spec.draw_group),
      period(spec.sphere ? 0.05 : 0.1),
      depth_test(spec.depth_test)
{
  preload_effect_texture(resources, u"explo_00");
}

void CExplode::emit_flame(const D3DXVECTOR3& at)
{
  const double lifetime = 0.6 + 0.3 * effect_r();
  const float grown = (0.7f + 0.7f * effect_r()) * size;
  const float roll = kTwoPi * effect_r();
  // Scales the alpha by 100 to 199 parts in 255; the default 0x8C (140) gives 54 to 109.
  const uint32_t a = (colour >> 24) * (100u + xorshift128_next() % 100u) / 255u;
  const float rise = 0.4f * size * effect_r();
  BillboardParam param;
  make_billboard_param(param, at, 0.0f, 0.0f, with_alpha(colour, a), uv_rect_t{}, roll);
  auto* flame = new CBillboard(lifetime, param, kWorldLayer);
  // Counted before the emission is tried, so a refused flame still lets Update finish.
  ++count;
  if (emit_billboard(flame, u"explo_00") == nullptr) return;
  set_size_to(*flame, ease::root4, grown, grown);
  set_drift(*flame, ease::linear, D3DXVECTOR3(0.0f, rise, 0.0f));
  set_fade(*flame, 0.0f, 0.6f);
  // The fade writes the alpha on the first update; until then it is clear.
  flame->current.colour = with_alpha(flame->current.colour, 0);
  // The mask 0xFFFFFFFF, as spawn_fire_explosion passes it, becomes group -1 here unless the group
  // 2 flag is set.
  flame->group = effect_group2_flag() ? 2 : int32_t(draw_group);
  flame->draw_mask = draw_group;
  flame->depth_test = depth_test ? 1 : 0;
}

bool CExplode::Update(double dt)
{
  // Also keeps the division by `duration` below from meeting a zero.
  if (duration == 0.0) return false;
  const double t = time;
  const int n = emission.due(t, dt, period, duration);
  if (end_radius == kDiscMode) {
    for (int i = 0; i < 4 * n; ++i) {
      // The square root spreads flames evenly over the disc's area: a roll of 0.25 lands at half
      // the radius, and that inner circle holds a quarter of the area.
      const float r = std::sqrt(effect_r()) * start_radius;
      D3DXVECTOR3 d;
      if (sphere)
        random_unit_vector(d);
      else
        random_ground_direction(d);
      emit_flame(position + d * r);
    }
  } else {
    for (int k = 0; k < n; ++k) {
      // Gives each step its own moment within the frame, so a long frame still yields separate
      // rings. With t = 0.3, dt = 0.2, a period of 0.1 and a duration of 0.5, steps 0 and 1 fall
      // at 0.2 and 0.4 of the way.
      const float at = float((t - dt + double(k) * period) / duration);
      const float radius = start_radius + (end_radius - start_radius) * at;
      for (int i = 0; i < 4; ++i) {
        const float r = (1.2f - 0.4f * effect_r()) * radius;
        D3DXVECTOR3 d;
        if (sphere)
          random_unit_vector(d);
        else
          random_ground_direction(d);
        emit_flame(position + d * r);
      }
    }
  }
  // Stays alive past its duration until a flame has been tried, so one long first frame cannot end
  // the explosion unseen.
  return count == 0 || t < duration;
}

bool spawn_smoke_column(const D3DXVECTOR3& position, float size, uint32_t argb, const D3DXVECTOR3* velocity,
                        double start_time)
{
  auto* smoke = new CSmoke(position + D3DXVECTOR3(0.0f, size / 4.0f, 0.0f), size, argb, velocity, 0.015, 1.0f, 0.0f);
  smoke->time = start_time;
  return true;
}

CSmoke* spawn_smoke_burst(const D3DXVECTOR3& position, float size, uint32_t argb)
{
  auto* smoke = new CSmoke(position, size, argb, nullptr, 0.012, 1.0f, 0.0f);
  smoke->time = 0.2;
  return smoke;
}

void spawn_fire_explosion(const D3DXVECTOR3& position, uint32_t argb, float size)
{
  spawn_ring_wave_tinted(position, 0x506464C8u, 2.4f * size, 0x64C85032u, 1.0f, 0.6);
  // The negative time makes the second ring trail the first by 0.07 s.
  if (CEffect* second = spawn_ring_wave_tinted(position, 0x506464C8u, 2.4f * size, 0x64C85032u, 1.0f, 0.6))
    second->time = -0.07;
  const D3DXVECTOR3 raised = position + D3DXVECTOR3(0.0f, size / 8.0f, 0.0f);
  for (int i = 0; i < 2; ++i) {
    auto* smoke = new CSmoke(raised, 1.2f * size, 0x78F0F0F0u, nullptr, 0.012, 1.0f, 0.0f);
    smoke->time = 0.2;
  }
  // Flame size and duration are bounded while the radius follows `size` freely: size 5 gives
  // flames of 3.8 for 0.5 s, size 10 gives 6.5 for 0.8 s.
  new CExplode(position, {.size = std::clamp(0.7f * size, 3.8f, 6.5f),
                          .end_radius = size,
                          .argb = argb,
                          .draw_group = 0xFFFFFFFFu,
                          .duration = std::min(0.8, 0.1 * double(size))});
  play_se(u"ef060", 100, 0.0);
  play_se(u"ef061", 100, 0.0);
}

}  // namespace efEffect
