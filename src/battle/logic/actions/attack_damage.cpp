#include "battle/logic/actions/attack_damage.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "battle/logic/actions/action_streams.h"
#include "battle/logic/actions/vital_values.h"
#include "battle/logic/battle_memory_access.h"
#include "battle/logic/passive_visitors.h"
#include "battle/logic/skill_use.h"
#include "battle/system/battle_system.h"
#include "battle/unit/hug.h"
#include "battle/unit/message_names.h"
#include "battle/unit/player_unit.h"
#include "game_data/bt_config.h"
#include "game_data/next_double.h"
#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/current_difficulty.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/item_passives.h"
#include "game_data/store/item_record.h"
#include "game_data/store/item_stats.h"
#include "game_data/store/random_draws.h"
#include "game_data/text/bt_text.h"
#include "game_data/unit_stats.h"

namespace tobiro::battle::logic {

namespace {

constexpr std::uint8_t condition_counts_for_63 = 0x08;
constexpr std::uint8_t condition_marked = 0x10;
constexpr std::uint8_t difficulty_spares_player = 0x04;
constexpr std::uint8_t difficulty_one_damage = 0x10;
constexpr std::uint32_t untouchable_bits = 0x60Cu;  // type-word bits 2, 3, 9 and 10
constexpr std::uint32_t object_bits = 0x40Cu;       // type-word bits 2, 3 and 10

constexpr double largest_float = 3.4028234663852886e38;
constexpr double smallest_normal = std::numeric_limits<double>::min();

struct spread_t {
  double low = 0.0;
  double high = 0.0;
  void add(double v)
  {
    if (v < 0.0) low = std::min(low, v);
    if (v > 0.0) high = std::max(high, v);
  }
  double sum() const { return low + high; }
};

bool chance_on(action_stream_t& stream, double p) { return Xorshift::chance(p, stream); }

// Percent p of a record's chance bytes, shared by the critical and death
// chances: over 100 in all, the chance is p's share of p and the other.
double record_percent(const attack_params_t& params, std::int32_t p, std::int32_t other)
{
  if (params.critical_percent + params.miss_percent + params.death_percent < 100) return p / 100.0;
  return p / std::max(double(p + other), smallest_normal);
}

bool has_marked_condition(const unit::unit_t& unit)
{
  for (const std::int32_t id : unit.condition_ids())
    if (const info::conditioninf_t* c = data::find_conditioninf(id); c && (c->flags2 & condition_marked)) return true;
  return false;
}

// Entries of passive 63 (or 72) keyed by a condition the unit has, or by
// INT_MIN when one of its conditions counts for it; each adds its
// side-indexed float once.
double condition_keyed_bonus(const data::passive_counts_t& entries, const unit::unit_t& holder, std::int32_t side)
{
  double sum = 0.0;
  for (const auto& [entry, count] : entries) {
    bool applies = false;
    if (entry->target1 == INT_MIN) {
      for (const std::int32_t id : holder.condition_ids()) {
        const info::conditioninf_t* c = data::find_conditioninf(id);
        if (c && (c->flags1 & condition_counts_for_63)) applies = true;
      }
    } else {
      applies = holder.has_condition(entry->target1);
    }
    if (applies) sum += passive_float(*entry, side);
  }
  return sum;
}

// lo + hi of the entries' second reals, as the range visitor gathers them.
template <class Visitor>
double spread_of_records(const data::passive_counts_t& entries, double& lo, double& hi, const Visitor& visit)
{
  for (const auto& [entry, count] : entries) visit(*entry);
  return lo + hi;
}

std::int32_t slayer_race(const unit::unit_t& target)
{
  return target.has_passive(info::passive_odd_race) ? 0x28000001 : unit_race(target);
}

double template_base(const info::unitinf_t& unit, std::int32_t kind, const system_t* system)
{
  const std::int32_t level = std::max(1, system ? system->strata.floor_state().level : 0);
  const data::stat_block_t stats = data::stats_at_level(unit, level);
  return kind >= 1 && kind <= 4 ? stats[static_cast<std::size_t>(kind - 1)] : 0.0;
}

std::int32_t item_record_int(const info::unitinf_t& record, std::size_t offset)
{
  std::int32_t v = 0;
  std::memcpy(&v, reinterpret_cast<const unsigned char*>(&record) + offset, sizeof v);
  return v;
}

// The held item's stat that powers the attack.
double item_power_value(const data::item_t& item, const combatant_t& attacker)
{
  const data::stat_block_t base{attacker.stats[0], attacker.stats[1], attacker.stats[2], attacker.stats[3]};
  const data::stat_block_t values = data::stat_breakdown(item, base);
  const std::int32_t type = item.record->type;
  if (type == 7 && (item.record->kind_bits & 0x10)) return values[3];
  if (data::equipment_stat_index(item) >= 0) return values[1];
  if (type == 8) return values[2];
  return 0.0;
}

void element_factor(double& d, std::int32_t e, bool side_free, const passive_source_t& source,
                    const combatant_t& target)
{
  const std::int32_t side = target.kind_class;
  double p5 = 0.0, r = 0.0, n = 0.0;
  for (const auto& [entry, count] : target.unit->passive_entries(info::passive_element_ward)) {
    if (entry->target1 != e && entry->target1 != INT_MIN) continue;
    const double v = count * passive_float(*entry, side);
    if (entry->target2 > 0) {
      p5 += v;
    } else {
      r += v;
      if (entry->target2 < 0) n += v;
    }
  }
  if (p5 != 0.0) r += (1.0 - n) * p5;
  double a = 0.0;
  if (side_free)
    for (const auto& [entry, count] : source.entries(info::passive_element_power))
      if (entry->target1 == e) a += count * passive_float(*entry, side);
  d *= 1.0 + a - r;
}

void weapon_texts(const strike_t& s, std::int32_t race)
{
  const unit::unit_t& attacker = *s.attacker->unit;
  if (!is_player_unit(attacker)) return;
  const data::item_list_t& items = data::item_section_get(data::game_data_store().items);
  const std::size_t at = items.find_equipped_weapon(attacker.record ? attacker.record->id : 0);
  if (at >= items.end()) return;
  const data::item_t& weapon = items.items[at];
  const data::shared_passive_map_t own = data::item_passives(weapon, 0, true);
  for (const auto& [entry, count] : data::passive_map_sum(*own, info::passive_weapon_immunity)) {
    if (entry->target1 != race) continue;
    bt_message_t text = bt_text_plain(177);
    game_id_colored_name(text, std::uint32_t(weapon.id));
    unit::unit_message_name(text, *s.target->unit);
    s.target->pending_texts.push_back(std::make_shared<const std::u16string>(text.body));
  }
}

// What every step of one strike reads.
struct strike_parts_t {
  explicit strike_parts_t(const strike_t& strike)
      : s(strike),
        params(attack_params(*strike.record)),
        attacker(*strike.attacker),
        target(*strike.target),
        attacker_unit(*attacker.unit),
        target_unit(*target.unit),
        source(*strike.source),
        physical(is_physical(params, attacker_unit)),
        side(target.kind_class),
        side_free(!strike.item && !strike.template_unit),
        gate(!(params.a & 0x40) ? 0 : (source.has(info::passive_power) ? 1 : -1))
  {
  }

  const strike_t& s;
  const attack_params_t params;
  combatant_t& attacker;
  combatant_t& target;
  const unit::unit_t& attacker_unit;
  const unit::unit_t& target_unit;
  passive_source_t& source;
  const bool physical;
  const std::int32_t side;
  // Neither an item's nor a stand-in's strike: the skill's own side
  // passives count.
  const bool side_free;
  // With record bit 0x40: 1 when the attacker has the power passive, -1
  // when not (its strike leaves at least 1 HP); 0 without the bit.
  const std::int32_t gate;
};

// A player's power passives on its attack stat: the factors scale it away
// from zero, the addends add to it.
double with_player_power(double base, const passive_source_t& source)
{
  float a = 0.0f, b = 0.0f;
  for (const auto& [entry, count] : source.entries(info::passive_party_power)) {
    a += float(count) * entry->factor;
    b += float(count) * entry->addend;
  }
  if (a != 0.0f) base *= 1.0 + (base < 0.0 ? -double(a) : double(a));
  if (b != 0.0f) base += b;
  return base;
}

// The attacker's stat of the record's kind (a stand-in's at the floor's
// level, striking with its record's element), times the party's MP where
// the record says so, through the record's power unless gated off.
double stat_base(const strike_parts_t& p, std::int32_t& e)
{
  const attack_params_t& params = p.params;
  const std::int32_t kind = (params.b & 0x10)   ? 28
                            : (params.a & 0x04) ? 19
                            : (params.a & 0x08) ? 23
                            : (params.a & 0x02) ? 4
                                                : 2;
  double base = 0.0;
  if (p.s.template_unit) {
    e = params.element == -2 ? -1 : params.element;
    base = template_base(*p.s.template_unit, kind, p.attacker_unit.system);
  } else {
    base = stat_value(p.attacker, p.target, kind, 0.0);
    if (is_player_unit(p.attacker_unit) && kind == 2) base = with_player_power(base, p.source);
  }
  if ((params.c & 0x04) && is_player_unit(p.attacker_unit)) base *= std::max(1, unit::party_mp());
  return p.gate >= 0 ? params.power_factor * base + params.power_addend : base;
}

// The figure before death, criticals and defence: a held item's power
// (which pierces, strikes with the item's element and brings the item's
// passives), the largest figure, the record's fixed figure or the
// attacker's stat.
double base_damage(strike_parts_t& p, std::int32_t& e, bool& pierce)
{
  const attack_params_t& params = p.params;
  const data::item_t* held = p.s.held_item;
  if ((params.b & 0x20) && p.s.item && held && held->record) {
    const double d = (params.power_addend + item_power_value(*held, p.attacker)) * params.power_factor;
    pierce = true;
    e = item_record_int(*held->record, 4);
    if (e == -2) e = -1;
    p.source.map = data::item_passives(*held, 0, false);
    return d;
  }
  if (params.b & 0x08) return largest_float;
  if (params.a & 0x10) return params.power_addend;
  const double d = stat_base(p, e);
  pierce = (params.word_f & word_f_pierce) != 0;
  return d;
}

// Whether the strike kills outright: the record's race, its death chance,
// the configured chance, or a physical strike's race-death and death
// passives. Only a subject's strike at a unit that can be touched rolls;
// the subject keeps the outcome.
bool instant_death_roll(const strike_parts_t& p)
{
  const strike_t& s = p.s;
  const attack_params_t& params = p.params;
  if (!s.subject || (params.b & 0x08) || (p.target_unit.type_word() & untouchable_bits) || s.template_unit)
    return false;
  bool death = false;
  const std::int32_t race = unit_race(p.target_unit);
  if ((params.b & 0x01) && race != 0 && race == params.race) {
    death = true;
  } else if (params.death_percent != 0) {
    death = chance_on(death_stream(), record_percent(params, params.death_percent, params.critical_percent));
  } else if (params.b & 0x80) {
    death = chance_on(death_stream(), data::bt_config_double_or(data::config_death_chance, 0.0));
  } else if (p.physical) {
    if (race != 0 && p.source.has(info::passive_race_death)) {
      for (const auto& [entry, count] : p.source.entries(info::passive_race_death))
        if (entry->target1 == race) death = true;
    } else if (p.source.has(info::passive_death) && !p.target_unit.has_passive(info::passive_death_guard)) {
      if (!(params.word_f & word_f_pierce)) skip_draw(death_stream());
      for (const auto& [entry, count] : p.source.entries(info::passive_death)) {
        double chance = passive_float(*entry, p.side);
        if (s.follow_up) chance *= data::bt_config_float_or(data::config_follow_up_death_factor, 1.0f);
        for (std::uint32_t i = 0; chance > 0.0 && i < count && !death; ++i) death = chance_on(death_stream(), chance);
        if (death) break;
      }
    }
  }
  s.subject->instant_death = death;
  return death;
}

// A critical hit (not beside a death) marks the subject and adds the
// configured addend; otherwise half the target's defence comes off unless
// the record or an item ignores it. At least 1 is left. Whether it was a
// critical.
bool critical_and_defence(const strike_parts_t& p, bool death, bool pierce, double& d)
{
  const strike_t& s = p.s;
  bool critical = false;
  if (!death && s.subject && s.action && attack_critical_test(*s.action, p.params, p.target, pierce)) {
    critical = true;
    s.subject->state = 3;
    d += data::bt_config_double_or(data::config_critical_addend, 0.0);
  }
  const bool ignore_defence = (p.params.a & 0x80) || s.item;
  if (!critical && !ignore_defence) d -= 0.5 * stat_value(p.attacker, p.target, 16, 0.0);
  d = std::max(d, 1.0);
  return critical;
}

// The strike's factor: race slayers and the record's race bonus, the
// attacker's condition powers and the skill's side passives, the target's
// side passives, a critical's factor and the record's final factor.
double strike_factor(const strike_parts_t& p, bool critical)
{
  const attack_params_t& params = p.params;
  double mult = 1.0;
  if (p.physical && p.source.has(info::passive_race_slayer)) {
    const std::int32_t race = slayer_race(p.target_unit);
    if (race != 0)
      for (const auto& [entry, count] : p.source.entries(info::passive_race_slayer))
        if (entry->target1 == race) mult += count * double(entry->factor);
  }
  if ((params.c & 0x20) && params.race != 0 && params.race == slayer_race(p.target_unit))
    mult += data::bt_config_double_or(data::config_race_bonus, 0.0);
  if (p.side_free) {
    if (p.physical && !p.attacker_unit.condition_ids().empty())
      mult += condition_keyed_bonus(p.source.entries(info::passive_condition_power), p.attacker_unit, p.side);
    double lo = 0.0, hi = 0.0;
    mult += spread_of_records(p.source.entries(info::passive_skill_side), lo, hi,
                              side_range_visitor_t{p.s.record->skill_id, params.a, lo, hi});
  }
  double lo = 0.0, hi = 0.0;
  mult += spread_of_records(p.target_unit.passive_entries(info::passive_target_side), lo, hi, range_visitor_t{lo, hi});
  double x = mult;
  if (critical) x += data::bt_config_double_or(data::config_critical_factor, 0.0);
  if (p.gate >= 0) {
    const double f = params.final_factor;
    x = f < 1.0 ? f * x : (f - 1.0) + x;
  }
  return x;
}

// The target's resistance to the attacker's unit kind (not against a
// stand-in), then the elements of an unwarded strike.
void resist_kind_and_element(const strike_parts_t& p, std::int32_t e, double& d)
{
  if (!p.s.template_unit) {
    double m = 1.0;
    const std::int32_t id = unit_record_id(p.attacker_unit);
    for (const auto& [entry, count] : p.target_unit.passive_entries(info::passive_kind_resist)) {
      const std::array<std::int32_t, 4> ids{entry->target1, entry->target2, entry->target3, entry->skill_id};
      if (std::find(ids.begin(), ids.end(), id) != ids.end()) m += count * double(entry->factor);
    }
    d = m * d;
    if (d <= 0.0) d = 0.0;
  }
  if (!p.s.warded && e >= 0 && e <= 2) element_factor(d, e, p.side_free, p.source, p.target);
}

// The factor of damage dealt and taken: the attacker's dealt passives, the
// target's taken passives and condition guards, and both sides' detection
// spreads where their battle memory holds a detection value.
double dealt_and_taken_factor(const strike_parts_t& p, bool pierce)
{
  const unit::unit_t& target_unit = p.target_unit;
  double mult = 1.0;
  if (p.side_free)
    for (const auto& [entry, count] : p.source.entries(info::passive_damage_dealt))
      if (entry->target1 != 1 || pierce) mult += count * double(entry->factor);
  for (const auto& [entry, count] : target_unit.passive_entries(info::passive_damage_taken))
    mult += count * double(entry->factor);
  if (!target_unit.condition_ids().empty())
    mult += condition_keyed_bonus(target_unit.passive_entries(info::passive_condition_guard), target_unit, p.side);
  if (!p.s.template_unit) {
    // The detection state lives in each unit's own battle memory.
    if (const log_t* memory = existing_memory(p.attacker_unit); memory && memory->tri_value > 0) {
      spread_t sp;
      for (const auto& [entry, count] : p.source.entries(info::passive_tri)) sp.add(count * double(entry->addend));
      mult += sp.sum();
    }
    if (const log_t* memory = existing_memory(target_unit); memory && memory->tri_value > 0) {
      spread_t sp;
      for (const auto& [entry, count] : target_unit.passive_entries(info::passive_tri))
        sp.add(count * double(entry->factor));
      mult += sp.sum();
    }
  }
  return mult;
}

// On a positive figure: the attacker's physical or magical dealt pair,
// the held target's pair and its physical or magical taken pair, then the
// marked conditions' and the record's halving factors.
void apply_pairs_and_marks(const strike_parts_t& p, double& d)
{
  const attack_params_t& params = p.params;
  const unit::unit_t& target_unit = p.target_unit;
  if (d > 0.0) {
    const std::int32_t pair = (params.a & 1)   ? info::passive_physical_dealt
                              : (params.a & 2) ? info::passive_magical_dealt
                                               : 0;
    if (pair != 0 && p.source.has(pair))
      apply_pair_passive(d, p.source.entries(pair), (params.word_f & word_f_pair_entries) == word_f_pair_entries);
  }
  if (d > 0.0) {
    if (const std::shared_ptr<unit::hug_t> hold = unit::hug_in(target_unit); hold && hold->holder.lock_unit())
      if (target_unit.has_passive(info::passive_held_pair))
        apply_pair_passive(d, target_unit.passive_entries(info::passive_held_pair), true);
    const std::int32_t pair = (params.a & 1)   ? info::passive_physical_taken
                              : (params.a & 2) ? info::passive_magical_taken
                                               : 0;
    if (pair != 0 && target_unit.has_passive(pair)) apply_pair_passive(d, target_unit.passive_entries(pair), true);
  }
  if (d > 0.0) {
    double f = (params.c & 0x02) && has_marked_condition(p.attacker_unit) ? 2.0 : 1.0;
    if ((params.d & 0x01) && has_marked_condition(target_unit)) f *= 1.5;
    if (params.b & 0x04) f *= 0.5;
    if (f != 1.0) d *= f;
  }
}

// The difficulty's factor for the target's side; a lowering factor spares
// a warded target.
void apply_difficulty_factor(const strike_parts_t& p, const info::difficultyinf_t& difficulty, double& d)
{
  const double g = (p.target_unit.type_word() & 0xFF00u) == 0 ? difficulty.factors[0] : difficulty.factors[1];
  if (g > 1.0 || (g < 1.0 && !p.target_unit.has_passive(info::passive_warded))) d = std::max(g * d, 1.0);
}

// The target's element resistances to a positive figure multiply it.
void apply_element_resist(const strike_parts_t& p, std::int32_t e, double& d)
{
  if (d > 0.0 && e >= 0 && e <= 2) {
    float sum = 0.0f;
    for (const auto& [entry, count] : p.target_unit.passive_entries(info::passive_element_resist))
      if (entry->target1 == e) sum += float(count) * entry->addend;
    if (sum != 0.0f) d *= sum;
  }
}

// A death strikes for just under the next power of ten above the target's
// HP; the largest-figure record for just over its maximum.
double killing_figure(const strike_parts_t& p, bool death, double d)
{
  if (death) {
    const double m = std::max({p.target.max_hp, p.s.hp_target, d});
    return data::next_double_down(std::pow(10.0, std::floor(std::log10(m)) + 1.0));
  }
  if (p.params.b & 0x08) return std::max(p.target.max_hp, data::next_double_down(std::floor(p.target.max_hp + 1.0)));
  return d;
}

// The strikes that leave the target at 1 HP (a spared player side, a
// gated strike, a record that cannot kill) and the difficulty's one-point
// strikes on the player's side.
void apply_kill_rules(const strike_parts_t& p, const info::difficultyinf_t& difficulty, double& d)
{
  const std::uint8_t flags = difficulty.flags;
  const bool player_side = (p.target_unit.type_word() & 0xFFu) != 0;
  if ((((flags & difficulty_spares_player) && player_side) || p.gate < 0 || (p.params.c & 0x01)) &&
      p.s.hp_target - d < 1.0)
    d = p.s.hp_target - 1.0000000000000002;
  if ((flags & difficulty_one_damage) && d > 1.0 && player_side && !p.target_unit.has_passive(info::passive_warded))
    d = 1.0;
}

// A physical strike at a race the attacker's weapon cannot harm does
// nothing, and the weapon says so.
double after_weapon_immunity(const strike_parts_t& p, double d)
{
  if (d > 0.0 && p.physical) {
    const std::int32_t race = unit_race(p.target_unit);
    bool immune = false;
    if (race != 0)
      for (const auto& [entry, count] : p.source.entries(info::passive_weapon_immunity))
        if (entry->target1 == race) immune = true;
    if (immune) {
      weapon_texts(p.s, race);
      return 0.0;
    }
  }
  return d;
}

}  // namespace

bool attack_critical_test(const action_t& action, const attack_params_t& params, const combatant_t& target, bool pierce)
{
  if (action.use && action.use->follow_up) return false;
  const unit::unit_t& user = *action.user->unit;
  if (action.item && !user.has_passive(info::passive_item_critical)) return false;
  const bool physical = is_physical(params, user);
  double p = 0.0;
  if (params.critical_percent != 0) {
    p = record_percent(params, params.critical_percent, params.death_percent);
  } else if (physical) {
    const bool object = (target.unit->type_word() & object_bits) != 0;
    for (const auto& [entry, count] : user.passive_entries(info::passive_critical)) {
      if (entry->target1 != 0 && !pierce) continue;
      if (!object) {
        p = std::max(p, passive_float(*entry, target.kind_class));
      } else if (entry->target2 != INT_MIN) {
        p = std::max(p, entry->target2 / 10000.0);
      }
    }
  }
  if (p > 0.0 && target.unit->has_passive(info::passive_critical_cap))
    for (const auto& [entry, count] : target.unit->passive_entries(info::passive_critical_cap))
      p = std::min(p, double(entry->addend));
  if (!physical && !(p > 0.0)) return false;
  if (!(params.word_f & word_f_pierce)) skip_draw(critical_stream());
  return chance_on(critical_stream(), p);
}

void apply_pair_passive(double& damage, const data::passive_counts_t& entries, bool both_bits)
{
  double a = 0.0, b = 0.0;
  for (const auto& [entry, count] : entries) {
    if (entry->target1 == 1 && !both_bits) continue;
    a = entry->addend;
    b = entry->factor;
  }
  damage = damage * (1.0 + b) + a;
}

double compute_attack_damage(const strike_t& s, bool& pierce)
{
  strike_parts_t p(s);
  const attack_params_t& params = p.params;
  std::int32_t e = params.element == -2 ? p.attacker_unit.shown_record_code() : params.element;

  double d = base_damage(p, e, pierce);
  const bool death = instant_death_roll(p);
  const bool critical = critical_and_defence(p, death, pierce, d);
  d = std::max(strike_factor(p, critical) * d, 1.0);
  resist_kind_and_element(p, e, d);
  d = dealt_and_taken_factor(p, pierce) * d;
  apply_pairs_and_marks(p, d);

  const info::difficultyinf_t& difficulty = data::current_difficulty();
  apply_difficulty_factor(p, difficulty, d);
  apply_element_resist(p, e, d);
  d = std::trunc(d);
  if (params.b & 0x40) d = 1.0;
  if (s.instant_death) *s.instant_death = death;

  d = killing_figure(p, death, d);
  apply_kill_rules(p, difficulty, d);
  if (params.a & 0x20) return 0.0;
  return after_weapon_immunity(p, d);
}

}  // namespace tobiro::battle::logic
