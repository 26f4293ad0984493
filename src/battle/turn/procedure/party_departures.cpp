/*
 * Takes the given units out of the battle one by one, settling each unit's holds and conditions
 * before its departure is ordered.
 */
#include "battle/turn/procedure/party_departures.h"

#include "battle/logic/actions/reserved_units.h"
#include "battle/system/battle_system.h"
#include "battle/turn/procedure/condition_orders.h"
#include "battle/turn/end/valet_orders.h"
#include "battle/unit/condition_edits.h"
#include "battle/unit/unit_base.h"

namespace tobiro::battle::act {

namespace {

// The unit the related order names, as the cause of the changes.
unit::unit_t* unit_of_order(const unit::unit_t& unit, const toppable_t* related)
{
  // Null comes back for no order, no system or an unknown id, and the condition changes then name
  // no cause.
  if (!related || !unit.system) return nullptr;
  const auto found = unit.system->registry.units().find(related->unit);
  return found == unit.system->registry.units().end() ? nullptr : dynamic_cast<unit::unit_t*>(found->second.get());
}

}  // namespace

void units_leave_battle(order_list_t& orders, const std::vector<std::shared_ptr<unit::unit_t>>& units,
                        const toppable_t* related)
{
  for (const auto& unit : units) {
    if (!unit) continue;
    // The hold must go first: the condition ids read below are those left afterwards, compared
    // with the ones the edit kept.
    const unit::condition_edit_t edit = logic::drop_hold(*unit);
    if (edit.changed)
      turn::present_condition_changes_as_orders(orders, *unit, edit.ids_before, unit->condition_ids(), {},
                                                unit_of_order(*unit, related), 0, false);
    valet_leaves_battle(orders, *unit, related);
  }
}

}  // namespace tobiro::battle::act
