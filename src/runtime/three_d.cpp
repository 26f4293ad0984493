/*
 * Runs and draws a core's 3D layer: a view that glides toward its targets, a field map with its
 * models, the layer's render nodes and the effects. advance moves the view first and the idle
 * content after it. draw applies the view again and goes through the passes, directly without a
 * map, or through pass_hook, which the field renderer calls back, when one is loaded. Both paths
 * share the frame count and the fog flag that draw sets up beforehand.
 */
#include "runtime/three_d.h"

#include <cmath>
#include <iomanip>
#include <optional>
#include <random>
#include <sstream>
#include <unordered_map>
#include <utility>

#include "backends/d3d_app.h"
#include "backends/d3d_object.h"
#include "backends/field_map.h"
#include "backends/field_model.h"
#include "backends/render_state.h"
#include "backends/skinning_pool.h"
#include "backends/state_scope.h"
#include "foundation/log.h"
#include "foundation/random.h"
#include "foundation/string_cast.h"
#include "platform/hresult.h"
#include "runtime/effect_system.h"
#include "shell/ambient_pace.h"
#include "shell/settings.h"

namespace tobiro::core {

namespace {

constexpr float kWideAspect = 16.0f / 9.0f;
constexpr float kDegrees = 57.29578f;

SFieldCamera field_camera(const graphic::raw_camera_t& c)
{
  return {c.target_x, c.target_y, c.target_z, c.yaw, c.pitch, c.distance};
}
graphic::raw_camera_t raw_camera(const SFieldCamera& c) { return {c.at_x, c.at_y, c.at_z, c.yaw, c.pitch, c.distance}; }
SFieldPerspective field_perspective(const _FLDPERS& p) { return {p.fov, p.aspect, p.znear, p.zfar}; }
_FLDPERS raw_perspective(const SFieldPerspective& p) { return {p.fov, p.aspect, p.near_plane, p.far_plane}; }

// The shakes' own random state, so that they leave the game's sequence alone.
xorshift128_state_t& shake_random()
{
  // The seed is fixed, so the shakes follow the same sequence in each run.
  static xorshift128_state_t state = [] {
    std::mt19937 seeder(0);
    xorshift128_state_t s{};
    for (std::uint32_t* word : {&s.x, &s.y, &s.z, &s.w}) {
      // Zero words are drawn again, because an xorshift state of all zeros would produce nothing
      // but zeros.
      do *word = seeder();
      while (*word == 0);
    }
    return s;
  }();
  return state;
}

void apply_preset(int id) { graphic::raw_blend_ex_t::preset(id)->apply(); }
constexpr int kAlphaPreset = 1, kAdditivePreset = 2, kSubtractivePreset = 3, kMultiplyPreset = 5;

void world_identity()
{
  D3DXMATRIX identity;
  D3DXMatrixIdentity(&identity);
  D3D_SetTransform(D3DTS_WORLD, &identity);
}

void set_render(D3DRENDERSTATETYPE state, uint32_t value)
{
  if (IDirect3DDevice9Ex* device = d3d_device()) device->SetRenderState(state, value);
}

// The effect group-2 flag set to 1 for a scope.
class group2_scope {
 public:
  // The old value is saved rather than assumed to be 0, so scopes can nest.
  group2_scope() : saved_(effect_switches.group2) { effect_switches.group2 = 1; }
  ~group2_scope() { effect_switches.group2 = saved_; }
  group2_scope(const group2_scope&) = delete;
  group2_scope& operator=(const group2_scope&) = delete;

 private:
  uint8_t saved_;
};

std::u16string widen(const std::string& text)
{
  return std::u16string(tobiro::string_convert<char16_t>(text.c_str(), text.size()).c_str());
}

// Unhooks the map's objects from the field pass and lets them go. Each
// model that goes would refresh the draw levels of every other one: they
// are refreshed once, after the last, so that leaving a field is linear in
// its models.
void release_field_objects(std::vector<CModel*>& objects)
{
  if (objects.empty()) return;
  // The previous flag is put back at the end, so a caller that had already suspended the refresh
  // keeps it suspended.
  const bool suspended = std::exchange(model_draw_levels_suspended, true);
  for (CModel* object : objects) {
    // Release may leave the model alive through other references, so its link to the layer is cut
    // first; a later draw would otherwise call back with a layer that may be gone.
    object->draw_callback = nullptr;
    object->draw_user = nullptr;
    object->Release();
  }
  objects.clear();
  model_draw_levels_suspended = suspended;
  refresh_model_draw_levels();
}

}  // namespace

// ---- view -------------------------------------------------------------------------------------

field_view_t::field_view_t()
    : camera_target(graphic::default_camera),
      owner_camera_speeds(std::make_shared<graphic::raw_camera_t>(graphic::raw_camera_t{1, 1, 1, 1, 1, 1})),
      perspective_target(graphic::default_perspective),
      owner_perspective_speeds(std::make_shared<_FLDPERS>(_FLDPERS{1, 1, 1, 1}))
{
}

graphic::raw_camera_t& field_view_t::camera_target_for_write()
{
  // Targets may be shared, at first with the default camera, so a write copies the record while
  // anyone else holds it. Writing in place would move the camera for the other holders too.
  if (camera_target.use_count() > 1) camera_target = std::make_shared<graphic::raw_camera_t>(*camera_target);
  return *camera_target;
}

_FLDPERS& field_view_t::perspective_target_for_write()
{
  if (perspective_target.use_count() > 1) perspective_target = std::make_shared<_FLDPERS>(*perspective_target);
  return *perspective_target;
}

void field_view_t::set_look_at(const D3DXVECTOR3& at, const graphic::raw_camera_t& speeds)
{
  graphic::raw_camera_t& target = camera_target_for_write();
  target.target_x = at.x;
  target.target_y = at.y;
  target.target_z = at.z;
  // Only the look-at speeds are replaced; yaw, pitch and distance keep the speeds they had.
  live.camera_speed.at_x = speeds.target_x;
  live.camera_speed.at_y = speeds.target_y;
  live.camera_speed.at_z = speeds.target_z;
}

void field_view_t::set_look_at(const D3DXVECTOR3& at, float speed)
{
  // The three zeros are not read: the overload takes only the target_ values of the record as
  // speeds.
  set_look_at(at, graphic::raw_camera_t{speed, speed, speed, 0, 0, 0});
}

void field_view_t::set_look_at_from(const D3DXVECTOR3& at, const graphic::raw_camera_t& record)
{
  set_look_at(at, record);
}

void field_view_t::move_to(const D3DXVECTOR3& at, const float eye_speeds[3])
{
  graphic::raw_camera_t& target = camera_target_for_write();
  target.target_x = at.x;
  target.target_y = at.y;
  target.target_z = at.z;
  if (!move) move = std::make_unique<camera_move_t>();
  move->at = at;
  // Worked out after the new look-at point is in the target, so the goal for the eye combines that
  // point with the target's yaw, pitch and distance. Computed earlier, it would belong to the old
  // point.
  move->eye = field_eye(field_camera(target));
  std::copy(eye_speeds, eye_speeds + 3, move->speed);
}

void field_view_t::finish_move()
{
  if (!move) return;
  graphic::raw_camera_t& target = camera_target_for_write();
  // The move's own point is written again, so it wins over a look-at target set while the move was
  // running.
  target.target_x = move->at.x;
  target.target_y = move->at.y;
  target.target_z = move->at.z;
  move.reset();
}

int32_t field_view_t::find_free_light() const
{
  // This only searches: the slot counts as free until its enable flag is set, so two calls in a
  // row return the same index.
  for (int32_t i = 0; i < 8; ++i)
    if (live.light_enable[size_t(i)] == 0) return i;
  return -1;
}

bool field_view_t::set_light(uint32_t index, const D3DLIGHT9& light)
{
  // The index is unsigned, so the -1 of find_free_light arrives as a huge value and is refused
  // here.
  if (index > 7) return false;
  live.lights[index] = light;
  return true;
}

void field_view_t::update(double dt)
{
  if (!move) {
    live.GlideCamera(field_camera(*camera_target), dt);
  } else {
    // The eye is taken before GlideCamera changes the live camera. During a move the eye and the
    // look-at point glide separately, each with its own speeds, and the angles follow from the
    // two.
    D3DXVECTOR3 eye = field_eye(live.camera);
    float* current[3] = {&eye.x, &eye.y, &eye.z};
    const float target[3] = {move->eye.x, move->eye.y, move->eye.z};
    bool settled = true;
    for (int i = 0; i < 3; ++i) {
      *current[i] = field_glide(*current[i], target[i], move->speed[i], dt);
      // The move ends only when all three axes are within kFieldSettled in the same step; an axis
      // that arrives early waits for the others.
      settled = settled && std::fabs(target[i] - *current[i]) <= kFieldSettled;
    }
    // The yaw, pitch and distance glided here are overwritten below, except the pitch at zero
    // distance; the call matters for the look-at point.
    live.GlideCamera(field_camera(*camera_target), dt);
    if (settled) finish_move();
    // With the eye at (0, 3, -4) and the look-at point at the origin, d is (0, -3, 4): distance 5,
    // yaw 0 and pitch asin(0.6), about 0.64. A positive pitch therefore looks down.
    const D3DXVECTOR3 d = D3DXVECTOR3(live.camera.at_x, live.camera.at_y, live.camera.at_z) - eye;
    live.camera.distance = D3DXVec3Length(&d);
    live.camera.yaw = std::atan2(d.x, d.z);
    // At zero distance there is no direction, so the pitch stays as it is instead of being divided
    // by zero.
    if (live.camera.distance > 0.0f) live.camera.pitch = std::asin(-d.y / live.camera.distance);
  }
  live.GlidePerspective(field_perspective(*perspective_target), dt);
  if (!shakes.empty()) {
    float largest = 0.0f;
    // The index moves on only when an entry stays, since erasing brings the next entry to the same
    // place.
    for (size_t i = 0; i < shakes.size();) {
      shake_entry_t& s = shakes[i];
      s.elapsed += dt;
      if (s.elapsed >= s.duration) {
        shakes.erase(shakes.begin() + std::ptrdiff_t(i));
        continue;
      }
      // Fades linearly: start 2 over a duration of 4 gives 1.5 after 1. The expiry test above has
      // already removed entries of zero duration, so the division is sound.
      s.amplitude = float(s.start * (1.0 - s.elapsed / s.duration));
      largest = std::max(largest, s.amplitude);
      ++i;
    }
    // The strongest shake counts, not the sum. The step that removes the last entry writes 0 here;
    // later steps leave the value alone.
    live.shake_amplitude = largest;
  }
}

void field_view_t::apply()
{
  if (live.shake_amplitude == 0.0f) {
    live.ApplyView();
  } else {
    // ApplyView draws from the global random state while a shake is on. The first swap lends it
    // the shakes' state, and the second returns the game's state untouched and keeps the shakes'
    // progress. Both are needed.
    std::swap(xorshift128_global(), shake_random());
    live.ApplyView();
    std::swap(xorshift128_global(), shake_random());
  }
  const SFieldPerspective& p = live.perspective;
  D3D_SetPerspective(p.fov, p.aspect, p.near_plane, p.far_plane);
  world_identity();
  if (g_d3d_app) D3D_SetViewport(&g_d3d_app->viewport);
}

// ---- layer ------------------------------------------------------------------------------------

has_3d_t::rendered_function_t::~rendered_function_t()
{
  // Runs when the last holder lets go. A destructor's body comes before its members are destroyed,
  // so the newest function runs first, followed by those down the previous chain.
  if (function) function();
}

has_3d_t::has_3d_t() : impl(std::make_shared<implement_t>())
{
  raw = impl.get();
  view = &impl->view;
  renders = &impl->renders;
  shadows = &impl->shadows;
}

has_3d_t::~has_3d_t() = default;

void has_3d_t::draw(const std::function<void()>& before, const std::function<void(LAYER)>& layer)
{
  impl->draw(before, layer);
  // Dropping the chain is what calls the functions given to after_render, so they run once the
  // frame is drawn. Functions still waiting when the layer is destroyed run then.
  rendered.reset();
}

void has_3d_t::after_render(std::function<void()> function)
{
  auto next = std::make_shared<rendered_function_t>();
  next->function = std::move(function);
  next->previous = std::move(rendered);
  rendered = std::move(next);
}

has_3d_t::implement_t::implement_t() : view(std::make_unique<field_view_t>())
{
  // One below the largest int32_t, and below it one above the smallest, so a single order value
  // remains beyond each.
  advancer::node_t::order = 0x7FFFFFFE;
  inputter::node_t::order = int32_t(0x80000001u);
}

has_3d_t::implement_t::~implement_t()
{
  // The depth marks nested field changes. Only the outermost one finishes pending skinning, and it
  // does so after the depth is back to zero.
  const bool outermost = ++field_update_depth == 1;
  release_field_objects(field_objects);
  --field_update_depth;
  if (outermost && skinning_pending()) D3DObject::FinishSkinning();
  // The hook is a single global. It is cleared only if it still points here, since another layer
  // may have installed itself in the meantime.
  if (field_pass_hook.context == this) field_pass_hook = {};
  if (field_map) field_renderer()->release(field_map);
}

void has_3d_t::implement_t::update_effects(double dt, uint32_t filter)
{
  // A zero filter leaves the switches as the caller set them; any other value applies to this one
  // update and is undone after it.
  if (filter == 0) {
    effect_system()->update(dt);
    return;
  }
  const uint8_t group2 = effect_switches.group2;
  const uint32_t saved_filter = effect_switches.update_filter;
  effect_switches.group2 = 1;
  effect_switches.update_filter = filter;
  effect_system()->update(dt);
  effect_switches.group2 = group2;
  effect_switches.update_filter = saved_filter;
}

void has_3d_t::implement_t::advance(const inputter::state_t& state)
{
  const double dt = state.dt;
  // The view takes the full dt and comes before the early returns below, so the camera moves
  // smoothly even in steps where the idle content is skipped.
  view->update(dt);
  view->apply();
  // The battle picks and projects with the view between frames too, and a
  // frame may be updated without being drawn.
  const int32_t view_stamp = render::view_state.stamp;
  render::refresh_view_state(view->live.camera.yaw, view->live.camera.pitch, view->live.camera.distance);
  // Under a moving camera every idle motion is projected anew each frame
  // anyway, so they keep the full pace.
  if (render::view_state.stamp != view_stamp) refuse_ambient_pace();
  // The field's models and effects are the scene's idle motions.
  const double paced = dt * ambient_factor();
  // A zero factor skips the step, but a dt that is itself zero goes on, so the map and effects
  // still get their update call.
  if (paced == 0.0 && dt != 0.0) return;
  // While pause_owner is alive, the map stands still and the effects are updated with filter 2.
  // Otherwise the filter is 0, or all bits but the highest when the owner is under a script.
  uint32_t filter = 2;
  if (pause_owner.expired()) {
    if (field_map) field_renderer()->update(field_map, paced);
    filter = owner && owner_under_script && owner_under_script(*owner) ? 0x7FFFFFFFu : 0u;
  }
  // The effects change their look slowly: they keep the slower idle pace.
  const double drifted = dt * ambient_drift_factor();
  // Returning before begin_view keeps it paired with end_view.
  if (drifted == 0.0 && dt != 0.0) return;
  effect_system()->begin_view();
  update_effects(drifted, filter);
  effect_system()->end_view();
}

void has_3d_t::implement_t::render_pass(int32_t pass)
{
  const render::render_pass_t record{&render::view_state.viewport, pass, uint32_t(frame), fog, false};
  renders.dispatch(record);
}

void has_3d_t::implement_t::pass_and_layer(int32_t pass, int32_t effect_layer)
{
  world_identity();
  render_pass(pass);
  effect_system()->draw_layer(effect_layer, 0xFFFFFFFFu);
}

void has_3d_t::implement_t::draw(const std::function<void()>& before, const std::function<void(LAYER)>& layer)
{
  // These guards last for the whole draw. The world matrix is not left to them: it is copied here
  // and set again at the end.
  group2_scope group2;
  graphic::state_guard_3d_t states_3d;
  graphic::blend_guard_t blend;
  const D3DXMATRIX world = g_d3d_app ? g_d3d_app->world : D3DXMATRIX();
  IDirect3DDevice9Ex* device = d3d_device();

  view->apply();
  view->live.ApplyLights();
  view->live.ApplyAmbient();
  set_render(D3DRS_SPECULARENABLE, view->live.specular ? TRUE : FALSE);
  view->live.ApplyFog();
  render::refresh_view_state(view->live.camera.yaw, view->live.camera.pitch, view->live.camera.distance);
  ++frame;

  // The nodes are handed the view state, so this has to follow refresh_view_state.
  renders.prepare_pass(render::view_state);
  before();

  state_scope_t samplers;
  const uint32_t mip = settings::TextureFilterMin > 0 ? D3DTEXF_LINEAR : D3DTEXF_NONE;
  samplers.sampler(0, D3DSAMP_MIPFILTER, mip);
  samplers.sampler(1, D3DSAMP_MIPFILTER, mip);
  uint32_t fog_on = FALSE;
  // Fog is read back from the device after ApplyFog, so the flag tells the nodes what is really in
  // force; without a device it stays off.
  if (device) device->GetRenderState(D3DRS_FOGENABLE, &fog_on);
  fog = fog_on != 0;
  effect_system()->begin_view();

  if (field_map) {
    // pass_hook calls the behind layer from inside the field renderer's own walk, so the callback
    // has to be stored before render starts.
    stored_layer = layer;
    field_renderer()->render(field_map, &view->live);
  } else {
    {
      // The scope ends right after pass 0, so its depth and blend settings do not reach pass 1.
      state_scope_t s;
      s.render(D3DRS_ALPHABLENDENABLE, TRUE);
      s.render(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
      s.render(D3DRS_ZENABLE, TRUE);
      s.render(D3DRS_ZWRITEENABLE, FALSE);
      s.render(D3DRS_ALPHATESTENABLE, FALSE);
      s.render(D3DRS_FOGENABLE, fog ? TRUE : FALSE);
      render_pass(0);
    }
    set_render(D3DRS_ALPHABLENDENABLE, FALSE);
    apply_preset(kAlphaPreset);
    pass_and_layer(1, 0);
    set_render(D3DRS_ALPHABLENDENABLE, TRUE);
    // Comes after pass 1 with its effects and before the blended passes, which therefore draw over
    // it.
    layer(behind);
    apply_preset(kMultiplyPreset);
    world_identity();
    render_pass(2);
    apply_preset(kSubtractivePreset);
    pass_and_layer(3, 6);
    apply_preset(kAlphaPreset);
    pass_and_layer(4, 2);
    apply_preset(kAdditivePreset);
    pass_and_layer(5, 5);
    apply_preset(kAlphaPreset);
    world_identity();
    render_pass(6);
    render_pass(7);
  }

  layer(front);
  {
    // These effects go over everything, the front layer included: without depth test, lighting or
    // fog they keep their own colours at any distance.
    state_scope_t s;
    s.render(D3DRS_ALPHATESTENABLE, FALSE);
    s.render(D3DRS_ALPHABLENDENABLE, TRUE);
    s.render(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    s.render(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    s.render(D3DRS_FOGENABLE, FALSE);
    s.render(D3DRS_LIGHTING, FALSE);
    s.render(D3DRS_SPECULARENABLE, FALSE);
    s.render(D3DRS_ZENABLE, FALSE);
    s.render(D3DRS_ZWRITEENABLE, FALSE);
    world_identity();
    effect_system()->draw_layer(8, 0xFFFFFFFFu);
  }
  effect_system()->end_view();
  if (g_d3d_app) D3D_SetTransform(D3DTS_WORLD, &world);
}

int has_3d_t::implement_t::pass_hook(int32_t step, uint32_t mask, CFieldMap*, void* context)
{
  // The layer's own nodes belong to the main view only.
  if (mask != 0) return 1;
  // The pointer stays valid because the layer's destructor clears the hook when it is the one
  // installed.
  auto* self = static_cast<implement_t*>(context);
  group2_scope group2;
  switch (step) {
    case 1:
    case 5:
      // The solid pass can sit at either step; shadow_step picks one, so shadows, pass 1 and the
      // behind layer are drawn at just one of the two.
      if (step != self->shadow_step) break;
      set_render(D3DRS_ALPHABLENDENABLE, TRUE);
      if (!self->shadows.empty()) {
        const render::render_pass_t record{&render::view_state.viewport, 1, uint32_t(self->frame), self->fog, false};
        // Shadows go down before pass 1 and the behind layer, which can then cover them.
        SHADOW::draw_all(self->shadows, record);
      }
      apply_preset(kAlphaPreset);
      set_render(D3DRS_ALPHABLENDENABLE, FALSE);
      self->pass_and_layer(1, 0);
      set_render(D3DRS_ALPHABLENDENABLE, TRUE);
      self->stored_layer(behind);
      break;
    case 6:
      graphic::default_blend_ex_shared()->apply();
      self->render_pass(2);
      break;
    case 9:
      // From here on each pass has the same effect layer as in the direct path of draw: 4 with 2,
      // 5 with 5 and 3 with 6.
      apply_preset(kAlphaPreset);
      self->pass_and_layer(4, 2);
      break;
    case 13:
      apply_preset(kAdditivePreset);
      self->pass_and_layer(5, 5);
      break;
    case 14:
      apply_preset(kSubtractivePreset);
      self->pass_and_layer(3, 6);
      break;
    case 15:
      apply_preset(kAlphaPreset);
      self->render_pass(6);
      self->render_pass(7);
      break;
    default:
      break;
  }
  return 1;
}

bool has_3d_t::implement_t::load_map(const std::function<bool(field_work_t&)>& callback)
{
  // Raised before the old models go, so that releasing and loading count as one change and pending
  // skinning is finished once, at the end.
  const bool outermost = ++field_update_depth == 1;
  release_field_objects(field_objects);
  if (field_map) field_renderer()->release(field_map);
  field_map = field_renderer()->create();
  // The callback works through references: it fills the view's loaded settings, the new map and
  // the object list in place.
  field_work_t work{*view, field_map, field_objects};
  // A false result is only passed on to the caller; the view, the targets and the hook are set up
  // all the same.
  const bool result = callback ? callback(work) : false;

  const float aspect = g_d3d_app && g_d3d_app->present.BackBufferHeight
                           ? float(g_d3d_app->present.BackBufferWidth) / float(g_d3d_app->present.BackBufferHeight)
                           : kWideAspect;
  // Screens narrower than 16:9 get a larger field of view in proportion: 1024 by 768 has aspect
  // 1.333, so fov grows by a factor of 1.333. This comes before the copy to live, so the targets
  // below get it as well.
  if (aspect < kWideAspect) view->loaded.perspective.fov *= kWideAspect / aspect;
  view->live = view->loaded;
  // The targets are made equal to the live view, so nothing glides after loading. New records are
  // created instead of written into, so a holder of an old target keeps its values.
  view->camera_target = std::make_shared<graphic::raw_camera_t>(raw_camera(view->live.camera));
  view->perspective_target = std::make_shared<_FLDPERS>(raw_perspective(view->live.perspective));

  // The loops here and in release_field_objects use each entry unchecked, so null entries have to
  // go first.
  std::erase(field_objects, nullptr);
  for (CModel* object : field_objects) {
    D3DObject* model = object->object;
    if (!model || !model->controller) continue;
    const HRESULT hr = model->SetAnimation(0, 0.0);
    // A failure is logged and loading goes on with the next model.
    if (FAILED(hr)) {
      const std::string name =
          model->file_name
              ? std::string(tobiro::string_convert<char>(model->file_name->c_str(), model->file_name->size()).c_str())
              : "(no name)";
      debug_log("%s: %s \"%s:%s\"", "D3DObject::SetAnimation", HresultName(hr), name.c_str(), "(NULL)");
    }
  }
  if (field_map) field_pass_hook = {&implement_t::pass_hook, this};
  --field_update_depth;
  if (outermost && skinning_pending()) D3DObject::FinishSkinning();
  return result;
}

void has_3d_t::implement_t::backup_models(std::vector<std::shared_ptr<void>>& out)
{
  struct release_t {
    void operator()(D3DObject* o) const { o->Release(); }
  };
  struct fnv_t {
    size_t operator()(const std::u16string& key) const
    {
      // FNV-1a over both bytes of each character, low byte first.
      uint32_t h = 0x811C9DC5u;
      for (char16_t c : key) {
        h = (h ^ uint8_t(c)) * 0x01000193u;
        h = (h ^ uint8_t(c >> 8)) * 0x01000193u;
      }
      return h;
    }
  };
  using keep_t = std::unordered_map<std::u16string, std::unique_ptr<D3DObject, release_t>, fnv_t>;
  // Holds one reference to one model per file name, so those models outlive the release of the
  // field's objects. The caller sees only a shared_ptr<void>, which still destroys the map, and
  // with it the references, properly.
  auto kept = std::make_shared<keep_t>(8);
  kept->max_load_factor(1.0f);
  for (CModel* object : field_objects) {
    D3DObject* model = object->object;
    if (!model) continue;
    // Models without a file name share one key, so just the first of them is kept.
    const std::u16string name = model->file_name ? *model->file_name : std::u16string();
    if (kept->count(name)) continue;
    // This reference belongs to the map; release_t gives it back.
    model->AddRef();
    kept->emplace(name, std::unique_ptr<D3DObject, release_t>(model));
  }
  out.push_back(std::move(kept));
}

int has_3d_t::implement_t::field_object_draw_hook(CModel*, int phase, int32_t pass, int32_t, uint32_t, void*,
                                                  void* user)
{
  auto* self = static_cast<implement_t*>(user);
  // Held weakly: when the owner has dropped the slot, models draw without inversion. The lock
  // keeps it alive for this call.
  const std::shared_ptr<std::optional<graphic::auto_invert_texture01_t>> invert = self->invert.lock();
  if (!invert) return 0;
  const bool inverted_pass = (pass >= 1 && pass <= 3) || (pass >= 8 && pass <= 11);
  // The inversion has to outlast this call to affect the model's drawing, so it is left in the
  // slot. The next call with any other phase or pass takes it out.
  if (phase == 1 && inverted_pass) {
    invert->reset();
    invert->emplace();
  } else {
    invert->reset();
  }
  return 0;
}

const char16_t* has_3d_t::implement_t::line(size_t i)
{
  // There are two lines, camera and perspective; null tells the caller that the list has ended.
  if (i > 1) return nullptr;
  const SFieldSetting& live = view->live;
  std::ostringstream s;
  s << std::fixed;
  if (i == 0) {
    const SFieldCamera& c = live.camera;
    const D3DXVECTOR3 eye = field_eye(c);
    // Angles are stored in radians and shown in degrees: 0.5 appears as about 28.65.
    s << "At(" << c.at_x << "," << c.at_y << "," << c.at_z << ")"
      << "  Axis:" << c.yaw * kDegrees << " Angle:" << c.pitch * kDegrees << " Dis:" << c.distance << "  Orth"
      << "(" << eye.x << "," << eye.y << "," << eye.z << ")";
  } else {
    const SFieldPerspective& p = live.perspective;
    s << "Fov:" << p.fov * kDegrees << " Aspect:" << p.aspect << " Near:" << p.near_plane << " Far:" << p.far_plane;
  }
  // The returned pointer refers to this cache and holds until the same line is asked for again.
  line_cache[i] = widen(s.str());
  return line_cache[i].c_str();
}

}  // namespace tobiro::core
