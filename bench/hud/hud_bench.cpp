// The battle log under load: 10,000 log writes (target: under 10 ms) and
// opening the history view over 5,000 unsorted lines (target: under 30 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/hud/cockpit.h"
#include "battle/hud/cockpit_maker.h"
#include "battle/hud/stable_log.h"
#include "battle/stage/stage_interface.h"
#include "foundation/service_slot.h"
#include "runtime/core.h"
#include "runtime/three_d.h"

namespace {

using namespace tobiro;

struct bench_core_t : core::core_t {
  bench_core_t(const std::shared_ptr<bench_core_t>& self, core::has_3d_t* layer) : core_t(self, layer, nullptr) {}
};

// A stage on a window-less core whose implementation made its cockpit.
struct bench_stage_t {
  bench_stage_t()
      : installed(Interface::cockpit_maker(), Interface::hud_cockpit_maker()),
        core(pre_shared::make<bench_core_t>(&layer)),
        stage(*core, &layer, nullptr)
  {
  }
  Interface::cockpit_t& cockpit() { return *stage.impl->cockpit_ptr; }

  scoped_install<Interface::cockpit_maker_t> installed;
  core::has_3d_t layer;
  std::shared_ptr<bench_core_t> core;
  Interface::interface_t stage;
};

// A hundred distinct messages, as a long battle repeats them.
std::vector<std::u16string> messages()
{
  std::vector<std::u16string> out;
  for (int i = 0; i < 100; ++i) out.push_back(u"Crow takes " + std::u16string(1, char16_t(u'0' + i % 10)) + u" damage.");
  return out;
}

void BM_LogWrites(benchmark::State& state)
{
  const std::vector<std::u16string> texts = messages();
  for (auto _ : state) {
    state.PauseTiming();
    auto stage = std::make_unique<bench_stage_t>();
    state.ResumeTiming();
    for (int i = 0; i < 10000; ++i) stage->cockpit().write_log(std::uint64_t(i / 7), texts[std::size_t(i) % 100], {});
    state.PauseTiming();
    stage.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LogWrites)->Unit(benchmark::kMillisecond);

void BM_OpenHistory(benchmark::State& state)
{
  const std::vector<std::u16string> texts = messages();
  bench_stage_t stage;
  Interface::cockpit_t& cockpit = stage.cockpit();
  for (int i = 0; i < 5000; ++i) cockpit.write_log(std::uint64_t((i * 7919) % 5000), texts[std::size_t(i) % 100], {});
  for (auto _ : state) {
    state.PauseTiming();
    std::reverse(cockpit.log_history.begin(), cockpit.log_history.end());
    cockpit.log_history_dirty = true;
    state.ResumeTiming();
    const std::shared_ptr<Interface::stable_log_t> view = cockpit.open_log_history(1, {}).lock();
    benchmark::DoNotOptimize(view.get());
    state.PauseTiming();
    if (view) view->suicide();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenHistory)->Unit(benchmark::kMillisecond);

}  // namespace
