#include "battle/system/battle_system.h"
#include "battle/system/lower_objects.h"
#include "game_data/records/unit_records.h"

namespace tobiro::battle {

std::shared_ptr<unit_t> system_t::player_unit()
{
  if (std::shared_ptr<unit_t> cached = player.lock()) return cached;
  for (const auto& [id, unit] : units)
    if (unit && unit->leader()) {
      if (!unit->is_player()) return nullptr;
      player = unit;
      return unit;
    }
  return nullptr;
}

std::int32_t system_t::player_unit_id()
{
  const std::shared_ptr<unit_t> unit = player_unit();
  return unit ? unit->id : 0;
}

std::shared_ptr<unit_t> system_t::find_unit(std::int32_t second_id, bool require_alive)
{
  if (second_id == 0) return nullptr;
  const auto it = chain.by_second_id.find(second_id);
  if (it == chain.by_second_id.end()) return nullptr;
  std::shared_ptr<unit_t> unit = it->second.lock();
  if (!unit || (require_alive && !alive(*unit))) return nullptr;
  return unit;
}

bool system_t::unit_exists(std::int32_t second_id, bool require_alive)
{
  return find_unit(second_id, require_alive) != nullptr;
}

chain_key_t system_t::unit_order_key(const unit_t& unit) const { return chain.order_key(unit); }

}  // namespace tobiro::battle
