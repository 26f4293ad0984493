/*
 * Answers a recipe's catalogue call by finding its name in a table and running the builder kept
 * beside it. The builder reads the call's arguments by position, supplies a default for numbers
 * and colours, and passes them on in the order the class or spawn routine expects. Builders for
 * the classes and the ring waves return the new effect; the others let the routine spawn its own
 * parts and return null. Two things carry over between calls: colours that a typed table hands to
 * later calls, and the repeat count behind staggered typed hits. The order in which a recipe makes
 * its calls therefore matters.
 */
#include "effects/catalogue/catalogue_calls.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "effects/catalogue/common/catalogue_args.h"
#include "effects/catalogue/common/colour_handover.h"
#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/gathering_rays.h"
#include "effects/catalogue/common/hit_composites.h"
#include "effects/catalogue/common/particle_bursts.h"
#include "effects/catalogue/common/smoke_explosions.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/effect_model.h"

using efEffect::clamp_count;
using efEffect::set_delay;
using efEffect::spawn_ball_burst;
using efEffect::spawn_ball_streaks;
using efEffect::spawn_billboard;
using efEffect::spawn_fire_explosion;
using efEffect::spawn_ground_streaks;
using efEffect::spawn_hit_flash;
using efEffect::spawn_hit_streaks;
using efEffect::spawn_hit_streaks_n;
using efEffect::spawn_impact_rings;
using efEffect::spawn_primitive;
using efEffect::spawn_ring_wave;
using efEffect::spawn_ring_wave_tinted;
using efEffect::spawn_shine;
using efEffect::spawn_spark_burst;

namespace tobiro::effects {
namespace {

using type = catalogue_arg::type;

// Argument reader that adds two rules to the base class: a colour may come from an earlier call,
// and a count is limited.
class call_args : public catalogue_args {
 public:
  using catalogue_args::catalogue_args;

  // A colour the recipe leaves to the routine is the one an earlier call
  // handed to this part of the hit.
  uint32_t handed(std::size_t i, colour_part part, uint32_t fallback) const
  {
    // The hand-over is consulted just for a derived argument, so a colour written in the recipe
    // wins over one an earlier call left. The typed table call has to run first, or there is no
    // colour of this hit to take.
    return is(i, type::derived) ? take_handed_colour(part, fallback) : colour(i, fallback);
  }
  int count(std::size_t i, int fallback) const
  {
    // Numbers from the recipe are limited to 4096, so a bad value cannot ask for an enormous
    // number of parts. The fallback is returned as it is. Kinds, draw groups and typed-table types
    // are read through here too and share the limit.
    return is(i, type::number) ? clamp_count(call().args[i].number, 4096) : fallback;
  }
};

using builder = CEffect* (*)(const call_args&);

CEffect* explode(const call_args& a)
{
  // Flags arrive as numbers, and anything but 0 counts as true. The new effect is handed to the
  // caller through the result, so nothing here keeps or deletes it.
  return new efEffect::CExplode(a.point(0), {.size = a.number(1, 1.0f),
                                             .start_radius = a.number(2, 0.0f),
                                             .end_radius = a.number(3, 1.0f),
                                             .sphere = a.number(4, 0.0f) != 0.0f,
                                             .argb = a.colour(5, 0x8CC85032u),
                                             .draw_group = uint32_t(a.count(6, 1)),
                                             .depth_test = a.number(7, 0.0f) != 0.0f,
                                             .duration = a.number(8, 0.5f)});
}

// CConcentrate(position, length, width, colour, ~, kind, ...): the charge-up
// rays for the usual 0.15 s, one every 5 ms.
CEffect* concentrate(const call_args& a)
{
  // The constructor takes its values in another order than the recipe: colour, kind, duration and
  // interval come before length and width. With the defaults, 0.15 / 0.005 gives about 30 rays.
  return new efEffect::CConcentrate(a.point(0), a.colour(3, 0x786464C8u), a.count(5, 5), a.number(4, 0.15f),
                                    a.number(6, 0.005f), a.number(1, 40.0f * a.scale()), a.number(2, 0.2f));
}

// Just the position and argument 4 are used; whatever the recipe puts in places 1 to 3 has no
// effect here.
CEffect* smoke_ball(const call_args& a) { return new efEffect::CSmokeBall(a.point(0), a.number(4, 1.0f)); }

CEffect* fire_explosion(const call_args& a)
{
  spawn_fire_explosion(a.point(0), a.colour(1, 0xC8C85032u), a.number(2, 4.0f));
  return nullptr;
}

// Adapter for composites that take a position and a size. The routine is a template argument
// rather than a captured value, so each instantiation is a plain function that fits the builder
// pointer in the table.
template <void (*Composite)(const D3DXVECTOR3&, float)>
CEffect* at_scale(const call_args& a)
{
  // Without a size argument the composite takes the scale of the call itself.
  Composite(a.point(0), a.number(1, a.scale()));
  return nullptr;
}

// The same adapter for composites with a third float, which is 0 when the recipe leaves it out.
template <void (*Composite)(const D3DXVECTOR3&, float, float)>
CEffect* rolled(const call_args& a)
{
  Composite(a.point(0), a.number(1, a.scale()), a.number(2, 0.0f));
  return nullptr;
}

// Written out by hand because this routine takes three floats after the position, which neither
// adapter template accepts.
CEffect* orange_streaks(const call_args& a)
{
  efEffect::spawn_flash_hit_orange_streaks(a.point(0), a.number(1, a.scale()), a.number(2, 0.0f), a.number(3, 0.0f));
  return nullptr;
}

// Reads no arguments: the routine gets the call's whole block and works from that.
CEffect* typed_burst(const call_args& a)
{
  efEffect::spawn_typed_burst(a.block());
  return nullptr;
}

CEffect* typed_hit_sound(const call_args& a)
{
  efEffect::spawn_typed_hit_sound(a.block());
  return nullptr;
}

// The first hit of a run names its delay; each repeat after it follows
// 0.1 s later, in step with its staggered sound.
CEffect* typed_hit(const call_args& a)
{
  // Static, so the count survives from one call to the next. A call with a number in place 1
  // starts a new run at 0; a call without one adds a step. A run opened with delay 0 and followed
  // by two repeats gets 0, 0.1 and 0.2 s.
  static int repeats = 0;
  repeats = a.is(1, type::number) ? 0 : repeats + 1;
  efEffect::spawn_typed_hit(a.block(), a.is(1, type::number) ? a.number(1, 0.0f) : 0.1 * repeats);
  return nullptr;
}

// (position, texture, lifetime, size, colour, kind, start delay)
CEffect* billboard(const call_args& a)
{
  CBillboard* made = spawn_billboard(a.text(1).c_str(), a.point(0), a.number(2, 0.4f), a.number(3, 1.0f),
                                     a.colour(4, 0xFFFFFFFFu), a.count(5, 5));
  // The spawn can yield null, hence the test before the delay is set. Without a number in place 6
  // the billboard keeps the start time it was spawned with.
  if (made && a.is(6, type::number)) set_delay(*made, a.number(6, 0.0f));
  return nullptr;
}

CEffect* primitive(const call_args& a)
{
  spawn_primitive(a.text(1).c_str(), a.point(0), a.number(2, 0.4f), a.number(3, a.scale()), a.colour(4, 0xFFFFFFFFu),
                  nullptr);
  return nullptr;
}

CEffect* shine(const call_args& a)
{
  spawn_shine(a.point(0), a.colour(1, 0xC86432u), a.number(2, a.scale()), a.colour(3, 0x00C83232u), a.number(4, 0.2f),
              a.number(5, 0.0f));
  return nullptr;
}

CEffect* spark_burst(const call_args& a)
{
  spawn_spark_burst(a.point(0), a.colour(1, 0xC8C86432u), a.number(2, a.scale()));
  return nullptr;
}

CEffect* ball_burst(const call_args& a)
{
  spawn_ball_burst(a.point(0), a.colour(1, 0xC8C86432u), a.number(2, a.scale()), a.number(4, 0.0f));
  return nullptr;
}

CEffect* impact_rings(const call_args& a)
{
  spawn_impact_rings(a.point(0), a.colour(1, 0xF0C85032u), a.count(3, 1), a.number(4, 1.4f), a.number(2, a.scale()),
                     a.number(5, 0.0f));
  return nullptr;
}

CEffect* hit_streaks(const call_args& a)
{
  spawn_hit_streaks(a.point(0), a.colour(1, 0xC8C86432u), a.number(2, 0.1f), a.number(3, a.scale()), a.number(5, 1.0f),
                    a.number(6, 0.0f));
  return nullptr;
}

CEffect* hit_streaks_n(const call_args& a)
{
  // The count in place 3 is passed ahead of the length in place 2. The call's scale enters just
  // the default length: at scale 2 a missing length becomes 2.4, while a length given in the
  // recipe is used unscaled.
  spawn_hit_streaks_n(a.point(0), a.handed(1, colour_part::hit_streaks, 0xF0C83232u), a.count(3, 12), a.number(4, 1.0f),
                      a.number(2, 1.2f * a.scale()), a.number(5, 0.8f), a.number(6, 0.0f));
  return nullptr;
}

CEffect* ground_streaks(const call_args& a)
{
  spawn_ground_streaks(a.point(0), a.colour(1, 0xF0C83232u), a.count(3, 12), a.number(4, 1.0f),
                       a.number(2, 1.2f * a.scale()), a.number(5, 0.8f), a.number(6, 0.0f));
  return nullptr;
}

CEffect* ball_streaks(const call_args& a)
{
  spawn_ball_streaks(a.point(0), a.handed(1, colour_part::ball_streaks, 0x8CC86432u), a.number(2, 0.15f),
                     a.number(3, a.scale()), a.count(4, 8), a.number(5, 0.6f), a.number(6, 0.0f));
  return nullptr;
}

CEffect* hit_flash(const call_args& a)
{
  // Core and glow are separate parts of the hand-over, so one can be derived while the other is
  // written in the recipe.
  spawn_hit_flash(a.point(0), a.handed(1, colour_part::flash_core, 0xA0C85032u),
                  a.handed(4, colour_part::flash_glow, 0xDCC85032u), a.number(2, a.scale()), a.number(5, 1.0f),
                  a.number(3, 0.0f), a.number(6, 0.0f) != 0.0f, a.number(7, 0.0f));
  return nullptr;
}

CEffect* ring_wave(const call_args& a)
{
  // The spawned wave is returned rather than dropped, so the caller receives it in the result, as
  // with the classes.
  return spawn_ring_wave(a.point(0), a.colour(1, 0x3C6464C8u), a.number(2, 3.0f * a.scale()), a.colour(3, 0x4664FA14u),
                         a.number(5, 1.0f), a.number(6, 0.7f));
}

CEffect* ring_wave_tinted(const call_args& a)
{
  return spawn_ring_wave_tinted(a.point(0), a.colour(1, 0x506464C8u), a.number(2, 3.0f * a.scale()),
                                a.colour(3, 0x64C85032u), a.number(5, 1.0f), a.number(6, 0.7f));
}

// The typed colour tables (type, then the places of colours A..D: ~ asks
// for the colour, 0 leaves it out) hand their colours to the calls after.
template <typed_table Table>
CEffect* typed_colours(const call_args& a)
{
  // Marks which of colours A to D are wanted. Arguments (3, ~, 0, ~, 0) give type 3 with A and C
  // set and B and D clear.
  const bool given[4] = {a.is(1, type::derived), a.is(2, type::derived), a.is(3, type::derived),
                         a.is(4, type::derived)};
  // This must come before the streak and flash calls of the same hit, since those take their
  // derived colours from it. A type that is not a number is read as 0.
  hand_over_typed_colours(Table, a.count(0, 0), given);
  return nullptr;
}

// One row of the table: the exact name a recipe uses and the function that answers it.
struct entry {
  std::string_view name;
  builder build;
};

// A new call needs a builder of the common signature and a row here. Names must stay unique,
// because the search stops at the first match and a later duplicate would never be reached.
constexpr entry kBuilders[] = {
    {"CExplode", explode},
    {"CConcentrate", concentrate},
    {"CSmokeBall", smoke_ball},
    {"spawn_billboard", billboard},
    {"spawn_primitive", primitive},
    {"spawn_shine", shine},
    {"spawn_spark_burst", spark_burst},
    {"spawn_ball_burst", ball_burst},
    {"spawn_impact_rings", impact_rings},
    {"spawn_hit_streaks", hit_streaks},
    {"spawn_hit_streaks_n", hit_streaks_n},
    {"spawn_ground_streaks", ground_streaks},
    {"spawn_ball_streaks", ball_streaks},
    {"spawn_hit_flash", hit_flash},
    {"spawn_ring_wave", ring_wave},
    {"spawn_ring_wave_tinted", ring_wave_tinted},
    {"spawn_effect_012", at_scale<efEffect::spawn_spark_impact>},
    {"spawn_effect_018", at_scale<efEffect::spawn_streak_impact>},
    {"spawn_effect_154", typed_hit},
    {"spawn_effect_160", at_scale<efEffect::spawn_spark_ring_impact>},
    {"spawn_effect_162", at_scale<efEffect::spawn_streak_shine_impact>},
    {"spawn_effect_166", rolled<efEffect::spawn_flash_hit_orange>},
    {"spawn_effect_167", orange_streaks},
    {"spawn_effect_169", rolled<efEffect::spawn_flash_hit_pink>},
    {"spawn_effect_170", rolled<efEffect::spawn_flash_hit_blue>},
    {"spawn_effect_171", rolled<efEffect::spawn_flash_hit_blue_streaks>},
    {"spawn_effect_173", at_scale<efEffect::spawn_blood_splash>},
    {"spawn_effect_174", at_scale<efEffect::spawn_blood_splash_big>},
    {"spawn_effect_290", typed_burst},
    {"spawn_effect_292", typed_colours<typed_table::hit>},
    {"spawn_effect_297", typed_colours<typed_table::flash>},
    {"spawn_effect_300", typed_colours<typed_table::glow>},
    {"spawn_effect_291", typed_hit_sound},
    {"spawn_effect_481", fire_explosion},
    {"spawn_effect_615", rolled<efEffect::spawn_cross_slash>},
};

}  // namespace

bool build_catalogue_call(const catalogue_call& call, catalogue_result& out)
{
  // The comparison is exact, including case. A linear search is enough for a table this short.
  const auto* found =
      std::find_if(std::begin(kBuilders), std::end(kBuilders), [&](const entry& e) { return e.name == call.name; });
  // An unknown name leaves `out` untouched.
  if (found == std::end(kBuilders)) return false;
  // The whole result is replaced, not just its effect. True means that a builder ran: the effect
  // may still be null, as it is for routines that spawn their own parts, so callers must not take
  // null for failure.
  out = {.effect = found->build(call_args(call))};
  return true;
}

}  // namespace tobiro::effects
