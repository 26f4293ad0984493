/*
 * Creates, shares, draws and restores textures, each a counted record around a Direct3D texture.
 * Constructing a record enters it in a registry; naming it also files it under its upper-cased
 * path, where a later request can find and share it. File loads go through LoadImageFile, then a
 * format check and the reduction settings, and end in D3DX. Backup keeps the pixels in system
 * memory, from which Restore can fill a texture it had to make again. The registry is used under
 * the texture lock, which must be re-enterable by its owner, since Restore calls Fill.
 */
#include "backends/d3d_texture.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "backends/d3d_app.h"
#include "foundation/data_name.h"
#include "foundation/log.h"
#include "shell/settings.h"
#include "platform/d3d9_pixels.h"
#include "platform/d3dx9_tex.h"

// Read while a picture file is turned into a texture, so a change affects later loads; textures
// made by Create have one level.
int texture_mip_levels = 1;
// Values below 1 count as 1.
int texture_reduction_divisor = 1;

namespace {

// by_key allows several records per path, as private loads and loads in another format each add
// their own. Records without a path appear in all alone.
struct registry_t {
  std::unordered_set<D3DTexture*> all;
  std::unordered_multimap<std::u16string, D3DTexture*> by_key;
};

registry_t& registry()
{
  static registry_t r;
  return r;
}

bool has_device() { return d3d_device() != nullptr; }

// A format the adapter takes for a texture: the fallbacks of the loaders.
HRESULT accepted_format(D3DFORMAT* format, D3DRESOURCETYPE type)
{
  IDirect3D9Ex* d3d = g_d3d_app->direct3d;
  while (FAILED(d3d->CheckDeviceFormat(g_d3d_app->adapter, D3DDEVTYPE_HAL, g_d3d_app->present.BackBufferFormat, 0, type,
                                       *format))) {
    // R5G6B5 is the last resort. A refused format outside the named ones tries X8R8G8B8 and then
    // R5G6B5, so the loop is bound to end.
    if (*format == D3DFMT_R5G6B5) return D3DERR_NOTAVAILABLE;
    if (*format == D3DFMT_A8R8G8B8)
      *format = D3DFMT_A4R4G4B4;
    else if (*format == D3DFMT_X8R8G8B8)
      *format = D3DFMT_R5G6B5;
    else
      *format = D3DFMT_X8R8G8B8;
  }
  return S_OK;
}

// Only running out of memory in the default pool is worth a second try; another error would come
// back the same from system memory.
bool retry_in_system_memory(HRESULT hr, D3DPOOL pool)
{
  return pool == D3DPOOL_DEFAULT && (hr == D3DERR_OUTOFVIDEOMEMORY || hr == E_OUTOFMEMORY);
}

uint32_t faces_of(const D3DTexture& t) { return (t.flags & D3DTexture::FLAG_CUBE) ? 6 : 1; }

// Returns the top level of one face with a reference added, which the caller must release. The
// face number is ignored for a flat texture.
IDirect3DSurface9* face_surface(IDirect3DBaseTexture9* tex, uint32_t face)
{
  IDirect3DSurface9* s = nullptr;
  if (tex->GetType() == D3DRTYPE_CUBETEXTURE)
    static_cast<IDirect3DCubeTexture9*>(tex)->GetCubeMapSurface(face, 0, &s);
  else
    static_cast<IDirect3DTexture9*>(tex)->GetSurfaceLevel(0, &s);
  return s;
}

// Copies the top level of each face without scaling, so both textures need the same size and at
// least the given number of faces.
HRESULT copy_faces(IDirect3DBaseTexture9* from, IDirect3DBaseTexture9* to, uint32_t faces)
{
  for (uint32_t f = 0; f < faces; ++f) {
    IDirect3DSurface9* s = face_surface(from, f);
    IDirect3DSurface9* d = face_surface(to, f);
    const HRESULT hr = D3DXLoadSurfaceFromSurface(d, nullptr, nullptr, s, nullptr, nullptr, D3DX_FILTER_NONE, 0);
    s->Release();
    d->Release();
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

// Makes a single-level texture. A cube uses w as its edge and ignores h.
HRESULT make_texture(uint32_t w, uint32_t h, bool cube, uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                     IDirect3DBaseTexture9** out)
{
  IDirect3DDevice9Ex* dev = d3d_device();
  if (cube) {
    IDirect3DCubeTexture9* c = nullptr;
    const HRESULT hr = dev->CreateCubeTexture(w, 1, usage, format, pool, &c, nullptr);
    *out = c;
    return hr;
  }
  IDirect3DTexture9* t = nullptr;
  // D3DX may adjust the size to what the device supports, so callers that need the real size read
  // it from the level description.
  const HRESULT hr = D3DXCreateTexture(dev, w, h, 1, usage, format, pool, &t);
  *out = t;
  return hr;
}

// A picture file to be drawn into a texture with its top left at (x, y).
struct placed_image {
  image_record img;
  size_t size = 0;
  RECT rect{};
};

// Takes the size from the file's own header: a 32 by 16 picture at (10, 20) gets the rectangle 10,
// 20, 42, 36.
HRESULT read_placed_image(const char16_t* file, int x, int y, placed_image& out)
{
  out.img = LoadImageFile(file, settings::EnableImageCache != 0 && !image_cache_bypass, &out.size);
  if (!out.img.data()) return E_FAIL;
  D3DXIMAGE_INFO info{};
  const HRESULT hr = D3DXGetImageInfoFromFileInMemory(out.img.data(), uint32_t(out.size), &info);
  if (FAILED(hr)) return hr;
  out.rect = RECT{x, y, x + LONG(info.Width), y + LONG(info.Height)};
  return S_OK;
}

}  // namespace

// Sets the display name. Null clears it and reports a failure.
HRESULT D3DResource::SetName(const char16_t* text)
{
  if (!text) {
    name.reset();
    return E_OUTOFMEMORY;
  }
  name = std::make_unique<std::u16string>(text);
  return S_OK;
}

D3DTexture::D3DTexture()
{
  texture_lock_guard lock(texture_lock());
  registry().all.insert(this);
}

D3DTexture::~D3DTexture()
{
  texture_lock_guard lock(texture_lock());
  release_texture();
  d3d_release(backup);
  registry_t& r = registry();
  // The key can outlive its map entry when clear_path_map has run; the search then finds nothing
  // and only the entry in all is removed.
  if (!key.empty()) {
    auto range = r.by_key.equal_range(key);
    for (auto it = range.first; it != range.second; ++it)
      if (it->second == this) {
        // Other records may share this key, so the one matching entry is erased, not the whole
        // key.
        r.by_key.erase(it);
        break;
      }
  }
  r.all.erase(this);
}

int32_t D3DTexture::Release()
{
  const int32_t n = --refs;
  if (n == 0) delete this;
  return n;
}

void D3DTexture::release_texture() { d3d_release(texture); }

std::vector<D3DTexture*> D3DTexture::all()
{
  texture_lock_guard lock(texture_lock());
  return {registry().all.begin(), registry().all.end()};
}

// The records stay alive and keep their keys but can no longer be found, so the next request for a
// path loads it anew. Naming a record with the same path again does not file it again.
void D3DTexture::clear_path_map()
{
  texture_lock_guard lock(texture_lock());
  registry().by_key.clear();
}

// Gives back the first match without adding a reference; a caller that keeps it must call AddRef.
// A zero format accepts any.
D3DTexture* D3DTexture::Find(const char16_t* path, bool skip_private, D3DFORMAT format)
{
  texture_lock_guard lock(texture_lock());
  const std::u16string key = upper_data_name(path ? path : u"");
  auto range = registry().by_key.equal_range(key);
  for (auto it = range.first; it != range.second; ++it) {
    D3DTexture* t = it->second;
    if (skip_private && (t->flags & FLAG_PRIVATE)) continue;
    // Compares the format the texture was built with. One requested as A8R8G8B8 that fell back to
    // A4R4G4B4 does not match a second request for A8R8G8B8.
    if (format && t->format != format) continue;
    return t;
  }
  return nullptr;
}

// Keeps the path as written and files the record under the upper-cased form. An empty path
// succeeds but leaves the record unfiled; null does the same and returns false.
bool D3DTexture::SetName(const char16_t* new_path)
{
  texture_lock_guard lock(texture_lock());
  path = new_path ? std::make_unique<std::u16string>(new_path) : nullptr;
  const std::u16string new_key = (new_path && *new_path) ? upper_data_name(new_path) : std::u16string();
  // An unchanged key is left alone, which avoids a second entry for the same record.
  if (new_key != key) {
    registry_t& r = registry();
    auto range = r.by_key.equal_range(key);
    for (auto it = range.first; it != range.second; ++it)
      if (it->second == this) {
        r.by_key.erase(it);
        break;
      }
    key = new_key;
    if (!key.empty()) r.by_key.emplace(key, this);
  }
  return path != nullptr;
}

// Reads the file (through the image cache when it is on) and names the new
// record after its path before `create` builds it.
template <class Build>
HRESULT D3DTexture::load_by_path(const char16_t* path, D3DTexture** out, Build create)
{
  // Starts with one reference, so Release on the early exits deletes the record, and on success
  // that reference passes to the caller.
  auto* t = new D3DTexture;
  size_t size = 0;
  image_record img = LoadImageFile(path, settings::EnableImageCache != 0 && !image_cache_bypass, &size);
  if (!img.data()) {
    log_resource_error(E_FAIL, path ? path : u"(NILL)");
    t->Release();
    return E_FAIL;
  }
  t->release_texture();
  if (!t->SetName(path)) {
    log_resource_error(E_OUTOFMEMORY, path ? path : u"(NILL)");
    t->Release();
    return E_OUTOFMEMORY;
  }
  // The build result decides just whether a display name is set. The record is handed out with
  // S_OK either way, so a caller may receive one without a Direct3D texture.
  if (SUCCEEDED(create(*t, img.data(), uint32_t(size))) && !t->name) t->D3DResource::SetName(file_name_part(path));
  *out = t;
  return S_OK;
}

HRESULT D3DTexture::GetByPath(D3DTexture** out, const char16_t* path, uint32_t flags, uint32_t usage, D3DFORMAT format,
                              D3DPOOL pool)
{
  if (out) *out = nullptr;
  if (!out || !has_device()) return E_FAIL;
  // Bit 0 of flags asks for a separate copy; otherwise a shared record of the same path and format
  // is reused, with a reference added for the caller.
  if (!(flags & 1)) {
    if (D3DTexture* found = Find(path, true, format)) {
      found->AddRef();
      *out = found;
      return S_OK;
    }
  }
  return load_by_path(path, out, [&](D3DTexture& t, const void* data, uint32_t size) {
    return t.CreateFromMemory(data, size, usage, format, pool, path);
  });
}

HRESULT D3DTexture::GetCubeByPath(const char16_t* path, D3DTexture** out)
{
  if (out) *out = nullptr;
  if (!out || !has_device()) return E_FAIL;
  if (D3DTexture* found = Find(path, true, 0)) {
    found->AddRef();
    *out = found;
    return S_OK;
  }
  return load_by_path(
      path, out, [](D3DTexture& t, const void* data, uint32_t size) { return t.CreateCubeFromMemory(data, size); });
}

HRESULT D3DTexture::CreateNew(uint32_t width, uint32_t height, D3DTexture** out, uint32_t usage, D3DFORMAT format,
                              D3DPOOL pool)
{
  if (out) *out = nullptr;
  if (!out || !has_device()) return E_FAIL;
  auto* t = new D3DTexture;
  const HRESULT hr = t->Create(width, height, usage, format, pool);
  if (FAILED(hr)) {
    t->Release();
    return hr;
  }
  *out = t;
  return hr;
}

// The record gets no path, so Find cannot return it to anyone else.
HRESULT D3DTexture::LoadFromMemory(const void* data, uint32_t size, D3DTexture** out, D3DFORMAT format)
{
  if (out) *out = nullptr;
  if (!out || !has_device()) return E_FAIL;
  auto* t = new D3DTexture;
  const HRESULT hr = t->CreateFromMemory(data, size, 0, format, D3DPOOL_DEFAULT, nullptr);
  if (FAILED(hr)) {
    t->Release();
    return hr;
  }
  *out = t;
  return hr;
}

// Makes an empty flat texture, replacing the current one. The old texture is released first, so a
// failure leaves the record without any.
HRESULT D3DTexture::Create(uint32_t w, uint32_t h, uint32_t use, D3DFORMAT fmt, D3DPOOL p)
{
  if (!has_device()) return E_FAIL;
  release_texture();
  // Assigned, not added, which also drops a cube flag left from earlier use. The private mark
  // keeps the record out of shared lookups.
  flags = FLAG_PRIVATE;
  if (fmt == D3DFMT_UNKNOWN) fmt = g_d3d_app->present.BackBufferFormat;
  // An Ex device has no managed pool, so the default pool stands in for it.
  if (p == D3DPOOL_MANAGED) p = D3DPOOL_DEFAULT;
  IDirect3DBaseTexture9* tex = nullptr;
  HRESULT hr = make_texture(w, h, false, use, fmt, p, &tex);
  if (retry_in_system_memory(hr, p)) {
    p = D3DPOOL_SYSTEMMEM;
    hr = make_texture(w, h, false, use, fmt, p, &tex);
  }
  if (FAILED(hr)) {
    log_hresult("D3DTexture::Create", hr);
    return hr;
  }
  texture = tex;
  // The real size can exceed the request: 100 asked may become 128. width then holds 128 while
  // content_width stays 100, and DrawRect without a source uses the content size.
  const D3DSURFACE_DESC& d = tex->level_desc(0);
  width = d.Width;
  height = d.Height;
  content_width = image_width = w;
  content_height = image_height = h;
  usage = use;
  format = fmt;
  // Stores the pool that worked, so Restore makes the texture in the same place.
  pool = p;
  return S_OK;
}

// Builds a texture from a picture file in memory. The fields are written after D3DX has succeeded,
// so a failure leaves the record's earlier description intact.
HRESULT D3DTexture::CreateFromMemory(const void* data, uint32_t size, uint32_t use, D3DFORMAT fmt, D3DPOOL p,
                                     const char16_t* message_path)
{
  if (!has_device()) return E_FAIL;
  const char16_t* shown = message_path ? message_path : u"(NILL)";
  D3DXIMAGE_INFO info{};
  HRESULT hr = D3DXGetImageInfoFromFileInMemory(data, size, &info);
  if (FAILED(hr)) {
    log_resource_error(hr, shown);
    return hr;
  }
  if (fmt == D3DFMT_UNKNOWN) fmt = info.Format;
  hr = accepted_format(&fmt, D3DRTYPE_TEXTURE);
  if (FAILED(hr)) {
    log_resource_error(hr, shown);
    return hr;
  }
  const uint32_t divisor = uint32_t(std::max(1, texture_reduction_divisor));
  // With a divisor of 4, 1024 by 512 becomes 256 by 128. The lower limit of 1 keeps thin pictures
  // from reaching zero.
  const uint32_t w = std::max(1u, info.Width / divisor), h = std::max(1u, info.Height / divisor);
  // Unreduced pictures are copied texel by texel; reduced ones need a filter to be scaled.
  const uint32_t filter = divisor < 2 ? D3DX_FILTER_NONE : D3DX_FILTER_LINEAR;
  if (p == D3DPOOL_MANAGED) p = D3DPOOL_DEFAULT;
  IDirect3DTexture9* tex = nullptr;
  const uint32_t levels = uint32_t(texture_mip_levels);
  hr = D3DXCreateTextureFromFileInMemoryEx(d3d_device(), data, size, w, h, levels, use, fmt, p, filter, D3DX_DEFAULT, 0,
                                           nullptr, nullptr, &tex);
  if (retry_in_system_memory(hr, p)) {
    p = D3DPOOL_SYSTEMMEM;
    hr = D3DXCreateTextureFromFileInMemoryEx(d3d_device(), data, size, w, h, levels, use, fmt, p, filter, D3DX_DEFAULT,
                                             0, nullptr, nullptr, &tex);
  }
  if (FAILED(hr)) {
    log_resource_error(hr, shown);
    return hr;
  }
  texture = tex;
  const D3DSURFACE_DESC& d = tex->level_desc(0);
  width = d.Width;
  height = d.Height;
  // The part of the texture holding the picture: 100 pixels in a 128 wide texture give 100, while
  // 1024 reduced to 256 gives 256. image_width keeps the file's size, and Draw uses the ratio to
  // convert source rectangles.
  content_width = std::min(width, info.Width);
  content_height = std::min(height, info.Height);
  image_width = info.Width;
  image_height = info.Height;
  usage = use;
  format = fmt;
  pool = p;
  load_filter = filter;
  return S_OK;
}

HRESULT D3DTexture::CreateCubeFromMemory(const void* data, uint32_t size)
{
  if (!has_device()) return E_FAIL;
  D3DXIMAGE_INFO info{};
  HRESULT hr = D3DXGetImageInfoFromFileInMemory(data, size, &info);
  D3DFORMAT fmt = info.Format;
  if (SUCCEEDED(hr)) hr = accepted_format(&fmt, D3DRTYPE_CUBETEXTURE);
  IDirect3DCubeTexture9* tex = nullptr;
  D3DPOOL p = D3DPOOL_DEFAULT;
  const uint32_t divisor = uint32_t(std::max(1, texture_reduction_divisor));
  // The faces are square, so the width alone sets the edge.
  const uint32_t edge = std::max(1u, info.Width / divisor);
  const uint32_t filter = divisor < 2 ? D3DX_FILTER_NONE : D3DX_FILTER_LINEAR;
  if (SUCCEEDED(hr)) {
    hr = D3DXCreateCubeTextureFromFileInMemoryEx(d3d_device(), data, size, edge, uint32_t(texture_mip_levels), 0, fmt,
                                                 p, filter, D3DX_DEFAULT, 0, nullptr, nullptr, &tex);
    if (retry_in_system_memory(hr, p)) {
      p = D3DPOOL_SYSTEMMEM;
      hr = D3DXCreateCubeTextureFromFileInMemoryEx(d3d_device(), data, size, edge, uint32_t(texture_mip_levels), 0, fmt,
                                                   p, filter, D3DX_DEFAULT, 0, nullptr, nullptr, &tex);
    }
  }
  if (FAILED(hr)) {
    log_hresult("D3DTexture::CreateCubeTex(memory)", hr);
    return hr;
  }
  texture = tex;
  // From here on faces_of answers 6, so Fill, Backup and Restore handle all the faces.
  flags |= FLAG_CUBE;
  width = height = tex->level_desc(0).Width;
  content_width = content_height = std::min(width, info.Width);
  image_width = info.Width;
  image_height = info.Height;
  usage = 0;
  format = fmt;
  pool = p;
  load_filter = filter;
  return S_OK;
}

// Draws a picture file into the top level of the first face, without scaling. A null dest means
// the whole surface; lower levels are not rebuilt.
HRESULT D3DTexture::Load(const void* data, uint32_t size, const RECT* dest)
{
  texture_lock_guard lock(texture_lock());
  if (!texture) return E_FAIL;
  IDirect3DSurface9* s = face_surface(texture, 0);
  const HRESULT hr =
      D3DXLoadSurfaceFromFileInMemory(s, nullptr, dest, data, size, nullptr, D3DX_FILTER_NONE, 0, nullptr);
  s->Release();
  if (FAILED(hr)) log_hresult("D3DTexture::Load", hr);
  return hr;
}

HRESULT D3DTexture::LoadAt(const char16_t* file, int x, int y)
{
  placed_image placed;
  const HRESULT hr = read_placed_image(file, x, y, placed);
  if (FAILED(hr)) return hr;
  return Load(placed.img.data(), uint32_t(placed.size), &placed.rect);
}

// Stores the picture and its place in pieces instead of drawing it. The file is read before the
// lock is taken, so other threads do not wait for the disk.
HRESULT D3DTexture::QueueLoadAt(const char16_t* file, int x, int y)
{
  placed_image placed;
  const HRESULT hr = read_placed_image(file, x, y, placed);
  if (FAILED(hr)) return hr;
  texture_lock_guard lock(texture_lock());
  image_piece piece;
  // Moves just the image part of the piece; the rectangle is filled in separately. The data
  // belongs to the piece from here on.
  static_cast<image_record&>(piece) = std::move(placed.img);
  piece.rect = placed.rect;
  pieces.push_back(std::move(piece));
  return S_OK;
}

HRESULT D3DTexture::Backup()
{
  texture_lock_guard lock(texture_lock());
  if (!texture) return E_FAIL;
  HRESULT hr = S_OK;
  // Made once at the texture's real size and reused by later calls, which overwrite its pixels.
  if (!backup) hr = make_texture(width, height, (flags & FLAG_CUBE) != 0, 0, format, D3DPOOL_SYSTEMMEM, &backup);
  if (SUCCEEDED(hr)) hr = copy_faces(texture, backup, faces_of(*this));
  if (FAILED(hr)) log_resource_error(hr, display_name());
  return hr;
}

// Makes the device texture again from the recorded size, usage, format and pool if it is gone,
// then refills it. Without a backup it becomes opaque black.
HRESULT D3DTexture::Restore()
{
  texture_lock_guard lock(texture_lock());
  HRESULT hr = S_OK;
  if (!texture) hr = make_texture(width, height, (flags & FLAG_CUBE) != 0, usage, format, pool, &texture);
  if (SUCCEEDED(hr)) hr = backup ? copy_faces(backup, texture, faces_of(*this)) : Fill(nullptr, 0xFF000000);
  if (FAILED(hr)) log_resource_error(hr, display_name());
  return hr;
}

HRESULT D3DTexture::Fill(const RECT* rect, D3DCOLOR color)
{
  texture_lock_guard lock(texture_lock());
  if (!texture || !has_device()) return E_FAIL;
  RECT r = rect ? *rect : RECT{0, 0, LONG(width), LONG(height)};
  // Clipped to the texture, as ColorFill takes no area outside the surface: a left edge of -5
  // becomes 0.
  r.left = std::max<LONG>(r.left, 0);
  r.top = std::max<LONG>(r.top, 0);
  r.right = std::min<LONG>(r.right, LONG(width));
  r.bottom = std::min<LONG>(r.bottom, LONG(height));
  HRESULT hr = S_OK;
  for (uint32_t f = 0; f < faces_of(*this) && SUCCEEDED(hr); ++f) {
    IDirect3DSurface9* s = face_surface(texture, f);
    hr = d3d_device()->ColorFill(s, &r, color);
    s->Release();
  }
  if (FAILED(hr)) log_resource_error(hr, display_name());
  return hr;
}

// Draws four vertices as a strip of two triangles. A null tex draws untextured, and blending and
// filters stay as the caller set them.
HRESULT D3DTexture::DrawQuad(D3DTexture* tex, uint32_t fvf, const void* vertices, uint32_t stride)
{
  IDirect3DDevice9Ex* dev = d3d_device();
  if (!dev) return E_FAIL;
  HRESULT hr = dev->SetTexture(0, tex ? tex->texture : nullptr);
  if (FAILED(hr)) {
    log_hresult("D3D_SetTexture", hr);
    return hr;
  }
  hr = dev->SetFVF(fvf);
  // This call leaves stream 0 unset, so code drawing from a vertex buffer afterwards must bind it
  // again, as D3DPlane::Draw does.
  if (SUCCEEDED(hr)) hr = dev->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, vertices, stride);
  if (FAILED(hr)) log_resource_error(hr, tex ? tex->display_name() : u"no name");
  return hr;
}

// d and s hold left, top, right and bottom. s is in pixels of the original picture, and without it
// the whole texture is shown.
HRESULT D3DTexture::Draw(const float* d, const float* s, D3DCOLOR color, float angle)
{
  IDirect3DDevice9Ex* dev = d3d_device();
  if (!dev || !d) return E_FAIL;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  if (s && width && height) {
    float sx[2] = {s[0], s[2]}, sy[2] = {s[1], s[3]};
    // Converts picture pixels to texture pixels for reduced pictures: x = 512 of 1024, stored as
    // 256, becomes 128 and then u = 0.5.
    if (content_width != image_width && image_width)
      for (float& x : sx) x = x * float(content_width) / float(image_width);
    if (content_height != image_height && image_height)
      for (float& y : sy) y = y * float(content_height) / float(image_height);
    u0 = sx[0] / float(width);
    u1 = sx[1] / float(width);
    v0 = sy[0] / float(height);
    v1 = sy[1] / float(height);
  }
  // The field order has to match the vertex format passed to DrawQuad below. The half-pixel shift
  // lines texels up with pixels.
  struct V {
    float x, y, z, rhw;
    D3DCOLOR c;
    float u, v;
  } q[4] = {{d[0] - 0.5f, d[1] - 0.5f, d3d_2d_depth, 1.0f, color, u0, v0},
            {d[2] - 0.5f, d[1] - 0.5f, d3d_2d_depth, 1.0f, color, u1, v0},
            {d[0] - 0.5f, d[3] - 0.5f, d3d_2d_depth, 1.0f, color, u0, v1},
            {d[2] - 0.5f, d[3] - 0.5f, d3d_2d_depth, 1.0f, color, u1, v1}};
  // Turns the corners about the centre of d, in radians. As y points down, positive angles turn
  // clockwise: (10, 0) from the centre goes to (0, 10) after a quarter turn.
  if (angle != 0.0f) {
    const float cx = (d[0] + d[2]) / 2.0f, cy = (d[1] + d[3]) / 2.0f;
    const float c = std::cos(angle), sn = std::sin(angle);
    for (V& v : q) {
      const float x = v.x - cx, y = v.y - cy;
      v.x = x * c - y * sn + cx;
      v.y = x * sn + y * c + cy;
    }
  }
  const HRESULT hr = dev->SetTexture(0, texture);
  if (FAILED(hr)) {
    log_hresult("D3D_SetTexture", hr);
    return hr;
  }
  return DrawQuad(this, D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1, q, sizeof(V));
}

HRESULT D3DTexture::DrawRect(const RECT* dest, const RECT* src, D3DCOLOR color, float angle)
{
  if (!dest) return E_FAIL;
  const float d[4] = {float(dest->left), float(dest->top), float(dest->right), float(dest->bottom)};
  const float s[4] = {src ? float(src->left) : 0.0f, src ? float(src->top) : 0.0f,
                      src ? float(src->right) : float(content_width), src ? float(src->bottom) : float(content_height)};
  return Draw(d, s, color, angle);
}

// Null switches back to the back buffer. A cube texture is refused, as is a record without a
// Direct3D texture.
HRESULT D3D_SetRenderTarget(D3DTexture* texture)
{
  if (!d3d_device()) return E_FAIL;
  IDirect3DDevice9Ex* dev = g_d3d_app->device;
  IDirect3DSurface9* s = nullptr;
  HRESULT hr;
  if (texture) {
    hr = texture->texture && texture->texture->GetType() == D3DRTYPE_TEXTURE
             ? static_cast<IDirect3DTexture9*>(texture->texture)->GetSurfaceLevel(0, &s)
             : E_FAIL;
  } else {
    hr = dev->GetBackBuffer(0, 0, 0, &s);
  }
  if (SUCCEEDED(hr)) hr = dev->SetRenderTarget(0, s);
  // Setting a render target resets the device's viewport to the full target, so the stored copy is
  // read again.
  dev->GetViewport(&g_d3d_app->viewport);
  // The device holds its own reference to the target, so the one fetched here can go.
  d3d_release(s);
  if (FAILED(hr)) log_hresult("D3D_SetRenderTarget", hr);
  return hr;
}
