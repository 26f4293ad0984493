/*
 * Walks UTF-16 text with ICU and reports each grapheme cluster as a half-open range of code units.
 */
#include "script/grapheme_walk.h"

#include <memory>

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

void ForEachGrapheme(std::u16string_view text, const std::function<void(size_t, size_t)>& handler)
{
  if (text.empty())
    return;
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  if (U_FAILURE(status)) {
    // Without an iterator each code unit is reported alone, which splits surrogate pairs.
    for (size_t i = 0; i < text.size(); ++i)
      handler(i, i + 1);
    return;
  }
  // This aliases the caller's buffer without copying; false means no terminator is required.
  icu::UnicodeString s(false, text.data(), static_cast<int32_t>(text.size()));
  it->setText(s);
  int32_t begin = it->first();
  for (int32_t end = it->next(); end != icu::BreakIterator::DONE; begin = end, end = it->next())
    handler(static_cast<size_t>(begin), static_cast<size_t>(end));
}
