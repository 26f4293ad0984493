// The device record's destruction and reset: they walk every kind of device
// resource, so they live above the resource files rather than beside the
// record.
#include "backends/d3d_app.h"
#include "backends/d3d_effect.h"
#include "backends/d3d_plane.h"
#include "backends/d3d_texture.h"
#include "backends/image_cache.h"
#include "foundation/log.h"
#include "platform/d3dx9_effect.h"

namespace {

template <class T>
void drop_all(std::vector<T*> (*list)())
{
  for (auto items = list(); !items.empty(); items = list())
    for (T* item : items) item->Release();
}

}  // namespace

void D3DApplication::Destroy()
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

HRESULT D3DApplication::Reset(D3DPRESENT_PARAMETERS* params)
{
  if (!d3d_device()) return E_FAIL;
  texture_lock_guard lock(texture_lock());
  D3DApplication& app = *g_d3d_app;
  IDirect3DDevice9Ex* dev = app.device;
  HRESULT hr = dev->TestCooperativeLevel();
  if (hr == D3DERR_DEVICELOST) {
    log_hresult("D3DApplication::Reset", hr);
    return hr;
  }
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
      t->Backup();
      d3d_release(t->texture);
    }
  }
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
      if (FAILED(hr)) break;
    }
  }
  if (SUCCEEDED(hr)) {
    for (D3DPlane* p : D3DPlane::all()) {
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
  ++app.resets;
  for (const auto& [fn, arg] : callbacks) fn(kAfterReset, ok, arg);
  return hr;
}
