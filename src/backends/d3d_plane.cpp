/*
 * Loads sprites, transforms their vertices on the CPU and draws them, while a shared list keeps
 * track of the living ones. A sprite gets its picture either as an off-screen surface or as a
 * D3DTexture; the texture paths also build a four-vertex quad through CreateVB. CreateVB keeps the
 * untransformed vertices in vertex_copy, and Update computes the vertex buffer's positions from
 * that copy, so repeated changes do not accumulate. Draw runs Update first when a dirty flag is
 * set, then binds the buffer and texture. The list is touched under the texture lock.
 */
#include "backends/d3d_plane.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <list>
#include <numbers>

#include "foundation/data_name.h"
#include "foundation/log.h"

#include "backends/d3d_app.h"
#include "foundation/file_layer.h"
#include "platform/d3dx9_math.h"

namespace {

// Built on the first call, so it is ready even for a plane constructed during static
// initialisation. Callers hold texture_lock().
std::list<D3DPlane*>& plane_list()
{
  static std::list<D3DPlane*> l;
  return l;
}

// 28 bytes without padding: position at 0, rhw at 12, colour at 16, texture coordinates at 20.
// CreateVB, ConvertToTwoTexCoords and Update use these offsets as plain numbers, so the layout
// cannot change alone.
struct Vertex1 {
  float x, y, z, rhw;
  D3DCOLOR color;
  float u, v;
};

}  // namespace

D3DPlane::D3DPlane()
{
  texture_lock_guard lock(texture_lock());
  plane_list().push_back(this);
}

// Dropping the last reference to the texture runs the D3DTexture destructor, which takes the same
// lock again, so the lock has to be one that its owning thread can re-enter.
D3DPlane::~D3DPlane()
{
  texture_lock_guard lock(texture_lock());
  release_surfaces();
  release_texture();
  ReleaseVB();
  plane_list().remove(this);
}

int32_t D3DPlane::Release()
{
  // Kept in a local because the object may be gone by the time the count is returned.
  const int32_t n = --refs;
  if (n == 0) delete this;
  return n;
}

// The pointers carry no added reference, so a plane in the result can still be deleted by its
// owner once the lock is dropped.
std::vector<D3DPlane*> D3DPlane::all()
{
  texture_lock_guard lock(texture_lock());
  return {plane_list().begin(), plane_list().end()};
}

void D3DPlane::release_surfaces()
{
  d3d_release(surface);
  d3d_release(surface_twin);
  flags &= ~FLAG_SURFACES;
}

void D3DPlane::release_texture()
{
  if (texture) {
    texture->Release();
    texture = nullptr;
  }
  flags &= ~FLAG_FROM_TEXTURE;
}

// Count, stride and fvf keep their old values; vertex_buffer is what Update and Draw test before
// using them.
void D3DPlane::ReleaseVB()
{
  d3d_release(vertex_buffer);
  vertex_copy.clear();
  flags &= ~FLAG_VERTEX_BUFFER;
}

// Hands out the plane even when loading fails, so the caller has a reference to release whatever
// the result, as long as out was not null.
HRESULT D3DPlane::Create(const char16_t* path, D3DPlane** out, bool use_texture, uint32_t fl, D3DFORMAT format,
                         D3DPOOL p)
{
  if (!out) return E_INVALIDARG;
  auto* plane = new D3DPlane;
  const HRESULT hr = use_texture ? plane->LoadTexture(path, fl, 0, format, p) : plane->LoadSurface(path, format, p);
  *out = plane;
  return hr;
}

// Shows part of an existing texture, or all of it when source is null. The plane takes its own
// reference and the caller keeps theirs.
HRESULT D3DPlane::CreateFromTexture(D3DTexture* tex, D3DPlane** out, const RECT* source)
{
  if (!out || !tex) return E_INVALIDARG;
  *out = nullptr;
  auto* plane = new D3DPlane;
  const RECT r = source ? *source : RECT{0, 0, LONG(tex->width), LONG(tex->height)};
  const float w = float(r.right - r.left), h = float(r.bottom - r.top);
  const float tw = float(std::max(1u, tex->width)), th = float(std::max(1u, tex->height));
  // Strip order: top left, top right, bottom left, bottom right. Direct3D 9 puts pixel centres on
  // whole coordinates, so the half-pixel shift lines texels up with pixels. A source from 64 to
  // 128 in a 256 wide texture gives u from 0.25 to 0.5.
  const Vertex1 v[4] = {{-0.5f, -0.5f, 0, 1, 0xFFFFFFFF, float(r.left) / tw, float(r.top) / th},
                        {w - 0.5f, -0.5f, 0, 1, 0xFFFFFFFF, float(r.right) / tw, float(r.top) / th},
                        {-0.5f, h - 0.5f, 0, 1, 0xFFFFFFFF, float(r.left) / tw, float(r.bottom) / th},
                        {w - 0.5f, h - 0.5f, 0, 1, 0xFFFFFFFF, float(r.right) / tw, float(r.bottom) / th}};
  const HRESULT hr = plane->CreateVB(D3DPT_TRIANGLESTRIP, FVF_ONE_SET, v, 4, 0, D3DPOOL_DEFAULT);
  tex->AddRef();
  plane->texture = tex;
  plane->flags |= FLAG_FROM_TEXTURE;
  *out = plane;
  return hr;
}

HRESULT D3DPlane::CreateSurfaces(uint32_t w, uint32_t h, D3DFORMAT format, D3DPOOL p, const char16_t* message_name)
{
  IDirect3DDevice9Ex* dev = d3d_device();
  if (!dev) return E_FAIL;
  release_surfaces();
  HRESULT hr = dev->CreateOffscreenPlainSurface(w, h, format, p, &surface, nullptr);
  // A default-pool surface gets a system-memory twin of the same size and format, because
  // UpdateSurface copies from system memory to the default pool. If the twin fails, both are
  // released.
  if (SUCCEEDED(hr) && p == D3DPOOL_DEFAULT)
    hr = dev->CreateOffscreenPlainSurface(w, h, format, D3DPOOL_SYSTEMMEM, &surface_twin, nullptr);
  if (FAILED(hr)) {
    release_surfaces();
    log_resource_error(hr, message_name ? message_name : u"(NILL)");
    return hr;
  }
  flags |= FLAG_SURFACES;
  width = int32_t(w);
  height = int32_t(h);
  pool = p;
  return S_OK;
}

// A surface that already exists is reused with its size and format, and the requested format and
// pool then have no effect. Any failure after the file was read releases the surfaces, including
// ones from an earlier load.
HRESULT D3DPlane::LoadSurface(const char16_t* path, D3DFORMAT format, D3DPOOL p)
{
  IDirect3DDevice9Ex* dev = d3d_device();
  if (!dev) return E_FAIL;
  const char16_t* shown = path ? path : u"(NILL)";
  size_t size = 0;
  loaded_block file = read_data_file(path ? path : u"", &size);
  if (!file) return E_FAIL;
  HRESULT hr = S_OK;
  if (!surface) {
    D3DXIMAGE_INFO info{};
    hr = D3DXGetImageInfoFromFileInMemory(file.data(), uint32_t(size), &info);
    D3DFORMAT f = format ? format : info.Format;
    while (SUCCEEDED(hr) &&
           FAILED(g_d3d_app->direct3d->CheckDeviceFormat(
               g_d3d_app->adapter, D3DDEVTYPE_HAL, g_d3d_app->present.BackBufferFormat, 0, D3DRTYPE_SURFACE, f))) {
      // Ends the fallback chain. A refused A8R8G8B8 tries A4R4G4B4, then X8R8G8B8, then R5G6B5;
      // when that is refused too, the error ends the loop.
      if (f == D3DFMT_R5G6B5)
        hr = D3DERR_NOTAVAILABLE;
      else if (f == D3DFMT_A8R8G8B8)
        f = D3DFMT_A4R4G4B4;
      else if (f == D3DFMT_X8R8G8B8)
        f = D3DFMT_R5G6B5;
      else
        f = D3DFMT_X8R8G8B8;
    }
    if (SUCCEEDED(hr))
      hr = CreateSurfaces(info.Width, info.Height, f, p == D3DPOOL_MANAGED ? D3DPOOL_DEFAULT : p, path);
  }
  if (SUCCEEDED(hr)) {
    // The picture is decoded into the twin when there is one and then copied to the surface used
    // by the device.
    IDirect3DSurface9* target = surface_twin ? surface_twin : surface;
    hr = D3DXLoadSurfaceFromFileInMemory(target, palette, nullptr, file.data(), uint32_t(size), nullptr,
                                         D3DX_FILTER_NONE, 0, nullptr);
    if (SUCCEEDED(hr) && surface_twin) hr = dev->UpdateSurface(surface_twin, nullptr, surface, nullptr);
  }
  if (FAILED(hr)) {
    release_surfaces();
    log_resource_error(hr, shown);
    return hr;
  }
  if (!name && path) D3DResource::SetName(file_name_part(path));
  return S_OK;
}

// Covers the picture and leaves out the texture's padding: 100 pixels of content in a 128 wide
// texture end at u = 0.78125. Mirroring swaps the left and right u and leaves the positions alone.
// The lower limit of 1 prevents a division by zero.
HRESULT D3DPlane::make_texture_quad(uint32_t cw, uint32_t ch, uint32_t tw, uint32_t th, bool mirrored)
{
  float u0 = 0.0f, u1 = float(cw) / float(std::max(1u, tw));
  if (mirrored) std::swap(u0, u1);
  const float vb = float(ch) / float(std::max(1u, th));
  const float w = float(cw), h = float(ch);
  const Vertex1 v[4] = {{-0.5f, -0.5f, 0, 1, 0xFFFFFFFF, u0, 0},
                        {w - 0.5f, -0.5f, 0, 1, 0xFFFFFFFF, u1, 0},
                        {-0.5f, h - 0.5f, 0, 1, 0xFFFFFFFF, u0, vb},
                        {w - 0.5f, h - 0.5f, 0, 1, 0xFFFFFFFF, u1, vb}};
  return CreateVB(D3DPT_TRIANGLESTRIP, FVF_ONE_SET, v, 4, 0, D3DPOOL_SYSTEMMEM);
}

HRESULT D3DPlane::LoadTexture(const char16_t* path, uint32_t fl, uint32_t usage, D3DFORMAT format, D3DPOOL p)
{
  // The old picture goes first, so a failed load leaves the plane without texture and vertices.
  release_texture();
  ReleaseVB();
  HRESULT hr = D3DTexture::GetByPath(&texture, path, fl, usage, format, p);
  if (FAILED(hr)) {
    log_resource_error(hr, path ? path : u"(NILL)");
    return hr;
  }
  if (!name && path) D3DResource::SetName(file_name_part(path));
  const bool mirrored = (fl & FLAG_MIRRORED) != 0;
  // Remembered in the plane because CreateTexture reads the flag when it builds its own quad.
  flags = mirrored ? (flags | FLAG_MIRRORED) : (flags & ~FLAG_MIRRORED);
  hr = make_texture_quad(texture->content_width, texture->content_height, texture->width, texture->height, mirrored);
  if (SUCCEEDED(hr)) {
    width = int32_t(texture->content_width);
    height = int32_t(texture->content_height);
    pool = p;
  }
  return hr;
}

HRESULT D3DPlane::CreateTexture(uint32_t w, uint32_t h, uint32_t usage, D3DFORMAT format, bool take_size)
{
  release_texture();
  ReleaseVB();
  HRESULT hr = D3DTexture::CreateNew(w, h, &texture, usage, format, D3DPOOL_DEFAULT);
  if (SUCCEEDED(hr)) {
    hr = make_texture_quad(w, h, texture->width, texture->height, (flags & FLAG_MIRRORED) != 0);
    flags |= FLAG_CREATED_TEXTURE;
  }
  if (FAILED(hr)) {
    log_hresult("D3DPlane::CreateTexture", hr);
    return hr;
  }
  // Without take_size the plane keeps its previous width, height and pool, although the quad is
  // already built for the new texture.
  if (take_size) {
    width = int32_t(texture->content_width);
    height = int32_t(texture->content_height);
    pool = D3DPOOL_DEFAULT;
  }
  return hr;
}

// Releases the old buffer before checking the arguments, so a refused call leaves nothing to draw.
// For the same reason vertices must not point into vertex_copy, which is cleared here.
HRESULT D3DPlane::CreateVB(D3DPRIMITIVETYPE type, uint32_t new_fvf, const void* vertices, uint32_t count,
                           uint32_t usage, D3DPOOL p)
{
  ReleaseVB();
  uint32_t stride = 0;
  if (new_fvf == FVF_ONE_SET)
    stride = 28;
  else if (new_fvf == FVF_TWO_SETS)
    stride = 36;
  else {
    debug_log("%s: invalid fvf format.", "D3DPlane::CreateVB");
    return E_INVALIDARG;
  }
  if (!vertices || count == 0) return E_INVALIDARG;
  IDirect3DDevice9Ex* dev = d3d_device();
  if (!dev) return E_FAIL;
  vertex_copy.assign(static_cast<const uint8_t*>(vertices),
                     static_cast<const uint8_t*>(vertices) + size_t(count) * stride);
  const HRESULT hr = dev->CreateVertexBuffer(count * stride, usage, new_fvf, p, &vertex_buffer, nullptr);
  if (FAILED(hr)) {
    vertex_copy.clear();
    log_resource_error(hr, display_name());
    return hr;
  }
  flags |= FLAG_VERTEX_BUFFER;
  primitive_type = type;
  fvf = new_fvf;
  vertex_stride = stride;
  vertex_count = count;
  // The new buffer has no contents yet; a full update writes every vertex with the current
  // transform.
  return Update(true);
}

HRESULT D3DPlane::ConvertToTwoTexCoords()
{
  if (!vertex_buffer || (fvf != FVF_ONE_SET && fvf != FVF_TWO_SETS)) return E_FAIL;
  if (fvf == FVF_TWO_SETS) return S_OK;
  // Read before CreateVB releases the buffer, so that the new one gets the same usage and pool.
  D3DVERTEXBUFFER_DESC desc{};
  if (FAILED(vertex_buffer->GetDesc(&desc))) {
    desc.Usage = 0;
    desc.Pool = D3DPOOL_SYSTEMMEM;
  }
  std::vector<uint8_t> two(size_t(vertex_count) * 36);
  for (uint32_t i = 0; i < vertex_count; ++i) {
    std::memcpy(&two[i * 36], &vertex_copy[i * 28], 28);
    // Bytes 20 to 27 are the first coordinate pair; repeating them at 28 makes both sets start out
    // equal.
    std::memcpy(&two[i * 36 + 28], &vertex_copy[i * 28 + 20], 8);
  }
  return CreateVB(primitive_type, FVF_TWO_SETS, two.data(), vertex_count, desc.Usage, desc.Pool);
}

// Rewrites the buffer from vertex_copy and recomputes bounds. A partial update touches just what
// the dirty flags ask for; a full one also restores rhw, colour and texture coordinates from the
// copy.
HRESULT D3DPlane::Update(bool full)
{
  if (!vertex_buffer) return E_FAIL;
  D3DXMATRIX m, t;
  // The origin moves to zero first, so that flips, scaling and rotation pivot on it, and position
  // is added last.
  D3DXMatrixTranslation(&m, -origin[0], -origin[1], 0.0f);
  // A negative scale becomes a half turn, and its size is applied afterwards: with scale -2 and
  // origin 0, x = 10 turns to -10 and ends at -20.
  if (scale[0] < 0.0f) m = m * *D3DXMatrixRotationY(&t, std::numbers::pi_v<float>);
  if (scale[1] < 0.0f) m = m * *D3DXMatrixRotationX(&t, std::numbers::pi_v<float>);
  m = m * *D3DXMatrixScaling(&t, std::fabs(scale[0]), std::fabs(scale[1]), 1.0f);
  m = m * *D3DXMatrixRotationZ(&t, angle);
  m = m * *D3DXMatrixTranslation(&t, position[0], position[1], position[2]);
  // Starts inside out, so the first vertex replaces all four limits.
  bounds[0] = bounds[1] = FLT_MAX;
  bounds[2] = bounds[3] = -FLT_MAX;
  void* locked = nullptr;
  if (FAILED(vertex_buffer->Lock(0, 0, &locked, 0))) {
    log_resource_error(E_FAIL, display_name());
    return E_FAIL;
  }
  const bool centres = (flags & FLAG_PIXEL_CENTRES) != 0;
  for (uint32_t i = 0; i < vertex_count; ++i) {
    const uint8_t* s = &vertex_copy[size_t(i) * vertex_stride];
    auto* d = static_cast<uint8_t*>(locked) + size_t(i) * vertex_stride;
    if (full) std::memcpy(d + 16, s + 16, vertex_stride - 16);
    if (full || (flags & FLAG_TRANSFORM_DIRTY)) {
      float sx, sy;
      std::memcpy(&sx, s, 4);
      std::memcpy(&sy, s + 4, 4);
      // Undoes the half-pixel shift during the transform. At scale 2, a corner at -0.5 becomes 0,
      // stays 0 and returns to -0.5; without this it would land on -1.
      if (centres) {
        sx += 0.5f;
        sy += 0.5f;
      }
      const float x = sx * m._11 + sy * m._21 + m._41, y = sx * m._12 + sy * m._22 + m._42;
      const float z = std::clamp(sx * m._13 + sy * m._23 + m._43, 0.0f, 1.0f);
      const float out[3] = {centres ? x - 0.5f : x, centres ? y - 0.5f : y, z};
      std::memcpy(d, out, 12);
      float rhw;
      std::memcpy(&rhw, s + 12, 4);
      if (full) std::memcpy(d + 12, &rhw, 4);
    }
    if (flags & FLAG_COLOR_DIRTY) std::memcpy(d + 16, &color, 4);
    if (flags & FLAG_ALPHA_DIRTY) {
      D3DCOLOR own;
      std::memcpy(&own, s + 16, 4);
      // Takes the alpha from color and the other channels from the vertex's own colour. This runs
      // after the colour step, so it decides the result when both flags are set.
      const D3DCOLOR c = (color & 0xFF000000u) | (own & 0x00FFFFFFu);
      std::memcpy(d + 16, &c, 4);
    }
    float dx, dy;
    std::memcpy(&dx, d, 4);
    std::memcpy(&dy, d + 4, 4);
    bounds[0] = std::min(bounds[0], dx);
    bounds[1] = std::min(bounds[1], dy);
    bounds[2] = std::max(bounds[2], dx);
    bounds[3] = std::max(bounds[3], dy);
  }
  vertex_buffer->Unlock();
  // Cleared after a successful write; a failed lock returns earlier and leaves the flags set, so
  // the next Draw tries again.
  flags &= ~(FLAG_TRANSFORM_DIRTY | FLAG_COLOR_DIRTY | FLAG_ALPHA_DIRTY);
  return S_OK;
}

HRESULT D3DPlane::Draw(bool set_blend)
{
  IDirect3DDevice9Ex* dev = d3d_device();
  if (!dev || !vertex_buffer || vertex_count < 3) return E_FAIL;
  HRESULT hr = S_OK;
  if (flags & (FLAG_TRANSFORM_DIRTY | FLAG_COLOR_DIRTY | FLAG_ALPHA_DIRTY)) hr = Update(false);
  // Zero leaves the device's current filters in force.
  if (filter) {
    dev->SetSamplerState(0, D3DSAMP_MINFILTER, filter);
    dev->SetSamplerState(0, D3DSAMP_MAGFILTER, filter);
  }
  if (set_blend) {
    dev->SetRenderState(D3DRS_SRCBLEND, src_blend);
    dev->SetRenderState(D3DRS_DESTBLEND, dest_blend);
  }
  if (SUCCEEDED(hr)) hr = dev->SetStreamSource(0, vertex_buffer, 0, vertex_stride);
  if (SUCCEEDED(hr)) hr = dev->SetFVF(fvf);
  if (SUCCEEDED(hr)) {
    hr = dev->SetTexture(0, texture ? texture->texture : nullptr);
    if (FAILED(hr)) log_hresult("D3D_SetTexture", hr);
  }
  if (SUCCEEDED(hr)) {
    // Six vertices of a list make 2 triangles; any other type is counted like a strip, where 4
    // vertices make 2.
    const uint32_t prims = primitive_type == D3DPT_TRIANGLELIST ? vertex_count / 3 : vertex_count - 2;
    hr = dev->DrawPrimitive(primitive_type, 0, prims);
  }
  if (FAILED(hr)) log_resource_error(hr, display_name());
  return hr;
}

// The callback reports success with a nonzero value. Having no callback counts as success.
HRESULT D3DPlane::DrawCallback(const RECT* rects)
{
  if (!draw_callback) return S_OK;
  if (draw_callback(this, rects, callback_value)) return S_OK;
  log_resource_error(E_FAIL, display_name());
  return E_FAIL;
}
