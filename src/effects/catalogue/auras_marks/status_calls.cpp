/*
 * Looks a catalogue call up by name in a fixed table and runs the builder of the matching row,
 * which reads the arguments, fills in defaults and starts the effect. build_status_call is the way
 * in: it checks that the call carries the point or the request its row needs, and only then lets
 * the builder read it. The builders return nothing, so what they start is not handed to the caller
 * and a successful call leaves an emptied result.
 */
#include "effects/catalogue/auras_marks/status_calls.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "effects/catalogue/common/catalogue_args.h"
#include "effects/catalogue/auras_marks/cure_bad_status.h"
#include "effects/catalogue/auras_marks/curse_rain.h"
#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/auras_marks/fortune.h"
#include "effects/catalogue/auras_marks/poison_effects.h"
#include "effects/catalogue/auras_marks/status_fall_effects.h"
#include "effects/catalogue/auras_marks/whirlwind.h"
#include "effects/effect_random.h"
#include "effects/effect_sounds.h"

using efEffect::clamp_count;

namespace tobiro::effects {
namespace {

using type = catalogue_arg::type;
using builder = void (*)(const catalogue_args&);

// The most bubbles one field is given: more only pile up on one another.
constexpr int kMaxBubbles = 4096;

// Wraps a spawner of (position, scale) in the builder signature at compile time, so that the table
// can hold plain function pointers. Argument 1 takes precedence over the call's own scale.
template <void (*spawn)(const D3DXVECTOR3&, float)>
void at_scale(const catalogue_args& a)
{
  spawn(a.point(0), a.number_or_colour(1, a.scale()));
}

void whirlwind(const catalogue_args& a)
{
  // Read first because the default height below depends on the size in use, not on the call's
  // scale: a size of 2 gives 1.1 * 2 + 3.3 = 5.5.
  const float size = a.number_or_colour(1, a.scale());
  efEffect::spawn_whirlwind(a.point(0), size, a.number_or_colour(2, 1.1f * size + 3.3f), a.number_or_colour(3, 0.0f));
}

void bubble_field(const catalogue_args& a)
{
  // Without a count, sixty bubbles at one every 0.02 s take about 1.2 s to fill the disc.
  efEffect::spawn_bubble_field(a.point(0), a.colour_or_number(1, 0xA0C86496u), a.number_or_colour(2, a.scale()),
                               clamp_count(a.number_or_colour(3, 60.0f), kMaxBubbles));
}

void bat_poison(const catalogue_args& a)
{
  // The default size is a third of the scale, so a scale of 3 gives 1. The bubble kind is capped
  // at the last layer index, one below kEffectLayerCount.
  new efEffect::CBatPoison(a.point(0), a.number_or_colour(1, a.scale() / 3.0f), a.number_or_colour(2, 0.6f),
                           a.colour_or_number(3, 0xA032C832u), a.colour_or_number(4, 0x7832C832u),
                           clamp_count(a.number_or_colour(5, 5.0f), kEffectLayerCount - 1));
}

void fail_item(const catalogue_args& a)
{
  new efEffect::CBatFailItem(a.point(0), a.number_or_colour(1, a.scale() / 3.0f), a.number_or_colour(2, 0.8f),
                             a.colour_or_number(3, 0xA0B4B4B4u));
}

void blind(const catalogue_args& a) { new efEffect::CBatBlind(a.position(), a.scale(), 0xA0C86432u); }

void downer(const catalogue_args& a)
{
  // The default drop height and radius are the ones the spawn_downer functions pass: 3 and the
  // scale plus 1.
  new efEffect::CDowner(a.point(0), a.number_or_colour(1, 3.0f), a.number_or_colour(2, a.scale() + 1.0f),
                        a.colour_or_number(3, 0xC8969632u));
}

// The rain and the splashes of its drops: eighty splash sounds spread over
// the two seconds in which the drops land.
void curse_rain(const catalogue_args& a)
{
  new efEffect::CCurseRain(a.position(), a.scale());
  // Each round queues one of either sound with its own random delay, so the two seldom coincide.
  // With effect_frand between 0 and 1 the delays run from 0.75 to 2.75 s.
  for (int i = 0; i < 40; ++i) {
    tobiro::effects::play_se(u"ef703", 100, 0.75 + 2.0 * effect_frand());
    tobiro::effects::play_se(u"ef704", 100, 0.75 + 2.0 * effect_frand());
  }
}

// The flag must agree with what the builder reads: blind and curse_rain take a.position() from the
// request, the other builders a.point(0). A wrong flag would let a builder run without the input
// it needs.
struct entry {
  std::string_view name;
  builder build;
  bool from_request;  // built from the request rather than a point
};

constexpr entry kStatus[] = {
    {"spawn_effect_028", at_scale<efEffect::spawn_cure_rain>, false},
    {"spawn_effect_029", at_scale<efEffect::spawn_poison_cloud>, false},
    {"spawn_effect_030", at_scale<efEffect::spawn_poison_cloud_rising>, false},
    {"spawn_effect_031", at_scale<efEffect::spawn_poison_bubble_field>, false},
    {"spawn_effect_032", at_scale<efEffect::spawn_poison_cloud_large>, false},
    {"spawn_effect_035", whirlwind, false},
    {"spawn_effect_039", at_scale<efEffect::spawn_downer_red>, false},
    {"spawn_effect_040", at_scale<efEffect::spawn_downer_orange>, false},
    {"spawn_effect_363", bubble_field, false},
    {"spawn_effect_391", at_scale<efEffect::spawn_downer_crosses>, false},
    {"spawn_effect_395", at_scale<efEffect::spawn_poison_strike>, false},
    {"spawn_effect_590", at_scale<efEffect::spawn_cross_burst>, false},
    {"spawn_effect_728", at_scale<efEffect::spawn_fortune>, false},
    {"CBatPoison", bat_poison, false},
    {"CBatFailItem", fail_item, false},
    {"CDowner", downer, false},
    {"CBatBlind", blind, true},
    {"CCurseRain", curse_rain, true},
};

}  // namespace

bool build_status_call(const catalogue_call& call, catalogue_result& result)
{
  const auto* found =
      std::find_if(std::begin(kStatus), std::end(kStatus), [&](const entry& e) { return e.name == call.name; });
  // An unknown name is answered without a log line and with the result untouched, unlike a known
  // name with the wrong start, which goes through refuse_call.
  if (found == std::end(kStatus)) return false;
  const catalogue_args args(call);
  // True means refuse. CBatBlind is refused without a request block, CDowner when its first
  // argument is not a point. This has to come before the builder runs, since the builders read
  // that input unchecked.
  if (found->from_request ? call.block == nullptr : !args.is(0, type::point)) {
    return refuse_call("status calls", call);
  }
  result = {};
  found->build(args);
  return true;
}

}  // namespace tobiro::effects
