/*
 * Answers what a unit carries in passives and conditions by combining three sources: its own
 * passive map, its condition list, and the append conditions taken from the system. The collecting
 * queries first ask has_passive, then walk the records through passive_query with a visitor. The
 * append list is fetched on first use and kept in append_conditions_, so a change in what it
 * derives from shows only after drop_caches. refresh_passives relies on that by comparing what the
 * unit shows before and after the drop.
 */
#include <algorithm>
#include <tuple>

#include "battle/unit/append_conditions.h"
#include "battle/unit/condition_edits.h"
#include "battle/unit/passive_visitors.h"
#include "battle/unit/unit_base.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/condition_list.h"
#include "game_data/store/unit_passive_queries.h"

namespace tobiro::battle::unit {

namespace {

// has_passive hands a passive kind in as the id, so a condition whose entry has the same number
// counts as that passive.
bool listed_condition(const data::condition_list_t& list, std::int32_t id)
{
  return std::any_of(list.slots.begin(), list.slots.end(),
                     [&](const data::condition_list_t::slot_t& s) { return s.entry.id == id; });
}

// The view carries the append list as a bare pointer, so the caller holds the shared pointer until
// its query is over.
data::passive_unit_t passive_view(const unit_t& unit, const data::append_conditions_t* appends)
{
  return {unit.passive_source(), unit.conditions(), appends};
}

}  // namespace

bool unit_t::gain_condition(std::int32_t id, double duration)
{
  return conditions() && add_condition(*this, id, duration).changed;
}

bool unit_t::own_passive(std::int32_t kind) const
{
  const data::shared_passive_map_t own = passive_source();
  return own && own->find(kind) != own->end();
}

bool unit_t::has_passive(std::int32_t kind) const
{
  // Asked thousands of times a turn, so the unit's own append list is read
  // in place rather than shared for the call; it depends on neither of the
  // other sources.
  if (const data::condition_list_t* list = conditions()) {
    // The unit's own passives and condition ids count only when it has a condition list; without
    // one the append list alone answers.
    if (own_passive(kind)) return true;
    if (listed_condition(*list, kind)) return true;
  }
  // Called for its side effect: it fills the member that the lookup below dereferences.
  if (!append_conditions_) append_conditions();
  // The first entry of the kind answers; counting them all would walk the
  // tree twice.
  return append_conditions_->entries.find(kind) != append_conditions_->entries.end();
}

data::passive_counts_t unit_t::passive_entries(std::int32_t kind) const
{
  const std::shared_ptr<const data::append_conditions_t> appends = append_conditions();
  return data::gather_passives(passive_view(*this, appends.get()), kind);
}

// The visitor answers true when a record settles the question. Visitors that collect return false
// for each record so that the walk goes on.
bool unit_t::passive_query(std::int32_t kind, const std::function<bool(const info::passiveinf_t&)>& visit) const
{
  const std::shared_ptr<const data::append_conditions_t> appends = append_conditions();
  return data::any_passive(passive_view(*this, appends.get()), kind, visit);
}

std::shared_ptr<const data::append_conditions_t> unit_t::append_conditions() const
{
  // Bit 0x02 of the record's flags70 shuts the unit out of the system's shared list. A unit
  // without a record still gets the shared one.
  if (!append_conditions_) {
    if (current_record && (current_record->flags70 & 0x02))
      append_conditions_ = empty_append_conditions();
    else
      append_conditions_ = shared_append_conditions(system);
  }
  return append_conditions_;
}

void unit_t::passive32_values(std::vector<std::int32_t>& out) const
{
  if (has_passive(info::passive_shown_conditions))
    passive_query(info::passive_shown_conditions, passive32_id_visitor{out});
}

std::vector<const info::passiveinf_t*> unit_t::passive_records(std::int32_t kind) const
{
  std::vector<const info::passiveinf_t*> records;
  if (!has_passive(kind)) return records;
  passive_query(kind, [&](const info::passiveinf_t& r) {
    records.push_back(&r);
    return false;
  });
  return records;
}

// Sorting comes first because unique removes only neighbouring repeats: 7, 3, 7 becomes 3, 7. The
// fixed order also lets refresh_passives compare two results directly.
std::vector<std::int32_t> unit_t::sorted_passive32_values() const
{
  std::vector<std::int32_t> values;
  passive32_values(values);
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
  return values;
}

std::pair<float, float> unit_t::pair_119() const
{
  if (!has_passive(info::passive_aura_pair)) return {1.0f, 1.0f};
  std::pair<float, float> pair{0.0f, 0.0f};
  passive_query(info::passive_aura_pair, passive119_pair_visitor{pair});
  return pair;
}

std::vector<unit_t::passive95_t> unit_t::passive95_list() const
{
  std::vector<passive95_t> out;
  if (!has_passive(info::passive_shown_values)) return out;
  // The pair belongs to the unit, so it is read once and repeated in each entry. With no aura
  // pair, target1 values 5, 0 and 8 give (5, 1, 1) and (8, 1, 1).
  const auto [f1, f2] = pair_119();
  passive_query(info::passive_shown_values, [&out, f1 = f1, f2 = f2](const info::passiveinf_t& r) {
    if (r.target1 != 0) out.push_back({r.target1, f1, f2});
    return false;
  });
  return out;
}

namespace {

bool any_value_below_one(const unit_t& unit, std::int32_t kind)
{
  return unit.passive_query(kind, [](const info::passiveinf_t& r) { return r.target1 < 1; });
}

// 0 without the first kind, or with the second kind holding a value below
// one; else `low` when the first kind holds one, `high` when not.
std::int32_t paired_state(const unit_t& unit, std::int32_t first, std::int32_t second, std::int32_t low,
                          std::int32_t high)
{
  if (!unit.has_passive(first)) return 0;
  if (unit.has_passive(second) && any_value_below_one(unit, second)) return 0;
  return any_value_below_one(unit, first) ? low : high;
}

}  // namespace

// Kind 28 at 0 without kind 27 gives -1, and at 1 gives 1; a kind 27 value of 0 beside it forces
// 0. The function below swaps the kinds and the signs.
std::int32_t unit_t::passive_27_28_state() const { return paired_state(*this, 28, 27, -1, 1); }
std::int32_t unit_t::passive_28_27_state() const { return paired_state(*this, 27, 28, 1, -1); }

bool unit_t::has_condition(std::int32_t id) const
{
  const data::condition_list_t* list = conditions();
  return list && listed_condition(*list, id);
}

bool unit_t::has_status_icons() const
{
  if (has_conditions()) return true;
  std::vector<std::int32_t> values;
  passive32_values(values);
  return !values.empty();
}

bool unit_t::has_conditions() const
{
  const data::condition_list_t* list = conditions();
  return list && !list->empty();
}

bool unit_t::refresh_passives()
{
  // The first snapshot must be taken before drop_caches, while the old caches still stand; the
  // second rebuilds them. The comparison is exact, so a maximum HP going from 120 to 130 reports a
  // change.
  const auto shown = [this] { return std::make_tuple(pair_119(), sorted_passive32_values(), max_hp()); };
  const auto before = shown();
  drop_caches();
  return shown() != before;
}

std::vector<std::int32_t> unit_t::condition_ids() const
{
  const data::condition_list_t* list = conditions();
  return list ? data::condition_ids(*list) : std::vector<std::int32_t>{};
}

const info::skill_entry_t& unit_t::set_extra_skill_entry(std::int32_t entry_id)
{
  // Replacing the entry frees the one before it, so a reference or pointer from an earlier call
  // must not be used afterwards.
  extra_entry_ = std::make_unique<info::skill_entry_t>(info::skill_entry_t{entry_id, 0, 0x7FFF, 100.0f});
  return *extra_entry_;
}

}  // namespace tobiro::battle::unit
