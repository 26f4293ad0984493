/*
 * Searches the registry's unit map up to the first match. Null entries are passed over, 0.5 HP
 * counts as fallen, and an empty map gives false.
 */
#include "battle/system/boss_alive.h"

#include <algorithm>

#include "battle/system/battle_system.h"

namespace tobiro::battle {

bool any_boss_alive(const system_t& system)
{
  return std::any_of(system.registry.units().begin(), system.registry.units().end(), [](const auto& entry) {
    const std::shared_ptr<unit_t>& unit = entry.second;
    return unit && unit->boss_mark() && unit->hp() >= 1.0;
  });
}

}  // namespace tobiro::battle
