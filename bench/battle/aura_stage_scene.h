// A stage on the kit's fake core with lasting effects to chew on: 40 actors
// carrying a smoke aura each (the pre-run list) and the stand-in catalogue,
// whose one-shot command spawns an effect at each of `count` points.
#pragma once

#include <memory>
#include <vector>

#include "battle/kit/stage_kit.h"
#include "battle/stage/aura_emitters.h"
#include "battle/stage/command_nodes.h"
#include "battle/stage/one_shots.h"
#include "battle/stage/stage_actor.h"
#include "battle/stage/stage_effects.h"
#include "battle/stage/stage_interface.h"
#include "dungeon/grid.h"
#include "effects/effect_services.h"
#include "effects/effect_spawner.h"
#include "effects/effect_table.h"
#include "effects/stand_in_catalogue.h"
#include "runtime/core.h"
#include "runtime/effect_system.h"
#include "runtime/three_d.h"

namespace bench_kit {

struct scene_core_t : tobiro::core::core_t {
  scene_core_t(const std::shared_ptr<scene_core_t>& self, tobiro::core::has_3d_t* layer) : core_t(self, layer, nullptr)
  {
  }
};

inline bool use_kit_floor()
{
  battle_kit::use_kit_actor_records();
  tobiro::stratum::set_current_floor_size(10, 8);
  return true;
}

// The members are built in the order they are declared and torn down in
// the reverse order, as the stage needs them.
struct aura_stage_scene_t {
  explicit aura_stage_scene_t(int count)
  {
    for (int unit = 1; unit <= 40; ++unit) {
      auto init = std::make_shared<tobiro::Interface::unit_actor_init_t>();
      init->unit = unit;
      init->actor_id = 1;
      init->cell = {unit % 10, unit / 10};
      init->aura = {1, 1.0f, 1.0f};
      actors.push_back(stage.impl->add_actor(init));
    }
    for (int i = 0; i < count; ++i) points.push_back({float(i % 20) * 2.0f, 1.0f, float(i / 20) * 2.0f, 1.0f});
  }
  ~aura_stage_scene_t()
  {
    actors.clear();
    tobiro::effects::clear_all_effects();
  }

  // Clears the effects and spawns one at every point; how many live.
  int respawn()
  {
    tobiro::effects::clear_all_effects();
    tobiro::Interface::make_scaled_point_spawner(stage, points, 702)->call();
    return tobiro::effects::live_effect_count();
  }

  bool floor_ready = use_kit_floor();
  tobiro::core::has_3d_t layer;
  std::shared_ptr<scene_core_t> core = tobiro::pre_shared::make<scene_core_t>(&layer);
  tobiro::Interface::interface_t stage{*core, &layer, nullptr};
  tobiro::effects::stand_in_catalogue catalogue;
  scoped_install<tobiro::effects::effect_catalogue> catalogue_installed{tobiro::effects::spawn_catalogue(), catalogue};
  tobiro::effects::effect_runtime_t runtime;
  scoped_install<tobiro::core::effect_system_t> runtime_installed{tobiro::core::effect_system(), runtime};
  scoped_install<tobiro::Interface::stage_effects_t> spawner_installed{tobiro::Interface::stage_effects(),
                                                                       tobiro::Interface::spawner_stage_effects()};
  tobiro::Interface::stage_aura_emission_t emission;
  scoped_install<tobiro::Interface::aura_emission_t> emission_installed{tobiro::Interface::aura_emission(), emission};
  std::vector<std::shared_ptr<tobiro::Interface::actor_t>> actors;
  tobiro::Interface::singly_placements_t points;
};

}  // namespace bench_kit
