/*
 * Turns pixels of the supported formats into RGBA floats and back, so that converting between two
 * colour formats takes one decode and one encode rather than a routine for each pair.
 * d3d_convert_rows drives this: it looks up the pixel sizes, copies rows whose format stays the
 * same, and sends other pixels one by one through an array of four floats. The functions keep no
 * state between calls, so they may be called in any order.
 */
#include "platform/d3d9_pixels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// The 0 for an unlisted format is what makes d3d_convert_rows give up. Depth formats have a size
// here but no case in the decoder or encoder, so their rows can be copied but not converted. A new
// colour format needs a case in all three switches.
uint32_t d3d_pixel_bytes(D3DFORMAT format)
{
  switch (format) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
    case D3DFMT_A8B8G8R8:
    case D3DFMT_X8B8G8R8:
    case D3DFMT_R32F:
    case D3DFMT_D24S8:
    case D3DFMT_D24X8:
    case D3DFMT_D32:
      return 4;
    case D3DFMT_R8G8B8:
      return 3;
    case D3DFMT_R5G6B5:
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5:
    case D3DFMT_A4R4G4B4:
    case D3DFMT_X4R4G4B4:
    case D3DFMT_A8L8:
    case D3DFMT_R16F:
    case D3DFMT_D16:
      return 2;
    case D3DFMT_A8:
    case D3DFMT_L8:
    case D3DFMT_A4L4:
      return 1;
    default:
      return 0;
  }
}

bool d3d_is_depth_format(D3DFORMAT format)
{
  return format == D3DFMT_D24S8 || format == D3DFMT_D24X8 || format == D3DFMT_D16 || format == D3DFMT_D32;
}

// A normal half is (1024 + man) * 2^(exp - 25): 0x3C00 has exp 15 and man 0, giving 1024 / 1024 =
// 1. With exp 0 there is no hidden bit, and man counts steps of 2^-24.
float d3d_half_to_float(uint16_t h)
{
  const uint32_t sign = (h >> 15) & 1, exp = (h >> 10) & 0x1F, man = h & 0x3FF;
  float v;
  if (exp == 0)
    v = std::ldexp(float(man), -24);
  else if (exp == 31)
    v = man ? NAN : INFINITY;
  else
    v = std::ldexp(float(man | 0x400), int(exp) - 25);
  return sign ? -v : v;
}

uint16_t d3d_float_to_half(float f)
{
  // The sign is taken from the bits, not from a comparison with zero, so that -0 keeps it.
  uint32_t bits;
  std::memcpy(&bits, &f, 4);
  const uint16_t sign = uint16_t((bits >> 16) & 0x8000);
  if (std::isnan(f)) return uint16_t(sign | 0x7E00);
  const float a = std::fabs(f);
  // 65520 lies midway between 65504, the largest finite half, and 65536, so values from there on
  // round to infinity.
  if (a >= 65520.0f) return uint16_t(sign | 0x7C00);
  if (a < 5.9604645e-08f * 0.5f) return sign;
  int e;
  const float m = std::frexp(a, &e);  // a = m * 2^e, m in [0.5, 1)
  // Below 2^-14 the result is a count of 2^-24 steps: 2^-20 gives 16, stored as 0x0010. A count
  // that rounds up to 1024 needs no special case, because 0x0400 is the smallest normal half.
  if (e - 1 < -14) {                  // subnormal
    const auto man = uint16_t(std::nearbyint(std::ldexp(a, 24)));
    return uint16_t(sign | man);
  }
  // For 1.5, frexp gives m = 0.75 and e = 1, so man is 512, exp is 15 and the result 0x3E00.
  uint32_t man = uint32_t(std::nearbyint((m * 2.0f - 1.0f) * 1024.0f));
  uint32_t exp = uint32_t(e - 1 + 15);
  // Rounding can fill the mantissa: 1.9999 gives 1024, which must carry into the exponent to
  // become 2.0 (0x4000). Merged in as it is, that bit would vanish into exponent 15 and leave 1.0.
  if (man == 1024) {
    man = 0;
    ++exp;
  }
  if (exp >= 31) return uint16_t(sign | 0x7C00);
  return uint16_t(sign | (exp << 10) | man);
}

namespace {
inline float unorm(uint32_t v, uint32_t bits) { return float(v) / float((1u << bits) - 1); }
inline uint32_t to_unorm(float f, uint32_t bits)
{
  // NaN is replaced first, since clamp would let it through and casting it to an integer is
  // undefined.
  const float c = std::clamp(std::isnan(f) ? 0.0f : f, 0.0f, 1.0f);
  return uint32_t(c * float((1u << bits) - 1) + 0.5f);
}
// Built byte by byte, so neither the alignment of the pointer nor the byte order of the host
// matters.
inline uint16_t rd16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline void wr16(uint8_t* p, uint32_t v)
{
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}
}  // namespace

void d3d_color_to_float(D3DCOLOR c, float rgba[4])
{
  rgba[0] = unorm((c >> 16) & 0xFF, 8);
  rgba[1] = unorm((c >> 8) & 0xFF, 8);
  rgba[2] = unorm(c & 0xFF, 8);
  rgba[3] = unorm(c >> 24, 8);
}

void d3d_decode_pixel(D3DFORMAT format, const uint8_t* s, float o[4])
{
  // Cases below set only the channels their format has; an unlisted format therefore decodes as
  // opaque black.
  o[0] = o[1] = o[2] = 0.0f;
  o[3] = 1.0f;
  switch (format) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
      o[0] = unorm(s[2], 8);
      o[1] = unorm(s[1], 8);
      o[2] = unorm(s[0], 8);
      if (format == D3DFMT_A8R8G8B8) o[3] = unorm(s[3], 8);
      break;
    case D3DFMT_A8B8G8R8:
    case D3DFMT_X8B8G8R8:
      o[0] = unorm(s[0], 8);
      o[1] = unorm(s[1], 8);
      o[2] = unorm(s[2], 8);
      if (format == D3DFMT_A8B8G8R8) o[3] = unorm(s[3], 8);
      break;
    case D3DFMT_R8G8B8:
      o[0] = unorm(s[2], 8);
      o[1] = unorm(s[1], 8);
      o[2] = unorm(s[0], 8);
      break;
    case D3DFMT_R5G6B5: {
      const uint32_t v = rd16(s);
      o[0] = unorm(v >> 11, 5);
      o[1] = unorm((v >> 5) & 0x3F, 6);
      o[2] = unorm(v & 0x1F, 5);
      break;
    }
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5: {
      const uint32_t v = rd16(s);
      o[0] = unorm((v >> 10) & 0x1F, 5);
      o[1] = unorm((v >> 5) & 0x1F, 5);
      o[2] = unorm(v & 0x1F, 5);
      if (format == D3DFMT_A1R5G5B5) o[3] = float(v >> 15);
      break;
    }
    case D3DFMT_A4R4G4B4:
    case D3DFMT_X4R4G4B4: {
      const uint32_t v = rd16(s);
      o[0] = unorm((v >> 8) & 0xF, 4);
      o[1] = unorm((v >> 4) & 0xF, 4);
      o[2] = unorm(v & 0xF, 4);
      if (format == D3DFMT_A4R4G4B4) o[3] = unorm(v >> 12, 4);
      break;
    }
    case D3DFMT_A8:
      o[3] = unorm(s[0], 8);
      break;
    case D3DFMT_L8:
      o[0] = o[1] = o[2] = unorm(s[0], 8);
      break;
    case D3DFMT_A8L8:
      o[0] = o[1] = o[2] = unorm(s[0], 8);
      o[3] = unorm(s[1], 8);
      break;
    case D3DFMT_A4L4:
      o[0] = o[1] = o[2] = unorm(s[0] & 0xF, 4);
      o[3] = unorm(s[0] >> 4, 4);
      break;
    case D3DFMT_R16F:
      o[0] = d3d_half_to_float(rd16(s));
      o[1] = o[2] = 1.0f;
      break;
    case D3DFMT_R32F:
      std::memcpy(&o[0], s, 4);
      o[1] = o[2] = 1.0f;
      break;
    default:
      break;
  }
}

void d3d_encode_pixel(D3DFORMAT format, const float c[4], uint8_t* d)
{
  // The weights add up to 1, so a grey pixel keeps its level, while pure red becomes 54 of 255.
  const auto lum = [&] { return 0.2126f * c[0] + 0.7152f * c[1] + 0.0722f * c[2]; };
  switch (format) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
      d[0] = uint8_t(to_unorm(c[2], 8));
      d[1] = uint8_t(to_unorm(c[1], 8));
      d[2] = uint8_t(to_unorm(c[0], 8));
      d[3] = format == D3DFMT_A8R8G8B8 ? uint8_t(to_unorm(c[3], 8)) : 0xFF;
      break;
    case D3DFMT_A8B8G8R8:
    case D3DFMT_X8B8G8R8:
      d[0] = uint8_t(to_unorm(c[0], 8));
      d[1] = uint8_t(to_unorm(c[1], 8));
      d[2] = uint8_t(to_unorm(c[2], 8));
      d[3] = format == D3DFMT_A8B8G8R8 ? uint8_t(to_unorm(c[3], 8)) : 0xFF;
      break;
    case D3DFMT_R8G8B8:
      d[0] = uint8_t(to_unorm(c[2], 8));
      d[1] = uint8_t(to_unorm(c[1], 8));
      d[2] = uint8_t(to_unorm(c[0], 8));
      break;
    case D3DFMT_R5G6B5:
      wr16(d, (to_unorm(c[0], 5) << 11) | (to_unorm(c[1], 6) << 5) | to_unorm(c[2], 5));
      break;
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5:
      // One bit of alpha rounds at the middle: 0.5 and above sets it, anything less clears it. The
      // unused bit of the X format is written as 1.
      wr16(d, ((format == D3DFMT_A1R5G5B5 ? to_unorm(c[3], 1) : 1u) << 15) | (to_unorm(c[0], 5) << 10) |
                  (to_unorm(c[1], 5) << 5) | to_unorm(c[2], 5));
      break;
    case D3DFMT_A4R4G4B4:
    case D3DFMT_X4R4G4B4:
      wr16(d, ((format == D3DFMT_A4R4G4B4 ? to_unorm(c[3], 4) : 15u) << 12) | (to_unorm(c[0], 4) << 8) |
                  (to_unorm(c[1], 4) << 4) | to_unorm(c[2], 4));
      break;
    case D3DFMT_A8:
      d[0] = uint8_t(to_unorm(c[3], 8));
      break;
    case D3DFMT_L8:
      d[0] = uint8_t(to_unorm(lum(), 8));
      break;
    case D3DFMT_A8L8:
      d[0] = uint8_t(to_unorm(lum(), 8));
      d[1] = uint8_t(to_unorm(c[3], 8));
      break;
    case D3DFMT_A4L4:
      d[0] = uint8_t((to_unorm(c[3], 4) << 4) | to_unorm(lum(), 4));
      break;
    case D3DFMT_R16F:
      wr16(d, d3d_float_to_half(c[0]));
      break;
    case D3DFMT_R32F:
      std::memcpy(d, &c[0], 4);
      break;
    default:
      break;
  }
}

void d3d_convert_rows(D3DFORMAT dst_format, uint8_t* dst, size_t dst_pitch, D3DFORMAT src_format, const uint8_t* src,
                      size_t src_pitch, uint32_t width, uint32_t height)
{
  const uint32_t db = d3d_pixel_bytes(dst_format), sb = d3d_pixel_bytes(src_format);
  if (db == 0 || sb == 0) return;
  for (uint32_t y = 0; y < height; ++y) {
    const uint8_t* s = src + y * src_pitch;
    uint8_t* d = dst + y * dst_pitch;
    // Equal formats skip the floats, which keeps unused bits as they were. The two blocks must not
    // overlap, and bytes past the width in each destination row stay untouched.
    if (dst_format == src_format) {
      std::memcpy(d, s, size_t(width) * db);
      continue;
    }
    for (uint32_t x = 0; x < width; ++x) {
      float c[4];
      d3d_decode_pixel(src_format, s + x * sb, c);
      d3d_encode_pixel(dst_format, c, d + x * db);
    }
  }
}
