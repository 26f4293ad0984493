/*
 * Sets up the cockpit's gauges from the player unit, reading its race, level, vitals and maxima
 * along with the floor number in a single call. It keeps no state, so one shared object is enough.
 */
#include "battle/hud/cockpit_player_panels.h"

#include <cstdint>

#include "battle/hud/cockpit.h"
#include "battle/stage/stage_parts.h"
#include "battle/system/battle_system.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/unit_base.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/value_tables.h"

namespace tobiro::battle {

namespace {

// The floor's number is the low half of the dungeon position's state word.
std::int32_t floor_number()
{
  // The mask drops the upper half: a state word of 0x00030005 gives floor 5.
  return std::int32_t(std::uint32_t(data::get_integer_value(data::floor_state_entry)) & 0xFFFFu);
}

class cockpit_player_panels_t final : public player_panels_t {
 public:
  void set_up(system_t& system, const unit_t& player) override
  {
    const auto* stage = dynamic_cast<const stage_parts_t*>(system.parts.stage.get());
    const auto* unit = dynamic_cast<const unit::unit_t*>(&player);
    Interface::cockpit_t* cockpit = stage && stage->stage.impl ? stage->stage.impl->cockpit_ptr : nullptr;
    // Without a cockpit on the stage, or a unit with a record to take the race from, the panels
    // are left as they are and no error is raised.
    if (!cockpit || !unit || !unit->record) return;
    // The maxima come first because the current values are limited to them.
    const unit::vitals_t maximum = unit::player_vital_maxima(*unit);
    const unit::vitals_t current = unit::player_vitals_within(*unit, maximum);
    cockpit->setup_gauges(unit->record->race_id, unit->level(), {current.hp, current.mp, current.tp},
                          {maximum.hp, maximum.mp, maximum.tp}, floor_number());
  }
};

}  // namespace

player_panels_t& cockpit_player_panels()
{
  static cockpit_player_panels_t panels;
  return panels;
}

}  // namespace tobiro::battle
