/*
 * Throws a ball of fire and times what happens at the target to its arrival. A shot picks its
 * colours by variant, flashes and sprays puffs at the start point, then creates the flying ball,
 * the target flames and the hit sounds in one go. The travel time links them: it is the ball's
 * life, the base of the flame delays and the delay of those sounds. In flight, the ball's Update
 * drops smoke along the same straight line its billboard follows.
 */
#include "effects/catalogue/fire/fire_small_hits.h"

#include "effects/afterimage_billboard.h"
#include "effects/catalogue/common/fire_burning.h"
#include "effects/catalogue/common/fire_shots.h"
#include "effects/catalogue/common/particle_bursts.h"
#include "effects/catalogue/traps/trap_square.h"
#include "effects/catalogue/blade/whirl_hits.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/effect_random.h"
#include "effects/effect_sounds.h"

using tobiro::effects::CBBAfter;

namespace efEffect {
namespace {

// Seconds between two trail puffs; a flight of 0.5 s drops about twenty.
constexpr double kPuffPeriod = 0.025;

// One colour set for a whole shot. shine_rgb has no alpha byte while the other fields are ARGB, so
// a value can't be moved between them unchanged.
struct shot_colours {
  uint32_t shine_rgb, shine_end;
  uint32_t fire_from, fire_to;
  uint32_t ball;
};

// The sets are static, so the returned reference stays valid after the call.
const shot_colours& shot_colours_of(int variant)
{
  static constexpr shot_colours kOrange = {0xC86432u, 0x00C83232u, 0xA0C85032u, 0xC8F0321Fu, 0xC8C85032u};
  static constexpr shot_colours kGold = {0x969632u, 0x00C86432u, 0x78969632u, 0xC8FFD700u, 0x96969632u};
  static constexpr shot_colours kPink = {0xC86496u, 0x00643296u, 0x78C86496u, 0xC8C86496u, 0x96C86496u};
  static constexpr shot_colours kBlue = {0x6464C8u, 0x003232C8u, 0x786464C8u, 0xC81F32F0u, 0x966464C8u};
  static constexpr shot_colours kWhite = {0xFFFFFFu, 0x00FFFFFFu, 0x78FFFFFFu, 0xC8FFFFFFu, 0x96FFFFFFu};
  switch (variant) {
    case 1:
      return kOrange;
    case 4:
      return kGold;
    case 5:
      return kPink;
    case 7:
      return kBlue;
    default:
      return kWhite;
  }
}

D3DXVECTOR3 unit(const D3DXVECTOR3& v)
{
  D3DXVECTOR3 n;
  D3DXVec3Normalize(&n, &v);
  return n;
}

// A flame at the target that catches `delay` seconds after the shot.
void put_target_flame(const D3DXVECTOR3& at, const shot_colours& c, float flame_size, int puffs, double delay)
{
  auto* fire = new CFire(at, flame_size, flame_size, 0.5f, 12.0f, puffs, c.fire_from, c.fire_to, false, 0.03, 1.6);
  // A clock that starts below zero holds the flame back: a delay of 0.65 starts it at -0.65.
  fire->time = -delay;
}

}  // namespace

CFireball::CFireball(const D3DXVECTOR3& from_, const D3DXVECTOR3& to_, uint32_t color_, double lifetime_, float size_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse),
      lifetime(lifetime_),
      from(from_),
      to(to_),
      size(size_),
      color(color_)
{
  BillboardParam param;
  make_billboard_param(param, from, size, size, color, uv_rect_t{}, 0.0f);
  if (auto* ball = static_cast<CBBAfter*>(emit_billboard(new CBBAfter(lifetime, param, 5), u"smoke"))) {
    // The move must stay linear and last the whole lifetime, because Update works out the puff
    // positions from the same straight path without asking the billboard.
    set_position_to(*ball, ease::linear, to);
    set_size_to(*ball, ease::linear, 0.0f, 0.0f);
    set_fade(*ball, 0.1f, 1.0f);
    ball->interval = 0.033;
    ball->copy_lifetime = 0.3;
  }
  play_all({u"ef064", u"ef063"});
}

bool CFireball::Update(double dt)
{
  const double t = time;
  const int puffs = puffs_.due(t, dt, kPuffPeriod, kNoEnd);
  for (int i = 0; i < puffs; ++i) {
    // Several puffs can fall due in one long step, so each gets the point the ball had at its own
    // moment. With t 0.10, dt 0.05 and a lifetime of 0.5, two puffs land at 0.1 and 0.15 of the
    // path instead of on one spot. A lifetime of 0 would divide by zero, so it counts as arrived.
    const double f = lifetime > 0.0 ? ((t - dt) + kPuffPeriod * i) / lifetime : 1.0;
    const D3DXVECTOR3 at = from + (to - from) * float(f);
    spawn_fire_smoke(at, color, (0.7f + 0.1f * effect_r()) * size, nullptr, 0.4);
  }
  return lifetime > t;
}

void spawn_fireball_shot(const D3DXVECTOR3& from, const D3DXVECTOR3& to, float size, int variant, double travel_time)
{
  const shot_colours& c = shot_colours_of(variant);
  spawn_shine(from, c.shine_rgb, 2.0f * size, c.shine_end, 0.5, 0.0);
  D3DXVECTOR3 scatter;
  // Drawn once, so the whole spray leans the same way; each puff then strays again around this
  // aim. The weight of 3 against a unit vector keeps either deviation below about 20 degrees.
  const D3DXVECTOR3 aim = unit(unit(to - from) * 3.0f + random_unit_vector(scatter));
  for (int i = 0; i < 8; ++i) {
    const D3DXVECTOR3 spray = unit(aim * 3.0f + random_unit_vector(scatter)) * (2.0f + effect_r());
    spawn_fire_smoke(from, c.ball, size * (0.3f + 0.1f * effect_r()), &spray, 0.4);
  }
  new CFireball(from, to, c.ball, travel_time, size);
  // Five flames in a row along z: one on the target, then pairs 7 and 14 units to either side, a
  // spacing that does not scale with size. With a travel time of 0.5 they catch at 0.5, 0.65 and
  // 0.8 s. For j = 0 both sides are the same point, hence the test before the second flame.
  for (int j = 0; j < 3; ++j) {
    const float flame_size = (j == 0 ? 4.0f : 3.0f) * size / 3.0f;
    const double delay = travel_time + 0.15 * j;
    const D3DXVECTOR3 along(0.0f, 0.0f, 7.0f * float(j));
    put_target_flame(to + along, c, flame_size, j == 0 ? 18 : 0, delay);
    if (j > 0) put_target_flame(to - along, c, flame_size, 0, delay);
  }
  for (const char16_t* name : {u"ef063", u"ef064", u"ef704", u"ef703"}) play_se(name, 100, travel_time);
}

void spawn_fireball_orange(const D3DXVECTOR3& from, const D3DXVECTOR3& to, double travel_time)
{
  spawn_fireball_shot(from, to, 3.0f, 1, travel_time);
}

void spawn_fireball_blue(const D3DXVECTOR3& from, const D3DXVECTOR3& to, double travel_time)
{
  spawn_fireball_shot(from, to, 3.0f, 7, travel_time);
}

void spawn_heart_pop(const D3DXVECTOR3& position, float size)
{
  const float sigma = (0.4f + 0.2f * effect_r()) * size;
  const float roll = 0.4f * effect_r() - 0.2f;
  if (CBillboard* heart = flash_billboard(u"heart_01", 0.4, 5, position, sigma, sigma, roll, 0xC8C86496u)) {
    set_size_to(*heart, ease::linear, 3.0f * sigma, 3.0f * sigma);
    set_fade(*heart, 0.1f, 0.8f);
    heart->depth_test = 0;
  }
  // Sized from the plain size, so the shine does not vary with the heart's random scale.
  spawn_shine(position, 0xC86496u, 1.5f * size, 0x00C86496u, 0.5, 0.0);
}

void spawn_blue_hit_chime(const D3DXVECTOR3& position, float size)
{
  spawn_blue_hit_small(position, size / 2.0f, kTwoPi * effect_r());
  play_all({u"ef014"});
}

void spawn_spin_hit_blue(const D3DXVECTOR3& position, float size)
{
  new CRotateHit(position, size, 0xC86464C8u, 0.3);
  play_all({u"ef810", u"ef061"});
}

}  // namespace efEffect
