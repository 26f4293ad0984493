// tobiro::LOG::logstream: a wide output stream onto the log. Text is kept
// until a flush, which writes it (when logging is on) without adding a line
// end; end lines with u"\r\n" and std::flush, or with tobiro::LOG::endl.
// Numbers and narrow text go through the overloads below, which do not
// depend on locale facets for char16_t.
#pragma once

#include <concepts>
#include <mutex>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

#include "foundation/log.h"
#include "foundation/string_t.h"

namespace tobiro::LOG {

class logstreambuf final : public std::basic_streambuf<char16_t> {
 public:
  logstreambuf();
  ~logstreambuf() override;

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char16_t* s, std::streamsize n) override;
  int sync() override;

 private:
  std::mutex lock_;
  std::u16string buffer_;
};

class logstream final : public std::basic_ostream<char16_t> {
 public:
  logstream();
  ~logstream() override;

 private:
  logstreambuf buffer_;
};

logstream& operator<<(logstream& s, const char16_t* text);
logstream& operator<<(logstream& s, std::u16string_view text);
logstream& operator<<(logstream& s, const std::u16string& text);
logstream& operator<<(logstream& s, char16_t c);
// Narrow text in the thread's ANSI code page.
logstream& operator<<(logstream& s, const char* text);
logstream& operator<<(logstream& s, const std::string& text);
// Reference-counted strings: narrow ones are thread-ANSI text, converted.
logstream& operator<<(logstream& s, const basic_string_t<char16_t>& text);
logstream& operator<<(logstream& s, const basic_string_t<char>& text);
logstream& operator<<(logstream& s, const basic_string_t<char8_t>& text);
logstream& operator<<(logstream& s, long long v);
logstream& operator<<(logstream& s, unsigned long long v);
logstream& operator<<(logstream& s, double v);
logstream& operator<<(logstream& s, const void* p);
logstream& operator<<(logstream& s, std::basic_ostream<char16_t>& (*manipulator)(std::basic_ostream<char16_t>&));

template <std::integral T>
requires(!std::same_as<T, char16_t> && !std::same_as<T, char> && !std::same_as<T, bool>) logstream& operator<<(
    logstream& s, T v)
{
  if constexpr (std::is_signed_v<T>)
    return s << static_cast<long long>(v);
  else
    return s << static_cast<unsigned long long>(v);
}
inline logstream& operator<<(logstream& s, float v) { return s << static_cast<double>(v); }
inline logstream& operator<<(logstream& s, bool v) { return s << (v ? u"1" : u"0"); }

// Writes CR LF and flushes.
logstream& endl(logstream& s);
inline logstream& operator<<(logstream& s, logstream& (*manipulator)(logstream&)) { return manipulator(s); }

}  // namespace tobiro::LOG
