/*
 * Runs one unit's step and updates the context that the steps of a turn share. A waiting valet
 * joins first, then positions are recorded, the unit takes its turn, and the units that moved are
 * re-indexed and presented. That order matters because the re-index compares against the record
 * taken before the turn. A view still owed to the player is carried in scope_status from step to
 * step until it is presented.
 */
#include "battle/turn/helpers/npc_step.h"

#include <algorithm>

#include "battle/logic/actions/use_order.h"
#include "battle/logic/class_cast.h"
#include "battle/system/battle_system.h"
#include "battle/turn/callbacks/floor_object_tests.h"
#include "battle/turn/helpers/npc_turn_procedure.h"
#include "battle/turn/orders/order_pool.h"
#include "battle/turn/end/valet_orders.h"
#include "battle/unit/npc_unit.h"

namespace tobiro::battle::turn {

namespace {

constexpr std::uint8_t side_player = 0x01;
constexpr std::uint8_t side_valet = 0x02;

std::shared_ptr<unit::unit_t> shared_unit(unit::unit_t& unit)
{
  // The unit must already be owned by a shared_ptr, or shared_from_this throws.
  return std::static_pointer_cast<unit::unit_t>(unit.shared_from_this());
}

// A valet waiting to join comes in; its orders wait in the list behind
// everything queued before them.
std::shared_ptr<unit::unit_t> take_pending_join(npc_step_context_t& context)
{
  unit::unit_t* joined = act::join_waiting_valet(*context.system, *context.orders);
  return joined ? shared_unit(*joined) : nullptr;
}

// Called only for a nonzero result. A declined turn also clears first and enters acted_units, but
// only a positive one sets last_actor and someone_acted.
void note_result(npc_step_context_t& context, unit::unit_t& unit, std::int32_t result)
{
  context.first = false;
  if (auto* npc = logic::class_cast<unit::npc_unit_t>(&unit)) {
    logic::ai_t& ai = npc->ai_memory();
    if (result > 0) ai.busy = true;
    if (result < 0) ai.ai_flag1 = ai.ai_flag2 = true;
  }
  if (result > 0) {
    context.last_actor = context.current;
    context.someone_acted = true;
  }
  context.acted_units.insert(unit.id);
}

// The grid number of the unit's top-left cell, -1 off the floor.
std::int32_t cell_number(const unit::unit_t& unit)
{
  return static_cast<std::int32_t>(grid_no_of({unit.area().left, unit.area().top}));
}

bool trap_under(const system_t& system, const h_rect_t<int>& area)
{
  return std::any_of(system.registry.lowers().begin(), system.registry.lowers().end(), [&](const auto& entry) {
    const horizontal_t<int> at = entry.second->cell;
    // Right and bottom are exclusive: an area from 3 to 4 covers only column 3.
    return is_trap(*entry.second) && at.x >= area.left && at.x < area.right && at.y >= area.top && at.y < area.bottom;
  });
}

}  // namespace

std::int32_t npc_step(npc_step_context_t& context, unit::unit_t& unit, std::int32_t count, std::int32_t phase,
                      std::int32_t may_act, std::int32_t may_roam)
{
  npc_turn_procedure_t& procedure = *npc_turn_procedure();
  system_t& system = *context.system;
  context.current = shared_unit(unit);
  // The joined valet replaces current only in the context; the turn below is still taken by unit.
  if (std::shared_ptr<unit::unit_t> joined = take_pending_join(context)) context.current = std::move(joined);
  procedure.refresh_positions(context);

  // Read before note_result clears first, so it holds for valets only until some unit's turn has
  // had a result.
  const bool first_valet = context.first && (unit.flags[0] & side_valet);
  const std::int32_t result = procedure.npc_turn(context, unit, count, phase, may_act, may_roam, first_valet);
  // A result of 0 leaves the context as it was, so the next unit can still count as the first.
  if (result != 0) note_result(context, unit, result);

  const moved_units_t moved = procedure.reindex_moved_units(context);
  bool player_moved = false;
  if (!moved.empty()) {
    player_moved =
        std::any_of(moved.begin(), moved.end(), [](const auto& u) { return u && (u->flags[0] & side_player); });
    const std::int32_t refocus = procedure.refocus_moved_units(context, moved);
    // A refocus of 0 changes nothing, so a -1 left by an earlier step stays pending.
    if (refocus == -1) context.scope_status = -1;
    if (refocus == 1) context.scope_status = 0;
  }

  auto* player = logic::class_cast<unit::unit_t>(system.player_unit().get());
  // A pending view is presented only after a unit acted; otherwise scope_status stays -1 for a
  // later step.
  if (result > 0 && context.scope_status == -1 && player) {
    procedure.present_player_scope(context, *player, cell_number(*player), player->sight_range());
    context.scope_status = 0;
  }
  // The entry cell does not stop the schedule even with a trap on it. The floor objects are
  // scanned last, only once the cheaper tests pass.
  if (player_moved && player && cell_number(*player) != system.party.entry_cell() && trap_under(system, player->area()))
    context.stop_flag = true;
  return result;
}

npc_step_result_t npc_step_entry(std::int32_t mode, npc_step_context_t& context, unit::unit_t& unit, std::int32_t phase,
                                 std::int32_t may_act, std::size_t index, std::size_t list_size)
{
  // Modes 2 and 4 give 2 whatever the passive state, which is asked only in the other modes.
  const std::int32_t count = (mode == 2 || mode == 4) ? 2 : (unit.passive_28_27_state() != 0 ? 1 : 0);
  return {npc_step(context, unit, count, phase, may_act, 1), index < list_size};
}

}  // namespace tobiro::battle::turn
