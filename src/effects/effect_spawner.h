// Turns a numeric effect id into running effects: each id's recipe builds
// effect classes or calls spawn routines of the catalogue and starts its
// sounds. The effects belong to the effect table; the spawner keeps nothing.
#pragma once

#include <cstdint>
#include <memory>

#include "effects/effect.h"
#include "effects/effect_catalogue.h"
#include "effects/effect_spawn_param.h"
#include "foundation/service_slot.h"

namespace tobiro::effects {

// The catalogue the plain entry points build with; until the game installs
// its catalogue, the null one builds nothing and plays nothing.
service_slot<effect_catalogue>& spawn_catalogue();

// The effect of the last call for the ids whose recipe returns one, else null.
// Ids outside 1..731 and 106, 108, 109 build the smoke test at the position.
CEffect* effect_spawn(const EffectSpawnParam& block, effect_catalogue& catalogue);
CEffect* effect_spawn(const EffectSpawnParam& block);

// The effect an id hands back, held so that it cannot dangle: a registered
// one by a handle that empties once the table deletes it, one outside the
// table owned by the caller (who may register it; otherwise it goes with
// the holder).
struct spawned_effect {
  effect_handle_t held;
  std::unique_ptr<CEffect> owned;
  CEffect* get() const { return owned ? owned.get() : effect_from_handle(held); }
};
spawned_effect effect_spawn_held(const EffectSpawnParam& block, effect_catalogue& catalogue);

// A block with the position, the target (zero when null) and the scale, the
// other words zero.
CEffect* effect_spawn_at(std::int32_t id, const float3& position, const float3* target, float scale);
// The same with no target and scale 1.
CEffect* effect_spawn_plain(std::int32_t id, const float3& position);

}  // namespace tobiro::effects
