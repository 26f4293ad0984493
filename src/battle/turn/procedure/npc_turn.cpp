/*
 * Sends a non-player step to the enemy, valet or bogey turn by the unit's type and hands back that
 * turn's result. The procedure's methods share one step context: the unit's step reads the orders,
 * action and reaction flag from it, and reindexing fills its moves from the snapshot. The refocus
 * reads those moves, so reindexing must come first. Presentation goes into the context's action
 * when there is one, else into its orders.
 */
#include "battle/turn/procedure/npc_turn.h"

#include "battle/logic/actions/action_serial.h"
#include "battle/logic/actions/pending_reactions.h"
#include "battle/logic/actions/use_order.h"
#include "battle/logic/class_cast.h"
#include "battle/logic/engine/evasive_steps.h"
#include "battle/logic/rule_hooks.h"
#include "battle/logic/use_permission.h"
#include "battle/system/battle_system.h"
#include "battle/turn/ai/valet_skill_use.h"
#include "battle/turn/procedure/refocus.h"
#include "battle/turn/helpers/npc_step.h"
#include "battle/turn/ai/ai_turn_marks.h"
#include "battle/turn/helpers/cell_snapshot.h"
#include "battle/turn/procedure/turn_participants.h"
#include "battle/turn/ai/turn_skill_uses.h"
#include "battle/unit/npc_unit.h"
#include "game_data/records/skill_records.h"
#include "game_data/store/game_data_store.h"

namespace tobiro::battle::turn {

namespace {

constexpr std::uint32_t skill_kind_quiet = 0x14;

// The player's action answers nothing when its skill is of the quiet kind.
bool answerable(const std::shared_ptr<act::action_t>& player_action)
{
  // The kind is the top byte of the id: 0x14000005 shifted by 24 gives 0x14 and is not answered.
  // With no action at all the answer is true.
  return !player_action || (std::uint32_t(player_action->skill.skill_id) >> 24) != skill_kind_quiet;
}

bool attacked_by_player(unit::unit_t& bogey)
{
  // The weak reference may have expired. Testing the attacker first keeps a null attacker from
  // equalling a null player unit.
  const std::shared_ptr<unit::unit_t> attacker = logic::last_attacker().lock();
  return attacker && bogey.system && attacker == bogey.system->player_unit();
}

}  // namespace

std::int32_t npc_turn(const npc_turn_args_t& args)
{
  // Taken before the type is looked at, so a step that ends in 0 has used up a serial too.
  logic::take_action_serial();
  unit::unit_t& unit = args.unit;
  unit_turns_t& turns = *unit_turns();
  if (unit.type == unit_type_enemy) {
    const std::int32_t result = turns.enemy_turn(args);
    // The two step memories are cleared only after a nonzero result; after a 0 they are not
    // touched here.
    if (result != 0)
      if (auto* npc = logic::class_cast<unit::npc_unit_t>(&unit)) {
        logic::clear_after_turn(npc->ai_memory().side_step);
        logic::clear_after_turn(npc->ai_memory().back_step);
      }
    return result;
  }
  if (unit.type == unit_type_valet) return turns.valet_turn(args);
  if (unit.type == unit_type_bogey)
    return bogey_turn(args.orders, args.player_action, unit, args.mode, args.target, args.phase, args.may_act);
  return 0;
}

std::int32_t bogey_turn(act::order_list_t& orders, const std::shared_ptr<act::action_t>& player_action,
                        unit::unit_t& bogey, std::int32_t mode, unit::unit_t* target, std::int32_t phase, bool may_act)
{
  if (!may_act) return 0;
  // A counter of -1 skips the turn only while the slowed passive holds; without the passive it is
  // put back to 0 and the turn goes on. A positive counter does not stop the turn.
  if (bogey.log && bogey.log->counter != 0) {
    if (!bogey.has_passive(info::passive_slowed)) bogey.log->counter = 0;
    if (bogey.log->counter < 0) return 0;
  }
  auto* npc = logic::class_cast<unit::npc_unit_t>(&bogey);
  if (!npc) return 0;
  logic::ai_t& ai = npc->ai_memory();
  if (!attacked_by_player(bogey) || !answerable(player_action)) return 0;
  const bool unlimited = bogey.sight_range().unlimited;
  // Of the phases, 2 passes while 0 and 3 end the turn here; mode 2 ends it only together with the
  // held mark.
  if ((mode == 2 && moved_held_mark(ai)) || phase == 3 || logic::rule_hooks()->sacrifice_marker() || phase < 1)
    return 0;
  if (!logic::passive25_allows(bogey)) return 0;
  // The handle is kept in a local until the function returns, so what it owns outlives the skill
  // use below; as a temporary it would be let go before the use is chosen.
  const std::shared_ptr<const void> meddling = hold_meddle_cells(ai);
  const std::int32_t result = turn_skill_uses()->ai_use_skill(orders, player_action, bogey, target, mode, unlimited);
  if (result == 0) return 0;
  // Read after the use, so the memory takes the counters as they stand once it is done. A result
  // of 0 has already returned and leaves the earlier values.
  const data::dung2_t& uses = data::dung2_object();
  ai.uses_a = uses.fresh_use_counter;
  ai.uses_b = uses.fresh_use_counter2;
  return result;
}

std::int32_t turn_step_procedure_t::npc_turn(npc_step_context_t& context, unit::unit_t& unit, std::int32_t mode,
                                             std::int32_t phase, std::int32_t may_act, std::int32_t may_roam,
                                             bool /*first_valet*/)
{
  auto* player = logic::class_cast<unit::unit_t>(context.system->player_unit().get());
  const bool reacting = context.reaction_flag && (unit.flags[0] & state_valet);
  const std::int32_t result = turn::npc_turn(
      {*context.orders, context.player_action, unit, mode, player, phase, may_act != 0, may_roam != 0, reacting});
  // The first nonzero result lowers the flag, so valets stepped later with this context are not
  // reacting unless it is raised again.
  if (result != 0) context.reaction_flag = false;
  return result;
}

void turn_step_procedure_t::refresh_positions(npc_step_context_t& context)
{
  if (context.snapshot) refresh_snapshot(*context.snapshot, *context.system);
}

moved_units_t turn_step_procedure_t::reindex_moved_units(npc_step_context_t& context)
{
  moved_units_t moved;
  // Emptied before the snapshot test, so that without a snapshot a later refocus finds no moves
  // left from an earlier step.
  context.moves = {};
  if (!context.snapshot) return moved;
  context.moves = turn::moved_units(*context.snapshot);
  // A unit that no longer exists is left out of the returned list, but its entry stays in the
  // context's moves.
  for (const auto& [id, entry] : context.moves.units)
    if (auto unit = entry.unit.lock()) moved.push_back(std::move(unit));
  return moved;
}

std::int32_t turn_step_procedure_t::refocus_moved_units(npc_step_context_t& context, const moved_units_t& /*moved*/)
{
  // Passing false leaves the player's view undrawn when only npcs moved; the -1 that comes back
  // tells the caller so.
  if (context.action) return turn::refocus_moved_units(context.moves, *context.action, false);
  return refocus_moved_units_as_orders(context.moves, *context.orders, false);
}

void turn_step_procedure_t::present_player_scope(npc_step_context_t& context, unit::unit_t& player, std::int32_t cell,
                                                 const unit::sight_t& sight)
{
  if (context.action)
    present_scope_in_action(*context.action, player, cell, sight);
  else
    present_scope_as_orders(*context.orders, player, cell, sight);
}

npc_turn_procedure_t& turn_step_procedure()
{
  static turn_step_procedure_t procedure;
  return procedure;
}

}  // namespace tobiro::battle::turn
