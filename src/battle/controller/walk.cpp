// The player's walk of several steps: each idle frame first sets the units
// it moves aside where they must stand, then takes one step as the
// player's turn, and once no step is left the other units' turn step runs.
#include <cmath>
#include <memory>
#include <utility>

#include "battle/controller/main.h"
#include "battle/stage/stage_interface.h"
#include "battle/system/battle_system.h"
#include "battle/unit/unit_base.h"
#include "dungeon/grid.h"
#include "runtime/driver.h"

namespace tobiro::battle {

void turn_starter_t::start_walk(walk_t walk) { walk_ = std::make_unique<walk_t>(std::move(walk)); }

// Drops the trail along with the steps still to go. When a walk runs out by itself, continue_walk
// leaves the clearing of the trail to turn_step.
void turn_starter_t::end_walk()
{
  walk_.reset();
  trail_.clear();
}

// Needs a walk in progress, since walk_ is dereferenced without a check. True means a step was
// tried, even one that was refused; false means the walk is over and turn_step has run.
bool turn_starter_t::continue_walk(inputter::state_t& state)
{
  relocate_for_walk();
  unit::unit_t* player = player_unit_of(system);
  if (walk_->steps_left > 0 && player) {
    // Counted down before walk_step, which may destroy walk_; nothing after that call may touch
    // it.
    --walk_->steps_left;
    if (player->cell.x != walk_->last_x || player->cell.y != walk_->last_y) {
      walk_->last_x = player->cell.x;
      walk_->last_y = player->cell.y;
      const h_rect_t<int> area = player->footprint();
      // The footprint's right and bottom are exclusive and the trail's are inclusive: left 4,
      // right 5 is stored as 4 to 4.
      trail_.push_back({{area.left, area.top, area.right - 1, area.bottom - 1}, false});
    }
    reader.note_step();
    reader.drop_pending_pointer();
    walk_step(*player, state);
    return true;
  }
  // Also reached with steps left when there is no player unit; those steps are dropped.
  walk_.reset();
  turn_step();
  return false;
}

void turn_starter_t::relocate_for_walk()
{
  for (const auto& [id, cell] : walk_->relocations) {
    const auto found = system.registry.units().find(id);
    if (found == system.registry.units().end() || !found->second) continue;
    unit_t& unit = *found->second;
    const std::int32_t dx = cell.first - unit.cell.x;
    const std::int32_t dy = cell.second - unit.cell.y;
    // The quarter turn makes dx 0, dy -1 angle 0, as atan2 gives -pi/2 there. A unit already on
    // its cell gets -1 and keeps its direction.
    const std::int32_t facing =
        (dx == 0 && dy == 0) ? -1 : direction_of_angle(std::atan2(float(dy), float(dx)) + float(M_PI / 2));
    if (auto* full = dynamic_cast<unit::unit_t*>(&unit))
      full->set_position({cell.first, cell.second});
    else
      unit.cell = {cell.first, cell.second};
    if (facing >= 0) unit.dir = facing;
    if (!iface) continue;
    if (facing >= 0) iface->driver()->push(iface->turn(id, std::uint32_t(facing), false, false));
    iface->driver()->push(iface->place(id, {cell.first, cell.second}));
  }
  // Emptied so that later frames of the same walk do not move the units again.
  walk_->relocations.clear();
}

void turn_starter_t::walk_step(unit::unit_t& player, inputter::state_t& state)
{
  // A direction outside 0 to 7 or a blocked cell ends the walk here, whatever steps were left.
  if (!step_turn(player, state, player.dir)) walk_.reset();
}

}  // namespace tobiro::battle
