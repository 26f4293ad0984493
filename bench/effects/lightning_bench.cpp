// One frame of 120 lightning strips standing around a point, re-jagged every
// 0.03 s, on a device record without a device: all are updated and their
// strips projected and built (target: 0.5 ms per frame and at most 200 draw
// calls).
#include <benchmark/benchmark.h>

#include <cmath>

#include "backends/d3d_app.h"
#include "effects/effect_table.h"
#include "effects/lightning.h"
#include "effects/screen_strip.h"

using tobiro::effects::clear_all_effects;
using tobiro::effects::CLightningVolt;
using tobiro::effects::draw_effect_layer;
using tobiro::effects::strip_draw_calls;
using tobiro::effects::update_all_effects;

namespace {

void BM_LightningStripsFrame(benchmark::State& state)
{
  D3DApplication app;
  const D3DXVECTOR3 eye(0, 20, -60), at(0, 10, 0), up(0, 1, 0);
  app.eye = eye;
  app.look_at = at;
  app.up = up;
  D3DXMatrixLookAtLH(&app.view, &eye, &at, &up);
  D3DXMatrixPerspectiveFovLH(&app.projection, 0.785398f, 1280.0f / 720.0f, 1.0f, 1000.0f);
  app.viewport = {0, 0, 1280, 720, 0.0f, 1.0f};
  app.present.BackBufferWidth = 1280;
  D3DApplication* const saved = g_d3d_app;
  g_d3d_app = &app;

  const int count = int(state.range(0));
  for (int i = 0; i < count; ++i) {
    const float a = 6.2831855f * float(i) / float(count);
    const D3DXVECTOR3 foot(std::cos(a) * 12.0f, 0.0f, std::sin(a) * 12.0f);
    const D3DXVECTOR3 top = foot + D3DXVECTOR3(0.0f, 40.0f, 0.0f);
    auto* strip = new CLightningVolt(top, (top + foot) * 0.5f, foot, 0.5f, 1e9, 0.0f, 0);
    strip->pinch_ends = 1;
  }
  update_all_effects(0.0);

  const uint64_t strips_before = strip_draw_calls;
  for (auto _ : state) {
    update_all_effects(1.0 / 60.0);
    draw_effect_layer(5, 0xFFFFFFFFu);
  }
  state.counters["draw_calls"] =
      benchmark::Counter(double(strip_draw_calls - strips_before) / double(state.iterations()));
  clear_all_effects();
  g_d3d_app = saved;
}
BENCHMARK(BM_LightningStripsFrame)->Arg(120)->Unit(benchmark::kMicrosecond);

}  // namespace
