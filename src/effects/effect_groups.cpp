#include "effects/effect_groups.h"

#include <cstddef>

#include "effects/effect_table.h"
#include "effects/vertex_mgr.h"

namespace tobiro::effects {

void clear_effect_group(int32_t group)
{
  effect_table_t& table = effect_table();
  // Deleting an effect may delete or make others: the table is read afresh
  // at every slot.
  for (size_t i = 0; i < table.entries.size(); ++i) {
    CEffect* effect = table.entries[i];
    if (effect == nullptr) continue;
    if (auto* manager = dynamic_cast<CVertexMgr*>(effect))
      manager->drop_group(group);
    else if (effect->group == group && (effect->flags & kEffectOwnedElsewhere) == 0)
      delete effect;
  }
}

}  // namespace tobiro::effects
