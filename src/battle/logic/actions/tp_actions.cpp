/*
 * Changes party values as a side effect of a skill use. add_tp_t runs once after the targets are
 * computed and credits the player, while down_mtg_t runs per target and lowers the value its
 * record selects. Both read the old value, set the new one and then note the change on the
 * subject, and the log lines come last because they draw on what was noted.
 */
#include "battle/logic/actions/tp_actions.h"

#include <algorithm>
#include <cmath>

#include "battle/logic/actions/attack_params.h"
#include "battle/logic/actions/vital_texts.h"
#include "battle/logic/actions/vital_values.h"
#include "battle/logic/skill_use.h"
#include "battle/logic/unit_view.h"
#include "battle/system/battle_system.h"
#include "battle/unit/unit_base.h"
#include "game_data/records/floor_records.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/saturate.h"
#include "game_data/store/current_difficulty.h"

namespace tobiro::battle::logic {

namespace {

// The user's party TP and the target's party TP.
constexpr std::int32_t users_tp = 12;
constexpr std::int32_t targets_tp = 25;
constexpr std::uint8_t difficulty_keeps_player_tp = 0x20;
// Reaction numbers queued on the subject by down_mtg_t.
constexpr std::int32_t reaction_template = 13;
constexpr std::int32_t reaction_tp_low = 33;
constexpr std::int32_t reaction_tp_spent = 34;

}  // namespace

void add_tp_t::after_compute(targets_t& targets, std::int32_t)
{
  const unit::unit_t& acting = *user->unit;
  // Only a user whose type word has a nonzero low byte, the player's side, earns TP.
  if ((acting.type_word() & 0xFFu) == 0 || !system) return;
  const std::shared_ptr<battle::unit_t> player_unit = system->registry.kept_player();
  auto player = std::dynamic_pointer_cast<unit::unit_t>(player_unit);
  if (!player) return;
  // Must run before the player may be appended below, so that only the use's own targets decide
  // whether anything was hurt.
  if (std::none_of(targets.begin(), targets.end(), [](const auto& t) { return t->amount != 0.0; })) return;
  combatant_t* p = nullptr;
  for (const auto& t : targets)
    if (is_player_unit(*t->unit)) {
      p = t.get();
      break;
    }
  if (!p) {
    // The player need not be among the targets, but the change has to be recorded on a combatant,
    // so one is added. The raw pointer stays valid when the vector grows, because the combatant
    // itself lives on the heap.
    targets.push_back(std::make_unique<combatant_t>(player));
    p = targets.back().get();
  }
  act::subject_t& subject = subject_for(*p->unit);
  const double a = record->first_param;
  const double old_value = stat_of_user(*this, *p, vital_tp, 0.0);
  // A negative amount cannot push TP below zero: 5 with -8 gives 0.
  const double new_value = std::max(0.0, old_value + a);
  set_vital(*p, vital_tp, new_value);
  note_vital_change(subject, *p, vital_tp, new_value, old_value, a, false);
  // The sum is read back after note_vital_change, so the line shows the recorded total and its
  // sign chooses the text.
  const std::int32_t sum = subject.vitals ? subject.vitals->tp.sum : 0;
  push_amount_line(*order, sum >= 0 ? text_tp_gained : text_tp_lost, *p->unit, sum);
}

bool down_mtg_t::apply(act::subject_t& subject, combatant_t& target)
{
  unit::unit_t& unit = *target.unit;
  if (subject.state < 2 || unit.hp() < 1.0 || has_object_flag(unit)) return false;
  const std::int32_t kind = record->first_param;
  const bool by_template = use && use->follow_up;
  // A follow-up use is stopped by a different passive than a direct one. The passive is looked up
  // on the unit whose side pays: the user for kind 12, the target for kind 25.
  const std::int32_t immunity = by_template ? info::passive_no_tp_cost : info::passive_keeps_tp;
  if (kind == users_tp && user->unit->has_passive(immunity)) return false;
  if (kind == targets_tp && unit.has_passive(immunity)) return false;
  // Under this difficulty flag the player's TP is not lowered; other units of the party are not
  // exempt by this test.
  if (data::current_difficulty().flags & difficulty_keeps_player_tp) {
    if (kind == users_tp && is_player_unit(*user->unit)) return false;
    if (kind == targets_tp && is_player_unit(unit)) return false;
  }
  const double a = record->real_params[0];
  const double old_value = stat_of_user(*this, target, kind, 0.0);
  const double new_value = old_value - a;
  set_vital(target, kind, new_value);
  note_vital_change(subject, target, kind, new_value, old_value, -a, false);
  push_hp_change_line(*order, subject, unit);
  if (!by_template && (kind == users_tp || kind == targets_tp) && a > 0.0)
    push_amount_line(*order, text_tp_lost, unit, a);
  if (kind == targets_tp && subject.unit_record && (subject.unit_record->flags70 & 0x20)) {
    // Truncated values decide the reactions, so 0.6 TP left already counts as 0.
    const std::int32_t n = data::saturate_trunc<std::int32_t>(new_value, 0);
    const std::int32_t o = data::saturate_trunc<std::int32_t>(old_value, 0);
    // The spent case comes first, so a drop from 12 to 0 does not also count as crossing 10. The
    // low reaction fires only on the step across 20 or 10: 23 to 18 triggers it, 18 to 14 does
    // not. A follow-up use that crosses nothing still gets the template reaction.
    if (n <= 0 && (o > 0 || by_template))
      subject.reactions.push_back(reaction_tp_spent);
    else if ((o > 10 && 10 >= n) || (o > 20 && 20 >= n))
      subject.reactions.push_back(reaction_tp_low);
    else if (by_template)
      subject.reactions.push_back(reaction_template);
  }
  target.affected = true;
  return true;
}

}  // namespace tobiro::battle::logic
