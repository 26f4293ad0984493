/*
 * Builds wide text piece by piece and hands it to the log in bounded writes. Numbers are first
 * formatted by a narrow stream whose numeric locale is classic, then copied into the wide text by
 * put_number. The floor record text is composed on top of that. The line writer keeps one such
 * buffer plus the position where its current line began, and both must be reset together when it
 * flushes.
 */
#include "battle/controller/console/dump_text.h"

#include <array>

#include "foundation/log.h"
#include "foundation/string_cast.h"

namespace tobiro::battle {

namespace {

constexpr std::array<const char16_t*, 6> floor_type_names = {u"normal", u"monster", u"rest",
                                                             u"boss",   u"event",   u"rescue"};

struct floor_flag_t {
  std::uint16_t bit;
  const char16_t* suffix;
};
constexpr std::array<floor_flag_t, 5> floor_flags = {{{0x0400, u":no_rest"},
                                                      {0x1000, u":pre_rest"},
                                                      {0x0200, u":pre_boss"},
                                                      {0x0100, u":last"},
                                                      {0x0800, u":all_last"}}};

}  // namespace

std::locale make_dump_locale() { return std::locale(std::locale(), std::locale::classic(), std::locale::numeric); }

dump_text_t::dump_text_t() { number_.imbue(make_dump_locale()); }

dump_text_t& dump_text_t::operator<<(std::u16string_view text)
{
  text_.append(text);
  return *this;
}

dump_text_t& dump_text_t::operator<<(char16_t c)
{
  text_.push_back(c);
  return *this;
}

dump_text_t& dump_text_t::operator<<(std::string_view text)
{
  if (!text.empty()) text_.append(string_convert<char16_t>(text.data(), text.size()).view());
  return *this;
}

dump_text_t& dump_text_t::operator<<(long long value)
{
  number_ << value;
  return put_number();
}

dump_text_t& dump_text_t::operator<<(double value)
{
  number_ << value;
  return put_number();
}

dump_text_t& dump_text_t::hex(std::uint32_t value)
{
  // The stream outlives this call, so the base goes back to decimal; otherwise later integers
  // would print in hex too.
  number_ << std::hex << value << std::dec;
  return put_number();
}

dump_text_t& dump_text_t::put_number()
{
  // The digits are ASCII in the "C" conventions, so they widen one to one.
  for (const char c : number_.str()) text_.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
  // Without emptying the stream, the next number would repeat the digits of this one.
  number_.str({});
  return *this;
}

void dump_floor_record(dump_text_t& out, const char* tag, std::int32_t serial, std::int32_t level, floor_words_t words)
{
  if (tag) out << tag << u'\t';
  out << u"serial:" << serial << u" floor:" << std::int32_t(words.floor) << u" level:" << level << u" type:";
  // A type_word of 0x1402 has type 2 and the bits 0x1000 and 0x0400, which gives
  // "rest:no_rest:pre_rest": suffixes follow the order of the table, not of the bits.
  const std::uint32_t type = words.type_word & 0xFF;
  if (type < floor_type_names.size())
    out << floor_type_names[type];
  else
    out << u'(' << type << u')';
  for (const floor_flag_t& flag : floor_flags)
    if (words.type_word & flag.bit) out << flag.suffix;
}

void dump_writer_t::put(std::u16string_view text)
{
  if (text.empty()) return;
  out_ << u' ' << text;
  if (out_.size() - line_start_ > line_limit) end_line();
}

void dump_writer_t::end_line()
{
  out_ << u"\r\n";
  line_start_ = out_.size();
  // Tested only at a line end, so a write from here never cuts a line in two.
  if (out_.size() > flush_threshold) flush();
}

void dump_writer_t::flush()
{
  // With logging off the text is still dropped below, so the buffer cannot keep growing.
  if (!out_.empty() && logging_enabled.load() != 0) WriteLogLine(out_.str().c_str(), false);
  out_ = dump_text_t{};
  line_start_ = 0;
}

}  // namespace tobiro::battle
