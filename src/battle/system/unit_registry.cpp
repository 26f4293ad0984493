/*
 * Looks up the player unit and units by second id. The player is cached in a weak pointer and the
 * chain's index is weak too, so neither keeps a unit alive and callers must expect null.
 */
#include "battle/system/unit_registry.h"

namespace tobiro::battle {

std::shared_ptr<unit_t> unit_registry_t::player_unit()
{
  if (std::shared_ptr<unit_t> cached = player_.lock()) return cached;
  for (const auto& [id, unit] : units_)
    if (unit && unit->leader()) {
      // The first leader met decides: if it is not the player, nothing is cached and the next call
      // scans again.
      if (!unit->is_player()) return nullptr;
      player_ = unit;
      return unit;
    }
  return nullptr;
}

std::int32_t unit_registry_t::player_unit_id()
{
  const std::shared_ptr<unit_t> unit = player_unit();
  return unit ? unit->id : 0;
}

std::shared_ptr<unit_t> unit_registry_t::find_unit(std::int32_t second_id, bool require_alive)
{
  if (second_id == 0) return nullptr;
  const auto it = chain_.by_second_id.find(second_id);
  if (it == chain_.by_second_id.end()) return nullptr;
  std::shared_ptr<unit_t> unit = it->second.lock();
  if (!unit || (require_alive && !alive(*unit))) return nullptr;
  return unit;
}

bool unit_registry_t::unit_exists(std::int32_t second_id, bool require_alive)
{
  return find_unit(second_id, require_alive) != nullptr;
}

}  // namespace tobiro::battle
