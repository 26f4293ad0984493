#include "platform/icu_text.h"

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/uloc.h>
#include <unicode/utext.h>

namespace platform::icu {
namespace {

HRESULT walk(UText* text, UErrorCode status, const boundary_handler& handler)
{
  if (U_FAILURE(status) || !text) {
    if (text) utext_close(text);
    return E_FAIL;
  }
  UBreakIterator* it = ubrk_open(UBRK_CHARACTER, uloc_getDefault(), nullptr, 0, &status);
  if (U_FAILURE(status) || !it) {
    if (it) ubrk_close(it);
    utext_close(text);
    return E_FAIL;
  }
  ubrk_setUText(it, text, &status);
  HRESULT result = U_FAILURE(status) ? E_FAIL : S_OK;
  if (result == S_OK) {
    std::int32_t begin = ubrk_first(it);
    for (std::int32_t end = ubrk_next(it); end != UBRK_DONE; begin = end, end = ubrk_next(it)) {
      if (!handler(begin, end)) {
        result = 100;
        break;
      }
    }
  }
  ubrk_close(it);
  utext_close(text);
  return result;
}

}  // namespace

HRESULT walk_characters(const char16_t* first, std::int32_t length, const boundary_handler& handler)
{
  UErrorCode status = U_ZERO_ERROR;
  UText* text = utext_openUChars(nullptr, first, length, &status);
  return walk(text, status, handler);
}

HRESULT walk_characters_utf8(const char* first, std::int64_t length, const boundary_handler& handler)
{
  UErrorCode status = U_ZERO_ERROR;
  UText* text = utext_openUTF8(nullptr, first, length, &status);
  return walk(text, status, handler);
}

bool is_print(char32_t c) { return u_isprint(static_cast<UChar32>(c)); }
bool is_space(char32_t c) { return u_isspace(static_cast<UChar32>(c)); }

}  // namespace platform::icu
