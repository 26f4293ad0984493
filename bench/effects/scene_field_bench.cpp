// The particle field on a device record without a device: one frame of
// 1,000 live particles updated and their vertices built and batched (target:
// under 0.5 ms), and a new field filled by its prefill (target: under 5 ms).
#include <benchmark/benchmark.h>

#include "backends/d3d_app.h"
#include "effects/effect_table.h"
#include "effects/scene_mgr.h"
#include "effects/scene_particles.h"
#include "effects/vertex_mgr.h"
#include "script/scene/particle_field.h"

using tobiro::effects::billboard_draw_calls;
using tobiro::effects::clear_all_effects;
using tobiro::effects::CSceneMgr;
using tobiro::effects::scene_exec;
using tobiro::effects::scene_field_instance;
using tobiro::effects::scene_spawn_particles;

namespace {

// The frame's camera on a record of its own for the benchmark's life.
class camera_record {
 public:
  camera_record() : saved_(g_d3d_app)
  {
    const D3DXVECTOR3 eye(0, 5, -20), at(0, 0, 0), up(0, 1, 0);
    app_.eye = eye;
    app_.look_at = at;
    app_.up = up;
    D3DXMatrixLookAtLH(&app_.view, &eye, &at, &up);
    D3DXMatrixPerspectiveFovLH(&app_.projection, 0.785398f, 1280.0f / 720.0f, 1.0f, 1000.0f);
    app_.viewport = {0, 0, 1280, 720, 0.0f, 1.0f};
    g_d3d_app = &app_;
  }
  ~camera_record() { g_d3d_app = saved_; }

 private:
  D3DApplication app_;
  D3DApplication* saved_;
};

// The settings _SceneSetInfo(kind, speed, 1, density) gives.
void settings(int kind, float speed, double density)
{
  scene_mgr_settings& s = SceneSettings();
  s = {};
  s.kind = kind;
  s.speed = speed;
  s.size = 1.0f;
  s.density = density;
  s.half_x = s.half_z = 50.0f;
  s.top = kind == 1 ? 20.0f : 50.0f;
  s.bottom = -s.top;
}

void BM_SceneFieldFrame(benchmark::State& state)
{
  const camera_record record;
  // Slow particles outlive the run; density 0 keeps the count at 1,000.
  // They are placed all ahead of the field camera, so that every one is
  // batched.
  settings(int(state.range(0)), 1e-4f, 0.0);
  auto* field = new CSceneMgr();
  field->updating = field->drawing = 1;
  scene_spawn_particles(field->particles, size_t(state.range(1)), SceneSettings(), {0, 0, 60});
  const uint64_t calls_before = billboard_draw_calls;
  for (auto _ : state) {
    field->Update(1.0 / 60.0);
    field->Draw();
  }
  state.counters["draw_calls"] =
      benchmark::Counter(double(billboard_draw_calls - calls_before) / double(state.iterations()));
  clear_all_effects();
}
// Flakes sway, motes drift and fade.
BENCHMARK(BM_SceneFieldFrame)->Args({0, 1000})->Args({1, 1000})->Unit(benchmark::kMicrosecond);

void BM_SceneFieldPrefill(benchmark::State& state)
{
  const camera_record record;
  settings(int(state.range(0)), 1.0f, 1.0);
  size_t particles = 0;
  for (auto _ : state) {
    scene_exec(true);
    particles = scene_field_instance->particles.size();
    delete scene_field_instance;
  }
  state.counters["particles"] = double(particles);
}
BENCHMARK(BM_SceneFieldPrefill)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace
