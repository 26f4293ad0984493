/*
 * Replaces each match of a configurable pattern with one space, and falls back to the unchanged
 * text whenever the pattern is absent or the regex fails.
 */
#include "camp/viewers/flatten_text.h"

#include <stdexcept>

#include "camp/viewers/description_basics.h"
#include "foundation/log.h"
#include "foundation/text_regex.h"
#include "foundation/utf_text.h"

namespace tobiro::camp {

struct text_flattener_t::compiled_t {
  wide_regex pattern;
};

text_flattener_t::text_flattener_t(std::u16string_view pattern)
{
  // An absent pattern would match the empty text between every letter.
  if (pattern.empty()) return;
  // When compiling throws, compiled_ stays null, which is what apply() tests.
  try {
    compiled_ = std::make_unique<compiled_t>(compiled_t{wide_regex(u16_to_wide(pattern))});
  } catch (const std::runtime_error& e) {
    debug_log("camp: the flattening pattern (text 168) does not compile (%s); texts stay as they are", e.what());
  }
}

// Defined here because unique_ptr needs the complete compiled_t to destroy it.
text_flattener_t::~text_flattener_t() = default;

std::u16string text_flattener_t::apply(std::u16string_view text) const
{
  if (!compiled_) return std::u16string(text);
  try {
    return wide_to_u16(compiled_->pattern.replace(u16_to_wide(text), L" "));
  } catch (const std::runtime_error& e) {
    debug_log("camp: flattening a text failed (%s); it stays as it is", e.what());
    return std::u16string(text);
  }
}

std::u16string flatten_text(std::u16string_view text)
{
  // The static is built on the first call, so a later change of text 168 has no effect.
  static const text_flattener_t flattener(ui_text(168));
  return flattener.apply(text);
}

}  // namespace tobiro::camp
