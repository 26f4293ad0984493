#pragma once
// Font sets: the four descriptions (regular, bold, and both without
// anti-aliasing) from which a font is made, derived once from the current
// language's face lists. Texts name a set rather than a face.
#include "platform/font_desc.h"
#include "shell/language_table.h"

#include <cstdint>
#include <string>
#include <vector>

struct FontFace {
  std::u16string face;
  std::int32_t weight = 400;
};

struct FontSetDesc {
  FontDesc block[4];
};
static_assert(sizeof(FontSetDesc) == 384);

// The first face of the list, other than the last, that is installed, else
// the last one; an empty list gives no name and weight 400.
FontFace first_installed_face(const std::vector<FontFace>& faces);
std::vector<FontFace> font_faces_of(const std::vector<INTERNATIONAL::FontFaceRef>& list);

// A set from a first and a second face (an empty second name takes the first).
FontSetDesc build_font_set(std::uint8_t charset, std::uint8_t pitch_and_family, std::int32_t flags,
                           const FontFace& first, const FontFace& second);
FontSetDesc make_font_set(std::uint8_t charset, std::uint8_t pitch_and_family, std::int32_t flags,
                          const std::vector<INTERNATIONAL::FontFaceRef>& list);

// The process's sets, built on first use from the current language.
const FontSetDesc* GetDefaultFontInfo();
const FontSetDesc* GetMonospaceFontInfo();
const FontSetDesc* GetConsoleFontInfo();
const FontSetDesc* GetProportionalFontInfo();
const FontSetDesc* GetCondensedFontInfo();
const FontSetDesc* GetMessageFontInfo();
const FontSetDesc* GetInterfaceFontInfo();
const FontSetDesc* GetInterfacePFontInfo();

// The faces of the "monostep" list (empty names left out), and pointers to
// them ended by a null pointer.
struct monostep_faces_t {
  std::vector<std::u16string> faces;
  std::vector<const char16_t*> pointers;
};
const monostep_faces_t& monostep_face_names();

// The sets of one language record (the getters use the process's record).
struct font_sets_t {
  FontSetDesc monospace, console, proportional, condensed;
  const FontSetDesc* message;
  const FontSetDesc* interface;
  const FontSetDesc* interface_p;
};
void build_font_sets(const INTERNATIONAL::LocalizeInfoEx& language, font_sets_t& sets);
