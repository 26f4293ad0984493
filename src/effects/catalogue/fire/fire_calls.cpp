#include "effects/catalogue/fire/fire_calls.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>

#include "effects/catalogue/common/catalogue_args.h"
#include "effects/catalogue/fire/fire_bombs.h"
#include "effects/catalogue/common/fire_burning.h"
#include "effects/catalogue/fire/fire_bursts.h"
#include "effects/catalogue/common/fire_shots.h"
#include "effects/catalogue/fire/fire_small_hits.h"
#include "effects/catalogue/common/fire_special.h"
#include "effects/catalogue/fire/fire_spiral.h"
#include "effects/catalogue/common/fire_storm.h"
#include "effects/catalogue/fire/fire_whirl.h"
#include "effects/catalogue/common/hit_thrusts.h"
#include "effects/effect_random.h"
#include "effects/effect_sounds.h"

using efEffect::clamp_count;
using efEffect::set_delay;
using efEffect::spawn_blue_hit_chime;
using efEffect::spawn_fire_storm;
using efEffect::spawn_fireball_blue;
using efEffect::spawn_fireball_orange;
using efEffect::spawn_fireball_shot;
using efEffect::spawn_heart_pop;
using efEffect::spawn_rising_smoke;
using efEffect::spawn_spin_hit_blue;

namespace tobiro::effects {
namespace {

using type = catalogue_arg::type;

using builder = catalogue_result (*)(const catalogue_args&);

constexpr uint32_t kFireColour = 0xC8C85032u;

catalogue_result made(CEffect* effect) { return {.effect = effect}; }

// The plain shot enters the table itself, so that it is drawn and freed
// whoever asked for it.
catalogue_result fire_shot_plain(const catalogue_args& a)
{
  efEffect::CFireShoot* shot = efEffect::spawn_fire_shot_plain(a.block());
  shot->Register(kRegisterAppendIfLow);
  return made(shot);
}

// (block, colour, ~, ~, ~, arc)
catalogue_result fire_shot(const catalogue_args& a)
{
  return made(efEffect::spawn_fire_shot(a.block(), a.colour(1, kFireColour), a.number(5, 1.0f) != 0.0f));
}

// (position, direction x, size, colour, direction y, start time)
catalogue_result fire_ball(const catalogue_args& a)
{
  const EffectSpawnParam& b = a.block();
  return made(new efEffect::CFireBall(a.point(0), a.number(1, b.angle()), a.number(4, b.value()),
                                      a.colour(3, kFireColour), a.number(2, b.scale), a.number(5, float(b.time()))));
}

// (position, size, ~, phase in turns, start time)
catalogue_result rotate_fire_ball(const catalogue_args& a)
{
  const EffectSpawnParam& b = a.block();
  return made(new efEffect::CRotateFireBall(a.point(0), a.number(1, b.scale), a.number(3, b.value()),
                                            a.number(4, float(b.time()))));
}

// (position, side, size, colour, angle, start time)
catalogue_result fire_breath2(const catalogue_args& a)
{
  const EffectSpawnParam& b = a.block();
  return made(new efEffect::CFireBreath2(a.point(0), a.number(1, b.angle()), a.number(4, b.value()),
                                         a.colour(3, 0xC8969632u), a.number(2, b.scale), a.number(5, float(b.time()))));
}

// (block): one stream in the colour of the id, 216 to 219.
catalogue_result fire_stream(const catalogue_args& a)
{
  static constexpr uint32_t kColours[] = {0xC8C85032u, 0xC86464C8u, 0xC8969632u, 0xC832C832u};
  const EffectSpawnParam& b = a.block();
  const int i = std::clamp(b.id - 216, 0, 3);
  efEffect::spawn_fire_stream(b, kColours[i], b.value());
  return {};
}

// (position, size, type, duration)
catalogue_result fire_breath(const catalogue_args& a)
{
  const EffectSpawnParam& b = a.block();
  efEffect::spawn_fire_breath(a.point(0), a.target(4), int(a.number(2, float(b.kind()))), a.number(3, b.value()),
                              a.number(1, b.scale));
  return {};
}

template <efEffect::CMolotov* (*Spawn)(const D3DXVECTOR3&, float)>
catalogue_result molotov(const catalogue_args& a)
{
  return made(Spawn(a.point(0), a.number(1, a.block().scale)));
}

// (position, smoke size, ring size, spark size, spark speed, spark count,
// smoke colour, spark colour, spark period, spark lifetime, ~, ~). A period
// and lifetime left open are those of the spawned fire bottles with as many
// sparks: 12 sparks 0.04 s apart living 1.2 s, 15 at 0.035 s for 1.4 s, 18
// at 0.03 s for 1.6 s.
catalogue_result thrown_molotov(const catalogue_args& a)
{
  const float scale = a.block().scale;
  const int count = clamp_count(a.number(5, 12.0f), 4096);
  const double period = count >= 18 ? 0.03 : count >= 15 ? 0.035 : 0.04;
  const double lifetime = count >= 18 ? 1.6 : count >= 15 ? 1.4 : 1.2;
  return made(new efEffect::CMolotov(a.point(0), a.number(1, scale), a.number(2, 0.9f * scale),
                                     a.number(3, scale / 20.0f + 0.3f), a.number(4, 3.0f * scale), count,
                                     a.colour(6, 0xA0C85032u), a.colour(7, 0xC8F0321Fu), a.number(8, float(period)),
                                     a.number(9, float(lifetime))));
}

// (position, smoke size, ring size, spark size, spark speed, spark count,
// smoke colour, spark colour, kind 3 smoke, ~, ~, ~); a big fire roars
// louder.
catalogue_result fire(const catalogue_args& a)
{
  const float scale = a.block().scale;
  if (scale >= 5.0f) play_se(u"ef704", 100, 0.0);
  if (scale >= 7.0f) play_se(u"ef703", 100, 0.0);
  const float k = scale / 6.0f;
  return made(new efEffect::CFire(a.point(0), a.number(1, 3.0f * k), a.number(2, 3.0f * k), a.number(3, 0.45f * k),
                                  a.number(4, 9.0f * k), int(a.number(5, 13.0f)), a.colour(6, 0xA0C85032u),
                                  a.colour(7, 0xC8F0321Fu), a.number(8, 1.0f) != 0.0f, 0.035, 1.4));
}

// (position, target, size, colour, duration)
catalogue_result move_fire(const catalogue_args& a)
{
  const EffectSpawnParam& b = a.block();
  return made(new efEffect::CMoveFire(a.point(0), a.target(1), a.colour(3, 0xA0C85032u), a.number(4, b.value()),
                                      a.number(2, b.scale)));
}

// (block, colour, upper)
catalogue_result ground_flame(const catalogue_args& a)
{
  return made(efEffect::new_ground_flame(a.block(), a.colour(1, kFireColour), a.number(2, 0.0f) != 0.0f));
}

// (block, colour, block)
catalogue_result fire_burst(const catalogue_args& a)
{
  return made(efEffect::spawn_fire_burst(a.block(), a.colour(1, kFireColour)));
}

catalogue_result special_fire(const catalogue_args& a) { return made(efEffect::spawn_special_fire(a.block())); }

// (centre x, centre y, centre z, flame angle, ~, ~): the storm's centre comes
// by value, its x and y in the request's scale and value; a depth and an
// angle left open are the spawned storm's (1 before the request, flames
// from -0.471239 rad).
catalogue_result special_fire_at(const catalogue_args& a)
{
  const EffectSpawnParam& b = a.block();
  const D3DXVECTOR3 centre(a.number(0, b.position.x), a.number(1, b.position.y), a.number(2, b.position.z - 1.0f));
  return made(new efEffect::CSpecialFire(centre, a.number(3, -0.471239f)));
}

// (position, scale, blue)
catalogue_result fire_storm(const catalogue_args& a)
{
  return made(new efEffect::CFireStorm(a.point(0), a.number(1, a.block().scale / 7.0f), a.number(2, 0.0f) != 0.0f));
}

catalogue_result fire_storm_block(const catalogue_args& a)
{
  spawn_fire_storm(a.block());
  return {};
}

// (position, scale, ~, ~, rings): id 67 gathers upward, the others along
// the request's horizontal angle.
catalogue_result god_power(const catalogue_args& a)
{
  const EffectSpawnParam& b = a.block();
  const D3DXVECTOR3 axis = b.id == 67 ? D3DXVECTOR3(0.0f, 1.0f, 0.0f) : efEffect::heading_of(b.angle());
  return made(new efEffect::CGodPower(a.point(0), axis, int(a.number(4, 2.0f)), a.number(1, b.scale)));
}

// (~, colour, lifetime, ~, rise, stretch, ~): a hundred plumes 0.01 s apart
// in a ring around the request's position.
catalogue_result smoke_plume_ring(const catalogue_args& a)
{
  const EffectSpawnParam& b = a.block();
  const D3DXVECTOR3 centre = a.point(0);
  for (int i = 0; i < 100; ++i) {
    const float r_max = (0.4f + 0.1f * effect_r()) * 0.8f * b.scale;
    const float angle = kTwoPi * effect_r();
    const float r = r_max * (0.5f + 0.5f * effect_r());
    const D3DXVECTOR3 at = centre + D3DXVECTOR3(std::cos(angle) * r, 0.0f, std::sin(angle) * r);
    if (CBillboard* plume = spawn_rising_smoke(at, a.colour(1, 0x64C83232u), a.number(2, 0.4f), r_max / 3.0f,
                                               a.number(4, 2.0f * b.scale), a.number(5, 10.0f)))
      set_delay(*plume, 0.01 * i);
  }
  return {};
}

catalogue_result lime_bomb(const catalogue_args& a)
{
  return made(new efEffect::CLimeBomb(a.point(0), a.number(1, 17.0f), a.number(2, 3.0f)));
}

catalogue_result sheena_bomb(const catalogue_args& a)
{
  return made(new efEffect::CSheenaBomb(a.point(0), a.number(1, 17.0f), a.number(2, 3.0f)));
}

// (position, target, size, variant, ~, travel time)
catalogue_result fireball_shot(const catalogue_args& a)
{
  const EffectSpawnParam& b = a.block();
  spawn_fireball_shot(a.point(0), a.target(1), a.number(2, 3.0f), int(a.number(3, float(b.kind()))),
                      a.number(5, b.value()));
  return {};
}

// (position, target, travel time)
template <void (*Shot)(const D3DXVECTOR3&, const D3DXVECTOR3&, double)>
catalogue_result fireball(const catalogue_args& a)
{
  Shot(a.point(0), a.target(1), a.number(2, a.block().value()));
  return {};
}

template <void (*Spawn)(const D3DXVECTOR3&, float)>
catalogue_result at_scale(const catalogue_args& a)
{
  Spawn(a.point(0), a.number(1, a.block().scale));
  return {};
}

// (position, size) one chime; (~, size) five stacked along z at a quarter of
// the request's scale above its position.
catalogue_result blue_hit_chime(const catalogue_args& a)
{
  if (a.is(0, type::point)) return at_scale<spawn_blue_hit_chime>(a);
  const EffectSpawnParam& b = a.block();
  const float h = b.scale / 4.0f;
  for (const float z : {0.0f, 5.0f, -5.0f, 10.0f, -10.0f})
    spawn_blue_hit_chime(a.point(0) + D3DXVECTOR3(0.0f, h, z), a.number(1, b.scale / 2.0f));
  return {};
}

// (position, size, speed)
catalogue_result fire_spiral(const catalogue_args& a)
{
  efEffect::spawn_fire_spiral(a.point(0), a.number(1, a.block().scale), a.number(2, 1.0f));
  return {};
}

catalogue_result blue_molotov(const catalogue_args& a)
{
  efEffect::spawn_blue_molotov(a.point(0));
  return {};
}

// (position, colour, size, count, flash, ~)
catalogue_result wind_slash(const catalogue_args& a)
{
  efEffect::spawn_wind_slash(a.point(0), a.colour(1, 0xC8C85032u), a.number(2, a.block().scale),
                             clamp_count(a.number(3, 3.0f), 64), a.number(4, 3.2f));
  return {};
}

// (position, size, ~, flash)
catalogue_result wind_slash_quads(const catalogue_args& a)
{
  efEffect::spawn_wind_slash_quads(a.point(0), a.number(1, a.block().scale), a.number(3, 3.2f));
  return {};
}

struct entry {
  std::string_view name;
  builder build;
};

constexpr entry kCalls[] = {
    {"spawn_effect_096", fire_shot_plain},
    {"spawn_effect_114", fire_shot},
    {"CFireBall", fire_ball},
    {"CRotateFireBall", rotate_fire_ball},
    {"CFireBreath2", fire_breath2},
    {"CFireBreath", fire_stream},
    {"spawn_effect_462", fire_breath},
    {"spawn_effect_333", molotov<efEffect::spawn_molotov>},
    {"spawn_effect_046", molotov<efEffect::spawn_molotov_large>},
    {"spawn_effect_335", molotov<efEffect::spawn_molotov_burst>},
    {"CMolotov", thrown_molotov},
    {"CFire", fire},
    {"CMoveFire", move_fire},
    {"spawn_effect_097", ground_flame},
    {"spawn_effect_121", fire_burst},
    {"spawn_effect_098", special_fire},
    {"CSpecialFire", special_fire_at},
    {"CFireStorm", fire_storm},
    {"spawn_effect_210", fire_storm_block},
    {"CGodPower", god_power},
    {"spawn_effect_255b", smoke_plume_ring},
    {"CLimeBomb", lime_bomb},
    {"CSheenaBomb", sheena_bomb},
    {"spawn_effect_674", fireball_shot},
    {"spawn_effect_078", fireball<spawn_fireball_orange>},
    {"spawn_effect_079", fireball<spawn_fireball_blue>},
    {"spawn_effect_080", at_scale<spawn_heart_pop>},
    {"spawn_effect_430", blue_hit_chime},
    {"spawn_effect_430b", at_scale<spawn_spin_hit_blue>},
    {"spawn_effect_428", fire_spiral},
    {"spawn_effect_682", at_scale<efEffect::spawn_fire_spiral_rings>},
    {"spawn_effect_441", wind_slash},
    {"spawn_effect_443", wind_slash_quads},
    {"spawn_effect_601", at_scale<efEffect::spawn_fire_whirl>},
    {"spawn_effect_730", blue_molotov},
};

}  // namespace

bool build_fire_call(const catalogue_call& call, catalogue_result& out)
{
  const auto* found =
      std::find_if(std::begin(kCalls), std::end(kCalls), [&](const entry& e) { return e.name == call.name; });
  if (found == std::end(kCalls)) return false;
  out = found->build(catalogue_args(call));
  return true;
}

}  // namespace tobiro::effects
