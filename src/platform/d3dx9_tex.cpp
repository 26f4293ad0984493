/*
 * Loads image files from memory into textures and surfaces, copies between surfaces, and saves a
 * texture as a bitmap. The general path decodes pixels into a float RGBA image, crops or resamples
 * that image, and encodes it into the target's format through a lock. Two shortcuts avoid the
 * floats where the bytes can be moved directly: a file's pixels at their own size in a 32-bit
 * format, and surfaces of equal format and size. Further mip levels are made by halving the level
 * before, so levels have to be filled in order.
 */
#include "platform/d3dx9_tex.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/d3d9_pixels.h"
#include "platform/image_decode.h"

namespace {

struct Image {
  uint32_t w = 0, h = 0;
  std::vector<float> px;  // RGBA
  // Four floats per pixel, rows without padding, so a pointer to a row's first pixel can also be
  // used to copy the whole row. The position is not checked.
  const float* at(uint32_t x, uint32_t y) const { return &px[(size_t(y) * w + x) * 4]; }
};

Image from_argb(const std::vector<uint32_t>& argb, uint32_t w, uint32_t h)
{
  Image im{w, h, std::vector<float>(size_t(w) * h * 4)};
  // The loop runs over the input, so argb must not hold more than w * h pixels.
  for (size_t i = 0; i < argb.size(); ++i) d3d_color_to_float(argb[i], &im.px[i * 4]);
  return im;
}

// `src` resized to w x h: without a filter the top-left part is copied and the
// rest left transparent black; with one, sampled bilinearly.
Image resample(Image src, uint32_t w, uint32_t h, uint32_t filter)
{
  // Equal sizes skip the filter altogether, so the pixels come through unchanged.
  if (src.w == w && src.h == h) return src;
  Image out{w, h, std::vector<float>(size_t(w) * h * 4, 0.0f)};
  // The low byte alone picks the filter; flags in the higher bits have no effect here.
  const uint32_t f = filter & 0xFF;
  if (f == D3DX_FILTER_NONE) {
    for (uint32_t y = 0; y < std::min(h, src.h); ++y)
      std::memcpy(&out.px[size_t(y) * w * 4], src.at(0, y), size_t(std::min(w, src.w)) * 4 * sizeof(float));
    return out;
  }
  // Source pixels per target pixel: above 1 the image shrinks along that axis, below 1 it grows.
  const float sx = float(src.w) / float(w), sy = float(src.h) / float(h);
  for (uint32_t y = 0; y < h; ++y) {
    for (uint32_t x = 0; x < w; ++x) {
      float* o = &out.px[(size_t(y) * w + x) * 4];
      if (f == D3DX_FILTER_POINT) {
        // Rounds down to a source pixel: going from 4 to 2 wide, targets 0 and 1 take sources 0
        // and 2. The limit guards against float rounding past the last pixel.
        std::memcpy(o,
                    src.at(std::min(src.w - 1, uint32_t(float(x) * sx)), std::min(src.h - 1, uint32_t(float(y) * sy))),
                    4 * sizeof(float));
        continue;
      }
      // Average the source area the pixel covers (a box when shrinking,
      // bilinear when growing).
      if (sx >= 1.0f && sy >= 1.0f) {
        // The covered range is rounded outwards to whole pixels, each with full weight. Going from
        // 5 to 2 wide, sx is 2.5: target 0 averages sources 0 to 2 and target 1 averages 2 to 4,
        // so the middle one counts in both. At least one pixel is taken, which keeps the divisor
        // above zero.
        const uint32_t x0 = uint32_t(float(x) * sx),
                       x1 = std::max(x0 + 1, std::min(src.w, uint32_t(std::ceil(float(x + 1) * sx))));
        const uint32_t y0 = uint32_t(float(y) * sy),
                       y1 = std::max(y0 + 1, std::min(src.h, uint32_t(std::ceil(float(y + 1) * sy))));
        float acc[4] = {0, 0, 0, 0};
        for (uint32_t yy = y0; yy < y1; ++yy)
          for (uint32_t xx = x0; xx < x1; ++xx)
            for (int c = 0; c < 4; ++c) acc[c] += src.at(xx, yy)[c];
        const float n = float((x1 - x0) * (y1 - y0));
        for (int c = 0; c < 4; ++c) o[c] = acc[c] / n;
        continue;
      }
      // Reached when at least one axis grows. Pixel centres are matched, hence the halves: going
      // from 2 to 4 wide, targets 0 to 3 land on -0.25, 0.25, 0.75 and 1.25, and clamping makes
      // the outer two 0 and 1, so edge pixels repeat instead of reading outside.
      const float fx = std::clamp((float(x) + 0.5f) * sx - 0.5f, 0.0f, float(src.w - 1));
      const float fy = std::clamp((float(y) + 0.5f) * sy - 0.5f, 0.0f, float(src.h - 1));
      const uint32_t ix = uint32_t(fx), iy = uint32_t(fy);
      // In the last column or row the neighbour is the pixel itself.
      const uint32_t jx = std::min(ix + 1, src.w - 1), jy = std::min(iy + 1, src.h - 1);
      const float tx = fx - float(ix), ty = fy - float(iy);
      for (int c = 0; c < 4; ++c) {
        const float top = src.at(ix, iy)[c] * (1 - tx) + src.at(jx, iy)[c] * tx;
        const float bot = src.at(ix, jy)[c] * (1 - tx) + src.at(jx, jy)[c] * tx;
        o[c] = top * (1 - ty) + bot * ty;
      }
    }
  }
  return out;
}

// The next mip level: each side is halved, rounding down, but never below 1, so a 5 x 1 image
// becomes 2 x 1. The caller moves its image in and takes back the smaller one.
Image half(Image src)
{
  const uint32_t w = std::max(1u, src.w / 2), h = std::max(1u, src.h / 2);
  return resample(std::move(src), w, h, D3DX_FILTER_BOX);
}

// Writes `im`, the size of rectangle `r`, into that rectangle of a surface
// through a lock. Every pixel of the rectangle is written, so the lock does
// not read the old ones back from the device first.
HRESULT write_surface(IDirect3DSurface9* dst, const RECT& r, const Image& im)
{
  D3DSURFACE_DESC desc;
  dst->GetDesc(&desc);
  const uint32_t bpp = d3d_pixel_bytes(desc.Format);
  // A format without a whole number of bytes per pixel cannot be written one pixel at a time.
  if (!bpp) return D3DERR_INVALIDCALL;
  D3DLOCKED_RECT lr;
  HRESULT hr = dst->LockRect(&lr, &r, D3DLOCK_DISCARD);
  if (FAILED(hr)) return hr;
  for (uint32_t y = 0; y < im.h; ++y) {
    // Rows are found by the pitch, which may be larger than the width times the pixel size.
    auto* row = static_cast<uint8_t*>(lr.pBits) + size_t(y) * uint32_t(lr.Pitch);
    for (uint32_t x = 0; x < im.w; ++x) d3d_encode_pixel(desc.Format, im.at(x, y), row + size_t(x) * bpp);
  }
  return dst->UnlockRect();
}

// Decoded pixels written as they are into a level of their own size, for
// the 32-bit formats whose bytes they already are (up to the order of red
// and blue and an opaque alpha): eight bits to a float and back give the
// same byte, so the float image is not needed. False for other formats.
bool write_argb_as_is(IDirect3DSurface9* dst, const std::vector<uint32_t>& argb, uint32_t w, uint32_t h, HRESULT* hr)
{
  D3DSURFACE_DESC desc;
  dst->GetDesc(&desc);
  const D3DFORMAT f = desc.Format;
  if (f != D3DFMT_A8R8G8B8 && f != D3DFMT_X8R8G8B8 && f != D3DFMT_A8B8G8R8 && f != D3DFMT_X8B8G8R8) return false;
  const bool opaque = f == D3DFMT_X8R8G8B8 || f == D3DFMT_X8B8G8R8;
  const bool swapped = f == D3DFMT_A8B8G8R8 || f == D3DFMT_X8B8G8R8;
  D3DLOCKED_RECT lr;
  const RECT r{0, 0, LONG(w), LONG(h)};
  *hr = dst->LockRect(&lr, &r, D3DLOCK_DISCARD);
  // True with a failed result means the format was right but the lock was not to be had; the
  // caller should report that error and not go on to the float path.
  if (FAILED(*hr)) return true;
  for (uint32_t y = 0; y < h; ++y) {
    auto* row = static_cast<uint8_t*>(lr.pBits) + size_t(y) * uint32_t(lr.Pitch);
    const uint32_t* from = &argb[size_t(y) * w];
    if (!opaque && !swapped) {
      std::memcpy(row, from, size_t(w) * 4);
      continue;
    }
    for (uint32_t x = 0; x < w; ++x) {
      uint32_t c = from[x];
      // Swaps the lowest and third bytes and leaves alpha and green alone: 0x11223344 becomes
      // 0x11443322.
      if (swapped) c = (c & 0xFF00FF00u) | (c >> 16 & 0xFFu) | (c & 0xFFu) << 16;
      if (opaque) c |= 0xFF000000u;
      std::memcpy(row + size_t(x) * 4, &c, 4);
    }
  }
  *hr = dst->UnlockRect();
  return true;
}

// Decodes a rectangle of a surface into floats. The lock is released before returning, so the
// caller may go on to write to the same surface. The rectangle must already have been checked, as
// its size is used unsigned.
HRESULT read_surface(IDirect3DSurface9* src, const RECT& r, Image* im)
{
  D3DSURFACE_DESC desc;
  src->GetDesc(&desc);
  const uint32_t bpp = d3d_pixel_bytes(desc.Format);
  if (!bpp) return D3DERR_INVALIDCALL;
  D3DLOCKED_RECT lr;
  HRESULT hr = src->LockRect(&lr, &r, D3DLOCK_READONLY);
  if (FAILED(hr)) return hr;
  im->w = uint32_t(r.right - r.left);
  im->h = uint32_t(r.bottom - r.top);
  im->px.assign(size_t(im->w) * im->h * 4, 0.0f);
  for (uint32_t y = 0; y < im->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(lr.pBits) + size_t(y) * uint32_t(lr.Pitch);
    for (uint32_t x = 0; x < im->w; ++x)
      d3d_decode_pixel(desc.Format, row + size_t(x) * bpp, &im->px[(size_t(y) * im->w + x) * 4]);
  }
  return src->UnlockRect();
}

void fill_info(const ImageFileInfo& fi, D3DXIMAGE_INFO* info)
{
  // Callers may pass null when they do not want the information.
  if (!info) return;
  info->Width = fi.width;
  info->Height = fi.height;
  info->Depth = 1;
  info->MipLevels = fi.mip_levels;
  info->Format = fi.format;
  info->ResourceType = fi.faces == 6 ? D3DRTYPE_CUBETEXTURE : D3DRTYPE_TEXTURE;
  info->ImageFileFormat = fi.file_format;
}

// Picks the format a texture is really created with: one with a pixel size is kept, except 24-bit
// R8G8B8, and the rest become X8R8G8B8. Since write_surface refuses formats without a pixel size,
// this also ensures the new levels can be filled.
D3DFORMAT storable(D3DFORMAT f) { return d3d_pixel_bytes(f) && f != D3DFMT_R8G8B8 ? f : D3DFMT_X8R8G8B8; }

// Accepts a rectangle that has some area and lies wholly inside w x h. The signs are tested first,
// because later code converts the differences to unsigned sizes.
bool rect_ok(const RECT& r, uint32_t w, uint32_t h)
{
  return r.left >= 0 && r.top >= 0 && r.left < r.right && r.top < r.bottom && r.right <= LONG(w) && r.bottom <= LONG(h);
}

// The rectangle must have passed rect_ok against this image; rows are copied without further
// checks.
Image crop(const Image& im, const RECT& r)
{
  Image out{uint32_t(r.right - r.left), uint32_t(r.bottom - r.top), {}};
  out.px.resize(size_t(out.w) * out.h * 4);
  for (uint32_t y = 0; y < out.h; ++y)
    std::memcpy(&out.px[size_t(y) * out.w * 4], im.at(uint32_t(r.left), uint32_t(r.top) + y),
                size_t(out.w) * 4 * sizeof(float));
  return out;
}

}  // namespace

HRESULT D3DXGetImageInfoFromFileInMemory(const void* data, uint32_t size, D3DXIMAGE_INFO* info)
{
  if (!data || !size || !info) return D3DERR_INVALIDCALL;
  ImageFileInfo fi;
  if (!read_image_info(data, size, &fi)) return D3DXERR_INVALIDDATA;
  fill_info(fi, info);
  return S_OK;
}

HRESULT D3DXCreateTexture(IDirect3DDevice9Ex* device, uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                          D3DFORMAT format, D3DPOOL pool, IDirect3DTexture9** out)
{
  if (!device || !out) return D3DERR_INVALIDCALL;
  if (width == D3DX_DEFAULT || width == 0) width = 256;
  if (height == D3DX_DEFAULT || height == 0) height = 256;
  // Zero levels asks Direct3D for the full mip chain down to 1 x 1.
  if (levels == D3DX_DEFAULT) levels = 0;
  return device->CreateTexture(width, height, levels, usage, storable(format), pool, out, nullptr);
}

HRESULT D3DXCreateTextureFromFileInMemoryEx(IDirect3DDevice9Ex* device, const void* data, uint32_t size, uint32_t width,
                                            uint32_t height, uint32_t levels, uint32_t usage, D3DFORMAT format,
                                            D3DPOOL pool, uint32_t filter, uint32_t mip_filter, D3DCOLOR,
                                            D3DXIMAGE_INFO* info, PALETTEENTRY*, IDirect3DTexture9** out)
{
  if (!device || !data || !size || !out) return D3DERR_INVALIDCALL;
  *out = nullptr;
  DecodedImage img;
  // Images with several faces are refused here; cube maps have their own loader.
  if (!decode_image(data, size, &img) || img.info.faces != 1) return D3DXERR_INVALIDDATA;
  // Filled as soon as decoding succeeds, so the caller gets the file's details even if creating
  // the texture then fails.
  fill_info(img.info, info);
  if (width == D3DX_DEFAULT || width == 0) width = img.info.width;
  if (height == D3DX_DEFAULT || height == 0) height = img.info.height;
  // This is the file's own format, which may still be replaced by storable() below.
  if (format == D3DFMT_UNKNOWN || format == D3DX_DEFAULT) format = img.info.format;
  if (filter == D3DX_DEFAULT) filter = D3DX_FILTER_TRIANGLE;
  if (mip_filter == D3DX_DEFAULT) mip_filter = D3DX_FILTER_BOX;
  (void)mip_filter;
  IDirect3DTexture9* tex = nullptr;
  HRESULT hr = device->CreateTexture(width, height, levels == D3DX_DEFAULT ? 0 : levels, usage, storable(format), pool,
                                     &tex, nullptr);
  if (FAILED(hr)) return hr;
  // Level 0 at the file's size goes in without the float image; the float
  // image is made only to resample it or to halve it for further levels.
  const bool own_size = width == img.info.width && height == img.info.height;
  Image level;
  // The count is asked of the texture because a request for the full chain leaves the number to
  // Direct3D.
  for (uint32_t l = 0; l < tex->GetLevelCount(); ++l) {
    IDirect3DSurface9* s = nullptr;
    tex->GetSurfaceLevel(l, &s);
    if (l == 0 && own_size && write_argb_as_is(s, img.faces[0], width, height, &hr)) {
      s->Release();
      if (FAILED(hr)) {
        tex->Release();
        return hr;
      }
      continue;
    }
    // Runs once, at the first level that needs floats. If level 0 was written directly, that is
    // level 1: the full-size image is built here and the next line halves it. Otherwise it is
    // level 0, and the image is written as it is.
    if (level.px.empty())
      level = resample(from_argb(img.faces[0], img.info.width, img.info.height), width, height, filter);
    if (l) level = half(std::move(level));
    hr = write_surface(s, RECT{0, 0, LONG(level.w), LONG(level.h)}, level);
    s->Release();
    if (FAILED(hr)) {
      // A partly filled texture is dropped, and *out stays null.
      tex->Release();
      return hr;
    }
  }
  *out = tex;
  return S_OK;
}

HRESULT D3DXCreateCubeTextureFromFileInMemoryEx(IDirect3DDevice9Ex* device, const void* data, uint32_t size,
                                                uint32_t edge, uint32_t levels, uint32_t usage, D3DFORMAT format,
                                                D3DPOOL pool, uint32_t filter, uint32_t, D3DCOLOR, D3DXIMAGE_INFO* info,
                                                PALETTEENTRY*, IDirect3DCubeTexture9** out)
{
  if (!device || !data || !size || !out) return D3DERR_INVALIDCALL;
  *out = nullptr;
  DecodedImage img;
  // A cube map needs six faces, and they must be square because one edge length serves for both
  // sides.
  if (!decode_image(data, size, &img) || img.info.faces != 6 || img.info.width != img.info.height)
    return D3DXERR_INVALIDDATA;
  fill_info(img.info, info);
  if (edge == D3DX_DEFAULT || edge == 0) edge = img.info.width;
  if (format == D3DFMT_UNKNOWN || format == D3DX_DEFAULT) format = img.info.format;
  if (filter == D3DX_DEFAULT) filter = D3DX_FILTER_TRIANGLE;
  IDirect3DCubeTexture9* tex = nullptr;
  HRESULT hr = device->CreateCubeTexture(edge, levels == D3DX_DEFAULT ? 0 : levels, usage, storable(format), pool, &tex,
                                         nullptr);
  if (FAILED(hr)) return hr;
  for (uint32_t face = 0; face < 6 && SUCCEEDED(hr); ++face) {
    // Each face starts again from its own decoded pixels, and its levels are halved from there.
    Image level = resample(from_argb(img.faces[face], img.info.width, img.info.height), edge, edge, filter);
    for (uint32_t l = 0; l < tex->GetLevelCount() && SUCCEEDED(hr); ++l) {
      if (l) level = half(std::move(level));
      IDirect3DSurface9* s = nullptr;
      tex->GetCubeMapSurface(face, l, &s);
      hr = write_surface(s, RECT{0, 0, LONG(level.w), LONG(level.h)}, level);
      s->Release();
    }
  }
  // Both loops stop at the first failure, which leaves the error in hr for this one cleanup.
  if (FAILED(hr)) {
    tex->Release();
    return hr;
  }
  *out = tex;
  return S_OK;
}

HRESULT D3DXLoadSurfaceFromFileInMemory(IDirect3DSurface9* dst, const PALETTEENTRY*, const RECT* dst_rect,
                                        const void* data, uint32_t size, const RECT* src_rect, uint32_t filter,
                                        D3DCOLOR, D3DXIMAGE_INFO* info)
{
  if (!dst || !data || !size) return D3DERR_INVALIDCALL;
  DecodedImage img;
  if (!decode_image(data, size, &img)) return D3DXERR_INVALIDDATA;
  fill_info(img.info, info);
  D3DSURFACE_DESC desc;
  dst->GetDesc(&desc);
  // A missing rectangle means the whole surface, or the whole image for the source.
  const RECT dr = dst_rect ? *dst_rect : RECT{0, 0, LONG(desc.Width), LONG(desc.Height)};
  const RECT sr = src_rect ? *src_rect : RECT{0, 0, LONG(img.info.width), LONG(img.info.height)};
  // Checked before anything is cropped or locked, so a bad rectangle leaves the surface untouched.
  if (!rect_ok(dr, desc.Width, desc.Height) || !rect_ok(sr, img.info.width, img.info.height)) return D3DERR_INVALIDCALL;
  if (filter == D3DX_DEFAULT) filter = D3DX_FILTER_TRIANGLE;
  // Cropping comes before resampling, so pixels outside the source rectangle cannot bleed in at
  // its edges.
  Image src = crop(from_argb(img.faces[0], img.info.width, img.info.height), sr);
  return write_surface(dst, dr,
                       resample(std::move(src), uint32_t(dr.right - dr.left), uint32_t(dr.bottom - dr.top), filter));
}

HRESULT D3DXLoadSurfaceFromSurface(IDirect3DSurface9* dst, const PALETTEENTRY*, const RECT* dst_rect,
                                   IDirect3DSurface9* src, const PALETTEENTRY*, const RECT* src_rect, uint32_t filter,
                                   D3DCOLOR)
{
  if (!dst || !src) return D3DERR_INVALIDCALL;
  D3DSURFACE_DESC dd, sd;
  dst->GetDesc(&dd);
  src->GetDesc(&sd);
  const RECT dr = dst_rect ? *dst_rect : RECT{0, 0, LONG(dd.Width), LONG(dd.Height)};
  const RECT sr = src_rect ? *src_rect : RECT{0, 0, LONG(sd.Width), LONG(sd.Height)};
  if (!rect_ok(dr, dd.Width, dd.Height) || !rect_ok(sr, sd.Width, sd.Height)) return D3DERR_INVALIDCALL;
  // The same format at the same size is a copy of the bytes: decoding and
  // encoding every pixel made backing up a large target slow.
  const uint32_t pixel_bytes = d3d_pixel_bytes(sd.Format);
  const LONG w = sr.right - sr.left, h = sr.bottom - sr.top;
  // Depth formats are kept off this shortcut, and so is a copy within one surface, which would
  // need two locks on it at once. The rectangles may lie at different places as long as their
  // sizes match.
  if (sd.Format == dd.Format && pixel_bytes != 0 && !d3d_is_depth_format(sd.Format) && dst != src &&
      w == dr.right - dr.left && h == dr.bottom - dr.top) {
    D3DLOCKED_RECT from{}, to{};
    if (SUCCEEDED(src->LockRect(&from, &sr, D3DLOCK_READONLY))) {
      // Locked without the discard flag, unlike in write_surface.
      const bool locked = SUCCEEDED(dst->LockRect(&to, &dr, 0));
      if (locked) {
        for (LONG y = 0; y < h; ++y)
          std::memcpy(static_cast<uint8_t*>(to.pBits) + size_t(y) * size_t(to.Pitch),
                      static_cast<const uint8_t*>(from.pBits) + size_t(y) * size_t(from.Pitch),
                      size_t(w) * pixel_bytes);
        dst->UnlockRect();
      }
      src->UnlockRect();
      // If either lock failed, nothing has been copied yet and the slower path below gets its
      // turn.
      if (locked) return S_OK;
    }
  }
  if (filter == D3DX_DEFAULT) filter = D3DX_FILTER_TRIANGLE;
  Image im;
  // The pixels are held in im and the source is unlocked before the target is locked, so both may
  // be the same surface.
  HRESULT hr = read_surface(src, sr, &im);
  if (FAILED(hr)) return hr;
  return write_surface(dst, dr,
                       resample(std::move(im), uint32_t(dr.right - dr.left), uint32_t(dr.bottom - dr.top), filter));
}

HRESULT D3DXSaveTextureToFileInMemory(std::vector<uint8_t>* out, D3DXIMAGE_FILEFORMAT format,
                                      IDirect3DBaseTexture9* texture, const PALETTEENTRY*)
{
  // Bitmap is the one file format written, and just for plain 2D textures; the type test is what
  // makes the cast below valid.
  if (!out || format != D3DXIFF_BMP || !texture || texture->GetType() != D3DRTYPE_TEXTURE) return D3DERR_INVALIDCALL;
  auto* plain = static_cast<IDirect3DTexture9*>(texture);
  D3DSURFACE_DESC desc{};
  if (FAILED(plain->GetLevelDesc(0, &desc)) || desc.Width == 0 || desc.Height == 0) return D3DERR_INVALIDCALL;
  const uint32_t pixel_bytes = d3d_pixel_bytes(desc.Format);
  if (pixel_bytes == 0 || d3d_is_depth_format(desc.Format)) return D3DERR_INVALIDCALL;
  D3DLOCKED_RECT locked{};
  if (FAILED(plain->LockRect(0, &locked, nullptr, D3DLOCK_READONLY))) return D3DERR_INVALIDCALL;
  // Bitmap rows hold three bytes per pixel and are padded to a multiple of four: a width of 5
  // needs 15 bytes and takes 16.
  const uint64_t row = (uint64_t{desc.Width} * 3 + 3) / 4 * 4;
  const uint64_t pixels = row * desc.Height;
  // The file size is stored in a 32-bit header field, so a larger bitmap is refused, after giving
  // back the lock.
  if (54 + pixels > UINT32_MAX) {
    plain->UnlockRect(0);
    return D3DERR_INVALIDCALL;
  }
  // The zero fill supplies the row padding and the header fields not set below, among them the
  // compression field, where zero means none.
  std::vector<uint8_t> bmp(54 + pixels, 0);
  // Stores a value with its lowest byte first, as the bitmap header requires, whatever the
  // machine's byte order.
  auto put32 = [&bmp](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bmp[at + i] = uint8_t(v >> (8 * i));
  };
  bmp[0] = 'B';
  bmp[1] = 'M';
  put32(2, uint32_t(bmp.size()));
  // Pixels start right after the 14-byte file header and the 40-byte info header.
  put32(10, 54);
  put32(14, 40);
  put32(18, desc.Width);
  // A positive height means the rows are stored from the bottom up, which the copy loop below has
  // to follow.
  put32(22, desc.Height);
  bmp[26] = 1;
  bmp[28] = 24;
  put32(34, uint32_t(pixels));
  for (uint32_t y = 0; y < desc.Height; ++y) {
    const auto* src = static_cast<const uint8_t*>(locked.pBits) + size_t(y) * size_t(locked.Pitch);
    // The top row goes last: with a height of 3, row 0 is written to place 2.
    uint8_t* dst = bmp.data() + 54 + size_t(desc.Height - 1 - y) * row;
    for (uint32_t x = 0; x < desc.Width; ++x) {
      float rgba[4];
      d3d_decode_pixel(desc.Format, src + size_t(x) * pixel_bytes, rgba);
      // Bitmaps store blue, green, red, so c = 0 takes rgba[2]; alpha is dropped. Values are
      // clamped before scaling, as anything outside 0 to 1 would wrap in a byte; 0.5 becomes 127.5
      // and rounds to 128.
      for (int c = 0; c < 3; ++c) dst[3 * x + c] = uint8_t(std::lround(std::clamp(rgba[2 - c], 0.0f, 1.0f) * 255.0f));
    }
  }
  plain->UnlockRect(0);
  *out = std::move(bmp);
  return S_OK;
}
