/*
 * Expands printf-style formats into a string through one engine, run, instantiated for wide and
 * narrow output. The public functions wrap the output string in a sink, which enforces the length
 * limit, and the arguments in a source, which reads either a va_list or a span of typed values.
 * run walks the format, collects flags, width, precision and size into a spec, takes arguments
 * from the source in format order, and hands each value to a put_ function that pads and appends
 * it. When the source refuses a value, run copies the text of the conversion to the output
 * instead.
 */
#include "foundation/format.h"

#include <clocale>
#include <cstdio>
#include <cstring>
#include <locale.h>

namespace tobiro::format {
namespace {

// ---- where the arguments come from ----------------------------------------

enum class int_size { hh, h, i32, i64 };

// Each call takes the next argument, so the engine must ask in format order: '*' width, then '*'
// precision, then the value. A false result leaves the out parameters untouched and makes the
// engine print the conversion as text.
class source {
 public:
  virtual ~source() = default;
  virtual bool next_int(bool is_signed, int_size size, std::uint64_t& out) = 0;
  virtual bool next_real(double& out) = 0;
  // wanted_wide: the width the conversion asks for; the source may supply
  // the other width, which the engine converts.
  virtual bool next_text(bool wanted_wide, const void*& out, bool& is_wide) = 0;
  virtual bool next_pointer(const void*& out) = 0;
};

// Cuts a value to the size the conversion names, then widens it back to 64 bits so that
// put_integer can test the sign at one width. For example 0x1FF under %hhd becomes 0xFF and
// sign-extends to -1, while under %hhu it becomes 255.
std::uint64_t truncate_int(std::uint64_t v, bool is_signed, int_size size)
{
  switch (size) {
    case int_size::hh:
      return is_signed ? static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<std::int8_t>(v)))
                       : static_cast<std::uint8_t>(v);
    case int_size::h:
      return is_signed ? static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<std::int16_t>(v)))
                       : static_cast<std::uint16_t>(v);
    case int_size::i32:
      return is_signed ? static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<std::int32_t>(v)))
                       : static_cast<std::uint32_t>(v);
    case int_size::i64:
      return v;
  }
  return v;
}

class va_source final : public source {
 public:
  explicit va_source(va_list* ap) : ap_(ap) {}
  bool next_int(bool is_signed, int_size size, std::uint64_t& out) override
  {
    // Nothing records the type of a variadic argument, so the size prefix decides how much is read
    // and must agree with what the caller passed. The hh and h sizes read a full unsigned because
    // char and short are promoted to int in a variadic call.
    const std::uint64_t raw = size == int_size::i64 ? va_arg(*ap_, std::uint64_t) : va_arg(*ap_, unsigned);
    out = truncate_int(raw, is_signed, size);
    return true;
  }
  bool next_real(double& out) override
  {
    out = va_arg(*ap_, double);
    return true;
  }
  bool next_text(bool wanted_wide, const void*& out, bool& is_wide) override
  {
    out = va_arg(*ap_, const void*);
    // The width of the text can't be checked here; the pointer is taken to be what the conversion
    // asks for.
    is_wide = wanted_wide;
    return true;
  }
  bool next_pointer(const void*& out) override
  {
    out = va_arg(*ap_, const void*);
    return true;
  }

 private:
  // Points at the caller's list, so each va_arg advances that one list and the next call carries
  // on from there.
  va_list* ap_;
};

// Holds a view of the arguments, not a copy: the array, and the strings its elements point to,
// must outlive the formatting.
class checked_source final : public source {
 public:
  explicit checked_source(std::span<const arg> args) : args_(args) {}
  bool next_int(bool is_signed, int_size size, std::uint64_t& out) override
  {
    const arg* a = peek();
    // Signedness need not match the conversion, because the bits are reinterpreted by
    // truncate_int. An int of -1 under %u prints 4294967295.
    if (!a || (a->type() != arg::kind::signed_int && a->type() != arg::kind::unsigned_int)) return skip();
    out = truncate_int(a->as_unsigned(), is_signed, size);
    ++next_;
    return true;
  }
  bool next_real(double& out) override
  {
    const arg* a = peek();
    if (!a || a->type() != arg::kind::real) return skip();
    out = a->as_real();
    ++next_;
    return true;
  }
  bool next_text(bool, const void*& out, bool& is_wide) override
  {
    const arg* a = peek();
    if (!a) return false;
    // Either width is accepted whatever was asked for; is_wide reports the real one, so %s in a
    // wide format can take narrow text and have it converted.
    if (a->type() == arg::kind::narrow_text) {
      out = a->narrow();
      is_wide = false;
    } else if (a->type() == arg::kind::wide_text) {
      out = a->wide();
      is_wide = true;
    } else {
      return skip();
    }
    ++next_;
    return true;
  }
  bool next_pointer(const void*& out) override
  {
    const arg* a = peek();
    if (!a || a->type() != arg::kind::pointer) return skip();
    out = a->pointer();
    ++next_;
    return true;
  }

 private:
  // A conversion is matched with the argument in its position: a mismatch
  // uses that argument up, so later conversions keep their own arguments.
  bool skip()
  {
    if (next_ < args_.size()) ++next_;
    return false;
  }

  // Null once the arguments have run out, which the callers treat as a refusal.
  const arg* peek() const { return next_ < args_.size() ? &args_[next_] : nullptr; }
  std::span<const arg> args_;
  std::size_t next_ = 0;
};

// ---- output ----------------------------------------------------------------

template <class C>
struct sink {
  std::basic_string<C>& out;
  // The greatest total length of out, not the amount that may be added: with 10 elements already
  // in out and a limit of 16, 6 more fit.
  std::size_t limit;
  UINT narrow_cp;  // code page of narrow text (output too, when C is char)
  // Length before formatting began, from which the callers work out how many elements were
  // appended.
  std::size_t start = out.size();

  bool full() const { return out.size() >= limit; }
  void put(C c)
  {
    if (!full()) out.push_back(c);
  }
  void put(const C* s, std::size_t n)
  {
    const std::size_t room = limit - out.size();
    if (out.size() >= limit) return;
    out.append(s, n < room ? n : room);
  }
  void fill(C c, std::size_t n)
  {
    // The subtraction is unsigned and would wrap to a huge room if out were already longer than
    // the limit, hence the test first.
    const std::size_t room = out.size() >= limit ? 0 : limit - out.size();
    out.append(n < room ? n : room, c);
  }
};

// A width or precision of -1 means not given. That differs from a precision of 0, which prints no
// digits for a zero integer and no characters of a text.
struct spec {
  bool left = false, plus = false, space = false, zero = false, alt = false;
  int width = -1;
  int precision = -1;
};

// Upper bound for width and precision, which keeps a pattern such as %999999999d from asking for
// an enormous field.
constexpr int kMaxField = 1 << 20;

template <class C>
void pad_and_put(sink<C>& o, const spec& s, const C* text, std::size_t n)
{
  const std::size_t width = s.width > 0 ? static_cast<std::size_t>(s.width) : 0;
  if (!s.left && width > n) o.fill(C(' '), width - n);
  o.put(text, n);
  if (s.left && width > n) o.fill(C(' '), width - n);
}

// Text of the other width, converted into the output's element type.
template <class C>
std::basic_string<C> text_for(const void* p, bool is_wide, int precision, UINT narrow_cp)
{
  std::basic_string<C> r;
  if constexpr (std::is_same_v<C, char16_t>) {
    if (is_wide) {
      const auto* w = static_cast<const char16_t*>(p);
      // The precision is tested before the element is read, so text without a terminator is fine
      // as long as the precision stays within it.
      std::size_t n = 0;
      while ((precision < 0 || n < static_cast<std::size_t>(precision)) && w[n]) ++n;
      r.assign(w, n);
    } else {
      const auto* s = static_cast<const char*>(p);
      TRANS_CODE::StringWriter<char16_t> writer(r);
      TRANS_CODE::to_wide_writer(narrow_cp, s, -1, writer);
      // After a conversion the precision counts output elements, so the cut comes after
      // converting, not before.
      if (precision >= 0 && r.size() > static_cast<std::size_t>(precision))
        r.resize(static_cast<std::size_t>(precision));
    }
  } else {
    if (!is_wide) {
      const auto* s = static_cast<const char*>(p);
      std::size_t n = 0;
      while ((precision < 0 || n < static_cast<std::size_t>(precision)) && s[n]) ++n;
      r.assign(s, n);
    } else {
      const auto* w = static_cast<const char16_t*>(p);
      TRANS_CODE::StringWriter<char> writer(r);
      TRANS_CODE::to_multibyte_writer(narrow_cp, w, -1, writer);
      if (precision >= 0 && r.size() > static_cast<std::size_t>(precision))
        r.resize(static_cast<std::size_t>(precision));
    }
  }
  return r;
}

template <class C>
void put_text(sink<C>& o, const spec& s, const void* p, bool is_wide)
{
  if (!p) {
    static constexpr C null_text[] = {'(', 'n', 'u', 'l', 'l', ')'};
    // The array has no terminator, so its length is passed along. The precision cuts it like other
    // text: %.3s of a null pointer gives "(nu".
    std::size_t n = 6;
    if (s.precision >= 0 && static_cast<std::size_t>(s.precision) < n) n = static_cast<std::size_t>(s.precision);
    pad_and_put(o, s, null_text, n);
    return;
  }
  const std::basic_string<C> t = text_for<C>(p, is_wide, s.precision, o.narrow_cp);
  pad_and_put(o, s, t.data(), t.size());
}

template <class C>
void put_char(sink<C>& o, const spec& s, std::uint64_t value, bool is_wide)
{
  if (is_wide) {
    const char16_t w[2] = {static_cast<char16_t>(value), 0};
    const std::basic_string<C> t = text_for<C>(w, true, -1, o.narrow_cp);
    pad_and_put(o, s, t.data(), t.size() ? t.size() : 0);
  } else {
    const char n[2] = {static_cast<char>(value), 0};
    // As a string, a zero character would be empty and vanish, so it is put in directly as one
    // zero element.
    std::basic_string<C> t = n[0] ? text_for<C>(n, false, -1, o.narrow_cp) : std::basic_string<C>(1, C(0));
    pad_and_put(o, s, t.data(), t.size());
  }
}

template <class C>
void put_integer(sink<C>& o, const spec& s, std::uint64_t value, bool is_signed, char conv)
{
  bool negative = false;
  std::uint64_t mag = value;
  if (is_signed && static_cast<std::int64_t>(value) < 0) {
    negative = true;
    // Negating in unsigned arithmetic also works for the lowest 64-bit value, whose magnitude,
    // 9223372036854775808, has no signed form.
    mag = 0 - value;
  }
  const unsigned base = conv == 'o' ? 8 : (conv == 'x' || conv == 'X' || conv == 'p') ? 16 : 10;
  const char* alphabet = (conv == 'X' || conv == 'p') ? "0123456789ABCDEF" : "0123456789abcdef";
  // Digits are produced lowest first and reversed below. The longest case, 64 bits in octal, takes
  // 22.
  char rev[80];
  std::size_t nr = 0;
  while (mag) {
    rev[nr++] = alphabet[mag % base];
    mag /= base;
  }
  int precision = s.precision;
  if (conv == 'p') precision = 16;
  // Zero yields no digits in the loop above, so the default minimum of 1 is what prints "0"; with
  // %.0d the body stays empty. For 7 under %.3d, one digit and a minimum of 3 give "007".
  const std::size_t min_digits = precision < 0 ? 1 : static_cast<std::size_t>(precision);
  std::string body;
  for (std::size_t i = nr; i < min_digits; ++i) body.push_back('0');
  while (nr) body.push_back(rev[--nr]);
  // The octal mark is a leading zero, added where the precision has not already supplied one: 8
  // under %#o gives "010", under %#.4o "0010".
  if (conv == 'o' && s.alt && (body.empty() || body[0] != '0')) body.insert(body.begin(), '0');
  std::string prefix;
  if (negative)
    prefix = "-";
  else if (is_signed && s.plus)
    prefix = "+";
  else if (is_signed && s.space)
    prefix = " ";
  if (s.alt && value != 0 && (conv == 'x' || conv == 'X')) prefix += conv == 'x' ? "0x" : "0X";
  const std::size_t width = s.width > 0 ? static_cast<std::size_t>(s.width) : 0;
  const std::size_t len = prefix.size() + body.size();
  // A given precision or left alignment switches zero padding off: 7 under %08.3d gives five
  // spaces and "007".
  const bool zero_pad = s.zero && !s.left && s.precision < 0;
  if (!s.left && !zero_pad && width > len) o.fill(C(' '), width - len);
  for (const char c : prefix) o.put(C(c));
  // Zero padding goes between prefix and digits, so -42 under %06d gives "-00042"; space padding
  // goes before the prefix.
  if (zero_pad && width > len) o.fill(C('0'), width - len);
  for (const char c : body) o.put(C(c));
  if (s.left && width > len) o.fill(C(' '), width - len);
}

// Created on first use and kept for the life of the program, so callers must not free it.
locale_t c_locale()
{
  static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return loc;
}

template <class C>
void put_real(sink<C>& o, const spec& s, double value, char conv)
{
  // At most eleven characters are built: the percent sign, five flags, "*.*", the conversion
  // letter and the terminator.
  char f[32];
  std::size_t n = 0;
  f[n++] = '%';
  if (s.left) f[n++] = '-';
  if (s.plus) f[n++] = '+';
  if (s.space) f[n++] = ' ';
  if (s.zero) f[n++] = '0';
  if (s.alt) f[n++] = '#';
  f[n++] = '*';
  f[n++] = '.';
  f[n++] = '*';
  f[n++] = conv;
  f[n] = 0;
  // Passed through '*', a width of -1 would mean left-aligned in a field of 1, so an unset width
  // becomes 0. The precision can stay -1, since snprintf takes a negative one as not given.
  const int width = s.width < 0 ? 0 : s.width;
  const int precision = s.precision;
  // uselocale affects the calling thread alone. The decimal point is thus a dot whatever the
  // program's locale, and the previous locale must be put back before returning.
  const locale_t previous = uselocale(c_locale());
  char small[512];
  int len = std::snprintf(small, sizeof small, f, width, precision, value);
  std::string big;
  const char* text = small;
  // snprintf returns the full length without the terminator, so 512 or more means the text was cut
  // and is printed again into a buffer of the right size. A negative length, an error, skips this
  // and prints nothing.
  if (len >= static_cast<int>(sizeof small)) {
    big.resize(static_cast<std::size_t>(len) + 1);
    std::snprintf(big.data(), big.size(), f, width, precision, value);
    text = big.data();
  }
  uselocale(previous);
  for (int i = 0; i < len && !o.full(); ++i) o.put(C(text[i]));
}

// ---- the engine -----------------------------------------------------------

template <class C>
bool is_digit(C c)
{
  return c >= C('0') && c <= C('9');
}

// Stops as soon as the output is full, so the remaining arguments may never be read.
template <class C>
void run(sink<C>& o, const C* p, const C* end, source& args)
{
  while (p < end && !o.full()) {
    if (*p != C('%')) {
      const C* q = p;
      while (q < end && *q != C('%')) ++q;
      o.put(p, static_cast<std::size_t>(q - p));
      p = q;
      continue;
    }
    const C* const conv_start = p;
    ++p;
    // Prints the conversion from its percent sign up to stop and resumes there, so the part
    // already parsed isn't scanned again.
    auto as_is = [&](const C* stop) {
      o.put(conv_start, static_cast<std::size_t>(stop - conv_start));
      p = stop;
    };
    if (p < end && *p == C('%')) {
      o.put(C('%'));
      ++p;
      continue;
    }
    spec s;
    // Flags may come in any order and repeat. A leading 0 is taken here, so %08d means the zero
    // flag and a width of 8.
    for (; p < end; ++p) {
      if (*p == C('-'))
        s.left = true;
      else if (*p == C('+'))
        s.plus = true;
      else if (*p == C(' '))
        s.space = true;
      else if (*p == C('0'))
        s.zero = true;
      else if (*p == C('#'))
        s.alt = true;
      else
        break;
    }
    bool ok = true;
    auto read_number = [&](int& target) {
      if (p < end && *p == C('*')) {
        ++p;
        std::uint64_t v = 0;
        if (!args.next_int(true, int_size::i32, v)) {
          ok = false;
          return;
        }
        target = static_cast<std::int32_t>(v);
        return;
      }
      long long v = 0;
      while (p < end && is_digit(*p)) {
        v = v * 10 + (*p - C('0'));
        // Clamped at each digit, so a number of any length can't overflow.
        if (v > kMaxField) v = kMaxField;
        ++p;
      }
      target = static_cast<int>(v);
    };
    if (p < end && (*p == C('*') || is_digit(*p))) {
      read_number(s.width);
      // A negative width from '*' means left alignment: -5 becomes the left flag and 5. INT32_MIN
      // has no positive counterpart, so it goes straight to the maximum.
      if (s.width < 0 && s.width != -1) {
        s.left = true;
        s.width = s.width == INT32_MIN ? kMaxField : -s.width;
      }
    }
    if (ok && p < end && *p == C('.')) {
      ++p;
      // A dot without digits means precision 0; a negative precision from '*' counts as not given.
      s.precision = 0;
      read_number(s.precision);
      if (s.precision < 0) s.precision = -1;
    }
    // Values from '*' bypass the clamp in read_number, so they are bounded here.
    if (s.width > kMaxField) s.width = kMaxField;
    if (s.precision > kMaxField) s.precision = kMaxField;
    if (!ok) {
      as_is(p);
      continue;
    }
    // Size prefix.
    int_size size = int_size::i32;
    // Tracked apart from size because h and l mean something different for text: for integers l
    // keeps the 32-bit default, for text it selects wide.
    int text_width = 0;  // -1 narrow, +1 wide, 0 default
    if (p < end) {
      if (*p == C('h')) {
        ++p;
        size = int_size::h;
        text_width = -1;
        if (p < end && *p == C('h')) {
          ++p;
          size = int_size::hh;
        }
      } else if (*p == C('l')) {
        ++p;
        text_width = 1;
        if (p < end && *p == C('l')) {
          ++p;
          size = int_size::i64;
        }
      } else if (*p == C('w')) {
        ++p;
        text_width = 1;
      } else if (*p == C('L')) {
        ++p;
      } else if (*p == C('z') || *p == C('j') || *p == C('t')) {
        ++p;
        size = int_size::i64;
      } else if (*p == C('I')) {
        ++p;
        size = int_size::i64;
        if (end - p >= 2 && p[0] == C('6') && p[1] == C('4'))
          p += 2;
        else if (end - p >= 2 && p[0] == C('3') && p[1] == C('2')) {
          p += 2;
          size = int_size::i32;
        }
      }
    }
    // The format ended inside a conversion, as in "100%" or "%5l"; what there is of it is printed.
    if (p >= end) {
      as_is(p);
      continue;
    }
    const C conv = *p++;
    constexpr bool wide_format = std::is_same_v<C, char16_t>;
    switch (conv) {
      case C('d'):
      case C('i'):
      case C('u'):
      case C('o'):
      case C('x'):
      case C('X'): {
        const bool is_signed = conv == C('d') || conv == C('i');
        std::uint64_t v = 0;
        if (!args.next_int(is_signed, size, v)) {
          as_is(p);
          break;
        }
        put_integer(o, s, v, is_signed, static_cast<char>(conv));
        break;
      }
      case C('e'):
      case C('E'):
      case C('f'):
      case C('F'):
      case C('g'):
      case C('G'):
      case C('a'):
      case C('A'): {
        double v = 0;
        if (!args.next_real(v)) {
          as_is(p);
          break;
        }
        put_real(o, s, v, static_cast<char>(conv));
        break;
      }
      case C('c'):
      case C('C'): {
        // True for %c in a wide format and %C in a narrow one, since both comparisons then agree.
        // An h, l or w prefix overrides this.
        bool wide = (conv == C('c')) == wide_format;
        if (text_width != 0) wide = text_width > 0;
        std::uint64_t v = 0;
        if (!args.next_int(false, int_size::i32, v)) {
          as_is(p);
          break;
        }
        put_char(o, s, v, wide);
        break;
      }
      case C('s'):
      case C('S'): {
        bool wide = (conv == C('s')) == wide_format;
        if (text_width != 0) wide = text_width > 0;
        const void* t = nullptr;
        bool is_wide = wide;
        // The source may change is_wide, so put_text must be given that and not wide.
        if (!args.next_text(wide, t, is_wide)) {
          as_is(p);
          break;
        }
        put_text(o, s, t, is_wide);
        break;
      }
      case C('p'): {
        const void* v = nullptr;
        if (!args.next_pointer(v)) {
          as_is(p);
          break;
        }
        spec ps = s;
        // Drops any precision from the format; put_integer sets the 16 digits itself, and with the
        // precision unset the zero flag still applies to the width.
        ps.precision = -1;
        put_integer(o, ps, reinterpret_cast<std::uintptr_t>(v), false, 'p');
        break;
      }
      default:
        // Unknown conversions and %n are printed as they stand.
        as_is(p);
        break;
    }
  }
}

template <class C>
std::size_t run_va(std::basic_string<C>& out, std::size_t limit, const C* fmt, va_list ap, UINT cp)
{
  // A null format appends nothing.
  if (!fmt) return 0;
  va_list copy;
  // Working on a copy leaves the caller's list where it was, and gives va_source a local va_list
  // whose address it can hold.
  va_copy(copy, ap);
  va_source src(&copy);
  sink<C> o{out, limit, cp};
  run(o, fmt, fmt + std::char_traits<C>::length(fmt), src);
  va_end(copy);
  return out.size() - o.start;
}

}  // namespace

std::size_t vformat_to(std::u16string& out, std::size_t limit, const char16_t* fmt, va_list ap)
{
  return run_va(out, limit, fmt, ap, CP_THREAD_ACP);
}

std::size_t vformat_to(std::string& out, std::size_t limit, const char* fmt, va_list ap, UINT code_page)
{
  return run_va(out, limit, fmt, ap, code_page);
}

std::size_t format_checked_to(std::u16string& out, std::size_t limit, std::u16string_view pattern,
                              std::span<const arg> args)
{
  checked_source src(args);
  sink<char16_t> o{out, limit, CP_THREAD_ACP};
  // The end comes from the view's size, so the pattern needs no terminator.
  run(o, pattern.data(), pattern.data() + pattern.size(), src);
  return out.size() - o.start;
}

std::size_t format_checked_to(std::string& out, std::size_t limit, std::string_view pattern, std::span<const arg> args,
                              UINT code_page)
{
  checked_source src(args);
  sink<char> o{out, limit, code_page};
  run(o, pattern.data(), pattern.data() + pattern.size(), src);
  return out.size() - o.start;
}

}  // namespace tobiro::format

std::u16string format_wide(const char16_t* fmt, ...)
{
  std::u16string out;
  va_list ap;
  va_start(ap, fmt);
  // npos as the limit means the output is never cut.
  tobiro::format::vformat_to(out, std::u16string::npos, fmt, ap);
  va_end(ap);
  return out;
}

std::string format_ansi(const char* fmt, ...)
{
  std::string out;
  va_list ap;
  va_start(ap, fmt);
  tobiro::format::vformat_to(out, std::string::npos, fmt, ap, CP_THREAD_ACP);
  va_end(ap);
  return out;
}

// Differs from format_ansi in the code page: narrow arguments are taken as UTF-8, and wide ones
// are converted to it.
std::string format_utf8(const char* fmt, ...)
{
  std::string out;
  va_list ap;
  va_start(ap, fmt);
  tobiro::format::vformat_to(out, std::string::npos, fmt, ap, CP_UTF8);
  va_end(ap);
  return out;
}
