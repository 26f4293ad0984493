/*
 * Finds a catalogue call's name in a fixed table and runs the builder beside it, which turns the
 * call's loosely typed arguments into a constructor or spawn call. build_trap_call wraps the call
 * in trap_args, and starts_right checks the leading point or the request before the builder reads
 * it. Some builders hand their effect back in the result, while others spawn and return an empty
 * one. Two file-level records carry state between calls: barrier_runes needs a magic_barrier of
 * the same request before it, and talisman_seal numbers the seals of a run.
 */
#include "effects/catalogue/traps/trap_calls.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "effects/catalogue/common/catalogue_args.h"
#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/traps/smoke_vortex.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/catalogue/traps/trap_aura.h"
#include "effects/catalogue/traps/trap_ground_fire.h"
#include "effects/catalogue/traps/trap_markers.h"
#include "effects/catalogue/traps/trap_square.h"
#include "effects/catalogue/traps/trap_web_sigils.h"
#include "effects/effect_random.h"
#include "effects/effect_spawn_param.h"
#include "foundation/log.h"

using efEffect::set_delay;
using efEffect::spawn_billboard;

namespace tobiro::effects {
namespace {

using type = catalogue_arg::type;

// Trap calls read a colour given where a number is asked as that number.
class trap_args : public catalogue_args {
 public:
  using catalogue_args::catalogue_args;

  // A colour, or a number that fits one; NaN, negative and huge numbers
  // give the fallback.
  uint32_t checked_colour(std::size_t i, uint32_t fallback) const
  {
    // A colour returns its 32 bits directly, because a float keeps 24 significant bits and would
    // round the lowest ones away.
    if (is(i, type::colour)) return call().args[i].colour;
    const float n = number_or_colour(i, float(fallback));
    // The range is tested before the cast, since converting NaN or an out-of-range float to an
    // unsigned integer is undefined. 4294967296 is 2^32, the first value that no longer fits.
    return std::isfinite(n) && n >= 0.0f && n < 4294967296.0f ? uint32_t(n) : fallback;
  }
  // A number that becomes an index: truncated; NaN and huge values 0.
  int whole(std::size_t i) const
  {
    const float n = number_or_colour(i, 0.0f);
    // The limit of 1e9 lies inside the range of int, so the cast is defined. It drops the fraction
    // towards zero: 2.9 becomes 2 and -2.9 becomes -2.
    return std::isfinite(n) && std::fabs(n) < 1e9f ? int(n) : 0;
  }
  // The request the call came with, possibly null. Builders that pair calls compare this address
  // to tell whether two calls belong to the same request.
  const EffectSpawnParam* request() const { return call().block; }
};

using builder = catalogue_result (*)(const trap_args&);

// The empty result, for builders that give the caller no handle on what they spawned.
catalogue_result none() { return {}; }

// The size is argument 1, and the call's own scale stands in when it is absent. Many builders
// below read position and size in this way.
catalogue_result smoke_puff(const trap_args& a)
{
  efEffect::spawn_smoke_puff(a.point(0), a.number_or_colour(1, a.scale()));
  return none();
}

catalogue_result smoke_single(const trap_args& a)
{
  efEffect::spawn_smoke_single(a.point(0), a.number_or_colour(1, a.scale()));
  return none();
}

catalogue_result smoke_test(const trap_args& a)
{
  // The effect is allocated here and leaves through the result; no pointer to it stays behind.
  return {.effect = new efEffect::CSmokeTest(a.point(0), a.number_or_colour(1, a.scale()))};
}

catalogue_result twinkle(const trap_args& a)
{
  return {.effect = new efEffect::CTwinkle(a.point(0), a.number_or_colour(1, a.scale()))};
}

catalogue_result circle_trap(const trap_args& a)
{
  return {.effect = new efEffect::CCircleTrap(a.point(0), a.number_or_colour(1, a.scale()))};
}

// Position and scale come from the request rather than from arguments, which is why the table
// lists this builder under type::block.
catalogue_result encount(const trap_args& a) { return {.effect = new efEffect::CEncount(a.position(), a.scale())}; }

// The barrier is built in place, without its runes; the call after it
// stands them up and hands the barrier back. Only the request that built
// it may take it.
struct unrolled_barrier {
  efEffect::CMagicBarrier* barrier = nullptr;
  // Compared as an address and never read through, so it matters only as an identity.
  const EffectSpawnParam* request = nullptr;
};
// Room for one waiting barrier. A second magic_barrier call before the runes are raised replaces
// the first in this record.
unrolled_barrier g_unrolled;

catalogue_result magic_barrier(const trap_args& a)
{
  // The false keeps the constructor from calling preroll, which is left to barrier_runes.
  auto* barrier = new efEffect::CMagicBarrier(a.position(), a.scale(), false);
  g_unrolled = {barrier, a.request()};
  return {.effect = barrier};
}

catalogue_result barrier_runes(const trap_args& a)
{
  // The record is emptied before it is checked, so a call from another request also uses it up and
  // one barrier cannot be raised twice.
  const unrolled_barrier taken = std::exchange(g_unrolled, {});
  if (taken.barrier == nullptr || taken.request != a.request()) {
    debug_log("trap calls: spawn_effect_713 without the barrier of its request; nothing to raise");
    return none();
  }
  // The record holds a plain pointer, so the barrier has to stay alive between the two calls.
  taken.barrier->preroll();
  return {.effect = taken.barrier};
}

catalogue_result set_trap(const trap_args& a)
{
  return {.effect = new efEffect::CSetTrap(a.point(0), a.number_or_colour(1, a.scale()))};
}

catalogue_result trap_spring(const trap_args& a)
{
  efEffect::spawn_trap_spring(a.point(0), a.number_or_colour(1, a.scale()));
  return none();
}

catalogue_result spark_fountain(const trap_args& a)
{
  efEffect::spawn_spark_fountain(a.point(0), a.number_or_colour(1, a.scale()), a.number_or_colour(2, 0.0f));
  return none();
}

// (position, scale, spread, colour, flame): warmed up so it shows grown.
catalogue_result ground_fire(const trap_args& a)
{
  // A missing argument 4 means flame; only an explicit 0 selects smoke.
  const bool flame = a.number_or_colour(4, 1.0f) != 0.0f;
  auto* fire = new efEffect::CGroundFire(a.point(0), a.checked_colour(3, 0xA0C85032u), flame,
                                         a.number_or_colour(1, a.scale()), a.number_or_colour(2, 0.0f));
  // The warm-up spans exactly one puff lifetime: 36 steps of 1/60 s make 0.6 s for flame, and 180
  // make 3.0 s for smoke. CGroundFire::Update gives its puffs the same lifetimes, so these numbers
  // have to change together with it.
  if (flame)
    fire->warm_up(36, 0.6);
  else
    fire->warm_up(180, 3.0);
  return {.effect = fire};
}

catalogue_result bubble(const trap_args& a)
{
  efEffect::spawn_bubble(a.point(0), a.number_or_colour(1, a.scale()));
  return none();
}

// (position, scale, colour)
catalogue_result square_trap(const trap_args& a)
{
  return {.effect = new efEffect::CSquareTrap(a.point(0), a.checked_colour(2, 0xC832C832u),
                                              a.number_or_colour(1, a.scale()))};
}

catalogue_result flower_light(const trap_args& a)
{
  return {.effect = new efEffect::CFlowerLight(a.position(), a.scale())};
}

// (position, variant, scale)
catalogue_result combo_by_variant(const trap_args& a)
{
  // The variant takes argument 1, so the scale moves to argument 2.
  efEffect::spawn_combo_by_variant(a.point(0), a.whole(1), a.number_or_colour(2, a.scale()));
  return none();
}

// (position, scale, angle); with the position left to it, the eight hits
// around the request's point on a 5-unit grid at a quarter of the scale up.
catalogue_result blue_hit_small(const trap_args& a)
{
  // Used for the size of the hits in both branches. The lift further down is taken from the call's
  // scale instead, so argument 1 does not move it.
  const float s = a.number_or_colour(1, a.scale());
  if (a.is(0, type::point)) {
    efEffect::spawn_blue_hit_small(a.point(0), s, a.number_or_colour(2, 0.0f));
    return none();
  }
  // A three by three grid without its centre, as x and z offsets. They are plain units and do not
  // grow with the scale.
  static constexpr float kAround[8][2] = {{5, 5}, {5, 0}, {5, -5}, {-5, 5}, {-5, 0}, {-5, -5}, {0, 5}, {0, -5}};
  const float lift = 0.25f * a.scale();
  // Each hit gets a random angle of its own, so argument 2 has no effect in this branch.
  for (const auto& xz : kAround)
    efEffect::spawn_blue_hit_small(a.position() + D3DXVECTOR3(xz[0], lift, xz[1]), s, effect_r() * kTwoPi);
  return none();
}

catalogue_result orange_hit_small(const trap_args& a)
{
  efEffect::spawn_orange_hit_small(a.point(0), a.number_or_colour(1, a.scale()), a.number_or_colour(2, 0.0f));
  return none();
}

catalogue_result blue_hit_large(const trap_args& a)
{
  efEffect::spawn_blue_hit_large(a.point(0), a.number_or_colour(1, a.scale()), a.number_or_colour(2, 0.0f));
  return none();
}

catalogue_result orange_hit_large(const trap_args& a)
{
  efEffect::spawn_orange_hit_large(a.point(0), a.number_or_colour(1, a.scale()), a.number_or_colour(2, 0.0f));
  return none();
}

catalogue_result red_hit(const trap_args& a)
{
  efEffect::spawn_red_hit(a.point(0), a.number_or_colour(1, a.scale()));
  return none();
}

catalogue_result spiderweb(const trap_args& a)
{
  efEffect::spawn_spiderweb(a.point(0), a.number_or_colour(1, a.scale()));
  return none();
}

catalogue_result circle_spiral(const trap_args& a)
{
  efEffect::spawn_circle_spiral(a.point(0), a.number_or_colour(1, a.scale()));
  return none();
}

catalogue_result circle_shrink(const trap_args& a)
{
  efEffect::spawn_circle_shrink(a.point(0), a.number_or_colour(1, a.scale()));
  return none();
}

catalogue_result circle_pulse(const trap_args& a)
{
  efEffect::spawn_circle_pulse(a.point(0), a.number_or_colour(1, a.scale()));
  return none();
}

// (position, scale, radius, turn, delay)
catalogue_result smoke_vortex(const trap_args& a)
{
  const float scale = a.number_or_colour(1, a.scale());
  // The default radius follows the resolved scale, so a scale of 2 gives 8. The default turn is
  // one full circle in radians.
  efEffect::spawn_smoke_vortex(a.point(0), scale, a.number_or_colour(2, 4.0f * scale),
                               a.number_or_colour(3, 6.2831855f), a.number_or_colour(4, 0.0f));
  return none();
}

// The wide vortex, and the flash and rings where it closes.
catalogue_result smoke_vortex_rings(const trap_args& a)
{
  constexpr double kClose = 1.3;
  const D3DXVECTOR3 p = a.point(0);
  const float s = a.number_or_colour(1, a.scale());
  // Two full turns, against the single turn smoke_vortex uses by default. The same 1.3 s goes to
  // the vortex and into the delays below, which keeps them in step.
  efEffect::spawn_smoke_vortex(p, s, 6.0f * s, 12.566371f, kClose);
  if (CBillboard* flash = spawn_billboard(u"circle_04", p, 0.4, 4.0f * s, 0xA0F0F0F0u, 6)) set_delay(*flash, kClose);
  // Six pairs, a pale ring and a darker one of another kind at the same spot and moment. The pairs
  // start 0.1 s apart, from 1.3 s to 1.8 s. Either ring may come back null, and then only its
  // delay is skipped.
  for (int i = 0; i < 6; ++i) {
    if (CBillboard* ring = spawn_billboard(u"circle_11", p, 0.6, 3.0f * s, 0xA0C8C8C8u, 6))
      set_delay(*ring, kClose + 0.1 * i);
    if (CBillboard* ring = spawn_billboard(u"circle_11", p, 0.6, 3.0f * s, 0xA0643296u, 2))
      set_delay(*ring, kClose + 0.1 * i);
  }
  return none();
}

catalogue_result dark_poison_cloud(const trap_args& a)
{
  efEffect::spawn_dark_poison_cloud(a.point(0), a.number_or_colour(1, a.scale()));
  return none();
}

// (position, scale, ~, colour, crosses, ~): the aura of id 480 has tall
// sparks.
catalogue_result trap_aura(const trap_args& a)
{
  auto* trap = new efEffect::CTrap(a.point(0), a.checked_colour(3, 0xB4F01414u), a.number_or_colour(4, 0.0f) != 0.0f,
                                   a.number_or_colour(1, a.scale()));
  // Not a constructor parameter, so it is set on the finished object before the caller receives
  // it.
  trap->tall_sparks = a.block().id == 480;
  return {.effect = trap};
}

// (position, size, colour, spin rate, duration)
catalogue_result hokaku(const trap_args& a)
{
  // The new effect is not put into the result, so the caller gets no handle to stop or fade it by.
  new efEffect::CHokaku(a.point(0), a.checked_colour(2, 0x64787878u), a.number_or_colour(3, 1.0f),
                        a.number_or_colour(4, 1.0f), a.number_or_colour(1, a.scale()));
  return none();
}

// (position, colour, size, delay)
catalogue_result capture_sparks(const trap_args& a)
{
  // Colour is argument 1 and size argument 2 here, the reverse of square_trap.
  efEffect::spawn_capture_sparks(a.point(0), a.checked_colour(1, 0x64787878u), a.number_or_colour(2, a.scale()),
                                 a.number_or_colour(3, 0.0f));
  return none();
}

// (position, colour index, size, sealed, delay): a seal without a delay of
// its own follows the one before it by 0.08 s. The first seal of a run
// reports when the last one's follow-up begins, so that the closing sounds
// wait for it.
struct seal_run {
  const EffectSpawnParam* request = nullptr;
  // Seals that have followed the first one of the run; the first itself leaves it at 0.
  int count = 0;
};
seal_run g_seals;

catalogue_result talisman_seal(const trap_args& a)
{
  constexpr double kStagger = 0.08;
  double delay = 0.0;
  // A fifth argument or a change of request opens a new run, and count returns to 0 before the
  // result below uses it.
  if (a.size() >= 5 || g_seals.request != a.request()) {
    g_seals = {a.request(), 0};
    delay = a.number_or_colour(4, 0.0f);
  } else {
    // The count goes up before it is used, so the second seal of a run waits 0.08 s and the third
    // 0.16 s.
    delay = kStagger * ++g_seals.count;
  }
  const double follow = efEffect::spawn_talisman_seal(a.point(0), a.whole(1), a.number_or_colour(2, a.scale()),
                                                      a.number_or_colour(3, 0.0f) != 0.0f, delay);
  const int id = a.block().id;
  // Ids 660, 661 and 662 stand for runs of one, two and three seals; any other id counts as a
  // single seal.
  const int seals = id >= 660 && id <= 662 ? id - 659 : 1;
  // Adds the stagger of the seals still to come. With id 662 the first seal adds 0.08 * (3 - 1 -
  // 0) = 0.16 s, the second 0.08 s and the third nothing.
  return {.seconds = follow + kStagger * (seals - 1 - g_seals.count)};
}

struct entry {
  std::string_view name;
  builder build;
  // Has to agree with what the builder reads, because starts_right checks this tag and the
  // builders do not test their first argument again, apart from blue_hit_small.
  type first;  // what the call must start with
};

// Searched from the top by exact name, so a repeated name would never reach its second entry. A
// new builder becomes reachable by adding a row here.
constexpr entry kTrap[] = {
    {"spawn_smoke_puff", smoke_puff, type::point},
    {"spawn_effect_003", smoke_single, type::point},
    {"CSmokeTest", smoke_test, type::point},
    {"spawn_effect_711", twinkle, type::point},
    {"CCircleTrap", circle_trap, type::point},
    {"CEncount", encount, type::block},
    {"CMagicBarrier", magic_barrier, type::block},
    {"spawn_effect_713", barrier_runes, type::derived},
    {"CSetTrap", set_trap, type::point},
    {"spawn_effect_279", trap_spring, type::point},
    {"spawn_effect_280", spark_fountain, type::point},
    {"CGroundFire", ground_fire, type::point},
    {"spawn_effect_284", bubble, type::point},
    {"CSquareTrap", square_trap, type::point},
    {"CFlowerLight", flower_light, type::block},
    {"spawn_effect_005", combo_by_variant, type::point},
    {"spawn_effect_013", blue_hit_small, type::number},
    {"spawn_effect_015", orange_hit_small, type::point},
    {"spawn_effect_014", blue_hit_large, type::point},
    {"spawn_effect_016", orange_hit_large, type::point},
    {"spawn_effect_017", red_hit, type::point},
    {"spawn_effect_093", spiderweb, type::point},
    {"spawn_effect_094", smoke_vortex, type::point},
    {"spawn_effect_397", smoke_vortex_rings, type::point},
    {"spawn_effect_726", dark_poison_cloud, type::point},
    {"spawn_effect_388", circle_spiral, type::point},
    {"spawn_effect_653", circle_shrink, type::point},
    {"spawn_effect_663", circle_pulse, type::point},
    {"CTrap", trap_aura, type::point},
    {"CHokaku", hokaku, type::point},
    {"spawn_effect_606", capture_sparks, type::point},
    {"spawn_effect_660", talisman_seal, type::point},
};

bool starts_right(const trap_args& args, const entry& e)
{
  // These builders work from the request itself, so a null one leaves them nothing to build on.
  if (e.first == type::block) return args.request() != nullptr;
  if (e.first == type::derived) return args.request() != nullptr;
  // The blue hit takes its point from the call or, left to it, the request.
  if (e.first == type::number) return args.is(0, type::point) || args.request() != nullptr;
  // A request does not replace the point here, since these builders read argument 0
  // unconditionally.
  return args.is(0, type::point);
}

}  // namespace

bool build_trap_call(const catalogue_call& call, catalogue_result& out)
{
  const auto* found =
      std::find_if(std::begin(kTrap), std::end(kTrap), [&](const entry& e) { return e.name == call.name; });
  // An unknown name leaves quietly, before anything is logged; refuse_call below is for known
  // names with a bad start.
  if (found == std::end(kTrap)) return false;
  const trap_args args(call);
  if (!starts_right(args, *found)) {
    return refuse_call("game_catalogue", call);
  }
  // The only write to out, so both refusals above leave the caller's value as it was.
  out = found->build(args);
  return true;
}

}  // namespace tobiro::effects
