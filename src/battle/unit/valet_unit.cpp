/*
 * Runs a valet's battle unit on top of game data looked up by race. Reads accept a missing entry
 * and answer 0 or an empty list, while changes to hit points and conditions create the entry they
 * need. store_hp and leave_field raise the party counter when hit points cross 1, and the passive
 * map and sight range are kept until drop_caches. The chain functions walk the registry afresh at
 * each call, so they hold no order of their own.
 */
#include "battle/unit/valet_unit.h"

#include <algorithm>
#include <cfloat>
#include <cstdlib>
#include <typeinfo>

#include "battle/system/battle_system.h"
#include "battle/system/summon_list.h"
#include "battle/unit/visibility_rule.h"
#include "game_data/bt_config.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/status_section.h"
#include "game_data/store/unit_passives.h"
#include "game_data/store/valet_hp.h"
#include "game_data/store/valet_growth.h"
#include "game_data/store/valet_rules.h"
#include "tlib/tdx_writer.h"

namespace tobiro::battle::unit {

namespace {

constexpr std::int32_t condition_bound = 0x24000012;
constexpr std::int32_t condition_second_form = 0x24000035;
constexpr std::uint32_t valet_flag_a = 0x08;

data::valet_t* valet_record(std::int32_t race)
{
  data::valet_map_t& valets = data::valet_section_get();
  const auto it = valets.find(race);
  return it == valets.end() ? nullptr : &it->second;
}

const data::unit_state_t* unit_state(std::int32_t race)
{
  data::status_t& status = data::status_section_get();
  const auto it = status.units.find(race);
  return it == status.units.end() ? nullptr : &it->second.get();
}

// Unlike unit_state, this adds an entry for a race that has none, so it is for writing only.
data::unit_state_t& unit_state_for_change(std::int32_t race)
{
  return data::status_section_for_change().units[race].for_change();
}

// Every living valet of the roster, in roster order.
std::vector<std::shared_ptr<battle::unit_t>> living_valets_in_roster_order(system_t& system)
{
  std::vector<std::shared_ptr<battle::unit_t>> out;
  system.registry.chain().walk([&](const std::shared_ptr<battle::unit_t>& u) {
    if (u->is_valet() && alive(*u)) out.push_back(u);
    // False asks the walk for the next unit; true would end it.
    return false;
  });
  return out;
}

// Diagonal neighbours count: (3,3) touches (4,4) but not (5,3).
bool adjacent(const battle::unit_t& a, const battle::unit_t& b)
{
  return std::abs(a.cell.x - b.cell.x) < 2 && std::abs(a.cell.y - b.cell.y) < 2;
}

}  // namespace

// The party has one change counter, the one the battle's party lists
// watch: a valet's change must reach them.
std::int32_t& party_change_count() { return battle::party_change_count(); }

valet_unit_t::valet_unit_t(const unit_init_t& init, std::int32_t entry_value_in, chain_key_t key_in)
    : npc_unit_t(init),
      race(init.record ? init.record->id : 0),
      entry_value(entry_value_in),
      record_flag(init.record && (init.record->flags73 & 0x04))
{
  // The system finds a valet by its race.
  second_id = race;
  key = key_in;
  ++party_change_count();

  data::status_t& status = data::status_section_for_change();
  data::unit_state_t* state = nullptr;
  // Looked up before it is created, because a known valet keeps its hit points and a new one
  // starts whole.
  if (const auto it = status.units.find(race); it != status.units.end()) {
    state = &it->second.for_change();
    // A valet stored at 0 or below enters the battle with 1 hit point.
    state->hp = std::max(1.0, std::max(0.0, state->hp));
  } else {
    state = &status.units[race].for_change();
    state->hp = DBL_MAX;
  }
  state->extra = entry_value;

  if (race != 0)
    if (data::valet_t* valet = valet_record(race)) {
      data::clamp_valet_exp(*valet, false);
      data::valet_section_for_change();
    }
  data::game_data_store().avalet.for_change().insert(race);

  if (has_condition(condition_bound)) {
    // The flag goes into the type word before switch_record runs, so the override there sees no
    // change of flag and leaves the rest to unit_t.
    set_type_word(type_word() | valet_flag_a);
    if (record) switch_record(*record, true, has_condition(condition_second_form));
  } else {
    set_type_word(type_word() & ~valet_flag_a);
    if (record && has_condition(condition_second_form)) switch_record(*record, false, true);
  }
  start_lurking();
}

valet_unit_t::~valet_unit_t()
{
  // The down state is settled while the valet's own hp() can still be called; in the base
  // destructors it no longer could.
  sync_down_state();
  ++party_change_count();
}

void valet_unit_t::save(tdx_writer_t& group) const
{
  unit_t::save(group);
  group.key("valet");
  tdx_writer_t values = tdx_writer_child_array(group);
  // The array is positional: order, flag, entry value. A reader has to take them in the same
  // order.
  tdx_writer_put_uint(values, key.order);
  tdx_writer_put_bool(values, key.flag);
  tdx_writer_put_int(values, entry_value);
  tdx_writer_end(values);
}

void valet_unit_t::take_along()
{
  sync_down_state();
  // Called for its effect alone: it opens the race's state for change and creates it if absent.
  conditions_for_update();
  object_t::take_along();
}

void valet_unit_t::sync_down_state()
{
  // The first call fixes the marker from the hit points of that moment; later calls leave it
  // alone. It must come before the refill below: a valet at 0.5 is marked down, its stored value
  // becomes DBL_MAX, and hp() still answers 0 because of the marker.
  if (down_pending_) {
    down_pending_ = false;
    down_ = hp() < 1.0;
  }
  // Race 0 stands for a valet without a record and is left in the set.
  if (hp() < 1.0 && race != 0) data::game_data_store().avalet.for_change().erase(race);
  if (data::valet_hp(race) < 1.0) data::set_valet_hp(race, DBL_MAX);
}

std::int32_t valet_unit_t::level() const
{
  const data::valet_t* valet = valet_record(race);
  return valet ? valet->level_state.level : 0;
}

std::int32_t valet_unit_t::best_level() const
{
  const data::valet_t* valet = valet_record(race);
  return valet ? valet->level_state.best_level : 0;
}

std::int32_t valet_unit_t::max_level() const { return data::valet_level_cap(); }

info::level_result_t valet_unit_t::set_level(std::int32_t new_level)
{
  info::level_result_t result{};
  data::valet_t* valet = valet_record(race);
  if (!valet) return result;
  data::valet_section_for_change();
  // The last argument tells whether the level is going down.
  data::set_valet_level(*valet, result, new_level, new_level < valet->level_state.level);
  // A result of kind 2 is the one after which the passive map and sight range are built again.
  if (result.kind == 2) drop_caches();
  return result;
}

info::level_result_t valet_unit_t::add_experience(std::int32_t amount)
{
  info::level_result_t result{};
  data::valet_t* valet = valet_record(race);
  if (amount == 0 || !valet) return result;
  data::valet_section_for_change();
  data::add_valet_exp(*valet, result, amount);
  if (result.kind == 2) drop_caches();
  return result;
}

std::int32_t valet_unit_t::clamp_experience(std::int32_t mode)
{
  data::valet_t* valet = valet_record(race);
  if (!valet) return 0;
  data::valet_section_for_change();
  if (mode == 1) valet->level_state.experience = 0;
  // Taken after the reset but before the clamp: with 500 experience, mode 1 returns 0, and another
  // mode returns 500 whatever the clamp leaves.
  const std::int32_t before = valet->level_state.experience;
  data::clamp_valet_exp(*valet, false);
  return before;
}

std::int32_t valet_unit_t::visibility_step(bool force) { return visibility_rule()->visibility_step(*this, force); }

double valet_unit_t::hidden_opacity() const
{
  if (!lurking) return 0.0;
  if (system) {
    const auto* player = dynamic_cast<const unit_t*>(system->player_unit().get());
    if (player && player->has_passive(info::passive_unlimited_sight)) return 0.0;
  }
  // The largest addend wins and they do not add up: 30 and 50 give 50. Starting from 0 leaves
  // negative ones without effect.
  double most = 0.0;
  for (const auto& [entry, count] : passive_entries(info::passive_lurking))
    most = std::max(most, double(entry->addend));
  return most;
}

std::int32_t valet_unit_t::valet_value() const
{
  const auto& ranks = data::game_data_store().ryriki.get();
  const auto it = ranks.find(record ? record->id : 0);
  return it == ranks.end() ? 0 : it->second;
}

double valet_unit_t::hp() const
{
  // The marker outranks the stored value, which sync_down_state may already have made whole.
  if (down_) return 0.0;
  const data::unit_state_t* state = unit_state(race);
  return state ? std::max(0.0, state->hp) : 0.0;
}

bool valet_unit_t::set_hp_within(double value, bool, double)
{
  store_hp(value);
  return false;
}

bool valet_unit_t::set_hp(double value, bool)
{
  store_hp(value);
  return false;
}

void valet_unit_t::store_hp(double value)
{
  const bool was_alive = hp() >= 1.0;
  data::unit_state_t& state = unit_state_for_change(race);
  // An exact 0 is stored as the smallest positive double, which still counts as down everywhere
  // hit points are compared with 1.
  state.hp = value == 0.0 ? DBL_MIN : value;
  // On a floor with this bit, anything under 1 becomes 1, so 0.4 and -3 both leave the valet
  // alive.
  if (system && (system->strata.floor_state().word & 0x04) && std::max(0.0, value) < 1.0) state.hp = 1.0;
  // Compared through hp(), so a valet already marked down never moves the counter here.
  if (was_alive != (hp() >= 1.0)) ++party_change_count();
}

void valet_unit_t::leave_field()
{
  const bool was_alive = hp() >= 1.0;
  // Written directly, not through store_hp, whose floor rule would lift the value back to 1.
  unit_state_for_change(race).hp = DBL_MIN;
  if (was_alive) ++party_change_count();
}

sight_t valet_unit_t::sight_range() const
{
  if (has_passive(info::passive_unlimited_sight)) return {0, true};
  // 0 means not read yet, so a configured range of 0 is asked for again at each call.
  if (sight_cache_ == 0) sight_cache_ = data::bt_config_int_or(data::config_sight_range, 2);
  return {sight_cache_, false};
}

// Together with the empty add_equipment_bonuses, this keeps equipment out of a valet's stats.
void valet_unit_t::equipment_bonuses(stats_t& out, const stats_t&) const { out = {}; }

bool valet_unit_t::switch_record(const info::unitinf_t& to, bool flag_a, bool form)
{
  bool changed = false;
  if (flag_a != ((type_word() & valet_flag_a) != 0)) {
    set_type_word(flag_a ? type_word() | valet_flag_a : type_word() & ~valet_flag_a);
    drop_caches();
    changed = true;
  }
  // The base call stands first so that it runs even when the flag has already changed; the other
  // way round, || would skip it.
  return unit_t::switch_record(to, flag_a, form) || changed;
}

data::shared_passive_map_t valet_unit_t::passive_source() const
{
  // Without a current record the empty pointer is returned and nothing is kept, so a later call
  // tries again.
  if (own_object_ || !current_record) return own_object_;
  const bool flagged = (type_word() & 0x40C) != 0;
  const skill_list_t& skills = const_cast<valet_unit_t*>(this)->skill_list(nullptr);
  // Built in a local: until the map is complete own_object_ stays empty, and own_passive keeps to
  // the unit_t path.
  data::shared_passive_map_t built;
  data::cached_valet_object(built, *current_record, skills.items, flagged);
  own_object_ = std::move(built);
  return own_object_;
}

bool valet_unit_t::own_passive(std::int32_t kind) const
{
  // The map this class builds stays here until drop_caches. Until it is
  // built, or for a class that gives its passives another way, the question
  // goes through passive_source.
  if (!own_object_ || typeid(*this) != typeid(valet_unit_t)) return unit_t::own_passive(kind);
  return own_object_->find(kind) != own_object_->end();
}

const data::condition_list_t* valet_unit_t::conditions() const
{
  // One shared empty list, so that callers never get null for a race without state.
  static const data::condition_list_t empty;
  const data::unit_state_t* state = unit_state(race);
  return state ? &state->conditions : &empty;
}

data::condition_list_t& valet_unit_t::conditions_for_update() { return unit_state_for_change(race).conditions; }

void valet_unit_t::drop_caches()
{
  own_object_.reset();
  sight_cache_ = 0;
  unit_t::drop_caches();
}

std::shared_ptr<battle::unit_t> valet_unit_t::chain_next(bool alive_only) const
{
  if (!system) return nullptr;
  std::shared_ptr<battle::unit_t> next;
  // Units before this one are passed over. If this unit is not in the chain, the flag stays false
  // and the result is null.
  bool past = false;
  system->registry.chain().walk([&](const std::shared_ptr<battle::unit_t>& u) {
    if (u.get() == this) {
      past = true;
      return false;
    }
    if (!past || !u->is_valet() || (alive_only && !alive(*u))) return false;
    next = u;
    return true;
  });
  return next;
}

std::shared_ptr<battle::unit_t> first_roster_valet(system_t& system, bool alive_only)
{
  std::shared_ptr<battle::unit_t> first;
  system.registry.chain().walk([&](const std::shared_ptr<battle::unit_t>& u) {
    if (!u->is_valet() || (alive_only && !alive(*u))) return false;
    first = u;
    return true;
  });
  return first;
}

std::pair<std::vector<std::shared_ptr<battle::unit_t>>, std::int32_t> chain_segment(const battle::unit_t& unit)
{
  if (!unit.system) return {{}, -1};
  std::vector<std::shared_ptr<battle::unit_t>> list;
  if (const std::shared_ptr<battle::unit_t> player = unit.system->player_unit(); player && alive(*player))
    list.push_back(player);
  for (std::shared_ptr<battle::unit_t>& valet : living_valets_in_roster_order(*unit.system))
    list.push_back(std::move(valet));
  // A down unit is not in the list, so asking for its segment gives the empty answer.
  const auto at = std::find_if(list.begin(), list.end(), [&](const auto& u) { return u.get() == &unit; });
  if (at == list.end()) return {{}, -1};
  // Only neighbours in list order are compared. For A, B, C, D with a gap between A and B alone,
  // asking for C gives B, C, D and index 1. Two valets side by side but apart in the order are not
  // joined by that.
  auto first = at;
  while (first != list.begin() && adjacent(**(first - 1), **first)) --first;
  auto last = at + 1;
  while (last != list.end() && adjacent(**(last - 1), **last)) ++last;
  return {{first, last}, std::int32_t(at - first)};
}

}  // namespace tobiro::battle::unit
