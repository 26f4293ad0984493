#include "effects/catalogue/lightning/lightning_calls.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "effects/billboard.h"
#include "effects/catalogue/lightning/arc_sparks.h"
#include "effects/catalogue/lightning/black_hole.h"
#include "effects/catalogue/lightning/byako_bolts.h"
#include "effects/catalogue/common/catalogue_args.h"
#include "effects/catalogue/lightning/dark_magic.h"
#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/lightning/galaxy_ball.h"
#include "effects/catalogue/lightning/gather_bursts.h"
#include "effects/catalogue/lightning/lightning_pillar.h"
#include "effects/catalogue/lightning/rail_gun.h"
#include "effects/catalogue/lightning/red_charge_burst.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/catalogue/lightning/thunder_beam.h"
#include "effects/catalogue/common/thunder_strikes.h"
#include "effects/effect_spawn_param.h"
#include "effects/spawn_point.h"
#include "foundation/log.h"

using efEffect::clamp_count;
using efEffect::kWorldLayer;
using efEffect::set_delay;
using efEffect::spawn_billboard;

namespace tobiro::effects {
namespace {

using type = catalogue_arg::type;

// Lightning calls read their points as they stand.
class lightning_args : public catalogue_args {
 public:
  using catalogue_args::catalogue_args;

  // A type number given as a float: truncated; NaN and values past the int
  // range fall to the routines' default colour.
  int kind(std::size_t i) const
  {
    const float n = number(i, 0.0f);
    return std::isfinite(n) && std::fabs(n) < 1e9f ? int(n) : 0;
  }
};

using builder = catalogue_result (*)(const lightning_args&);

catalogue_result none() { return {}; }

// CBlackHole(position, size, duration, start time)
catalogue_result black_hole(const lightning_args& a)
{
  return {.effect = new efEffect::CBlackHole(a.stored_point(0), a.number(3, 0.0f), a.number(1, a.scale()),
                                             a.number(2, 0.0f))};
}

catalogue_result glow_sphere(const lightning_args& a)
{
  efEffect::spawn_glow_sphere(a.stored_point(0), a.kind(1), a.number(2, a.scale()));
  return none();
}

catalogue_result glow_ring(const lightning_args& a)
{
  efEffect::spawn_glow_ring(a.stored_point(0), a.kind(1), a.number(2, a.scale()));
  return none();
}

catalogue_result pillar(const lightning_args& a)
{
  new efEffect::CHoumeizan(a.stored_point(0), a.number(1, 6.0f));
  return none();
}

// The rings before a pillar of size 6: two circles 0.08 s apart and a glow
// twice their size.
catalogue_result pillar_rings(const lightning_args& a)
{
  const D3DXVECTOR3 p = a.stored_point(0);
  spawn_billboard(u"circle_11", p, 0.4, 18.0f, 0x646464C8u, kWorldLayer);
  if (CBillboard* second = spawn_billboard(u"circle_11", p, 0.4, 18.0f, 0x646464C8u, kWorldLayer))
    set_delay(*second, 0.08);
  spawn_billboard(u"circle_04", p, 0.4, 36.0f, 0x64FFFFFFu, kWorldLayer);
  new efEffect::CHoumeizan(p, 6.0f);
  return none();
}

// CThunder(position, bolt width, ring size, height)
catalogue_result thunder_field(const lightning_args& a)
{
  new efEffect::CThunder(a.stored_point(0), a.number(1, 0.65f), a.number(2, 0.65f), a.number(3, 40.0f));
  return none();
}

// CThunderVolt(position, size, blue, delay, start time)
catalogue_result thunder_volt(const lightning_args& a)
{
  new efEffect::CThunderVolt(a.stored_point(0), a.number(1, a.scale()), a.number(2, 0.0f) != 0.0f, a.number(3, 0.0f),
                             a.number(4, 0.0f));
  return none();
}

// (block, blue): the volt stands a little before the request's position and
// is handed back.
catalogue_result returned_volt(const lightning_args& a)
{
  const EffectSpawnParam& b = a.block();
  const D3DXVECTOR3 at(b.position.x, 0.3f, b.position.z - 1.0f);
  return {.effect = new efEffect::CThunderVolt(at, b.scale, a.number(1, 0.0f) != 0.0f, b.value(), b.start_time)};
}

catalogue_result thunder_disc(const lightning_args& a)
{
  efEffect::spawn_thunder_disc(a.block());
  return none();
}

catalogue_result thunder_ball(const lightning_args& a)
{
  efEffect::spawn_thunder_ball(a.stored_point(0), a.number(1, a.scale()));
  return none();
}

// (block, registered): an unregistered volt is handed back to its receiver.
catalogue_result running_volt(const lightning_args& a)
{
  return {.effect = efEffect::spawn_lightning_volt(a.block(), a.number(1, 0.0f) != 0.0f)};
}

// (ground point, height, size)
catalogue_result red_charge_burst(const lightning_args& a)
{
  efEffect::spawn_red_charge_burst(a.stored_point(0), a.number(1, 0.0f), a.number(2, a.scale()));
  return none();
}

// (position, blue, scale, duration)
catalogue_result galaxy_ball(const lightning_args& a)
{
  efEffect::spawn_galaxy_ball(a.stored_point(0), a.number(1, 1.0f) != 0.0f, a.number(2, a.scale()), a.number(3, 3.0f));
  return none();
}

// Held by whoever asked: outside the table, never ending by themselves.
catalogue_result energy_ball(const lightning_args& a)
{
  const EffectSpawnParam& b = a.block();
  return {.effect = new efEffect::CEnergyBall(point_of(b.position), b.scale, b.variant)};
}

catalogue_result magma(const lightning_args& a)
{
  const EffectSpawnParam& b = a.block();
  return {.effect = new efEffect::CMagma(point_of(b.position), b.scale)};
}

catalogue_result gather_small(const lightning_args& a)
{
  efEffect::spawn_gather_burst_small(a.stored_point(0), a.number(1, a.scale()));
  return none();
}

catalogue_result gather_large(const lightning_args& a)
{
  efEffect::spawn_gather_burst_large(a.stored_point(0), a.number(1, a.scale()));
  return none();
}

// (position, strong, size, vertical)
catalogue_result gather(const lightning_args& a)
{
  efEffect::spawn_gather_burst(a.stored_point(0), a.number(1, 0.0f) != 0.0f, a.number(2, 7.0f),
                               a.number(3, 0.0f) != 0.0f);
  return none();
}

// (position, loud, size)
catalogue_result blue_barrage(const lightning_args& a)
{
  efEffect::spawn_blue_streak_barrage(a.stored_point(0), a.number(1, 0.0f) != 0.0f, a.number(2, a.scale()));
  return none();
}

// (position, scheme, size, delay)
catalogue_result ring_explosion(const lightning_args& a)
{
  efEffect::spawn_ring_explosion(a.stored_point(0), a.kind(1), a.number(2, a.scale()), a.number(3, 0.0f));
  return none();
}

// The rail gun is handed back; the recipe says whether its receiver gets it.
catalogue_result railgun(const lightning_args& a) { return {.effect = efEffect::spawn_railgun(a.block())}; }

// The planet spark with its first beam, handed back.
catalogue_result planet_spark(const lightning_args& a)
{
  return {.effect = efEffect::spawn_planet_thunder_spark(a.block())};
}

// CThunderBeam(centre, size, radius, angle offset, beam blue, arc blue, lifetime)
catalogue_result thunder_beam(const lightning_args& a)
{
  new efEffect::CThunderBeam(a.stored_point(0), a.number(1, 0.35f), a.number(2, 20.0f), a.number(3, 0.0f),
                             a.number(4, 1.0f) != 0.0f, a.number(5, 1.0f) != 0.0f, a.number(6, 1.0f));
  return none();
}

// (position, ARGB, size, streak ARGB)
catalogue_result fatal_hit(const lightning_args& a)
{
  efEffect::spawn_fatal_hit(a.stored_point(0), a.colour(1, 0xC8C83232u), a.number(2, a.scale()),
                            a.colour(3, 0xC8C83232u));
  return none();
}

// CDarkMagic(position, size, loud, burst count, start time, lifetime)
catalogue_result dark_magic(const lightning_args& a)
{
  auto* magic =
      new efEffect::CDarkMagic(a.stored_point(0), a.number(2, 0.0f) != 0.0f, clamp_count(a.number(3, 0.0f), 64),
                               a.number(5, 1.0f), a.number(1, 2.5f * a.scale()));
  magic->time = a.number(4, 0.0f);
  return none();
}

catalogue_result violet_shock(const lightning_args& a)
{
  efEffect::spawn_violet_shock(a.stored_point(0), a.number(1, a.scale()));
  return none();
}

catalogue_result morning_shot(const lightning_args& a)
{
  new efEffect::CMorningShot(a.stored_point(0), a.number(1, 3.0f));
  return none();
}

catalogue_result byako_strikes(const lightning_args& a)
{
  efEffect::spawn_byako_strikes(a.stored_point(0), a.number(1, a.scale()));
  return none();
}

// (from, to, size, colour set, travel time): a travel time that is not a
// finite number of seconds from 0 would keep the bolts flying for ever.
catalogue_result byako_bolt(const lightning_args& a)
{
  float travel = a.number(4, 0.0f);
  if (!std::isfinite(travel) || travel < 0.0f) {
    debug_log("game_catalogue: a byako bolt's travel time %g is not a time; the bolts arrive at once", double(travel));
    travel = 0.0f;
  }
  const D3DXVECTOR3 to = a.is(1, type::point) ? a.stored_point(1) : a.stored_point(0);
  efEffect::spawn_byako_bolt(a.stored_point(0), to, a.number(2, a.scale()), a.kind(3), travel);
  return none();
}

catalogue_result orange_hit_grid(const lightning_args& a)
{
  efEffect::spawn_orange_hit_grid(a.stored_point(0), a.number(1, a.scale()));
  return none();
}

// (position, spark size, radius, height, lifetime scale, delay). Without a
// position: three sets stacked over the block's position, each a little
// wider and 0.3 s later than the one below.
catalogue_result arc_sparks(const lightning_args& a)
{
  const float size = a.number(1, 0.6f);
  const double life = a.number(4, 1.0f);
  if (a.is(0, type::point)) {
    efEffect::spawn_arc_sparks(a.stored_point(0), size, a.number(2, a.scale()), a.number(3, a.scale()), life,
                               a.number(5, 0.0f));
    return none();
  }
  const EffectSpawnParam& b = a.block();
  const D3DXVECTOR3 p = point_of(b.position);
  for (int i = 0; i < 3; ++i) {
    const float widening = b.scale + 0.1f * float(i);
    efEffect::spawn_arc_sparks(p + D3DXVECTOR3(0.0f, 0.4f * b.scale * float(i), 0.0f), size, widening, widening, life,
                               0.3 * i);
  }
  return none();
}

// (position, streak size, radius, delay)
catalogue_result streak_fountain(const lightning_args& a)
{
  efEffect::spawn_green_streak_fountain(a.stored_point(0), a.number(1, 0.4f), a.number(2, a.scale()),
                                        a.number(3, 0.0f));
  return none();
}

catalogue_result spark_whirl(const lightning_args& a)
{
  efEffect::spawn_arc_spark_whirl(a.stored_point(0), a.number(1, a.scale()));
  return none();
}

struct entry {
  std::string_view name;
  builder build;
  type first;               // what the call must start with
  bool or_derived = false;  // or a value it works out itself
};

constexpr entry kLightning[] = {
    {"CBlackHole", black_hole, type::point},
    {"spawn_effect_128", glow_sphere, type::point},
    {"spawn_effect_690", glow_ring, type::point},
    {"CHoumeizan", pillar, type::point},
    {"spawn_effect_548", pillar_rings, type::point},
    {"CThunder", thunder_field, type::point},
    {"CThunderVolt", thunder_volt, type::point},
    {"spawn_effect_102", returned_volt, type::block},
    {"spawn_effect_679", thunder_disc, type::block},
    {"spawn_effect_489", thunder_ball, type::point},
    {"spawn_effect_103", running_volt, type::block},
    {"spawn_effect_444", red_charge_burst, type::point},
    {"spawn_effect_424", galaxy_ball, type::point},
    {"CEnergyBall", energy_ball, type::block},
    {"CMagma", magma, type::block},
    {"spawn_effect_087", gather_small, type::point},
    {"spawn_effect_387", gather_large, type::point},
    {"spawn_effect_456b", gather, type::point},
    {"spawn_effect_492", blue_barrage, type::point},
    {"spawn_effect_077", ring_explosion, type::point},
    {"spawn_effect_104", railgun, type::block},
    {"CPlanetThunderSpark", planet_spark, type::block},
    {"CThunderBeam", thunder_beam, type::point},
    {"spawn_effect_330", fatal_hit, type::point},
    {"CDarkMagic", dark_magic, type::point},
    {"spawn_effect_678", violet_shock, type::point},
    {"CMorningShot", morning_shot, type::point},
    {"spawn_effect_429", byako_strikes, type::point},
    {"spawn_effect_400", byako_bolt, type::point},
    {"spawn_effect_401", orange_hit_grid, type::point},
    {"spawn_effect_404", arc_sparks, type::point, true},
    {"spawn_effect_405", streak_fountain, type::point},
    {"spawn_effect_466", spark_whirl, type::point},
};

}  // namespace

bool build_lightning_call(const catalogue_call& call, catalogue_result& out)
{
  const auto* found =
      std::find_if(std::begin(kLightning), std::end(kLightning), [&](const entry& e) { return e.name == call.name; });
  if (found == std::end(kLightning)) return false;
  const lightning_args args(call);
  const bool starts_right = args.is(0, found->first) || (found->or_derived && args.is(0, type::derived));
  if (!starts_right || (found->first == type::block && call.block == nullptr)) {
    return refuse_call("game_catalogue", call);
  }
  out = found->build(args);
  return true;
}

}  // namespace tobiro::effects
