/*
 * Turns a blade call from the catalogue into one or more slash, knife or sword effects.
 * build_blade_call finds the name in a table and runs its builder, which reads arguments by
 * position through blade_args and falls back on defaults, often the call's scale or the request's
 * heading. A builder answers with an empty result when its spawner keeps the effects to itself,
 * with the effect when there is a single one to hand back, or with a length in seconds.
 * CYayoiSkill7 is settled before the builder runs, because the same name also comes without a
 * position.
 */
#include "effects/catalogue/blade/blade_calls.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "effects/billboard.h"
#include "effects/catalogue/common/blade_parts.h"
#include "effects/catalogue/common/catalogue_args.h"
#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/blade/knife_flurries.h"
#include "effects/catalogue/blade/knife_strikes.h"
#include "effects/catalogue/blade/rotate_blow.h"
#include "effects/catalogue/blade/slash_bursts.h"
#include "effects/catalogue/blade/slash_hits.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/catalogue/blade/sword_bursts.h"
#include "effects/catalogue/blade/sword_skills.h"
#include "effects/catalogue/blade/whirl_hits.h"
#include "foundation/log.h"

using efEffect::kWorldLayer;
using efEffect::set_delay;
using efEffect::spawn_billboard;

namespace tobiro::effects {
namespace {

using type = catalogue_arg::type;

// Blade calls read a colour given where a number is asked as that number,
// and a number given where a colour is asked as that colour.
class blade_args : public catalogue_args {
 public:
  using catalogue_args::catalogue_args;

  // A count given as a float: truncated toward zero; NaN and values past
  // the int range are 0 or the range's end (the spawners clamp further).
  int count(std::size_t i, int fallback) const
  {
    // An argument of another type gives the fallback, a colour included, so counts are stricter
    // than the number_or_colour reads.
    if (!is(i, type::number)) return fallback;
    const float n = call().args[i].number;
    // Tested on its own because clamp would pass NaN through, and converting NaN to int is
    // undefined.
    if (std::isnan(n)) return 0;
    // 2147483520 is the largest float below 2^31; the int maximum itself would round up to 2^31 as
    // a float and overflow the cast. Truncation turns 7.9 into 7 and -7.9 into -7.
    return int(std::clamp(std::trunc(n), -2147483520.0f, 2147483520.0f));
  }
  // The request's heading as a direction on the ground.
  D3DXVECTOR3 heading() const { return D3DXVECTOR3(std::sin(block().mirror), 0.0f, std::cos(block().mirror)); }
};

using builder = catalogue_result (*)(const blade_args&);

// An empty result still means that the call was answered; the effects were started, but there is
// no single one to hand back.
catalogue_result none() { return {}; }
catalogue_result made(CEffect* effect) { return {.effect = effect}; }

// Turns a spawner of (position, size) into a builder at compile time, so that such spawners need
// no function of their own in the table.
template <void (*Spawn)(const D3DXVECTOR3&, float)>
catalogue_result at_size(const blade_args& a)
{
  Spawn(a.point(0), a.number_or_colour(1, a.scale()));
  return none();
}

// (position, scale, angle in degrees, mirror)
template <void (*Spawn)(const D3DXVECTOR3&, float, float, float)>
catalogue_result angled(const blade_args& a)
{
  Spawn(a.point(0), a.number_or_colour(1, a.scale()), a.number_or_colour(2, 0.0f), a.number_or_colour(3, 0.0f));
  return none();
}

// (position, count, size, interval)
template <void (*Spawn)(const D3DXVECTOR3&, float, int, double)>
catalogue_result cuts(const blade_args& a)
{
  Spawn(a.point(0), a.number_or_colour(2, a.scale()), a.count(1, 0), a.number_or_colour(3, 0.0f));
  return none();
}

catalogue_result blood_spot(const blade_args& a) { return at_size<efEffect::spawn_blood_spot>(a); }

catalogue_result skill_slash_hit(const blade_args& a)
{
  // Picks the overload with a plain number as its second argument; slash_hit further down calls
  // the one that takes a slash_hit_spec. The fallback is a fixed -0.1, not the scale.
  efEffect::spawn_slash_hit(a.point(0), a.number_or_colour(1, -0.1f));
  return none();
}

catalogue_result slash_strike(const blade_args& a)
{
  // The flag comes before the size here, so the size is argument 2 and not 1 as in at_size.
  efEffect::spawn_slash_strike(a.point(0), a.flag_or_colour(1), a.number_or_colour(2, a.scale()));
  return none();
}

catalogue_result slash_finisher(const blade_args& a)
{
  efEffect::spawn_slash_finisher(a.point(0), a.flag_or_colour(1), a.number_or_colour(2, a.scale()));
  return none();
}

catalogue_result rotate_hit(const blade_args& a)
{
  // Created directly and handed back, while rotate_hit_spawn goes through the spawner and returns
  // nothing.
  return made(new efEffect::CRotateHit(a.point(0), a.number_or_colour(1, a.scale()), a.colour_or_number(2, 0xC8C83232u),
                                       a.number_or_colour(3, 0.3f)));
}

catalogue_result rotate_hit_spawn(const blade_args& a)
{
  // Only the position counts; further arguments and the scale are not read.
  efEffect::spawn_rotate_hit(a.point(0));
  return none();
}

catalogue_result cone_flash(const blade_args& a)
{
  // Argument 1 is skipped: the direction comes from the request's heading instead.
  efEffect::spawn_cone_flash(a.point(0), a.heading(), a.number_or_colour(2, 0.05f));
  return none();
}

catalogue_result dir_impact(const blade_args& a)
{
  // The direction is again the request's heading, but here argument 1 is read, with 15 as its
  // fallback.
  return made(new efEffect::CDirImpact(a.point(0), a.heading(), a.number_or_colour(1, 15.0f)));
}

catalogue_result cone_thrust(const blade_args& a)
{
  // Without an angle of its own the thrust takes the request's mirror value, the same one
  // heading() turns into a direction.
  efEffect::spawn_cone_thrust(a.point(0), a.number_or_colour(1, a.block().mirror));
  return none();
}

catalogue_result pillars(const blade_args& a)
{
  efEffect::spawn_rotate_hit_pillars(a.point(0), a.flag_or_colour(1));
  return none();
}

catalogue_result sword_skill(const blade_args& a)
{
  // The second measure falls back on 1.5 times the call's scale, not 1.5 times argument 1: with a
  // scale of 2 it is 3, even if argument 1 is 4.
  return made(new efEffect::CSwordSkill(a.point(0), a.number_or_colour(1, a.scale()),
                                        a.number_or_colour(2, 1.5f * a.scale()),
                                        a.number_or_colour(3, a.block().mirror), a.flag_or_colour(4)));
}

// A pillar whose effect waits its delay too, not only its children.
CEffect* delayed_yayoi_skill(const D3DXVECTOR3& position, float width, bool blue, double delay)
{
  auto* skill = new efEffect::CYayoiSkill7(position, width, blue, delay);
  // A negative time holds the pillar's own clock back until the delay has run out, while the
  // constructor's delay argument serves its children. Both are needed for them to start together.
  if (delay > 0.0) skill->time = -delay;
  return skill;
}

// CYayoiSkill7(position, width, blue, delay).
catalogue_result yayoi_skill(const blade_args& a)
{
  // A negative delay becomes 0. So does NaN, because std::max keeps its first argument when the
  // comparison fails.
  return made(delayed_yayoi_skill(a.point(0), a.number_or_colour(1, a.scale()), a.flag_or_colour(2),
                                  std::max(0.0f, a.number_or_colour(3, 0.0f))));
}

// CYayoiSkill7(width, ~, blue, delay) of id 463: seven pillars of that width
// around the request's position, on the rim of the ring each pillar lays at
// its foot (twice its width).
constexpr int kYayoiRingPillars = 7;
constexpr float kYayoiRingRadius = 2.0f;  // times the width

catalogue_result yayoi_ring(const blade_args& a)
{
  // This form has no position, so the width stands at argument 0. The flag and the delay stay at 2
  // and 3, as in yayoi_skill.
  const float width = a.number_or_colour(0, a.scale());
  const double delay = std::max(0.0f, a.number_or_colour(3, 0.0f));
  for (int i = 0; i < kYayoiRingPillars; ++i) {
    // The pillars stand about 51.4 degrees apart, the first on the positive x side. A width of 3
    // puts them 6 from the centre.
    const float angle = kTwoPi * float(i) / float(kYayoiRingPillars);
    const float r = kYayoiRingRadius * width;
    const D3DXVECTOR3 at = a.position() + D3DXVECTOR3(r * std::cos(angle), 0.0f, r * std::sin(angle));
    // The returned pointers are dropped, since a result has room for one effect and there are
    // seven.
    delayed_yayoi_skill(at, width, a.flag_or_colour(2), delay);
  }
  return none();
}

catalogue_result pelko_strike(const blade_args& a)
{
  // The call can set only the position; scale and angle come along with the call and cannot be
  // overridden by an argument.
  return made(new efEffect::CPelkoStrike(a.point(0), a.scale(), a.block().mirror));
}

// Arguments 1 to 7 of the slash hits: strong, size, angle, mirror, length,
// radius, rings.
efEffect::slash_hit_spec slash_hit_of(const blade_args& a)
{
  // Shared by the plain, ice and thunder hits, so a change of index here moves all three.
  // Designated initialisers must also stay in the order in which slash_hit_spec declares its
  // fields.
  return {.strong = a.flag_or_colour(1),
          .size = a.number_or_colour(2, a.scale()),
          .angle = a.number_or_colour(3, 0.0f),
          .mirror = a.number_or_colour(4, 0.0f),
          .length = a.number_or_colour(5, 1.0f),
          .radius = a.number_or_colour(6, 0.0f),
          .rings = a.flag_or_colour(7)};
}

// (position, strong, size, angle, mirror, length, radius, rings, blue)
catalogue_result slash_hit(const blade_args& a)
{
  // Argument 8 has a different meaning per builder: a flag here, a count for the thunder hit, and
  // unread for the ice hit.
  efEffect::spawn_slash_hit(a.point(0), slash_hit_of(a), a.flag_or_colour(8));
  return none();
}

catalogue_result ice_slash_hit(const blade_args& a)
{
  efEffect::spawn_ice_slash_hit(a.point(0), slash_hit_of(a));
  return none();
}

catalogue_result thunder_slash_hit(const blade_args& a)
{
  // The two thunder values follow the shared seven: a count that defaults to 4 and a number that
  // defaults to 0.
  efEffect::spawn_thunder_slash_hit(a.point(0), slash_hit_of(a), a.count(8, 4), a.number_or_colour(9, 0.0f));
  return none();
}

catalogue_result smoke_spiral(const blade_args& a)
{
  // Read once because it is used twice, as the size and, times 1.5, as a later measure: a size of
  // 2 passes 3 there.
  const float s = a.number_or_colour(2, a.scale());
  efEffect::spawn_smoke_spiral(a.point(0), a.colour_or_number(1, 0xC8DC4669u), s, a.number_or_colour(3, 0.0f), 1.5f * s,
                               0.1);
  return none();
}

catalogue_result ice_shards(const blade_args& a)
{
  // Two bursts at the same place and size, the second 0.1 s after the first.
  for (int i = 0; i < 2; ++i) efEffect::spawn_ice_shards(a.point(0), a.number_or_colour(1, a.scale()), 0.1 * i);
  return none();
}

catalogue_result thunder_burst(const blade_args& a)
{
  efEffect::spawn_thunder_burst(a.point(0), a.number_or_colour(1, a.scale()), a.number_or_colour(2, 0.1f),
                                a.number_or_colour(3, 0.1f));
  return none();
}

catalogue_result knife_hit(const blade_args& a)
{
  // Colour first and size second, the reverse of rotate_hit.
  efEffect::spawn_knife_hit(a.point(0), a.colour_or_number(1, 0xC8643296u), a.number_or_colour(2, a.scale()));
  return none();
}

catalogue_result knife_strike(const blade_args& a)
{
  // The size falls back on a fixed 7, so the call's scale has no influence on this strike.
  efEffect::spawn_knife_strike(a.point(0), a.colour_or_number(1, 0xC86464C8u), a.number_or_colour(2, 7.0f),
                               a.number_or_colour(3, 0.0f));
  return none();
}

// A billboard that starts `delay` seconds late.
void delayed_billboard(const char16_t* texture, const D3DXVECTOR3& at, float size, uint32_t argb, int kind,
                       double delay)
{
  // spawn_billboard can return null, in which case there is nothing to delay.
  if (CBillboard* b = spawn_billboard(texture, at, 0.4, size, argb, kind)) set_delay(*b, delay);
}

// Id 435 after the first ring, shadow and glow its recipe lays itself: the
// later rings (0.05 s apart) and glow (0.08 s), and two knife bursts.
catalogue_result knife_burst_rings(const blade_args& a)
{
  const D3DXVECTOR3 p = a.point(0);
  const float s = a.number_or_colour(2, a.scale());
  // Counting starts at 1 because the ring at 0 s is already there; these follow at 0.05, 0.10 and
  // 0.15 s, each in two textures.
  for (int i = 1; i < 4; ++i) {
    delayed_billboard(u"circle_11", p, 3.0f * s, 0x50644BC8u, kWorldLayer, 0.05 * i);
    delayed_billboard(u"circle_02", p, 3.0f * s, 0x80808080u, 6, 0.05 * i);
  }
  delayed_billboard(u"circle_04", p, 4.6f * s, 0x50FFFFFFu, kWorldLayer, 0.08);
  // Both bursts get the same arguments and no delay, so they lie on top of each other. For a size
  // of 2 the fourth value falls back on 15; the last falls back on minus a quarter turn.
  for (int i = 0; i < 2; ++i)
    efEffect::spawn_knife_burst(p, a.colour_or_number(1, 0xC8643296u), s, a.number_or_colour(3, 7.5f * s),
                                a.number_or_colour(4, -1.5707964f));
  return none();
}

// Id 656 after the first ring and glow its recipe lays itself: three rounds
// 0.15 s apart of three rings, two glows and a spark burst.
catalogue_result knife_spark_rounds(const blade_args& a)
{
  const D3DXVECTOR3 p = a.point(0);
  const float s = a.number_or_colour(1, a.scale());
  for (int i = 0; i < 3; ++i) {
    const double round = 0.15 * i;
    // Round 0 skips its first ring, which already exists, so the rounds add 2, 3 and 3 rings. The
    // last one starts at 0.30 + 0.10 = 0.40 s.
    for (int j = i == 0 ? 1 : 0; j < 3; ++j)
      delayed_billboard(u"circle_11", p, 2.2f * s, 0x50644BC8u, kWorldLayer, round + 0.05 * j);
    // The same skip for the glows gives 1, 2 and 2 of them.
    for (int j = i == 0 ? 1 : 0; j < 2; ++j)
      delayed_billboard(u"circle_04", p, 2.6f * s, 0x50FFFFFFu, kWorldLayer, round + 0.08 * j);
    // The sparks have no such skip: each round, the first included, brings its own burst.
    efEffect::spawn_knife_sparks(p, s, round);
  }
  return none();
}

catalogue_result skill_hit(const blade_args& a)
{
  // Falls back on 1 rather than on the call's scale.
  return made(new efEffect::CSkillHit1(a.point(0), a.number_or_colour(1, 1.0f)));
}

// The shot is built from the request block alone; no argument is read, not even the position.
catalogue_result machine_gun(const blade_args& a) { return made(efEffect::spawn_machine_gun_shot(a.block())); }

catalogue_result sword_skill04(const blade_args& a)
{
  return made(new efEffect::CSwordSkill04(a.point(0), a.number_or_colour(1, a.scale())));
}

catalogue_result triple_slash(const blade_args& a)
{
  catalogue_result out;
  // The only builder that reports a length, namely what spawn_triple_slash returns; the effect in
  // the result stays unset.
  out.seconds =
      efEffect::spawn_triple_slash(a.point(0), a.colour_or_number(1, 0x8CDC4669u), a.number_or_colour(2, a.scale()),
                                   a.number_or_colour(3, 0.0f), a.colour_or_number(4, 0xC8DC4669u));
  return out;
}

catalogue_result spiral_slash(const blade_args& a)
{
  // The last value falls back on 0, whereas knife_spin falls back on the request's mirror value.
  efEffect::spawn_spiral_slash(a.point(0), a.number_or_colour(1, a.scale()), a.number_or_colour(2, 0.0f));
  return none();
}

catalogue_result knife_spin(const blade_args& a)
{
  efEffect::spawn_knife_spin(a.point(0), a.number_or_colour(1, a.scale()), a.number_or_colour(2, a.block().mirror));
  return none();
}

// (position, count, size, with streaks, colour, interval)
catalogue_result knife_flurry(const blade_args& a)
{
  // The count comes before the size and is capped at kMostCuts, so a huge number in the call
  // cannot start an endless flurry. The default is 16 cuts, 0.03 s apart.
  efEffect::spawn_knife_flurry(a.point(0), std::min(a.count(1, 16), efEffect::kMostCuts), a.number_or_colour(2, 8.0f),
                               a.flag_or_colour(3), a.colour_or_number(4, 0xA06464C8u), a.number_or_colour(5, 0.03f));
  return none();
}

catalogue_result knife_cuts(const blade_args& a) { return cuts<efEffect::spawn_knife_cuts>(a); }

// Unlike the status table's rows, these builders return the result themselves, so effects and
// lengths can reach the caller.
struct entry {
  std::string_view name;
  builder build;
};

// Searched from the top with exact name matches, so a second row with the same name would never be
// reached. The order has no other meaning.
constexpr entry kBlades[] = {
    {"spawn_effect_026", at_size<efEffect::spawn_blood_burst>},
    {"spawn_effect_467", blood_spot},
    {"spawn_effect_541", skill_slash_hit},
    {"spawn_effect_543", slash_strike},
    {"spawn_effect_547", slash_finisher},
    {"CRotateHit", rotate_hit},
    {"spawn_effect_549", rotate_hit_spawn},
    {"spawn_effect_551", cone_flash},
    {"CDirImpact", dir_impact},
    {"spawn_effect_554", cone_thrust},
    {"spawn_effect_055", at_size<efEffect::spawn_crush_spin_hit>},
    {"spawn_effect_544", pillars},
    {"spawn_effect_182", at_size<efEffect::spawn_rotate_attack>},
    {"spawn_effect_241", at_size<efEffect::spawn_rotate_attack_double>},
    {"CSwordSkill", sword_skill},
    {"CYayoiSkill7", yayoi_skill},
    {"CPelkoStrike", pelko_strike},
    {"spawn_effect_144", slash_hit},
    {"spawn_effect_199", angled<efEffect::spawn_slash_hit_light>},
    {"spawn_effect_200", angled<efEffect::spawn_slash_hit_medium>},
    {"spawn_effect_201", angled<efEffect::spawn_slash_hit_heavy>},
    {"spawn_effect_308", ice_slash_hit},
    {"spawn_effect_321", thunder_slash_hit},
    {"spawn_effect_731", at_size<efEffect::spawn_thunder_impact>},
    {"spawn_effect_675", smoke_spiral},
    {"spawn_effect_676", ice_shards},
    {"spawn_effect_677", thunder_burst},
    {"spawn_effect_157", knife_hit},
    {"spawn_effect_203", at_size<efEffect::spawn_knife_hit_blue>},
    {"spawn_effect_204", angled<efEffect::spawn_knife_strike_blue>},
    {"spawn_effect_722", angled<efEffect::spawn_knife_strike_orange>},
    {"spawn_effect_065", knife_strike},
    {"spawn_effect_435", knife_burst_rings},
    {"spawn_effect_656", knife_spark_rounds},
    {"spawn_effect_725", at_size<efEffect::spawn_knife_impact>},
    {"spawn_effect_159", at_size<efEffect::spawn_knife_cross>},
    {"spawn_effect_205", at_size<efEffect::spawn_rotate_blow>},
    {"CSkillHit1", skill_hit},
    {"spawn_effect_209", machine_gun},
    {"CSwordSkill04", sword_skill04},
    {"spawn_effect_175", triple_slash},
    {"spawn_effect_624", spiral_slash},
    {"spawn_effect_061", at_size<efEffect::spawn_sword_hit_smoke>},
    {"spawn_effect_198", at_size<efEffect::spawn_sword_vortex>},
    {"spawn_effect_202", at_size<efEffect::spawn_thunder_vortex>},
    {"spawn_effect_206", knife_spin},
    {"spawn_effect_228", knife_cuts},
    {"spawn_effect_066", knife_flurry},
    {"spawn_effect_207", at_size<efEffect::spawn_knife_flurry16>},
    {"spawn_effect_229", cuts<efEffect::spawn_knife_flurry_short>},
    {"spawn_effect_230", cuts<efEffect::spawn_knife_flurry_long>},
};

}  // namespace

bool build_blade_call(const catalogue_call& call, catalogue_result& out)
{
  const auto* found =
      std::find_if(std::begin(kBlades), std::end(kBlades), [&](const entry& e) { return e.name == call.name; });
  // A name that is not in the table leaves the result as it was.
  if (found == std::end(kBlades)) return false;
  const blade_args args(call);
  // Has to come before the builder, because yayoi_skill reads argument 0 as a point while the ring
  // form holds its width there.
  if (call.name == "CYayoiSkill7" && !args.is(0, type::point)) {
    // Only request 463 is laid out as the ring of seven; another id without a position is logged
    // and answered with false, leaving the result untouched.
    if (args.block().id == 463) {
      out = yayoi_ring(args);
      return true;
    }
    debug_log("game_catalogue: CYayoiSkill7 without a position is the spawner's arrangement; shown as the stand-in");
    return false;
  }
  // Overwrites the whole result, so nothing the caller left in it survives a call that was built.
  out = found->build(args);
  return true;
}

}  // namespace tobiro::effects
