// A red hit thrust at its peak on the offscreen device, its pictures in
// place: a frame's update of the thrust and every model and ring it has made
// by then (target: 0.5 ms per frame).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "backends/d3d_app.h"
#include "effects/catalogue/common/hit_thrusts.h"
#include "effects/effect_table.h"
#include "foundation/resource_paths.h"
#include "quiet_log.h"
#include "support/offscreen_device.h"
#include "support/program_files.h"

using tobiro::effects::clear_all_effects;
using tobiro::effects::update_all_effects;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kRampFrames = 12;  // 0.2 s: cones, tubes and every shaft alive

// Every effect picture of the demo data, in the program's folder, so that
// the thrust finds its own as the game does.
void place_effect_pictures()
{
  const std::filesystem::path source = std::filesystem::path(DEMO_DATA_DIR) / "bmp" / "effect";
  for (const auto& entry : std::filesystem::directory_iterator(source))
    if (entry.path().extension() == ".png")
      write_program_file("bmp/effect/" + entry.path().filename().string(), temp_folder::read(entry.path()));
}

void ramp_up()
{
  new efEffect::CHitThrust3(D3DXVECTOR3(0, 1, 0), D3DXVECTOR3(0, 0, 1), false, 3.0f);
  update_all_effects(0.0);
  for (int i = 0; i < kRampFrames; ++i) update_all_effects(kFrame);
}

void BM_HitThrustPeakUpdate(benchmark::State& state)
{
  QuietLog quiet;
  if (!create_offscreen_device()) {
    state.SkipWithError("no device");
    return;
  }
  init_path_tables(u"bench\\effects");
  place_effect_pictures();
  ramp_up();
  int frame = 0;
  for (auto _ : state) {
    update_all_effects(kFrame);
    if (++frame == 3) {
      state.PauseTiming();
      clear_all_effects();
      ramp_up();
      frame = 0;
      state.ResumeTiming();
    }
  }
  clear_all_effects();
  D3DApp::Destroy();
}
BENCHMARK(BM_HitThrustPeakUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
