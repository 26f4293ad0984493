// Conversions between wide (UTF-16), UTF-8 and thread-ANSI text: the
// string_cast_t primitive and the whole-string conversions built on it.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/string_t.h"
#include "platform/code_page.h"

namespace tobiro {

namespace detail {
// How the limit messages name a character type.
template <class C>
constexpr const char* cast_char_name()
{
  if constexpr (std::is_same_v<C, char16_t>)
    return "wchar_t";
  else if constexpr (std::is_same_v<C, char8_t>)
    return "char8_t";
  else
    return "char";
}

// Throws std::length_error naming the cast and the limit (`what`) it broke.
[[noreturn]] void throw_cast_limit(const char* to, const char* from, const char* what);
template <class To, class From>
[[noreturn]] void throw_cast_limit(const char* what)
{
  throw_cast_limit(cast_char_name<To>(), cast_char_name<From>(), what);
}

// Runs the code-page operation of one direction.
TRANS_CODE::result cast_run(const char* src, int length, char16_t* buffer, int capacity, UINT from);
TRANS_CODE::result cast_run(const char16_t* src, int length, char* buffer, int capacity, UINT to);
TRANS_CODE::result cast_run(const char* src, int length, char* buffer, int capacity, UINT from, UINT to);
}  // namespace detail

template <class To, class From>
struct string_cast_t {
  // A view of the source: {pointer (null = empty), signed 32-bit length}.
  template <class R = int>
  class work_t {
   public:
    work_t(const From* text, long long length) : text_(text), length_(static_cast<int>(length))
    {
      if (length < 0 || length > INT32_MAX) detail::throw_cast_limit<To, From>("length");
    }

    // Elements written without the terminator; a null buffer with capacity 0
    // measures.
    R operator()(To* buffer, long long capacity) const
    {
      if (capacity < 0 || capacity > INT32_MAX) detail::throw_cast_limit<To, From>("size");
      const From* text = text_ ? text_ : empty();
      return static_cast<R>(convert(text, buffer, static_cast<int>(capacity)).count);
    }

   private:
    static const From* empty()
    {
      static const From zero{};
      return &zero;
    }
    TRANS_CODE::result convert(const From* text, To* buffer, int capacity) const
    {
      if constexpr (std::is_same_v<To, char16_t>)
        return detail::cast_run(reinterpret_cast<const char*>(text), length_, buffer, capacity,
                                std::is_same_v<From, char8_t> ? CP_UTF8 : CP_THREAD_ACP);
      else if constexpr (std::is_same_v<From, char16_t>)
        return detail::cast_run(text, length_, reinterpret_cast<char*>(buffer), capacity,
                                std::is_same_v<To, char8_t> ? CP_UTF8 : CP_THREAD_ACP);
      else
        return detail::cast_run(reinterpret_cast<const char*>(text), length_, reinterpret_cast<char*>(buffer), capacity,
                                std::is_same_v<From, char8_t> ? CP_UTF8 : CP_THREAD_ACP,
                                std::is_same_v<To, char8_t> ? CP_UTF8 : CP_THREAD_ACP);
    }
    const From* text_;
    int length_;
  };
};

// Whole-string conversion into a reference-counted string; unconvertible
// text gives the null string.
template <class To, class From>
basic_string_t<To> string_convert(const From* text, std::size_t length)
{
  const typename string_cast_t<To, From>::template work_t<int> work(text, static_cast<long long>(length));
  const int n = work(nullptr, 0);
  if (n <= 0) return {};
  basic_string_t<To> out = basic_string_t<To>::allocate(static_cast<std::size_t>(n));
  const int written = work(out.data(), n + 1);
  out.truncate(written);
  return out;
}

inline basic_string_t<char16_t> utf8_to_wstring_t(const basic_string_t<char8_t>& s)
{
  return string_convert<char16_t>(s.c_str(), s.length());
}
inline basic_string_t<char16_t> ansi_to_wstring_t(const basic_string_t<char>& s)
{
  return string_convert<char16_t>(s.c_str(), s.length());
}
inline basic_string_t<char> utf8_to_ansi_string_t(const basic_string_t<char8_t>& s)
{
  return string_convert<char>(s.c_str(), s.length());
}
inline basic_string_t<char> wide_to_ansi_string_t(const char16_t* text, std::size_t length)
{
  return string_convert<char>(text, length);
}
inline basic_string_t<char8_t> wide_to_utf8_string_t(const char16_t* text, std::size_t length)
{
  return string_convert<char8_t>(text, length);
}
inline basic_string_t<char8_t> wide_to_utf8_string_t(std::u16string_view text)
{
  return string_convert<char8_t>(text.data(), text.size());
}
inline basic_string_t<char16_t> to_wstring_t(const std::u16string& text)
{
  return counted_wstring_make(text.c_str(), static_cast<std::ptrdiff_t>(text.size()));
}

// ANSI text to a standard string holding UTF-8.
std::string ansi_to_utf8_std_string(const char* text);
std::string ansi_to_utf8_std_string(const char* first, const char* last);

}  // namespace tobiro
