#include "effects/catalogue/healing_nature/restore_calls.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <string_view>

#include "effects/catalogue/common/catalogue_args.h"
#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/falling_petals.h"
#include "effects/catalogue/healing_nature/healing_fields.h"
#include "effects/catalogue/healing_nature/healing_spiral.h"
#include "effects/catalogue/healing_nature/last_curse.h"
#include "effects/catalogue/healing_nature/maple_leaves.h"
#include "effects/catalogue/healing_nature/thrust_cone.h"
#include "effects/catalogue/healing_nature/yinyang.h"
#include "effects/effect_random.h"
#include "foundation/random.h"

using efEffect::clamp_count;

namespace tobiro::effects {
namespace {

using type = catalogue_arg::type;
using builder = catalogue_result (*)(const catalogue_args&);

catalogue_result made(CEffect* effect) { return {.effect = effect}; }

int count_of(const catalogue_args& a, std::size_t i, int fallback)
{
  return a.is(i, type::number) ? clamp_count(a.number(i, 0.0f), 1 << 16) : fallback;
}

// (position, radius, height, size, colour, ring size, waves): the six-wave
// heals flash a ring of 3.6 times the radius at their burst, the others
// none, unless the call gives the ring's size.
catalogue_result healing(const catalogue_args& a)
{
  const float radius = a.number(1, a.scale());
  const int waves = count_of(a, 6, 0);
  const float ring = a.number(5, waves >= 6 ? 3.6f * radius : 0.0f);
  return made(new efEffect::CHealing(a.point(0), radius, a.number(2, 0.0f), a.number(3, 1.0f),
                                     a.colour_or_number(4, 0xC86464C8u), waves, ring));
}

// (position, size, colour, ring), or (raise, ~, colour, ring): the cure
// stands the raise above the request's position and is that large.
catalogue_result point_cure(const catalogue_args& a)
{
  const uint32_t colour = a.colour_or_number(2, 0xC8C86496u);
  const bool ring = a.flag(3);
  if (a.is(0, type::point))
    return made(new efEffect::CPointCure(a.point(0), a.number(1, a.scale()), colour, ring, 1.0f));
  const float raise = a.number(0, a.scale());
  return made(new efEffect::CPointCure(a.position() + D3DXVECTOR3(0.0f, raise, 0.0f), raise, colour, ring, 1.0f));
}

// (position, yaw, length, width, ~, lifetime)
catalogue_result laser(const catalogue_args& a)
{
  return made(new efEffect::CLaser(a.point(0), a.number(1, a.block().angle()), a.number(2, 200.0f),
                                   a.number(3, a.scale()), a.number(5, 2.0f)));
}

catalogue_result last_curse(const catalogue_args& a) { return made(new efEffect::CLastCurse(a.position(), a.scale())); }

catalogue_result shikigami(const catalogue_args& a)
{
  efEffect::spawn_shikigami_summon(a.point(0), a.number(1, a.scale()));
  return {};
}

// The note rises a random height above a point in front of the request;
// the request's value picks the note, a negative one a random note of the
// first twelve.
catalogue_result music_note(const catalogue_args& a)
{
  const float scale = a.scale();
  D3DXVECTOR3 d;
  random_ground_direction(d);
  const float reach = 2.0f * scale * std::sqrt(effect_r());
  const D3DXVECTOR3 at =
      a.position() + D3DXVECTOR3(reach * d.x, (1.0f + effect_r()) * scale, reach * (-std::fabs(d.z) - 0.1f));
  const float value = a.block().value();
  const int note = value < 0.0f ? random_int(0, 2147483647) % 12 : clamp_count(value, 15);
  efEffect::spawn_music_note(at, scale, note);
  return {};
}

// (petal size, texture, ~, colour, radius, count, ground, kind, three-stage,
// petal life, delay) above the request's position by twice its scale; or
// (block): the two leaf emitters of the sparkle heal.
catalogue_result sakura(const catalogue_args& a)
{
  const EffectSpawnParam& block = a.block();
  if (a.is(0, type::block)) {
    efEffect::spawn_healing_leaves(a.position(), block.scale, block.value());
    return {};
  }
  const std::u16string texture = a.text(1, u"sakura");
  const D3DXVECTOR3 at = a.is(2, type::point) ? a.point(2) : a.position() + D3DXVECTOR3(0.0f, 2.0f * block.scale, 0.0f);
  return made(new efEffect::CSakura(texture.c_str(), at, a.colour_or_number(3, 0xD2FFFFFFu), a.number(4, 10.0f),
                                    count_of(a, 5, 120), a.number(6, block.position.y), count_of(a, 7, 2), a.flag(8),
                                    a.number(9, 2.0f), std::max(0.0f, a.number(10, 0.0f)), a.number(0, 0.5f)));
}

// (position, texture, petal size, colour, radius, count, ground, kind, ~):
// the petals wait for the request's value, the blade's travel time.
catalogue_result petals(const catalogue_args& a)
{
  const std::u16string texture = a.text(1, u"sakura");
  efEffect::spawn_petals(texture.c_str(), a.point(0), a.colour_or_number(3, 0xF0643296u), a.number(4, 12.0f),
                         count_of(a, 5, 100), a.number(6, a.target().y - 5.0f), count_of(a, 7, 5), 1.5,
                         std::max(0.0f, a.number(8, a.block().value())), a.number(2, 0.4f));
  return {};
}

// (position, smoke, yaw, scale, ~)
catalogue_result thrust_cone(const catalogue_args& a)
{
  efEffect::spawn_azusa_skill7(a.point(0), a.number(2, a.block().angle()), a.number(3, a.scale()), a.flag(1));
  return {};
}

catalogue_result yinyang(const catalogue_args& a) { return made(new efEffect::CYinyang(a.position(), a.scale())); }

// (position, scale, height)
template <void (*Spawn)(const D3DXVECTOR3&, float, float)>
catalogue_result heal_field(const catalogue_args& a)
{
  Spawn(a.point(0), a.number(1, a.scale()), a.number(2, a.block().value()));
  return {};
}

catalogue_result healing_spiral(const catalogue_args& a)
{
  efEffect::spawn_healing_spiral(a.point(0), a.number(1, a.scale()));
  return {};
}

catalogue_result petal_flurry(const catalogue_args& a)
{
  efEffect::spawn_petal_flurry(a.point(0));
  return {};
}

catalogue_result maple_burst(const catalogue_args& a)
{
  efEffect::spawn_maple_burst(a.point(0), a.number(1, 5.0f));
  return {};
}

// (~, size, ~): four stacked emitters 0.1 s apart.
catalogue_result maple_stack(const catalogue_args& a)
{
  for (int i = 0; i < 4; ++i)
    efEffect::spawn_maple_leaves(a.point(0) + D3DXVECTOR3(0.0f, 0.8f * float(i), 0.0f), a.number(1, 4.0f), 0.1 * i);
  return {};
}

catalogue_result maple_storm(const catalogue_args& a)
{
  efEffect::spawn_maple_storm(a.point(0));
  return {};
}

// (position, radius, spark size)
catalogue_result blue_spark_ring(const catalogue_args& a)
{
  efEffect::spawn_blue_spark_ring(a.point(0), a.number(1, a.scale()), a.number(2, a.block().value()));
  return {};
}

// (~, size, ~, mirror): nine slashes around the position, 0.15 s apart.
catalogue_result slash_streaks(const catalogue_args& a)
{
  for (int i = 0; i < 9; ++i) {
    D3DXVECTOR3 d;
    random_unit_vector(d);
    const float angle = 360.0f * effect_r();
    efEffect::spawn_slash_streak_hit(a.point(0) + d * 1.2f, a.number(1, 8.0f), angle, a.number(3, 0.0f), 6.0f,
                                     0.15 * i);
  }
  return {};
}

struct entry {
  std::string_view name;
  builder build;
};

constexpr entry kCalls[] = {
    {"CHealing", healing},
    {"spawn_effect_523", healing_spiral},
    {"CPointCure", point_cure},
    {"CLaser", laser},
    {"CLastCurse", last_curse},
    {"spawn_effect_720", shikigami},
    {"spawn_effect_618", music_note},
    {"CSakura", sakura},
    {"spawn_effect_587", petals},
    {"spawn_effect_556", thrust_cone},
    {"CYinyang", yinyang},
    {"spawn_effect_020", heal_field<efEffect::spawn_healing_sparkle>},
    {"spawn_effect_023", heal_field<efEffect::spawn_area_healing>},
    {"spawn_effect_024", heal_field<efEffect::spawn_healing_sparkle_purple>},
    {"spawn_effect_390", heal_field<efEffect::spawn_healing_rain>},
    {"spawn_effect_393", heal_field<efEffect::spawn_healing_leaves_large>},
    {"spawn_effect_589", petal_flurry},
    {"spawn_effect_592", maple_burst},
    {"spawn_effect_594", maple_stack},
    {"spawn_effect_595", maple_storm},
    {"spawn_effect_596", blue_spark_ring},
    {"spawn_effect_597", slash_streaks},
};

}  // namespace

bool build_restore_call(const catalogue_call& call, catalogue_result& result)
{
  const auto* found =
      std::find_if(std::begin(kCalls), std::end(kCalls), [&](const entry& e) { return e.name == call.name; });
  if (found == std::end(kCalls)) return false;
  result = found->build(catalogue_args(call));
  return true;
}

}  // namespace tobiro::effects
