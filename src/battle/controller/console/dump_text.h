// The text of the battle's state dumps: wide text whose numbers are always
// written with the "C" numeric conventions (no digit grouping, "." as the
// decimal point), whatever the program's locale; the floor-record text
// the state line and the floor jump share; and the line writer of the
// complete dump, which hands the log its text in bounded writes.
#pragma once

#include <cstdint>
#include <locale>
#include <sstream>
#include <string>
#include <string_view>

namespace tobiro::battle {

// The program's global locale with the numeric category of "C".
std::locale make_dump_locale();

class dump_text_t {
 public:
  dump_text_t();

  dump_text_t& operator<<(std::u16string_view text);
  dump_text_t& operator<<(const char16_t* text) { return *this << std::u16string_view(text); }
  dump_text_t& operator<<(char16_t c);
  // Narrow text in the thread's ANSI code page.
  dump_text_t& operator<<(std::string_view text);
  dump_text_t& operator<<(const char* text) { return *this << std::string_view(text); }
  dump_text_t& operator<<(long long value);
  dump_text_t& operator<<(std::int32_t value) { return *this << static_cast<long long>(value); }
  dump_text_t& operator<<(std::uint32_t value) { return *this << static_cast<long long>(value); }
  // The stream's default form: six significant digits, fixed or scientific.
  dump_text_t& operator<<(double value);
  dump_text_t& hex(std::uint32_t value);

  const std::u16string& str() const { return text_; }
  std::size_t size() const { return text_.size(); }
  bool empty() const { return text_.empty(); }
  void clear() { text_.clear(); }

 private:
  dump_text_t& put_number();
  std::u16string text_;
  std::ostringstream number_;
};

// The two leading words of a floor record: its floor number, and its type
// in the low byte with flags above.
struct floor_words_t {
  std::uint16_t floor = 0;
  std::uint16_t type_word = 0;
};

// "serial:… floor:… level:… type:…" and the flag suffixes, after the tag
// and a tab when a tag is given. No line end.
void dump_floor_record(dump_text_t& out, const char* tag, std::int32_t serial, std::int32_t level, floor_words_t words);

// Collects the complete dump in lines of about 150 characters and hands
// the log at most about 16 KB at a time.
class dump_writer_t {
 public:
  static constexpr std::size_t line_limit = 150;
  static constexpr std::size_t flush_threshold = 16383;

  // A blank and the text; an empty text writes nothing. A line that
  // reaches past the limit ends after the text.
  void put(std::u16string_view text);
  // Appends straight to the current line, as part of the last field.
  dump_text_t& stream() { return out_; }
  void end_line();
  // Everything so far to the log (while logging is on) as one write.
  void flush();

 private:
  dump_text_t out_;
  std::size_t line_start_ = 0;
};

}  // namespace tobiro::battle
