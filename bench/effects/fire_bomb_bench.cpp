// The fire bomb's chain on the offscreen device, its pictures in place: one
// 1/60 s update at the chain's peak, when most of its 33 flames and 33
// meteors (with their trails) are alive together (target: 2 ms).
#include <benchmark/benchmark.h>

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
#include "quiet_log.h"
#include "support/offscreen_device.h"
#include "support/program_files.h"

using tobiro::effects::CEffect;
using tobiro::effects::clear_all_effects;
using tobiro::effects::effect_table;
using tobiro::effects::seed_effect_random;
using tobiro::effects::update_all_effects;

namespace {

constexpr double kFrame = 1.0 / 60.0;

void place_effect_pictures()
{
  const std::filesystem::path source = std::filesystem::path(DEMO_DATA_DIR) / "bmp" / "effect";
  for (const auto& entry : std::filesystem::directory_iterator(source))
    if (entry.path().extension() == ".png")
      write_program_file("bmp/effect/" + entry.path().filename().string(), temp_folder::read(entry.path()));
}

// The bomb spawned afresh with the same draws each time.
void spawn_bomb(tobiro::effects::game_catalogue& catalogue)
{
  clear_all_effects();
  xorshift128_global() = {0x2026u, 0x1215u, 0x9E3779B9u, 0x1234567u};
  seed_effect_random(1u, 2u, 3u, 4u);
  tobiro::effects::EffectSpawnParam block;
  block.id = 211;
  tobiro::effects::effect_spawn(block, catalogue);
  update_all_effects(0.0);
}

// The frame after which the most effects are alive, and how many.
struct peak {
  int frame = 0;
  std::size_t alive = 0;
};
peak find_peak(tobiro::effects::game_catalogue& catalogue)
{
  spawn_bomb(catalogue);
  peak most;
  for (int frame = 1; frame < 600; ++frame) {
    update_all_effects(kFrame);
    std::size_t alive = 0;
    for (CEffect* e : effect_table().entries) alive += e != nullptr ? 1 : 0;
    if (alive > most.alive) most = {frame, alive};
  }
  return most;
}

void BM_FireBombChainAtItsPeak(benchmark::State& state)
{
  QuietLog quiet;
  if (!create_offscreen_device()) {
    state.SkipWithError("no device");
    return;
  }
  init_path_tables(u"bench\\effects");
  place_effect_pictures();
  tobiro::effects::game_catalogue catalogue;
  const peak top = find_peak(catalogue);
  for (auto _ : state) {
    state.PauseTiming();
    spawn_bomb(catalogue);
    for (int frame = 1; frame < top.frame; ++frame) update_all_effects(kFrame);
    state.ResumeTiming();
    update_all_effects(kFrame);
  }
  state.counters["peak_frame"] = top.frame;
  state.counters["alive"] = double(top.alive);
  clear_all_effects();
  D3DApp::Destroy();
}
BENCHMARK(BM_FireBombChainAtItsPeak)->Unit(benchmark::kMicrosecond)->Iterations(20);

}  // namespace
