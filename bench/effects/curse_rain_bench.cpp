// The curse rain on the offscreen device, its pictures in place: one 1/60 s
// update while it rains at 350 drops a second and the splashes of the
// earliest drops are still alive (target: 2 ms), and the live heap over the
// frames in which as many elements die as are born (target: no growth).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <filesystem>
#include <string>

#include "backends/d3d_app.h"
#include "effects/effect_random.h"
#include "effects/effect_spawn_param.h"
#include "effects/effect_spawner.h"
#include "effects/effect_table.h"
#include "effects/catalogue/game_catalogue.h"
#include "foundation/random.h"
#include "foundation/resource_paths.h"
#include "foundation/work_refresh.h"
#include "quiet_log.h"
#include "support/offscreen_device.h"
#include "support/program_files.h"

using tobiro::effects::clear_all_effects;
using tobiro::effects::seed_effect_random;
using tobiro::effects::update_all_effects;

namespace {

constexpr double kFrame = 1.0 / 60.0;
// From 1.4 s every drop's splash of the first frames has ended, until the
// rain stops at 2 s.
constexpr int kSteadyFrom = 85;
constexpr int kSteadyTo = 115;

void place_effect_pictures()
{
  const std::filesystem::path source = std::filesystem::path(DEMO_DATA_DIR) / "bmp" / "effect";
  for (const auto& entry : std::filesystem::directory_iterator(source))
    if (entry.path().extension() == ".png")
      write_program_file("bmp/effect/" + entry.path().filename().string(), temp_folder::read(entry.path()));
}

void spawn_rain(tobiro::effects::game_catalogue& catalogue)
{
  clear_all_effects();
  xorshift128_global() = {0x2026u, 0x1215u, 0x9E3779B9u, 0x1234567u};
  seed_effect_random(1u, 2u, 3u, 4u);
  tobiro::effects::EffectSpawnParam block;
  block.id = 422;
  tobiro::effects::effect_spawn(block, catalogue);
  update_all_effects(0.0);
}

std::size_t live_heap() { return mallinfo2().uordblks; }

// One frame as the main loop runs it: the effects, then the refresh that
// lets the frame's work strings go.
void frame()
{
  update_all_effects(kFrame);
  RefreshWorkStringBuffer();
}

void BM_CurseRainUpdateWhileItRains(benchmark::State& state)
{
  QuietLog quiet;
  if (!create_offscreen_device()) {
    state.SkipWithError("no device");
    return;
  }
  init_path_tables(u"bench\\effects");
  place_effect_pictures();
  tobiro::effects::game_catalogue catalogue;
  double growth = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    spawn_rain(catalogue);
    for (int n = 1; n < kSteadyFrom; ++n) frame();
    const std::size_t before = live_heap();
    state.ResumeTiming();
    frame();
    state.PauseTiming();
    for (int n = kSteadyFrom + 1; n < kSteadyTo; ++n) frame();
    growth = (double(live_heap()) - double(before)) / double(kSteadyTo - kSteadyFrom);
    state.ResumeTiming();
  }
  state.counters["heap_bytes_per_frame"] = growth;
  clear_all_effects();
  D3DApp::Destroy();
}
BENCHMARK(BM_CurseRainUpdateWhileItRains)->Unit(benchmark::kMicrosecond)->Iterations(20);

}  // namespace
