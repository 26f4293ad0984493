#pragma once
// The developer's controls of a field scene: a mouse orbit of the scene
// camera, an idle test of the mouse, the ground direction toward the cursor,
// and a movement vector from stick, arrow keys and keypad turned into a
// ground direction relative to the view.
#include "platform/d3dx9_math.h"
#include "platform/win_types.h"

namespace ferrow {

// The drag of one controlled view, kept by its owner.
struct OrbitState {
  bool dragging = false;
  int lastX = 0;
  int lastY = 0;
  float pendingZoom = 0.0f;  // distance still to add
};

// The cursor in client pixels and the client area's size.
struct PointerView {
  POINT cursor;
  int clientWidth;
  int clientHeight;
};
// The pointer over the main window.
PointerView ReadPointerView();

// Drags turn (right button) or distance (middle, or left and right) the
// scene camera; the wheel adds distance over time at 100 units a second.
// True when any of the camera's six values changed.
bool OrbitFieldCamera(OrbitState& state, double dt);
bool OrbitFieldCamera(OrbitState& state, double dt, const PointerView& pointer);
// No mouse, or no wheel movement and no button held.
bool IsPointerIdle();
// The unit ground direction from the point to the cursor, as the view shows
// it: screen right along +x and screen up along +z before turning with the
// view's heading.
void GroundDirectionToCursor(D3DXVECTOR3& out, const D3DXVECTOR3& point);
void GroundDirectionToCursor(D3DXVECTOR3& out, const D3DXVECTOR3& point, const PointerView& pointer);
// Stick (each axis cut below 500 only when both are) plus 1000 per held
// direction key; `out` when the sum is not zero, else null.
int* ReadMoveInput(int out[2]);
// A screen movement as a unit ground direction; (0, 0) stays zero.
void MoveInputToWorld(D3DXVECTOR3& out, int x, int y);
bool MouseMovedBothAxes();
// The keyboard's turn of the scene camera: with `turn`, Up and Down pitch it
// at 25 degrees a second and Left and Right turn it at a quarter turn a
// second; with `zoom`, Page Up and Page Down shorten and lengthen its
// distance at 100 units a second. True when the camera changed.
bool TurnFieldCameraByKeys(bool turn, bool zoom, double dt);

}  // namespace ferrow
