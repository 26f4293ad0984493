/*
 * Builds the player, valet and bogey units through one helper, which fills in the owning system,
 * ids, record, cell, direction and type. The makers differ in the type they pass, and the valet
 * also gets its own second id and order.
 */
#include "battle/system/battle_system.h"
#include "battle/system/unit_seam.h"
#include "game_data/records/unit_records.h"

namespace tobiro::battle {

namespace {

std::shared_ptr<stand_in_unit_t> stand_in(system_t& system, const info::unitinf_t& record, horizontal_t<int> cell,
                                          std::int32_t dir, std::int32_t type)
{
  auto unit = std::make_shared<stand_in_unit_t>();
  unit->system = &system;
  // Both ids take the same counter value: at 7 the unit gets 7 twice and the next unit gets 8.
  unit->id = unit->second_id = system.id_counter++;
  // Only the record's address is kept, so the record must outlive the unit.
  unit->record = unit->current_record = &record;
  unit->cell = cell;
  unit->dir = dir;
  unit->type = type;
  return unit;
}

}  // namespace

std::shared_ptr<unit_t> unit_maker_t::make_player(system_t& system, const info::unitinf_t& record,
                                                  horizontal_t<int> cell, std::int32_t dir, const unit_t*)
{
  return stand_in(system, record, cell, dir, unit_type_player);
}

std::shared_ptr<unit_t> unit_maker_t::make_valet(system_t& system, const info::unitinf_t& record,
                                                 horizontal_t<int> cell, std::int32_t dir, std::int32_t,
                                                 std::uint32_t order)
{
  auto unit = stand_in(system, record, cell, dir, unit_type_valet);
  // Replaces the counter value with the record's id; the unit's own id keeps the counter value, so
  // valets sharing a record still differ by id.
  unit->second_id = record.id;
  unit->key.order = order;
  return unit;
}

std::shared_ptr<unit_t> unit_maker_t::make_bogey(system_t& system, const info::unitinf_t& record,
                                                 horizontal_t<int> cell, std::int32_t dir)
{
  return stand_in(system, record, cell, dir, unit_type_enemy);
}

}  // namespace tobiro::battle
