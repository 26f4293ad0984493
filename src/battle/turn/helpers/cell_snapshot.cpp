/*
 * Finds which units changed cell by comparing each one's present corner with a stored snapshot. A
 * refresh comes before the rules run and a comparison after them; both empty the shared register
 * of moved units, and the comparison also brings the snapshot up to date for the next round.
 */
#include "battle/turn/helpers/cell_snapshot.h"

#include "battle/logic/actions/moved_units.h"
#include "battle/logic/class_cast.h"
#include "battle/system/battle_system.h"
#include "battle/unit/position_changes.h"
#include "battle/unit/unit_base.h"
#include "dungeon/grid.h"

namespace tobiro::battle::turn {

namespace {

horizontal_t<int> top_left(const unit::unit_t& unit) { return {unit.area().left, unit.area().top}; }

}  // namespace

std::int32_t unit_cell(const unit::unit_t& unit) { return static_cast<std::int32_t>(grid_no_of(top_left(unit))); }

cell_snapshot_t snapshot_unit_cells(const system_t& system)
{
  cell_snapshot_t snapshot;
  refresh_snapshot(snapshot, system);
  return snapshot;
}

void refresh_snapshot(cell_snapshot_t& snapshot, const system_t& system)
{
  // Emptied even when the entries are kept, so that moves registered before this point are not
  // taken for new ones.
  logic::moved_units().clear();
  // Both values are needed: an added unit shows in the size, while one removal and one addition
  // leave the size equal but change the generation.
  if (snapshot.taken && snapshot.generation == system.registry.unit_generation() &&
      snapshot.unit_count == system.registry.units().size())
    return;
  snapshot.taken = true;
  snapshot.generation = system.registry.unit_generation();
  snapshot.unit_count = system.registry.units().size();
  snapshot.floor_width = stratum::current_floor_width();
  snapshot.floor_height = stratum::current_floor_height();
  snapshot.placings = unit::position_changes();
  snapshot.entries.clear();
  snapshot.entries.reserve(system.registry.units().size());
  for (const auto& [id, base] : system.registry.units())
    if (auto unit = logic::class_pointer_cast<unit::unit_t>(base))
      snapshot.entries.push_back({unit, unit.get(), unit_cell(*unit), top_left(*unit)});
}

unit_moves_t moved_units(cell_snapshot_t& snapshot)
{
  unit_moves_t moved;
  // A cell's number depends only on its corner and the floor's size: while
  // the size stays, only a unit whose corner changed can have changed cell.
  const std::uint32_t width = stratum::current_floor_width();
  const std::uint32_t height = stratum::current_floor_height();
  const bool same_floor = width == snapshot.floor_width && height == snapshot.floor_height;
  snapshot.floor_width = width;
  snapshot.floor_height = height;
  // Every entry's corner was read after the last placing of any unit: none
  // of them can have moved since.
  const bool none_placed = same_floor && snapshot.placings == unit::position_changes();
  snapshot.placings = unit::position_changes();
  if (!none_placed)
    for (cell_snapshot_t::entry_t& entry : snapshot.entries) {
      // The raw pointer below may be followed only after this test, since it dangles once the unit
      // is gone.
      if (entry.unit.expired()) continue;
      const horizontal_t<int> corner = top_left(*entry.live);
      // On a resized floor an unmoved corner may still number a different cell, so the shortcut
      // holds only for the same size.
      if (same_floor && corner == entry.corner) continue;
      entry.corner = corner;
      const std::int32_t cell = unit_cell(*entry.live);
      if (cell == entry.cell) continue;
      // The old cell must be recorded before the entry takes the new one.
      moved.units[entry.live->id] = {entry.unit, entry.cell};
      entry.cell = cell;
    }
  for (const std::weak_ptr<unit::unit_t>& registered : logic::moved_units()) {
    const std::shared_ptr<unit::unit_t> unit = registered.lock();
    if (!unit) continue;
    // A unit already found above keeps its true old cell; one known only from the register gets
    // its present cell as the old one.
    moved.units.try_emplace(unit->id, moved_unit_t{unit, unit_cell(*unit)});
    // Set for registered units alone; moves found by comparison leave it false.
    moved.changed = true;
  }
  logic::moved_units().clear();
  return moved;
}

}  // namespace tobiro::battle::turn
