#include "effects/scene_mgr.h"

#include <algorithm>
#include <cstdint>
#include <cmath>

#include "backends/d3d_app.h"
#include "effects/billboard.h"
#include "effects/effect_textures.h"
#include "effects/scene_field_camera.h"
#include "effects/scene_particles.h"
#include "foundation/utf_text.h"
#include "script/scene/particle_field.h"

namespace tobiro::effects {

CSceneMgr* scene_field_instance = nullptr;

namespace {

constexpr int kSceneLayer = 5;
constexpr uint32_t kSceneGroup = 0x80000000u;
constexpr int kParticleKinds = 5;
constexpr double kPrefillStep = 0.1;
// Seconds between spawns at density 1, and the prefill's steps, by kind.
constexpr double kSpawnIntervals[kParticleKinds] = {0.05, 0.1, 0.05, 0.005, 0.005};
constexpr int kPrefillSteps[kParticleKinds] = {150, 50, 150, 10, 10};
// Seconds between steps, by kind. Floating motes drift a pixel or two a
// frame where most of them are seen and fade over a second or more: a step
// every other frame shows that as smoothly, and each frame without a step
// leaves the screen as it was. Flakes, sparks and streaks fall fast enough
// to need every frame, as does a turning camera.
constexpr double kStepPeriods[kParticleKinds] = {0.0, 1.0 / 30.0, 0.0, 0.0, 0.0};

bool particle_kind(int32_t kind) { return kind >= 0 && kind < kParticleKinds; }

// Whether the gathered time makes a step: once it is nearer the kind's
// period than a frame short of it, so that frames of uneven length keep the
// rate.
bool step_due(const scene_mgr_settings& s, const scene_camera& camera, double gathered, double dt)
{
  if (!particle_kind(s.kind) || camera.elapsed < camera.duration) return true;
  return gathered + 0.5 * dt >= kStepPeriods[s.kind];
}

// Spawns due in the step that took the field's time from time - dt to
// time: one per interval boundary crossed, at most a full pool.
size_t spawns_due(const scene_mgr_settings& s, double time, double dt)
{
  if (!particle_kind(s.kind) || !(s.density > 0.0)) return 0;
  const double interval = kSpawnIntervals[s.kind] / s.density;
  if (!(interval > 0.0)) return 0;
  const double n = std::trunc(time / interval) - std::trunc((time - dt) / interval);
  return n > 0.0 ? size_t(std::min(n, double(kMaxSceneParticles))) : 0;
}

}  // namespace

CSceneMgr::CSceneMgr() : CEffect(kSceneLayer, INT32_MIN, kSceneGroup, 0.0, kRegisterReuse)
{
  scene_field_instance = this;
}

CSceneMgr::~CSceneMgr()
{
  for (CBillboard* particle : particles) delete particle;
  particles.clear();
  if (scene_field_instance == this) scene_field_instance = nullptr;
}

void CSceneMgr::Start(bool prefill)
{
  const scene_mgr_settings& s = SceneSettings();
  texture = texture_ref();
  gathered = 0.0;
  if (!s.texture_name.empty()) load_effect_texture(texture, code_page_to_u16(s.texture_name).c_str());
  updating = drawing = 1;
  if (!prefill || !particle_kind(s.kind)) return;
  // The field's own time stands still meanwhile: each step spawns what a
  // step of 0.1 s from time 0 would.
  for (int i = 0; i < kPrefillSteps[s.kind]; ++i) Update(kPrefillStep);
}

bool CSceneMgr::Update(double dt)
{
  if (updating == 0 || dt == 0.0) return true;
  scene_camera& camera = SceneCamera();
  const scene_mgr_settings& s = SceneSettings();
  gathered += dt;
  if (!step_due(s, camera, gathered, dt)) return true;
  dt = gathered;
  gathered = 0.0;
  camera.elapsed = std::min(camera.elapsed + dt, camera.duration);
  const scene_camera_scope view;
  scene_spawn_particles(particles, spawns_due(s, time, dt), s, view.look_at());
  for (CBillboard* particle : particles) {
    particle->time += dt;
    if (!particle->Update(dt)) particle->flags &= ~kEffectRegistered;
  }
  return true;
}

bool CSceneMgr::Draw()
{
  if (drawing == 0) return true;
  const scene_camera_scope view;
  if (IDirect3DDevice9Ex* device = d3d_device()) device->SetFVF(kBillboardFvf);
  set_effect_texture(texture.get());
  scene_draw_particles(particles);
  return true;
}

void scene_exec(bool prefill)
{
  CSceneMgr* field = scene_field_instance != nullptr ? scene_field_instance : new CSceneMgr();
  field->Start(prefill);
}

}  // namespace tobiro::effects
