#include "platform/image_decode.h"

#include <stb_image.h>

#include <algorithm>
#include <cstring>

#include "platform/little_endian.h"

namespace {

constexpr uint32_t DDPF_ALPHAPIXELS = 0x1, DDPF_ALPHA = 0x2, DDPF_FOURCC = 0x4, DDPF_RGB = 0x40,
                   DDPF_LUMINANCE = 0x20000;
constexpr uint32_t DDSCAPS2_CUBEMAP = 0x200, DDSCAPS2_ALLFACES = 0xFC00;

struct DdsHeader {
  uint32_t flags, height, width, mip_count, pf_flags, fourcc, bits, rmask, gmask, bmask, amask, caps2;
};

bool parse_dds(const uint8_t* d, size_t size, DdsHeader* h)
{
  if (size < 128 || std::memcmp(d, "DDS ", 4) != 0 || load_le32(d + 4) != 124) return false;
  h->flags = load_le32(d + 8);
  h->height = load_le32(d + 12);
  h->width = load_le32(d + 16);
  h->mip_count = std::max(1u, load_le32(d + 28));
  h->pf_flags = load_le32(d + 80);
  h->fourcc = load_le32(d + 84);
  h->bits = load_le32(d + 88);
  h->rmask = load_le32(d + 92);
  h->gmask = load_le32(d + 96);
  h->bmask = load_le32(d + 100);
  h->amask = load_le32(d + 104);
  h->caps2 = load_le32(d + 112);
  if (h->width == 0 || h->height == 0 || h->width > kMaxImageEdge || h->height > kMaxImageEdge ||
      uint64_t(h->width) * h->height > kMaxImagePixels)
    return false;
  if (h->mip_count > 32) return false;
  if (h->pf_flags & DDPF_FOURCC) {
    return h->fourcc == D3DFMT_DXT1 || h->fourcc == D3DFMT_DXT2 || h->fourcc == D3DFMT_DXT3 ||
           h->fourcc == D3DFMT_DXT4 || h->fourcc == D3DFMT_DXT5;
  }
  return h->bits == 8 || h->bits == 16 || h->bits == 24 || h->bits == 32;
}

bool dds_cube(const DdsHeader& h) { return (h.caps2 & DDSCAPS2_CUBEMAP) != 0; }

uint64_t level_bytes(const DdsHeader& h, uint32_t w, uint32_t hh)
{
  if (h.pf_flags & DDPF_FOURCC) {
    const uint64_t block = h.fourcc == D3DFMT_DXT1 ? 8 : 16;
    return uint64_t(std::max(1u, (w + 3) / 4)) * std::max(1u, (hh + 3) / 4) * block;
  }
  return uint64_t(w) * hh * (h.bits / 8);
}

uint32_t expand(uint32_t v, uint32_t mask)
{
  if (!mask) return 0;
  const uint32_t shift = uint32_t(__builtin_ctz(mask));
  const uint32_t max = mask >> shift;
  return uint32_t((uint64_t((v & mask) >> shift) * 255 + max / 2) / max);
}

uint32_t rgb565(uint16_t c)
{
  const uint32_t r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
  return ((r * 255 + 15) / 31) << 16 | ((g * 255 + 31) / 63) << 8 | ((b * 255 + 15) / 31);
}

void decode_color_block(const uint8_t* b, bool four_colors_always, uint32_t out[16])
{
  const uint16_t c0 = uint16_t(b[0] | (b[1] << 8)), c1 = uint16_t(b[2] | (b[3] << 8));
  uint32_t pal[4];
  pal[0] = rgb565(c0) | 0xFF000000u;
  pal[1] = rgb565(c1) | 0xFF000000u;
  const auto mix = [&](int wa, int wb, int div) {
    uint32_t r = 0;
    for (int sh : {0, 8, 16}) {
      const uint32_t a = (pal[0] >> sh) & 0xFF, bb = (pal[1] >> sh) & 0xFF;
      r |= ((a * uint32_t(wa) + bb * uint32_t(wb)) / uint32_t(div)) << sh;
    }
    return r | 0xFF000000u;
  };
  if (c0 > c1 || four_colors_always) {
    pal[2] = mix(2, 1, 3);
    pal[3] = mix(1, 2, 3);
  } else {
    pal[2] = mix(1, 1, 2);
    pal[3] = 0;
  }
  const uint32_t idx = load_le32(b + 4);
  for (int i = 0; i < 16; ++i) out[i] = pal[(idx >> (2 * i)) & 3];
}

void decode_dxt(const DdsHeader& h, const uint8_t* src, uint32_t w, uint32_t hh, uint32_t* dst)
{
  const uint32_t bw = std::max(1u, (w + 3) / 4), bh = std::max(1u, (hh + 3) / 4);
  const size_t block = h.fourcc == D3DFMT_DXT1 ? 8 : 16;
  for (uint32_t by = 0; by < bh; ++by) {
    for (uint32_t bx = 0; bx < bw; ++bx) {
      const uint8_t* b = src + (size_t(by) * bw + bx) * block;
      uint32_t px[16];
      if (h.fourcc == D3DFMT_DXT1) {
        decode_color_block(b, false, px);
      } else {
        decode_color_block(b + 8, true, px);
        if (h.fourcc == D3DFMT_DXT2 || h.fourcc == D3DFMT_DXT3) {
          for (int i = 0; i < 16; ++i) {
            const uint32_t a = (b[i / 2] >> ((i & 1) * 4)) & 0xF;
            px[i] = (px[i] & 0xFFFFFFu) | ((a * 17) << 24);
          }
        } else {
          uint32_t a[8] = {b[0], b[1]};
          if (a[0] > a[1]) {
            for (uint32_t i = 1; i < 7; ++i) a[i + 1] = ((7 - i) * a[0] + i * a[1]) / 7;
          } else {
            for (uint32_t i = 1; i < 5; ++i) a[i + 1] = ((5 - i) * a[0] + i * a[1]) / 5;
            a[6] = 0;
            a[7] = 255;
          }
          uint64_t bits = 0;
          for (int i = 0; i < 6; ++i) bits |= uint64_t(b[2 + i]) << (8 * i);
          for (int i = 0; i < 16; ++i) px[i] = (px[i] & 0xFFFFFFu) | (a[(bits >> (3 * i)) & 7] << 24);
        }
      }
      for (uint32_t y = 0; y < 4; ++y)
        for (uint32_t x = 0; x < 4; ++x)
          if (bx * 4 + x < w && by * 4 + y < hh) dst[size_t(by * 4 + y) * w + bx * 4 + x] = px[y * 4 + x];
    }
  }
}

void decode_rgb(const DdsHeader& h, const uint8_t* src, uint32_t w, uint32_t hh, uint32_t* dst)
{
  const uint32_t bpp = h.bits / 8;
  const bool lum = (h.pf_flags & DDPF_LUMINANCE) != 0;
  const bool alpha_only = (h.pf_flags & DDPF_ALPHA) != 0 && !(h.pf_flags & (DDPF_RGB | DDPF_LUMINANCE));
  const bool has_alpha = (h.pf_flags & (DDPF_ALPHAPIXELS | DDPF_ALPHA)) && h.amask;
  for (size_t i = 0; i < size_t(w) * hh; ++i) {
    uint32_t v = 0;
    for (uint32_t b = 0; b < bpp; ++b) v |= uint32_t(src[i * bpp + b]) << (8 * b);
    const uint32_t a = has_alpha ? expand(v, h.amask) : 255;
    uint32_t r, g, bl;
    if (alpha_only) {
      r = g = bl = 0;
    } else if (lum) {
      r = g = bl = expand(v, h.rmask);
    } else {
      r = expand(v, h.rmask);
      g = expand(v, h.gmask);
      bl = expand(v, h.bmask);
    }
    dst[i] = (a << 24) | (r << 16) | (g << 8) | bl;
  }
}

bool dds_info(const uint8_t* d, size_t size, ImageFileInfo* info)
{
  DdsHeader h;
  if (!parse_dds(d, size, &h)) return false;
  if (dds_cube(h) && (h.caps2 & DDSCAPS2_ALLFACES) != DDSCAPS2_ALLFACES) return false;
  info->width = h.width;
  info->height = h.height;
  info->faces = dds_cube(h) ? 6 : 1;
  info->mip_levels = h.mip_count;
  info->file_format = IMAGE_FILE_DDS;
  const bool alpha = (h.pf_flags & DDPF_FOURCC) ? true : (h.pf_flags & (DDPF_ALPHAPIXELS | DDPF_ALPHA)) != 0;
  info->format = alpha ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
  return true;
}

bool dds_decode(const uint8_t* d, size_t size, DecodedImage* out)
{
  DdsHeader h;
  if (!parse_dds(d, size, &h) || !dds_info(d, size, &out->info)) return false;
  size_t offset = 128;
  out->faces.assign(out->info.faces, {});
  for (uint32_t face = 0; face < out->info.faces; ++face) {
    for (uint32_t level = 0; level < h.mip_count; ++level) {
      const uint32_t w = std::max(1u, h.width >> level), hh = std::max(1u, h.height >> level);
      const uint64_t bytes = level_bytes(h, w, hh);
      if (bytes > size - offset) return false;
      if (level == 0) {
        out->faces[face].assign(size_t(w) * hh, 0);
        if (h.pf_flags & DDPF_FOURCC)
          decode_dxt(h, d + offset, w, hh, out->faces[face].data());
        else
          decode_rgb(h, d + offset, w, hh, out->faces[face].data());
      }
      offset += size_t(bytes);
    }
  }
  return true;
}

// Where a JPEG file's markers begin, after its start-of-image marker (which
// the decoder accepts behind any number of fill bytes), or 0 for another format.
size_t jpeg_body(const uint8_t* d, size_t size)
{
  size_t i = 0;
  while (i < size && d[i] == 0xFF) ++i;
  return i > 0 && i + 1 < size && d[i] == 0xD8 ? i + 1 : 0;
}

uint32_t stb_file_format(const uint8_t* d, size_t size)
{
  if (size >= 8 && std::memcmp(d, "\x89PNG", 4) == 0) return IMAGE_FILE_PNG;
  if (jpeg_body(d, size)) return IMAGE_FILE_JPG;
  if (size >= 2 && d[0] == 'B' && d[1] == 'M') return IMAGE_FILE_BMP;
  if (size >= 2 && d[0] == 'P' && (d[1] == '6' || d[1] == '5')) return IMAGE_FILE_PPM;
  if (size >= 2 && d[0] == '#' && d[1] == '?') return IMAGE_FILE_HDR;
  return IMAGE_FILE_TGA;
}

// Whether the file's bytes could hold the declared pixels at all in its
// format: a header that declares more is refused before anything is decoded
// (stb would fill what is missing with zeros, at full size).
bool pixels_fit_file(const uint8_t* d, size_t size, uint32_t format, uint64_t pixels)
{
  switch (format) {
    case IMAGE_FILE_TGA: {
      if (size < 18) return false;
      const uint64_t colour_map = d[1] != 0 ? uint64_t(d[5] | d[6] << 8) * ((d[7] + 7u) / 8u) : 0;
      const uint64_t start = 18u + d[0] + colour_map;
      if (start > size) return false;
      const uint64_t available = size - start;
      const uint64_t pixel_bytes = std::max(1u, (d[16] + 7u) / 8u);
      // Run-length packets (types 9 to 11) give at most 128 pixels for a
      // count byte and one pixel value.
      if (d[2] >= 9) return pixels <= (available / (1 + pixel_bytes) + 1) * 128;
      return pixels <= available / pixel_bytes;
    }
    case IMAGE_FILE_PPM:
      return pixels <= size;
    // Deflate packs at most about 1032 bytes into one, of 1-bit pixels.
    case IMAGE_FILE_PNG:
      return pixels / 8 <= uint64_t(size) * 1032;
    // Every 8x8 block of the first component takes at least one bit of coded
    // data (the decoder reads zeros past the end and goes on at full size).
    case IMAGE_FILE_JPG:
      return pixels <= uint64_t(size) * 8 * 64;
    // A run-length scanline packs at most 127 pixels of a component into two
    // bytes, for each of its four components.
    case IMAGE_FILE_HDR:
      return pixels <= uint64_t(size) * 16;
    default:
      return true;
  }
}

// Whether every Huffman table of a JPEG file holds at most the 256 codes a
// table has room for: the decoder writes one code length per counted code
// without checking, so a table that counts more overwrites its neighbours.
bool jpeg_tables_fit(const uint8_t* d, size_t size)
{
  size_t at = jpeg_body(d, size);
  while (at + 4 <= size) {
    // The decoder passes over padding between segments looking for a marker.
    if (d[at] != 0xFF) {
      ++at;
      continue;
    }
    const uint8_t marker = d[at + 1];
    if (marker == 0xFF) {
      ++at;
      continue;
    }
    if (marker == 0xD9) return true;
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      at += 2;
      continue;
    }
    const size_t length = size_t(d[at + 2]) << 8 | d[at + 3];
    // A header segment cut off by the end of the file: the decoder would go
    // on reading zeros.
    if (length < 2 || at + 2 + length > size) return false;
    const size_t end = at + 2 + length;
    if (marker == 0xC4) {
      for (size_t t = at + 4; t < end;) {
        if (end - t < 17) return false;
        uint32_t codes = 0;
        for (size_t i = 1; i <= 16; ++i) codes += d[t + i];
        if (codes > 256 || end - t - 17 < codes) return false;
        t += 17 + codes;
      }
    }
    at = end;
    if (marker == 0xDA) {
      // Entropy-coded data runs to the next marker that is neither a
      // stuffed byte nor a restart.
      while (at + 1 < size && !(d[at] == 0xFF && d[at + 1] != 0x00 && !(d[at + 1] >= 0xD0 && d[at + 1] <= 0xD7))) ++at;
    }
  }
  return true;
}

// Whether every chunk of a PNG file fits in the file: the decoder grows its
// buffer to a chunk's declared length before it reads the chunk, so one
// damaged length would have it allocate gigabytes for a file of bytes. An
// empty image data chunk before any data has it copy into no buffer at all.
bool png_chunks_fit(const uint8_t* d, size_t size)
{
  size_t at = 8;
  bool data_seen = false;
  while (size - at >= 8) {
    const uint64_t length = uint64_t(d[at]) << 24 | uint64_t(d[at + 1]) << 16 | uint64_t(d[at + 2]) << 8 | d[at + 3];
    if (length > size - at - 8) return false;
    if (std::memcmp(d + at + 4, "IEND", 4) == 0) return true;
    if (std::memcmp(d + at + 4, "IDAT", 4) == 0) {
      if (length == 0 && !data_seen) return false;
      data_seen = true;
    }
    at += 8 + size_t(length) + std::min<size_t>(4, size - at - 8 - size_t(length));
  }
  return true;
}

D3DFORMAT format_of_components(int comp)
{
  switch (comp) {
    case 1:
      return D3DFMT_L8;
    case 2:
      return D3DFMT_A8L8;
    case 3:
      return D3DFMT_R8G8B8;
    default:
      return D3DFMT_A8R8G8B8;
  }
}

}  // namespace

const char* image_refusal(const void* data, size_t size, ImageFileInfo* info)
{
  const auto* d = static_cast<const uint8_t*>(data);
  if (!d || size == 0) return "the file is empty";
  if (size > 0x7FFFFFFF) return "the file is larger than 2 GB";
  ImageFileInfo found;
  if (size >= 4 && std::memcmp(d, "DDS ", 4) == 0) {
    if (!dds_info(d, size, &found)) return "the DDS header declares sizes or a format that cannot be read";
  } else {
    const uint32_t format = stb_file_format(d, size);
    if (format == IMAGE_FILE_JPG && !jpeg_tables_fit(d, size))
      return "a JPEG segment runs past the end or a Huffman table counts more codes than it holds";
    if (format == IMAGE_FILE_PNG && !png_chunks_fit(d, size))
      return "a PNG chunk runs past the end or the first image data chunk is empty";
    int w = 0, h = 0, comp = 0;
    if (!stbi_info_from_memory(d, int(size), &w, &h, &comp)) return "not an image format that can be read";
    if (w <= 0 || h <= 0 || uint32_t(w) > kMaxImageEdge || uint32_t(h) > kMaxImageEdge ||
        uint64_t(w) * uint64_t(h) > kMaxImagePixels)
      return "the declared size is beyond the largest image accepted";
    if (!pixels_fit_file(d, size, format, uint64_t(w) * uint64_t(h)))
      return "the declared size is more than the file's bytes can hold";
    found.width = uint32_t(w);
    found.height = uint32_t(h);
    found.format = format_of_components(comp);
    found.file_format = format;
  }
  if (info) *info = found;
  return nullptr;
}

bool read_image_info(const void* data, size_t size, ImageFileInfo* info)
{
  return info && !image_refusal(data, size, info);
}

bool decode_image(const void* data, size_t size, DecodedImage* out)
{
  const auto* d = static_cast<const uint8_t*>(data);
  if (!out || !read_image_info(data, size, &out->info)) return false;
  if (out->info.file_format == IMAGE_FILE_DDS) return dds_decode(d, size, out);
  int w = 0, h = 0, comp = 0;
  stbi_uc* px = stbi_load_from_memory(d, int(size), &w, &h, &comp, 4);
  if (!px) return false;
  if (uint32_t(w) != out->info.width || uint32_t(h) != out->info.height) {
    stbi_image_free(px);
    return false;
  }
  out->faces.assign(1, std::vector<uint32_t>(size_t(w) * h));
  auto& f = out->faces[0];
  for (size_t i = 0; i < f.size(); ++i) {
    const stbi_uc* p = px + i * 4;
    f[i] = (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
  }
  stbi_image_free(px);
  return true;
}
