/*
 * Answers font questions through one private fontconfig configuration, giving back a file path and
 * face index. find_face and fallback_face_for each build a pattern and hand it to match, which
 * substitutes, so a missing family still yields some file if fontconfig finds one. face_installed
 * lists fonts instead, so a substitute never counts as the family asked for. The public functions
 * take one lock before touching the configuration or their caches. Cached answers last until exit,
 * including negative ones.
 */
#include "platform/font_faces.h"

#include "platform/charset_language.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <memory>
#include <mutex>
#include <tuple>

namespace platform::fonts {
namespace {

std::mutex& lock()
{
  static std::mutex m;
  return m;
}

// Our own configuration, destroyed at exit with everything it cached.
FcConfig* config()
{
  struct destroy {
    void operator()(FcConfig* c) const { FcConfigDestroy(c); }
  };
  static const std::unique_ptr<FcConfig, destroy> c(FcInitLoadConfigAndFonts());
  return c.get();
}

std::string utf8_of(const std::u16string& s)
{
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    char32_t c = s[i];
    // The constant is (0xD800 << 10) + 0xDC00 - 0x10000, so one subtraction removes both surrogate
    // bases and adds the plane offset: D83D DE00 gives 0x1F600. The length test keeps a high
    // surrogate at the end from reading past the string.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size()) c = (c << 10) + s[++i] - 56613888u;
    if (c < 0x80) {
      out += char(c);
    } else if (c < 0x800) {
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += char(0xE0 | (c >> 12));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    } else {
      out += char(0xF0 | (c >> 18));
      out += char(0x80 | ((c >> 12) & 0x3F));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Weights below 1 count as regular, 400, and those above 1000 are capped. fontconfig has its own
// scale, where 400 becomes 80 and 700 becomes 200.
int fc_weight(int weight) { return FcWeightFromOpenType(weight < 1 ? 400 : weight > 1000 ? 1000 : weight); }

// Takes ownership of the pattern and destroys it, so callers must not use it afterwards. The
// caller must already hold the lock.
face_file match(FcPattern* pattern)
{
  // FcFontMatch expects both substitutions to have run: first the configuration's rules and
  // aliases, then defaults for whatever is still unset.
  FcConfigSubstitute(config(), pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* found = FcFontMatch(config(), pattern, &result);
  face_file out;
  if (found) {
    FcChar8* file = nullptr;
    // The string belongs to the found pattern, so it is copied into the result before that pattern
    // is destroyed.
    if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch && file)
      out.path = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(found, FC_INDEX, 0, &out.index);
    FcPatternDestroy(found);
  }
  FcPatternDestroy(pattern);
  return out;
}

}  // namespace

bool face_installed(const std::u16string& face)
{
  if (face.empty()) return false;
  std::lock_guard guard(lock());
  static std::map<std::u16string, bool> known;
  if (const auto found = known.find(face); found != known.end()) return found->second;
  const std::string name = utf8_of(face);
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  FcFontSet* set = FcFontList(config(), pattern, objects);
  const bool installed = set && set->nfont > 0;
  if (set) FcFontSetDestroy(set);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  known.emplace(face, installed);
  return installed;
}

face_file find_face(const std::u16string& face, int weight, bool italic, int charset)
{
  std::lock_guard guard(lock());
  static std::map<std::tuple<std::u16string, int, bool, int>, face_file> known;
  // The key holds the arguments as given, so weights 0 and 400 take two entries though they ask
  // for the same font.
  const auto key = std::make_tuple(face, weight, italic, charset);
  if (const auto found = known.find(key); found != known.end()) return found->second;
  FcPattern* pattern = FcPatternCreate();
  if (!face.empty()) {
    const std::string name = utf8_of(face);
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  }
  if (const char* lang = charset_language(charset))
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(lang));
  if (face.empty()) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
  FcPatternAddInteger(pattern, FC_WEIGHT, fc_weight(weight));
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  face_file out = match(pattern);
  known.emplace(key, out);
  return out;
}

face_file fallback_face_for(char32_t code_point, int weight)
{
  std::lock_guard guard(lock());
  FcPattern* pattern = FcPatternCreate();
  FcCharSet* chars = FcCharSetCreate();
  FcCharSetAddChar(chars, code_point);
  FcPatternAddCharSet(pattern, FC_CHARSET, chars);
  // The pattern holds its own reference to the set, so this drops just the local one.
  FcCharSetDestroy(chars);
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
  FcPatternAddInteger(pattern, FC_WEIGHT, fc_weight(weight));
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  return match(pattern);
}

}  // namespace platform::fonts
