/*
 * Looks valets up by id in the roster map, giving null for an id that is 0 or not present.
 */
#include "battle/data/store/valet_lookup.h"

#include "battle/data/store/game_data_store.h"

namespace tobiro::data {

const valet_t* find_valet_for_reading(std::int32_t id) {
  if (id == 0) return nullptr;
  const valet_map_t& m = valet_section_get();
  const auto it = m.find(id);
  return it == m.end() ? nullptr : &it->second;
}

valet_t* find_valet(std::int32_t id) {
  // This comes before the id test, so even a failed lookup marks the roster changed.
  valet_map_t& m = valet_section_for_change();
  if (id == 0) return nullptr;
  const auto it = m.find(id);
  return it == m.end() ? nullptr : &it->second;
}

bool valet_exists(std::int32_t id) { return find_valet_for_reading(id) != nullptr; }

std::int32_t valet_level(std::int32_t id) {
  const valet_t* v = find_valet_for_reading(id);
  return v ? v->level_state.level : 0;
}

}  // namespace tobiro::data
