/*
 * Makes, resets and drops the global device record and everything drawn with it. Create publishes
 * a record with a Direct3D object, SetDevice then gives it a device, and Destroy takes both down
 * again. Reset releases the default-pool resources around ResetEx and rebuilds them from what
 * their records kept. Destroy and Reset hold the texture lock while they walk the resource lists.
 */
#include "backends/device_lifetime.h"

#include "backends/d3d_app.h"
#include "backends/d3d_effect.h"
#include "backends/d3d_plane.h"
#include "backends/d3d_texture.h"
#include "backends/image_cache.h"
#include "foundation/log.h"
#include "platform/d3dx9_effect.h"
#include "platform/gl_window.h"
#include "shell/display_modes.h"

namespace {

// Each pass calls Release once on every listed resource, then takes a fresh list. A resource that
// is still listed because others hold references to it gets another Release in the next pass,
// until the list is empty.
template <class T>
void drop_all(std::vector<T*> (*list)())
{
  for (auto items = list(); !items.empty(); items = list())
    for (T* item : items) item->Release();
}

}  // namespace

bool D3DApp::Create(bool)
{
  Destroy();
  // Counts over the whole process and is not set back by Destroy, so each new record gets a serial
  // different from the last one's.
  static uint32_t records_made = 0;
  auto* app = new D3DApplication;
  app->serial = ++records_made;
  // The record is published before the Direct3D object exists, so that Destroy can clean it up
  // when the creation fails.
  g_d3d_app = app;
  // This platform offers no Direct3D-9-on-12 entry, so only the plain object
  // is tried, as when the entry is missing.
  if (FAILED(Direct3DCreate9Ex(D3D_SDK_VERSION, &app->direct3d)) || !app->direct3d) {
    Destroy();
    return false;
  }
  return true;
}

HRESULT D3DApp::SetDevice(D3DPRESENT_PARAMETERS* params, GlWindow* focus, D3DDEVTYPE type)
{
  if (!g_d3d_app || !g_d3d_app->direct3d) return E_FAIL;
  D3DApplication& app = *g_d3d_app;
  const uint32_t adapter = present_adapter;
  if (params) app.present = *params;
  // A device left from an earlier call goes first, so SetDevice may be called again on the same
  // record.
  d3d_release(app.device);
  HRESULT hr = CheckDeviceCaps(adapter, type);
  // The shader version must be above 1.1, which is 0xFFFE0101: 2.0 is 0xFFFE0200 and passes, while
  // 1.1 itself or no shader support gives software vertex processing.
  const bool hardware =
      (app.caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT) && app.caps.VertexShaderVersion > 0xFFFE0101u;
  // The first flag lets several threads call the device; the second keeps Direct3D from lowering
  // the floating-point precision of the calling thread.
  constexpr uint32_t shared_flags = D3DCREATE_MULTITHREADED | D3DCREATE_FPU_PRESERVE;
  const uint32_t behaviour =
      shared_flags | (hardware ? D3DCREATE_HARDWARE_VERTEXPROCESSING : D3DCREATE_SOFTWARE_VERTEXPROCESSING);
  D3DDISPLAYMODEEX mode;
  if (SUCCEEDED(hr)) {
    // The mode is passed on only for full screen, since CreateDeviceEx wants null there for a
    // windowed device.
    fullscreen_mode(app.present, &mode);
    hr = app.direct3d->CreateDeviceEx(adapter, type, focus, behaviour, &app.present,
                                      app.present.Windowed ? nullptr : &mode, &app.device);
  }
  if (SUCCEEDED(hr)) {
    app.adapter = adapter;
    hr = app.direct3d->GetAdapterIdentifier(adapter, 0, &app.identifier);
  }
  D3DDISPLAYMODE desktop{};
  if (SUCCEEDED(hr)) {
    const D3DADAPTER_IDENTIFIER9& id = app.identifier;
    debug_log("Display Driver Name: %s", id.Description);
    debug_log("Driver File Name: %s", id.Driver);
    // The version packs four 16-bit fields, highest first: 0x0009000F00100123 is logged as
    // 9.15.16.0291.
    const uint64_t v = uint64_t(id.DriverVersion);
    debug_log("Driver Version: %d.%02d.%02d.%04d", int(v >> 48), int((v >> 32) & 0xFFFF), int((v >> 16) & 0xFFFF),
              int(v & 0xFFFF));
    if (id.WHQLLevel && logging_enabled) LogLineAnsi("WHQL Certified.");
    const char* type_name = type == D3DDEVTYPE_HAL       ? "HAL"
                            : type == D3DDEVTYPE_REF     ? "REF"
                            : type == D3DDEVTYPE_NULLREF ? "NULLREF"
                                                         : "Unknown";
    debug_log("Device Type: %s", type_name);
    debug_log("Behavior: %s", hardware ? "Hardware vp" : "Software vp");
    // The low byte is the minor version and the next one the major: 0xFFFF0300 prints as 3.0.
    debug_log("Pixel Shader: %d.%d", int((app.caps.PixelShaderVersion >> 8) & 0xFF),
              int(app.caps.PixelShaderVersion & 0xFF));
    debug_log("Vertex Shader: %d.%d", int((app.caps.VertexShaderVersion >> 8) & 0xFF),
              int(app.caps.VertexShaderVersion & 0xFF));
    debug_log("Backend: Direct3D %d", 9);
    hr = app.direct3d->GetAdapterDisplayMode(adapter, &desktop);
  }
  // A failure after CreateDeviceEx leaves the new device in the record; the next SetDevice or
  // Destroy releases it.
  if (FAILED(hr)) {
    log_hresult("D3DApp::SetDevice", hr);
    return hr;
  }
  uint32_t bits = 0;
  D3DFormatName(desktop.Format, &bits);
  // A rate of 0 stands for the adapter's default, so no number is printed for it.
  if (desktop.RefreshRate)
    debug_log("Desktop: %dx%dx%d(%dHz)", int(desktop.Width), int(desktop.Height), int(bits), int(desktop.RefreshRate));
  else
    debug_log("Desktop: %dx%dx%d", int(desktop.Width), int(desktop.Height), int(bits));
  const D3DVIEWPORT9 vp{0, 0, app.present.BackBufferWidth, app.present.BackBufferHeight, 0.0f, 1.0f};
  D3D_SetViewport(&vp);
  LogDisplayMode();
  return S_OK;
}

// Resources go before the device and the device before the Direct3D object that made it. The
// global pointer stays set until the end, so code that runs while the resources are released still
// finds the record. Without a record the call does nothing.
void D3DApp::Destroy()
{
  if (!g_d3d_app) return;
  texture_lock_guard lock(texture_lock());
  drop_all(&D3DEffect::all);
  drop_all(&D3DSurface::all);
  drop_all(&D3DPlane::all);
  drop_all(&D3DTexture::all);
  D3DTexture::clear_path_map();
  ImageCache::Clear();
  d3d_release(g_d3d_app->device);
  d3d_release(g_d3d_app->direct3d);
  delete g_d3d_app;
  g_d3d_app = nullptr;
}

HRESULT D3DApp::Reset(D3DPRESENT_PARAMETERS* params)
{
  if (!d3d_device()) return E_FAIL;
  texture_lock_guard lock(texture_lock());
  D3DApplication& app = *g_d3d_app;
  IDirect3DDevice9Ex* dev = app.device;
  HRESULT hr = dev->TestCooperativeLevel();
  // A device that is still lost ends the call before any callback has run or any resource was
  // released, so the caller can simply try again later.
  if (hr == D3DERR_DEVICELOST) {
    log_hresult("D3DApplication::Reset", hr);
    return hr;
  }
  // The copy keeps the loops steady if a callback changes the list, and gives the same callbacks
  // both the before and the after call.
  const auto callbacks = app.callbacks;
  for (const auto& [fn, arg] : callbacks) fn(kBeforeReset, 0, arg);
  for (D3DEffect* e : D3DEffect::all())
    if (e->effect) e->effect->OnLostDevice();
  for (D3DSurface* s : D3DSurface::all())
    if (s->desc.Pool == D3DPOOL_DEFAULT && s->surface) d3d_release(s->surface);
  for (D3DPlane* p : D3DPlane::all())
    if ((p->flags & D3DPlane::FLAG_SURFACES) && p->pool == D3DPOOL_DEFAULT) d3d_release(p->surface);
  for (D3DTexture* t : D3DTexture::all()) {
    if (t->pool == D3DPOOL_DEFAULT && t->texture) {
      // The backup must come before the release, while there is still a texture to copy from.
      t->Backup();
      d3d_release(t->texture);
    }
  }
  // Null keeps the present parameters of the last call. New ones are stored even if ResetEx then
  // fails.
  if (params) app.present = *params;
  D3DDISPLAYMODEEX mode;
  fullscreen_mode(app.present, &mode);
  hr = dev->ResetEx(&app.present, app.present.Windowed ? nullptr : &mode);
  int ok = 0;
  if (SUCCEEDED(hr)) {
    for (D3DEffect* e : D3DEffect::all())
      if (e->effect) e->effect->OnResetDevice();
    for (D3DTexture* t : D3DTexture::all()) {
      if (t->pool != D3DPOOL_DEFAULT) continue;
      hr = t->Restore();
      // The first texture that fails leaves its error in hr, which also skips the planes and
      // surfaces below.
      if (FAILED(hr)) break;
    }
  }
  if (SUCCEEDED(hr)) {
    for (D3DPlane* p : D3DPlane::all()) {
      // Only planes with a twin can be rebuilt: the twin was not released above, and it supplies
      // the size, the format and the pixels.
      if (!(p->flags & D3DPlane::FLAG_SURFACES) || !p->surface_twin || p->pool != D3DPOOL_DEFAULT) continue;
      if (!p->surface) {
        D3DSURFACE_DESC d;
        p->surface_twin->GetDesc(&d);
        hr = dev->CreateOffscreenPlainSurface(d.Width, d.Height, d.Format, D3DPOOL_DEFAULT, &p->surface, nullptr);
      }
      if (SUCCEEDED(hr)) hr = dev->UpdateSurface(p->surface_twin, nullptr, p->surface, nullptr);
      if (FAILED(hr)) {
        log_resource_error(hr, p->display_name());
        break;
      }
    }
  } else {
    log_hresult("D3DApplication::Reset", hr);
  }
  if (SUCCEEDED(hr)) {
    for (D3DSurface* s : D3DSurface::all()) {
      if (s->desc.Pool != D3DPOOL_DEFAULT || s->surface) continue;
      const D3DSURFACE_DESC& d = s->desc;
      // The two fields both tell the kind and serve as the creation argument: lockable other than
      // -1 means a render target, discard other than -1 a depth-stencil surface, and -1 in both a
      // plain one. The surfaces come back without their old contents.
      if (s->lockable != -1)
        hr = dev->CreateRenderTarget(d.Width, d.Height, d.Format, d.MultiSampleType, d.MultiSampleQuality, s->lockable,
                                     &s->surface, nullptr);
      else if (s->discard != -1)
        hr = dev->CreateDepthStencilSurface(d.Width, d.Height, d.Format, d.MultiSampleType, d.MultiSampleQuality,
                                            s->discard, &s->surface, nullptr);
      else
        hr = dev->CreateOffscreenPlainSurface(d.Width, d.Height, d.Format, D3DPOOL_DEFAULT, &s->surface, nullptr);
      if (FAILED(hr)) {
        log_resource_error(hr, s->name ? s->name->c_str() : u"no name");
        break;
      }
    }
  }
  if (SUCCEEDED(hr)) {
    LogDisplayMode();
    ok = 1;
  }
  // The counter and the after-callbacks run on failure too, with ok at 0, so every callback told
  // of the start of a reset also hears how it ended.
  ++app.resets;
  for (const auto& [fn, arg] : callbacks) fn(kAfterReset, ok, arg);
  return hr;
}
