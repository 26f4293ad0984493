/*
 * Converts in both directions with one decoder and one encoder, each built in two variants. The
 * public functions choose the unbounded variant when the output has room for the worst case, which
 * allows block copies of ASCII without checks. Otherwise the bounded variant writes what fits and
 * goes on counting, so the result is the full length needed and may exceed cap. A null output
 * therefore just measures.
 */
#include "platform/utf.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr char16_t kReplacement = 0xFFFD;

template <bool Bounded>
std::size_t decode(const unsigned char* s, std::size_t n, char16_t* out, std::size_t cap)
{
  std::size_t i = 0;
  std::size_t o = 0;
  auto put = [&](char16_t c) {
    if constexpr (Bounded) {
      if (out && o < cap) out[o] = c;
    } else {
      out[o] = c;
    }
    ++o;
  };
  while (i < n) {
    const unsigned char b = s[i];
    if (b < 0x80) {
      // Eight bytes at a time while no byte has its top bit set. Only the unbounded variant may do
      // this, as it writes without looking at cap.
      if (!Bounded && i + 8 <= n) {
        std::uint64_t w;
        std::memcpy(&w, s + i, 8);
        if ((w & 0x8080808080808080ull) == 0) {
          for (int k = 0; k < 8; ++k) out[o + k] = s[i + k];
          o += 8;
          i += 8;
          continue;
        }
      }
      put(b);
      ++i;
      continue;
    }
    // The common well-formed two- and three-byte forms first.
    if ((b & 0xF0) == 0xE0 && i + 2 < n) {
      const unsigned c1 = s[i + 1], c2 = s[i + 2];
      if ((c1 & 0xC0) == 0x80 && (c2 & 0xC0) == 0x80) {
        // E2 82 AC gives 0x2000 | 0x80 | 0x2C = U+20AC.
        const std::uint32_t cp = ((b & 0x0Fu) << 12) | ((c1 & 0x3Fu) << 6) | (c2 & 0x3Fu);
        // Overlong forms and encoded surrogates are left to the slow path, which replaces them.
        if (cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF)) {
          put(static_cast<char16_t>(cp));
          i += 3;
          continue;
        }
      }
    } else if (b >= 0xC2 && b <= 0xDF && i + 1 < n && (s[i + 1] & 0xC0) == 0x80) {
      put(static_cast<char16_t>(((b & 0x1Fu) << 6) | (s[i + 1] & 0x3Fu)));
      i += 2;
      continue;
    }
    std::uint32_t cp = 0;
    int need = 0;
    // The allowed range of the second byte. The lead bytes below narrow it to shut out overlong
    // forms (E0, F0), surrogates (ED) and values above U+10FFFF (F4).
    unsigned char lo = 0x80, hi = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
      need = 1;
      cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      need = 2;
      cp = b & 0x0F;
      if (b == 0xE0) lo = 0xA0;
      if (b == 0xED) hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      need = 3;
      cp = b & 0x07;
      if (b == 0xF0) lo = 0x90;
      if (b == 0xF4) hi = 0x8F;
    } else {
      put(kReplacement);
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    bool ok = true;
    for (int k = 0; k < need; ++k, ++j) {
      const unsigned char c = j < n ? s[j] : 0;
      if (j >= n || c < lo || c > hi) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (c & 0x3F);
      // Only the second byte has a special range; later ones take any continuation byte.
      lo = 0x80;
      hi = 0xBF;
    }
    // Resumes at the byte that did not fit, so it is decoded afresh: E2 82 41 gives one U+FFFD and
    // then "A".
    i = j;
    if (!ok) {
      put(kReplacement);
      continue;
    }
    if (cp >= 0x10000) {
      // U+1F600 leaves 0xF600, which splits into D83D and DE00.
      cp -= 0x10000;
      put(static_cast<char16_t>(0xD800 + (cp >> 10)));
      put(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      put(static_cast<char16_t>(cp));
    }
  }
  return o;
}

template <bool Bounded>
std::size_t encode(const char16_t* s, std::size_t n, char* out, std::size_t cap)
{
  std::size_t i = 0;
  std::size_t o = 0;
  auto put = [&](unsigned v) {
    if constexpr (Bounded) {
      if (out && o < cap) out[o] = static_cast<char>(v);
    } else {
      out[o] = static_cast<char>(v);
    }
    ++o;
  };
  while (i < n) {
    if (!Bounded && i + 4 <= n) {
      std::uint64_t w;
      std::memcpy(&w, s + i, 8);
      // The mask is zero only if all four units are below 0x80; each then becomes one byte.
      if ((w & 0xFF80FF80FF80FF80ull) == 0) {
        out[o] = static_cast<char>(s[i]);
        out[o + 1] = static_cast<char>(s[i + 1]);
        out[o + 2] = static_cast<char>(s[i + 2]);
        out[o + 3] = static_cast<char>(s[i + 3]);
        o += 4;
        i += 4;
        continue;
      }
    }
    std::uint32_t c = s[i++];
    if (c < 0x80) {
      put(c);
    } else if (c < 0x800) {
      put(0xC0 | (c >> 6));
      put(0x80 | (c & 0x3F));
    } else {
      if (c >= 0xD800 && c <= 0xDFFF) {
        if (c <= 0xDBFF && i < n && s[i] >= 0xDC00 && s[i] <= 0xDFFF) {
          // Joins a surrogate pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The low
          // half is consumed here, so the loop does not see it again.
          c = 0x10000 + ((c - 0xD800) << 10) + (s[i++] - 0xDC00);
          put(0xF0 | (c >> 18));
          put(0x80 | ((c >> 12) & 0x3F));
          put(0x80 | ((c >> 6) & 0x3F));
          put(0x80 | (c & 0x3F));
          continue;
        }
        // An unpaired surrogate consumes one unit only; whatever follows it is encoded normally.
        c = kReplacement;
      }
      put(0xE0 | (c >> 12));
      put(0x80 | ((c >> 6) & 0x3F));
      put(0x80 | (c & 0x3F));
    }
  }
  return o;
}

}  // namespace

std::size_t utf8_to_utf16(const char* src, std::size_t n, char16_t* out, std::size_t cap)
{
  const auto* s = reinterpret_cast<const unsigned char*>(src);
  if (out && cap >= utf16_units_max(n)) return decode<false>(s, n, out, cap);
  return decode<true>(s, n, out, cap);
}

std::size_t utf16_to_utf8(const char16_t* src, std::size_t n, char* out, std::size_t cap)
{
  if (out && cap >= utf8_bytes_max(n)) return encode<false>(src, n, out, cap);
  return encode<true>(src, n, out, cap);
}
