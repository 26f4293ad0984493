// One frame of effects on a device record without a device: 2,000 effects
// and 20,000 billboards updated, their vertices built and batched for the
// layers the field draws (target: under 2 ms); and a second's worth of
// spawns, 10,000 stand-in effects made, put up and ended (the table must not
// grow by more than it holds at once).
#include <benchmark/benchmark.h>

#include "backends/d3d_app.h"
#include "effects/billboard.h"
#include "effects/effect_table.h"
#include "effects/effect_view.h"
#include "effects/stand_in_effect.h"
#include "effects/vertex_mgr.h"
#include "quiet_log.h"

using tobiro::effects::billboard_draw_calls;
using tobiro::effects::BillboardParam;
using tobiro::effects::CBillboard;
using tobiro::effects::CEffect;
using tobiro::effects::clear_all_effects;
using tobiro::effects::draw_effect_layer;
using tobiro::effects::effect_table;
using tobiro::effects::kRegisterReuse;
using tobiro::effects::live_effect_count;
using tobiro::effects::make_billboard_param;
using tobiro::effects::stand_in_effect_t;
using tobiro::effects::tween_float;
using tobiro::effects::tween_float3_add;
using tobiro::effects::update_all_effects;
using tobiro::effects::uv_rect_t;
using tobiro::effects::vertex_mgr_add;

namespace {

struct ticking_effect : CEffect {
  explicit ticking_effect(int layer) : CEffect(layer, 1, 1, 0.0, kRegisterReuse) {}
  bool Update(double dt) override
  {
    elapsed += dt;
    return true;
  }
  double elapsed = 0.0;
};

void BM_EffectFrame(benchmark::State& state)
{
  D3DApplication app;
  const D3DXVECTOR3 eye(0, 5, -20), at(0, 0, 0), up(0, 1, 0);
  app.eye = eye;
  app.look_at = at;
  app.up = up;
  D3DXMatrixLookAtLH(&app.view, &eye, &at, &up);
  D3DXMatrixPerspectiveFovLH(&app.projection, 0.785398f, 1280.0f / 720.0f, 1.0f, 1000.0f);
  app.viewport = {0, 0, 1280, 720, 0.0f, 1.0f};
  D3DApplication* const saved = g_d3d_app;
  g_d3d_app = &app;

  const int effects = int(state.range(0)), billboards = int(state.range(1));
  const int kinds[] = {0, 2, 5, 6, 8};
  for (int i = 0; i < effects; ++i) new ticking_effect(kinds[i % 5]);
  for (int i = 0; i < billboards; ++i) {
    BillboardParam param;
    make_billboard_param(param, D3DXVECTOR3(float(i % 100) - 50.0f, 0.0f, float(i / 100 % 100) - 50.0f), 0.5f, 0.5f,
                         0x80FFFFFFu, uv_rect_t{}, 0.0f);
    auto* b = new CBillboard(1e9, param, kinds[i % 5]);
    b->position.callback = tween_float3_add;
    b->position.ease = ease_linear;
    b->position.p1[1] = 0.001f;
    b->opacity.callback = tween_float;
    b->opacity.ease = ease_linear;
    vertex_mgr_add(b);
  }
  update_all_effects(0.0);

  const uint64_t calls_before = billboard_draw_calls;
  for (auto _ : state) {
    update_all_effects(1.0 / 60.0);
    for (int layer : {0, 6, 2, 5, 8}) draw_effect_layer(layer, 0xFFFFFFFFu);
  }
  state.counters["draw_calls"] =
      benchmark::Counter(double(billboard_draw_calls - calls_before) / double(state.iterations()));
  clear_all_effects();
  g_d3d_app = saved;
}
BENCHMARK(BM_EffectFrame)->Args({2000, 20000})->Unit(benchmark::kMicrosecond);

void BM_StandInSpawns(benchmark::State& state)
{
  // Without a device or data the stand-in's image is not found, once per
  // spawn; the log of that stays out of the measurement's way.
  const QuietLog quiet;
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) {
      new stand_in_effect_t(D3DXVECTOR3(float(i % 50), 0.0f, 0.0f), 1.0f);
      if (i % 166 == 0) update_all_effects(1.0 / 60.0);
    }
    while (live_effect_count() != 0) update_all_effects(1.0 / 60.0);
  }
  state.counters["slots"] = double(effect_table().count());
  clear_all_effects();
}
BENCHMARK(BM_StandInSpawns)->Unit(benchmark::kMillisecond);

}  // namespace
