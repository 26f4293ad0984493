/*
 * Works out a unit's battle stats, the skill behind its plain attack and the chance to capture it.
 * Base stats and the attack source are kept in the unit, while final_stats layers the passive and
 * equipment bonuses on the base at each call. The attack methods start from that one source, so
 * the id and the parameters they report belong to the same skill.
 */
#include <algorithm>
#include <cfloat>
#include <cstring>

#include "battle/unit/passive_visitors.h"
#include "battle/unit/unit_base.h"
#include "game_data/record_queries.h"
#include "game_data/bt_config.h"
#include "game_data/records/skill_records.h"
#include "game_data/store/game_data_store.h"
#include "game_data/unit_stats.h"

namespace tobiro::battle::unit {

namespace {

constexpr std::int32_t default_attack_range = 0x22000001;
constexpr std::int32_t bare_attack_id = 0x220000F1;

std::int32_t master_skill_at(const info::masterinf_t* master, std::int32_t level)
{
  // An empty first slot counts as an empty table, whatever the later slots hold.
  if (!master || master->entries[0].skill_id == 0) return 0;
  // The level range is half open: an entry from 10 to 20 serves level 19 but not 20. Where ranges
  // overlap, the earlier entry wins.
  for (const info::skill_entry_t& e : master->entries)
    if (e.skill_id != 0 && e.low_level <= level && level < e.high_level) return e.skill_id;
  return 0;
}

float capture_float(const info::captureinf_t& r, std::size_t offset)
{
  float v = 0.0f;
  // Offsets count from 8 bytes before rules, so offset 12 reads bytes 4 to 7 of it. The copy
  // avoids an unaligned read.
  std::memcpy(&v, r.rules + offset - 8, sizeof v);
  return v;
}

// std::clamp needs ordered bounds, and the two ends of a curve may come in either order.
double between(double v, double a, double b) { return std::clamp(v, std::min(a, b), std::max(a, b)); }

// The source's record is the skill table's answer for its id, looked up when
// the source was taken; the table stays as it is while a source is kept (the
// record pointer relies on it), so a missing record is not looked for again.
data::passive_counts_t attack_params_of(const unit_t& unit, const attack_source_t& source)
{
  return source.skill ? unit.passive_86_entries(*source.skill) : data::passive_counts_t{};
}

}  // namespace

const stats_t& unit_t::stats() const
{
  const std::int32_t level_now = level();
  // Level and type word are compared at each call. A change of record alone does not show here, so
  // it needs stats_valid_ cleared.
  if (stats_valid_ && stats_level_ == level_now && stats_type_ == type_word()) return stats_;
  const data::level_growth_t growth{.offset = (type_word() & 0x0C) != 0,
                                    .lowered = (type_word() & 0x400) != 0,
                                    .lowered_variant = (type_word() & 0x800) != 0};
  stats_ = record ? data::stats_at_level(*record, level_now, growth) : stats_t{};
  stats_level_ = level_now;
  stats_type_ = type_word();
  stats_valid_ = true;
  return stats_;
}

stats_t unit_t::final_stats() const
{
  const stats_t base = stats();
  stats_t bonus{};
  // Both kinds of bonus are worked out from the unraised base, so neither compounds the other.
  stat_bonuses(bonus, base);
  stats_t result;
  for (std::size_t i = 0; i < result.size(); ++i) result[i] = base[i] + bonus[i];
  add_equipment_bonuses(result, base);
  result[0] = std::max(result[0], 1.0);
  return result;
}

void unit_t::stat_bonuses(stats_t& out, const stats_t& base) const
{
  out = {};
  if (has_passive(info::passive_stat_bonus)) passive_query(info::passive_stat_bonus, stat_bonus_visitor{out, base});
}

const attack_source_t& unit_t::attack_source() const
{
  const bool p94 = has_passive(info::passive_attack_skill);
  if (p94 != attack_source_p94_) {
    attack_source_p94_ = p94;
    // Gaining or losing the passive changes where the skill comes from, so the kept source is
    // dropped. References handed out earlier end here.
    attack_source_.reset();
  }
  if (attack_source_) return *attack_source_;
  std::int32_t skill = 0;
  if (p94)
    for (const auto& [r, count] : passive_entries(info::passive_attack_skill))
      if (r->target1 != 0) {
        skill = r->target1;
        break;
      }
  // The master table is asked only when no passive entry names a skill, and by best_level(), not
  // level().
  if (skill == 0)
    skill = master_skill_at(current_record ? data::find_masterinf(current_record->id) : nullptr, best_level());
  const info::skillinf_t* found = data::find_skillinf(skill);
  attack_source_ =
      std::make_unique<attack_source_t>(attack_source_t{skill, found, found ? found->linked_id : default_attack_range});
  return *attack_source_;
}

data::passive_counts_t unit_t::passive_86_entries(const info::skillinf_t& skill) const
{
  return (skill.reserved76[2] & 0x20) ? passive_entries(info::passive_range_volume) : data::passive_counts_t{};
}

data::passive_counts_t unit_t::attack_params() const { return attack_params_of(*this, attack_source()); }

attack_description_t unit_t::attack_info(std::int32_t& value) const
{
  // One look at the source serves both: nothing between the two reads could
  // change it.
  const attack_source_t& source = attack_source();
  data::passive_counts_t params = attack_params_of(*this, source);
  if (const info::skillinf_t* skill = source.skill) {
    value = skill->reserved16;
    return {(skill->flags84 & 0x40) != 0, skill->linked_id, std::move(params), false, true};
  }
  // Without a skill record the attack goes by bare_attack_id, not by the default_attack_range put
  // in the source.
  value = 0;
  return {true, bare_attack_id, std::move(params), false, true};
}

attack_description_t unit_t::attack_description() const
{
  std::int32_t scratch = 0;
  return attack_info(scratch);
}

attack_copy_t unit_t::attack_info_copy() const
{
  attack_copy_t copy;
  attack_description_t description = attack_info(copy.value);
  copy.attack_id = description.attack_id;
  copy.params = std::move(description.params);
  return copy;
}

double capture_chance(const info::captureinf_t& record, std::int32_t attempt, double hp, double max_hp)
{
  const double pinch = data::bt_config_double_or(data::config_pinch_ratio, 0.2);
  // Keeps the division below from meeting zero when the pinch ratio is 1.
  const double span = std::max(1.0 - pinch, DBL_MIN);
  const double ratio = std::clamp(hp / std::max(1.0, max_hp), 0.0, 1.0);
  std::int32_t n = 0;
  std::memcpy(&n, record.rules, sizeof n);
  const double c1 = capture_float(record, 12);
  const double cn = capture_float(record, 16);
  double v = cn;
  // A result already among the valets gets cn from the first attempt on.
  if (data::valet_section_get().count(record.result_id) == 0) {
    // A single-attempt curve would divide by zero, so it goes straight to its end.
    const double t = n == 1 ? 1.0 : double(attempt - 1) / double(n - 1);
    v = c1 == cn ? c1 : between(c1 + (cn - c1) * t, c1, cn);
  }
  if (ratio <= pinch) return v;
  const float ff = capture_float(record, 20);
  const float fp = capture_float(record, 24);
  float f = fp;
  if (ff != fp) f = float(between(float(fp + (ff - fp) * float((ratio - pinch) / span)), fp, ff));
  return double(f) * v;
}

}  // namespace tobiro::battle::unit
