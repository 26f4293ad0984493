// A hidden puppet of an actor kind, built so that its model, textures or
// effect are loaded before an actor of the kind shows them.
#include <limits>

#include "battle/stage/actor_records.h"
#include "battle/stage/stage_actor.h"
#include "puppet/puppet.h"

namespace tobiro::Interface {

std::shared_ptr<unit_puppet_t> build_preload_puppet(implement_t& implement, std::int32_t kind)
{
  const actorinf_t* record = find_actorinf(kind);
  if (record == nullptr) return nullptr;
  unit_puppet_t built = build_unit_puppet(implement, *record, 0, std::numeric_limits<float>::min(), 0.0f, 0, false);
  if (!built.puppet) return nullptr;
  built.puppet->raw->position = D3DXVECTOR3(0.0f, -1000.0f, 0.0f);
  built.puppet->refresh(0.0);
  return std::make_shared<unit_puppet_t>(std::move(built));
}

}  // namespace tobiro::Interface
