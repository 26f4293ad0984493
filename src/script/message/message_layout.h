#pragma once
// Lays a message out in lines: graphemes joined into unbreakable runs
// (letter words, digit runs, punctuation that may not start a line), an
// indent at each line start, breaking against a column limit with hanging
// punctuation, ruby over {base/ruby} stretches, and, when the text is
// revealed gradually, one reveal record per grapheme.
#include "foundation/function_ref.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What the layout needs of a font.
class MessageFontMetrics {
 public:
  virtual ~MessageFontMetrics() = default;
  virtual std::int32_t Width(std::u16string_view text) const = 0;
  // The character height, 0 when the font has none.
  virtual std::int32_t Size() const = 0;
  // The drawing-mode style word: bit 1 right-aligns a line's first
  // character in an indent cell; bit 25 opens angle-bracket escapes; bit 26
  // closes square-bracket ones.
  virtual std::int32_t Style() const = 0;
  // The colour after a square-bracket escape (both brackets included).
  virtual std::uint32_t ApplyMarkup(std::uint32_t colour, std::u16string_view escape) const = 0;
};

struct MessageLayoutRules {
  std::int32_t font_size = 0;  // F, the character pitch
  std::int32_t columns = 28;
  bool use_ruby = true;
  bool line_start_prohibition = false;
  bool hanging_indent = false;
  bool words_with_spaces = true;
  std::u16string no_line_start = u"!),.:;?]}";
  std::u16string opening = u"([{'\"";
  std::u16string indent = u"\u3000";
  double reveal_speed = 0;  // seconds per revealed character
};

struct RevealRecord {
  double time = 0;  // negative once drawn
  std::int32_t x = 0, y = 0;
  const MessageFontMetrics* font = nullptr;
  std::uint32_t colour = 0;
  std::u16string text;
};

struct RevealQueue {
  double clock = 0;  // the time the next record gets
  std::vector<RevealRecord> records;
};

using MessageRunDrawer = function_ref<void(std::int32_t x, std::int32_t y, const MessageFontMetrics& font,
                                           std::uint32_t colour, std::u16string_view text)>;
// Follows each drawn grapheme: where it is, with which font, and its length
// in UTF-16 units.
using EnterCursorTracker =
    function_ref<void(std::int32_t x, std::int32_t y, const MessageFontMetrics& font, std::int32_t units)>;

struct MessageLayoutJob {
  std::int32_t x0 = 0, y0 = 0, pitch = 0;
  std::u16string_view text;
  std::uint32_t colour = 0xFFFFFFFF;
  const MessageFontMetrics* font = nullptr;
  const MessageFontMetrics* ruby_font = nullptr;  // null: ruby is not drawn
  MessageRunDrawer draw;
  EnterCursorTracker track;
  bool animate = false;
  RevealQueue* reveal = nullptr;  // required when animate
};

struct MessageLayoutResult {
  bool ok = true;
  std::int32_t lines = 1;
  std::int32_t segments = 0;
};

MessageLayoutResult LayoutMessageText(const MessageLayoutJob& job, const MessageLayoutRules& rules);

// The closing character of an escape opened by `c` under the style word, or 0.
int Script_QualifySelector(int c, std::int32_t style);

// The ruby band height R for a character pitch F (13 for F = 26).
std::int32_t RubyBandHeight(std::int32_t font_size);

// The message without escapes, ruby reduced to its base, line breaks as LF.
std::u16string MakePlainMessageText(std::u16string_view text, std::int32_t style);

// Mode 1: bytes of the plain text in the ANSI code page; mode 2: graphemes
// and line breaks; other modes: UTF-16 units of them. Escapes count 0, a
// ruby stretch its base.
std::int32_t GetMessageLength(std::u16string_view text, std::int32_t mode, std::int32_t style);

// Global words: 0/1 "Result"/"Code" as signed, 2/3 as unsigned, 4/5 as
// reals; another number logs an error and gives nothing.
std::u16string GetGlobalWord(std::int32_t n);
// Every '#' and the decimal number after it (none reads as 0) replaced by
// that global word.
std::u16string ExpandGlobalWords(std::u16string_view text);
