// The battle log under load: 10,000 log writes (target: under 10 ms) and
// opening the history view over 5,000 unsorted lines (target: under 30 ms);
// a radar frame with 200 markers and 200 ripples (target: under 0.1 ms of
// CPU for its quads and its one draw).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/hud/cockpit.h"
#include "battle/hud/cockpit_maker.h"
#include "battle/hud/radar.h"
#include "battle/hud/stable_log.h"
#include "battle/kit/stage_kit.h"
#include "battle/stage/stage_actor.h"
#include "battle/stage/stage_interface.h"
#include "dungeon/rogue_map.h"
#include "dungeon/stratum.h"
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
  for (int i = 0; i < 100; ++i)
    out.push_back(u"Crow takes " + std::u16string(1, char16_t(u'0' + i % 10)) + u" damage.");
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

// 200 actors of the kind that ripples at every pulse on a 40 x 30 floor;
// every frame is a second long, so each draw drops the last ripples and
// starts 200 new ones beside the 200 markers.
void BM_RadarFrame(benchmark::State& state)
{
  bench_stage_t stage;
  Interface::implement_t& impl = *stage.stage.impl;
  stratum::stratum_holder floor;
  stratum::build_with(floor, {}, [](ROGUE::CRogueMap& m) {
    m.W = 40;
    m.H = 30;
    m.tiles.assign(40 * 30, ROGUE::RogueTip{});
  });
  impl.floor = floor.floor.get();
  battle_kit::use_kit_actor_records();
  stratum::set_current_floor_size(40, 30);
  for (int unit = 1; unit <= 200; ++unit) {
    auto init = std::make_shared<Interface::unit_actor_init_t>();
    init->unit = unit;
    init->actor_id = 1;
    init->cell = {unit % 40, unit / 40};
    const std::shared_ptr<Interface::actor_t> actor = impl.add_actor(init);
    actor->marker.kind = 8;
    actor->marker.shown = true;
  }
  stage.cockpit().set_radar_mode(2);
  Interface::radar_t& radar = *stage.cockpit().radar;
  inputter::state_t frame;
  frame.dt = frame.input_dt = 1.0;
  frame.live = frame.on_top = frame.enabled = true;
  const draw::draw_state_t drawn = draw::top_level_state();
  for (auto _ : state) {
    radar.advance(frame);
    radar.draw(drawn);
    benchmark::DoNotOptimize(radar.vertices.data());
  }
  state.counters["quads"] = double(radar.vertices.size() / 4);
  impl.floor = nullptr;
}
BENCHMARK(BM_RadarFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
