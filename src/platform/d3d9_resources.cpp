// Textures, surfaces and buffers of the GL device, and their pixel stores.
#include <algorithm>
#include <cstring>

#include "platform/d3d9_impl.h"
#include "platform/d3d9_pixels.h"

// Gives the GL storage for a format, the layout its rows have when handed to GL, and the swizzle
// that makes sampling return the same channels as d3d_decode_pixel. Depth formats, like others
// without a case, return false and leave *out unwritten.
bool gl_format_of(D3DFORMAT format, GlFormat* out)
{
  GlFormat f;
  f.upload = format;
  switch (format) {
    case D3DFMT_A8R8G8B8:
      f = {GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE, {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA}, format};
      break;
    case D3DFMT_X8R8G8B8:
      f = {GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE, {GL_RED, GL_GREEN, GL_BLUE, GL_ONE}, format};
      break;
    case D3DFMT_A8B8G8R8:
      f = {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA}, format};
      break;
    case D3DFMT_X8B8G8R8:
      f = {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, {GL_RED, GL_GREEN, GL_BLUE, GL_ONE}, format};
      break;
    case D3DFMT_A4R4G4B4:
      // The _REV types put the first component in the lowest bits, so with GL_BGRA blue is at the
      // bottom and alpha at the top: 0xF00F is opaque blue, just as d3d_decode_pixel reads it.
      f = {GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA}, format};
      break;
    case D3DFMT_X4R4G4B4:
      f = {GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, {GL_RED, GL_GREEN, GL_BLUE, GL_ONE}, format};
      break;
    case D3DFMT_R5G6B5:
      f = {GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, {GL_RED, GL_GREEN, GL_BLUE, GL_ONE}, format};
      break;
    case D3DFMT_A1R5G5B5:
      f = {GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA}, format};
      break;
    case D3DFMT_X1R5G5B5:
      f = {GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, {GL_RED, GL_GREEN, GL_BLUE, GL_ONE}, format};
      break;
    case D3DFMT_A8:
      // The single channel is stored as red and routed to alpha when sampled, with colour reading
      // 0.
      f = {GL_R8, GL_RED, GL_UNSIGNED_BYTE, {GL_ZERO, GL_ZERO, GL_ZERO, GL_RED}, format};
      break;
    case D3DFMT_L8:
      f = {GL_R8, GL_RED, GL_UNSIGNED_BYTE, {GL_RED, GL_RED, GL_RED, GL_ONE}, format};
      break;
    case D3DFMT_A8L8:
      f = {GL_RG8, GL_RG, GL_UNSIGNED_BYTE, {GL_RED, GL_RED, GL_RED, GL_GREEN}, format};
      break;
    case D3DFMT_A4L4:
      // The two nibbles are widened to a byte each before upload, so `upload` differs from the
      // format itself. Each nibble is multiplied by 17 on the way in (0xA becomes 0xAA) and comes
      // back exactly on the way out.
      f = {GL_RG8, GL_RG, GL_UNSIGNED_BYTE, {GL_RED, GL_RED, GL_RED, GL_GREEN}, D3DFMT_A8L8};
      break;
    case D3DFMT_R16F:
      f = {GL_R16F, GL_RED, GL_HALF_FLOAT, {GL_RED, GL_ONE, GL_ONE, GL_ONE}, format};
      break;
    case D3DFMT_R32F:
      f = {GL_R32F, GL_RED, GL_FLOAT, {GL_RED, GL_ONE, GL_ONE, GL_ONE}, format};
      break;
    default:
      return false;
  }
  // A null `out` is allowed, for callers that only ask whether the format is supported.
  if (out) *out = f;
  return true;
}

uint32_t D3DImageStore::bpp() const { return d3d_pixel_bytes(format); }

// Stores held by GL get no memory here. Widening to size_t before multiplying keeps the size of a
// large image from wrapping in 32 bits.
void store_allocate(D3DImageStore& s)
{
  if (!s.gpu()) s.cpu.assign(size_t(s.width) * s.height * s.bpp(), 0);
}

// Writes a block into a store, copying straight into memory or uploading to the GL level. The
// rectangle is not checked against the store here; lock_store does that before unlock_store comes
// this way.
void store_write(D3DImageStore& s, uint32_t x, uint32_t y, uint32_t w, uint32_t h, const uint8_t* data, size_t pitch)
{
  // An empty block may sit at the very end of the store, where the index below would be out of
  // range.
  if (w == 0 || h == 0) return;
  const uint32_t bpp = s.bpp();
  if (!s.gpu()) {
    for (uint32_t r = 0; r < h; ++r)
      std::memcpy(&s.cpu[(size_t(y + r) * s.width + x) * bpp], data + r * pitch, size_t(w) * bpp);
    return;
  }
  GlFormat f;
  gl_format_of(s.format, &f);
  std::vector<uint8_t> tmp;
  const uint8_t* src = data;
  size_t src_pitch = pitch;
  const uint32_t up_bpp = d3d_pixel_bytes(f.upload);
  // GL is told below that rows follow each other without gaps, so rows with any other pitch are
  // repacked, as are formats GL receives in another layout. A row of 5 A4L4 pixels goes from 5
  // bytes to 10.
  if (f.upload != s.format || pitch != size_t(w) * bpp) {
    tmp.resize(size_t(w) * h * up_bpp);
    d3d_convert_rows(f.upload, tmp.data(), size_t(w) * up_bpp, s.format, data, pitch, w, h);
    src = tmp.data();
    src_pitch = size_t(w) * up_bpp;
  }
  (void)src_pitch;
  // Unit 15 serves for uploads and reads, which leaves the bindings of the lower units alone; unit
  // 0 is made active again afterwards.
  glActiveTexture(GL_TEXTURE0 + 15);
  glBindTexture(s.gl_bind_target, s.gl_tex);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexSubImage2D(s.gl_target, s.level, GLint(x), GLint(y), GLsizei(w), GLsizei(h), f.format, f.type, src);
  glBindTexture(s.gl_bind_target, 0);
  glActiveTexture(GL_TEXTURE0);
}

// Reads a block out of a store in the store's own format, undoing any widening done by
// store_write.
void store_read(const D3DImageStore& s, uint32_t x, uint32_t y, uint32_t w, uint32_t h, uint8_t* data, size_t pitch)
{
  if (w == 0 || h == 0) return;
  const uint32_t bpp = s.bpp();
  if (!s.gpu()) {
    for (uint32_t r = 0; r < h; ++r)
      std::memcpy(data + r * pitch, &s.cpu[(size_t(y + r) * s.width + x) * bpp], size_t(w) * bpp);
    return;
  }
  GlFormat f;
  gl_format_of(s.format, &f);
  const uint32_t up_bpp = d3d_pixel_bytes(f.upload);
  // glGetTexImage returns a whole level and takes no rectangle, so even a one-pixel read costs the
  // full level.
  std::vector<uint8_t> whole(size_t(s.width) * s.height * up_bpp);
  glActiveTexture(GL_TEXTURE0 + 15);
  glBindTexture(s.gl_bind_target, s.gl_tex);
  // With GL's default alignment of 4, a row of 5 one-byte pixels would take 8 bytes and the read
  // would run past the end of `whole`.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(s.gl_target, s.level, f.format, f.type, whole.data());
  glBindTexture(s.gl_bind_target, 0);
  glActiveTexture(GL_TEXTURE0);
  // Cuts the block out of the level: at x 8, y 2 of a 64-wide level with 4-byte pixels it starts
  // at byte (2 * 64 + 8) * 4 = 544.
  d3d_convert_rows(s.format, data, pitch, f.upload, &whole[(size_t(y) * s.width + x) * up_bpp],
                   size_t(s.width) * up_bpp, w, h);
}

// Works on the framebuffer now bound to fb_target. A null store, or one in system memory, detaches
// the colour instead, so that no earlier attachment lingers.
void attach_color(GLenum fb_target, const D3DImageStore* s)
{
  if (s && s->gpu())
    glFramebufferTexture2D(fb_target, GL_COLOR_ATTACHMENT0, s->gl_target, s->gl_tex, s->level);
  else
    glFramebufferTexture2D(fb_target, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
}

// ---- lifetime ---------------------------------------------------------------

uint32_t D3DUnknown::Release()
{
  // The count is kept in a local because refs_ is gone once the object deletes itself.
  const uint32_t n = --refs_;
  if (n == 0) delete this;
  return n;
}

// The device lists its children without this constructor taking a reference on the device; the
// destructor takes the entry out again.
D3DDeviceChild::D3DDeviceChild(IDirect3DDevice9Ex* device) : device_(device)
{
  if (device_) device_->impl().children.insert(this);
}

D3DDeviceChild::~D3DDeviceChild()
{
  if (device_) device_->impl().children.erase(this);
}

HRESULT D3DDeviceChild::GetDevice(IDirect3DDevice9Ex** out)
{
  if (!out || !device_) return D3DERR_INVALIDCALL;
  // The caller receives its own reference and must release it.
  device_->AddRef();
  *out = device_;
  return S_OK;
}

// ---- locking ----------------------------------------------------------------

namespace {

// Opens a store for access by the CPU. A store in memory hands out a pointer into its own pixels;
// one held by GL hands out a temporary copy of the rectangle, which unlock_store sends back. A
// store takes one lock at a time, even for separate rectangles.
HRESULT lock_store(D3DImageStore* s, D3DLOCKED_RECT* locked, const RECT* rect, uint32_t flags)
{
  if (!s || !locked || s->locked) return D3DERR_INVALIDCALL;
  RECT r = rect ? *rect : RECT{0, 0, LONG(s->width), LONG(s->height)};
  // An empty rectangle passes, but a reversed or overhanging one is refused before the store is
  // marked as locked.
  if (r.left < 0 || r.top < 0 || r.right > LONG(s->width) || r.bottom > LONG(s->height) || r.left > r.right ||
      r.top > r.bottom)
    return D3DERR_INVALIDCALL;
  const uint32_t bpp = s->bpp();
  s->locked = true;
  s->lock_readonly = (flags & D3DLOCK_READONLY) != 0;
  s->lock_rect = r;
  if (!s->gpu()) {
    // The pitch here is that of the full image, since the pointer leads into it. The copy made for
    // a GL store has only the rectangle's width as its pitch.
    locked->Pitch = int32_t(s->width * bpp);
    locked->pBits = s->cpu.data() + (size_t(r.top) * s->width + size_t(r.left)) * bpp;
    return S_OK;
  }
  const uint32_t w = uint32_t(r.right - r.left), h = uint32_t(r.bottom - r.top);
  // The extra byte keeps the buffer, and so the returned pointer, from being empty for an empty
  // rectangle.
  s->lock_buf.assign(size_t(w) * h * bpp + 1, 0);
  // A discarding lock saves the slow read and starts from zeros. Unless the lock is also
  // read-only, the whole rectangle is written back, so pixels the caller leaves alone end up zero.
  if (!(flags & D3DLOCK_DISCARD))
    store_read(*s, uint32_t(r.left), uint32_t(r.top), w, h, s->lock_buf.data(), size_t(w) * bpp);
  locked->Pitch = int32_t(w * bpp);
  locked->pBits = s->lock_buf.data();
  return S_OK;
}

// Only a writable lock of a GL store has anything to send; writes to a memory store went directly
// into its pixels. Unlocking a store that is not locked is an error.
HRESULT unlock_store(D3DImageStore* s)
{
  if (!s || !s->locked) return D3DERR_INVALIDCALL;
  s->locked = false;
  if (s->gpu() && !s->lock_readonly) {
    const RECT& r = s->lock_rect;
    const uint32_t w = uint32_t(r.right - r.left), h = uint32_t(r.bottom - r.top);
    store_write(*s, uint32_t(r.left), uint32_t(r.top), w, h, s->lock_buf.data(), size_t(w) * s->bpp());
  }
  s->lock_buf.clear();
  // clear alone would keep the memory, holding a copy of the pixels for each texture once locked.
  s->lock_buf.shrink_to_fit();
  return S_OK;
}

}  // namespace

// ---- textures ---------------------------------------------------------------

IDirect3DBaseTexture9::IDirect3DBaseTexture9(IDirect3DDevice9Ex* device, D3DRESOURCETYPE type, uint32_t w, uint32_t h,
                                             uint32_t levels, uint32_t usage, D3DFORMAT format, D3DPOOL pool)
    : D3DDeviceChild(device), type_(type), levels_(levels), faces_(type == D3DRTYPE_CUBETEXTURE ? 6 : 1)
{
  const bool gpu = pool_in_video_memory(pool);
  const GLenum bind = type == D3DRTYPE_CUBETEXTURE ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
  GlFormat f;
  gl_format_of(format, &f);
  if (gpu) {
    glGenTextures(1, &gl_);
    glActiveTexture(GL_TEXTURE0 + 15);
    glBindTexture(bind, gl_);
    glTexParameteri(bind, GL_TEXTURE_BASE_LEVEL, 0);
    // `levels` must be at least 1 by now. GL then looks for no levels beyond those made here; a
    // texture with gaps in its chain counts as incomplete and cannot be sampled with mipmaps.
    glTexParameteri(bind, GL_TEXTURE_MAX_LEVEL, GLint(levels - 1));
    glTexParameteriv(bind, GL_TEXTURE_SWIZZLE_RGBA, f.swizzle);
  }
  for (uint32_t face = 0; face < faces_; ++face) {
    for (uint32_t l = 0; l < levels; ++l) {
      // Surfaces hold plain pointers to these stores, so each is allocated by itself and stays at
      // its address for the life of the texture.
      auto s = std::make_unique<D3DImageStore>();
      s->format = format;
      // Each side halves per level but stops at 1: level 5 of a 64 x 16 texture is 2 x 1.
      s->width = std::max(1u, w >> l);
      s->height = std::max(1u, h >> l);
      s->pool = pool;
      s->level = GLint(l);
      s->gl_bind_target = bind;
      // The six cube face targets are consecutive values in GL, starting at positive X, so the
      // face number is simply added.
      s->gl_target = bind == GL_TEXTURE_2D ? GL_TEXTURE_2D : GL_TEXTURE_CUBE_MAP_POSITIVE_X + face;
      if (gpu) {
        s->gl_tex = gl_;
        glTexImage2D(s->gl_target, GLint(l), GLint(f.internal), GLsizei(s->width), GLsizei(s->height), 0, f.format,
                     f.type, nullptr);
      }
      store_allocate(*s);
      // The faces of a cube share their sizes, so one description per level serves all of them.
      if (face == 0) {
        D3DSURFACE_DESC d{format, D3DRTYPE_SURFACE, usage, pool, 0, 0, s->width, s->height};
        descs_.push_back(d);
      }
      stores_.push_back(std::move(s));
    }
  }
  if (gpu) {
    glBindTexture(bind, 0);
    glActiveTexture(GL_TEXTURE0);
  }
}

IDirect3DBaseTexture9::~IDirect3DBaseTexture9()
{
  if (device_) {
    D3DDeviceImpl& d = device_->impl();
    // Held draws may still sample this texture, and the frames compared
    // with the shown one name textures by address: one made later where this
    // stood must not pass for it. A texture is made without opening a frame.
    // Draws still gathering under states that name it are sent while it
    // can be sampled.
    d.touch();
    d.frame_opened();
    d.texture_generation.erase(this);
    d.forget_copy_target(this);
    for (auto& t : d.textures)
      if (t == this) t = nullptr;
    // Gives back the bytes of every level and face to the device's count, in the D3D format's size
    // rather than that of the GL storage.
    if (gl_) {
      uint64_t bytes = 0;
      for (auto& s : stores_) bytes += uint64_t(s->width) * s->height * s->bpp();
      d.release_video(bytes);
    }
  }
  // Stands outside the device check, so the GL texture is deleted even when device_ is null.
  if (gl_) glDeleteTextures(1, &gl_);
}

// Stores lie face by face, with the levels of a face together: in a cube of 4 levels, face 2 level
// 1 is at 2 * 4 + 1 = 9. A bad index gives null, which lock_store and unlock_store turn into an
// error.
D3DImageStore* IDirect3DBaseTexture9::store(uint32_t face, uint32_t level) const
{
  if (face >= faces_ || level >= levels_) return nullptr;
  return stores_[face * levels_ + level].get();
}

// Unlike store(), this throws on a level out of range.
const D3DSURFACE_DESC& IDirect3DBaseTexture9::level_desc(uint32_t level) const { return descs_.at(level); }

HRESULT IDirect3DTexture9::GetLevelDesc(uint32_t level, D3DSURFACE_DESC* desc)
{
  if (!desc || level >= levels_) return D3DERR_INVALIDCALL;
  *desc = descs_[level];
  return S_OK;
}

namespace {

// A lock for reading changes nothing a frame drew or will draw: textures
// hold no held-back work, which goes only to the back buffer.
void lock_changes_frame(D3DDeviceImpl& device, const IDirect3DBaseTexture9* texture, uint32_t flags, const RECT* rect,
                        uint32_t level)
{
  // Draws still gathering may target these texels, and a batch outlives
  // the states set between its draws: it is sent before anyone reads them.
  device.touch();
  // A copy the frame holds back must land before anyone reads or writes.
  if (device.holds_copy_into(texture)) device.frame_opened();
  // Told at lock time, before the caller can alter a byte. A read-only lock is never written back,
  // so there is nothing to tell.
  if (!(flags & D3DLOCK_READONLY)) device.content_changing(texture, rect, level);
}

}  // namespace

HRESULT IDirect3DTexture9::GetSurfaceLevel(uint32_t level, IDirect3DSurface9** out)
{
  if (!out || level >= levels_) return D3DERR_INVALIDCALL;
  *out = D3DDeviceImpl::make_surface(device_, descs_[level], this, store(0, level));
  return S_OK;
}

HRESULT IDirect3DTexture9::LockRect(uint32_t level, D3DLOCKED_RECT* locked, const RECT* rect, uint32_t flags)
{
  // Has to come before lock_store, which may read the texels at once and would miss draws or
  // copies still waiting.
  if (device_) lock_changes_frame(device_->impl(), this, flags, rect, level);
  return lock_store(store(0, level), locked, rect, flags);
}

HRESULT IDirect3DTexture9::UnlockRect(uint32_t level) { return unlock_store(store(0, level)); }

HRESULT IDirect3DCubeTexture9::GetLevelDesc(uint32_t level, D3DSURFACE_DESC* desc)
{
  if (!desc || level >= levels_) return D3DERR_INVALIDCALL;
  *desc = descs_[level];
  return S_OK;
}

HRESULT IDirect3DCubeTexture9::GetCubeMapSurface(D3DCUBEMAP_FACES face, uint32_t level, IDirect3DSurface9** out)
{
  if (!out || face >= 6 || level >= levels_) return D3DERR_INVALIDCALL;
  *out = D3DDeviceImpl::make_surface(device_, descs_[level], this, store(face, level));
  return S_OK;
}

HRESULT IDirect3DCubeTexture9::LockRect(D3DCUBEMAP_FACES face, uint32_t level, D3DLOCKED_RECT* locked, const RECT* rect,
                                        uint32_t flags)
{
  if (device_) lock_changes_frame(device_->impl(), this, flags, nullptr, 0);
  return lock_store(store(face, level), locked, rect, flags);
}

HRESULT IDirect3DCubeTexture9::UnlockRect(D3DCUBEMAP_FACES face, uint32_t level)
{
  return unlock_store(store(face, level));
}

// ---- surfaces -----------------------------------------------------------------

IDirect3DSurface9::IDirect3DSurface9(IDirect3DDevice9Ex* device, const D3DSURFACE_DESC& desc)
    : D3DDeviceChild(device), desc_(desc)
{
}

// A surface is either a view of a texture's level or the owner of its own GL objects, and frees
// only what it owns.
IDirect3DSurface9::~IDirect3DSurface9()
{
  if (device_) {
    D3DDeviceImpl& d = device_->impl();
    if (renderbuffer_ || (own_ && own_->gpu())) d.frame_opened();  // held work may still use this surface
    // The device holds these as plain pointers, which would otherwise dangle.
    if (d.render_target == this) d.render_target = nullptr;
    if (d.depth_stencil == this) d.depth_stencil = nullptr;
    if (own_ && own_->gpu()) d.release_video(uint64_t(own_->width) * own_->height * own_->bpp());
    // Counted at 4 bytes a pixel whatever the depth format: 1024 x 768 gives back 3,145,728 bytes.
    if (renderbuffer_) d.release_video(uint64_t(desc_.Width) * desc_.Height * 4);
  }
  if (own_ && own_->gl_tex) glDeleteTextures(1, &own_->gl_tex);
  if (renderbuffer_) glDeleteRenderbuffers(1, &renderbuffer_);
  // Comes last, since it may destroy the texture whose level this surface showed.
  if (container_) container_->Release();
}

HRESULT IDirect3DSurface9::GetDesc(D3DSURFACE_DESC* desc)
{
  if (!desc) return D3DERR_INVALIDCALL;
  *desc = desc_;
  return S_OK;
}

HRESULT IDirect3DSurface9::LockRect(D3DLOCKED_RECT* locked, const RECT* rect, uint32_t flags)
{
  if (!store_) return D3DERR_INVALIDCALL;
  // Pixels in system memory are drawn from by no frame; a level of a texture
  // is that texture's pixels; anything else may be a target the frame draws to.
  if (device_ && store_->gpu()) {
    // A level of a texture that can be drawn to takes the other branch, along with surfaces that
    // have no texture.
    if (container_ && !(desc_.Usage & D3DUSAGE_RENDERTARGET))
      lock_changes_frame(device_->impl(), container_, flags, rect, uint32_t(store_->level));
    else {
      device_->impl().touch();
      device_->impl().frame_opened();
    }
  }
  return lock_store(store_, locked, rect, flags);
}

HRESULT IDirect3DSurface9::UnlockRect() { return unlock_store(store_); }

// ---- buffers ------------------------------------------------------------------

// Buffers are memory the draws copy from when they are made, so locking one
// needs no flush of the pending batch (and may happen on a skinning worker).
IDirect3DVertexBuffer9::IDirect3DVertexBuffer9(IDirect3DDevice9Ex* device, const D3DVERTEXBUFFER_DESC& desc)
    : D3DDeviceChild(device), desc_(desc), bytes_(desc.Size)
{
}

IDirect3DVertexBuffer9::~IDirect3DVertexBuffer9()
{
  if (device_ && pool_in_video_memory(desc_.Pool)) device_->impl().release_video(desc_.Size);
}

// Hands out a pointer straight into the buffer's bytes. No lock is recorded, so several may be
// open at once, the flags are ignored and Unlock has nothing to do.
HRESULT IDirect3DVertexBuffer9::Lock(uint32_t offset, uint32_t size, void** data, uint32_t)
{
  // A size of 0 asks for everything from the offset on. Testing the offset first keeps the
  // subtraction from wrapping, and subtracting avoids a sum that could: in 100 bytes, offset 80
  // with size 30 fails because 30 > 20.
  if (!data || offset > bytes_.size() || (size && size > bytes_.size() - offset)) return D3DERR_INVALIDCALL;
  *data = bytes_.data() + offset;
  return S_OK;
}

HRESULT IDirect3DVertexBuffer9::Unlock() { return S_OK; }

HRESULT IDirect3DVertexBuffer9::GetDesc(D3DVERTEXBUFFER_DESC* desc)
{
  if (!desc) return D3DERR_INVALIDCALL;
  *desc = desc_;
  return S_OK;
}

IDirect3DIndexBuffer9::IDirect3DIndexBuffer9(IDirect3DDevice9Ex* device, const D3DINDEXBUFFER_DESC& desc)
    : D3DDeviceChild(device), desc_(desc), bytes_(desc.Size)
{
}

IDirect3DIndexBuffer9::~IDirect3DIndexBuffer9()
{
  // Only buffers in a video memory pool count towards the device's video memory, although the
  // bytes themselves are kept in system memory.
  if (device_ && pool_in_video_memory(desc_.Pool)) device_->impl().release_video(desc_.Size);
}

HRESULT IDirect3DIndexBuffer9::Lock(uint32_t offset, uint32_t size, void** data, uint32_t)
{
  // Same range rule as for vertex buffers.
  if (!data || offset > bytes_.size() || (size && size > bytes_.size() - offset)) return D3DERR_INVALIDCALL;
  *data = bytes_.data() + offset;
  return S_OK;
}

HRESULT IDirect3DIndexBuffer9::Unlock() { return S_OK; }

HRESULT IDirect3DIndexBuffer9::GetDesc(D3DINDEXBUFFER_DESC* desc)
{
  if (!desc) return D3DERR_INVALIDCALL;
  *desc = desc_;
  return S_OK;
}

// Makes a one-level texture for a store whose format, width and height are already set. Any gl_tex
// it held is overwritten, not deleted, so the caller must release that first, as
// redraw_from_kept_layers does. An unsupported format returns false before anything is created.
bool D3DDeviceImpl::make_own_texture(D3DImageStore& store, bool sampled)
{
  GlFormat format;
  if (!gl_format_of(store.format, &format)) return false;
  store.gl_target = store.gl_bind_target = GL_TEXTURE_2D;
  glGenTextures(1, &store.gl_tex);
  glActiveTexture(GL_TEXTURE0 + 15);
  glBindTexture(GL_TEXTURE_2D, store.gl_tex);
  // There is only level 0; without this limit GL's default mipmapping filter would find the
  // texture incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  // The swizzle acts on sampling in shaders only; blits move the stored channels as they are.
  if (sampled) glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, format.swizzle);
  glTexImage2D(GL_TEXTURE_2D, 0, GLint(format.internal), GLsizei(store.width), GLsizei(store.height), 0, format.format,
               format.type, nullptr);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
  gl_dirty = true;
  return true;
}
