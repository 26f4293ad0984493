/*
 * Turns a catalogue call, a name with positional arguments, into a started effect.
 * build_lightning_call finds the name in kLightning, checks that the first argument is of the kind
 * the row asks for, and runs the row's builder on a lightning_args view of the call. The builders
 * read further arguments by position and put a fallback in place of a missing one. Some hand the
 * new effect back in the result; the others start it and return an empty result, which still
 * counts as success.
 */
#include "effects/catalogue/lightning_calls.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "effects/billboard.h"
#include "effects/catalogue/black_hole.h"
#include "effects/catalogue/effect_anatomy.h"
#include "effects/catalogue/galaxy_ball.h"
#include "effects/catalogue/gather_bursts.h"
#include "effects/catalogue/lightning_pillar.h"
#include "effects/catalogue/red_charge_burst.h"
#include "effects/catalogue/spawn_helpers.h"
#include "effects/catalogue/thunder_strikes.h"
#include "effects/effect_spawn_param.h"
#include "foundation/log.h"

namespace tobiro::effects {
namespace {

using type = catalogue_arg::type;

// A call's arguments by position; a number left to the routine is its
// fallback.
class lightning_args {
 public:
  // Keeps a reference, not a copy, so the call must outlive this view; build_lightning_call makes
  // one on its stack for a single builder.
  explicit lightning_args(const catalogue_call& call) : call_(call) {}

  // The bounds test comes first, so a position past the end is simply not of that kind. number()
  // relies on this to treat missing and wrongly typed arguments alike.
  bool is(std::size_t i, type kind) const { return i < call_.args.size() && call_.args[i].kind == kind; }
  // Unlike number(), this checks neither index nor kind. The builders ask for position 0 alone,
  // which build_lightning_call has already matched against the row's first kind.
  D3DXVECTOR3 point(std::size_t i) const
  {
    const float3& p = call_.args[i].point;
    return D3DXVECTOR3(p.x, p.y, p.z);
  }
  float number(std::size_t i, float fallback) const { return is(i, type::number) ? call_.args[i].number : fallback; }
  // A type number given as a float: truncated; NaN and values past the int
  // range fall to the routines' default colour.
  int kind(std::size_t i) const
  {
    const float n = number(i, 0.0f);
    // The test must precede the cast, since converting a float that int cannot hold is undefined.
    // 3.9 gives 3, while 1.5e9 already gives 0 because the limit is 1e9.
    return std::isfinite(n) && std::fabs(n) < 1e9f ? int(n) : 0;
  }
  // The usual size fallback: a call that starts with a point may carry a block as well, and its
  // scale then applies when no size is given.
  float scale() const { return block().scale; }
  const EffectSpawnParam& block() const
  {
    // Static, so the returned reference stays valid after the function ends when the call has no
    // block.
    static const EffectSpawnParam none;
    return call_.block != nullptr ? *call_.block : none;
  }

 private:
  const catalogue_call& call_;
};

using builder = catalogue_result (*)(const lightning_args&);

catalogue_result none() { return {}; }

// CBlackHole(position, size, duration, start time)
catalogue_result black_hole(const lightning_args& a)
{
  // The constructor takes the start time second, so positions are reordered: a call (p, 2, 5, 1)
  // becomes CBlackHole(p, 1, 2, 5).
  return {.effect = new efEffect::CBlackHole(a.point(0), a.number(3, 0.0f), a.number(1, a.scale()), a.number(2, 0.0f))};
}

catalogue_result glow_sphere(const lightning_args& a)
{
  efEffect::spawn_glow_sphere(a.point(0), a.kind(1), a.number(2, a.scale()));
  return none();
}

catalogue_result glow_ring(const lightning_args& a)
{
  efEffect::spawn_glow_ring(a.point(0), a.kind(1), a.number(2, a.scale()));
  return none();
}

catalogue_result pillar(const lightning_args& a)
{
  new efEffect::CHoumeizan(a.point(0), a.number(1, 6.0f));
  return none();
}

// The rings before a pillar of size 6: two circles 0.08 s apart and a glow
// twice their size.
catalogue_result pillar_rings(const lightning_args& a)
{
  const D3DXVECTOR3 p = a.point(0);
  spawn_billboard(u"circle_11", p, 0.4, 18.0f, 0x646464C8u, kWorldLayer);
  // The delay goes on the second circle alone, and is skipped if no billboard came back.
  if (CBillboard* second = spawn_billboard(u"circle_11", p, 0.4, 18.0f, 0x646464C8u, kWorldLayer))
    set_delay(*second, 0.08);
  spawn_billboard(u"circle_04", p, 0.4, 36.0f, 0x64FFFFFFu, kWorldLayer);
  new efEffect::CHoumeizan(p, 6.0f);
  return none();
}

// CThunder(position, bolt width, ring size, height)
catalogue_result thunder_field(const lightning_args& a)
{
  new efEffect::CThunder(a.point(0), a.number(1, 0.65f), a.number(2, 0.65f), a.number(3, 40.0f));
  return none();
}

// CThunderVolt(position, size, blue, delay, start time)
catalogue_result thunder_volt(const lightning_args& a)
{
  // Flags travel as numbers: any nonzero value means true, and a missing one falls back to 0,
  // hence false.
  new efEffect::CThunderVolt(a.point(0), a.number(1, a.scale()), a.number(2, 0.0f) != 0.0f, a.number(3, 0.0f),
                             a.number(4, 0.0f));
  return none();
}

// (block, blue): the volt stands a little before the request's position and
// is handed back.
catalogue_result returned_volt(const lightning_args& a)
{
  const EffectSpawnParam& b = a.block();
  // The height is fixed and the block's y is ignored: a block at (2, 5, 4) puts the volt at (2,
  // 0.3, 3).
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
  efEffect::spawn_thunder_ball(a.point(0), a.number(1, a.scale()));
  return none();
}

// (block, registered): an unregistered volt is handed back to its receiver.
catalogue_result running_volt(const lightning_args& a)
{
  // A missing flag means unregistered. Whatever pointer the spawn function returns is passed on
  // for either value of the flag.
  return {.effect = efEffect::spawn_lightning_volt(a.block(), a.number(1, 0.0f) != 0.0f)};
}

// (ground point, height, size)
catalogue_result red_charge_burst(const lightning_args& a)
{
  spawn_red_charge_burst(a.point(0), a.number(1, 0.0f), a.number(2, a.scale()));
  return none();
}

// (position, blue, scale, duration)
catalogue_result galaxy_ball(const lightning_args& a)
{
  // A missing colour flag means blue here, because the fallback is 1; the volts above fall back to
  // 0.
  efEffect::spawn_galaxy_ball(a.point(0), a.number(1, 1.0f) != 0.0f, a.number(2, a.scale()), a.number(3, 3.0f));
  return none();
}

// Held by whoever asked: outside the table, never ending by themselves.
catalogue_result energy_ball(const lightning_args& a)
{
  const EffectSpawnParam& b = a.block();
  return {.effect =
              new efEffect::CEnergyBall(D3DXVECTOR3(b.position.x, b.position.y, b.position.z), b.scale, b.variant)};
}

catalogue_result magma(const lightning_args& a)
{
  const EffectSpawnParam& b = a.block();
  return {.effect = new efEffect::CMagma(D3DXVECTOR3(b.position.x, b.position.y, b.position.z), b.scale)};
}

catalogue_result gather_small(const lightning_args& a)
{
  spawn_gather_burst_small(a.point(0), a.number(1, a.scale()));
  return none();
}

catalogue_result gather_large(const lightning_args& a)
{
  spawn_gather_burst_large(a.point(0), a.number(1, a.scale()));
  return none();
}

// (position, strong, size, vertical)
catalogue_result gather(const lightning_args& a)
{
  // The size falls back to a fixed 7, not to the block's scale.
  spawn_gather_burst(a.point(0), a.number(1, 0.0f) != 0.0f, a.number(2, 7.0f), a.number(3, 0.0f) != 0.0f);
  return none();
}

// (position, loud, size)
catalogue_result blue_barrage(const lightning_args& a)
{
  spawn_blue_streak_barrage(a.point(0), a.number(1, 0.0f) != 0.0f, a.number(2, a.scale()));
  return none();
}

// (position, scheme, size, delay)
catalogue_result ring_explosion(const lightning_args& a)
{
  spawn_ring_explosion(a.point(0), a.kind(1), a.number(2, a.scale()), a.number(3, 0.0f));
  return none();
}

struct entry {
  std::string_view name;
  builder build;
  type first;  // what the call must start with
};

// Names must match exactly. A row's kind has to agree with what its builder reads: point for one
// that calls point(0), block for one that takes its position from block().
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
};

}  // namespace

// Returns true once a builder has run. On false, out is left untouched, so the caller can still
// choose another way to show the call.
bool build_lightning_call(const catalogue_call& call, catalogue_result& out)
{
  const auto* found =
      std::find_if(std::begin(kLightning), std::end(kLightning), [&](const entry& e) { return e.name == call.name; });
  // An unknown name fails without a log line; the message below is for a known name with unfitting
  // arguments.
  if (found == std::end(kLightning)) return false;
  const lightning_args args(call);
  // A block row needs the pointer too: without it block() would quietly supply its default, and
  // the effect would start from default values.
  if (!args.is(0, found->first) || (found->first == type::block && call.block == nullptr)) {
    // The length is passed explicitly, so the name need not end in a null character.
    debug_log("game_catalogue: %.*s got arguments it does not take; shown as the stand-in", int(call.name.size()),
              call.name.data());
    return false;
  }
  out = found->build(args);
  return true;
}

}  // namespace tobiro::effects
