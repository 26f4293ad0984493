// What follows a unit's actor onto the stage as the unit enters.
#include "battle/stage/actor_commands.h"
#include "battle/stage/actor_records.h"
#include "battle/stage/actor_steps.h"
#include "battle/stage/stage_parts.h"
#include "battle/system/battle_system.h"
#include "battle/unit/unit_base.h"

namespace tobiro::battle {

namespace {

// The aura kind of a unit's detection.
constexpr std::int32_t detection_aura_kind = 2;
// The gauge style of a unit whose aura shows.
constexpr std::int32_t aura_gauge_style = 1;

const unit::unit_t* full_unit(system_t* system, std::int32_t unit_id)
{
  if (!system) return nullptr;
  const auto found = system->registry.units().find(unit_id);
  return found == system->registry.units().end() ? nullptr : dynamic_cast<const unit::unit_t*>(found->second.get());
}

}  // namespace

void stage_parts_t::show_conditions(std::int32_t unit_id)
{
  if (const unit::unit_t* unit = full_unit(system_, unit_id))
    append(stage.conditions(unit_id, unit->sorted_passive32_values(), {}));
}

void stage_parts_t::detection_aura(std::int32_t unit_id)
{
  const unit::unit_t* unit = full_unit(system_, unit_id);
  if (!unit) return;
  const auto [a, b] = unit->pair_119();
  append(Interface::make_aura_callback(stage, unit_id, {detection_aura_kind, a, b}, true));
}

void stage_parts_t::unit_gauge(std::int32_t unit_id, double hp, double max_hp, bool aura)
{
  append(stage.footer_hp(unit_id, hp, max_hp, aura ? aura_gauge_style : 0));
}

}  // namespace tobiro::battle
