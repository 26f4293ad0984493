// printf-style formatting with the Windows C run-time conventions, which the
// data's and the scripts' format texts are written for:
// in a wide (char16_t) format %s and %c take wide text and %S and %C narrow
// text; in a narrow format it is the other way round; %hs/%hc are always
// narrow and %ls/%lc/%ws/%wc always wide. Size prefixes: hh, h, l (32 bits,
// so %lu takes a DWORD), ll, I64, I32, I, z, j, t. %p prints the pointer in
// 16 upper-case hex digits. %n is never honoured: it is printed as it stands.
// Real numbers are printed in the "C" locale.
//
// Code-supplied formats use the variadic forms. A pattern that comes from
// data, a script or the user goes through the checked forms: each conversion
// is matched against the arguments actually supplied, and a conversion
// without a fitting argument is printed as it stands.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/code_page.h"

namespace tobiro::format {

// Appends at most limit - out.size() elements; returns the number appended.
// Narrow text arguments and the narrow output are in code_page.
std::size_t vformat_to(std::u16string& out, std::size_t limit, const char16_t* fmt, va_list ap);
std::size_t vformat_to(std::string& out, std::size_t limit, const char* fmt, va_list ap,
                       UINT code_page = CP_THREAD_ACP);

// One argument of a checked format.
class arg {
 public:
  enum class kind { signed_int, unsigned_int, real, narrow_text, wide_text, pointer };

  template <class T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) arg(T v)  // NOLINT: implicit on purpose
  {
    if constexpr (std::is_signed_v<T>) {
      kind_ = kind::signed_int;
      i_ = v;
    } else {
      kind_ = kind::unsigned_int;
      u_ = v;
    }
  }
  arg(bool v) : kind_(kind::signed_int), i_(v ? 1 : 0) {}
  arg(double v) : kind_(kind::real), d_(v) {}
  arg(float v) : kind_(kind::real), d_(v) {}
  arg(const char* s) : kind_(kind::narrow_text), s_(s) {}
  arg(const char16_t* s) : kind_(kind::wide_text), w_(s) {}
  arg(const std::string& s) : kind_(kind::narrow_text), s_(s.c_str()) {}
  arg(const std::u16string& s) : kind_(kind::wide_text), w_(s.c_str()) {}
  arg(const void* p) : kind_(kind::pointer), p_(p) {}

  kind type() const { return kind_; }
  std::int64_t as_signed() const { return kind_ == kind::signed_int ? i_ : static_cast<std::int64_t>(u_); }
  std::uint64_t as_unsigned() const { return kind_ == kind::unsigned_int ? u_ : static_cast<std::uint64_t>(i_); }
  double as_real() const { return d_; }
  const char* narrow() const { return s_; }
  const char16_t* wide() const { return w_; }
  const void* pointer() const { return p_; }

 private:
  kind kind_;
  union {
    std::int64_t i_;
    std::uint64_t u_;
    double d_;
    const char* s_;
    const char16_t* w_;
    const void* p_;
  };
};

std::size_t format_checked_to(std::u16string& out, std::size_t limit, std::u16string_view pattern,
                              std::span<const arg> args);
std::size_t format_checked_to(std::string& out, std::size_t limit, std::string_view pattern, std::span<const arg> args,
                              UINT code_page = CP_THREAD_ACP);

}  // namespace tobiro::format

// Whole-string conveniences.
std::u16string format_wide(const char16_t* fmt, ...);
std::string format_ansi(const char* fmt, ...);
std::string format_utf8(const char* fmt, ...);

template <class... A>
std::u16string format_checked(std::u16string_view pattern, const A&... a)
{
  const tobiro::format::arg args[] = {tobiro::format::arg(a)..., tobiro::format::arg(0)};
  std::u16string out;
  tobiro::format::format_checked_to(out, std::u16string::npos, pattern, std::span(args, sizeof...(A)));
  return out;
}

template <class... A>
std::string format_checked(std::string_view pattern, const A&... a)
{
  const tobiro::format::arg args[] = {tobiro::format::arg(a)..., tobiro::format::arg(0)};
  std::string out;
  tobiro::format::format_checked_to(out, std::string::npos, pattern, std::span(args, sizeof...(A)));
  return out;
}
