/*
 * Applies skills that work on conditions already held: showing icons, copying conditions and
 * curing them. Copies and cures go through the unit condition helpers, whose result tells whether
 * anything changed and which ids were held before; that earlier list is handed on to the
 * presentation. A cure takes one of two exclusive paths chosen by area_cure: apply treats a single
 * target, while after_compute sweeps the registry for whole sides.
 */
#include "battle/logic/actions/status_actions.h"

#include <algorithm>
#include <climits>

#include "battle/logic/actions/condition_granting.h"
#include "battle/logic/actions/condition_presentation.h"
#include "battle/logic/actions/curable.h"
#include "battle/logic/actions/unit_terms.h"
#include "battle/logic/skill_use.h"
#include "battle/system/battle_system.h"
#include "battle/unit/condition_edits.h"
#include "battle/unit/unit_base.h"
#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"

namespace tobiro::battle::logic {

bool balloon_t::apply(act::subject_t&, combatant_t& target)
{
  show_unit_status(*order, target);
  if (record->first_param != 0) show_unit_status(*order, *user);
  return true;
}

bool copy_conditions_t::apply(act::subject_t& subject, combatant_t& target)
{
  // The user is excluded because source and receiver would be the same unit. Past this check the
  // result is true even when no condition passed over.
  if (subject.state < 2 || !takes_conditions(*target.unit) || use->cost_word != 0 || target.unit == user->unit)
    return false;
  const bool same = party_side(*user->unit) == party_side(*target.unit);
  const unit::condition_edit_t edit = unit::copy_conditions(*target.unit, *user->unit, same, !same);
  if (!edit.changed) return true;
  const std::vector<std::int32_t> now = target.unit->condition_ids();
  std::vector<std::int32_t> copied;
  // Only ids that are new to the target are presented: {3, 7} before and {3, 5, 7} now leaves {5}.
  // set_difference needs both lists in ascending order.
  std::set_difference(now.begin(), now.end(), edit.ids_before.begin(), edit.ids_before.end(),
                      std::back_inserter(copied));
  for (std::int32_t id : copied)
    if (const info::conditioninf_t* condition = data::find_conditioninf(id))
      present_gained(*order, subject, target, *condition, edit.ids_before, 1);
  return true;
}

bool refresh_t::area_cure() const { return record->int_params[0] != 0 || record->int_params[1] != 0; }

void refresh_t::cure(combatant_t& participant, bool show)
{
  unit::unit_t& unit = *participant.unit;
  const unit::condition_edit_t edit = record->first_param == INT_MIN
                                          ? unit::remove_flagged_conditions(unit)
                                          : unit::remove_condition(unit, record->first_param);
  if (!edit.changed) return;
  condition_presentation()->present_changes(*order, unit, edit.ids_before, {});
  participant.status_changed = true;
  if (show) show_unit_status(*order, participant);
}

bool refresh_t::apply(act::subject_t& subject, combatant_t& target)
{
  // With a side named, the whole cure is left to after_compute, so nothing is done per target.
  if (area_cure() || subject.state < 2 || !takes_conditions(*target.unit)) return false;
  cure(target, false);
  return true;
}

void refresh_t::after_compute(targets_t& targets, std::int32_t)
{
  if (!area_cure() || !system) return;
  const bool own_side = record->int_params[0] != 0;
  const bool other_side = record->int_params[1] != 0;
  // When both sides are named no side test is needed, and the loop below skips it.
  const bool one_side = own_side != other_side;
  const bool user_side = party_side(*user->unit);
  for (const auto& [id, object] : system->registry.units()) {
    const auto unit = std::dynamic_pointer_cast<unit::unit_t>(object);
    // Units with nothing to cure are passed over here, before they could be added to the targets.
    if (!unit || !takes_conditions(*unit) || !has_curable(*unit, *record)) continue;
    if (one_side && !(party_side(*unit) == user_side ? own_side : other_side)) continue;
    // A unit already among the targets keeps its combatant, so its changes gather in one place.
    // After push_back the iterator is taken afresh, since the vector may have moved.
    auto found = std::find_if(targets.begin(), targets.end(),
                              [&](const std::unique_ptr<combatant_t>& t) { return t->unit->id == unit->id; });
    if (found == targets.end()) {
      targets.push_back(std::make_unique<combatant_t>(unit));
      found = std::prev(targets.end());
    }
    cure(**found, true);
  }
}

}  // namespace tobiro::battle::logic
