#include "foundation/grapheme.h"

#include "platform/icu_text.h"

#include <atomic>

namespace GRAPHEME {
namespace {

std::atomic<bool> icu_on{true};

constexpr char32_t mark_ranges[][2] = {
    {0x0300, 0x036F}, {0x180B, 0x180D}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF},   {0x20D0, 0x20FF},
    {0x3099, 0x309A}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0xE0100, 0xE01EF},
};

bool is_high(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool is_low(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// The code point at `at` and the units it takes.
char32_t code_point_at(const char16_t* text, std::int32_t at, std::int32_t size, std::int32_t* units)
{
  const char16_t u = text[at];
  if (is_high(u) && at + 1 < size && is_low(text[at + 1])) {
    *units = 2;
    return (char32_t{u} << 10) + text[at + 1] - 56613888u;
  }
  *units = 1;
  return u;
}

HRESULT builtin_walk(const char16_t* first, std::int32_t size, const segment_handler& handler)
{
  std::int32_t at = 0;
  while (at < size) {
    std::int32_t units = 1;
    code_point_at(first, at, size, &units);
    std::int32_t stop = at + units;
    while (stop < size && first[stop] != 0) {
      std::int32_t next_units = 1;
      if (!is_combining_mark(code_point_at(first, stop, size, &next_units))) break;
      stop += next_units;
    }
    if (stop > size) stop = size;
    if (!handler({at, stop})) return 100;
    at = stop;
  }
  return S_OK;
}

// Units that make a grapheme of their own beside one another: no mark,
// joiner, Hangul jamo, regional indicator, prepended character, surrogate or
// carriage return is among them, so a boundary lies between any two of them
// whatever comes before or after. Most text is made of these; walking them
// needs no break iterator.
bool stands_alone(char16_t u)
{
  if (u < 0x300) return u != u'\r';
  if (u >= 0x3400 && u <= 0x9FFF) return true;                      // CJK ideographs
  if (u >= 0x3041 && u <= 0x3096) return true;                      // hiragana without the combining sound marks
  if (u >= 0x30A0 && u <= 0x30FF) return true;                      // katakana
  if (u >= 0x3000 && u <= 0x303F) return u < 0x302A || u > 0x302F;  // CJK punctuation without tone marks
  return u >= 0xFF01 && u <= 0xFF5E;                                // full-width ASCII
}

}  // namespace

bool is_combining_mark(char32_t c)
{
  for (const auto& r : mark_ranges)
    if (c >= r[0] && c <= r[1]) return true;
  return false;
}

bool icu_usable() { return icu_on.load(std::memory_order_relaxed); }
void set_icu_usable(bool usable) { icu_on.store(usable, std::memory_order_relaxed); }

HRESULT for_each_grapheme_range(const char16_t* first, const char16_t* last, const segment_handler& handler)
{
  if (!first) return E_INVALIDARG;
  const auto size = static_cast<std::int32_t>(last - first);
  if (size <= 0) return S_OK;
  if (!icu_usable()) return builtin_walk(first, size, handler);
  std::int32_t at = 0;
  while (at < size) {
    if (stands_alone(first[at]) && (at + 1 == size || stands_alone(first[at + 1]))) {
      if (!handler({at, at + 1})) return 100;
      ++at;
      continue;
    }
    // The iterator walks up to the next boundary that is certain.
    std::int32_t end = at + 1;
    while (end < size && !(stands_alone(first[end - 1]) && stands_alone(first[end]))) ++end;
    const std::int32_t base = at;
    HRESULT r = platform::icu::walk_characters(first + at, end - at, [&](std::int32_t b, std::int32_t e) {
      return handler({base + b, base + e});
    });
    if (r < 0)
      r = builtin_walk(first + at, end - at, [&](SSEGMENT g) { return handler({base + g.begin, base + g.end}); });
    if (r != S_OK) return r;
    at = end;
  }
  return S_OK;
}

HRESULT for_each_grapheme(const char16_t* text, std::int32_t length, const segment_handler& handler)
{
  if (!text) return E_INVALIDARG;
  if (length < 0) length = static_cast<std::int32_t>(std::char_traits<char16_t>::length(text));
  return for_each_grapheme_range(text, text + length, handler);
}

HRESULT for_each_grapheme_utf8(const char* first, const char* last, const segment_handler& handler)
{
  if (!first) return E_INVALIDARG;
  const auto size = static_cast<std::int32_t>(last - first);
  if (size <= 0) return S_OK;
  if (icu_usable()) {
    const HRESULT r = platform::icu::walk_characters_utf8(first, size, [&](std::int32_t b, std::int32_t e) {
      return handler({b, e});
    });
    if (r >= 0) return r;
  }
  for (std::int32_t at = 0; at < size; ++at)
    if (!handler({at, at + 1})) return 100;
  return S_OK;
}

base_code_point_t grapheme_base_code_point(const char16_t* units, std::int32_t count)
{
  if (!units) return {0, E_INVALIDARG};
  if (count == 1) return {units[0], S_OK};
  if (count == 2 && is_high(units[0]) && is_low(units[1])) {
    std::int32_t n = 0;
    return {code_point_at(units, 0, count, &n), S_OK};
  }
  bool mark_seen = false;
  for (std::int32_t at = 0; at < count;) {
    std::int32_t n = 1;
    const char32_t c = code_point_at(units, at, count, &n);
    at += n;
    if (is_combining_mark(c)) {
      mark_seen = true;
      continue;
    }
    if (mark_seen) break;
    return {c, 100};
  }
  return {0, E_FAIL};
}

namespace {

// The state of one split walk; graphemes are handled one step late so that
// the next one is known.
struct splitter {
  const char16_t* text;
  std::int32_t size;
  const segment_handler& on_grapheme;
  const segment_handler& on_line_break;
  const escape_selector& selector;
  const escape_handler& on_escape;
  int closing = 0;
  std::int32_t content_start = 0;
  bool skip_line_feed = false;
  bool doubled_bracket = false;

  bool single(SSEGMENT s, char16_t u) const { return s.end - s.begin == 1 && text[s.begin] == u; }
  bool grapheme(SSEGMENT s) const { return on_grapheme ? on_grapheme(s) : true; }
  bool line_break(SSEGMENT s) const { return on_line_break ? on_line_break(s) : true; }

  // false stops the walk.
  bool handle(SSEGMENT g, SSEGMENT next, bool has_next)
  {
    const std::int32_t length = g.end - g.begin;
    if (length <= 0) return true;
    if (skip_line_feed) {
      skip_line_feed = false;
      if (single(g, u'\n')) return true;
    }
    if (doubled_bracket) {
      doubled_bracket = false;
      return grapheme(g);
    }
    if (single(g, 0)) return true;
    if (length == 2 && text[g.begin] == u'\r' && text[g.begin + 1] == u'\n') return line_break(g);
    if (closing != 0) {
      if (!single(g, static_cast<char16_t>(closing))) return true;
      if (has_next && single(next, static_cast<char16_t>(closing))) return true;
      const int c = closing;
      closing = 0;
      return on_escape ? on_escape(c, {content_start, g.begin}) : true;
    }
    if (single(g, u'\n')) return line_break(g);
    if (single(g, u'\r')) {
      if (has_next && single(next, u'\n')) {
        skip_line_feed = true;
        return line_break({g.begin, next.end});
      }
      return line_break(g);
    }
    if (selector && length == 1) {
      const int c = selector(text[g.begin]);
      if (c != 0) {
        if (has_next && single(next, text[g.begin])) {
          doubled_bracket = true;
        } else {
          closing = c;
          content_start = g.end;
        }
        return true;
      }
    }
    return grapheme(g);
  }
};

}  // namespace

HRESULT split_words(const char16_t* text, std::int32_t length, const segment_handler& on_grapheme,
                    const segment_handler& on_line_break, const escape_selector& selector,
                    const escape_handler& on_escape)
{
  if (!text) return E_INVALIDARG;
  if (length < 0) length = static_cast<std::int32_t>(std::char_traits<char16_t>::length(text));
  splitter s{text, length, on_grapheme, on_line_break, selector, on_escape};
  SSEGMENT pending{};
  bool have_pending = false;
  const HRESULT r = for_each_grapheme_range(text, text + length, [&](SSEGMENT g) {
    const bool go_on = !have_pending || s.handle(pending, g, true);
    pending = g;
    have_pending = true;
    return go_on;
  });
  if (r != S_OK) return r;
  if (have_pending && !s.handle(pending, {pending.end, pending.end}, false)) return 100;
  if (s.closing != 0) {
    if (s.on_escape) s.on_escape(s.closing, {s.content_start, length});
    return 1;
  }
  return S_OK;
}

}  // namespace GRAPHEME
