/*
 * Walks the recorded moves, settles each npc's arrival as it is met and keeps the player's for
 * last, so the player's view is worked out after the npcs' steps. Two parallel forms write either
 * suborders of an action or entries of an order list, with the same return values. When only npcs
 * moved, the battle's player is found through the system of a moved unit.
 */
#include "battle/turn/procedure/refocus.h"

#include <memory>
#include <utility>

#include "battle/logic/actions/use_order.h"
#include "battle/logic/class_cast.h"
#include "battle/system/battle_system.h"
#include "battle/turn/ai/player_moved_marks.h"
#include "battle/turn/callbacks/aura_callbacks.h"
#include "battle/turn/callbacks/scope_orders.h"
#include "battle/turn/procedure/step_bookkeeping.h"
#include "battle/turn/views/view_scope.h"
#include "battle/unit/npc_unit.h"
#include "battle/unit/player_unit.h"

namespace tobiro::battle::turn {

namespace {

// The class test answers first; a unit of another class still counts when its battle names it as
// the player unit.
bool is_player(unit::unit_t& unit)
{
  if (dynamic_cast<unit::player_unit_t*>(&unit)) return true;
  return unit.system && unit.system->player_unit().get() == &unit;
}

struct player_move_t {
  std::shared_ptr<unit::unit_t> unit;
  std::int32_t before = -1;
};

// Walks the moves in order, handing each npc to `arrive`; the first player
// unit met is kept for the end. Whether an npc was met comes back too.
template <class Arrive>
std::pair<player_move_t, bool> walk_moves(const unit_moves_t& moves, Arrive&& arrive)
{
  // The unit stays null when no player is among the moves, which is how the callers tell the two
  // cases apart.
  player_move_t player;
  bool npc_met = false;
  for (const auto& [id, move] : moves.units) {
    const std::shared_ptr<unit::unit_t> unit = move.unit.lock();
    if (!unit) continue;
    if (is_player(*unit)) {
      // A further player unit is passed over: it neither replaces the first nor reaches the npc
      // branch.
      if (!player.unit) player = {unit, move.old_cell};
      continue;
    }
    if (!logic::class_cast<unit::npc_unit_t>(unit.get())) continue;
    npc_met = true;
    arrive(*unit, move.old_cell);
  }
  return {std::move(player), npc_met};
}

unit::unit_t* battle_player(const unit_moves_t& moves)
{
  // The first living unit with a system settles the answer, even when that battle has no player
  // and null is returned.
  for (const auto& [id, move] : moves.units)
    if (const auto unit = move.unit.lock(); unit && unit->system)
      return logic::class_cast<unit::unit_t>(unit->system->player_unit().get());
  return nullptr;
}

}  // namespace

void present_scope_in_action(act::action_t& action, unit::unit_t& player, std::int32_t cell, const unit::sight_t& sight)
{
  // Worked out before the update and captured by value, since the callback that takes the changes
  // is not given the sight.
  const std::int32_t mode = view_mode_of(sight);
  update_view_scope(
      player, cell, sight, false, false,
      [&action](unit::unit_t& unit, std::int32_t, const scope_token_t& token, bool on) {
        push_scope_suborder(action, unit, token, on);
      },
      [&action, mode](logic::scoped_t&& changes) { push_scope_suborders(action, std::move(changes), mode); });
}

void present_scope_as_orders(act::order_list_t& orders, unit::unit_t& player, std::int32_t cell,
                             const unit::sight_t& sight)
{
  const std::int32_t mode = view_mode_of(sight);
  update_view_scope(
      player, cell, sight, false, false,
      [&orders](unit::unit_t& unit, std::int32_t range, const scope_token_t& token, bool on) {
        append_unit_scope_order(orders, unit, range, token, on);
      },
      [&orders, &player, mode](logic::scoped_t&& changes) {
        push_scope_orders(orders, std::move(changes), player.id, false, mode, false);
      });
}

std::int32_t refocus_moved_units(const unit_moves_t& moves, act::action_t& action, bool refresh_view)
{
  auto [player, npc_met] = walk_moves(moves, [&action](unit::unit_t& npc, std::int32_t before) {
    // The mark needs a real change of cell and a nonzero low byte of the type word: 0x401 passes,
    // 0x400 does not. The arrival below runs either way.
    if (unit_cell(npc) != before && (npc.type_word() & 0xFF) != 0 && npc.system) mark_player_moved(*npc.system);
    npc_step_core(
        npc, unit_cell(npc), before, true,
        [&action](logic::scoped_t&& changes) { push_scope_suborders(action, std::move(changes), 0); },
        [&action, &npc](bool on) { push_aura_suborder(action, npc, on); });
  });
  if (player.unit) {
    unit::unit_t& unit = *player.unit;
    // Cell and sight are read once, so the step's bookkeeping and the view drawn after it work
    // from the same values.
    const std::int32_t now = unit_cell(unit);
    const unit::sight_t sight = unit.sight_range();
    player_step(unit, now, player.before, sight, [&action, &unit](bool on) { push_aura_suborder(action, unit, on); });
    present_scope_in_action(action, unit, now, sight);
    return 1;
  }
  // Moves whose units are all gone, or are neither player nor npc, end here as if there had been
  // none.
  if (!npc_met) return 0;
  unit::unit_t* current = battle_player(moves);
  if (!current) return 0;
  // The player exists but its view is still to be drawn; -1 leaves that to the caller, while 0
  // means nothing is left to do.
  if (!refresh_view) return -1;
  present_scope_in_action(action, *current, unit_cell(*current), current->sight_range());
  return 0;
}

std::int32_t refocus_moved_units_as_orders(const unit_moves_t& moves, act::order_list_t& orders, bool refresh_view)
{
  auto [player, npc_met] = walk_moves(
      moves, [&orders](unit::unit_t& npc, std::int32_t before) { npc_step_orders(orders, npc, before, true); });
  if (player.unit) {
    // The step's orders take in the view as well, so this form makes no separate scope call as the
    // action form does.
    player_step_orders(orders, *player.unit, unit_cell(*player.unit), player.before, false, true);
    return 1;
  }
  if (!npc_met) return 0;
  unit::unit_t* current = battle_player(moves);
  if (!current) return 0;
  if (!refresh_view) return -1;
  // Only the view is presented: the player did not move, so no step bookkeeping is made for it.
  present_scope_as_orders(orders, *current, unit_cell(*current), current->sight_range());
  return 0;
}

}  // namespace tobiro::battle::turn
