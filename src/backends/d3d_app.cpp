/*
 * Keeps one process-wide device record and issues small fixed-function Direct3D 9 calls through
 * it. The setters store matrices, the viewport and the camera vectors in the record as they pass
 * them to the device, and D3D_UpdateView later builds the combined world-to-pixel transform and
 * its inverse from those copies. A change of camera, projection or viewport therefore reaches the
 * derived matrices only when D3D_UpdateView runs after it. Drawing and state helpers return E_FAIL
 * while there is no device, and the logging ones skip what they would ask it.
 */
#include "backends/d3d_app.h"

#include <algorithm>
#include <cstring>

#include "backends/perspective_projection.h"
#include "foundation/log.h"
#include "platform/byte_size.h"
#include "platform/hresult.h"
#include "platform/video_memory.h"

D3DApplication* g_d3d_app = nullptr;
float d3d_2d_depth = 0.0f;

namespace {

// One line of the format table. A bits value of 0 marks formats listed without a per-pixel size,
// such as the block-compressed DXT ones.
struct format_row {
  D3DFORMAT format;
  const char* name;
  uint32_t bits;
};

const format_row kFormats[] = {
    {D3DFMT_R8G8B8, "R8G8B8", 24},
    {D3DFMT_A8R8G8B8, "A8R8G8B8", 32},
    {D3DFMT_X8R8G8B8, "X8R8G8B8", 32},
    {D3DFMT_R5G6B5, "R5G6B5", 16},
    {D3DFMT_X1R5G5B5, "X1R5G5B5", 16},
    {D3DFMT_A1R5G5B5, "A1R5G5B5", 16},
    {D3DFMT_A4R4G4B4, "A4R4G4B4", 16},
    {D3DFMT_R3G3B2, "R3G3B2", 8},
    {D3DFMT_A8, "A8", 8},
    {D3DFMT_A8R3G3B2, "A8R3G3B2", 16},
    {D3DFMT_X4R4G4B4, "X4R4G4B4", 16},
    {D3DFMT_A2B10G10R10, "A2B10G10R10", 32},
    {D3DFMT_A8B8G8R8, "A8B8G8R8", 32},
    {D3DFMT_X8B8G8R8, "X8B8G8R8", 32},
    {D3DFMT_G16R16, "G16R16", 32},
    {D3DFMT_A2R10G10B10, "A2R10G10B10", 32},
    {D3DFMT_A16B16G16R16, "A16B16G16R16", 64},
    {D3DFMT_A8P8, "A8P8", 16},
    {D3DFMT_P8, "P8", 8},
    {D3DFMT_L8, "L8", 8},
    {D3DFMT_A8L8, "A8L8", 16},
    {D3DFMT_A4L4, "A4L4", 8},
    {D3DFMT_V8U8, "V8U8", 16},
    {D3DFMT_L6V5U5, "L6V5U5", 16},
    {D3DFMT_X8L8V8U8, "X8L8V8U8", 32},
    {D3DFMT_Q8W8V8U8, "Q8W8V8U8", 32},
    {D3DFMT_V16U16, "V16U16", 32},
    {D3DFMT_A2W10V10U10, "A2W10V10U10", 32},
    {D3DFMT_D16_LOCKABLE, "D16_LOCKABLE", 16},
    {D3DFMT_D32, "D32", 32},
    {D3DFMT_D15S1, "D15S1", 16},
    {D3DFMT_D24S8, "D24S8", 32},
    {D3DFMT_D24X8, "D24X8", 32},
    {D3DFMT_D24X4S4, "D24X4S4", 32},
    {D3DFMT_D16, "D16", 16},
    {D3DFMT_L16, "L16", 16},
    {D3DFMT_D32F_LOCKABLE, "D32F_LOCKABLE", 32},
    {D3DFMT_D24FS8, "D24FS8", 32},
    {D3DFMT_VERTEXDATA, "VERTEXDATA", 0},
    {D3DFMT_INDEX16, "INDEX16", 16},
    {D3DFMT_INDEX32, "INDEX32", 32},
    {D3DFMT_Q16W16V16U16, "Q16W16V16U16", 64},
    {D3DFMT_R16F, "R16F", 16},
    {D3DFMT_G16R16F, "G16R16F", 32},
    {D3DFMT_A16B16G16R16F, "A16B16G16R16F", 64},
    {D3DFMT_R32F, "R32F", 32},
    {D3DFMT_G32R32F, "G32R32F", 64},
    {D3DFMT_A32B32G32R32F, "A32B32G32R32F", 128},
    {D3DFMT_CxV8U8, "CxV8U8", 16},
    {D3DFMT_MULTI2_ARGB8, "MULTI2_ARGB8", 0},
    {D3DFMT_DXT1, "DXT1", 0},
    {D3DFMT_DXT2, "DXT2", 0},
    {D3DFMT_DXT3, "DXT3", 0},
    {D3DFMT_DXT4, "DXT4", 0},
    {D3DFMT_DXT5, "DXT5", 0},
    {D3DFMT_YUY2, "YUY2", 0},
    {D3DFMT_UYVY, "UYVY", 0},
    {D3DFMT_G8R8_G8B8, "G8R8_G8B8", 32},
    {D3DFMT_R8G8_B8G8, "R8G8_B8G8", 32},
};

// The record can exist while its device is still null, so both are tested, the record first.
bool has_device() { return g_d3d_app && g_d3d_app->device; }

}  // namespace

// The leading 24 is the structure's own size in bytes, six four-byte fields, which Direct3D 9Ex
// expects in Size; the closing 0 leaves the scan-line ordering unspecified.
void fullscreen_mode(const D3DPRESENT_PARAMETERS& pp, D3DDISPLAYMODEEX* mode)
{
  *mode = D3DDISPLAYMODEEX{
      24, pp.BackBufferWidth, pp.BackBufferHeight, pp.FullScreen_RefreshRateInHz, pp.BackBufferFormat, 0};
}

CRITICAL_SECTION& texture_lock()
{
  // A function-local static exists from the first call on, so callers don't depend on the
  // initialisation order of other source files.
  static CRITICAL_SECTION cs;
  return cs;
}

void log_resource_error(HRESULT hr, const char16_t* what)
{
  debug_log_w(u"%S: %S \"%s\"", "", HresultName(hr), what ? what : u"(NILL)");
}

// Searches the table from the top. The result is never null, so it can go straight into a %s:
// D3DFMT_R5G6B5 gives "R5G6B5" and 16 bits, an unlisted format gives "Unknown" and 0. Pass null
// for bits when only the name is wanted.
const char* D3DFormatName(D3DFORMAT format, uint32_t* bits)
{
  for (const auto& row : kFormats) {
    if (row.format == format) {
      if (bits) *bits = row.bits;
      return row.name;
    }
  }
  if (bits) *bits = 0;
  return "Unknown";
}

// Without a record the registration is dropped silently, so this must come after the record is
// made. The same pair added twice is stored twice.
void D3DApplication::AddDeviceCallback(D3DDeviceCallback fn, void* arg)
{
  if (g_d3d_app) g_d3d_app->callbacks.emplace_back(fn, arg);
}

// Function and argument must both match. One entry goes per call, so a pair added twice needs two
// removals; the result is 1 when something was removed, else 0.
int D3DApplication::RemoveDeviceCallback(D3DDeviceCallback fn, void* arg)
{
  if (!g_d3d_app) return 0;
  auto& list = g_d3d_app->callbacks;
  auto it = std::find(list.begin(), list.end(), std::make_pair(fn, arg));
  if (it == list.end()) return 0;
  list.erase(it);
  return 1;
}

// Fills the record's caps and tests which back buffers work. Only the windowed test with the
// desktop's own format decides the result, once the two queries have succeeded.
HRESULT CheckDeviceCaps(uint32_t adapter, D3DDEVTYPE type)
{
  if (!g_d3d_app || !g_d3d_app->direct3d) return E_FAIL;
  D3DApplication& app = *g_d3d_app;
  HRESULT hr = app.direct3d->GetDeviceCaps(adapter, type, &app.caps);
  D3DDISPLAYMODE mode{};
  if (SUCCEEDED(hr)) hr = app.direct3d->GetAdapterDisplayMode(adapter, &mode);
  if (FAILED(hr)) {
    log_hresult("", hr);
    return hr;
  }
  // Full-screen support is optional: a failure here just leaves its flag unset and the check goes
  // on.
  if (SUCCEEDED(app.direct3d->CheckDeviceType(adapter, type, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, FALSE)))
    app.capability_flags |= D3DApplication::kFullscreenX8R8G8B8;
  hr = app.direct3d->CheckDeviceType(adapter, type, mode.Format, mode.Format, TRUE);
  // Adapter and type are stored before the windowed result is examined, so they change even when
  // this function then returns a failure.
  app.adapter = adapter;
  app.device_type = type;
  if (FAILED(hr)) {
    log_hresult("", hr);
    return hr;
  }
  app.capability_flags |= D3DApplication::kWindowedDesktopFormat;
  return S_OK;
}

void LogDisplayMode()
{
  if (!has_device()) return;
  D3DApplication& app = *g_d3d_app;
  D3DDISPLAYMODE mode{};
  app.device->GetDisplayMode(0, &mode);
  uint32_t bits = 0;
  D3DFormatName(mode.Format, &bits);
  debug_log(
      app.present.Windowed ? "\r\nChanged windowed mode: %dx%dx%d:%dHz" : "\r\nChanged fullscreen mode: %dx%dx%d:%dHz",
      int(app.present.BackBufferWidth), int(app.present.BackBufferHeight), int(bits), int(mode.RefreshRate));
  // Both getters below add a reference to the surface they return, so each successful call is
  // paired with a Release.
  IDirect3DSurface9* s = nullptr;
  D3DSURFACE_DESC d{};
  if (SUCCEEDED(app.device->GetRenderTarget(0, &s))) {
    s->GetDesc(&d);
    debug_log("Back Buffer:  %dx%d(%s)", int(d.Width), int(d.Height), D3DFormatName(d.Format, nullptr));
    s->Release();
  }
  if (app.present.EnableAutoDepthStencil && SUCCEEDED(app.device->GetDepthStencilSurface(&s))) {
    s->GetDesc(&d);
    debug_log("Depth Buffer: %dx%d(%s)", int(d.Width), int(d.Height), D3DFormatName(d.Format, nullptr));
    s->Release();
  }
}

// Draws an untextured quad with the render states in force; rect holds left, top, right, bottom in
// pixels, and null means the whole back buffer. Texture stage 0 stays empty and the vertex format
// stays changed afterwards.
HRESULT D3D_ColorFill(const float* rect, D3DCOLOR color)
{
  if (!has_device()) return E_FAIL;
  IDirect3DDevice9Ex* dev = g_d3d_app->device;
  float l, t, r, b;
  if (rect) {
    l = rect[0];
    t = rect[1];
    r = rect[2];
    b = rect[3];
  } else {
    IDirect3DSurface9* bb = nullptr;
    HRESULT hr = dev->GetBackBuffer(0, 0, 0, &bb);
    D3DSURFACE_DESC d{};
    if (SUCCEEDED(hr)) hr = bb->GetDesc(&d);
    d3d_release(bb);
    if (FAILED(hr)) {
      log_hresult("D3D_ColorFill", hr);
      return hr;
    }
    // Direct3D 9 puts pixel centres on whole coordinates, so the outer edges lie half a pixel out:
    // a width of 640 runs from -0.5 to 639.5 and covers centres 0 to 639.
    l = -0.5f;
    t = -0.5f;
    r = float(d.Width) - 0.5f;
    b = float(d.Height) - 0.5f;
  }
  // The field order must match the vertex format set below: position with rhw, then the diffuse
  // colour. The corners go top left, top right, bottom left, bottom right, which a strip turns
  // into two triangles.
  struct V {
    float x, y, z, rhw;
    D3DCOLOR c;
  } q[4] = {{l, t, d3d_2d_depth, 1.0f, color},
            {r, t, d3d_2d_depth, 1.0f, color},
            {l, b, d3d_2d_depth, 1.0f, color},
            {r, b, d3d_2d_depth, 1.0f, color}};
  // A texture left bound by an earlier draw could otherwise tint the fill.
  HRESULT hr = dev->SetTexture(0, nullptr);
  if (FAILED(hr)) {
    log_hresult("D3D_SetTexture", hr);
    log_hresult("D3D_ColorFill", hr);
    return hr;
  }
  hr = dev->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE);
  if (SUCCEEDED(hr)) hr = dev->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, q, sizeof(V));
  if (FAILED(hr)) log_hresult("D3D_ColorFill", hr);
  return hr;
}

HRESULT D3D_ColorFill(const RECT* rect, D3DCOLOR color)
{
  // The cast selects the float overload; passing rect itself would call this function again
  // without end.
  if (!rect) return D3D_ColorFill(static_cast<const float*>(nullptr), color);
  // No half-pixel shift is needed: edges 0 and 10 cover centres 0 to 9, since the fill rule takes
  // in left and top edges but not right and bottom ones.
  const float f[4] = {float(rect->left), float(rect->top), float(rect->right), float(rect->bottom)};
  return D3D_ColorFill(f, color);
}

// View, projection and world are copied into the record before the device call, so the copy
// changes even if the device refuses. Other states are only passed on, and the perspective array
// is left as it was.
HRESULT D3D_SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix)
{
  if (!has_device() || !matrix) return E_FAIL;
  if (state == D3DTS_VIEW) g_d3d_app->view = *matrix;
  if (state == D3DTS_PROJECTION) g_d3d_app->projection = *matrix;
  if (state == D3DTS_WORLD) g_d3d_app->world = *matrix;
  return g_d3d_app->device->SetTransform(state, matrix);
}

HRESULT D3D_SetViewport(const D3DVIEWPORT9* viewport)
{
  if (!has_device() || !viewport) return E_FAIL;
  g_d3d_app->viewport = *viewport;
  return g_d3d_app->device->SetViewport(viewport);
}

// Stores the four parameters beside the matrix built from them, so the record holds both forms.
HRESULT D3D_SetPerspective(float fov, float aspect, float zn, float zf)
{
  if (!has_device()) return E_FAIL;
  D3DApplication& app = *g_d3d_app;
  app.perspective[0] = fov;
  app.perspective[1] = aspect;
  app.perspective[2] = zn;
  app.perspective[3] = zf;
  app.projection = PerspectiveProjection(fov, aspect, zn, zf);
  return app.device->SetTransform(D3DTS_PROJECTION, &app.projection);
}

// Eye and target are kept as well as the matrix because D3D_UpdateView takes the forward direction
// from their difference.
HRESULT D3D_SetLookAt(const D3DXVECTOR3* eye, const D3DXVECTOR3* at, const D3DXVECTOR3* up)
{
  if (!has_device() || !eye || !at || !up) return E_FAIL;
  D3DApplication& app = *g_d3d_app;
  app.eye = *eye;
  app.look_at = *at;
  app.up = *up;
  D3DXMatrixLookAtLH(&app.view, eye, at, up);
  return app.device->SetTransform(D3DTS_VIEW, &app.view);
}

void D3D_UpdateView()
{
  if (!g_d3d_app) return;
  D3DApplication& a = *g_d3d_app;
  const D3DXVECTOR3 dir = a.look_at - a.eye;
  D3DXVec3Normalize(&a.forward, &dir);
  const D3DXMATRIX& P = a.projection;
  const float W = float(a.viewport.Width), H = float(a.viewport.Height);
  // Pixels per unit of width at view depth 1. With _34 = 1, _11 = 1.5, the other terms used here 0
  // and a width of 1280, this is 640 * 1.5 / 1 = 960.
  a.screen_scale = (W / 2.0f) * (P._11 + P._21 + P._31 / P._34 + P._41) / (P._14 + P._24 + 1.0f + P._44);
  D3DXMatrixIdentity(&a.viewport_matrix);
  // Maps the -1 to 1 range onto pixels: with X = 0 and W = 800, -1 becomes -400 + 400 = 0 and 1
  // becomes 800. The y scale is negative because pixel rows count downwards, and z goes from 0..1
  // to MinZ..MaxZ.
  a.viewport_matrix._11 = W / 2.0f;
  a.viewport_matrix._22 = -H / 2.0f;
  a.viewport_matrix._33 = a.viewport.MaxZ - a.viewport.MinZ;
  a.viewport_matrix._41 = float(a.viewport.X) + W / 2.0f;
  a.viewport_matrix._42 = float(a.viewport.Y) + H / 2.0f;
  a.viewport_matrix._43 = a.viewport.MinZ;
  a.viewport_matrix._44 = 1.0f;
  // Vectors are rows here, so the first transform stands on the left: view, projection, then
  // viewport. World is not included, so points must already be in world space, and the result
  // still needs dividing by w.
  D3DXMatrixMultiply(&a.view_projection, &a.view, &a.projection);
  D3DXMatrixMultiply(&a.screen_transform, &a.view_projection, &a.viewport_matrix);
  // D3DXMatrixInverse returns null for a singular matrix. The pointer then becomes null too, which
  // tells readers that the stored inverse must not be used.
  a.inverse_available = D3DXMatrixInverse(&a.inverse_screen_transform, nullptr, &a.screen_transform)
                            ? &a.inverse_screen_transform
                            : nullptr;
}

void D3D_DispInfo()
{
  texture_lock_guard lock(texture_lock());
  if (has_device())
    debug_log("\r\n%-24s: %s", "AvailableTextureMem",
              format_byte_size(uint64_t(g_d3d_app->device->GetAvailableTextureMem())));
  static const struct {
    DWORD caps;
    const char* label;
  } kinds[] = {{DDSCAPS_VIDEOMEMORY, "Video Memory"},
               {DDSCAPS_LOCALVIDMEM, "Local Video Memory"},
               {DDSCAPS_NONLOCALVIDMEM, "Non-Local Video Memory"},
               {DDSCAPS_TEXTURE, "Texture Memory"}};
  // Each kind is queried on its own: a failure prints the error name in place of the sizes and the
  // loop continues.
  for (const auto& kind : kinds) {
    uint64_t total = 0, available = 0;
    const HRESULT hr = GetAvailableVidMem(kind.caps, &total, &available);
    if (SUCCEEDED(hr))
      debug_log("%-24s: %s(free: %s)", kind.label, format_byte_size(total), format_byte_size(available));
    else
      debug_log("%-24s: %s", kind.label, HresultName(hr));
  }
}
