// The scenario's state: taking the save snapshot, a copy of the scene into
// the thumbnail on the device without reading it back (target: under
// 0.1 ms of the frame), and resetting a full scene with 1,000 backlog
// records (target: within one 16.7 ms frame).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <string>

#include "backends/d3d_app.h"
#include "foundation/resource_paths.h"
#include "script/message/backlog.h"
#include "script/scene/save_snapshot.h"
#include "script/scene/scenario_reset.h"
#include "script/scene/scene_layers.h"
#include "script/scene/scene_objects.h"
#include "quiet_log.h"
#include "support/offscreen_device.h"

namespace {

constexpr int kLayers = 50, kBacklogRecords = 1000;

bool Ready(benchmark::State& state)
{
  static const bool ready = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    init_path_tables(u"maker\\product");
    return create_offscreen_device();
  }();
  if (!ready) state.SkipWithError("no device");
  return ready;
}

void BM_TakeSnapshot(benchmark::State& state)
{
  if (!Ready(state)) return;
  for (auto _ : state) {
    TakeSnapshot();
    glFinish();
  }
  ResetSaveSnapshot();
}
BENCHMARK(BM_TakeSnapshot)->Unit(benchmark::kMicrosecond);

void BM_ResetFullScene(benchmark::State& state)
{
  if (!Ready(state)) return;
  // The engine each reset makes finds no scripts here and says so.
  QuietLog quiet;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < kLayers; ++i) {
      const std::u16string name = u"L" + std::u16string(1, char16_t(u'A' + i));
      CreateColorLayer(name.c_str(), 0xFF808080, i, 320, 180);
      FindLayer(name)->actions = {MakeAction(ActionMoveBy, 40, 20, 1.0, 0)};
    }
    MessageBacklog& backlog = GetMessageBacklog();
    for (int i = 0; i < kBacklogRecords; ++i)
      backlog.RecordLog(u"A line of the backlog, with [FFFF8080]a colour[] in it.", u"Ria", u"ria_00", nullptr);
    TakeSnapshot();
    state.ResumeTiming();
    ResetScenario();
  }
}
BENCHMARK(BM_ResetFullScene)->Unit(benchmark::kMillisecond);

}  // namespace
