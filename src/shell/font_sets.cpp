/*
 * Builds the font sets of the language in use and hands out pointers to them. Face lists become
 * UTF-16, the first installed face is picked, and each set gets four blocks: regular and bold with
 * antialiasing, then regular and bold without. The sets are built together on the first request
 * and live until the program ends. Message and interface fonts are selectors pointing into the
 * same structure, so a copy of it would still point at the original.
 */
#include "shell/font_sets.h"

#include "foundation/utf_text.h"
#include "platform/font_faces.h"

#include <algorithm>
#include <memory>

namespace {

void fill_block(FontDesc& d, const FontFace& face, std::int32_t weight, std::uint8_t charset, std::uint8_t quality,
                std::uint8_t pitch_and_family, std::int32_t flags)
{
  // Zeroing first gives the fields not set below a defined value and ends the face name, since at
  // most 31 characters are copied.
  std::memset(&d, 0, sizeof d);
  d.font.lfWeight = weight;
  d.font.lfCharSet = charset;
  d.font.lfQuality = quality;
  d.font.lfPitchAndFamily = pitch_and_family;
  d.flags = flags;
  // A name longer than the field is cut to its 31 characters.
  const std::size_t n = std::min<std::size_t>(face.face.size(), 31);
  std::copy_n(face.face.data(), n, d.font.lfFaceName);
}

// 400 becomes 700, while 700 would reach 1000 and is held at 900.
std::int32_t bold_weight(std::int32_t weight) { return std::clamp(weight + 300, 100, 900); }

const INTERNATIONAL::LocalizeInfoEx& language() { return INTERNATIONAL::LocalizeInfoEx::instance(); }

const font_sets_t& process_sets()
{
  // Built in place: the selectors point at the sets beside them.
  static const std::unique_ptr<font_sets_t> sets = [] {
    auto s = std::make_unique<font_sets_t>();
    build_font_sets(language(), *s);
    return s;
  }();
  return *sets;
}

}  // namespace

// The last face is returned without asking whether it is installed, which makes it the list's
// fallback. An empty list gives an empty name.
FontFace first_installed_face(const std::vector<FontFace>& faces)
{
  if (faces.empty()) return {};
  for (std::size_t i = 0; i + 1 < faces.size(); ++i)
    if (platform::fonts::face_installed(faces[i].face)) return faces[i];
  return faces.back();
}

std::vector<FontFace> font_faces_of(const std::vector<INTERNATIONAL::FontFaceRef>& list)
{
  std::vector<FontFace> out;
  out.reserve(list.size());
  // A null face becomes an empty name instead of being skipped, so the result matches the list
  // entry by entry. The stored length is used, so the text need not end in a zero.
  for (const auto& ref : list)
    out.push_back({ref.face ? utf8_to_u16(std::string_view(ref.face, ref.length)) : std::u16string(), ref.weight});
  return out;
}

FontSetDesc build_font_set(std::uint8_t charset, std::uint8_t pitch_and_family, std::int32_t flags,
                           const FontFace& first, const FontFace& second)
{
  // An empty second face means the blocks without antialiasing use the first one too.
  const FontFace& plain = second.face.empty() ? first : second;
  FontSetDesc set;
  fill_block(set.block[0], first, first.weight, charset, ANTIALIASED_QUALITY, pitch_and_family, flags);
  fill_block(set.block[1], first, bold_weight(first.weight), charset, ANTIALIASED_QUALITY, pitch_and_family, flags);
  fill_block(set.block[2], plain, plain.weight, charset, NONANTIALIASED_QUALITY, pitch_and_family, flags);
  fill_block(set.block[3], plain, bold_weight(plain.weight), charset, NONANTIALIASED_QUALITY, pitch_and_family, flags);
  return set;
}

FontSetDesc make_font_set(std::uint8_t charset, std::uint8_t pitch_and_family, std::int32_t flags,
                          const std::vector<INTERNATIONAL::FontFaceRef>& list)
{
  return build_font_set(charset, pitch_and_family, flags, first_installed_face(font_faces_of(list)), {});
}

void build_font_sets(const INTERNATIONAL::LocalizeInfoEx& l, font_sets_t& s)
{
  // A language may list separate monospace faces for text without antialiasing. If it has none,
  // the empty face makes `build_font_set` reuse the normal one.
  const std::vector<FontFace> wo_anti = font_faces_of(l.GetMonospaceWoAntiFonts());
  s.monospace = build_font_set(l.charset, 48, 0, first_installed_face(font_faces_of(l.GetMonospaceFonts())),
                               wo_anti.empty() ? FontFace{} : first_installed_face(wo_anti));
  s.console = make_font_set(l.charset, 49, 0, l.GetConsoleFonts());
  s.proportional = make_font_set(l.charset, 34, 3, l.GetProportionalFonts());
  s.condensed = make_font_set(l.charset, 34, 3, l.GetCondensedFonts());
  // These point at members of `s`, so the sets must be filled in their final place and `s` must
  // outlive every user of the pointers.
  s.message = l.monomessage ? &s.monospace : &s.proportional;
  s.interface = l.monointerfacem ? &s.monospace : &s.condensed;
  s.interface_p = l.condensedinterfacep ? &s.condensed : &s.proportional;
}

// Needs no language data, so asking for it does not build the language's sets.
const FontSetDesc* GetDefaultFontInfo()
{
  static const FontSetDesc set = build_font_set(0, 0, 0, {u"Arial", 400}, {});
  return &set;
}
const FontSetDesc* GetMonospaceFontInfo() { return &process_sets().monospace; }
const FontSetDesc* GetConsoleFontInfo() { return &process_sets().console; }
const FontSetDesc* GetProportionalFontInfo() { return &process_sets().proportional; }
const FontSetDesc* GetCondensedFontInfo() { return &process_sets().condensed; }
const FontSetDesc* GetMessageFontInfo() { return process_sets().message; }
const FontSetDesc* GetInterfaceFontInfo() { return process_sets().interface; }
const FontSetDesc* GetInterfacePFontInfo() { return process_sets().interface_p; }

const monostep_faces_t& monostep_face_names()
{
  static const monostep_faces_t names = [] {
    monostep_faces_t m;
    for (const FontFace& f : font_faces_of(language().GetMonostepFonts()))
      if (!f.face.empty()) m.faces.push_back(f.face);
    // Pointers are taken only once `faces` is complete, because a growing vector moves its strings
    // and short ones keep their text inside themselves. Returning `m` is fine: moving a vector
    // leaves its elements where they are.
    for (const auto& f : m.faces) m.pointers.push_back(f.c_str());
    // The null marks the end for readers of the array; with no faces it is the only entry.
    m.pointers.push_back(nullptr);
    return m;
  }();
  return names;
}
