// A floor with 100 trap circles, one per cell of a 10 x 10 grid, each owned
// by the floor and entered in the table, stepped at 60 frames a second
// after two seconds of warm-up so that every stream runs at its steady
// count (target: 0.5 ms of update per frame). The worst frame is counted in
// the thread's processor time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "effects/catalogue/traps/trap_markers.h"
#include "effects/effect_table.h"
#include "foundation/resource_paths.h"
#include "quiet_log.h"
#include "support/offscreen_device.h"
#include "support/program_files.h"

using tobiro::effects::clear_all_effects;
using tobiro::effects::kEffectOwnedElsewhere;
using tobiro::effects::kRegisterReuse;
using tobiro::effects::update_all_effects;

namespace {

double thread_ms()
{
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void BM_HundredTrapMarkersPerFrame(benchmark::State& state)
{
  QuietLog quiet;
  init_path_tables(u"bench\\effects");
  if (!create_offscreen_device()) {
    state.SkipWithError("no device");
    return;
  }
  const std::filesystem::path source = std::filesystem::path(DEMO_DATA_DIR) / "bmp" / "effect";
  for (const std::string name : {"ball_02", "ball_03", "circle_02", "circle_04", "s_ring0"})
    write_program_file("bmp/effect/" + name + ".png", temp_folder::read(source / (name + ".png")));
  clear_all_effects();
  std::vector<std::unique_ptr<efEffect::CCircleTrap>> markers;
  for (int x = 0; x < 10; ++x)
    for (int z = 0; z < 10; ++z) {
      auto marker = std::make_unique<efEffect::CCircleTrap>(D3DXVECTOR3(2.0f * x, 0.0f, 2.0f * z), 1.0f);
      marker->Register(kRegisterReuse);
      marker->flags |= kEffectOwnedElsewhere;
      markers.push_back(std::move(marker));
    }
  update_all_effects(0.0);
  for (int i = 0; i < 120; ++i) update_all_effects(1.0 / 60.0);

  double worst = 0.0;
  for (auto _ : state) {
    const double start = thread_ms();
    update_all_effects(1.0 / 60.0);
    worst = std::max(worst, thread_ms() - start);
  }
  state.counters["worst_frame_ms"] = worst;
  markers.clear();
  clear_all_effects();
}

}  // namespace

BENCHMARK(BM_HundredTrapMarkersPerFrame)->Unit(benchmark::kMillisecond);
