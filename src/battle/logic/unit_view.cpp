#include "battle/logic/unit_view.h"

#include <algorithm>

#include "battle/logic/class_cast.h"
#include "battle/system/battle_system.h"
#include "battle/system/record_in_effect.h"
#include "battle/unit/hug.h"
#include "battle/unit/unit_base.h"
#include "dungeon/stratum.h"
#include "game_data/records/unit_records.h"

namespace tobiro::battle::logic {

const unit::unit_t* full_unit(const battle::unit_t& unit) { return class_cast<const unit::unit_t>(&unit); }

// The searches ask this of every unit for every cell: one virtual call, no
// cast.
h_rect_t<int> unit_area(const battle::unit_t& unit) { return unit.footprint(); }

bool unit_alive(const battle::unit_t& unit) { return unit.hp() >= 1.0; }

bool is_marked(const battle::unit_t& unit)
{
  const unit::unit_t* u = full_unit(unit);
  // A unit that is no full battle unit (a stand-in) has no hidden state of
  // its own: its visibility stands for it.
  if (!u) return !unit.is_visible();
  return u->second_form || u->is_hidden();
}

bool has_object_flag(const battle::unit_t& unit)
{
  const info::unitinf_t* record = record_in_effect(unit);
  return record && (record->flags70 & 0x02);
}

bool hold_flag(const battle::unit_t& unit)
{
  const unit::unit_t* u = full_unit(unit);
  return u && unit::hug_role(*u) == -1;
}

layout_unit_t layout_unit_of(const battle::unit_t& unit, bool partner)
{
  layout_unit_t out{unit_area(unit), hold_flag(unit), std::nullopt};
  if (!out.hold || !partner) return out;
  const unit::unit_t& u = *full_unit(unit);
  if (!u.hug) return out;
  const std::shared_ptr<unit::unit_t> held = unit::hug_held(*u.hug);
  if (held && unit::hug_in(*held)) out.held_cell = cell_t{held->area().left, held->area().top};
  return out;
}

const stratum::implement_t* floor_of(const object_t& object)
{
  return object.system ? object.system->floor() : nullptr;
}

const ROGUE::RogueTip& tile_of(const stratum::implement_t* floor, cell_t cell)
{
  static const ROGUE::RogueTip closed_wall{};
  return floor ? floor->tile_at(cell) : closed_wall;
}

}  // namespace tobiro::battle::logic
