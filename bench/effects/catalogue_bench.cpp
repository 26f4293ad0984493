// The catalogue's everyday load: 10,000 live billboards made by the spawn
// helpers (growing, fading, ballistic), their update (target: 2 ms per
// frame) and their draw (3 ms) on a device record without a device; and the
// lookup of a catalogue routine by the name a recipe calls it by (0.5 us).
// On the offscreen device: a layout cut-in's fill, its bands and twenty
// picture quads in two passes (target: 1 ms), and the first load of the
// shared rubble model (30 ms).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "backends/d3d_app.h"
#include "effects/billboard.h"
#include "effects/catalogue/catalogue_calls.h"
#include "effects/catalogue/screen_model/crush_hits.h"
#include "effects/catalogue/screen_model/cut_in.h"
#include "effects/catalogue/common/particle_bursts.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/effect_table.h"
#include "effects/vertex_mgr.h"
#include "foundation/resource_paths.h"
#include "quiet_log.h"
#include "support/offscreen_device.h"
#include "support/program_files.h"

using efEffect::spawn_ball_burst;
using efEffect::spawn_billboard;
using tobiro::effects::CBillboard;
using tobiro::effects::clear_all_effects;
using tobiro::effects::CVertexMgr;
using tobiro::effects::draw_effect_layer;
using tobiro::effects::load_effect_model;
using tobiro::effects::model_ref;
using tobiro::effects::update_all_effects;
using tobiro::effects::vertex_mgr_table;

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

// A white picture and stripe for the cut-in, in the program's folder.
void place_cut_in_pictures()
{
  const std::filesystem::path source = std::filesystem::path(DEMO_DATA_DIR) / "bmp" / "effect";
  for (const char* name : {"cut010", "cutin", "effect06"})
    write_program_file(std::string("bmp/effect/") + name + ".png",
                       temp_folder::read(source / (std::string(name) + ".png")));
}

void BM_CutInFill(benchmark::State& state)
{
  QuietLog quiet;
  if (!create_offscreen_device()) {
    state.SkipWithError("no device");
    return;
  }
  init_path_tables(u"bench\\effects");
  place_cut_in_pictures();
  auto* cut_in = new efEffect::CCutIn(10, -1, 0, 1.0f, D3DXVECTOR3(0, 0, 0), {1.0f, 1.0f}, false, false);
  update_all_effects(0.0);
  update_all_effects(0.95);  // the pictures flash as they leave: both passes draw
  for (auto _ : state) {
    cut_in->Draw();
    benchmark::DoNotOptimize(back_buffer_pixel(0, 0));
  }
  clear_all_effects();
  D3DApp::Destroy();
}
BENCHMARK(BM_CutInFill)->Unit(benchmark::kMicrosecond);

void BM_RubbleModelFirstLoad(benchmark::State& state)
{
  QuietLog quiet;
  if (!create_offscreen_device()) {
    state.SkipWithError("no device");
    return;
  }
  init_path_tables(u"bench\\effects");
  write_program_file("mesh/obj/crush_break.x",
                     temp_folder::read(std::filesystem::path(DEMO_DATA_DIR) / "mesh" / "obj" / "crush_break.x"));
  for (auto _ : state) {
    model_ref rubble;
    benchmark::DoNotOptimize(load_effect_model(rubble, u"crush_break", u"crush_break"));
    state.PauseTiming();
    rubble = model_ref();
    D3DObject::ReleaseAll();
    state.ResumeTiming();
  }
  D3DApp::Destroy();
}
BENCHMARK(BM_RubbleModelFirstLoad)->Unit(benchmark::kMillisecond);

}  // namespace
