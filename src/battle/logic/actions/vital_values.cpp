/*
 * Reads, writes and reports the vital values that actions work with. HP belongs to the
 * participant's unit, while MP, TP and DP are party-wide values reached through free functions.
 * set_vital() changes a value and note_vital_change() gathers the changes in the subject. Both
 * pass HP through survival_guard(), which remembers its support lookup in the participant, so that
 * a later call reuses the first answer.
 */
#include "battle/logic/actions/vital_values.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "battle/logic/actions/action.h"
#include "battle/logic/passive_triggers.h"
#include "battle/logic/skill_use.h"
#include "battle/system/battle_system.h"
#include "battle/unit/player_unit.h"
#include "game_data/records/skill_records.h"
#include "game_data/saturate.h"

namespace tobiro::battle::logic {

namespace {

// The support passive was looked up and found nothing.
constexpr std::int32_t support_none = 0xFFFFFF;

bool is_player(const unit::unit_t& unit) { return (unit.type_word() & 1u) != 0; }
bool is_valet(const unit::unit_t& unit) { return (unit.type_word() & 2u) != 0; }

bool battle_has_player(const combatant_t& p)
{
  const system_t* system = p.unit->system;
  return system && system->registry.has_kept_player();
}

std::int32_t truncated(double v) { return data::saturate_trunc<std::int32_t>(v, 0); }

act::vital_group_t* vital_group(act::vital_changes_t& changes, std::int32_t kind)
{
  switch (kind) {
    case vital_mp:
      return &changes.mp;
    case vital_tp:
      return &changes.tp;
    case vital_dp:
      return &changes.dp;
    default:
      return nullptr;
  }
}

// note_vital_change() deals with HP before it gets here, so the default branch serves DP, whose
// maximum counts as 0 in a battle without a kept player.
std::int32_t vital_maximum_of(std::int32_t kind, bool has_player)
{
  switch (kind) {
    case vital_mp:
      return unit::party_max_mp();
    case vital_tp:
      return unit::tp_limit();
    default:
      return has_player ? truncated(unit::dp_gauge_max()) : 0;
  }
}

}  // namespace

// Selector 19 becomes 6 with the participants exchanged and so gives q's max_hp. Selector 27 has
// no meaning here and gives the fallback, which is why vital_or_stat() catches it first.
double stat_value(const combatant_t& p, const combatant_t& q, std::int32_t selector, double fallback)
{
  switch (selector) {
    case 1:
    case 2:
    case 3:
    case 4: {
      const auto n = static_cast<std::size_t>(selector - 1);
      return p.stats[n] + p.extra[n];
    }
    case 5:
      return p.unit->computed_max_hp();
    case 6:
      return p.max_hp;
    case 7:
      return unit::party_max_mp();
    case 8:
      return unit::tp_limit();
    case 9:
      return battle_has_player(p) ? unit::dp_gauge_max() : 0.0;
    case 10:
      return p.cap_by_hp();
    case 11:
      return unit::party_mp();
    case 12:
      return unit::party_tp();
    case 13:
      return battle_has_player(p) ? unit::party_dp() : 0.0;
    case 28:
      return p.unit->level();
    default:
      // 14..26 read 1..13 the other way round; the recursion ends there.
      if (selector >= 14 && selector <= 26) return stat_value(q, p, selector - 13, fallback);
      return fallback;
  }
}

double vital_or_stat(const action_t& action, const combatant_t& target, std::int32_t mode, std::int32_t kind,
                     double fallback)
{
  if (mode != vital_maximum) return stat_value(*action.user, target, mode, fallback);
  if (kind == vital_hp) return target.max_hp;
  // The HP maximum above is given for whatever target; the party-wide maxima need the player's
  // unit as target.
  if (!is_player(*target.unit)) return fallback;
  switch (kind) {
    case vital_mp:
      return unit::party_max_mp();
    case vital_tp:
      return unit::tp_limit();
    case vital_dp:
      return unit::dp_gauge_max();
    default:
      return fallback;
  }
}

double stat_of_user(const action_t& action, const combatant_t& target, std::int32_t selector, double fallback)
{
  return stat_value(*action.user, target, selector, fallback);
}

// A fall from 30 to -12 is caught and new_value becomes 1, while a unit already below 1 is not
// caught. The result tells whether the support passive acted, not whether new_value changed, so
// callers must read new_value and shown afterwards.
bool survival_guard(combatant_t& participant, double& new_value, double old_value, bool& shown)
{
  if (!(old_value >= 1.0 && new_value < 1.0)) return false;
  if (participant.unit->has_passive(info::passive_survives)) {
    new_value = 1.0;
    shown = true;
    return false;
  }
  // Race 0 without a skill means not looked up yet. A failed pick stores support_none, so later
  // hits do not ask again. A successful one keeps a pointer to the skill record, which must stay
  // alive as long as the participant uses it.
  if (participant.support_race == 0 && !participant.support_skill) {
    const bool picked =
        passive_trigger_pick(*participant.unit, info::passive_support,
                             [&participant](std::int32_t race, const info::passiveinf_t& passive,
                                            const info::skillinf_t& skill, const hit_support_passive_t&) {
                               participant.support_race = race;
                               participant.support_skill = &skill;
                               participant.support_value = passive.factor;
                               return true;
                             });
    if (!picked) {
      participant.support_race = support_none;
      participant.support_skill = nullptr;
      participant.support_value = std::numeric_limits<double>::quiet_NaN();
    }
  }
  if (!participant.support_skill) return false;
  new_value = 1.0;
  shown = true;
  return true;
}

bool set_vital(combatant_t& participant, std::int32_t kind, double value)
{
  unit::unit_t& unit = *participant.unit;
  switch (kind) {
    case vital_hp: {
      bool shown = false;
      // An old value of 1 makes the guard look at each new value below 1, whatever HP the unit had
      // before.
      survival_guard(participant, value, 1.0, shown);
      if (unit.set_hp_within(value, false, participant.max_hp)) participant.max_hp = unit.max_hp();
      return true;
    }
    case vital_mp:
      if (is_player(unit)) unit::set_party_mp(truncated(value));
      return false;
    case vital_tp:
      if (is_player(unit) || is_valet(unit)) unit::set_party_tp(truncated(value));
      return false;
    case vital_dp:
      if (is_player(unit)) unit::set_party_dp(static_cast<float>(value));
      return false;
    default:
      return false;
  }
}

void note_vital_change(act::subject_t& subject, combatant_t& participant, std::int32_t kind, double new_value,
                       double old_value, double delta, bool shown)
{
  if (kind == vital_hp) {
    // new_value is a copy, so the guard alters what is reported and leaves the caller's value
    // alone. Of several support values the largest is kept, and NaN counts as none.
    if (survival_guard(participant, new_value, old_value, shown) && !std::isnan(participant.support_value)) {
      const double current = std::isnan(subject.support_value) ? 0.0 : subject.support_value;
      subject.support_value = std::max(current, participant.support_value);
    }
    // Every hit of the use adds to one change: the HP before the first
    // hit, after the last, and the sum between.
    subject.add_hp_change(delta, 0, old_value, new_value, participant.max_hp);
    subject.hp_change->pinched = participant.unit->is_pinched();
    // Tested after the guard, so a unit kept at 1 HP is not marked as down.
    if (new_value < 1.0) subject.down = 1;
    if (shown && subject.survival_marker) subject.survival_marker->shown = true;
    return;
  }
  if (kind != vital_mp && kind != vital_tp && kind != vital_dp) return;
  if (!subject.vitals) subject.vitals = std::make_unique<act::vital_changes_t>();
  act::vital_group_t* group = vital_group(*subject.vitals, kind);
  // INT_MIN marks a group without a change so far. before therefore keeps the value from ahead of
  // the first change, while after follows the latest.
  if (group->before == INT_MIN) group->before = truncated(old_value);
  group->after = truncated(new_value);
  group->maximum = vital_maximum_of(kind, battle_has_player(participant));
  // Each delta is truncated before it is added: two changes of 2.6 sum to 4.
  group->sum = data::saturating_add(group->sum, truncated(delta));
}

void note_hp_change(act::subject_t& subject, combatant_t& participant, double old_value, double new_value, double delta)
{
  note_vital_change(subject, participant, vital_hp, new_value, old_value, delta, false);
}

}  // namespace tobiro::battle::logic
