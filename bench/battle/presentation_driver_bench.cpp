// One frame of the stage's drivers holding 2,000 live presentation
// commands (target: under 0.5 ms of the 16.7 ms frame): the shared waits of
// actions' tracks with commands hung after them, watches over tokens that
// hold units busy, and chains that join after them in the first driver;
// every frame one more wait joins and ends at once.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "battle/stage/command_nodes.h"
#include "battle/stage/stage_interface.h"
#include "runtime/core.h"
#include "runtime/driver.h"
#include "runtime/three_d.h"

namespace {

using namespace tobiro;

struct bench_core_t : core::core_t {
  bench_core_t(const std::shared_ptr<bench_core_t>& self, core::has_3d_t* layer) : core_t(self, layer, nullptr) {}
};

void BM_PresentationDriverFrame(benchmark::State& state)
{
  core::has_3d_t layer;
  auto core = pre_shared::make<bench_core_t>(&layer);
  Interface::interface_t stage(*core, &layer, nullptr);
  std::vector<std::shared_ptr<int>> tokens;
  // 500 groups of four live commands each.
  for (int i = 0; i < 500; ++i) {
    stage.driver()->push(stage.make_wait_time(1e9 + i))->push(stage.callback_function([] {}));
    tokens.push_back(std::make_shared<int>(i));
    stage.driver()->push(stage.wait_watch(tokens.back()))->push(stage.make_wait_time(0.27499999999999997));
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
BENCHMARK(BM_PresentationDriverFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
