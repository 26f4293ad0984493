/*
 * Computes a repair's amount, applies it to one vital value and reports the result, and separately
 * estimates for the AI whether such a repair is worth using. In apply the amount passes through
 * the user's bonus, a minimum of 1, the target's passive 45 and truncation, in that order, before
 * the value is set; the log lines and reactions come afterwards. The estimate shares the passive
 * 45 test with apply, but turns how empty the vital is into a chance and draws on it.
 */
#include "battle/logic/actions/repair_action.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/logic/actions/estimate_answers.h"
#include "battle/logic/actions/unit_terms.h"
#include "battle/logic/actions/vital_texts.h"
#include "battle/logic/actions/vital_values.h"
#include "battle/logic/battle_memory_access.h"
#include "battle/logic/skill_use.h"
#include "battle/logic/unit_view.h"
#include "battle/logic/use_permission.h"
#include "battle/system/battle_system.h"
#include "battle/system/record_in_effect.h"
#include "battle/unit/battle_memory.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/unit_base.h"
#include "foundation/log.h"
#include "game_data/bt_config.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/random_draws.h"

namespace tobiro::battle::logic {

namespace {

constexpr std::int32_t reaction_hurt = 12;
constexpr std::int32_t reaction_pinched = 15;
constexpr std::int32_t reaction_fell_to_friend = 16;
constexpr std::int32_t reaction_fell_to_foe = 17;
constexpr std::int32_t reaction_healed = 37;
constexpr std::int32_t healer_record_type = 1;
// Vital kinds the AI reads of the acting unit: its own HP, the party's MP
// and TP.
constexpr std::int32_t estimate_own_hp = 10;
constexpr std::int32_t estimate_party_mp = 11;
constexpr std::int32_t estimate_party_tp = 12;

bool quiet_hurt(const info::skillinf_t& record) { return (record.flags81 & 0x20) != 0; }
bool bonus_of_any_kind(const info::skillinf_t& record) { return (record.reserved85[0] & 0x04) != 0; }

// The last passive-115 entry of the user that raises repairs from the
// source gives (addend, factor).
double with_repair_bonus(double m, const unit::unit_t& user, const info::skillinf_t& record, std::int32_t source)
{
  // Later matches replace earlier ones, so bonuses do not add up and an entry's count plays no
  // part. Source 3 matches target1 = 2; with factor 0.5 and addend 10, an amount of 40 becomes 40
  // * 1.5 + 10 = 70.
  const info::passiveinf_t* last = nullptr;
  for (const auto& [entry, count] : user.passive_entries(info::passive_repair_bonus)) {
    if (entry->target3 == 1 && !bonus_of_any_kind(record)) continue;
    if (source >= 2 && source <= 4 && entry->target1 == source - 1) last = entry;
  }
  if (!last) return m;
  return m * (1.0 + static_cast<double>(last->factor)) + static_cast<double>(last->addend);
}

double passive45_factor(const unit::unit_t& target)
{
  // Unlike the repair bonus, every entry adds to the sum, weighted by its count: an addend of -0.5
  // counted twice gives -1, which turns a repair of 40 into a loss of 40.
  double f = 0.0;
  for (const auto& [entry, count] : target.passive_entries(info::passive_repair_turned))
    f += static_cast<double>(count) * static_cast<double>(entry->addend);
  return f;
}

std::int32_t whole_percent(double value, double maximum)
{
  return data::saturate_trunc<std::int32_t>(value * 100.0 / maximum, 0);
}

void add_reactions(act::action_t& order, act::subject_t& subject, const combatant_t& user, const combatant_t& target,
                   const info::skillinf_t& record, double m, double old_value, double new_value)
{
  // Nothing is recorded unless the subject's record has bit 0x20 of flags70 and the order has bit
  // 1 of its flags.
  if (!subject.unit_record || !(subject.unit_record->flags70 & 0x20) || !(order.flags & 1)) return;
  const unit::unit_t& hurt = *target.unit;
  const bool same_side = party_side(*user.unit) == party_side(hurt);
  // Before passive 45 the amount is at least 1, and that passive acts on HP repairs alone, so a
  // negative m means the old and new values are HP.
  if (m < 0.0) {
    if (!quiet_hurt(record)) subject.reactions.push_back(reaction_hurt);
    // The new HP is already set when this runs, so hp() tells whether this loss felled the unit.
    if (hurt.hp() < 1.0) {
      subject.reactions.push_back(same_side ? reaction_fell_to_friend : reaction_fell_to_foe);
    } else if (target.max_hp > 0.0 && whole_percent(new_value, target.max_hp) <= 20 &&
               whole_percent(old_value, target.max_hp) > 20) {
      // Recorded only when this loss crosses the line. With a maximum of 200, going from 42 to 41
      // HP counts, because 20.5 percent is cut to 20; going from 41 to 30 does not, because the
      // unit was already at 20.
      subject.reactions.push_back(reaction_pinched);
    }
    return;
  }
  const info::unitinf_t* healer = record_in_effect(*user.unit);
  // Repairing oneself records nothing, but the kind of vital is not checked, so an MP repair on an
  // ally counts as well.
  if (same_side && &hurt != user.unit.get() && healer && healer->type == healer_record_type)
    subject.reactions.push_back(reaction_healed);
}

double clamped_ratio(double value, double maximum) { return std::clamp(value / maximum, 0.0, 1.0); }

// How full the vital value the record repairs is, or the largest double
// when the AI cannot tell.
double fill_ratio(const unit::unit_t& actor, const unit::unit_t& candidate, std::int32_t kind)
{
  // This lies far above the default ratio limit of 0.9, so estimate_repair answers that the repair
  // fails.
  constexpr double never = std::numeric_limits<double>::max();
  const bool has_player = actor.system && actor.system->registry.has_kept_player();
  // Gates only the MP and TP kinds that look at the candidate; the two party kinds enter below
  // this test and need just a kept player.
  const bool party_values = (actor.type_word() & 0xFF) == 0 || (candidate.type_word() & 1u) != 0;
  switch (kind) {
    case estimate_own_hp:
      return clamped_ratio(actor.hp(), actor.max_hp());
    case vital_hp:
      return clamped_ratio(candidate.hp(), candidate.max_hp());
    case vital_mp:
      if (!party_values) return never;
      [[fallthrough]];
    case estimate_party_mp:
      return has_player ? clamped_ratio(unit::party_mp_raw(), unit::party_max_mp()) : never;
    case vital_tp:
      if (!party_values) return never;
      [[fallthrough]];
    case estimate_party_tp:
      return has_player ? clamped_ratio(unit::party_tp_raw(), unit::tp_limit()) : never;
    default:
      return never;
  }
}

// The stream the actor's AI weighs repairs with: its memory's extra
// stream, made from the unit's active stream on first need.
bool weigh_chance(const unit::unit_t& actor, double p)
{
  const unit::stream_t& active = *actor.active_stream;
  // Without AI memory the draw uses a copy, so estimating does not advance the unit's active
  // stream.
  if (!actor.ai) {
    unit::stream_t copy = active;
    copy.discard(3);
    return Xorshift::chance(p, copy);
  }
  return Xorshift::chance(p, extra_stream(actor, *actor.ai));
}

}  // namespace

bool repair_blocked_by_passive45(const info::skillinf_t& record, const unit::unit_t& user, const unit::unit_t& target)
{
  if (!target.has_passive(info::passive_repair_turned)) return false;
  const bool same_side = party_side(user) == party_side(target);
  for (const auto& [entry, count] : target.passive_entries(info::passive_repair_turned)) {
    // Which mask counts depends on the side: target1 for a user on the target's side, target2 for
    // the other. One entry whose mask the record fails is enough.
    const std::int32_t mask = same_side ? entry->target1 : entry->target2;
    if (!record_passes_mask(record, static_cast<std::uint32_t>(mask))) return true;
  }
  return false;
}

bool repair_t::apply(act::subject_t& subject, combatant_t& target)
{
  unit::unit_t& unit = *target.unit;
  // A unit below 1 HP counts as fallen and cannot be repaired; objects are refused too.
  if (subject.state < 2 || unit.hp() < 1.0 || has_object_flag(unit)) return false;
  const std::int32_t kind = record->int_params[0];
  const std::int32_t source = record->int_params[1];
  const bool full = source == vital_maximum;
  double m = 0.0;
  if (full) {
    // A full repair takes the vital's maximum as its amount and skips the record's factors and the
    // user's bonus.
    m = std::max(vital_or_stat(*this, target, vital_maximum, kind, 0.0), 1.0);
  } else {
    const double v = stat_of_user(*this, target, source, 0.0);
    // With v = 100 and parameters 0.5, 10 and 2, the amount is (50 + 10) * 2 = 120.
    m = (static_cast<double>(record->real_params[0]) * v + static_cast<double>(record->real_params[1])) *
        static_cast<double>(record->real_params[2]);
    if (m > 0.0 && user->unit->has_passive(info::passive_repair_bonus))
      m = with_repair_bonus(m, *user->unit, *record, source);
    // The minimum must come before the passive 45 factor: applied after it, a turned repair of -40
    // would become a gain of 1. A NaN amount passes through std::max here and is caught by the
    // finite test below.
    m = std::max(m, 1.0);
  }
  bool truncate = !full;
  if (kind == vital_hp && repair_blocked_by_passive45(*record, *user->unit, unit)) {
    // A factor sum of zero leaves the amount as it was, so the repair then goes through normally.
    if (const double f = passive45_factor(unit); f != 0.0) {
      m *= f;
      truncate = true;
    }
  }
  // Stops before any vital is set or noted, so a NaN or infinite amount cannot reach the unit.
  if (!std::isfinite(m)) {
    debug_log("repair of skill %d on unit %d has no finite amount; nothing changes", record->skill_id, unit.id);
    return false;
  }
  // Cuts toward zero, so 12.7 becomes 12 and -12.7 becomes -12. A full repair keeps its fraction
  // unless passive 45 changed it.
  if (truncate) m = std::trunc(m);

  const double old_value = stat_of_user(*this, target, kind, 0.0);
  // An ordinary repair that was turned stops at zero: 30 HP with m = -50 gives 0.
  const double new_value = std::max(old_value + m, full ? m : 0.0);
  set_vital(target, kind, new_value);
  note_vital_change(subject, target, kind, new_value, old_value, m, false);

  push_hp_change_line(*order, subject, unit);
  if (subject.vitals) {
    const std::int32_t u = subject.vitals->mp.sum;
    // A zero sum is still reported when MP is what the record repairs, as a gain of 0, while a
    // nonzero sum is left out for a TP repair. The TP line below mirrors this.
    if ((u != 0 && kind != vital_tp) || (u == 0 && kind == vital_mp))
      push_amount_line(*order, u < 0 ? text_mp_lost : text_mp_gained, unit, u);
    const std::int32_t w = subject.vitals->tp.sum;
    if ((w != 0 && kind != vital_mp) || (w == 0 && kind == vital_tp))
      push_amount_line(*order, w < 0 ? text_tp_lost : text_tp_gained, unit, w);
  }
  add_reactions(*order, subject, *user, target, *record, m, old_value, new_value);
  return true;
}

std::int32_t estimate_repair(const unit::unit_t& actor, const unit::unit_t& candidate, const info::skillinf_t& record,
                             std::int32_t)
{
  if (has_object_flag(candidate)) return estimate_fails;
  const std::int32_t kind = record.int_params[0];
  const double r = fill_ratio(actor, candidate, kind);
  if (r > data::bt_config_double_or(data::config_repair_ratio_limit, 0.9)) return estimate_fails;
  // The own-HP kind reads the actor's HP, so the passive is tested with the actor as both user and
  // target.
  if (kind == estimate_own_hp && repair_blocked_by_passive45(record, actor, actor)) return estimate_fails;
  if (kind == vital_hp && repair_blocked_by_passive45(record, actor, candidate)) return estimate_fails;
  const double hi = data::bt_config_double_or(data::config_repair_chance_high, 1.0);
  const double lo = data::bt_config_double_or(data::config_repair_chance_low, 0.0);
  const double e = data::bt_config_double_or(data::config_repair_chance_exponent, 1.5);
  double p = lo;
  // The emptier the vital, the likelier the repair. With the defaults, r = 0.36 gives 0.64 to the
  // power 1.5, or 0.512. The bounds are sorted because the configured low chance may exceed the
  // high one.
  if (hi != lo) p = std::clamp(lo + (hi - lo) * std::pow(1.0 - r, e), std::min(lo, hi), std::max(lo, hi));
  // The draw comes last, so a repair already ruled out above uses no random numbers.
  return weigh_chance(actor, p) ? estimate_works : estimate_fails;
}

}  // namespace tobiro::battle::logic
