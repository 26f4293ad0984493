#include "battle/system/battle_lifecycle.h"

#include <algorithm>
#include <vector>

#include "battle/system/battle_saves.h"
#include "battle/system/battle_system.h"
#include "battle/system/noted_captures.h"
#include "battle/system/running_battle_link.h"
#include "battle/system/saved_battle_check.h"
#include "effects/effect_groups.h"
#include "foundation/logstream.h"
#include "game_data/autosave_mark.h"
#include "game_data/game_mode.h"
#include "game_data/store/backed_up_resource.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/value_tables.h"
#include "runtime/process_body.h"
#include "runtime/scenario_services.h"
#include "script/scene/save_points.h"
#include "system_menus/save/save_game.h"
#include "tlib/tdx_value.h"

namespace tobiro::battle {

namespace {

process::stepping::process_t& battle() { return process::battle_process(); }

// The effect group the battle's figures and effects spawn in.
constexpr std::int32_t kBattleEffectGroup = 2;

lua_State* lua() { return core::scenario_engine()->lua_state(); }

void release_resources()
{
  if (lua_State* L = lua()) data::release_battle_resources(L);
}

// Raises MP by one when it is below the limit of integer entry 14; true
// when the raise is shown as an increase.
bool top_up_mp()
{
  const std::int32_t entry = data::get_integer_value(data::mp_limit_entry);
  const std::int32_t limit = std::max(entry, 1);
  const std::int32_t cap = std::max(entry, 0);
  const std::int32_t mp = data::status_section_get().mp;
  const std::int32_t current = std::max(mp < cap ? mp : cap, 0);
  bool raised = false;
  if (current < limit) {
    data::status_t& status = data::status_section_for_change();
    status.mp = current + 1;
    raised = current < std::min(cap, status.mp);
  }
  data::dungeon_section_for_change().unsaved_value = 0;
  return raised;
}

}  // namespace

void drop_battle_process()
{
  if (battle().body) {
    battle().body->Release();
    // What the battle's figures and markers spawned goes with them: the
    // billboards they emitted would otherwise live out their lifetimes over
    // whatever is drawn next.
    effects::clear_effect_group(kBattleEffectGroup);
  }
  update_running_battle_link();
}

bool battle_initialize(bool hide_party_status, bool enter)
{
  drop_battle_process();
  battle_parts_maker()->show_operation_guide_now();
  data::game_data_store().battle.clear();
  const bool mp_raised = enter && top_up_mp();
  if (battle().body) {
    LOG::logstream_instance() << u"battle: the earlier battle is still held; no new battle" << LOG::endl;
    return false;
  }
  const std::int32_t made = battle().start([hide_party_status, mp_raised]() -> std::shared_ptr<core::core_t> {
    data::dungeon_object();
    return pre_shared::make<system_t>(hide_party_status, mp_raised);
  });
  update_running_battle_link();
  return made == 1;
}

bool battle_run()
{
  if (!battle().body) return false;
  battle().run();
  if (system_t* system = running_system()) system->lifecycle.begin_run();
  return true;
}

void battle_set_visible(bool on)
{
  if (battle().body) battle().body->visible = on ? 1 : 0;
}

bool battle_is_visible() { return battle().body && battle().body->visible != 0; }

void battle_set_active(bool on, bool keep)
{
  if (battle().body) battle().set_mode(on ? 1 : (keep ? -1 : 0));
}

bool battle_is_active() { return battle().body && battle().body->mode == 1; }

void battle_release()
{
  drop_battle_process();
  // Captures the battle did not get to tell its scripts go with it.
  noted_captures().clear();
  battle_parts_maker()->show_operation_guide_now();
  release_resources();
  data::reset_game_mode();
}

void battle_initialized()
{
  system_t* system = running_system();
  if (system) system->parts.controller->prepare(*system);
  release_resources();
  // The set-up battle goes into the save point's record, so that the next
  // save carries it.
  if (autosave_allowed()) {
    BuildSaveData(nullptr, nullptr, {.confirmed = true});
    MarkSnapshotPoint();
  }
  autosave_pending = 0;
}

bool battle_has_restore() { return !data::game_data_store().battle.empty(); }

bool battle_restore_data()
{
  if (data::game_data_store().battle.empty()) return false;
  const std::vector<std::uint8_t> bytes = std::move(data::game_data_store().battle);
  data::game_data_store().battle.clear();
  if (!battle_initialize(false, false)) {
    battle_release();
    return false;
  }
  tdx_cursor cursor = bytes.data();
  const tdx_value_t root = tdx_parse(cursor, bytes.data() + bytes.size(), false);
  system_t* system = running_system();
  if (!root.is_object() || !system) {
    battle_release();
    return false;
  }
  system->backup.restore(root);
  // The load took the battle for its player; a rebuilt floor with no open
  // cell where the player stood leaves out the one unit every turn needs.
  if (!system->player_unit() && saved_battle_names_player(root)) {
    LOG::logstream_instance() << u"saved battle: its player does not stand on the rebuilt floor; it does not resume"
                              << LOG::endl;
    battle_release();
    return false;
  }
  return true;
}

}  // namespace tobiro::battle
