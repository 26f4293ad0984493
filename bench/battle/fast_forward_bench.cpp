// The HUD command that jumps the lasting effects one second ahead, with
// 300 effects running (target: under 20 ms for its 30 rounds): the effects
// come from a one-shot command of 300 points through the stand-in
// catalogue, and 40 actors carry a smoke aura each on the pre-run list.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "battle/hud/hud_commands.h"
#include "battle/kit/stage_kit.h"
#include "battle/stage/aura_emitters.h"
#include "battle/stage/commands.h"
#include "battle/stage/one_shots.h"
#include "battle/stage/stage_actor.h"
#include "battle/stage/stage_interface.h"
#include "dungeon/grid.h"
#include "effects/effect_services.h"
#include "effects/effect_spawner.h"
#include "effects/effect_table.h"
#include "effects/stand_in_catalogue.h"
#include "runtime/core.h"
#include "runtime/effect_system.h"
#include "runtime/three_d.h"

namespace {

using namespace tobiro;

struct forward_core_t : core::core_t {
  forward_core_t(const std::shared_ptr<forward_core_t>& self, core::has_3d_t* layer) : core_t(self, layer, nullptr) {}
};

void BM_FastForwardEffectsWith300Effects(benchmark::State& state)
{
  battle_kit::use_kit_actor_records();
  stratum::set_current_floor_size(10, 8);
  core::has_3d_t layer;
  auto core = pre_shared::make<forward_core_t>(&layer);
  Interface::interface_t stage(*core, &layer, nullptr);
  effects::stand_in_catalogue catalogue;
  effects::set_effect_catalogue(&catalogue);
  effect_runtime_t runtime;
  scoped_install<core::effect_system_t> runtime_installed(core::effect_system(), runtime);
  Interface::stage_aura_emission_t emission;
  scoped_install<Interface::aura_emission_t> emission_installed(Interface::aura_emission(), emission);
  std::vector<std::shared_ptr<Interface::actor_t>> actors;
  for (int unit = 1; unit <= 40; ++unit) {
    auto init = std::make_shared<Interface::unit_actor_init_t>();
    init->unit = unit;
    init->actor_id = 1;
    init->cell = {unit % 10, unit / 10};
    init->aura = {1, 1.0f, 1.0f};
    actors.push_back(stage.impl->add_actor(init));
  }
  Interface::singly_placements_t points;
  for (int i = 0; i < 300; ++i) points.push_back({float(i % 20) * 2.0f, 1.0f, float(i / 20) * 2.0f, 1.0f});
  for (auto _ : state) {
    state.PauseTiming();
    clear_all_effects();
    Interface::make_scaled_point_spawner(stage, points, 702)->call();
    state.counters["effects"] = double(live_effect_count());
    const auto forward = Interface::hud_command::fast_forward_effects(stage);
    state.ResumeTiming();
    forward->call();
  }
  actors.clear();
  clear_all_effects();
  effects::set_effect_catalogue(nullptr);
}
BENCHMARK(BM_FastForwardEffectsWith300Effects)->Unit(benchmark::kMillisecond);

}  // namespace
