#pragma once
// The device record's lifetime: making the record and its device, resetting
// the device and dropping the record. Reset and Destroy walk every kind of
// device resource, so this header stands above the resource files, which
// include only d3d_app.h and never call back into their own lifetime.
#include "platform/d3d9.h"

class GlWindow;

namespace D3DApp {
// Replaces the current record by a new one with a Direct3D object.
bool Create(bool use_9on12);
// Creates the device for the window that it draws into.
HRESULT SetDevice(D3DPRESENT_PARAMETERS* params, GlWindow* window, D3DDEVTYPE type);
// Releases the default-pool resources, resets the device and restores them,
// running the device callbacks before and after.
HRESULT Reset(D3DPRESENT_PARAMETERS* params);
// Drops every resource of the record, then the record itself.
void Destroy();
}  // namespace D3DApp
