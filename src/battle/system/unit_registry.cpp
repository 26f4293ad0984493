#include "battle/system/battle_system.h"
#include "battle/system/lower_objects.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/player_passives.h"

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

std::array<bool, 2> system_t::player_passive_flags()
{
  const std::uint32_t generation = data::player_cache_generation();
  if (generation != passive_cache_counter) {
    passive_cache_counter = generation;
    const std::shared_ptr<unit_t> unit = player_unit();
    player_sight_passives = {unit && unit->has_passive(152), unit && unit->has_passive(153)};
  }
  return player_sight_passives;
}

bool system_t::unit_exists(std::int32_t second_id, bool require_alive)
{
  return find_unit(second_id, require_alive) != nullptr;
}

chain_key_t system_t::unit_order_key(const unit_t& unit) const { return chain.order_key(unit); }

std::shared_ptr<lower_t> system_t::add_lower(const info::unitinf_t& record, horizontal_t<int> cell,
                                             std::int32_t trap_parameter, std::int32_t hide,
                                             const std::shared_ptr<const void>& preceding, bool parallel)
{
  std::shared_ptr<lower_t> lower;
  switch (lower_class_of_record(record)) {
    case lower_type_item:
      return nullptr;
    case lower_type_trap: {
      const bool may_hide = (record.flags71 & 1) != 0;
      auto trap = make_trap(this, id_counter, record, cell, trap_parameter != 0 ? trap_parameter : record.effect_code,
                            may_hide, record.value_word == 5 ? record.growth_id : trap_lasts);
      if (hide != 0) trap->ext = may_hide && hide < 0;
      lower = std::move(trap);
      break;
    }
    default:
      lower = make_lower(this, id_counter, record, cell);
  }
  append_lower(std::int32_t(grid_no_of(cell)), lower);
  if (record.id == 1015 || record.id == 1016) special_cells.reset();
  show_lower_after(*lower, parallel);
  if (preceding) parts.stage->fade_in_after(lower->id, preceding);
  return lower;
}

void system_t::append_lower(std::int32_t cell, std::shared_ptr<lower_t> lower)
{
  lowers.emplace_back(cell, std::move(lower));
  ++lower_serial;
  if (lower_serial == 0) lower_serial = 1;
}

}  // namespace tobiro::battle
