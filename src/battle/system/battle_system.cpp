/*
 * Builds the battle's hub, resets the shared game data a battle writes to, and on release stores
 * what must outlast it. The constructor's order matters: the parts are made before the turn code
 * and stage are used, and the frame is joined last. The battle store is cleared at both ends, so
 * its contents belong to one battle.
 */
#include "battle/system/battle_system.h"

#include "battle/system/null_battle_parts.h"
#include "battle/system/script_calls.h"

#include <lua.hpp>

#include "effects/effect_random.h"
#include "game_data/autosave_mark.h"
#include "game_data/floor/floor_names.h"
#include "game_data/game_mode.h"
#include "game_data/records/floor_records.h"
#include "game_data/store/backed_up_resource.h"
#include "game_data/store/current_difficulty.h"
#include "game_data/store/game_data_blob.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/value_tables.h"
#include "game_data/text/bt_text.h"
#include "runtime/process_body.h"
#include "runtime/scenario_services.h"
#include "script/scene/save_points.h"

namespace tobiro::battle {

namespace {

// The first two maze ranks share kind 1, the third has kind 3, and every other dungeon has kind 0.
std::int32_t terrain_kind_of(std::int32_t dungeon)
{
  if (dungeon == info::maze_rank1_serial || dungeon == info::maze_rank2_serial) return 1;
  return dungeon == info::maze_rank3_serial ? 3 : 0;
}

}  // namespace

void conditions_t::update_mask()
{
  // The mask is rebuilt from nothing, so a bit goes away only once no word and no extra entry
  // holds it. Call this after changing any of them, or the mask stays stale.
  mask = word1 | word2 | word3 | word4;
  for (const auto& e : extra) mask |= std::int32_t(e.second);
}

// The registry, parts, staging and streams are declared after the lifecycle and the party, so
// these two receive references to members not yet constructed and must only store them while being
// made.
system_t::system_t(const std::shared_ptr<system_t>& self, bool hide_party_status, bool mp_raised)
    : core::stepping::core_t(self, this, nullptr),
      lifecycle(*this, registry, parts, hide_party_status),
      party(*this, registry, parts, staging, streams, lifecycle, !hide_party_status, mp_raised),
      difficulty_(&data::current_difficulty())
{
  data::set_integer_value(data::condition_level_entry, 0);
  // With bit 0 set, the seven lowest condition bits are on from the start, giving a mask of 0x7F.
  if (difficulty_->rule_flags & 1) {
    conditions_.word1 |= 0x7F;
    conditions_.update_mask();
  }
  parts = make_battle_parts(*this);
  parts.turn_code->reset_serial();
  strata.floor_state_for_change().terrain_kind = terrain_kind_of(data::get_integer_value(data::dungeon_id_entry));
  // What effects draw starts from the battle's seed, so a battle replays its
  // pictures as well as its outcomes.
  const floor_seed_t& seeds = streams.seeds;
  effects::seed_effect_random(seeds[0], seeds[1], seeds[2], seeds[3]);
  keep_weak(lifecycle.preparation_token());
  keep_weak(lifecycle.run_token());
  data::game_data_store().battle.clear();
  data::reset_result();
  battle_save_label = SavePoints().label;
  data::dungeon_object().mark_changed();
  data::set_integer_value(data::defeat_x_entry, INT_MIN);
  data::set_integer_value(data::defeat_y_entry, INT_MIN);
  data::set_integer_value(data::defeat_direction_entry, 4);
  // The battle's camera glides faster than a scene's towards its targets.
  (*view)->owner_camera_speeds = std::make_shared<graphic::raw_camera_t>(graphic::raw_camera_t{11, 11, 11, 11, 11, 11});
  (*view)->owner_perspective_speeds = std::make_shared<_FLDPERS>(_FLDPERS{11, 11, 11, 11});
  // This local count hides the member of the same name. Two members load puppets 10 and 20, three
  // or more also load 30, and a smaller party loads none here.
  const std::size_t party = data::player_section_get().size();
  if (party >= 2) {
    parts.stage->preload_unit_puppet(10);
    parts.stage->preload_unit_puppet(20);
  }
  if (party >= 3) parts.stage->preload_unit_puppet(30);
  // The 3D layer joins the core's frame only now: from here its view glides,
  // its floor and its effects (the pop-up numbers among them) advance.
  core::core_t::activate();
}

system_t::~system_t()
{
  if (parts.stage) parts.stage->set_floor(nullptr);
  // This must run in the destructor's body, while the registry and its units still exist; members
  // are torn down only after it.
  registry.chain().walk([](const std::shared_ptr<unit_t>& unit) {
    if (unit->has_passive(info::passive_darkness)) {
      data::int_set_section_get(data::game_data_store().avalet).insert(unit->second_id);
      data::game_data_store().avalet.mark_changed();
    }
    return false;
  });
  lifecycle.retain_resources();
  data::game_data_store().battle.clear();
}

void null_controller_maker_t::prepare(system_t& system) { system.lifecycle.drop_preparation_token(); }

void system_t::restart() { core::stepping::core_t::restart(); }

// The cast also gives null when the process's core is of another type.
system_t* running_system() { return dynamic_cast<system_t*>(process::battle_process().system()); }

}  // namespace tobiro::battle
