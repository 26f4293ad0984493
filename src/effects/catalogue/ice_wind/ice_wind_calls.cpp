#include "effects/catalogue/ice_wind/ice_wind_calls.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>

#include "effects/billboard.h"
#include "effects/catalogue/ice_wind/blizzard.h"
#include "effects/catalogue/common/catalogue_args.h"
#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/glaciation.h"
#include "effects/catalogue/ice_wind/ice_bursts.h"
#include "effects/catalogue/common/thunder_cell_strikes.h"
#include "effects/catalogue/common/ice_crystals.h"
#include "effects/catalogue/ice_wind/ice_needles.h"
#include "effects/catalogue/ice_wind/petal_ring.h"
#include "effects/catalogue/ice_wind/wind_blades.h"
#include "effects/catalogue/common/wind_effects.h"
#include "effects/catalogue/common/wind_streak.h"
#include "effects/effect_random.h"
#include "foundation/random.h"

namespace tobiro::effects {
namespace {

using type = catalogue_arg::type;

using builder = catalogue_result (*)(const catalogue_args&);

catalogue_result made(CEffect* effect) { return {.effect = effect}; }

template <void (*Spawn)(const D3DXVECTOR3&, float)>
catalogue_result at_scale(const catalogue_args& a)
{
  Spawn(a.point(0), a.number(1, a.scale()));
  return {};
}

catalogue_result wind_sonic(const catalogue_args& a)
{
  return made(efEffect::spawn_wind_sonic(a.point(0), a.number(1, a.scale())));
}

catalogue_result wind_sonic_swirl(const catalogue_args& a)
{
  return made(efEffect::spawn_wind_sonic_swirl(a.point(0), a.number(1, a.scale())));
}

catalogue_result tornado(const catalogue_args& a)
{
  return made(new efEffect::CTornado(a.point(0), a.number(1, 10.8f), a.number(2, 36.0f)));
}

// (position, drift, size, ~, speed, start time)
catalogue_result move_tornado(const catalogue_args& a)
{
  return made(new efEffect::CMoveTornado(a.point(0), a.number(1, 0.0f), a.number(2, 2.25f * a.scale()),
                                         a.number(4, 5.0f), a.number(5, float(a.block().start_time))));
}

// (position, ring size, storm size, register, no ring, duration, start
// time); without a position (ring size, storm size, ~, register, no ring,
// duration, start time) the storm stands just in front of the request's
// position and is handed back to the caller.
catalogue_result blizzard(const catalogue_args& a)
{
  if (a.is(0, type::point))
    return made(new efEffect::CBlizzard(a.point(0), a.number(3, 1.0f) != 0.0f, a.number(4, 0.0f) != 0.0f,
                                        a.number(5, 3.0f), a.number(6, 0.0f), a.number(1, a.scale()),
                                        a.number(2, a.scale())));
  const D3DXVECTOR3 at = a.point(2) - D3DXVECTOR3(0.0f, 0.0f, 1.0f);
  return made(new efEffect::CBlizzard(at, a.number(3, 0.0f) != 0.0f, a.number(4, 0.0f) != 0.0f, a.number(5, 0.0f),
                                      a.number(6, float(a.block().start_time)), a.number(0, a.scale()),
                                      a.number(1, a.scale())));
}

catalogue_result smoke_cloud(const catalogue_args& a)
{
  efEffect::spawn_smoke_cloud(a.point(0));
  return {};
}

// (position, target, size, blue, thunder, travel time)
catalogue_result wind_blade(const catalogue_args& a)
{
  efEffect::spawn_wind_blade(a.point(0), a.target(1), a.number(2, 5.0f), a.number(3, 0.0f) != 0.0f,
                             a.number(4, 0.0f) != 0.0f, a.number(5, 0.0f));
  return {};
}

// (position, target, size, thunder, travel time)
catalogue_result wind_blade_blue(const catalogue_args& a)
{
  efEffect::spawn_wind_blade_blue(a.point(0), a.target(1), a.number(2, a.scale()), a.number(3, 0.0f) != 0.0f,
                                  a.number(4, 0.0f));
  return {};
}

// (position, size, start delay)
catalogue_result reppa(const catalogue_args& a)
{
  return made(new efEffect::CReppa(a.point(0), a.number(1, 5.0f), std::max(0.0f, a.number(2, 0.0f))));
}

// (position, target, size, colour, lifetime, ~): three sheets 0.1 s apart.
catalogue_result wind_sheets(const catalogue_args& a)
{
  const uint32_t colour = a.is(3, type::colour) ? a.call().args[3].colour : 0xC86464C8u;
  for (int i = 0; i < 3; ++i)
    efEffect::spawn_wind_sheet(a.point(0), a.target(1), a.number(2, 4.0f), colour, a.number(4, 0.0f), 0.1 * i);
  return {};
}

catalogue_result knife_flurry_red(const catalogue_args& a)
{
  efEffect::spawn_knife_flurry_red(a.point(0));
  return {};
}

catalogue_result petal_ring(const catalogue_args& a)
{
  efEffect::spawn_petal_ring(a.point(0));
  return {};
}

catalogue_result ice_needle(const catalogue_args& a) { return made(efEffect::new_ice_needle(a.block())); }

catalogue_result ice_special(const catalogue_args& a) { return made(efEffect::spawn_ice_special(a.block())); }

// (position, count, size, sound)
catalogue_result ice_cluster(const catalogue_args& a)
{
  const float n = a.number(1, 5.0f);
  efEffect::spawn_ice_cluster(a.point(0), std::isnan(n) ? 0 : int(std::clamp(n, -1.0f, 100.0f)), a.number(2, a.scale()),
                              a.number(3, 0.0f) != 0.0f);
  return {};
}

// The five leaning crystals: the call that names the position lays them all;
// the recipe's following calls are their places in the same layout.
catalogue_result ice_crystals(const catalogue_args& a)
{
  if (!a.is(0, type::point)) return {};
  struct crystal {
    D3DXVECTOR3 offset, tilt;
    float size;
  };
  static const crystal kLayout[] = {
      {{0, 0, 0}, {0, 0, 0}, 0.55f},      {{-1, 0, -1}, {-0.15f, 0, 0}, 0.4f}, {{1, 0, -1}, {0.15f, 0, 0}, 0.4f},
      {{-2, 0, 0}, {-0.3f, 0, 0}, 0.35f}, {{2, 0, 0}, {0.3f, 0, 0}, 0.35f},
  };
  for (const crystal& c : kLayout) efEffect::spawn_ice_crystal(a.point(0) + c.offset, c.tilt, c.size);
  return {};
}

// (position, size, sound); without a position, 24 pillars of that size
// over a disc of nine times its radius around the request's position.
catalogue_result ice_pillars(const catalogue_args& a)
{
  const float size = a.number(1, a.scale());
  const bool sound = a.number(2, 0.0f) != 0.0f;
  if (a.is(0, type::point)) {
    efEffect::spawn_ice_pillars(a.point(0), size, sound);
    return {};
  }
  const float reach = 9.0f * size;
  for (int i = 0; i < 24; ++i) {
    const float r = std::sqrt(random_float_range(0.0f, 1.0f)) * reach;
    const float phi = 6.2831855f * random_float_range(0.0f, 1.0f);
    efEffect::spawn_ice_pillars(a.point(0) + D3DXVECTOR3(r * std::cos(phi), 0.0f, r * std::sin(phi)), size, sound);
  }
  return {};
}

// (position, size, ~, duration, delay); the duration and delay the call
// leaves out are those of the glaciation after the ice pillars.
catalogue_result glaciation(const catalogue_args& a)
{
  return made(new efEffect::CGlaciation(a.point(0), a.number(1, a.scale()), a.number(3, 1.3f),
                                        std::max(0.0f, a.number(4, 1.0f))));
}

catalogue_result glaciation_spawn(const catalogue_args& a) { return made(efEffect::spawn_glaciation(a.block())); }
catalogue_result glaciation_at_view(const catalogue_args& a)
{
  return made(efEffect::spawn_glaciation_at_view(a.block()));
}

// (position, angle, size, step length)
catalogue_result ice_row(const catalogue_args& a)
{
  return made(
      efEffect::spawn_ice_row(a.point(0), a.number(1, a.block().mirror), a.number(2, 0.45f), a.number(3, 4.5f)));
}

// (position, size, wind, turn, tilt, spacing, delay); without a position,
// eight bursts on a ring of radius 10 around the request's position.
catalogue_result ice_burst(const catalogue_args& a)
{
  const float size = a.number(1, 0.6f), wind = a.number(2, 0.9f), turn = a.number(3, 0.0f);
  const float tilt = a.number(4, 1.0f), spacing = a.number(5, 4.0f);
  const double delay = std::max(0.0f, a.number(6, 0.0f));
  if (a.is(0, type::point)) {
    efEffect::spawn_ice_burst(a.point(0), size, wind, turn, tilt, spacing, delay);
    return {};
  }
  for (int k = 0; k < 8; ++k) {
    const float angle = 0.7853982f * float(k);
    efEffect::spawn_ice_burst(a.point(0) + D3DXVECTOR3(10.0f * std::cos(angle), 0.0f, 10.0f * std::sin(angle)), size,
                              wind, turn, tilt, spacing, delay);
  }
  return {};
}

catalogue_result ice_pillar(const catalogue_args& a)
{
  efEffect::spawn_ice_pillar(a.point(0), a.number(1, 1.0f), std::max(0.0f, a.number(2, 0.0f)));
  return {};
}

// A grid count from a request: held to the counts the rings have an alpha
// for, so that a request of 0 still strikes its point and a large one does
// not cover the field with bolts.
int strike_count(const catalogue_args& a, std::size_t i)
{
  const float n = a.number(i, 1.0f);
  return std::isnan(n) ? 1 : int(std::clamp(n, 1.0f, float(efEffect::kMostStrikeRows)));
}

// (position, n, size, blue, diamond, ball factor, spacing, centre only, delay)
catalogue_result thunder_strike(const catalogue_args& a)
{
  efEffect::spawn_thunder_strike(a.point(0), strike_count(a, 1), a.number(2, 1.6f), a.number(3, 1.0f) != 0.0f,
                                 a.number(4, 1.0f) != 0.0f, a.number(5, 0.5f), a.number(6, 5.0f),
                                 a.number(7, 0.0f) != 0.0f, std::max(0.0f, a.number(8, 0.0f)));
  return {};
}

// (position, n, size, block, diamond)
template <void (*Field)(const D3DXVECTOR3&, int, float, bool)>
catalogue_result thunder_field(const catalogue_args& a)
{
  Field(a.point(0), strike_count(a, 1), a.number(2, a.scale()), a.number(4, 1.0f) != 0.0f);
  return {};
}

// spawn_wind_streak(position, colour, ~, ~, ~, kind): the four of id 464
// are a wind pair laid in two colours, the wide streak in both first and
// then the narrow one, timed and sized as the ground flame's wind pairs:
// lifetime 0.8, from 0.4 Z to Z and from 0.2 Z to 0.7 Z, with one
// Z = 2.8 scale (0.8 + 0.4 r) for the four calls of a request.
catalogue_result layered_wind_streak(const catalogue_args& a)
{
  constexpr int kStreaks = 4;
  static const EffectSpawnParam* request = nullptr;
  static int made = kStreaks;
  static float z = 0.0f;
  if (&a.block() != request || made == kStreaks) {
    request = &a.block();
    made = 0;
    z = 2.8f * a.scale() * (0.8f + 0.4f * effect_r());
  }
  const bool wide = made++ < kStreaks / 2;
  efEffect::spawn_wind_streak(a.point(0), a.colour(1, 0x50643296u), 0.8, (wide ? 0.4f : 0.2f) * z,
                              (wide ? 1.0f : 0.7f) * z, efEffect::clamp_count(a.number(5, 5.0f), kBillboardKinds - 1));
  return {};
}

struct entry {
  std::string_view name;
  builder build;
};

constexpr entry kCalls[] = {
    {"spawn_effect_057", wind_sonic},
    {"spawn_wind_streak", layered_wind_streak},
    {"spawn_effect_058", wind_sonic_swirl},
    {"CTornado", tornado},
    {"CMoveTornado", move_tornado},
    {"CBlizzard", blizzard},
    {"spawn_effect_680", at_scale<efEffect::spawn_frost_vortex>},
    {"spawn_effect_683", at_scale<efEffect::spawn_blizzard_pair>},
    {"spawn_effect_684", at_scale<efEffect::spawn_blizzard_storm>},
    {"spawn_effect_700", at_scale<efEffect::spawn_blizzard_storm_quiet>},
    {"spawn_effect_099", ice_needle},
    {"spawn_effect_149", ice_special},
    {"spawn_effect_336", ice_cluster},
    {"spawn_effect_488", ice_crystals},
    {"spawn_effect_669", ice_pillars},
    {"spawn_effect_688", at_scale<efEffect::spawn_ice_ball>},
    {"CGlaciation", glaciation},
    {"spawn_effect_146", glaciation_spawn},
    {"spawn_effect_101", glaciation_at_view},
    {"spawn_effect_535", ice_row},
    {"spawn_effect_048", ice_burst},
    {"spawn_effect_050", ice_pillar},
    {"spawn_effect_412", thunder_strike},
    {"spawn_effect_051", thunder_field<efEffect::spawn_thunder_field>},
    {"spawn_effect_053", thunder_field<efEffect::spawn_thunder_field_heavy>},
    {"spawn_effect_004", smoke_cloud},
    {"spawn_effect_063", wind_blade},
    {"spawn_effect_627", wind_blade_blue},
    {"CReppa", reppa},
    {"spawn_effect_064", wind_sheets},
    {"spawn_effect_724", knife_flurry_red},
    {"spawn_effect_588", petal_ring},
};

}  // namespace

bool build_ice_wind_call(const catalogue_call& call, catalogue_result& out)
{
  const auto* found =
      std::find_if(std::begin(kCalls), std::end(kCalls), [&](const entry& e) { return e.name == call.name; });
  if (found == std::end(kCalls)) return false;
  const catalogue_args args(call);
  // The glaciation placed under the camera's look-at point is the spawner's
  // own arrangement.
  if (call.name == "CGlaciation" && !args.is(0, type::point)) return false;
  out = found->build(args);
  return true;
}

}  // namespace tobiro::effects
