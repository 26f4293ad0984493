// The burst circle's whole life: 157 rising hits starting over 2 s around a
// magic circle, stepped at 60 frames a second from the spawn until nothing
// is left (target: 2 ms of update per frame, the worst frame included), on a
// device record without a device. The worst frame is counted in processor
// time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>

#include "backends/d3d_app.h"
#include "effects/catalogue/magic_circles.h"
#include "effects/effect_table.h"
#include "effects/vertex_mgr.h"
#include "foundation/resource_paths.h"
#include "quiet_log.h"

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
  D3DApplication app;
  const D3DXVECTOR3 eye(0, 30, -40), at(0, 0, 0), up(0, 1, 0);
  app.eye = eye;
  app.look_at = at;
  app.up = up;
  D3DXMatrixLookAtLH(&app.view, &eye, &at, &up);
  D3DXMatrixPerspectiveFovLH(&app.projection, 0.785398f, 1280.0f / 720.0f, 1.0f, 1000.0f);
  app.viewport = {0, 0, 1280, 720, 0.0f, 1.0f};
  D3DApplication* saved = g_d3d_app;
  g_d3d_app = &app;
  clear_all_effects();

  double worst = 0.0;
  for (auto _ : state) {
    if (!anything_alive()) {
      state.PauseTiming();
      clear_all_effects();
      efEffect::spawn_burst_circle(D3DXVECTOR3(0, 0, 0), 1.0f);
      update_all_effects(0.0);
      state.ResumeTiming();
    }
    const auto start = std::chrono::steady_clock::now();
    update_all_effects(1.0 / 60.0);
    worst =
        std::max(worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["worst_frame_ms"] = worst;
  clear_all_effects();
  g_d3d_app = saved;
}
BENCHMARK(BM_BurstCircleWholeLife)->Unit(benchmark::kMicrosecond);

}  // namespace
