/*
 * Loads effects and creates render-target and depth-stencil surfaces, each held in a record that
 * starts with one reference and deletes itself when Release takes the count to zero. Records join
 * and leave their sets under texture_lock. A single global pointer names the effect last begun,
 * and Begin, End and the final Release keep it from naming a deleted record.
 */
#include "backends/d3d_effect.h"

#include <unordered_set>

#include "backends/d3d_app.h"
#include "foundation/data_name.h"
#include "foundation/file_layer.h"
#include "foundation/log.h"
#include "platform/code_page.h"

namespace {

std::unordered_set<D3DEffect*>& effect_set()
{
  static std::unordered_set<D3DEffect*> s;
  return s;
}

std::unordered_set<D3DSurface*>& surface_set()
{
  static std::unordered_set<D3DSurface*> s;
  return s;
}

D3DEffect* g_current_effect = nullptr;

}  // namespace

D3DEffect::D3DEffect() = default;

D3DEffect::~D3DEffect() { d3d_release(effect); }

// Returns a copy, so releasing records while walking it does not disturb the iteration. No
// references are added.
std::vector<D3DEffect*> D3DEffect::all()
{
  texture_lock_guard lock(texture_lock());
  return {effect_set().begin(), effect_set().end()};
}

D3DEffect* D3DEffect::current() { return g_current_effect; }

// The caller owns the one reference of a successful result. On failure the output stays null.
HRESULT D3DEffect::Create(D3DEffect** out, const char16_t* file)
{
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  auto* e = new D3DEffect;
  {
    texture_lock_guard lock(texture_lock());
    // The record is in the set before it has loaded; Find passes over it until Load has set its
    // path.
    effect_set().insert(e);
  }
  const HRESULT hr = e->Load(file);
  if (FAILED(hr)) {
    // Dropping the only reference also takes the record out of the set.
    e->Release();
    return hr;
  }
  *out = e;
  return hr;
}

// The old effect is released first, so a failed reload loses it, while path and name keep their
// earlier values.
HRESULT D3DEffect::Load(const char16_t* file)
{
  d3d_release(effect);
  const char16_t* shown = file ? file : u"(NILL)";
  size_t size = 0;
  loaded_block data = read_data_file(file ? file : u"", &size);
  if (!data) return E_OUTOFMEMORY;
  IDirect3DDevice9Ex* dev = d3d_device();
  ID3DXBuffer* errors = nullptr;
  HRESULT hr = dev ? D3DXCreateEffect(dev, data.data(), uint32_t(size), nullptr, nullptr,
                                      D3DXFX_NOT_CLONEABLE | D3DXSHADER_SKIPVALIDATION, nullptr, &effect, &errors)
                   : E_FAIL;
  if (FAILED(hr)) {
    // A length of 1 is just the terminating zero, so there is no message to print.
    if (errors && logging_enabled && errors->GetBufferSize() > 1)
      WriteLogLineConverted(CP_THREAD_ACP, static_cast<const char*>(errors->GetBufferPointer()), true);
    d3d_release(errors);
    log_resource_error(hr, shown);
    return hr;
  }
  d3d_release(errors);
  path = std::make_unique<std::u16string>(shown);
  // A name that is already set survives a reload; only the path follows the new file.
  if (!name) name = std::make_unique<std::u16string>(file_name_part(shown));
  return S_OK;
}

// Adds no reference: a caller that keeps the result must call AddRef itself.
D3DEffect* D3DEffect::Find(const char16_t* file)
{
  if (!file) return nullptr;
  texture_lock_guard lock(texture_lock());
  for (D3DEffect* e : effect_set())
    if (e->path && same_data_name(*e->path, file)) return e;
  return nullptr;
}

HRESULT D3DEffect::Begin()
{
  texture_lock_guard lock(texture_lock());
  if (g_current_effect && g_current_effect != this) {
    D3DEffect* other = g_current_effect;
    debug_log_w(u"%S: %s", "", other->name ? other->name->c_str() : u"(no name)");
    // End takes texture_lock again while Begin holds it, which works only because the lock is
    // recursive.
    other->End();
  }
  // Set even when there is no loaded effect and the call returns E_FAIL.
  g_current_effect = this;
  return effect ? effect->Begin(nullptr, 0) : E_FAIL;
}

HRESULT D3DEffect::End()
{
  texture_lock_guard lock(texture_lock());
  if (g_current_effect == this) g_current_effect = nullptr;
  return effect ? effect->End() : E_FAIL;
}

int32_t D3DEffect::Release()
{
  const int32_t n = --refs;
  if (n == 0) {
    texture_lock_guard lock(texture_lock());
    // An effect still begun is ended before deletion, otherwise the global pointer would dangle.
    if (g_current_effect == this) {
      debug_log_w(u"%S: %s", "", name ? name->c_str() : u"(no name)");
      End();
    }
    effect_set().erase(this);
    delete this;
  }
  return n;
}

// ---- surfaces ---------------------------------------------------------------

D3DSurface::D3DSurface()
{
  texture_lock_guard lock(texture_lock());
  surface_set().insert(this);
}

D3DSurface::~D3DSurface()
{
  texture_lock_guard lock(texture_lock());
  d3d_release(surface);
  surface_set().erase(this);
}

int32_t D3DSurface::Release()
{
  const int32_t n = --refs;
  if (n == 0) delete this;
  return n;
}

std::vector<D3DSurface*> D3DSurface::all()
{
  texture_lock_guard lock(texture_lock());
  return {surface_set().begin(), surface_set().end()};
}

// Without a device the old surface is kept; once creation is tried, it is already gone. The two
// zeros ask for no multisampling.
HRESULT D3DSurface::CreateRenderTarget(uint32_t w, uint32_t h, D3DFORMAT format, BOOL lockable_flag)
{
  IDirect3DDevice9Ex* dev = d3d_device();
  if (!dev) return E_FAIL;
  d3d_release(surface);
  const HRESULT hr = dev->CreateRenderTarget(w, h, format, 0, 0, lockable_flag, &surface, nullptr);
  if (FAILED(hr)) {
    log_hresult("D3DSurface::CreateRenderTarget", hr);
    return hr;
  }
  surface->GetDesc(&desc);
  lockable = lockable_flag;
  // -1 marks the flag that does not apply to this kind of surface; the depth-stencil creator does
  // the reverse.
  discard = -1;
  return hr;
}

HRESULT D3DSurface::CreateDepthStencilSurface(uint32_t w, uint32_t h, D3DFORMAT format, BOOL discard_flag)
{
  IDirect3DDevice9Ex* dev = d3d_device();
  if (!dev) return E_FAIL;
  d3d_release(surface);
  const HRESULT hr = dev->CreateDepthStencilSurface(w, h, format, 0, 0, discard_flag, &surface, nullptr);
  if (FAILED(hr)) {
    log_hresult("D3DSurface::CreateDepthStencilSurface", hr);
    return hr;
  }
  surface->GetDesc(&desc);
  lockable = -1;
  discard = discard_flag;
  return hr;
}
