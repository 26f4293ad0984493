#include <algorithm>
#include <cstring>

#include "battle/system/battle_system.h"
#include "game_data/records/floor_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/value_tables.h"

namespace tobiro::battle {

namespace {

constexpr std::uint32_t reveal_map = 0x100;
constexpr std::uint32_t mark_enemies = 0x200;
constexpr std::uint32_t mark_traps = 0x400;
constexpr std::uint32_t mark_items = 0x800;
// Enemies with this passive stay unmarked.
constexpr std::int32_t unmarked_passive = 85;

bool record_type_between(const object_t& object, std::int32_t low, std::int32_t high)
{
  return object.record && object.record->type >= low && object.record->type <= high;
}

}  // namespace

std::uint32_t system_t::floor_sense_word() const
{
  // The word at byte 192 of the difficulty record: its flag byte and the
  // three bytes after it.
  std::uint32_t word = 0;
  if (difficulty) std::memcpy(&word, &difficulty->flags, sizeof word);
  return word;
}

void system_t::sense_floor()
{
  const std::uint32_t senses = data::dungeon_section_get().floor_flags;
  if ((senses & reveal_map) && floor_holder.floor) floor_holder.floor->reveal_all();
  std::set<std::int32_t> ids;
  for (const auto& [cell, lower] : lowers) {
    if (!lower) continue;
    if (((senses & mark_traps) && record_type_between(*lower, 3, 3)) ||
        ((senses & mark_items) && record_type_between(*lower, 6, 11)))
      ids.insert(lower->id);
  }
  if (senses & mark_enemies)
    for (const auto& [id, unit] : units) {
      if (!unit || unit->type != unit_type_enemy) continue;
      const bool on_floor = unit->cell.x != INT_MIN || (unit->flags[0] & 1);
      if (on_floor && unit->is_visible() && !unit->has_passive(unmarked_passive)) ids.insert(unit->id);
    }
  if (!ids.empty()) parts.stage->marker(ids);
}

void system_t::show_mp()
{
  const std::int32_t limit = data::get_integer_value(14);
  const std::int32_t mp = std::max(0, std::min(data::status_section_get().mp, limit));
  parts.cockpit->mp_gauge(mp, limit);
}

}  // namespace tobiro::battle
