/*
 * Builds projectile effects from named calls. build_projectile_call finds the adapter for the
 * call's name and wraps the call in projectile_args; the adapter then reads its values by
 * position, falls back on the request block or a constant, and constructs or spawns the effect.
 * Some adapters return the effect they made, others start theirs through a spawner that returns
 * nothing and hand back null. A null effect together with a true result therefore still means that
 * the call was handled.
 */
#include "effects/catalogue/projectiles/projectile_calls.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <string_view>

#include "effects/catalogue/common/catalogue_args.h"
#include "effects/catalogue/projectiles/proj_arrows.h"
#include "effects/catalogue/projectiles/proj_drain_beams.h"
#include "effects/catalogue/common/proj_spears.h"
#include "effects/catalogue/projectiles/proj_talismans.h"
#include "effects/catalogue/projectiles/proj_thrown.h"
#include "foundation/log.h"

namespace tobiro::effects {
namespace {

using type = catalogue_arg::type;

// Adds a bounded integer to the shared argument reader, for values that select a variant, such as
// the level and impact kind of an arrow or the kind of the rising motes.
class projectile_args : public catalogue_args {
 public:
  using catalogue_args::catalogue_args;

  // A number that picks one of 0..limit: truncated and clamped; NaN picks
  // the fallback.
  int choice(std::size_t i, int limit, int fallback) const
  {
    const float n = number(i, float(fallback));
    // NaN has to be caught before the clamp: fmax(0, NaN) yields 0, so it would pick choice 0
    // instead of the fallback.
    if (std::isnan(n)) return fallback;
    // Clamping while still in float keeps the conversion to int defined for infinities and huge
    // values. With limit 3, 7.9 gives 3, 2.9 gives 2 and -2 gives 0.
    return int(std::fmin(float(limit), std::fmax(0.0f, n)));
  }
};

using builder = CEffect* (*)(const projectile_args&);

// The height is measured from the midpoint of the straight line, not from the start: with ends at
// heights 0 and 4 and h = 3, the middle point lies at height 5.
D3DXVECTOR3 raised_middle(const D3DXVECTOR3& s, const D3DXVECTOR3& e, float h)
{
  return (s + e) * 0.5f + D3DXVECTOR3(0.0f, h, 0.0f);
}

// (block): the plain arrow, raised by the second value, flying for the first.
CEffect* plain_arrow(const projectile_args& a)
{
  const EffectSpawnParam& b = a.block();
  const D3DXVECTOR3 s = a.point(0), e = a.target();
  // The size is 1.5 times the request's scale, so scale 2 flies an arrow of size 3.
  return new efEffect::CProjectile(efEffect::CProjectile::arrow, s, raised_middle(s, e, b.value2()), e, 1.5f * b.scale,
                                   b.value());
}

// (position, target, kind, ~, size, flight time)
CEffect* projectile(const projectile_args& a)
{
  const D3DXVECTOR3 s = a.point(0), e = a.point(1);
  const float kind = a.number(2, 0.0f);
  // Converting NaN, infinity or a float beyond int's range is undefined, so the value is tested
  // first and a bad one becomes -1, which the constructor logs and flies as the plain arrow.
  // Others truncate toward zero, 2.9 giving 2. The arc height comes from the request, not from an
  // argument, and the default flight time of 0 lands at once.
  auto* p = new efEffect::CProjectile(std::isfinite(kind) && std::fabs(kind) < 1e6f ? int(kind) : -1, s,
                                      raised_middle(s, e, a.block().value2()), e, a.number(4, 1.5f), a.number(5, 0.0f));
  p->time = 0.0;
  return p;
}

// (position, target, scale, flight time)
CEffect* glowing_arrow(const projectile_args& a)
{
  efEffect::spawn_glowing_arrow(a.point(0), a.point(1), a.number(2, a.block().scale), a.number(3, 0.0f));
  return nullptr;
}

// (position, target, scale, blue, duration)
template <efEffect::CArrow* (*spawn)(const D3DXVECTOR3&, const D3DXVECTOR3&, float, bool, double)>
CEffect* energy_arrow(const projectile_args& a)
{
  // With the spawner as a template argument, each variant becomes a plain function of its own that
  // fits the table's builder pointer.
  return spawn(a.point(0), a.point(1), a.number(2, a.block().scale), a.flag(3), a.number(4, 0.0f));
}

// (position, target, arc height, size, ~ or heavy, duration)
template <efEffect::CArrow* (*spawn)(const D3DXVECTOR3&, const D3DXVECTOR3&, float, float, double)>
CEffect* thrown_arrow(const projectile_args& a)
{
  // Value 4 is not read here. The duration stays at 5, so this form and the heavy one share one
  // argument layout.
  return spawn(a.point(0), a.point(1), a.number(2, 0.0f), a.number(3, a.block().scale), a.number(5, 0.0f));
}

// Stands apart from thrown_arrow because its spawner takes an extra flag and so does not match
// that template's parameter.
CEffect* heavy_arrow(const projectile_args& a)
{
  return efEffect::spawn_thrown_arrow_3(a.point(0), a.point(1), a.number(2, 0.0f), a.number(3, a.block().scale),
                                        a.flag(4), a.number(5, 0.0f));
}

// (start, end, ~, size, trail width, spark size, level, impact kind, blue,
// duration): raised by the request's second value like a thrown arrow; the
// maple request bursts into leaves.
CEffect* arrow(const projectile_args& a)
{
  const D3DXVECTOR3 s = a.point(0), e = a.point(1);
  // Value 2 is skipped. The level and the impact kind are both held to 0..3 and default to 0, so
  // an impact kind of 9 becomes 3.
  auto* made = new efEffect::CArrow(s, raised_middle(s, e, a.block().value2()), e, a.number(3, a.block().scale),
                                    a.number(4, 0.0f), a.number(5, 0.0f), a.choice(6, 3, 0), a.choice(7, 3, 0),
                                    a.flag(8), a.number(9, 0.0f));
  // The request's id decides this, not an argument. The flag goes up after construction, so
  // nothing the constructor does can depend on it.
  if (a.block().id == 593) made->maple = 1;
  return made;
}

// (position, angle)
CEffect* shingaryusen(const projectile_args& a)
{
  efEffect::spawn_shingaryusen(a.point(0), a.number(1, a.block().angle()));
  return nullptr;
}

// (start, end, scale)
template <void (*spawn)(const D3DXVECTOR3&, const D3DXVECTOR3&, float)>
CEffect* drain(const projectile_args& a)
{
  spawn(a.point(0), a.point(1), a.number(2, a.block().scale));
  return nullptr;
}

// (start, end, scale, delay)
template <void (*spawn)(const D3DXVECTOR3&, const D3DXVECTOR3&, float, double)>
CEffect* drain_delayed(const projectile_args& a)
{
  // The extra delay parameter gives these spawners another signature, hence a second template; the
  // delay defaults to 0.
  spawn(a.point(0), a.point(1), a.number(2, a.block().scale), a.number(3, 0.0f));
  return nullptr;
}

// Reads no values by position; the spawner receives the whole request block.
CEffect* drain_gather(const projectile_args& a)
{
  efEffect::spawn_drain_gather(a.block());
  return nullptr;
}

// (position, colour, size, kind)
CEffect* rising_motes(const projectile_args& a)
{
  // The kind is held to 0..15, so 20 gives 15, while NaN gives 5.
  efEffect::spawn_rising_motes(a.point(0), a.colour(1, 0xC8643296u), a.number(2, a.block().scale), a.choice(3, 15, 5));
  return nullptr;
}

// (position, scale): no colour comes in between, so the scale sits at index 1, not 2 as in
// rising_motes.
CEffect* rising_motes_default(const projectile_args& a)
{
  efEffect::spawn_rising_motes_default(a.point(0), a.number(1, a.block().scale));
  return nullptr;
}

// (start, end): passes the spawned effect on to the caller, unlike the rain, fan and barrage
// below.
CEffect* spear_shot(const projectile_args& a) { return efEffect::spawn_spear_shot(a.point(0), a.point(1)); }

CEffect* spear_rain(const projectile_args& a)
{
  efEffect::spawn_spear_rain(a.point(0), a.number(1, a.block().scale));
  return nullptr;
}

CEffect* spear_fan(const projectile_args& a)
{
  efEffect::spawn_fire_spear_fan(a.point(0), a.point(1), a.number(2, a.block().scale));
  return nullptr;
}

CEffect* spear_barrage(const projectile_args& a)
{
  efEffect::spawn_spear_barrage(a.point(0), a.point(1), a.number(2, a.block().scale));
  return nullptr;
}

// (position, target, texture)
CEffect* spear_throw(const projectile_args& a)
{
  // The local string owns the characters, so the pointer passed on is good only until this
  // function returns.
  const std::u16string texture = a.text(2, u"spear_n");
  return efEffect::spawn_spear_throw(texture.c_str(), a.point(0), a.point(1));
}

CEffect* talisman_holds(const projectile_args& a)
{
  efEffect::spawn_hakuto_holds(a.block());
  return nullptr;
}

CEffect* talisman_strikes(const projectile_args& a)
{
  efEffect::spawn_hakuto_strikes(a.block());
  return nullptr;
}

CEffect* talisman_attack(const projectile_args& a) { return efEffect::spawn_hakuto_attack(a.block()); }

CEffect* talisman_hearts(const projectile_args& a)
{
  efEffect::spawn_hakuto_sexy(a.point(0), a.number(1, a.block().scale));
  return nullptr;
}

struct entry {
  std::string_view name;
  builder build;
};

// Names match whole and exactly, and the first match wins. A new entry needs an adapter with the
// builder signature. CProjectile is absent because its name alone does not settle which adapter to
// use.
constexpr entry kProjectiles[] = {
    {"spawn_effect_068", glowing_arrow},
    {"spawn_effect_069", energy_arrow<efEffect::spawn_energy_arrow_1>},
    {"spawn_effect_070", energy_arrow<efEffect::spawn_energy_arrow_2>},
    {"spawn_effect_071", energy_arrow<efEffect::spawn_energy_arrow_3>},
    {"spawn_effect_074", thrown_arrow<efEffect::spawn_thrown_arrow_1>},
    {"spawn_effect_075", thrown_arrow<efEffect::spawn_thrown_arrow_2>},
    {"spawn_effect_076", heavy_arrow},
    {"CArrow", arrow},
    {"spawn_effect_604", shingaryusen},
    {"spawn_effect_072", drain<efEffect::spawn_drain_purple>},
    {"spawn_effect_315", drain<efEffect::spawn_drain_blue>},
    {"spawn_effect_081", drain_delayed<efEffect::spawn_drain_blue_delayed>},
    {"spawn_effect_082", drain_delayed<efEffect::spawn_drain_purple_delayed>},
    {"spawn_effect_567", drain_delayed<efEffect::spawn_drain_green_delayed>},
    {"spawn_effect_155", drain_gather},
    {"spawn_effect_083", rising_motes},
    {"spawn_effect_314", rising_motes_default},
    {"CFireSpear", spear_shot},
    {"spawn_effect_438", spear_rain},
    {"spawn_effect_439", spear_fan},
    {"spawn_effect_440", spear_barrage},
    {"spawn_effect_448", spear_throw},
    {"CHakutoHold", talisman_holds},
    {"CHakutoGourai", talisman_strikes},
    {"CHakutoAttack", talisman_attack},
    {"spawn_effect_446", talisman_hearts},
};

}  // namespace

// The result is written only when the name matches; on false the caller's value is untouched.
bool build_projectile_call(const catalogue_call& call, catalogue_result& out)
{
  // One name covers two call shapes: a request block in first place means the plain arrow,
  // anything else the positional form with a kind.
  if (call.name == "CProjectile") {
    const projectile_args args(call);
    out = {.effect = args.is(0, type::block) ? plain_arrow(args) : projectile(args)};
    return true;
  }
  const auto* found = std::find_if(std::begin(kProjectiles), std::end(kProjectiles),
                                   [&](const entry& e) { return e.name == call.name; });
  if (found == std::end(kProjectiles)) return false;
  // Assigning a fresh aggregate resets the result's other members as well. The argument reader is
  // a temporary that lives only until the adapter returns, so adapters must not keep a reference
  // to it.
  out = {.effect = found->build(projectile_args(call))};
  return true;
}

}  // namespace tobiro::effects
