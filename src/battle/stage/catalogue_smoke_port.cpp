/*
 * Raises puffs and clouds of smoke at a given position and size; each call holds its effect group
 * scope until the spawn has returned.
 */
#include "battle/stage/catalogue_smoke_port.h"

#include "battle/stage/stage_effects.h"
#include "effects/catalogue/traps/trap_markers.h"

namespace tobiro::Interface {

void catalogue_smoke_port_t::smoke_puff(const D3DXVECTOR3& position, float size)
{
  effect_group_scope_t group2(true);
  efEffect::spawn_smoke_puff(position, size);
}

void catalogue_smoke_port_t::smoke_cloud(const D3DXVECTOR3& position, float size)
{
  effect_group_scope_t group2(true);
  efEffect::spawn_smoke_single(position, size);
}

}  // namespace tobiro::Interface
