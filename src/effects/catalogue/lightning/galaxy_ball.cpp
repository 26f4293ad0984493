/*
 * Builds ball-shaped spells out of short-lived billboards, primitives and lightning bolts. A
 * galaxy ball is laid out in one call, which gives the pieces their start through delays and
 * negative clocks, so motes, ball and strikes keep time by two shared moments, gather and strike.
 * The ball effects then spawn from Update by counting the period boundaries passed in the step,
 * which keeps the spawn rate independent of the frame rate. The galaxy ball ends at its lifetime,
 * while the other two keep running until their holder removes them.
 */
#include "effects/catalogue/lightning/galaxy_ball.h"

#include <algorithm>
#include <cmath>

#include "effects/billboard.h"
#include "effects/catalogue/common/blade_parts.h"
#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/gathering_rays.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/effect_model.h"
#include "effects/effect_random.h"
#include "effects/effect_textures.h"
#include "effects/lightning.h"
#include "effects/thunder_ball.h"
#include "effects/tweens.h"
#include "effects/world_quad.h"
#include "foundation/random.h"

using tobiro::effects::new_thunder_ball;

namespace efEffect {
namespace {

// Blue keeps the texture the volt was made with; otherwise another one is loaded over it. A
// positive delay sets the volt's clock below zero, so its life begins that much later.
void bolt(const D3DXVECTOR3& from, const D3DXVECTOR3& mid, const D3DXVECTOR3& to, float width, float jitter,
          double lifetime, bool blue, double delay)
{
  // The remainder is 0 to 3, so a bolt has 4 to 7 segments.
  const int32_t segments = 4 + random_int(0, 2147483647) % 4;
  auto* volt = new tobiro::effects::CLightningVolt(from, mid, to, width, lifetime, jitter, segments);
  volt->pinch_ends = 1;
  if (!blue) load_effect_texture(volt->texture, u"thunder_04");
  if (delay > 0.0) volt->time = -delay;
}

// Four discs grow from nothing to their share of size during the first grow part of the lifetime,
// and fade after the fade part. The first stays still on layer 2; the others turn at different
// speeds, the third of the four backwards.
void galaxy_layers(const D3DXVECTOR3& at, double lifetime, float grow, float fade, float size,
                   const uint32_t (&colours)[4], uint8_t depth_test, double time)
{
  constexpr float kGrowth[4] = {1.0f, 0.8f, 1.0f, 1.2f};
  constexpr float kTurns[4] = {0.0f, 1.0f, -0.8f, 0.6f};
  for (int i = 0; i < 4; ++i) {
    const float roll = float(i) * kPi / 4.0f;
    CBillboard* b = flash_billboard(i == 0 ? u"circle_02" : u"galaxy01", lifetime, i == 0 ? 2 : kWorldLayer, at, 0.0f,
                                    0.0f, roll, colours[i]);
    if (b == nullptr) continue;
    set_size_within(*b, size * kGrowth[i], grow);
    // The tween takes an end angle, so the starting roll is added back. A turn value of 1 is 4 pi,
    // two full rounds, and -0.8 is 1.6 rounds the other way.
    if (kTurns[i] != 0.0f) set_roll_to(*b, ease::linear, kTurns[i] * 4.0f * kPi + roll);
    set_fade(*b, 0.0f, fade);
    b->depth_test = depth_test;
    // The galaxy ball passes its own clock here, so layers born slightly after the ball still run
    // out together with it.
    b->time = time;
  }
}

// The alpha is shifted down before it is multiplied, so nothing overflows, and the division rounds
// down: 0xF0 is 240 and gives 160, 0xA0 is 160 and gives 106.
uint32_t two_thirds_alpha(uint32_t argb) { return with_alpha(argb, ((argb >> 24) * 4u) / 6u); }

}  // namespace

CGalaxyBall::CGalaxyBall(double lifetime_, const D3DXVECTOR3& centre_, float size_, bool blue_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse),
      lifetime(lifetime_),
      centre(centre_),
      size(size_),
      blue(blue_)
{
}

bool CGalaxyBall::Update(double dt)
{
  if (threshold_crossed(time, dt, kLayersAt)) {
    static constexpr uint32_t kBlue[4] = {0xC8000000u, 0xB46464C8u, 0xB4643296u, 0xB43232C8u};
    static constexpr uint32_t kGold[4] = {0xC8000000u, 0xB4FFD700u, 0xA0C86432u, 0x8C969632u};
    galaxy_layers(centre, lifetime, grow_fraction, fade_start, size, blue ? kBlue : kGold, 0, time);
  }
  // Bolts stop 0.2 s before the layers begin to fade. With a lifetime of 3 that is 2.74 s, while m
  // reaches 1 at 1.8 s; by then w has grown from 0.05 to 0.35 of size.
  if (time < fade_start * lifetime - 0.2) {
    const double m = std::min(time / (grow_fraction * lifetime), 1.0);
    const float w = float((0.05 + 0.29999998 * m) * size);
    // The period shrinks from 0.3 s to 0.15 s as the ball grows. A long step can cross several
    // boundaries, and each one throws its own three bolts.
    for (int n = ticks_crossed(time - dt, time, 0.3 - 0.15 * m); n > 0; --n)
      for (int k = 0; k < 3; ++k) {
        const D3DXVECTOR3 d = random_direction();
        const D3DXVECTOR3 from = centre + d * (0.5f * w), to = centre + d * (2.2f * w);
        // The middle point lies halfway, so the bolt runs straight outwards; the first of the
        // three is twice as wide as the others.
        bolt(from, (from + to) * 0.5f, to, k == 0 ? w : 0.5f * w, (1.8f + 0.4f * effect_r()) * w, 0.4, blue, 0.0);
      }
  }
  return time < lifetime;
}

// Variants 1, 4, 5 and 7 have their own colour and the rest share the default. CEnergyBall::Update
// picks its layer row by the same four numbers, so a new variant needs an entry in both places.
uint32_t energy_mote_colour(int variant)
{
  switch (variant) {
    case 1:
      return 0xC6C85032u;
    case 4:
      return 0xB4C86432u;
    case 5:
      return 0xC6C86496u;
    case 7:
      return 0xB46464C8u;
    default:
      return 0xB432C832u;
  }
}

CEnergyBall::CEnergyBall(const D3DXVECTOR3& position_, float size_, int variant_)
    : CEffect(kWorldLayer, 1, 1, 0.0, kRegisterNone), position(position_), size(size_), variant(variant_)
{
}

bool CEnergyBall::Update(double dt)
{
  const uint32_t mote = energy_mote_colour(variant);
  // Fifty motes a second, each living 0.4 s, keep about twenty in flight. They start 1.2 to 1.8
  // times size away from the centre, as b is 0.3 of size.
  for (int n = ticks_crossed(time - dt, time, 0.02); n > 0; --n) {
    const float b = 0.3f * size;
    const D3DXVECTOR3 d = random_direction();
    const D3DXVECTOR3 at = position + d * ((4.0f + 2.0f * effect_r()) * b);
    const float s = (0.3f + 0.3f * effect_r()) * b;
    if (CBillboard* dot = flash_billboard(u"ball_05", 0.4, kWorldLayer, at, s, s, 0.0f, mote)) {
      set_position_to(*dot, ease::square, position);
      set_fade(*dot, 0.2f, 0.98f);
    }
  }
  // Each set lives 0.5 s and a new one comes every 0.25 s, so two overlap. The new set is
  // full-grown at 0.225 s, just before the older one is gone, and starts its own fade at 0.275 s,
  // which hides the change-over.
  for (int n = ticks_crossed(time - dt, time, 0.25); n > 0; --n) {
    static constexpr uint32_t kLayers[5][4] = {{0xC8000000u, 0xB4C85032u, 0xA0C83232u, 0x8CC86432u},
                                               {0xC8000000u, 0xB4FFD700u, 0xA03C3C14u, 0x8CC86432u},
                                               {0xC8000000u, 0xB4C86496u, 0xA028143Cu, 0x8C643296u},
                                               {0xC8000000u, 0xB487CDEBu, 0xA03232C8u, 0x8C6464C8u},
                                               {0xC8000000u, 0xB464FA14u, 0xA0145014u, 0x8C32C832u}};
    const int row = variant == 1 ? 0 : variant == 4 ? 1 : variant == 5 ? 2 : variant == 7 ? 3 : 4;
    galaxy_layers(position, 0.5, 0.45f, 0.55f, size, kLayers[row], 1, 0.0);
  }
  return true;
}

CMagma::CMagma(const D3DXVECTOR3& position_, float size_)
    : CEffect(kWorldLayer, 1, 1, 0.0, kRegisterNone), position(position_), size(size_)
{
}

bool CMagma::Update(double dt)
{
  // The discs live 0.5 s and are renewed every 0.1 s, so about five of each kind overlap and the
  // pool looks steady.
  for (int n = ticks_crossed(time - dt, time, 0.1); n > 0; --n) {
    spawn_primitive_root4(u"circle_02", position, 0.5, 1.19f * size, 0xFFC89664u, kWorldLayer);
    spawn_primitive_root4(u"circle_02", position, 0.5, 1.19f * size, 0xC8000000u, 2);
    for (int i = 0; i < 8; ++i) {
      const float s = (0.1f + 0.4f * effect_r()) * 0.7f * size;
      // The random alpha runs from 140 to 254. It cannot spill into the colour, whose top byte is
      // zero before the two are joined.
      const uint32_t colour = ((140u + xorshift128_next() % 115u) << 24) | 0xC86432u;
      CBillboard* blob =
          flash_billboard(u"ball_02", 0.8 + 0.4 * effect_frand(), kWorldLayer, position, s, s, 0.0f, colour);
      if (blob == nullptr) continue;
      const D3DXVECTOR3 d = random_direction();
      const float k = 5.0f - 4.0f * effect_r();
      const float m = (2.0f + effect_r()) * size / 9.0f;
      const float rise = (20.0f + 20.0f * effect_r()) * size / 9.0f;
      // The rise grows with size, but the downward -30 is fixed. The vertical part of the random
      // direction is scaled by k alone, without m.
      set_motion(*blob, ease::linear, D3DXVECTOR3(k * m * d.x, rise + k * d.y, k * m * d.z),
                 D3DXVECTOR3(0.0f, -30.0f, 0.0f));
      set_fade(*blob, 0.0f, 0.7f);
    }
  }
  return true;
}

// For a duration of 3, gather is 0.7 s: a mote's flight time and also the moment the ball and
// ground glow start. The ball therefore ends at 3.7 s, later than the given duration.
void spawn_galaxy_ball(const D3DXVECTOR3& p, bool blue, float s, double duration)
{
  const D3DXVECTOR3 c(p.x, p.y + 12.0f, p.z);
  const double gather = duration / 3.0 * 0.7;
  const uint32_t mote = blue ? 0xB46450DCu : 0xB4C8B450u;
  const uint32_t glow = blue ? 0xF06464C8u : 0xA0969632u;
  for (int i = 0; i < 100; ++i) {
    const D3DXVECTOR3 d = random_direction();
    const D3DXVECTOR3 at = c + d * ((5.0f + 2.5f * effect_r()) * s);
    const float size = (0.3f + 0.3f * effect_r()) * s;
    CBillboard* dot = flash_billboard(u"ball_05", gather, kWorldLayer, at, size, size, 0.0f, mote);
    if (dot == nullptr) continue;
    set_position_to(*dot, ease::square, c);
    set_fade(*dot, 0.2f, 0.98f);
    dot->depth_test = 0;
    // Motes leave 0.02 s apart for a duration of 3, so the last sets out at 1.98 s and arrives at
    // 2.68 s. The delay comes from the index, so a refused mote leaves a gap and does not shift
    // the rest.
    set_delay(*dot, i * duration / 150.0);
  }
  if (CPrimitive* ground = flat_primitive(u"ball_05", duration, p, 0.0f, 0.0f, 0.0f, glow)) {
    set_size_within(*ground, 7.5f * s, 0.6f);
    set_fade(*ground, 0.6f, 0.98f);
    set_delay(*ground, gather);
  }
  auto* ball = new CGalaxyBall(duration, c, 5.0f * s, blue);
  ball->time = -gather;
  // This is one mote step after the last arrival: 2.7 s for a duration of 3. The ball's own clock
  // then reads 2.0 s, past the end of its growth at 1.8 s.
  const double strike = 100.0 * (duration / 150.0) + gather;
  for (int i = 0; i < 3; ++i)
    if (CEffectModel* wave = spawn_ring_wave(c, blue ? 0xC84B4BDCu : 0xC8DC644Bu, 32.0f * s,
                                             blue ? 0xC8644B96u : 0xC8964B4Bu, 0.3f, 0.5))
      wave->time = -(strike + 0.05 * i);
  for (const uint32_t argb : {0x78FFFFFFu, half_alpha(glow)}) {
    auto* rays = new CConcentrate(c, argb, kWorldLayer, 0.15f, 0.005f, 24.0f * s, 0.2f);
    rays->time = -strike;
  }
  // Eight targets stand at radius 10, every 45 degrees, and eight more at radius 20, turned by
  // half a step of 22.5 degrees. The radii do not follow the scale s.
  for (int j = 0; j < 8; ++j)
    for (int k = 0; k < 2; ++k) {
      // One random moment serves the three bolts, the ring and the arcs of a target, so they land
      // together while the targets differ by up to 0.2 s.
      const double q = strike + 0.2 * effect_frand();
      const float alpha = (float(j) + 0.5f * float(k)) * kPi / 4.0f;
      const float r = k == 0 ? 10.0f : 20.0f;
      const D3DXVECTOR3 g(p.x + r * std::cos(alpha), p.y, p.z + r * std::sin(alpha));
      // The middle point is straight above the target, so the bolt leaves the ball sideways and
      // then comes down.
      const D3DXVECTOR3 m = g + D3DXVECTOR3(0.0f, 8.4f, 0.0f);
      for (int l = 0; l < 3; ++l)
        bolt(c, m, g, l == 0 ? 1.5f * s : 0.75f * s, (1.8f + 0.4f * effect_r()) * 1.5f * s, 0.7, blue, q);
      if (CBillboard* ring = spawn_billboard(u"circle_11", g, 0.7f, 9.0f * s, two_thirds_alpha(glow), kWorldLayer))
        set_delay(*ring, q);
      if (CEffect* ball_of_arcs = new_thunder_ball(g, 9.0f * s, 1.2f * s, blue ? 1 : 0, 1.1)) ball_of_arcs->time = -q;
    }
  play_all({u"ef075", u"ef104", u"ef077"});
  play_after(u"ef940", gather + 0.1);
  for (const char16_t* name : {u"ef146b", u"ef930", u"ef931", u"ef933"}) play_after(name, strike);
}

}  // namespace efEffect
