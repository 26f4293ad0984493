/*
 * Implements the player's unit over the shared game data: level, experience, HP and conditions are
 * read through the section getters and written through their for_change counterparts. Costly
 * results are cached, some in the unit and some in the status section, where a reserved value
 * means not worked out yet. drop_caches must run when the record, form, bound flag or best level
 * changes. The free functions store the party's gauges as given and apply limits only in the
 * limited readers.
 */
#include "battle/unit/player_unit.h"

#include <algorithm>
#include <cstring>
#include <typeinfo>

#include "battle/system/battle_system.h"
#include "battle/unit/battle_memory.h"
#include "battle/unit/equipment_attack.h"
#include "game_data/bt_config.h"
#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"
#include "game_data/store/camp_party_operations.h"
#include "game_data/store/dungeon_bonuses.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/player_passives.h"
#include "game_data/store/status_section.h"
#include "game_data/store/value_tables.h"

namespace tobiro::battle::unit {

namespace {

constexpr std::int32_t condition_bound = 0x24000012;
constexpr std::int32_t condition_second_form = 0x24000035;
constexpr std::int32_t condition_floor_mark = 0x2400001E;

// Floors whose state word has bit 2 keep the party's stored HP at 1 or more.
double floor_kept_hp(const system_t* system, double value)
{
  // A null system falls back to the running one. With neither, the value passes unchanged, even
  // below 0.
  if (!system) system = running_system();
  return system && (system->strata.floor_state().word & 0x04) && value < 1.0 ? 1.0 : value;
}

template <class T>
T limited(T stored, T maximum)
{
  // The maximum is tested first, so it also wins when it is below 0. With a maximum of 20, a
  // stored 30 gives 20 and a stored -5 gives 0.
  return maximum < stored ? maximum : std::max(stored, T{0});
}

}  // namespace

std::int32_t player_level_cap() { return data::bt_config_int_or(data::config_player_level_cap, 100); }

std::int32_t player_shown_record_code(const unit_t& unit)
{
  if (!unit.current_record) return unit.record_code();
  // The code is read from the record found under the current record's id, not from the current
  // record itself; record_code is the fallback when either is absent.
  const info::unitinf_t* mapped = data::find_unitinf(unit.current_record->id);
  if (!mapped) return unit.record_code();
  std::int32_t code = 0;
  std::memcpy(&code, mapped->reserved04, sizeof code);
  return code;
}

std::int32_t player_sight_cells(const unit_t& unit)
{
  std::int32_t v = 2;
  // A floor sight below 3 leaves the base of 2. Passive records can only raise the result: floor
  // sight 4 with a record of 6 gives 6, with a record of 3 it stays 4.
  if (unit.system && unit.system->strata.floor_state().sight >= 3) v = unit.system->strata.floor_state().sight;
  unit.passive_query(info::passive_sight_range, [&](const info::passiveinf_t& r) {
    v = std::max(v, r.target1);
    return false;
  });
  return v;
}

void add_dungeon_stat_bonuses(stats_t& out) { out[0] += data::max_hp_bonus(data::dungeon_section_get()); }

const stats_t& equipment_bonus_cache_t::bonuses(const unit_t& unit, const stats_t& base) const
{
  const std::uint32_t generation = data::player_cache_generation();
  // The entry holds only for the same generation and exactly equal base stats. The race is not
  // part of the key, so a change of record has to reach reset. The returned reference lasts until
  // the next rebuild or reset.
  if (!entry_ || entry_->generation != generation || entry_->base != base) {
    const std::int32_t race = unit.current_record ? unit.current_record->id : 0;
    entry_ =
        std::make_unique<entry_t>(entry_t{generation, base, data::equipment_stat_block(race, base, nullptr, false)});
  }
  return entry_->bonuses;
}

player_unit_t::player_unit_t(const unit_init_t& init) : unit_t(init)
{
  const bool second = has_condition(condition_second_form);
  if (has_condition(condition_bound)) {
    // The bit is set before the switch, so switch_record finds the flag already right and drops
    // caches only if the form or the record changes. Both switches dereference the record, which
    // must therefore be present when either condition holds.
    set_type_word(type_word() | 0x04);
    switch_record(*record, true, second);
  } else {
    set_type_word(type_word() & ~0x04u);
    if (second) switch_record(*record, false, true);
  }
  // Memory carried over from a previous unit is kept; otherwise an empty one is made, so pc is not
  // null once construction ends.
  if (!pc) pc = std::make_shared<logic::pc_t>();
}

player_unit_t::~player_unit_t() = default;

std::int32_t player_unit_t::level() const { return data::pc_section_get().level; }
std::int32_t player_unit_t::best_level() const { return data::pc_section_get().best_level; }
std::int32_t player_unit_t::max_level() const { return player_level_cap(); }

info::level_result_t player_unit_t::add_experience(std::int32_t amount)
{
  if (amount == 0) return {};
  data::level_state& pc = data::pc_section_for_change();
  info::level_result_t result;
  // A loss cannot take the total below 0: 30 experience with an amount of -50 is set to 0.
  data::set_experience(pc, result, std::max(pc.experience + amount, 0), player_level_cap());
  if (result.kind == 2) drop_caches();
  return result;
}

std::int32_t player_unit_t::clamp_experience(std::int32_t mode)
{
  data::level_state& pc = data::pc_section_for_change();
  if (mode == 1) pc.experience = 0;
  // Taken after the reset but before the clamp, so mode 1 returns 0 and other modes return the
  // unclamped experience.
  const std::int32_t before = pc.experience;
  data::clamp_experience(pc, false);
  return before;
}

double player_unit_t::hp() const { return data::status_section_get().hp; }

bool player_unit_t::set_hp_within(double value, bool, double)
{
  // The value may exceed the maximum HP here; hp_capped and player_vitals_within apply the limit
  // when reading.
  data::status_section_for_change().hp = floor_kept_hp(system, value);
  return false;
}

bool player_unit_t::set_hp(double value, bool) { return set_hp_within(value, false, 0.0); }

void player_unit_t::take_along()
{
  if (pc && pc->held && system && system->parts.stage) system->parts.stage->keep_with_actor(id, pc->held);
  unit_t::take_along();
}

std::int32_t player_unit_t::shown_record_code() const { return player_shown_record_code(*this); }

attack_description_t player_unit_t::attack_info(std::int32_t& value) const
{
  return equipment_attack_info(*this, data::status_section_get().derived_skill_id, value);
}

bool player_unit_t::attack_overridden() const
{
  const std::int32_t chosen = data::status_section_get().derived_skill_id;
  // 0 means that no attack has been chosen yet, so the description must be consulted.
  // no_equipment_attack records that the choice was made and found none.
  if (chosen != 0) return chosen != no_equipment_attack;
  return !attack_description().last;
}

sight_t player_unit_t::sight_range() const
{
  if (has_passive(info::passive_unlimited_sight)) return {0, true};
  // player_sight_cells never gives less than 2, so 0 can stand for not cached. Unlimited sight
  // returns earlier and leaves the cached number alone.
  if (const std::int32_t cached = data::status_section_get().derived_value; cached != 0) return {cached, false};
  const std::int32_t v = player_sight_cells(*this);
  data::status_section_for_change().derived_value = v;
  return {v, false};
}

void player_unit_t::stat_bonuses(stats_t& out, const stats_t& base) const
{
  unit_t::stat_bonuses(out, base);
  add_dungeon_stat_bonuses(out);
}

void player_unit_t::equipment_bonuses(stats_t& out, const stats_t& base) const
{
  out = equipment_.bonuses(*this, base);
}

void player_unit_t::add_equipment_bonuses(stats_t& stats, const stats_t& base) const
{
  // equipment_bonuses overwrites its output, so the bonuses go through a separate array before
  // being added.
  stats_t bonuses{};
  equipment_bonuses(bonuses, base);
  for (std::size_t i = 0; i < stats.size(); ++i) stats[i] += bonuses[i];
}

bool player_unit_t::switch_record(const info::unitinf_t& to, bool flag_a, bool form)
{
  bool changed = false;
  // The base class ignores flag_a, so its bit in the type word is kept here, and a change of the
  // bit alone also drops the caches.
  if (((type_word() & 0x04) != 0) != flag_a) {
    set_type_word(flag_a ? type_word() | 0x04 : type_word() & ~0x04u);
    drop_caches();
    changed = true;
  }
  // The base call stands first in the || because it must run even when the flag has already
  // counted as a change.
  return unit_t::switch_record(to, flag_a, form) || changed;
}

data::shared_passive_map_t player_unit_t::passive_source() const { return data::current_player(); }

bool player_unit_t::own_passive(std::int32_t kind) const
{
  // A class that gives its passives another way asks passive_source.
  if (typeid(*this) != typeid(player_unit_t)) return unit_t::own_passive(kind);
  const data::passive_map_t& own = data::current_player_map();
  return own.find(kind) != own.end();
}

const data::condition_list_t* player_unit_t::conditions() const { return &data::status_section_get().conditions; }

data::condition_list_t& player_unit_t::conditions_for_update() { return data::status_section_for_change().conditions; }

void player_unit_t::passive32_values(std::vector<std::int32_t>& out) const
{
  unit_t::passive32_values(out);
  if (system && (system->strata.floor_state().record_flags & 0x400)) out.push_back(condition_floor_mark);
}

void player_unit_t::drop_caches()
{
  // The equipment entry, the player cache in the game data and the base's own lists go together,
  // so that none is rebuilt from another's stale values.
  equipment_.reset();
  data::invalidate_player_cache();
  unit_t::drop_caches();
}

info::level_result_t set_player_level(std::int32_t level)
{
  info::level_result_t result;
  // The level changes in the game data with or without a battle. The running system and its player
  // are needed only to drop the unit's caches, and either may be absent.
  data::apply_level_change(data::pc_section_for_change(), result, level, player_level_cap(), false);
  if (result.kind == 2)
    if (system_t* system = running_system())
      if (const std::shared_ptr<battle::unit_t> player = system->player_unit())
        if (auto* unit = dynamic_cast<unit_t*>(player.get())) unit->drop_caches();
  return result;
}

// Only HP has a rule on writing, and it asks the running system for the floor. The setters below
// store what they are given, even negative or above the limit.
void set_party_hp(double value) { data::status_section_for_change().hp = floor_kept_hp(nullptr, value); }
void set_party_mp(std::int32_t value) { data::status_section_for_change().mp = value; }
void set_party_tp(std::int32_t value) { data::status_section_for_change().tp = value; }
void set_party_tp_value(std::int32_t value) { set_party_tp(value); }
void set_party_dp(float value) { data::status_section_for_change().dp = value; }
std::int32_t party_mp_raw() { return data::status_section_get().mp; }
std::int32_t party_tp_raw() { return data::status_section_get().tp; }
float party_dp_raw() { return data::status_section_get().dp; }

std::int32_t party_max_mp()
{
  const std::vector<std::int32_t>& table = data::integer_section_get();
  // With a maximum of 0, party_mp answers 0 whatever is stored.
  return table.size() <= data::mp_limit_entry ? 0 : table[data::mp_limit_entry];
}

std::int32_t tp_limit()
{
  const std::int32_t l = data::bt_config_int_or(data::config_tp_limit, 1) + data::tp_bonus(data::dungeon_section_get());
  const std::int32_t cap = data::bt_config_int_or(data::config_tp_ceiling, 1);
  // The ceiling wins over base and bonus: 100 plus 30 under a ceiling of 120 gives 120. Without a
  // configured ceiling the limit is at most 1.
  return cap < l ? cap : std::max(l, 0);
}

float dp_gauge_max()
{
  // Worked out on the first call and kept for the rest of the process, so the skill records must
  // be loaded before then.
  static const float gauge = float(data::deviltry_skill_list(99).max_rank);
  return gauge;
}

std::int32_t party_mp() { return limited(party_mp_raw(), party_max_mp()); }
std::int32_t party_tp() { return limited(party_tp_raw(), tp_limit()); }
float party_dp() { return limited(party_dp_raw(), dp_gauge_max()); }
// The amount takes the maximum's place: with 12 stored, 20 gives 12 and 5 gives 5.
std::int32_t limit_to_mp(std::int32_t amount) { return limited(party_mp_raw(), amount); }
std::int32_t limit_to_tp(std::int32_t amount) { return limited(party_tp_raw(), amount); }
float limit_to_dp(float amount) { return limited(party_dp_raw(), amount); }

vitals_t player_vital_maxima(const unit_t& player)
{
  return {player.max_hp(), party_max_mp(), tp_limit(), dp_gauge_max()};
}

vitals_t player_vitals_within(const unit_t& player, const vitals_t& maxima)
{
  const double h = player.hp();
  // HP below 1 counts as none: 0.6 gives 0, while 250 under a maximum of 200 gives 200. The limits
  // are the caller's maxima, not freshly read ones.
  return {h < 1.0 ? 0.0 : std::min(h, maxima.hp), limited(party_mp_raw(), maxima.mp),
          limited(party_tp_raw(), maxima.tp), limited(party_dp_raw(), maxima.dp)};
}

std::int32_t passive16_mask(const unit_t& player)
{
  // The mark for not worked out is -1 because 0 is a valid mask, that of a player without such
  // passives. Values 1 and 4 combine to 5.
  if (const std::int32_t cached = data::status_section_get().kind16_target_mask; cached != -1) return cached;
  std::int32_t mask = 0;
  player.passive_query(info::passive_target_mask, [&](const info::passiveinf_t& r) {
    mask |= r.target1;
    return false;
  });
  data::status_section_for_change().kind16_target_mask = mask;
  return mask;
}

}  // namespace tobiro::battle::unit
