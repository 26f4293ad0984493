// The catalogue's everyday load: 10,000 live billboards made by the spawn
// helpers (growing, fading, ballistic), their update (target: 2 ms per
// frame) and their draw (3 ms) on a device record without a device; and the
// lookup of a catalogue routine by the name a recipe calls it by (0.5 us).
#include <benchmark/benchmark.h>

#include "backends/d3d_app.h"
#include "effects/billboard.h"
#include "effects/catalogue/catalogue_calls.h"
#include "effects/catalogue/particle_bursts.h"
#include "effects/catalogue/spawn_helpers.h"
#include "effects/effect_table.h"
#include "effects/vertex_mgr.h"
#include "quiet_log.h"

namespace {

constexpr int kBillboards = 10000;

// A camera and viewport on a device record of its own, for as long as it
// lives.
class bench_view {
 public:
  bench_view()
  {
    const D3DXVECTOR3 eye(0, 8, -20), at(0, 0, 0), up(0, 1, 0);
    app_.eye = eye;
    app_.look_at = at;
    app_.up = up;
    D3DXMatrixLookAtLH(&app_.view, &eye, &at, &up);
    D3DXMatrixPerspectiveFovLH(&app_.projection, 0.785398f, 1280.0f / 720.0f, 1.0f, 1000.0f);
    app_.viewport = {0, 0, 1280, 720, 0.0f, 1.0f};
    saved_ = g_d3d_app;
    g_d3d_app = &app_;
  }
  ~bench_view()
  {
    clear_all_effects();
    g_d3d_app = saved_;
  }

 private:
  D3DApplication app_;
  D3DApplication* saved_ = nullptr;
};

// Half plain growing billboards, half burst particles, all living for the
// whole run.
void fill()
{
  for (int i = 0; i < kBillboards / 2; ++i) {
    const D3DXVECTOR3 p(float(i % 100) - 50.0f, 0.5f, float(i / 100) - 25.0f);
    spawn_billboard(u"circle_11", p, 1e9, 0.5f, 0x80FFFFFFu, 5);
  }
  while (true) {
    int live = 0;
    for (const CVertexMgr* m : vertex_mgr_table)
      if (m != nullptr) live += int(m->entries.size() - m->free_slots.size());
    if (live >= kBillboards) break;
    spawn_ball_burst(D3DXVECTOR3(0, 1, 0), 0xC8C86432u, 1.0f, 0.0);
  }
  for (CVertexMgr* m : vertex_mgr_table)
    if (m != nullptr)
      for (CBillboard* b : m->entries)
        if (b != nullptr) b->lifetime = 1e9;
  update_all_effects(0.0);
}

void BM_CatalogueBillboardUpdate(benchmark::State& state)
{
  QuietLog quiet;
  bench_view view;
  fill();
  for (auto _ : state) update_all_effects(1.0 / 60.0);
}
BENCHMARK(BM_CatalogueBillboardUpdate)->Unit(benchmark::kMicrosecond);

void BM_CatalogueBillboardDraw(benchmark::State& state)
{
  QuietLog quiet;
  bench_view view;
  fill();
  for (auto _ : state)
    for (int layer : {2, 5}) draw_effect_layer(layer, 0xFFFFFFFFu);
}
BENCHMARK(BM_CatalogueBillboardDraw)->Unit(benchmark::kMicrosecond);

void BM_CatalogueNameLookup(benchmark::State& state)
{
  using namespace tobiro::effects;
  const catalogue_call call{.name = "spawn_effect_999", .args = {}, .block = nullptr};
  for (auto _ : state) {
    catalogue_result out;
    benchmark::DoNotOptimize(build_catalogue_call(call, out));
  }
}
BENCHMARK(BM_CatalogueNameLookup);

}  // namespace
