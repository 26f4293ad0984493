#include "effects/catalogue/auras_marks/aura_calls.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "effects/catalogue/auras_marks/aura_sparks.h"
#include "effects/catalogue/common/catalogue_args.h"
#include "effects/catalogue/auras_marks/magic_circles.h"
#include "effects/catalogue/auras_marks/chant_auras.h"
#include "effects/catalogue/auras_marks/element_rows.h"
#include "effects/catalogue/auras_marks/magic_squares.h"
#include "effects/catalogue/common/rising_balls.h"
#include "effects/catalogue/auras_marks/status_marks.h"
#include "effects/spawn_point.h"

namespace tobiro::effects {
namespace {

using type = catalogue_arg::type;

// The aura calls check a call's shape before reading it, so they read each
// argument as it stands, without fallbacks.
class args_of : public catalogue_args {
 public:
  using catalogue_args::catalogue_args;

  bool valued(std::size_t i) const { return is(i, type::number) || is(i, type::colour); }
  // A colour reads as its value; any other argument as its stored number.
  float raw_number(std::size_t i) const
  {
    const catalogue_arg& a = call().args[i];
    return a.kind == type::colour ? float(a.colour) : a.number;
  }
  uint32_t raw_colour(std::size_t i) const
  {
    const catalogue_arg& a = call().args[i];
    return a.kind == type::colour ? a.colour : uint32_t(a.number);
  }
  // A number that becomes an index or a type: truncated, NaN 0.
  int whole(std::size_t i) const
  {
    const float v = raw_number(i);
    if (!(std::fabs(v) < 2147483648.0f)) return 0;
    return int(v);
  }
  // A point followed by `count` - 1 values.
  bool shaped(std::size_t count) const
  {
    if (size() != count || !is(0, type::point)) return false;
    for (std::size_t i = 1; i < count; ++i)
      if (!valued(i)) return false;
    return true;
  }
};

bool refuse(const catalogue_call& call) { return refuse_call("aura calls", call); }

using position_size_fn = void (*)(const D3DXVECTOR3&, float);

struct position_size_routine {
  std::string_view name;
  position_size_fn spawn;
};

constexpr position_size_routine kPositionSize[] = {
    {"spawn_effect_500", efEffect::spawn_status_mark_dark},    {"spawn_effect_501", efEffect::spawn_status_mark_olive},
    {"spawn_effect_504", efEffect::spawn_status_mark_rainbow}, {"spawn_effect_415", efEffect::spawn_twin_magic_circles},
    {"spawn_effect_423", efEffect::spawn_burst_circle},        {"spawn_effect_581", efEffect::spawn_ring_blink},
};

using spark_ring_fn = CBillboard* (*)(const D3DXVECTOR3&, float, float);

struct spark_ring_routine {
  std::string_view name;
  spark_ring_fn spawn;
};

// (position, radius, size)
constexpr spark_ring_routine kSparkRings[] = {
    {"spawn_effect_570", efEffect::spawn_red_aura_sparks},
    {"spawn_effect_571", efEffect::spawn_smoke_aura_sparks},
    {"spawn_effect_572", efEffect::spawn_watery_aura_sparks},
    {"spawn_effect_573", efEffect::spawn_blue_smoke_aura_sparks},
};

// The classes: what they build, or false for a name that is not theirs.
bool build_class(const catalogue_call& call, const args_of& a, catalogue_result& result)
{
  if (call.name == "CMagicSquare") {
    // CMagicSquare(position, size, colour, spin, ~, duration)
    if (a.size() != 6 || !a.is(0, type::point)) return refuse(call);
    result.effect = new efEffect::CMagicSquare(a.stored_point(0), a.raw_colour(2), a.raw_number(3), a.raw_number(5),
                                               a.raw_number(1));
  } else if (call.name == "CSkill") {
    // CSkill(position, size, height, colour, ~, speed)
    if (a.size() != 6 || !a.is(0, type::point)) return refuse(call);
    result.effect =
        new efEffect::CSkill(a.stored_point(0), a.raw_colour(3), a.raw_number(1), a.raw_number(2), a.raw_number(5));
  } else if (call.name == "CCombo") {
    // CCombo(position, size, colour 1, colour 2, sound, kind)
    if (!a.shaped(6)) return refuse(call);
    result.effect = new efEffect::CCombo(a.stored_point(0), a.raw_colour(2), a.raw_colour(3), a.raw_number(4) != 0.0f,
                                         a.whole(5), a.raw_number(1));
  } else if (call.name == "CAria") {
    // CAria(size, ~, ~, A, B, C, lifetime), 4 above the request's position.
    if (call.block == nullptr || a.size() != 7) return refuse(call);
    const float3& p = call.block->position;
    result.effect = new efEffect::CAria(D3DXVECTOR3(p.x, p.y + 4.0f, p.z), a.raw_colour(3), a.raw_colour(4),
                                        a.raw_colour(5), a.raw_number(6), a.raw_number(0));
  } else if (call.name == "CResonance") {
    if (call.block == nullptr) return refuse(call);
    const float3& p = call.block->position;
    result.effect = new efEffect::CResonance(point_of(p), call.block->scale);
  } else {
    return false;
  }
  return true;
}

// The routines: true when the call was one of theirs and was built.
bool build_routine(const catalogue_call& call, const args_of& a, catalogue_result& result)
{
  for (const position_size_routine& r : kPositionSize) {
    if (call.name != r.name) continue;
    if (!a.shaped(2)) return refuse(call);
    r.spawn(a.stored_point(0), a.raw_number(1));
    return true;
  }
  for (const spark_ring_routine& r : kSparkRings) {
    if (call.name != r.name) continue;
    if (!a.shaped(3)) return refuse(call);
    r.spawn(a.stored_point(0), a.raw_number(1), a.raw_number(2));
    return true;
  }
  if (call.name == "spawn_effect_574") {
    // (position, colour index, radius, size); the index is held to the
    // table's eight colours.
    if (!a.shaped(4)) return refuse(call);
    const int index = std::clamp(a.whole(1), 0, efEffect::kPulseAuraColours - 1);
    efEffect::spawn_pulse_aura_sparks(a.stored_point(0), a.raw_number(2), a.raw_number(3), index);
    return true;
  }
  if (call.name == "spawn_effect_701") {
    // (position, element, radius, size)
    if (!a.shaped(4)) return refuse(call);
    efEffect::spawn_element_aura_sparks(a.stored_point(0), a.raw_number(2), a.raw_number(3), a.whole(1));
    return true;
  }
  if (call.name == "spawn_effect_493") {
    // (position, smoke colour, lift, size, bubble colour, bubble kind[, block])
    if (!a.shaped(6) && !(a.size() == 7 && a.is(6, type::block) && a.is(0, type::point))) return refuse(call);
    efEffect::spawn_status_mark_balls(a.stored_point(0), a.raw_colour(1), a.raw_number(2), a.raw_number(3),
                                      a.raw_colour(4), a.whole(5));
    return true;
  }
  if (call.name == "spawn_rising_balls") {
    // (position, colour, radius, kind, delay)
    if (!a.shaped(5)) return refuse(call);
    efEffect::spawn_rising_balls(a.stored_point(0), a.raw_colour(1), a.raw_number(2), a.whole(3), a.raw_number(4));
    return true;
  }
  if (call.name == "spawn_effect_612") {
    // (position, element, size, level); an element without a strike makes
    // nothing.
    if (!a.shaped(4)) return refuse(call);
    efEffect::spawn_element_row(a.stored_point(0), a.whole(1), a.raw_number(2), a.whole(3));
    return true;
  }
  if (call.name == "spawn_effect_586") {
    // (position, size, delay)
    if (!a.shaped(3)) return refuse(call);
    efEffect::spawn_resonance_hit(a.stored_point(0), a.raw_number(1), a.raw_number(2));
    return true;
  }
  if (call.name == "spawn_effect_129") {
    if (call.block == nullptr) return refuse(call);
    result.effect = efEffect::spawn_aria_by_type(*call.block);
    return true;
  }
  if (call.name == "spawn_effect_664") {
    // (position, type, size, lifetime)
    if (!a.shaped(4)) return refuse(call);
    result.effect = efEffect::make_aria(a.stored_point(0), a.whole(1), a.raw_number(2), a.raw_number(3));
    return true;
  }
  return false;
}

}  // namespace

bool build_aura_call(const catalogue_call& call, catalogue_result& result)
{
  const args_of a(call);
  result = {};
  return build_class(call, a, result) || build_routine(call, a, result);
}

}  // namespace tobiro::effects
