#include <algorithm>

#include "battle/system/backup_fields.h"
#include "battle/system/battle_system.h"
#include "battle/system/lower_objects.h"
#include "battle/system/player_panels.h"
#include "game_data/record_queries.h"
#include "game_data/store/game_data_store.h"
#include "tlib/tdx_value.h"
#include "tlib/tdx_writer.h"

namespace tobiro::battle {

namespace {

// A player with this passive walks with the bogey of the other player.
constexpr std::int32_t passive_bogey_partner = 156;

}  // namespace

bool system_t::write_backup(tdx_writer_t& root)
{
  for (const backup_field_t& field : backup_fields()) write_backup_field(*this, root, field);
  return true;
}

void system_t::restore_backup(const tdx_value_t& root)
{
  stratum.reset();
  backup_reading_t reading;
  const auto read_step = [&](backup_step_t step) {
    for (const backup_field_t& field : backup_fields())
      if (field.step == step) field.read(*this, root.find(field.key), reading);
  };
  read_step(backup_step_t::values);
  conditions.update_mask();

  refill_floor_state();
  initial_population_pending = (floor_state.word & 0x20000000u) == 0;
  reset_floor_optionals();

  read_step(backup_step_t::source);
  read_step(backup_step_t::floor);
  read_step(backup_step_t::objects);
  for (const auto& [id, unit] : units) unit->relink(reading.saved_to_new, reading.new_to_saved);
  for (const auto& entry : lowers) entry.second->relink(reading.saved_to_new, reading.new_to_saved);

  for (std::int32_t saved : reading.saved_markers)
    if (const auto it = reading.saved_to_new.find(saved); it != reading.saved_to_new.end())
      parts.stage->markers.insert(it->second);
  if (hi_list)
    for (std::int32_t& id : *hi_list) {
      const auto it = reading.saved_to_new.find(id);
      id = it == reading.saved_to_new.end() ? 0 : it->second;
    }
  // The races of a saved list are filled again for the floor (only its
  // streams are saved). A battle saved without the list gets none here: the
  // first enemy placed makes it from the seeds, as it would have before the
  // save, and the population stays pending until then.
  if (initial_population_pending && enemy_races) {
    initial_population_pending = false;
    preload_race_puppets(race_distributer());
  }
  for (const auto& [id, unit] : units) {
    show_unit(*unit);
    // A hidden npc's actor fades in over half a second; one marked in its
    // second flag byte (boss, mutant and the like) is shown at once.
    if (!unit->is_player() && !unit->is_visible()) parts.stage->fade_in(id, unit->flags[1] != 0 ? 0.0 : 0.5);
    if (unit->leader()) parts.stage->camera_on(unit->cell.x, unit->cell.y);
    if (unit->boss_mark()) flagged_units.push_back(unit);
  }
  parts.stage->rejoin_holds();
  if (const std::shared_ptr<unit_t> leader = player_unit(); leader && leader->has_passive(passive_bogey_partner)) {
    const std::int32_t race = leader->record ? leader->record->id : 0;
    if (race == 10 || race == 20) make_bogey(race == 10 ? 20 : 10);
  }
  for (const auto& entry : lowers) show_lower(*entry.second);
  if (reading.stop_the_world) parts.stage->stop_the_world();
  const std::shared_ptr<unit_t> player_now = player_unit();
  if (player_now) {
    player_panels()->set_up(*this, *player_now);
    parts.cockpit->status_values(data::status_section_get().mp);
  }
  if (show_party_status_flag) {
    show_party_status_flag = false;
    mp_raised = false;
    if (player_now) show_party_status(*player_now);
    if (conditions.loss) parts.cockpit->loss_banner(1, 1);
    if (conditions.dkfh) parts.cockpit->dark(1, std::max(conditions.dkfh->first, conditions.dkfh->second));
  }
  stage_turn = std::int32_t(turn.e4);
  stage.last_elapsed = 0;
  advance_floor_stage(true);
  on_initialized_floor();
}

}  // namespace tobiro::battle
