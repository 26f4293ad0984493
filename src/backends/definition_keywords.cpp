/*
 * Turns a word from a definition text into its index in one fixed table, which callers compare
 * with the kw_ constants. The search is linear and compares words without regard to ASCII case. A
 * null token and an unknown word both give kw_none.
 */
#include "backends/definition_keywords.h"

#include <iterator>

namespace {

char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// ASCII-only folding whatever the process locale: the words are ASCII and a
// double-byte text must not be folded byte by byte.
bool same_word(const char* a, const char* b)
{
  for (; *a != '\0' && *b != '\0'; ++a, ++b) {
    if (ascii_lower(*a) != ascii_lower(*b)) return false;
  }
  // The loop stops at the end of the shorter word, so only two ends together count as a match:
  // "cw" against "cw_ccw" stops at '\0' and '_' and fails.
  return *a == *b;
}

// The position is the result, so a word added or moved shifts the later kw_ values.
const char* const keywords[] = {
    "@texture",
    "@material",
    "@blend",
    "none",
    "copy",
    "alpha",
    "add",
    "sub",
    "anti",
    "alpha2",
    "alpha3",
    "mask",
    "copym",
    "copya",
    "multi",
    "step",
    "alpha0",
    "add0",
    "@layer",
    "@zenable",
    "true",
    "false",
    "usew",
    "@zwrite",
    "only",
    "@cull",
    "cw",
    "ccw",
    "cw_ccw",
    "ccw_cw",
    "@poket",
    "@clip",
    "@trans",
    "@water",
    "@reflect",
    "@reflect_caster",
    "@bump",
    "@bumpmap",
    "@cubemap",
    "@normalmap",
    "@multi",
    "@scroll",
    "@anime",
    "@caster",
    "@receiver",
    "@zbias",
    "@trace",
    "@effect_only",
    "@normal_light",
    "@fog_disable",
    "@light_disable",
    "@title",
    "@bg_image",
    "@bg_color",
    "@bg_form",
    "flat",
    "pipe",
    "sphere",
    "landscape",
    "@sky",
    "@camera",
    "@camera_pos",
    "@camera_axis",
    "@camera_angle",
    "@camera_zoom",
    "@camera_speed",
    "@camera_offset",
    "@perspective",
    "@light",
    "@light_diffuse",
    "@light_specular",
    "@light_ambient",
    "@light_dir",
    "@ambient",
    "@specular",
    "@fog",
    "@shadow",
    "@shadowmap",
    "@glare",
};
// This checks the count only: 79 words, kw_glare being 78. Two swapped words would still pass.
static_assert(std::size(keywords) == kw_glare + 1);

}  // namespace

std::int32_t find_definition_keyword(const char* token)
{
  if (token == nullptr) return kw_none;
  for (std::size_t i = 0; i < std::size(keywords); ++i) {
    if (same_word(token, keywords[i])) return static_cast<std::int32_t>(i);
  }
  return kw_none;
}
