/*
 * Pictures the units and their cells before a use, then narrows that picture to the units still
 * registered, for the refocus service to present.
 */
#include "battle/logic/engine/use_refocus.h"

#include "battle/system/battle_system.h"
#include "dungeon/grid.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

namespace tobiro::battle::logic {

service_slot<use_refocus_t>& use_refocus() { return null_object_slot<use_refocus_t, null_use_refocus_t>(); }
const slot_listing listed_use_refocus{use_refocus};

unit_snapshot_t unit_snapshot(const system_t& system)
{
  unit_snapshot_t snapshot;
  snapshot.reserve(system.registry.units().size());
  for (const auto& [id, unit] : system.registry.units()) {
    // A unit's cell is the grid number of its footprint's corner.
    const h_rect_t<int> area = unit->footprint();
    snapshot.push_back({unit, static_cast<std::int32_t>(grid_no_of({area.left, area.top}))});
  }
  return snapshot;
}

survivors_t unit_snapshot_survivors(const system_t& system, const unit_snapshot_t& snapshot)
{
  survivors_t survivors;
  for (const unit_at_cell_t& entry : snapshot) {
    // The snapshot holds weak references, so it keeps no removed unit alive.
    std::shared_ptr<battle::unit_t> unit = entry.unit.lock();
    if (!unit) continue;
    const auto at = system.registry.units().find(unit->id);
    // A matching id is not enough: a different unit registered under the same id is no survivor.
    // The cell passed on is the old one.
    if (at != system.registry.units().end() && at->second == unit) survivors.push_back({std::move(unit), entry.cell});
  }
  return survivors;
}

}  // namespace tobiro::battle::logic
