/*
 * Turns a named catalogue call into a running effect. The name picks a branch, the branch checks
 * the number and kinds of the arguments, and only then are they converted and passed on, often in
 * another order than the call lists them. Class names hand their new object back through
 * `result.effect`, while the spawn names start their effect directly and leave `result` as it was
 * reset. A known name with unfit arguments goes through `refuse`; an unknown name just returns
 * false.
 */
#include "effects/catalogue/healing_nature/heal_calls.h"

#include <cmath>

#include "effects/catalogue/auras_marks/cure_bad_status.h"
#include "effects/catalogue/common/catalogue_args.h"
#include "effects/catalogue/healing_nature/charge_glow.h"
#include "effects/catalogue/healing_nature/heal_effects.h"
#include "effects/catalogue/healing_nature/magic_flash.h"
#include "effects/catalogue/common/revival.h"
#include "effects/catalogue/healing_nature/wind_pillar.h"
#include "effects/spawn_point.h"

namespace tobiro::effects {
namespace {

using type = catalogue_arg::type;

bool valued(const catalogue_arg& a) { return a.kind == type::number || a.kind == type::colour; }
// A colour read as a number gives its packed value, so 0x00000010 becomes 16.0.
float number(const catalogue_arg& a) { return a.kind == type::colour ? float(a.colour) : a.number; }
uint32_t colour(const catalogue_arg& a) { return a.kind == type::colour ? a.colour : uint32_t(a.number); }
D3DXVECTOR3 point(const catalogue_arg& a) { return point_of(a.point); }

// A count from a float: truncated, NaN and values past the int range 0.
int whole(const catalogue_arg& a)
{
  const float v = number(a);
  // Written as a negated "less than" so that NaN, which fails every comparison, also lands here.
  // Past this line the cast is defined: 3.9 gives 3 and -3.9 gives -3.
  if (!(std::fabs(v) < 2147483648.0f)) return 0;
  return int(v);
}

bool refuse(const catalogue_call& call) { return refuse_call("heal calls", call); }

}  // namespace

bool build_heal_call(const catalogue_call& call, catalogue_result& result)
{
  const auto& a = call.args;
  // Clears what an earlier call may have left, so the spawn branches and the failing exits do not
  // hand back an old effect.
  result = {};
  // The two "~" slots count towards the eight but may be of any kind, because nothing reads them.
  if (call.name == "CHeal") {
    // CHeal(position, radius unit, size, colour, ~, waves, burst, ~)
    if (a.size() != 8 || a[0].kind != type::point || !valued(a[1]) || !valued(a[2]) || !valued(a[3]) || !valued(a[5]) ||
        !valued(a[6]))
      return refuse(call);
    // The constructor takes colour, waves and burst before the radius unit and size, so the
    // indices run out of order. Any burst value other than 0 turns the burst on.
    result.effect =
        new efEffect::CHeal(point(a[0]), colour(a[3]), whole(a[5]), number(a[6]) != 0.0f, number(a[1]), number(a[2]));
  } else if (call.name == "CSimpleHeal") {
    // This one reads its position and scale from the block and ignores the arguments, so the block
    // must be there before it is dereferenced.
    if (call.block == nullptr) return refuse(call);
    const float3& p = call.block->position;
    result.effect = new efEffect::CSimpleHeal(point_of(p), call.block->scale);
  } else if (call.name == "CEffectEnchant") {
    // CEffectEnchant(position, size, colour)
    if (a.size() != 3 || a[0].kind != type::point || !valued(a[1]) || !valued(a[2])) return refuse(call);
    result.effect = new efEffect::CEffectEnchant(point(a[0]), colour(a[2]), number(a[1]));
  } else if (call.name == "CCureBadStatus") {
    // CCureBadStatus(position, size, colour)
    if (a.size() != 3 || a[0].kind != type::point || !valued(a[1]) || !valued(a[2])) return refuse(call);
    result.effect = new efEffect::CCureBadStatus(point(a[0]), number(a[1]), colour(a[2]), 1.0f);
  } else if (call.name == "CRevival") {
    // CRevival(position, size, bursts, flash size, light)
    if (a.size() != 5 || a[0].kind != type::point || !valued(a[1]) || !valued(a[2]) || !valued(a[3]) || !valued(a[4]))
      return refuse(call);
    result.effect = new efEffect::CRevival(point(a[0]), number(a[1]), whole(a[2]), number(a[3]), number(a[4]) != 0.0f);
  } else if (call.name == "spawn_effect_177") {
    // spawn_magic_flash(position, colour, size)
    if (a.size() != 3 || a[0].kind != type::point || !valued(a[1]) || !valued(a[2])) return refuse(call);
    efEffect::spawn_magic_flash(point(a[0]), colour(a[1]), number(a[2]));
  } else if (call.name == "spawn_effect_407") {
    // spawn_charge_glow(position, type)
    if (a.size() != 2 || a[0].kind != type::point || !valued(a[1])) return refuse(call);
    efEffect::spawn_charge_glow(point(a[0]), whole(a[1]));
  } else if (call.name == "spawn_effect_689b") {
    // spawn_enchant_spark(position, colour, radius, size)
    if (a.size() != 4 || a[0].kind != type::point || !valued(a[1]) || !valued(a[2]) || !valued(a[3]))
      return refuse(call);
    // Radius and size are separate here, whereas the enchant aura passes its one size for both.
    efEffect::spawn_enchant_spark(point(a[0]), colour(a[1]), number(a[2]), number(a[3]));
  } else if (call.name == "spawn_effect_027" || call.name == "spawn_effect_421") {
    // (position, size)
    if (a.size() != 2 || a[0].kind != type::point || !valued(a[1])) return refuse(call);
    // Both names take the same two arguments, so one check above serves them and only the target
    // differs.
    if (call.name == "spawn_effect_027")
      efEffect::spawn_cure_sparkles(point(a[0]), number(a[1]));
    else
      efEffect::spawn_wind_pillar(point(a[0]), number(a[1]));
  } else {
    return false;
  }
  // Reached by the spawn branches too, so true does not imply that `result.effect` was set.
  return true;
}

}  // namespace tobiro::effects
