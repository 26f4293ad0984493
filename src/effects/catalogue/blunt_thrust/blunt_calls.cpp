/*
 * Turns a catalogue call, known by its name, into the blunt or thrust effect it stands for.
 * build_blunt_call() looks the name up in one table, wraps the call in blunt_args and runs the
 * builder found there. A builder reads the call's arguments by position and passes a default for
 * the optional ones, often a field of the request block. It either returns a new effect, which
 * goes out through the result, or spawns everything itself and returns null; null is therefore a
 * normal outcome and not a failure.
 */
#include "effects/catalogue/blunt_thrust/blunt_calls.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <string_view>

#include "effects/catalogue/blunt_thrust/blunt2_impact_bursts.h"
#include "effects/catalogue/blunt_thrust/blunt2_ring_pillars.h"
#include "effects/catalogue/blunt_thrust/blunt2_shear_hits.h"
#include "effects/catalogue/common/catalogue_args.h"
#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/blunt_thrust/ground_shock.h"
#include "effects/catalogue/common/hit_thrusts.h"
#include "effects/catalogue/blunt_thrust/ice_needle_row.h"
#include "effects/catalogue/blunt_thrust/poison_bubbles.h"
#include "effects/catalogue/blunt_thrust/stone_blast.h"
#include "effects/catalogue/common/thrust_skills.h"
#include "effects/catalogue/blunt_thrust/uppercut_hits.h"

namespace tobiro::effects {
namespace {

using type = catalogue_arg::type;

// Adds the direction vector to the shared argument reader. The block's mirror field has three uses
// in these builders: the x component here, an angle for heading_of(), and a signed value for
// thrust_along_x().
class blunt_args : public catalogue_args {
 public:
  using catalogue_args::catalogue_args;

  // The request's direction vector (its mirror and the two floats after
  // it), the view's forward when that is zero.
  D3DXVECTOR3 vector() const
  {
    return efEffect::thrust_direction(D3DXVECTOR3(block().mirror, block().direction_y, block().direction_z));
  }
};

using builder = CEffect* (*)(const blunt_args&);

// Takes its size straight from the block, so a size written in the call has no effect, unlike in
// down_hit() below.
CEffect* wave_impact(const blunt_args& a) { return new efEffect::CWaveImpact(a.point(0), a.block().scale); }

CEffect* down_hit(const blunt_args& a) { return new efEffect::CDownHitEx(a.point(0), a.number(1, a.block().scale)); }

// (position, direction value, size, ~, upward, variant)
CEffect* upper_hit(const blunt_args& a)
{
  // Index 3 is skipped on purpose: the flags sit at 4 and 5, as the argument list above shows.
  return new efEffect::CUpperHitEx(a.point(0), a.number(1, a.block().mirror), a.number(2, a.block().scale), a.flag(4),
                                   a.flag(5));
}

// (position, size, ~, variant)
CEffect* upper_hit2(const blunt_args& a)
{
  return new efEffect::CUpperHitEx2(a.point(0), a.number(1, a.block().scale), a.flag(3));
}

// The six small thrusts around the point; the central one is its own call.
CEffect* thrust_circle(const blunt_args& a)
{
  const D3DXVECTOR3 p = a.point(0);
  const float s = a.block().scale;
  for (int i = 0; i < 6; ++i) {
    const float angle = float(i) * kTwoPi / 6.0f;
    // Six points 60 degrees apart on a level circle of radius 0.8 s, each thrusting straight up; i
    // = 1 lies at (0.4 s, 0, 0.69 s) from the centre. They are not returned, since a builder can
    // hand back just one effect.
    new efEffect::CSkillHit10(0.06f * s, p + D3DXVECTOR3(std::cos(angle), 0.0f, std::sin(angle)) * (0.8f * s),
                              D3DXVECTOR3(0.0f, 1.0f, 0.0f), true);
  }
  return nullptr;
}

// Makes a builder from any routine that takes a position and a size. The routine is a template
// argument, so each one yields a plain function that fits the table's pointer type; a routine with
// more parameters needs a builder of its own.
template <void (*Spawn)(const D3DXVECTOR3&, float)>
CEffect* at_scale(const blunt_args& a)
{
  Spawn(a.point(0), a.number(1, a.block().scale));
  return nullptr;
}

// (position, scale, delay)
CEffect* skill_hit10(const blunt_args& a)
{
  efEffect::spawn_skill_hit10(a.point(0), a.number(1, a.block().scale), a.number(2, 0.0f));
  return nullptr;
}

// (position, size, ~, blue): id 665 thrusts along the request's vector, the
// others along its heading.
CEffect* hit_thrust3(const blunt_args& a)
{
  const D3DXVECTOR3 d = a.block().id == 665 ? a.vector() : efEffect::heading_of(a.block().mirror);
  // The half applies to the default alone: a block scale of 2 gives size 1, while a size given in
  // the call is used as it is. The constructor takes the flag ahead of the size, the reverse of
  // the call's order.
  return new efEffect::CHitThrust3(a.point(0), d, a.flag(3), a.number(1, 0.5f * a.block().scale));
}

// (position, scale, delay, ~, ~, ~); a position left to the routine asks
// for the scatter of ten.
CEffect* hit_thrust(const blunt_args& a)
{
  const float s = a.number(1, a.block().scale);
  const D3DXVECTOR3 d = efEffect::heading_of(a.block().mirror);
  // The test looks at how the position was given, not at its value; point(0) supplies the centre
  // either way. The scatter takes no delay, so argument 2 is read just for the single thrust.
  if (a.is(0, type::derived))
    efEffect::spawn_hit_thrust_scatter(a.point(0), s, d);
  else
    efEffect::spawn_hit_thrust(a.point(0), s, d, a.number(2, 0.0f));
  return nullptr;
}

// (position, scale, angle, ~)
CEffect* hit_thrust_at_angle(const blunt_args& a)
{
  // Argument 2 is an angle here, while in hit_thrust() it is a delay; the delay is fixed at zero.
  efEffect::spawn_hit_thrust(a.point(0), a.number(1, a.block().scale),
                             efEffect::heading_of(a.number(2, a.block().mirror)), 0.0);
  return nullptr;
}

CEffect* hit_thrust_blue_at_angle(const blunt_args& a)
{
  efEffect::spawn_hit_thrust_blue(a.point(0), a.number(1, a.block().scale),
                                  efEffect::heading_of(a.number(2, a.block().mirror)));
  return nullptr;
}

// Differs from the builder above in its direction: it uses the request's full vector, which can
// point up or down, and reads no angle from the call.
CEffect* hit_thrust_blue(const blunt_args& a)
{
  efEffect::spawn_hit_thrust_blue(a.point(0), a.number(1, a.block().scale), a.vector());
  return nullptr;
}

// (position, RGB, size)
CEffect* spark_streak_burst(const blunt_args& a)
{
  efEffect::spawn_spark_streak_burst(a.point(0), a.colour_or_number(1, 0u), a.number(2, a.block().scale));
  return nullptr;
}

// Position aside, the row is shaped by the block alone: its scale and its mirror value.
CEffect* ice_needles(const blunt_args& a)
{
  efEffect::spawn_ice_needle_row(a.point(0), a.block().scale, a.block().mirror);
  return nullptr;
}

// (position, size, ~, variant), along the request's heading; the spark
// volleys' thrusts (ids 137 and 144) run along x, signed by the direction
// value.
CEffect* hit_thrust2(const blunt_args& a)
{
  const int id = a.block().id;
  // The two ids are tested on the request, not on the call's name, so the same table entry serves
  // both kinds of direction.
  const D3DXVECTOR3 d =
      id == 137 || id == 144 ? efEffect::thrust_along_x(a.block().mirror) : efEffect::heading_of(a.block().mirror);
  return new efEffect::CHitThrust2(a.point(0), d, a.flag(3), a.number(1, 0.5f * a.block().scale));
}

// (position, size, angle, ~)
CEffect* stone_blast(const blunt_args& a)
{
  efEffect::spawn_stone_blast(a.point(0), a.number(1, a.block().scale), a.number(2, a.block().mirror));
  return nullptr;
}

// (position, spread, ~, colour), sprayed along the request's heading.
CEffect* bubble_poison(const blunt_args& a)
{
  return new efEffect::CBubblePoison(a.point(0), efEffect::heading_of(a.block().mirror), a.colour_or_number(3, 0u),
                                     a.number(1, a.block().scale));
}

// For routines that read the request block themselves; nothing from the call's argument list
// reaches them.
template <void (*Spawn)(const EffectSpawnParam&)>
CEffect* of_block(const blunt_args& a)
{
  Spawn(a.block());
  return nullptr;
}

// The counterpart for routines that hand back an effect. It must be passed on, because the
// receiver is the one who enters it. The two templates cannot be mixed up: a routine with the
// wrong return type does not compile.
template <CEffect* (*Spawn)(const EffectSpawnParam&)>
CEffect* of_block_returning(const blunt_args& a)
{
  return Spawn(a.block());
}

// (position, angle, size, lifetime, start time)
CEffect* flare_burst(const blunt_args& a)
{
  // The constructor's order differs from the call's: lifetime (3) and start time (4) come before
  // angle (1) and size (2). Without a lifetime the flare lasts 0.6 s. The flare does not enter
  // itself, so whoever takes the result must enter or delete it.
  return new efEffect::CFlareBurst(a.point(0), a.number(3, 0.6f), a.number(4, float(a.block().start_time)),
                                   a.number(1, a.block().mirror), a.number(2, a.block().scale));
}

// (position, texture, size, height)
CEffect* ring_stack(const blunt_args& a)
{
  // The c_str() pointer is sure to hold just until this call returns, so the name must be copied
  // by whatever needs it longer. The default height of 9 equals the column height used by the ring
  // pillars; change them together.
  efEffect::spawn_ring_stack(a.point(0), a.text(1, u"s_ring0").c_str(), a.number(2, a.block().scale),
                             a.number(3, 9.0f));
  return nullptr;
}

// (position, size, height, mote size, ~): one mote a step up the column.
CEffect* pillar_motes(const blunt_args& a)
{
  // Makes ten motes in all, over 0.45 s, in a column of height 9 and with a mote size of a sixth
  // of the size.
  efEffect::spawn_pillar_motes(a.point(0), a.number(1, a.block().scale), 1);
  return nullptr;
}

// (position, scale, delay)
CEffect* pillar_burst(const blunt_args& a)
{
  efEffect::spawn_pillar_burst(a.point(0), a.number(1, a.block().scale), a.number(2, 0.0f));
  return nullptr;
}

// (position, scale, angle)
CEffect* thunder_thrust(const blunt_args& a)
{
  efEffect::spawn_thunder_thrust(a.point(0), a.number(1, a.block().scale), a.number(2, a.block().mirror));
  return nullptr;
}

// (position, big, scale)
CEffect* concentrate_hit(const blunt_args& a)
{
  // The flag comes before the scale in the call, so the scale is at index 2 and at_scale() would
  // not fit.
  efEffect::spawn_concentrate_hit(a.point(0), a.flag(1), a.number(2, a.block().scale));
  return nullptr;
}

// The name is a view and not a copy, so it must refer to text that outlives the table, as string
// literals do.
struct entry {
  std::string_view name;
  builder build;
};

// Names are compared whole and with case, so "spawn_effect_234" and "spawn_effect_234b" are
// separate entries. The search stops at the first match: a second entry with the same name would
// never be reached. Order matters for nothing else.
constexpr entry kBlunts[] = {
    {"CWaveImpact", wave_impact},
    {"CDownHitEx", down_hit},
    {"CUpperHitEx", upper_hit},
    {"CUpperHitEx2", upper_hit2},
    {"CSkillHit10", thrust_circle},
    {"spawn_effect_180", at_scale<efEffect::spawn_stamp_burst>},
    {"spawn_effect_181", skill_hit10},
    {"spawn_effect_224", at_scale<efEffect::spawn_skill_hit10_ring>},
    {"spawn_effect_433", at_scale<efEffect::spawn_skill_hit10_rows>},
    {"CHitThrust3", hit_thrust3},
    {"spawn_effect_090", hit_thrust},
    {"spawn_effect_189", hit_thrust_at_angle},
    {"spawn_effect_191", hit_thrust_blue_at_angle},
    {"spawn_effect_666", hit_thrust_blue},
    {"spawn_effect_255", spark_streak_burst},
    {"CIceNeedle2", ice_needles},
    {"CHitThrust2", hit_thrust2},
    {"spawn_effect_062", stone_blast},
    {"CBubblePoison", bubble_poison},
    {"spawn_effect_130", of_block<efEffect::spawn_impact_sparks>},
    {"spawn_effect_132", of_block<efEffect::spawn_impact_sparks_wide>},
    {"spawn_effect_134", of_block<efEffect::spawn_stone_burst>},
    {"spawn_effect_135", of_block<efEffect::spawn_smoke_trail_sparks>},
    {"spawn_effect_136", of_block_returning<efEffect::spawn_smoke_trail_hit>},
    {"spawn_effect_137", of_block<efEffect::spawn_spark_volley>},
    {"spawn_effect_138", of_block_returning<efEffect::spawn_ice_thrust>},
    {"spawn_effect_141", of_block<efEffect::spawn_light_pillars>},
    {"spawn_effect_151", of_block<efEffect::spawn_thunder_impact>},
    {"CFlareBurst", flare_burst},
    {"spawn_effect_555", at_scale<efEffect::spawn_ground_smash>},
    {"spawn_effect_633", at_scale<efEffect::spawn_quake_rings>},
    {"spawn_effect_188", at_scale<efEffect::spawn_flaring_rotate_blow>},
    {"spawn_effect_234", ring_stack},
    {"spawn_effect_234b", pillar_motes},
    {"spawn_effect_235", at_scale<efEffect::spawn_ring_pillar>},
    {"spawn_effect_236", at_scale<efEffect::spawn_ring_pillar_five>},
    {"spawn_effect_715", pillar_burst},
    {"spawn_effect_186", at_scale<efEffect::spawn_shear_hit>},
    {"spawn_effect_465", at_scale<efEffect::spawn_shear_hit_green>},
    {"spawn_effect_187", concentrate_hit},
    {"spawn_effect_233", thunder_thrust},
};

}  // namespace

// Returns false and leaves `out` untouched when the name is not in the table, so the caller can
// try elsewhere. True means that the builder ran, even if out.effect is null.
bool build_blunt_call(const catalogue_call& call, catalogue_result& out)
{
  const auto* found =
      std::find_if(std::begin(kBlunts), std::end(kBlunts), [&](const entry& e) { return e.name == call.name; });
  if (found == std::end(kBlunts)) return false;
  // Assigns the whole result, so other fields left in `out` from before go back to their defaults.
  // The temporary blunt_args lasts until the builder returns; a builder must not keep a reference
  // to it.
  out = {.effect = found->build(blunt_args(call))};
  return true;
}

}  // namespace tobiro::effects
