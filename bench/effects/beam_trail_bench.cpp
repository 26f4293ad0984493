// One frame of 100 full beam trails (129 points each) on a device record
// without a device: each beam takes a new point (the oldest drops out), all
// are updated and their strips projected and built (target: under 1 ms).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "backends/d3d_app.h"
#include "effects/beam_trail.h"
#include "effects/effect_table.h"
#include "effects/screen_strip.h"

using tobiro::effects::CEffectBeam;
using tobiro::effects::clear_all_effects;
using tobiro::effects::draw_effect_layer;
using tobiro::effects::strip_draw_calls;
using tobiro::effects::update_all_effects;

namespace {

// Keeps a set of full beams moving along spirals and times their update and drawing. spiral_point
// gives the path as a pure function of beam and step, so the timed loop carries on exactly where
// the filling loop stopped. Update and draw take no beam: they reach them through shared effect
// state, which is cleared at the end.
D3DXVECTOR3 spiral_point(int beam, int step)
{
  const float a = 0.05f * float(step) + 0.3f * float(beam);
  // The height wraps every 200 steps, so a run of any length stays between 0 and 3.98: step 205
  // gives 0.1.
  return {std::cos(a) * (2.0f + 0.1f * float(beam % 10)), 0.02f * float(step % 200), std::sin(a) * 3.0f};
}

void BM_BeamTrailFrame(benchmark::State& state)
{
  D3DApplication app;
  const D3DXVECTOR3 eye(0, 5, -20), at(0, 0, 0), up(0, 1, 0);
  app.eye = eye;
  app.look_at = at;
  app.up = up;
  D3DXMatrixLookAtLH(&app.view, &eye, &at, &up);
  D3DXMatrixPerspectiveFovLH(&app.projection, 0.785398f, 1280.0f / 720.0f, 1.0f, 1000.0f);
  app.viewport = {0, 0, 1280, 720, 0.0f, 1.0f};
  app.present.BackBufferWidth = 1280;
  // The record is a local, so the global pointer must be put back before this function returns.
  D3DApplication* const saved = g_d3d_app;
  g_d3d_app = &app;

  const int count = int(state.range(0));
  std::vector<CEffectBeam*> beams;
  for (int b = 0; b < count; ++b) {
    auto* beam = new CEffectBeam(0xFF60C0FFu, uint8_t(b % 2), 0.3f, 1e9, 1.0f);
    for (int step = 0; step < CEffectBeam::kMaxPoints; ++step) beam->AddPoint(spiral_point(b, step));
    beams.push_back(beam);
  }
  update_all_effects(0.0);

  int step = CEffectBeam::kMaxPoints;
  // The count runs on across runs, so only the difference belongs to this one.
  const uint64_t strips_before = strip_draw_calls;
  for (auto _ : state) {
    for (int b = 0; b < count; ++b) beams[size_t(b)]->AddPoint(spiral_point(b, step));
    ++step;
    update_all_effects(1.0 / 60.0);
    draw_effect_layer(5, 0xFFFFFFFFu);
  }
  state.counters["strips"] = benchmark::Counter(double(strip_draw_calls - strips_before) / double(state.iterations()));
  // Done while the local record is still installed; the pointers in beams are not used after this.
  clear_all_effects();
  g_d3d_app = saved;
}
BENCHMARK(BM_BeamTrailFrame)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
