/*
 * Turns mouse, keyboard and stick state into changes of the shared scene camera and into
 * directions on the ground. OrbitFieldCamera and TurnFieldCameraByKeys both write that camera and
 * report whether it changed. The direction functions build a vector as the screen shows it, and
 * to_ground then turns it by the current view's heading. Input comes from g_input and the view
 * from g_d3d_app; without the latter a direction is zero.
 */
#include "dungeon/field/objects/view_controls.h"

#include <SDL.h>

#include <cmath>

#include "backends/d3d_app.h"
#include "backends/field_setting.h"
#include "backends/input/di_application.h"
#include "dungeon/field/shared_field_settings.h"
#include "platform/input/virtual_keys.h"
#include "platform/pointer.h"
#include "shell/main_window.h"

namespace ferrow {

namespace {

constexpr float kRadiansPerDegree = float(M_PI / 180.0);
constexpr float kVirtualWidth = 1280.0f, kVirtualHeight = 720.0f;
constexpr float kZoomNotch = 5.0f;
constexpr double kZoomSpeed = 100.0;
constexpr float kPitchKeyRate = 0.4363323f;  // 25 degrees a second
constexpr float kYawKeyRate = float(M_PI / 2);

enum { kLeft = 0, kRight = 1, kMiddle = 2 };

bool held(const uint8_t* buttons, int i) { return (buttons[i] & 0x80) != 0; }
bool went_down(const DIApplication& in, int i)
{
  return held(in.mouse.buttons, i) && !held(in.previous_mouse.buttons, i);
}
bool went_up(const DIApplication& in, int i)
{
  return !held(in.mouse.buttons, i) && held(in.previous_mouse.buttons, i);
}

// The view's heading: the turn that brings a view-relative ground direction
// into the world.
D3DXMATRIX heading_turn()
{
  const D3DXMATRIX& view = g_d3d_app->view;
  D3DXMATRIX turn;
  // _11 and _31 are the x and z of the camera's right axis, which pitch leaves unchanged, so the
  // heading does not depend on pitch. A view turned by 90 degrees has _11 = 0 and _31 = 1; atan2
  // gives 90 and the turn is -90.
  D3DXMatrixRotationY(&turn, -std::atan2(view._31, view._11));
  return turn;
}

bool camera_changed(const SFieldCamera& a, const SFieldCamera& b)
{
  return a.at_x != b.at_x || a.at_y != b.at_y || a.at_z != b.at_z || a.yaw != b.yaw || a.pitch != b.pitch ||
         a.distance != b.distance;
}

D3DXVECTOR3 to_ground(const D3DXVECTOR3& view_relative)
{
  D3DXVECTOR3 out(0.0f, 0.0f, 0.0f);
  if (g_d3d_app) {
    const D3DXMATRIX turn = heading_turn();
    D3DXVec3TransformNormal(&out, &view_relative, &turn);
  }
  out.y = 0.0f;
  return out;
}

}  // namespace

PointerView ReadPointerView()
{
  PointerView pointer{{0, 0}, 0, 0};
  SDL_Window* window = main_window::window_sdl();
  // Without a window the size stays 0 by 0, so no cursor counts as inside and
  // GroundDirectionToCursor leaves its result at zero.
  if (!window) return pointer;
  GetCursorPos(&pointer.cursor);
  ScreenToClient(window, &pointer.cursor);
  SDL_GetWindowSize(window, &pointer.clientWidth, &pointer.clientHeight);
  return pointer;
}

bool OrbitFieldCamera(OrbitState& state, double dt) { return OrbitFieldCamera(state, dt, ReadPointerView()); }

bool OrbitFieldCamera(OrbitState& state, double dt, const PointerView& pointer)
{
  SFieldCamera& camera = shared_field_settings().camera;
  const SFieldCamera before = camera;
  float yaw = camera.yaw, pitch = camera.pitch, distance = camera.distance;
  if (g_input) {
    const DIApplication& in = *g_input;
    const int x = pointer.cursor.x, y = pointer.cursor.y;
    const bool inside = x >= 0 && y >= 0 && x < pointer.clientWidth && y < pointer.clientHeight;
    // A drag starts only inside the client area but goes on outside it. Storing the point here
    // makes the first movement count from the press.
    if ((went_down(in, kLeft) || went_down(in, kRight) || went_down(in, kMiddle)) && inside) {
      state.dragging = true;
      state.lastX = x;
      state.lastY = y;
    }
    const bool any_held =
        held(in.mouse.buttons, kLeft) || held(in.mouse.buttons, kRight) || held(in.mouse.buttons, kMiddle);
    // Letting go of the right button ends the drag even with the left still held; letting go of
    // the left alone turns a two-button zoom back into a turn.
    if (went_up(in, kRight) || !any_held) state.dragging = false;
    if (state.dragging) {
      const bool left = held(in.mouse.buttons, kLeft), right = held(in.mouse.buttons, kRight);
      const bool turning = right && !left;
      const bool zooming = held(in.mouse.buttons, kMiddle) || (left && right);
      if (turning) {
        // A quarter degree a pixel for yaw and an eighth for pitch: 100 pixels give 25 and 12.5
        // degrees.
        yaw += float(x - state.lastX) * kRadiansPerDegree * 0.25f;
        pitch += float(y - state.lastY) * kRadiansPerDegree * 0.125f;
      } else if (zooming) {
        distance += float(y - state.lastY) * kRadiansPerDegree * 64.0f;
      }
      if (turning || zooming) {
        state.lastX = x;
        state.lastY = y;
      }
    }
    // Only the wheel's sign counts: an update with wheel movement changes the pending distance by
    // 5, however far the wheel turned.
    if (in.mouse.wheel < 0) state.pendingZoom += kZoomNotch;
    if (in.mouse.wheel > 0) state.pendingZoom -= kZoomNotch;
  }
  if (state.pendingZoom != 0.0f) {
    const float s = float(dt * kZoomSpeed);
    // The last step adds just what is left, so the distance does not overshoot and pendingZoom
    // becomes exactly 0. At dt = 0.02 a notch of 5 goes as 2, 2 and 1.
    if (s > std::fabs(state.pendingZoom)) {
      distance += state.pendingZoom;
      state.pendingZoom = 0.0f;
    } else {
      const float step = state.pendingZoom > 0.0f ? s : -s;
      distance += step;
      state.pendingZoom -= step;
    }
  }
  camera.yaw = yaw;
  camera.pitch = pitch;
  camera.distance = distance;
  return camera_changed(before, camera);
}

// Moving the mouse without a button still counts as idle.
bool IsPointerIdle()
{
  if (!g_input || !g_input->mouse_input) return true;
  if (g_input->mouse.wheel != 0) return false;
  for (uint8_t button : g_input->mouse.buttons)
    if (button & 0x80) return false;
  return true;
}

void GroundDirectionToCursor(D3DXVECTOR3& out, const D3DXVECTOR3& point)
{
  GroundDirectionToCursor(out, point, ReadPointerView());
}

void GroundDirectionToCursor(D3DXVECTOR3& out, const D3DXVECTOR3& point, const PointerView& pointer)
{
  // Zeroed before `point` is read, so the two must not be the same vector.
  out = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
  if (!g_d3d_app || pointer.clientWidth <= 0 || pointer.clientHeight <= 0) return;
  const float cx = float(pointer.cursor.x) * kVirtualWidth / float(pointer.clientWidth);
  const float cy = float(pointer.cursor.y) * kVirtualHeight / float(pointer.clientHeight);
  const D3DApplication& app = *g_d3d_app;
  const D3DXMATRIX view_projection = app.view * app.projection;
  D3DXVECTOR3 clip;
  D3DXVec3TransformCoord(&clip, &point, &view_projection);
  const D3DVIEWPORT9& vp = app.viewport;
  // Clip x and y run from -1 to 1 across the viewport with y upward, while screen y grows
  // downward; hence the minus in py, and py - cy for the upward direction.
  const float px = float(vp.X) + (1.0f + clip.x) * float(vp.Width) / 2.0f;
  const float py = float(vp.Y) + (1.0f - clip.y) * float(vp.Height) / 2.0f;
  D3DXVECTOR3 d(cx - px, 0.0f, py - cy);
  D3DXVec3Normalize(&d, &d);
  out = to_ground(d);
}

int* ReadMoveInput(int out[2])
{
  int x = 0, y = 0;
  if (g_input) {
    const DIApplication& in = *g_input;
    x = in.pad.stick[0];
    y = in.pad.stick[1];
    // The dead zone needs both axes under 500: (600, 100) stays whole, (400, 400) becomes zero.
    if (std::abs(x) < 500 && std::abs(y) < 500) x = y = 0;
    static constexpr struct {
      int key, dx, dy;
    } kKeys[] = {{vk::DOWN, 0, 1},     {vk::UP, 0, -1},     {vk::RIGHT, 1, 0},     {vk::LEFT, -1, 0},
                 {vk::NUMPAD1, -1, 1}, {vk::NUMPAD2, 0, 1}, {vk::NUMPAD3, 1, 1},   {vk::NUMPAD4, -1, 0},
                 {vk::NUMPAD5, 0, 1},  {vk::NUMPAD6, 1, 0}, {vk::NUMPAD7, -1, -1}, {vk::NUMPAD8, 0, -1},
                 {vk::NUMPAD9, 1, -1}};
    for (const auto& k : kKeys)
      if (in.keys[k.key] & 0x80) {
        x += 1000 * k.dx;
        y += 1000 * k.dy;
      }
  }
  // `out` is filled even when null is returned.
  out[0] = x;
  out[1] = y;
  return (x != 0 || y != 0) ? out : nullptr;
}

void MoveInputToWorld(D3DXVECTOR3& out, int x, int y)
{
  if (x == 0 && y == 0) {
    out = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    return;
  }
  const float pitch = shared_field_settings().camera.pitch;
  // Screen down is -z, and y shrinks by the cosine of the pitch: with a cosine of 0.5, (1000,
  // -1000) becomes (1000, 0, 500), about (0.894, 0, 0.447) as a unit vector.
  D3DXVECTOR3 d(float(x), 0.0f, -std::trunc(std::cos(pitch) * float(y)));
  D3DXVec3Normalize(&d, &d);
  out = to_ground(d);
}

bool MouseMovedBothAxes() { return g_input && g_input->mouse.dx != 0 && g_input->mouse.dy != 0; }

bool TurnFieldCameraByKeys(bool turn, bool zoom, double dt)
{
  if (!g_input) return false;
  const uint8_t* keys = g_input->keys;
  // Gives 1, -1 or 0; the two keys held together cancel out.
  auto rate = [&](int less, int more) { return float(((keys[more] & 0x80) ? 1 : 0) - ((keys[less] & 0x80) ? 1 : 0)); };
  SFieldCamera& camera = shared_field_settings().camera;
  const SFieldCamera before = camera;
  const float t = float(dt);
  if (turn) {
    camera.pitch += rate(vk::DOWN, vk::UP) * kPitchKeyRate * t;
    camera.yaw += rate(vk::RIGHT, vk::LEFT) * kYawKeyRate * t;
  }
  if (zoom) camera.distance += rate(vk::PRIOR, vk::NEXT) * float(kZoomSpeed) * t;
  return camera_changed(before, camera);
}

}  // namespace ferrow
