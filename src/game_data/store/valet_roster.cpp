/*
 * Keeps the roster map and the set of active valets, and builds a new valet from its unit record.
 * Adding one first restores the growth values left in "build", then sets the initial level, and
 * only then applies a lower requested level. Reads go through the reading access of a section,
 * while changes mark the section first so that it is saved.
 */
#include "game_data/store/valet_roster.h"

#include <algorithm>

#include "game_data/bt_config.h"
#include "game_data/record_queries.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/valet_rules.h"

namespace tobiro::data {

namespace {

// Sets a map entry, an entry of 0 being no entry.
void store_or_erase(id_map_t& map, std::int32_t id, std::int32_t value)
{
  if (value == 0)
    map.erase(id);
  else
    map[id] = value;
}

// Puts back what the valet's race left in "build" and drops that record.
void restore_inactive_record(valet_t& valet)
{
  const std::int32_t race_number = race_number_of(valet.id);
  if (race_number == 0) return;
  game_data_store_t& s = game_data_store();
  inactive_valet_map_t& records = s.build.get();
  const auto it = records.find(race_number);
  if (it == records.end()) return;
  s.build.mark_changed();
  for (int_map_section_t* m : {&s.vyriki, &s.ryriki, &s.bexp}) m->mark_changed();
  const inactive_valet_record_t& r = it->second;
  // Each limit counts the values restored before it, so the order decides which value is cut. With
  // a budget of 50, the valet's values at 0 and a record of 30, 30, 10, the valet gets 30, 20, 0.
  for (std::size_t i = 1; i <= 3; ++i)
    valet.youkon[i] = std::clamp(r.youkon[i], 0, std::max(0, youkon_limit(valet, i)));
  store_or_erase(s.vyriki.get(), valet.id, r.youriki);
  store_or_erase(s.ryriki.get(), valet.id, r.youriki_rank);
  store_or_erase(s.bexp.get(), valet.id, r.best);
  // Must stay last, because r refers into the erased entry.
  records.erase(it);
}

}  // namespace

const valet_t* find_valet_for_reading(std::int32_t id)
{
  if (id == 0) return nullptr;
  const valet_map_t& m = valet_section_get();
  const auto it = m.find(id);
  return it == m.end() ? nullptr : &it->second;
}

valet_t* find_valet(std::int32_t id)
{
  // The roster is marked even when nothing is found, so plain look-ups belong in
  // find_valet_for_reading.
  valet_map_t& m = valet_section_for_change();
  if (id == 0) return nullptr;
  const auto it = m.find(id);
  return it == m.end() ? nullptr : &it->second;
}

bool valet_exists(std::int32_t id) { return find_valet_for_reading(id) != nullptr; }

std::int32_t valet_level(std::int32_t id)
{
  const valet_t* v = find_valet_for_reading(id);
  return v ? v->level_state.level : 0;
}

std::int32_t valet_initial_level(const info::unitinf_t& unit)
{
  // The low byte is read as signed: 200 becomes -56.
  return static_cast<std::int8_t>(static_cast<std::uint8_t>(valet_minimum_level(unit)));
}

add_valet_result_t add_valet(std::int32_t id, std::int32_t requested_level)
{
  if (id == 0) return {};
  valet_map_t& roster = valet_section_for_change();
  // A valet already present is returned as it is, and the requested level is ignored.
  if (const auto it = roster.find(id); it != roster.end()) return {&it->second, false};
  const info::unitinf_t* unit = find_unitinf(id);
  if (unit == nullptr) return {};
  valet_t fresh = new_valet_record(id);
  restore_inactive_record(fresh);
  valet_t& valet = roster.emplace(id, fresh).first->second;
  info::level_result_t out;
  const std::int32_t initial = valet_initial_level(*unit);
  set_valet_level(valet, out, initial, false);
  const std::int32_t wanted = std::max(requested_level, 1);
  // A request can only lower the level. With an initial level of 5, a request of 3 gives 3, while
  // a request of 9 leaves 5.
  if (wanted < initial) {
    // Read before the second level change, so that "bexp" receives the experience of the initial
    // level.
    const std::int32_t experience = valet.level_state.experience;
    set_valet_level(valet, out, wanted, true);
    int_map_section_t& bexp = game_data_store().bexp;
    if (best_experience(id) < experience) bexp.for_change()[id] = experience;
  }
  return {&valet, true};
}

void set_valet_active(std::int32_t id, bool on)
{
  if (id == 0) return;
  id_set_t& active = game_data_store().avalet.for_change();
  if (on)
    active.insert(id);
  else
    active.erase(id);
}

bool valet_active(std::int32_t id) { return game_data_store().avalet.get().count(id) != 0; }

void erase_valet(std::int32_t id)
{
  game_data_store_t& s = game_data_store();
  s.avalet.for_change().erase(id);
  if (s.status) status_section_for_change().units.erase(id);
  valet_section_for_change().erase(id);
}

}  // namespace tobiro::data
