#include "battle/logic/engine/removal_step.h"

#include <optional>

#include "battle/logic/actions/result_presentation.h"
#include "battle/logic/actions/use_order.h"
#include "battle/logic/actions/valet_entry.h"
#include "battle/logic/actions/defeat.h"
#include "battle/logic/presentation_orders.h"
#include "battle/logic/skill_use.h"
#include "battle/system/battle_system.h"
#include "battle/system/record_in_effect.h"
#include "battle/unit/unit_base.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"

namespace tobiro::battle::logic {

namespace {

// How a unit left, as its defeat and its log line tell it.
constexpr std::int32_t removal_plain = 0;
constexpr std::int32_t removal_unrewarded = 5;
constexpr std::int32_t removal_departed = 6;
// The outcome of a unit that fell in the ordinary way.
constexpr std::int32_t outcome_fell = 1;
// The skill whose victims always leave unrewarded.
constexpr std::int32_t skill_unrewarded = 0x1000002B;
constexpr std::uint8_t record_unrewarding = 0x40;  // byte 69 of the other unit's record
constexpr std::uint32_t type_boss = 0x200;
constexpr std::int32_t cause_felled = 2;
constexpr double bogey_fade = 0.5;

bool in_unit_map(const battle::unit_t& unit)
{
  if (!unit.system) return false;
  const auto found = unit.system->registry.units().find(unit.id);
  return found != unit.system->registry.units().end() && found->second.get() == &unit;
}

}  // namespace

removal_step_t::removal_step_t(const skill_use_t& use, const info::skillinf_t& record, combatant_t& user)
    : use_(use), record_(record), user_(user)
{
  // The units an earlier use made stand in the unit map by now; the list
  // holds only those of the latest use.
  added_units().clear();
}

void removal_step_t::settle_target(act::action_t& order, act::subject_t& subject, combatant_t& target)
{
  if (target.transform_into) present_morph(order, subject, target, *target.transform_into);
  if (target.split_spawn) present_split(order, subject, target, target.split_spawn->records);
  if (const reinforcement_request_t* called = target.reinforcements.get())
    present_break_apart(order, subject, target, called->records, called->factor, called->word);
  settle_fallen(order, *target.unit, user_.unit.get(), use_.suppression_marker != 0);
}

void removal_step_t::settle_use(act::action_t& order, const targets_t& targets)
{
  const bool suppressed = use_.suppression_marker != 0;
  std::set<std::int32_t> shown{user_.unit->id};
  for (const auto& subject : order.subjects) {
    if (!subject) continue;
    shown.insert(subject->unit_id);
    for (const act::pileup_t* pile = subject->pileup.get(); pile; pile = pile->pileup.get()) shown.insert(pile->id);
  }
  for (const auto& target : targets)
    if (shown.contains(target->unit->id)) settle_fallen(order, *target->unit, user_.unit.get(), suppressed);
  system_t* system = user_.unit->system;
  if (!system) return;
  // What the flights shoved along, then whatever else the use felled.
  std::vector<std::shared_ptr<unit::unit_t>> fallen;
  for (const auto& [id, base] : system->registry.units())
    if (auto unit = std::dynamic_pointer_cast<unit::unit_t>(base); unit && unit->hp() < 1.0) fallen.push_back(unit);
  for (const auto& unit : fallen)
    if (unit != user_.unit && shown.contains(unit->id)) settle_fallen(order, *unit, user_.unit.get(), suppressed);
  settle_fallen(order, *user_.unit, nullptr, false);
  const std::unique_ptr<order_sink_t> sink = order_sinks()->in_action(order);
  for (const auto& unit : fallen) {
    if (shown.contains(unit->id) || !in_unit_map(*unit)) continue;
    settle_fallen(order, *unit, user_.unit.get(), suppressed);
    if (in_unit_map(*unit) || unit->is_player()) continue;
    // Not a participant of the action: its fall is not among the action's
    // fallen units, so its actor is hidden on its own.
    const std::uint32_t type = unit->type_word();
    const info::unitinf_t* record = record_in_effect(*unit);
    sink->dead_to_hide(
        {false, unit->id, record ? record->id : 0, unit->area(), (type & 0xFF) != 0, (type & 0x400) != 0, 0});
  }
}

void removal_step_t::present_boss_fall(act::action_t& order)
{
  if (killed_bosses_.empty()) return;
  present_boss_defeat(order, *user_.unit, killed_bosses_,
                      [this](act::action_t& o, act::participant_t&, std::int32_t& doa, std::int32_t& dead_reason,
                             battle::unit_t* user, battle::unit_t& dead, bool, std::shared_ptr<battle::unit_t>) {
                        return remove(o, doa, dead_reason, user, dead, false);
                      });
}

bool removal_step_t::remove(act::action_t& order, std::int32_t& doa, std::int32_t& dead_reason, battle::unit_t* other,
                            battle::unit_t& dead, bool suppressed)
{
  if (doa == 0) return false;
  const info::unitinf_t* other_record = other ? record_in_effect(*other) : nullptr;
  std::int32_t kind = removal_plain;
  if (doa == act::death_outcome_left)
    kind = removal_departed;
  else if (suppressed || (other_record && (other_record->flags69 & record_unrewarding)) ||
           record_.skill_id == skill_unrewarded)
    kind = removal_unrewarded;
  dead_reason = kind;
  if (auto* unit = dynamic_cast<unit::unit_t*>(&dead)) record_removal(order, *unit, kind);
  return true;
}

void removal_step_t::settle_fallen(act::action_t& order, unit::unit_t& unit, battle::unit_t* other, bool suppressed)
{
  if (unit.type == unit_type_bogey) return;
  auto found = order.participants.find(unit.id);
  const bool left = found != order.participants.end() && found->second.doa != 0;
  if (!left) {
    if (!(unit.hp() < 1.0) || !in_unit_map(unit)) return;
    found = order.participants.try_emplace(unit.id).first;
    found->second.doa = outcome_fell;
  }
  remove(order, found->second.doa, found->second.dead_reason, other, unit, suppressed);
}

void removal_step_t::record_removal(act::action_t& order, unit::unit_t& unit, std::int32_t kind)
{
  if (!handled_.insert(unit.id).second) return;
  removed_.push_back(std::static_pointer_cast<battle::unit_t>(unit.shared_from_this()));
  if (unit.type_word() & type_boss) killed_bosses_.insert(unit.id);
  system_t* system = unit.system;
  const std::unique_ptr<order_sink_t> sink = order_sinks()->in_action(order);
  if (unit.is_player()) {
    // The fallen player leaves the map as every fallen unit does: the
    // action shows the fall, the battle is decided on the result written
    // here, and once the action is over the game-over check finds no player
    // and shows the lose dialog.
    if (system) system->registry.units().erase(unit.id);
    record_player_defeat(user_.unit.get(), unit, cause_felled, std::nullopt,
                         [&](const std::shared_ptr<battle::unit_t>& bogey) {
                           if (system) {
                             const auto it = system->registry.units().find(bogey->id);
                             if (it != system->registry.units().end() && it->second == bogey)
                               system->registry.units().erase(it);
                           }
                           sink->del_unit_actor(bogey->id, bogey_fade, {});
                         });
    return;
  }
  npc_deactivate_with_link_now(order, unit);
  remove_from_field(system, unit);
  if (unit.is_valet()) {
    store_valet_leave_record(unit);
    return;
  }
  unit.take_along();
  present_defeat_in_action(*sink, user_.unit.get(), unit, &record_, kind);
}

}  // namespace tobiro::battle::logic
