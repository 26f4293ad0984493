#pragma once
// The 96-byte font description: a LOGFONTW-shaped header, a 32-character face
// name and a flags word. Fonts are asked for by this record.
#include <cstdint>
#include <cstring>
#include <string>

struct LOGFONTW {
  std::int32_t lfHeight;
  std::int32_t lfWidth;
  std::int32_t lfEscapement;
  std::int32_t lfOrientation;
  std::int32_t lfWeight;
  std::uint8_t lfItalic;
  std::uint8_t lfUnderline;
  std::uint8_t lfStrikeOut;
  std::uint8_t lfCharSet;
  std::uint8_t lfOutPrecision;
  std::uint8_t lfClipPrecision;
  std::uint8_t lfQuality;
  std::uint8_t lfPitchAndFamily;
  char16_t lfFaceName[32];
};
static_assert(sizeof(LOGFONTW) == 92);

struct FontDesc {
  LOGFONTW font;
  std::int32_t flags;
};
static_assert(sizeof(FontDesc) == 96);

inline constexpr std::uint8_t ANTIALIASED_QUALITY = 4;
inline constexpr std::uint8_t NONANTIALIASED_QUALITY = 3;

// The face name as a string (up to the terminator or the field's end).
inline std::u16string face_name_of(const LOGFONTW& f)
{
  std::size_t n = 0;
  while (n < 32 && f.lfFaceName[n]) ++n;
  return std::u16string(f.lfFaceName, n);
}

// Equal face names and equal 28 header bytes (height to pitch and family).
inline bool same_font_header(const LOGFONTW& a, const LOGFONTW& b)
{
  return face_name_of(a) == face_name_of(b) && std::memcmp(&a, &b, 28) == 0;
}
