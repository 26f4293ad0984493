/*
 * Turns values into UTF-16 text and collects it in one buffer until a flush passes it to
 * WriteLogLine. The operators end in put, whose write call reaches the buffer through xsputn;
 * flush, endl and the destructors reach sync, which empties it. Numbers are formatted with
 * to_chars or snprintf and widened as ASCII.
 */
#include "foundation/logstream.h"

#include <charconv>
#include <cstdio>

#include "foundation/string_cast.h"
#include "platform/code_page.h"

namespace tobiro::LOG {

logstreambuf::logstreambuf() { buffer_.reserve(4096); }

logstreambuf::~logstreambuf() { sync(); }

// No put area is ever set, so single characters arrive here. The returned 0 differs from eof and
// so means success, also when c is eof and nothing is stored.
logstreambuf::int_type logstreambuf::overflow(int_type c)
{
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    std::lock_guard guard(lock_);
    buffer_.push_back(traits_type::to_char_type(c));
  }
  return 0;
}

std::streamsize logstreambuf::xsputn(const char16_t* s, std::streamsize n)
{
  std::lock_guard guard(lock_);
  buffer_.append(s, static_cast<std::size_t>(n));
  return n;
}

int logstreambuf::sync()
{
  std::lock_guard guard(lock_);
  if (buffer_.empty()) return 0;
  if (logging_enabled.load()) WriteLogLine(buffer_.c_str(), false);
  // Cleared also while logging is off, so text flushed then is dropped and does not appear once
  // logging is on again.
  buffer_.clear();
  return 0;
}

// The base is built before buffer_, so it starts with a null buffer and the bad state that brings;
// rdbuf attaches the real one and clears that state.
logstream::logstream() : std::basic_ostream<char16_t>(nullptr) { rdbuf(&buffer_); }

logstream::~logstream() { buffer_.pubsync(); }

logstream& logstream_instance()
{
  static logstream s;
  return s;
}

namespace {
logstream& put(logstream& s, std::u16string_view text)
{
  s.write(text.data(), static_cast<std::streamsize>(text.size()));
  return s;
}

logstream& put_ascii(logstream& s, const char* text, std::size_t n)
{
  std::u16string w(text, text + n);
  return put(s, w);
}
}  // namespace

logstream& operator<<(logstream& s, const char16_t* text) { return put(s, text ? text : u"(null)"); }
logstream& operator<<(logstream& s, std::u16string_view text) { return put(s, text); }
logstream& operator<<(logstream& s, const std::u16string& text) { return put(s, text); }
logstream& operator<<(logstream& s, char16_t c) { return put(s, std::u16string_view(&c, 1)); }

logstream& operator<<(logstream& s, const char* text)
{
  if (!text) return put(s, u"(null)");
  std::u16string w;
  TRANS_CODE::StringWriter<char16_t> writer(w);
  TRANS_CODE::to_wide_writer(CP_THREAD_ACP, text, -1, writer);
  return put(s, w);
}

logstream& operator<<(logstream& s, const std::string& text) { return s << text.c_str(); }

logstream& operator<<(logstream& s, const basic_string_t<char16_t>& text) { return put(s, text.view()); }
logstream& operator<<(logstream& s, const basic_string_t<char>& text) { return put(s, ansi_to_wstring_t(text).view()); }
logstream& operator<<(logstream& s, const basic_string_t<char8_t>& text)
{
  return put(s, utf8_to_wstring_t(text).view());
}

logstream& operator<<(logstream& s, long long v)
{
  // The longest value, -9223372036854775808, takes 20 characters. to_chars adds no terminator, so
  // the length comes from r.ptr.
  char b[32];
  const auto r = std::to_chars(b, b + sizeof b, v);
  return put_ascii(s, b, static_cast<std::size_t>(r.ptr - b));
}

logstream& operator<<(logstream& s, unsigned long long v)
{
  char b[32];
  const auto r = std::to_chars(b, b + sizeof b, v);
  return put_ascii(s, b, static_cast<std::size_t>(r.ptr - b));
}

logstream& operator<<(logstream& s, double v)
{
  char b[64];
  // Gives the shortest text that reads back as the same double. A float is widened first, so 0.1f
  // appears as 0.10000000149011612.
  const auto r = std::to_chars(b, b + sizeof b, v);
  return put_ascii(s, b, static_cast<std::size_t>(r.ptr - b));
}

logstream& operator<<(logstream& s, const void* p)
{
  char b[32];
  const int n =
      std::snprintf(b, sizeof b, "%016llX", static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(p)));
  return put_ascii(s, b, static_cast<std::size_t>(n));
}

logstream& operator<<(logstream& s, std::basic_ostream<char16_t>& (*manipulator)(std::basic_ostream<char16_t>&))
{
  // std::endl would widen '\n' through a char16_t locale facet and add no CR, so it is replaced by
  // this namespace's endl; other manipulators, such as std::flush, run unchanged.
  if (manipulator == static_cast<std::basic_ostream<char16_t>& (*)(std::basic_ostream<char16_t>&)>(
                         std::endl<char16_t, std::char_traits<char16_t>>))
    return endl(s);
  manipulator(s);
  return s;
}

logstream& endl(logstream& s)
{
  put(s, u"\r\n");
  s.flush();
  return s;
}

}  // namespace tobiro::LOG
