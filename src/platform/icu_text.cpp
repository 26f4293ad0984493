/*
 * Walks text one user-perceived character at a time with ICU and passes each one's begin and end
 * offsets to a handler. UTF-16 and UTF-8 entry points differ only in how they attach their text to
 * the break iterator.
 */
#include "platform/icu_text.h"

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/uloc.h>
#include <unicode/utext.h>

#include <memory>

namespace platform::icu {
namespace {

struct iterator_closer {
  void operator()(UBreakIterator* it) const { ubrk_close(it); }
};

// Opening a break iterator costs far more than a walk, so each thread keeps
// one (a walk may run on any thread). A nested walk from a handler opens
// its own.
struct iterator_slot {
  std::unique_ptr<UBreakIterator, iterator_closer> iterator;
  bool busy = false;
};

UBreakIterator* open_iterator()
{
  UErrorCode status = U_ZERO_ERROR;
  // The default locale is read at opening, so a kept iterator stays with that locale.
  UBreakIterator* it = ubrk_open(UBRK_CHARACTER, uloc_getDefault(), nullptr, 0, &status);
  if (U_FAILURE(status)) {
    if (it) ubrk_close(it);
    return nullptr;
  }
  return it;
}

HRESULT walk(UBreakIterator* it, const boundary_handler& handler)
{
  std::int32_t begin = ubrk_first(it);
  // A handler that returns false ends the walk early with 100; empty text never calls it.
  for (std::int32_t end = ubrk_next(it); end != UBRK_DONE; begin = end, end = ubrk_next(it))
    if (!handler(begin, end)) return 100;
  return S_OK;
}

// Runs `attach` and the walk on this thread's iterator (or a fresh one).
template <class Attach>
HRESULT with_iterator(Attach attach, const boundary_handler& handler)
{
  thread_local iterator_slot slot;
  std::unique_ptr<UBreakIterator, iterator_closer> own;
  UBreakIterator* it = nullptr;
  const bool shared = !slot.busy;
  if (shared) {
    if (!slot.iterator) slot.iterator.reset(open_iterator());
    it = slot.iterator.get();
  } else {
    own.reset(open_iterator());
    it = own.get();
  }
  if (!it) return E_FAIL;
  // Marked before the walk because the handler may start another walk, which would otherwise move
  // this iterator to other text.
  if (shared) slot.busy = true;
  HRESULT result = attach(it) ? walk(it, handler) : E_FAIL;
  if (shared) slot.busy = false;
  return result;
}

}  // namespace

HRESULT walk_characters(const char16_t* first, std::int32_t length, const boundary_handler& handler)
{
  return with_iterator(
      [&](UBreakIterator* it) {
        UErrorCode status = U_ZERO_ERROR;
        // ICU does not copy the text, so it must stay valid and unchanged until the walk ends.
        ubrk_setText(it, reinterpret_cast<const UChar*>(first), length, &status);
        return U_SUCCESS(status);
      },
      handler);
}

// Offsets here count bytes: a two-byte "é" gives 0 and 2, where the UTF-16 walk gives 0 and 1.
HRESULT walk_characters_utf8(const char* first, std::int64_t length, const boundary_handler& handler)
{
  UErrorCode status = U_ZERO_ERROR;
  UText* text = utext_openUTF8(nullptr, first, length, &status);
  if (U_FAILURE(status) || !text) {
    if (text) utext_close(text);
    return E_FAIL;
  }
  const HRESULT r = with_iterator(
      [&](UBreakIterator* it) {
        UErrorCode s = U_ZERO_ERROR;
        ubrk_setUText(it, text, &s);
        return U_SUCCESS(s);
      },
      handler);
  // Closed only after the walk, which reads through it.
  utext_close(text);
  return r;
}

bool is_print(char32_t c) { return u_isprint(static_cast<UChar32>(c)); }
bool is_space(char32_t c) { return u_isspace(static_cast<UChar32>(c)); }

}  // namespace platform::icu
