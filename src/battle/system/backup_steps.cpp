#include <algorithm>
#include <set>

#include "battle/system/backup_fields.h"
#include "battle/system/battle_system.h"
#include "battle/system/lower_objects.h"
#include "battle/system/player_panels.h"
#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"
#include "game_data/store/game_data_store.h"
#include "tlib/tdx_value.h"
#include "tlib/tdx_writer.h"

namespace tobiro::battle {

bool battle_backup_t::write(tdx_writer_t& root)
{
  for (const backup_field_t& field : backup_fields()) write_backup_field(hub, root, field);
  return true;
}

void battle_backup_t::restore(const tdx_value_t& root)
{
  strata.forget_stratum();
  backup_reading_t reading;
  const auto read_step = [&](backup_step_t step) {
    for (const backup_field_t& field : backup_fields())
      if (field.step == step) field.read(hub, root.find(field.key), reading);
  };
  read_step(backup_step_t::values);
  hub.conditions().update_mask();

  strata.refill_floor_state();
  population.set_initial_population_pending((strata.floor_state().word & 0x20000000u) == 0);
  strata.reset_floor_optionals();

  read_step(backup_step_t::source);
  read_step(backup_step_t::floor);
  read_step(backup_step_t::objects);
  for (const auto& [id, unit] : registry.units()) unit->relink(reading.saved_to_new, reading.new_to_saved);
  for (const auto& entry : registry.lowers()) entry.second->relink(reading.saved_to_new, reading.new_to_saved);

  std::set<std::int32_t> marked;
  for (std::int32_t saved : reading.saved_markers)
    if (const auto it = reading.saved_to_new.find(saved); it != reading.saved_to_new.end()) marked.insert(it->second);
  turns.renumber_immediate_steps(reading.saved_to_new);
  // The races of a saved list are filled again for the floor (only its
  // streams are saved). A battle saved without the list gets none here: the
  // first enemy placed makes it from the seeds, as it would have before the
  // save, and the population stays pending until then.
  if (population.initial_population_pending() && population.enemy_races()) {
    population.set_initial_population_pending(false);
    population.preload_race_puppets(population.race_distributer());
  }
  for (const auto& [id, unit] : registry.units()) {
    staging.show_unit(*unit);
    // A hidden npc's actor fades in over half a second; one marked in its
    // second flag byte (boss, mutant and the like) is shown at once.
    if (!unit->is_player() && !unit->is_visible()) parts.stage->fade_in(id, unit->flags[1] != 0 ? 0.0 : 0.5);
    if (unit->leader()) parts.stage->camera_on(unit->cell.x, unit->cell.y);
    if (unit->boss_mark()) rewards.flag_unit(unit);
  }
  parts.stage->rejoin_holds();
  if (const std::shared_ptr<unit_t> leader = registry.player_unit();
      leader && leader->has_passive(info::passive_calls_partner)) {
    const std::int32_t race = leader->record ? leader->record->id : 0;
    if (race == 10 || race == 20) party.make_bogey(race == 10 ? 20 : 10);
  }
  for (const auto& entry : registry.lowers()) staging.show_lower(*entry.second);
  // The kept marks follow every restored actor onto the stage.
  parts.stage->restart_markers(marked);
  if (reading.stop_the_world) parts.stage->stop_the_world();
  const std::shared_ptr<unit_t> player_now = registry.player_unit();
  if (player_now) {
    player_panels()->set_up(hub, *player_now);
    parts.cockpit->status_values(data::status_section_get().mp);
  }
  if (party.take_party_status_showing()) {
    party.set_mp_raised(false);
    if (player_now) party.show_party_status(*player_now);
    if (hub.conditions().loss) parts.cockpit->loss_banner(true, true);
    if (hub.conditions().dkfh)
      parts.cockpit->dark(1, std::max(hub.conditions().dkfh->first, hub.conditions().dkfh->second));
  }
  strata.floor_stage_for_change().last_elapsed = 0;
  strata.advance_floor_stage(true);
  strata.on_initialized_floor();
}

}  // namespace tobiro::battle
