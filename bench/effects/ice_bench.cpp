// Ice on the offscreen device, its pictures in place: the frame in which a
// glaciation's 25 crystals shatter together (target: 0.5 ms), and building
// id 671, 24 falling ice pillars and a glaciation (target: 2 ms). Between
// builds the text work pool is refreshed as the main loop does every frame;
// without it every path lookup of every iteration took fresh heap.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "backends/d3d_app.h"
#include "effects/catalogue/common/glaciation.h"
#include "effects/effect_spawn_param.h"
#include "effects/effect_spawner.h"
#include "effects/effect_table.h"
#include "effects/catalogue/game_catalogue.h"
#include "foundation/resource_paths.h"
#include "platform/work_buffer.h"
#include "quiet_log.h"
#include "support/offscreen_device.h"
#include "support/program_files.h"

using tobiro::effects::clear_all_effects;
using tobiro::effects::update_all_effects;

namespace {

// Every effect picture of the demo data, in the program's folder, so that
// the crystals find theirs as the game does.
void place_effect_pictures()
{
  const std::filesystem::path source = std::filesystem::path(DEMO_DATA_DIR) / "bmp" / "effect";
  for (const auto& entry : std::filesystem::directory_iterator(source))
    if (entry.path().extension() == ".png")
      write_program_file("bmp/effect/" + entry.path().filename().string(), temp_folder::read(entry.path()));
}

bool open_device(benchmark::State& state)
{
  if (!create_offscreen_device()) {
    state.SkipWithError("no device");
    return false;
  }
  init_path_tables(u"bench\\effects");
  place_effect_pictures();
  return true;
}

void BM_TwentyFiveCrystalsShatter(benchmark::State& state)
{
  QuietLog quiet;
  if (!open_device(state)) return;
  for (auto _ : state) {
    state.PauseTiming();
    clear_all_effects();
    new efEffect::CGlaciation(D3DXVECTOR3(0, 0, 0), 1.0f, 0.6, 0.0);
    update_all_effects(0.0);
    update_all_effects(0.3);  // all 25 crystals stand, each to shatter at 0.6 s
    state.ResumeTiming();
    update_all_effects(0.31);
  }
  clear_all_effects();
  D3DApp::Destroy();
}
BENCHMARK(BM_TwentyFiveCrystalsShatter)->Unit(benchmark::kMicrosecond);

void BM_BuildId671(benchmark::State& state)
{
  QuietLog quiet;
  if (!open_device(state)) return;
  tobiro::effects::game_catalogue catalogue;
  tobiro::effects::EffectSpawnParam block;
  block.id = 671;
  for (auto _ : state) {
    benchmark::DoNotOptimize(tobiro::effects::effect_spawn(block, catalogue));
    state.PauseTiming();
    clear_all_effects();
    for (int frame = 0; frame < 3; ++frame) work_pool_refresh();
    state.ResumeTiming();
  }
  clear_all_effects();
  D3DApp::Destroy();
}
BENCHMARK(BM_BuildId671)->Unit(benchmark::kMicrosecond);

}  // namespace
