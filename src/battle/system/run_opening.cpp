/*
 * Opens the play of a battle floor. begin_run prepares the controller, shows the floor's caption
 * and condition banners, then has the stage run a callback that gives the leader its controller.
 * The autosave mark is set on that path alone. stage_rank asks the scripts for a rank once and
 * keeps the answer.
 */
#include "battle/system/lifecycle.h"

#include <lua.hpp>

#include "battle/system/battle_system.h"
#include "battle/system/script_calls.h"
#include "game_data/autosave_mark.h"
#include "game_data/floor/floor_names.h"
#include "game_data/records/floor_records.h"
#include "game_data/store/backed_up_resource.h"
#include "game_data/store/value_tables.h"
#include "runtime/scenario_services.h"

namespace tobiro::battle {

void lifecycle_t::drop_preparation_token() { preparation_token_.reset(); }

void lifecycle_t::retain_resources()
{
  lua_State* L = core::scenario_engine()->lua_state();
  if (!L) return;
  std::vector<std::shared_ptr<void>> models;
  hub.impl->backup_models(models);
  data::btl_backuped_resource_t::resources_t resources(models.begin(), models.end());
  parts.stage->collect_resources(resources);
  data::keep_battle_resources(L, resources);
}

void lifecycle_t::begin_run()
{
  parts.controller->prepare(hub);
  drop_run_token();
  std::shared_ptr<unit_t> leader;
  for (const auto& [id, unit] : registry.units())
    if (unit && unit->leader()) {
      leader = unit;
      break;
    }
  // With no leader there is nobody to control: caption, banners and autosave mark are skipped, yet
  // the run still counts as started.
  if (!leader) {
    parts.stage->wait_drive({});
    run_started_ = true;
    return;
  }
  auto token = std::make_shared<int>(0);
  const std::int32_t floor_id = data::get_integer_value(data::floor_id_entry);
  parts.cockpit->floor_caption(floor_id, floor_display_name(floor_id), token);
  parts.stage->wait_time(3.0);
  parts.stage->hold_until_run(token);
  if (hub.conditions().alert) parts.cockpit->alert_banner(1);
  if (hub.conditions().anacoustic) parts.cockpit->anacoustic_banner(1);
  parts.cockpit->set_radar_mode(data::get_integer_value(data::radar_mode_entry));
  // The callback holds the leader weakly, so waiting does not keep the unit alive; if it is gone
  // by then, no controller is made.
  std::weak_ptr<unit_t> weak_leader = leader;
  parts.stage->wait_drive([this, weak_leader] {
    if (!controller_.expired()) return;
    if (std::shared_ptr<unit_t> unit = weak_leader.lock()) controller_ = parts.controller->make(hub, unit);
  });
  autosave_pending = 1;
  run_started_ = true;
}

std::int32_t lifecycle_t::stage_rank()
{
  // Zero means not asked yet. The rank becomes 1 before the script runs, so a failed call leaves
  // 1, and an answer of 0 or -3 is raised to 1.
  if (stage_rank_value != 0) return stage_rank_value;
  stage_rank_value = 1;
  if (const auto rank = call_script_integer(
          "BTL_GetStageRank", hub.strata.floor_state().record ? hub.strata.floor_state().record->serial : 0))
    stage_rank_value = std::max(*rank, 1);
  return stage_rank_value;
}

}  // namespace tobiro::battle
