// The burst circle's whole life: 157 rising hits starting over 2 s around a
// magic circle, stepped at 60 frames a second from the spawn until nothing
// is left (target: 2 ms of update per frame), on the offscreen device with
// the demo pictures in the program's folder. The worst frame and the share
// of frames over 2 ms are counted in the thread's processor time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string>

#include "effects/catalogue/auras_marks/magic_circles.h"
#include "effects/effect_table.h"
#include "effects/vertex_mgr.h"
#include "foundation/resource_paths.h"
#include "quiet_log.h"
#include "support/offscreen_device.h"
#include "support/program_files.h"

using tobiro::effects::CEffect;
using tobiro::effects::clear_all_effects;
using tobiro::effects::CVertexMgr;
using tobiro::effects::effect_table;
using tobiro::effects::live_effect_count;
using tobiro::effects::update_all_effects;
using tobiro::effects::vertex_mgr_table;

namespace {

bool anything_alive()
{
  if (live_effect_count() == 0) return false;
  for (const CEffect* e : effect_table().entries)
    if (e != nullptr && dynamic_cast<const CVertexMgr*>(e) == nullptr) return true;
  for (const CVertexMgr* m : vertex_mgr_table)
    if (m != nullptr && m->entries.size() > m->free_slots.size()) return true;
  return false;
}

// The thread's processor time: the worst frame without the time the
// machine gave to others.
double thread_ms()
{
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void BM_BurstCircleWholeLife(benchmark::State& state)
{
  QuietLog quiet;
  init_path_tables(u"bench\\effects");
  if (!create_offscreen_device()) {
    state.SkipWithError("no device");
    return;
  }
  const std::filesystem::path source = std::filesystem::path(DEMO_DATA_DIR) / "bmp" / "effect";
  for (const std::string name : {"magic_00", "ball_02", "effect09"})
    write_program_file("bmp/effect/" + name + ".png", temp_folder::read(source / (name + ".png")));
  // One life first, so that the one-off lookups of the images and sounds
  // are not counted as a frame.
  clear_all_effects();
  efEffect::spawn_burst_circle(D3DXVECTOR3(0, 0, 0), 1.0f);
  update_all_effects(0.0);
  while (anything_alive()) update_all_effects(1.0 / 60.0);

  double worst = 0.0;
  double over = 0.0, frames = 0.0;
  for (auto _ : state) {
    if (!anything_alive()) {
      state.PauseTiming();
      clear_all_effects();
      efEffect::spawn_burst_circle(D3DXVECTOR3(0, 0, 0), 1.0f);
      update_all_effects(0.0);
      state.ResumeTiming();
    }
    const double start = thread_ms();
    update_all_effects(1.0 / 60.0);
    const double took = thread_ms() - start;
    worst = std::max(worst, took);
    over += took > 2.0 ? 1 : 0;
    ++frames;
  }
  state.counters["worst_frame_ms"] = worst;
  state.counters["frames_over_2ms_percent"] = frames > 0.0 ? 100.0 * over / frames : 0.0;
  clear_all_effects();
}
BENCHMARK(BM_BurstCircleWholeLife)->Unit(benchmark::kMicrosecond);

}  // namespace
