// One frame of a battle stage with 1,000 running waits and chains (target:
// under 0.2 ms), including the core's re-sort: every frame a new wait
// joins the advancers and ends in the same frame; the actor look-up and a
// frame of 40 running actors.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "battle/kit/stage_kit.h"
#include "battle/stage/command_nodes.h"
#include "battle/stage/movement.h"
#include "battle/stage/stage_actor.h"
#include "dungeon/grid.h"
#include "battle/stage/stage_interface.h"
#include "runtime/core.h"
#include "runtime/driver.h"
#include "runtime/three_d.h"

namespace {

using namespace tobiro;

struct bench_core_t : core::core_t {
  bench_core_t(const std::shared_ptr<bench_core_t>& self, core::has_3d_t* layer) : core_t(self, layer, nullptr) {}
};

void BM_StageFrame(benchmark::State& state)
{
  core::has_3d_t layer;
  auto core = pre_shared::make<bench_core_t>(&layer);
  Interface::interface_t stage(*core, &layer, nullptr);
  std::vector<std::shared_ptr<int>> tokens;
  for (int i = 0; i < 250; ++i) {
    stage.driver()->push(stage.make_wait_time(1e9));
    tokens.push_back(std::make_shared<int>(i));
    stage.driver()->push(stage.wait_watch(tokens.back()));
    // A chain in the first driver: a long wait, then a callback behind it.
    stage.first_driver()->push(stage.make_wait_time(1e9))->push(stage.callback_function([] {}));
    stage.driver()->push(Interface::make_waits_watch(stage.impl, {tokens.back(), tokens.front()}));
  }
  inputter::state_t frame;
  frame.dt = frame.input_dt = 1.0 / 60.0;
  frame.live = frame.on_top = frame.enabled = true;
  for (auto _ : state) {
    stage.driver()->push(stage.make_wait_time(0.0));
    core->advancers.advance_pass(frame);
  }
}
BENCHMARK(BM_StageFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// Stages with actors: the kit's btActor records, a stage of 40 sprite actors.
struct actor_stage_t {
  actor_stage_t() : core(pre_shared::make<bench_core_t>(&layer)), stage(*core, &layer, nullptr)
  {
    battle_kit::use_kit_actor_records();
    stratum::set_current_floor_size(10, 8);
    for (int unit = 1; unit <= 40; ++unit) {
      auto init = std::make_shared<Interface::unit_actor_init_t>();
      init->unit = unit;
      init->actor_id = 1;
      init->cell = {unit % 10, unit / 10};
      stage.impl->add_actor(init);
    }
  }
  core::has_3d_t layer;
  std::shared_ptr<bench_core_t> core;
  Interface::interface_t stage;
};

// A look-up answered by the most recent cache entry (target: under 20 ns).
void BM_FindActorCacheHit(benchmark::State& state)
{
  actor_stage_t s;
  Interface::implement_t& impl = *s.stage.impl;
  impl.find_actor(7);
  for (auto _ : state) benchmark::DoNotOptimize(impl.find_actor(7));
}
BENCHMARK(BM_FindActorCacheHit);

// One frame of 40 actors each running across the floor with its puppet
// (target: under 1 ms).
void BM_FortyActorsFrame(benchmark::State& state)
{
  actor_stage_t s;
  inputter::state_t frame;
  frame.dt = frame.input_dt = 1.0 / 60.0;
  frame.live = frame.on_top = frame.enabled = true;
  int lap = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (s.stage.impl->second_driver->idle()) {
      ++lap;
      for (int unit = 1; unit <= 40; ++unit)
        s.stage.driver()->push(std::make_shared<Interface::run_t>(
            s.stage.impl, unit, horizontal_t<int>{(unit + lap * 3) % 10, unit / 10}, 0.2));
    }
    state.ResumeTiming();
    s.core->advancers.advance_pass(frame);
  }
}
BENCHMARK(BM_FortyActorsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
