#pragma once
// The process-wide device record, its device callbacks, and the small render
// helpers the rest of the game calls directly. Making, resetting and dropping
// the record are in device_lifetime.h, above the resource files.
#include <mutex>
#include <utility>
#include <vector>

#include "platform/critical_section.h"
#include "platform/d3d9.h"
#include "platform/d3dx9_math.h"

// A device callback runs once before the reset (phase kBeforeReset, ok 0)
// and once after it (phase kAfterReset, ok 1 when the reset succeeded).
using D3DDeviceCallback = void (*)(int phase, int ok, void* arg);
enum : int { kBeforeReset = 0, kAfterReset = 1 };

struct D3DApplication {
  IDirect3D9Ex* direct3d = nullptr;
  IDirect3DDevice9Ex* device = nullptr;
  uint32_t adapter = 0;
  D3DPRESENT_PARAMETERS present{};
  D3DDEVTYPE device_type = 0;
  // Bits of capability_flags.
  static constexpr uint32_t kFullscreenX8R8G8B8 = 1;     // a full-screen X8R8G8B8 back buffer works
  static constexpr uint32_t kWindowedDesktopFormat = 2;  // a windowed desktop-format back buffer works
  static constexpr uint32_t kA8GlyphTextures = 0x8000;   // the text rasteriser tries D3DFMT_A8 first
  uint32_t capability_flags = 0;
  D3DCAPS9 caps{};
  D3DADAPTER_IDENTIFIER9 identifier{};
  float perspective[4] = {};  // fov, aspect, near, far
  D3DXVECTOR3 eye, look_at, up;
  D3DXMATRIX world, view, projection;
  D3DVIEWPORT9 viewport{};
  D3DXVECTOR3 forward;
  float screen_scale = 0.0f;
  D3DXMATRIX viewport_matrix, view_projection, screen_transform;
  D3DXMATRIX* inverse_available = nullptr;
  D3DXMATRIX inverse_screen_transform;
  std::vector<std::pair<D3DDeviceCallback, void*>> callbacks;
  // Which record of the process this is, from 1, and how many resets it has
  // been through: a cache that keeps resources across calls compares them
  // with what it saw, since D3DApp::Destroy drops every resource of the record
  // however many holders it has.
  uint32_t serial = 0;
  uint32_t resets = 0;

  static void AddDeviceCallback(D3DDeviceCallback fn, void* arg);
  static int RemoveDeviceCallback(D3DDeviceCallback fn, void* arg);
};

// The current record; null while there is none.
extern D3DApplication* g_d3d_app;

// The device of the current record, or null.
inline IDirect3DDevice9Ex* d3d_device() { return g_d3d_app ? g_d3d_app->device : nullptr; }

HRESULT CheckDeviceCaps(uint32_t adapter, D3DDEVTYPE type);

// The full-screen display mode that presentation parameters ask for.
void fullscreen_mode(const D3DPRESENT_PARAMETERS& pp, D3DDISPLAYMODEEX* mode);

// One recursive lock for every wrapper set and record, the image cache and
// the device reset.
CRITICAL_SECTION& texture_lock();
using texture_lock_guard = std::lock_guard<CRITICAL_SECTION>;

// The z of every pre-transformed quad of the 2D helpers.
extern float d3d_2d_depth;

HRESULT D3D_ColorFill(const float* rect, D3DCOLOR color);
HRESULT D3D_ColorFill(const RECT* rect, D3DCOLOR color);
HRESULT D3D_SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix);
HRESULT D3D_SetViewport(const D3DVIEWPORT9* viewport);
HRESULT D3D_SetPerspective(float fov, float aspect, float zn, float zf);
HRESULT D3D_SetLookAt(const D3DXVECTOR3* eye, const D3DXVECTOR3* at, const D3DXVECTOR3* up);
void D3D_UpdateView();
const char* D3DFormatName(D3DFORMAT format, uint32_t* bits);
void D3D_DispInfo();
void LogDisplayMode();

// The resource line ": NAME \"what\"" of the wrappers.
void log_resource_error(HRESULT hr, const char16_t* what);
