#include "effects/catalogue/catalogue_builds.h"

#include <bit>
#include <initializer_list>
#include <string_view>

#include "effects/catalogue/screen_model/battle_number_popup.h"
#include "effects/catalogue/common/catalogue_args.h"
#include "effects/catalogue/common/colour_handover.h"
#include "effects/catalogue/screen_model/crush_grids.h"
#include "effects/catalogue/screen_model/crush_hits.h"
#include "effects/catalogue/screen_model/cut_in.h"
#include "effects/catalogue/screen_model/iceberg.h"
#include "effects/catalogue/screen_model/explosions.h"
#include "effects/catalogue/common/particle_bursts.h"
#include "effects/catalogue/screen_model/rising_hit.h"
#include "effects/catalogue/screen_model/stone_rain.h"
#include "effects/catalogue/screen_model/world_end.h"
#include "effects/spawn_point.h"

using efEffect::spawn_ball_spray;
using efEffect::spawn_explosion;
using efEffect::spawn_glow_hit;
using efEffect::spawn_impact_blast;
using efEffect::spawn_impact_blast_streaks;
using efEffect::spawn_ring_pair;
using efEffect::spawn_smoke_ring;

namespace tobiro::effects {
namespace {

using type = catalogue_arg::type;

// A number, or a colour given where a number goes.
float number(const catalogue_arg& a) { return a.kind == type::colour ? float(a.colour) : a.number; }
uint32_t colour(const catalogue_arg& a) { return a.kind == type::colour ? a.colour : uint32_t(a.number); }

bool starts_with_point(const catalogue_call& call, std::size_t count)
{
  return call.args.size() == count && call.args[0].kind == type::point;
}

// CUpper(position, size, colour, height scale, sounds, kind)
CEffect* build_upper(const catalogue_call& call)
{
  const auto& a = call.args;
  return new efEffect::CUpper(point_of(a[0].point), number(a[1]), colour(a[2]), number(a[3]), number(a[4]) != 0.0f,
                              int(number(a[5])));
}

// CPopup(position, mode) for a caption; CPopup(position, value, row, ~) for a
// number, whose value is the block's first word as a signed integer and whose
// large flag is its second word as an integer.
CEffect* build_popup(const catalogue_call& call)
{
  const auto& a = call.args;
  if (a.size() == 2) return new efEffect::CPopup(point_of(a[0].point), int(number(a[1])));
  const std::int32_t value = call.block ? std::bit_cast<std::int32_t>(call.block->extra1) : 0;
  const bool large = call.block && call.block->extra2 != 0;
  return new efEffect::CPopup(point_of(a[0].point), value, int(number(a[2])), large);
}

// CCrush(~, ~): a rock of s = 1.25 x scale / 12 at the request's position
// lowered by s, sized (2s, 4s, 2s), with the shared rubble model.
CEffect* build_crush(const EffectSpawnParam& block)
{
  const float s = 1.25f * block.scale / 12.0f;
  D3DXVECTOR3 foot = point_of(block.position);
  foot.y -= s;
  auto* crush = new efEffect::CCrush(foot, D3DXVECTOR3(2.0f * s, 4.0f * s, 2.0f * s));
  efEffect::load_crush_model(*crush);
  return crush;
}

// CCriticalHit(position, scale, slash colour, flash colour)
CEffect* build_critical_hit(const catalogue_call& call)
{
  const auto& a = call.args;
  return new efEffect::CCriticalHit(point_of(a[0].point), number(a[1]), colour(a[2]), colour(a[3]));
}

// spawn_effect_409(position, depth, A, B, red, lifetime, start): one crush
// flash. A start left to the routine makes the id's run of flashes: two
// 0.02 s apart at the position, or, when the position is left too, 32 around
// the square ring of 16 cells, 0.016 s apart after 0.04 s.
void build_crush_flashes(const catalogue_call& call)
{
  const auto& a = call.args;
  const bool depth = number(a[1]) != 0.0f;
  const bool red = number(a[4]) != 0.0f;
  const auto flash = [&](const D3DXVECTOR3& at, double start) {
    efEffect::spawn_crush_flash(at, depth, number(a[2]), number(a[3]), red, number(a[5]), start);
  };
  if (a[6].kind != type::derived) {
    flash(point_of(a[0].point), number(a[6]));
  } else if (a[0].kind == type::point) {
    for (int i = 0; i < 2; ++i) flash(point_of(a[0].point), -0.02 * i);
  } else if (call.block != nullptr) {
    for (int i = 0; i < 32; ++i) flash(point_of(call.block->position) + efEffect::crush_ring16(i), -0.016 * i - 0.04);
  }
}

// The rock-crush grids and flash grids by their spawner names.
bool build_crush_grid(const catalogue_call& call)
{
  const auto& a = call.args;
  const bool at_point = !a.empty() && a[0].kind == type::point;
  if (call.name == "spawn_effect_409" && a.size() == 7) {
    build_crush_flashes(call);
  } else if (call.name == "spawn_effect_456" && at_point && a.size() == 4) {
    efEffect::spawn_crush_flash_diamond(point_of(a[0].point), int(number(a[1])), number(a[2]), number(a[3]));
  } else if (call.name == "spawn_effect_723" && at_point && a.size() == 3) {
    efEffect::spawn_crush_flash_square(point_of(a[0].point), number(a[1]), number(a[2]));
  } else if (call.name == "spawn_effect_410" && at_point && a.size() == 3) {
    efEffect::spawn_crush_plus(point_of(a[0].point), number(a[1]), number(a[2]));
  } else if (call.name == "spawn_effect_411" && at_point && a.size() == 2) {
    efEffect::spawn_crush_diamond(point_of(a[0].point), number(a[1]));
  } else if (call.name == "spawn_effect_056" && at_point && a.size() == 2) {
    efEffect::spawn_crush_diamond_large(point_of(a[0].point), number(a[1]));
  } else if (call.name == "spawn_effect_088" && at_point && a.size() == 1) {
    efEffect::spawn_thunder_crush(point_of(a[0].point));
  } else {
    return false;
  }
  return true;
}

// CCutIn(picture, variant, second picture, opacity, ~, ~, trail, mirror,
// sound set). A mirror left to the routine is the request's facing, and the
// pictures then take the request's scale.
void build_cut_in(const catalogue_call& call)
{
  const auto& a = call.args;
  const bool facing = a[7].kind == type::derived && call.block != nullptr;
  const float s = facing ? call.block->scale : 1.0f;
  const bool mirror = facing ? call.block->mirror < 0.0f : number(a[7]) != 0.0f;
  new efEffect::CCutIn(int(number(a[0])), int(number(a[1])), int(number(a[2])), number(a[3]), D3DXVECTOR3(0, 0, 0),
                       {s, s}, mirror, number(a[8]) != 0.0f);
}

bool refuse(const catalogue_call& call) { return refuse_call("game_catalogue", call); }

using spawn_fn = void (*)(const D3DXVECTOR3&, float);

struct routine {
  std::string_view name;
  spawn_fn spawn;
};

// The spawner's names of the routines that take (position, size).
constexpr routine kRoutines[] = {
    {"spawn_effect_041", efEffect::spawn_upper_orange},
    {"spawn_effect_042", efEffect::spawn_upper_red},
    {"spawn_effect_045", efEffect::spawn_upper_white},
    {"spawn_effect_460", efEffect::spawn_upper_triple_orange},
    {"spawn_effect_727", efEffect::spawn_upper_triple_red},
    {"spawn_effect_285d", spawn_ball_spray},
    {"spawn_effect_288", spawn_impact_blast},
    {"spawn_effect_289", spawn_impact_blast_streaks},
};

// The blast composites' parts that take more than a position and a size:
// the glow flash and the twin rings (position, colour, size, delay), and the
// smoke ring, which sits below the request's position.
bool build_blast_part(const catalogue_call& call)
{
  const auto& a = call.args;
  if (call.name == "spawn_effect_264") {
    if (call.block == nullptr) return refuse(call);
    spawn_explosion(*call.block);
    return true;
  }
  if (call.name == "spawn_effect_285" || call.name == "spawn_effect_285b") {
    if (!starts_with_point(call, 4)) return refuse(call);
    const bool glow = call.name == "spawn_effect_285";
    // A colour left to the routine is the one the typed tables handed over.
    const uint32_t argb = a[1].kind != type::derived ? colour(a[1])
                          : glow                     ? take_handed_colour(colour_part::glow_hit, 0xDCC83232u)
                                                     : take_handed_colour(colour_part::ring_pair, 0xC8C85032u);
    (glow ? spawn_glow_hit : spawn_ring_pair)(point_of(a[0].point), argb, number(a[2]), number(a[3]));
    return true;
  }
  if (call.name == "spawn_effect_285c") {
    if (call.block == nullptr || a.size() < 3) return refuse(call);
    const float s = call.block->scale;
    D3DXVECTOR3 below = point_of(call.block->position);
    below.y -= 0.15f * s;
    spawn_smoke_ring(below, number(a[1]), number(a[2]), 0.3);
    return true;
  }
  return false;
}

}  // namespace

bool build_catalogue_class(const catalogue_call& call, catalogue_result& result)
{
  if (call.name == "CUpper") {
    if (!starts_with_point(call, 6)) return refuse(call);
    result.effect = build_upper(call);
    return true;
  }
  if (call.name == "CCrush") {
    if (call.block == nullptr) return refuse(call);
    result.effect = build_crush(*call.block);
    return true;
  }
  if (call.name == "CCriticalHit") {
    if (!starts_with_point(call, 4)) return refuse(call);
    result.effect = build_critical_hit(call);
    return true;
  }
  if (call.name == "CWorldEnd") {
    // CWorldEnd(position, scale, first colour, second colour)
    if (!starts_with_point(call, 4)) return refuse(call);
    const auto& a = call.args;
    result.effect = new efEffect::CWorldEnd(point_of(a[0].point), colour(a[2]), colour(a[3]), number(a[1]));
    return true;
  }
  if (call.name == "CCutIn" || call.name == "spawn_effect_406") {
    const auto& a = call.args;
    if (call.name == "CCutIn" && a.size() == 9) {
      build_cut_in(call);
    } else if (call.name == "spawn_effect_406" && a.size() == 5) {
      // spawn_effect_406(picture, variant, scale, facing, sound set)
      efEffect::spawn_cut_in(int(number(a[0])), int(number(a[1])), number(a[2]), int(number(a[3])),
                             number(a[4]) != 0.0f);
    } else {
      return refuse(call);
    }
    result = {};
    return true;
  }
  if (call.name == "CIceberg") {
    // CIceberg(position, size, ~): the model scaled (0.7, 0.25, 0.7) by the
    // request's scale.
    if (call.block == nullptr || !starts_with_point(call, 3)) return refuse(call);
    const float s = call.block->scale;
    result.effect = new efEffect::CIceberg(point_of(call.args[0].point), D3DXVECTOR3(0.7f * s, 0.25f * s, 0.7f * s),
                                           number(call.args[1]));
    return true;
  }
  if (call.name == "CCatastrophe") {
    // CCatastrophe(size, ~, ~) at the request's position.
    if (call.block == nullptr || call.args.empty() || call.args[0].kind != catalogue_arg::type::number)
      return refuse(call);
    result.effect = new efEffect::CCatastrophe(point_of(call.block->position), number(call.args[0]));
    return true;
  }
  if (call.name == "CTempest") {
    // CTempest(position, size)
    if (!starts_with_point(call, 2)) return refuse(call);
    result.effect = new efEffect::CTempest(point_of(call.args[0].point), number(call.args[1]));
    return true;
  }
  if (call.name == "CPopup") {
    if (!starts_with_point(call, 2) && !starts_with_point(call, 4)) return refuse(call);
    result.effect = build_popup(call);
    return true;
  }
  if (build_crush_grid(call)) {
    result = {};
    return true;
  }
  if (build_blast_part(call)) {
    result = {};
    return true;
  }
  for (const routine& r : kRoutines) {
    if (call.name != r.name) continue;
    if (!starts_with_point(call, 2)) return refuse(call);
    r.spawn(point_of(call.args[0].point), number(call.args[1]));
    result = {};
    return true;
  }
  return false;
}

}  // namespace tobiro::effects
