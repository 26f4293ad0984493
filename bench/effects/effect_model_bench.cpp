// Fifty model effects whose colour and alpha tracks change every frame, so
// that each frame rewrites every model's ring gradients (target: under
// 0.5 ms for the frame's updates).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "effects/effect_model.h"
#include "effects/effect_table.h"
#include "support/offscreen_device.h"

using tobiro::effects::CEffectModel;
using tobiro::effects::clear_all_effects;
using tobiro::effects::ModelParam;
using tobiro::effects::tween_color;
using tobiro::effects::tween_float;
using tobiro::effects::update_all_effects;

namespace {

void BM_FiftyModelGradients(benchmark::State& state)
{
  if (!create_offscreen_device()) {
    state.SkipWithError("no device");
    return;
  }
  const float red[4] = {1, 0, 0, 1}, blue[4] = {0, 0, 1, 0.5f};
  std::vector<CEffectModel*> models;
  for (int i = 0; i < 50; ++i) {
    ModelParam param;
    param.position = {float(i % 10), 0, float(i / 10)};
    auto* m = new CEffectModel(1.0, param, 5);
    models.push_back(m);
    m->model.BuildSphere(32, 16, 0.0f, 3.1415927f);
    m->colour_track = {tween_color, ease_linear, {}, {}};
    std::memcpy(m->colour_track.p1, red, sizeof red);
    m->colour2_track = {tween_color, ease_linear, {}, {}};
    std::memcpy(m->colour2_track.p1, blue, sizeof blue);
    m->alpha_track = {tween_float, ease_linear, {0.0f}, {}};
  }
  update_all_effects(0.0);
  // Each frame the models stand at another point of their tracks, so every
  // frame's colours and alphas differ from the last.
  double at = 0.25;
  for (auto _ : state) {
    at = 1.0 - at;
    for (CEffectModel* m : models) m->time = at;
    update_all_effects(0.0);
  }
  clear_all_effects();
  D3DApp::Destroy();
}
BENCHMARK(BM_FiftyModelGradients)->Unit(benchmark::kMicrosecond);

}  // namespace
