/*
 * Turns an element number into a strike function and fires it once or in a row, and also builds
 * the ring blink, the resonance pulses and the resonance hit from shared spawn helpers. A row
 * takes its strike from the switch and its extra sounds from a table, both keyed by the same
 * element number. Delays travel down as plain seconds and end up as a negative start time, a
 * set_delay call or a delay argument. Only the resonance keeps state between updates: a pulse
 * counter that picks its colours and decides when it ends.
 */
#include "effects/catalogue/auras_marks/element_rows.h"

#include <algorithm>

#include "effects/catalogue/auras_marks/blue_burst.h"
#include "effects/catalogue/screen_model/crush_grids.h"
#include "effects/catalogue/common/cylinder_pulse.h"
#include "effects/catalogue/common/fire_burning.h"
#include "effects/catalogue/ice_wind/ice_bursts.h"
#include "effects/catalogue/common/particle_bursts.h"
#include "effects/catalogue/blade/slash_hits.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/catalogue/common/thunder_cell_strikes.h"
#include "effects/catalogue/common/wind_effects.h"
#include "effects/effect_model.h"
#include "effects/effect_sounds.h"
#include "effects/world_quad.h"

namespace efEffect {
namespace {

// Entries a row leaves out keep the null name from the member initializer, so a list may fill from
// none to all five places.
struct row_sound {
  const char16_t* name = nullptr;  // null ends a list
  int volume = 100;
};

// The row's sounds from level 2 on and the further ones at level 3.
struct row_sounds {
  int element;
  row_sound level2[5];
  row_sound level3[5];
};

// The keys must match the cases of element_strike_of. An element with a strike but no row here
// would still strike, just without the extra row sounds.
constexpr row_sounds kRowSounds[] = {
    {1, {{u"ef704"}}, {{u"ef703"}, {u"ef077", 90}}},
    {2, {{u"ef933"}}, {{u"ef060"}, {u"ef061"}, {u"ef082"}, {u"ef077", 90}}},
    {3, {{u"ef121"}}, {{u"ef077", 90}}},
    {4, {{u"ef153"}, {u"ef931"}, {u"ef930b", 95}}, {{u"ef803"}}},
    {6, {{u"ef073"}, {u"ef810"}, {u"ef803"}, {u"ef806"}}, {{u"ef077", 90}}},
    {7, {{u"ef806"}, {u"ef803"}}, {{u"ef382", 90}}},
};

void play_row_sounds(const row_sound (&list)[5])
{
  // Null entries are skipped and the walk goes over the whole array, so its fixed length of five
  // is the only bound needed.
  for (const row_sound& s : list)
    if (s.name != nullptr) play_se(s.name, s.volume, 0.0);
}

constexpr uint32_t kPalette[CResonance::kPulses] = {0xC8C83232u, 0xC8C86432u, 0xC8969632u, 0xC832C832u,
                                                    0xC86464C8u, 0xC83232C8u, 0xC8643296u};

// The colour with its alpha times 0.625.
uint32_t faded(uint32_t argb)
{
  // Example: alpha 0xC8 is 200, and 200 * 0.625 gives 125, so 0xC8C83232 becomes 0x7DC83232. The
  // added 0.5 rounds to nearest before the cast cuts off the fraction.
  const float a = std::clamp(float(argb >> 24) / 255.0f * 0.625f, 0.0f, 1.0f);
  return with_alpha(argb, uint32_t(a * 255.0f + 0.5f));
}

}  // namespace

element_strike element_strike_of(int element)
{
  switch (element) {
    case 1:
      return spawn_element_fire;
    case 2:
      return spawn_element_blue;
    case 3:
      return spawn_element_wind;
    case 4:
      return spawn_element_thunder;
    case 6:
      return spawn_element_rock;
    case 7:
      return spawn_element_ice;
    // Callers must test for null before calling the result; spawn_element_row does so and leaves
    // before any sound plays.
    default:
      return nullptr;
  }
}

// The strike pointer is called without a test, so it must not be null. Size 2 at level 3 gives d =
// 4 and seven strikes: size 2 at the centre, 1.8 at 4 units to each side, 1.6 at 8 and 1.4 at 12,
// starting at 0, 0.18, 0.36 and 0.54 s.
void spawn_strike_row(const D3DXVECTOR3& position, float size, int level, element_strike strike)
{
  // The floor of 4 keeps the strikes of a small size from crowding together; from size 4 up the
  // spacing grows with the size.
  const float d = std::max(4.0f, size);
  const auto pair = [&](int step, float factor, double delay) {
    const D3DXVECTOR3 offset(float(step) * d, 0.0f, 0.0f);
    strike(position + offset, factor * size, delay);
    strike(position - offset, factor * size, delay);
  };
  strike(position, size, 0.0);
  if (level >= 2) {
    pair(1, 0.9f, 0.18);
    pair(2, 0.8f, 0.36);
  }
  if (level >= 3) pair(3, 0.7f, 0.54);
}

void spawn_element_row(const D3DXVECTOR3& position, int element, float size, int level)
{
  const element_strike strike = element_strike_of(element);
  if (strike == nullptr) return;
  spawn_strike_row(position, size, level, strike);
  for (const row_sounds& sounds : kRowSounds) {
    if (sounds.element != element) continue;
    // The levels add up: level 3 plays both lists. These sounds start at once, while the outer
    // strikes are still waiting for their delays.
    if (level >= 2) play_row_sounds(sounds.level2);
    if (level >= 3) play_row_sounds(sounds.level3);
  }
}

void spawn_element_fire(const D3DXVECTOR3& position, float size, double delay)
{
  // The constant term keeps the flame from vanishing at size 0. Every dimension derives from c, so
  // the proportions hold at any size: size 5 gives c = 4.1 and a last dimension of 12.3.
  const float c = 0.8f * size + 0.1f;
  auto* fire = new CFire(position, c, c, c / 7.0f, 3.0f * c, 10, 0xA0C85032u, 0xC8F0321Fu, true, 0.035, 1.4);
  // A negative start time makes the fire wait; the sounds take the same delay as an argument so
  // that they stay in step with it.
  fire->time = -delay;
  play_se(u"ef063", 100, delay);
  play_se(u"ef064", 100, delay);
}

void spawn_element_blue(const D3DXVECTOR3& position, float size, double delay)
{
  // Three bursts on the same point, 0.09 s apart, each with its own sound, so one call lasts at
  // least 0.18 s beyond its delay.
  for (int i = 0; i < 3; ++i) {
    spawn_blue_burst(position, size + 0.1f, delay + 0.09 * i);
    play_se(u"ef105", 100, delay + 0.09 * i);
  }
}

void spawn_element_ice(const D3DXVECTOR3& position, float size, double delay)
{
  const float u = 0.2f * size + 0.1f;
  spawn_ice_burst(position, 0.6f * u, 0.9f * u, 0.0f, 1.0f, 4.0f * u, delay);
}

void spawn_element_thunder(const D3DXVECTOR3& position, float size, double delay)
{
  const float u = 0.28f * size + 0.1f;
  spawn_thunder_strike(position, 2, u, false, true, 1.0f, 2.0f * u, true, delay);
  play_se(u"ef153", 100, delay);
  play_se(u"ef931", 100, delay);
}

void spawn_element_wind(const D3DXVECTOR3& position, float size, double delay)
{
  new CWindSonic(position, 1.1f * size + 0.3f, true, 0.6f, delay);
  play_se(u"ef933", 100, delay);
  play_se(u"ef810", 100, delay);
}

void spawn_element_rock(const D3DXVECTOR3& position, float size, double delay)
{
  spawn_crush_plus(position, 1.5f * size + 3.0f, delay);
  play_se(u"ef060", 100, delay);
  play_se(u"ef061", 100, delay);
}

void spawn_ring_blink(const D3DXVECTOR3& position, float size)
{
  const auto flash = [&](const char16_t* texture, uint32_t argb, double delay) {
    CBillboard* b = flash_billboard(texture, 0.13, kWorldLayer, position, size, size, 0.0f, argb);
    if (b == nullptr) return;
    set_fade(*b, 0.2f, 0.9f);
    b->depth_test = 0;
    set_delay(*b, delay);
  };
  // Rings start at 0, 0.043 and 0.087 s and discs at 0.104, 0.147 and 0.191 s. Each lives 0.13 s,
  // three times the step, so neighbours overlap and the blink is over after about 0.32 s.
  for (int i = 0; i < 3; ++i) {
    flash(u"circle_02", 0xFFFFFFFFu, 0.043333333 * i);
    flash(u"circle_11", 0xA0FFFFFFu, 0.104 + 0.043333333 * i);
  }
}

CResonance::CResonance(const D3DXVECTOR3& position_, float size_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterAppendIfLow), position(position_), size(size_)
{
}

bool CResonance::Update(double dt)
{
  // A long step can owe several pulses at once. The test on pulse stops the loop at the seventh,
  // which keeps put_pulse inside the palette.
  for (int n = pulses_.due(time, dt, 0.09, kNoEnd); n > 0 && pulse < kPulses; --n) put_pulse();
  return pulse < kPulses;
}

// Needs pulse below kPulses on entry, since it indexes the palette directly.
void CResonance::put_pulse()
{
  const uint32_t c1 = kPalette[pulse];
  // The modulo lets the last pulse, number 6, blend towards colour 0 instead of reading past the
  // end.
  const uint32_t c2 = kPalette[(pulse + 1) % kPulses];
  if (CPrimitive* ring = spawn_ground_ring(position, 0.4, 0.64f * size, 3.2f * size, c1, kWorldLayer, 1))
    set_colour_to(*ring, ease::linear, faded(c2));
  cylinder_pulse cone;
  cone.position = position;
  // The cone widens from 0.4 to 2.0 times the size, the same fivefold growth and the same 0.4 s as
  // the ring, while its height sinks from 0.3 to 0.1.
  cone.scale = D3DXVECTOR3(0.4f * size, 0.3f * size, 0.4f * size);
  cone.target_scale = D3DXVECTOR3(2.0f * size, 0.1f * size, 2.0f * size);
  cone.argb = faded(c1);
  cone.u_repeat = 4.0f;
  cone.segments = 24;
  cone.top_radius = 1.3f;
  cone.texture = u"effect01";
  cone.lifetime = 0.4;
  spawn_cylinder_pulse(cone);
  ++pulse;
}

void spawn_resonance_hit(const D3DXVECTOR3& position, float size, double delay)
{
  // All parts count from this shifted time, so the sounds, streaks and lightning coincide with the
  // first ring and the first flash.
  const double d = delay + 0.1;
  for (const double ring_delay : {d, d + 0.07})
    if (CEffectModel* ring = spawn_ring_wave(position, 0x506464C8u, 2.0f * size, 0x64969632u, 1.0f, 0.4))
      ring->time = -ring_delay;
  for (const double flash_delay : {d, d + 0.05}) {
    CBillboard* flash = flash_billboard(u"hit1", 0.2, kWorldLayer, position, 0.0f, 0.0f, 0.0f, 0xC8A0A032u);
    // Skips only this flash; the other one and the rest of the hit still appear.
    if (flash == nullptr) continue;
    set_size_to(*flash, ease::sqrt, 1.4f * size, 1.4f * size);
    set_fade(*flash, 0.0f, 0.7f);
    flash->depth_test = 0;
    set_delay(*flash, flash_delay);
  }
  spawn_hit_streaks(position, 0xC8FFD700u, 0.1f, 0.7f * size, 1.0, d);
  spawn_thunder_burst(position, 0.6f * size, d, 0.1);
  play_se(u"ef044", 100, d);
  play_se(u"ef048", 100, d);
}

}  // namespace efEffect
