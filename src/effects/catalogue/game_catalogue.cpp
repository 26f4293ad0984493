#include "effects/catalogue/game_catalogue.h"

#include <string>

#include "effects/catalogue/auras_marks/aura_calls.h"
#include "effects/catalogue/blade/blade_calls.h"
#include "effects/catalogue/blunt_thrust/blunt_calls.h"
#include "effects/catalogue/catalogue_builds.h"
#include "effects/catalogue/catalogue_calls.h"
#include "effects/catalogue/fire/fire_calls.h"
#include "effects/catalogue/healing_nature/heal_calls.h"
#include "effects/catalogue/ice_wind/ice_wind_calls.h"
#include "effects/catalogue/lightning/lightning_calls.h"
#include "effects/catalogue/traps/trap_calls.h"
#include "effects/catalogue/projectiles/projectile_calls.h"
#include "effects/catalogue/auras_marks/status_calls.h"
#include "effects/catalogue/healing_nature/restore_calls.h"
#include "effects/effect_sounds.h"
#include "effects/spawn_point.h"
#include "effects/thunder_ball.h"
#include "foundation/log.h"

namespace tobiro::effects {
namespace {

using type = catalogue_arg::type;

// Checks the count before the kinds, which keeps the index inside the arguments.
bool shaped(const catalogue_call& call, std::initializer_list<type> kinds)
{
  if (call.args.size() != kinds.size()) return false;
  std::size_t i = 0;
  for (type kind : kinds)
    if (call.args[i++].kind != kind) return false;
  return true;
}

// new_thunder_ball(position, size, scale, blue, lifetime)
CEffect* build_thunder_ball(const catalogue_call& call)
{
  // Reads five arguments unchecked, so shaped must have accepted the call first.
  const auto& a = call.args;
  const float3& p = a[0].point;
  return new_thunder_ball(point_of(p), a[1].number, a[2].number, a[3].number != 0.0f ? 1 : 0, a[4].number);
}

}  // namespace

catalogue_result game_catalogue::build(const catalogue_call& call)
{
  if (call.name == "new_thunder_ball") {
    if (shaped(call, {type::point, type::number, type::number, type::number, type::number}))
      return {.effect = build_thunder_ball(call)};
    // Logging does not end the call; it goes on to the builders below.
    debug_log("game_catalogue: new_thunder_ball takes a point and four numbers; shown as the stand-in");
  }
  catalogue_result built;
  const bool blade = build_blade_call(call, built);
  if (!blade && !build_catalogue_class(call, built) && !build_catalogue_call(call, built) &&
      !build_aura_call(call, built) && !build_lightning_call(call, built) && !build_ice_wind_call(call, built) &&
      !build_heal_call(call, built) && !build_blunt_call(call, built) && !build_fire_call(call, built) &&
      !build_trap_call(call, built) && !build_projectile_call(call, built) && !build_status_call(call, built) &&
      !build_restore_call(call, built))
    built = stand_in_.build(call);
  built.outside_table = built.effect != nullptr && !built.effect->registered();
  return built;
}

void game_catalogue::play_se(std::string_view name, int volume_percent, double delay)
{
  // Widens character by character, which suits plain ASCII names. The qualified name is needed
  // because a bare play_se would find this method.
  tobiro::effects::play_se(std::u16string(name.begin(), name.end()), volume_percent, delay);
}

void game_catalogue::set_group2(bool raised) { stand_in_.set_group2(raised); }

}  // namespace tobiro::effects
