/*
 * Works out the particle field's camera from the scene camera's angles and puts it in force for
 * the lifetime of a scope object. The constructor saves the app's camera record and the effect
 * view, then writes the field camera to the record and the device; the destructor puts the saved
 * values back. Scopes must therefore end in the reverse order of their start.
 */
#include "effects/scene_field_camera.h"

#include <cstring>

#include "backends/d3d_app.h"
#include "backends/perspective_projection.h"
#include "effects/effect_lights.h"
#include "script/scene/particle_field.h"

namespace tobiro::effects {

namespace {

constexpr float kDefaultFov = 1.0471976f;    // 60 degrees
constexpr float kAspect = 1280.0f / 720.0f;  // the virtual screen's
constexpr float kNear = 1.0f, kFar = 2000.0f;

// Roll about z, then pitch about x, then yaw about y.
D3DXQUATERNION turn(const float (&angles)[3])
{
  D3DXMATRIX roll, pitch, yaw, m;
  D3DXMatrixRotationZ(&roll, angles[2]);
  D3DXMatrixRotationX(&pitch, angles[1]);
  D3DXMatrixRotationY(&yaw, angles[0]);
  // D3DX multiplies row vectors, so the leftmost matrix acts first.
  m = roll * pitch * yaw;
  D3DXQUATERNION q;
  D3DXQuaternionRotationMatrix(&q, &m);
  return q;
}

void set_transform(D3DTRANSFORMSTATETYPE state, const D3DXMATRIX& m)
{
  if (IDirect3DDevice9Ex* device = d3d_device()) device->SetTransform(state, &m);
}

}  // namespace

void scene_camera_basis(const scene_camera& c, D3DXVECTOR3& forward, D3DXVECTOR3& up)
{
  const D3DXQUATERNION from = turn(c.start), to = turn(c.target);
  // Avoids dividing by zero. t is not clamped here, so elapsed has to stay within 0 and duration.
  const float t = c.duration == 0.0 ? 1.0f : float(c.elapsed / c.duration);
  D3DXQUATERNION q;
  D3DXQuaternionSlerp(&q, &from, &to, t);
  D3DXMATRIX m;
  D3DXMatrixRotationQuaternion(&m, &q);
  // Columns, not rows: m serves as the rotation from world to camera, and its columns are the
  // camera's axes in the world. A yaw of 90 degrees alone looks along (-1, 0, 0).
  forward = {m._13, m._23, m._33};
  up = {m._12, m._22, m._32};
}

scene_camera_scope::scene_camera_scope() : saved_view_(effect_view)
{
  const scene_camera& c = SceneCamera();
  D3DXVECTOR3 up;
  scene_camera_basis(c, look_at_, up);
  // look_at_ is already set, so look_at() works without an app; the destructor then restores only
  // the effect view.
  if (g_d3d_app == nullptr) return;
  D3DApplication& app = *g_d3d_app;
  saved_record_ = true;
  eye_ = app.eye;
  at_ = app.look_at;
  up_ = app.up;
  // Not changed in this constructor, but saved so that whatever sets it during the scope is
  // undone.
  world_ = app.world;
  view_ = app.view;
  projection_ = app.projection;
  std::memcpy(perspective_, app.perspective, sizeof perspective_);

  app.eye = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
  // With the eye at the origin, the look direction is also a point to look at.
  app.look_at = look_at_;
  app.up = up;
  D3DXMatrixLookAtLH(&app.view, &app.eye, &app.look_at, &app.up);
  const float fov = c.fov != 0.0f ? c.fov : kDefaultFov;
  const float perspective[4] = {fov, kAspect, kNear, kFar};
  std::memcpy(app.perspective, perspective, sizeof perspective);
  app.projection = PerspectiveProjection(fov, kAspect, kNear, kFar);
  set_transform(D3DTS_VIEW, app.view);
  set_transform(D3DTS_PROJECTION, app.projection);
  CEffectView::Begin();
  apply_effect_lights();
}

scene_camera_scope::~scene_camera_scope()
{
  if (saved_record_) {
    // The app is used without a null check, so it must outlive the scope.
    D3DApplication& app = *g_d3d_app;
    app.eye = eye_;
    app.look_at = at_;
    app.up = up_;
    app.world = world_;
    app.view = view_;
    app.projection = projection_;
    std::memcpy(app.perspective, perspective_, sizeof perspective_);
    set_transform(D3DTS_WORLD, world_);
    set_transform(D3DTS_VIEW, view_);
    set_transform(D3DTS_PROJECTION, projection_);
  }
  effect_view = saved_view_;
}

}  // namespace tobiro::effects
