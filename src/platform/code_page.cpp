/*
 * Converts text in layers. The raw functions write what fits and return the count needed; `run`
 * turns that into a terminated result or an error code. `run_writer` calls a buffer form twice, to
 * measure and to fill, while `run_work` calls it once on a work buffer sized in advance. UTF-8
 * uses the helpers of utf.h, and other pages use ICU converters cached per thread. The system code
 * page is one atomic shared by all threads, and each thread holds its own ANSI page besides.
 */
#include "platform/code_page.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/ucnv_err.h>

#include <atomic>
#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "platform/last_error.h"
#include "platform/utf.h"
#include "platform/work_buffer.h"

namespace {

std::atomic<UINT> g_system_acp{1252};
thread_local UINT t_thread_acp = 0;  // 0: not resolved yet

// ---- ICU converters, one set per thread ------------------------------------

void to_unicode_replacement(const void*, UConverterToUnicodeArgs* args, const char*, int32_t,
                            UConverterCallbackReason reason, UErrorCode* err)
{
  // Reasons above UCNV_IRREGULAR are notices of a reset, close or clone, not bad input. For bad
  // input, clearing the error lets the conversion go on after U+FFFD is written.
  if (reason > UCNV_IRREGULAR) return;
  *err = U_ZERO_ERROR;
  const UChar replacement = 0xFFFD;
  ucnv_cbToUWriteUChars(args, &replacement, 1, 0, err);
}

// The result may point into `scratch`, so the caller must keep that string alive and unchanged
// while it uses the name. Pages outside the table get a built name: 1251 gives "windows-1251", 437
// gives "ibm-437".
const char* icu_name(UINT cp, std::string& scratch)
{
  switch (cp) {
    case 932:
      return "windows-31j";
    case 936:
      return "windows-936";
    case 949:
      return "windows-949";
    case 950:
      return "windows-950";
    case 1200:
      return "UTF-16LE";
    case 10000:
      return "macintosh";
    case 1201:
      return "UTF-16BE";
    case 12000:
      return "UTF-32LE";
    case 12001:
      return "UTF-32BE";
    case 20127:
      return "US-ASCII";
    case 20932:
      return "EUC-JP";
    case 28591:
      return "ISO-8859-1";
    case 50220:
      return "ISO-2022-JP";
    case 51932:
      return "EUC-JP";
    case 51936:
      return "GB2312";
    case 54936:
      return "GB18030";
    case 65000:
      return "UTF-7";
    default:
      break;
  }
  scratch = (cp >= 1250 && cp <= 1258) ? "windows-" : "ibm-";
  scratch += std::to_string(cp);
  return scratch.c_str();
}

struct converter_closer {
  void operator()(UConverter* c) const { ucnv_close(c); }
};

// A converter carries state during a conversion, so threads do not share one. The cache owns the
// converters and closes them when the thread ends; callers must not close what they get.
UConverter* converter_for(UINT cp)
{
  thread_local std::unordered_map<UINT, std::unique_ptr<UConverter, converter_closer>> cache;
  auto it = cache.find(cp);
  if (it != cache.end()) return it->second.get();
  std::string scratch;
  UErrorCode err = U_ZERO_ERROR;
  UConverter* c = ucnv_open(icu_name(cp, scratch), &err);
  if (U_FAILURE(err) || !c) {
    if (c) ucnv_close(c);
    // The failure is cached too, so an unknown page is not looked up in ICU again on this thread.
    cache.emplace(cp, nullptr);
    return nullptr;
  }
  err = U_ZERO_ERROR;
  ucnv_setToUCallBack(c, to_unicode_replacement, nullptr, nullptr, nullptr, &err);
  err = U_ZERO_ERROR;
  // Characters that a byte code page cannot represent come out as "?".
  ucnv_setSubstChars(c, "?", 1, &err);
  cache.emplace(cp, std::unique_ptr<UConverter, converter_closer>(c));
  return c;
}

// ---- raw conversions: count the needed elements, write at most cap ---------

struct raw {
  std::size_t needed;
  HRESULT hr;
};

// ICU's Shift-JIS tables follow the IBM convention for three control codes
// (0x1A, 0x1C and 0x7F are swapped around); code page 932 maps each of them
// to itself. They are never part of a double-byte character, so the text is
// converted in runs between them.
bool is_swapped_control(unsigned c) { return c == 0x1A || c == 0x1C || c == 0x7F; }

// Converts one run, appending at out + *done (measuring once out is full).
template <class S, class T, class F>
HRESULT icu_run(F icu_call, UConverter* c, const S* src, std::size_t n, T* out, std::size_t cap, std::size_t* done)
{
  if (n == 0) return S_OK;
  if (n > INT_MAX) return HRESULT_FROM_WIN32(ERROR_INVALID_PARAMETER);
  // Once the output is full, or when there is none, ICU gets a null target of size 0 and only
  // counts. With cap 4 and runs of 3 and 5 elements, the second run has room for 1 but still adds
  // 5, so *done ends at 8.
  const bool room = out && *done < cap;
  const std::size_t left = room ? cap - *done : 0;
  UErrorCode err = U_ZERO_ERROR;
  const int32_t r = icu_call(c, room ? out + *done : nullptr, static_cast<int32_t>(left > INT_MAX ? INT_MAX : left),
                             src, static_cast<int32_t>(n), &err);
  // An overflow is not a failure here: ICU still returns the full length, which the caller
  // compares with its capacity.
  if (U_FAILURE(err) && err != U_BUFFER_OVERFLOW_ERROR) return E_FAIL;
  *done += static_cast<std::size_t>(r);
  return S_OK;
}

template <class S, class T, class F>
raw icu_convert(UINT cp, F icu_call, const S* src, std::size_t n, T* out, std::size_t cap)
{
  UConverter* c = converter_for(cp);
  if (!c) return {0, HRESULT_FROM_WIN32(ERROR_INVALID_PARAMETER)};
  std::size_t done = 0;
  std::size_t start = 0;
  if (cp == 932) {
    for (std::size_t i = 0; i < n; ++i) {
      if (!is_swapped_control(static_cast<std::make_unsigned_t<S>>(src[i]))) continue;
      const HRESULT hr = icu_run(icu_call, c, src + start, i - start, out, cap, &done);
      if (FAILED(hr)) return {0, hr};
      // The control character is copied as it is, and counted even when it no longer fits, so that
      // measuring and writing agree.
      if (out && done < cap) out[done] = static_cast<T>(src[i]);
      ++done;
      start = i + 1;
    }
  }
  // Converts what follows the last control character; for pages other than 932 this is the whole
  // text.
  const HRESULT hr = icu_run(icu_call, c, src + start, n - start, out, cap, &done);
  if (FAILED(hr)) return {0, hr};
  return {done, S_OK};
}

raw raw_to_wide(UINT cp, const char* src, std::size_t n, char16_t* out, std::size_t cap)
{
  if (cp == CP_UTF8) return {utf8_to_utf16(src, n, out, cap), S_OK};
  return icu_convert(cp, ucnv_toUChars, src, n, out, cap);
}

raw raw_to_multibyte(UINT cp, const char16_t* src, std::size_t n, char* out, std::size_t cap)
{
  if (cp == CP_UTF8) return {utf16_to_utf8(src, n, out, cap), S_OK};
  return icu_convert(cp, ucnv_fromUChars, src, n, out, cap);
}

std::u16string& scratch_wide()
{
  thread_local std::u16string s;
  return s;
}

// Goes through UTF-16, since the converters only translate to and from it. The scratch string
// stays with the thread and is reused by later calls.
raw raw_recode(UINT from, UINT to, const char* src, std::size_t n, char* out, std::size_t cap)
{
  // Equal pages need no conversion: the bytes are copied as they stand, and a null `out` only
  // measures.
  if (from == to) {
    if (out) std::memcpy(out, src, n < cap ? n : cap);
    return {n, S_OK};
  }
  std::u16string& wide = scratch_wide();
  // The UTF-16 text must fit completely, because w.needed is used below as the length to read. The
  // extra 128 units save regrowing for slightly longer texts: n = 100 needs 410 units and resizes
  // to 538.
  if (wide.size() < 4 * n + 10) wide.resize(4 * n + 138);
  const raw w = raw_to_wide(from, src, n, wide.data(), wide.size());
  if (FAILED(w.hr)) return w;
  return raw_to_multibyte(to, wide.data(), w.needed, out, cap);
}

template <class S>
std::size_t source_length(const S* src, int length)
{
  // A null source counts as empty text, whatever length comes with it.
  if (!src) return 0;
  if (length >= 0) return static_cast<std::size_t>(length);
  return std::char_traits<S>::length(src);
}

// The buffer contract shared by every buffer form.
template <class S, class T, class F>
TRANS_CODE::result run(const S* src, int length, T* buffer, int capacity, F convert)
{
  // A null buffer goes only with capacity 0, and a real one needs at least one element for the
  // terminator.
  if ((!buffer && capacity != 0) || (buffer && capacity <= 0)) return {0, E_INVALIDARG};
  // Growing the converter cache or the scratch string can throw; the handlers below turn that into
  // a result code, so callers see no exception.
  try {
    const std::size_t n = source_length(src, length);
    // Empty input succeeds before the code page is looked at, so even an unknown page gives {0,
    // S_OK}.
    if (n == 0) {
      if (buffer) buffer[0] = 0;
      return {0, S_OK};
    }
    const raw r = convert(src, n, buffer, static_cast<std::size_t>(capacity));
    if (FAILED(r.hr)) {
      if (buffer) buffer[0] = 0;
      return {0, r.hr};
    }
    if (!buffer) {
      if (r.needed > static_cast<std::size_t>(INT_MAX)) return {0, STRSAFE_E_INSUFFICIENT_BUFFER};
      return {static_cast<int>(r.needed), S_OK};
    }
    // Equality fails as well, because the terminator needs its own element: 5 converted elements
    // need a capacity of 6. The buffer is emptied, so no cut-off text is left to read.
    if (r.needed >= static_cast<std::size_t>(capacity)) {
      buffer[0] = 0;
      return {0, STRSAFE_E_INSUFFICIENT_BUFFER};
    }
    buffer[r.needed] = 0;
    return {static_cast<int>(r.needed), S_OK};
  } catch (const std::bad_alloc&) {
    if (buffer) buffer[0] = 0;
    return {0, E_OUTOFMEMORY};
  } catch (...) {
    if (buffer) buffer[0] = 0;
    return {0, E_FAIL};
  }
}

// Writer forms: measure, prepare, convert, then commit or clear.
template <class S, class T, class F>
TRANS_CODE::result run_writer(const S* src, int length, TRANS_CODE::Writer<T>& writer, F buffer_form)
{
  const TRANS_CODE::result measured = buffer_form(src, length, nullptr, 0);
  if (FAILED(measured.hr)) {
    writer.clear();
    return measured;
  }
  // The buffer must be larger than the count, or `run` reports it as too small. A measured count
  // of 5 asks for 7 elements, and commit then receives 5, without the terminator.
  auto span = writer.prepare(measured.count + 2);
  const TRANS_CODE::result r = buffer_form(src, length, span.buffer, span.capacity);
  if (FAILED(r.hr)) {
    writer.clear();
    return {0, r.hr};
  }
  writer.commit(r.count);
  return r;
}

// Static storage keeps the pointer valid after the call, so a failed work form still returns
// readable text.
template <class T>
const T* empty_text()
{
  static const T zero{};
  return &zero;
}

template <class S, class T, class F>
TRANS_CODE::work_result<T> run_work(const S* src, int length, F buffer_form)
{
  const std::size_t n = source_length(src, length);
  // Keeps 4 * n + 10 within an int: the largest n let through, 536870909, gives 2147483646.
  if (n > (static_cast<std::size_t>(INT_MAX) - 10) / 4) return {empty_text<T>(), 0, STRSAFE_E_INSUFFICIENT_BUFFER};
  // Sized from the source length alone, which saves a measuring pass; a result that still does not
  // fit is reported by the buffer form.
  const auto work = get_work_buffer<T>(4 * n + 10);
  const int capacity = static_cast<int>(work.capacity > INT_MAX ? INT_MAX : work.capacity);
  const TRANS_CODE::result r = buffer_form(src, length, work.pointer, capacity);
  if (FAILED(r.hr)) return {empty_text<T>(), 0, r.hr};
  return {work.pointer, r.count, r.hr};
}

}  // namespace

UINT GetACP() { return g_system_acp.load(); }
UINT GetOEMCP()
{
  // East Asian systems share their ANSI page with the console; others use 437.
  const UINT acp = g_system_acp.load();
  return (acp == 932 || acp == 936 || acp == 949 || acp == 950) ? acp : 437u;
}
void set_system_ansi_code_page(UINT code_page) { g_system_acp.store(code_page); }

UINT thread_ansi_code_page()
{
  // The system page is taken over at the first use and then kept. If a thread has read 1252 here
  // and the system page changes to 932, GetACP returns 932 but this thread stays at 1252.
  if (t_thread_acp == 0) t_thread_acp = GetACP();
  return t_thread_acp;
}

// Resolving first keeps 0 out of the variable, where it means unresolved: CP_ACP stores the system
// page of this moment.
void set_thread_ansi_code_page(UINT code_page) { t_thread_acp = resolve_code_page(code_page); }

bool code_page_supported(UINT code_page)
{
  // Pseudo pages are refused before the converter lookup, which would otherwise build an ICU name
  // from their number. Any other page except UTF-8 is tested by opening its converter, which then
  // stays cached for this thread.
  if (code_page <= CP_THREAD_ACP || code_page == CP_SYMBOL) return false;
  return code_page == CP_UTF8 || converter_for(code_page) != nullptr;
}

// Real page numbers pass through unchecked; one without a converter fails later, in icu_convert,
// with ERROR_INVALID_PARAMETER. CP_SYMBOL stays 42.
UINT resolve_code_page(UINT code_page)
{
  switch (code_page) {
    case CP_ACP:
      return GetACP();
    case CP_OEMCP:
      return GetOEMCP();
    case CP_MACCP:
      return 10000;
    case CP_THREAD_ACP:
      return thread_ansi_code_page();
    case CP_SYMBOL:
      return CP_SYMBOL;
    default:
      return code_page;
  }
}

namespace TRANS_CODE {

result to_wide(UINT code_page, const char* src, int length, char16_t* buffer, int capacity)
{
  const UINT cp = resolve_code_page(code_page);
  return run(src, length, buffer, capacity,
             [cp](const char* s, std::size_t n, char16_t* o, std::size_t c) { return raw_to_wide(cp, s, n, o, c); });
}

result utf8_to_wide(const char* src, int length, char16_t* buffer, int capacity)
{
  return to_wide(CP_UTF8, src, length, buffer, capacity);
}

result to_multibyte(UINT code_page, const char16_t* src, int length, char* buffer, int capacity)
{
  const UINT cp = resolve_code_page(code_page);
  return run(src, length, buffer, capacity, [cp](const char16_t* s, std::size_t n, char* o, std::size_t c) {
    return raw_to_multibyte(cp, s, n, o, c);
  });
}

result recode(UINT from, UINT to, const char* src, int length, char* buffer, int capacity)
{
  // Both pages are resolved before raw_recode compares them, so CP_ACP and the real number behind
  // it count as the same page and take the plain copy.
  const UINT f = resolve_code_page(from);
  const UINT t = resolve_code_page(to);
  return run(src, length, buffer, capacity,
             [f, t](const char* s, std::size_t n, char* o, std::size_t c) { return raw_recode(f, t, s, n, o, c); });
}

namespace {
result wide_copy(const char16_t* src, int length, char16_t* buffer, int capacity)
{
  return run(src, length, buffer, capacity, [](const char16_t* s, std::size_t n, char16_t* o, std::size_t c) {
    // Copies only what fits but returns the full n, from which `run` detects a buffer that is too
    // small.
    if (o) std::memcpy(o, s, (n < c ? n : c) * sizeof(char16_t));
    return raw{n, S_OK};
  });
}
}  // namespace

result to_wide_writer(UINT code_page, const char* src, int length, Writer<char16_t>& writer)
{
  // The page is passed on unresolved; to_wide resolves it in both the measuring and the filling
  // pass.
  return run_writer(src, length, writer,
                    [code_page](const char* s, int l, char16_t* b, int c) { return to_wide(code_page, s, l, b, c); });
}

result utf8_to_wide_writer(const char* src, int length, Writer<char16_t>& writer)
{
  return to_wide_writer(CP_UTF8, src, length, writer);
}

result to_multibyte_writer(UINT code_page, const char16_t* src, int length, Writer<char>& writer)
{
  return run_writer(src, length, writer, [code_page](const char16_t* s, int l, char* b, int c) {
    return to_multibyte(code_page, s, l, b, c);
  });
}

result recode_writer(UINT from, UINT to, const char* src, int length, Writer<char>& writer)
{
  return run_writer(src, length, writer,
                    [from, to](const char* s, int l, char* b, int c) { return recode(from, to, s, l, b, c); });
}

result wide_copy_writer(const char16_t* src, int length, Writer<char16_t>& writer)
{
  return run_writer(src, length, writer, wide_copy);
}

work_result<char16_t> to_wide_work(UINT code_page, const char* src, int length)
{
  return run_work<char, char16_t>(
      src, length, [code_page](const char* s, int l, char16_t* b, int c) { return to_wide(code_page, s, l, b, c); });
}

work_result<char> wide_to_multibyte_work(UINT code_page, const char16_t* src, int length)
{
  return run_work<char16_t, char>(src, length, [code_page](const char16_t* s, int l, char* b, int c) {
    return to_multibyte(code_page, s, l, b, c);
  });
}

work_result<char8_t> wide_to_utf8_work(const char16_t* src, int length)
{
  return run_work<char16_t, char8_t>(src, length, [](const char16_t* s, int l, char8_t* b, int c) {
    // char8_t and char have the same size, and char may access any object's bytes, so the UTF-8
    // result can be written through the cast pointer.
    return to_multibyte(CP_UTF8, s, l, reinterpret_cast<char*>(b), c);
  });
}

work_result<char> to_multibyte_work(UINT from, UINT to, const char* src, int length)
{
  return run_work<char, char>(
      src, length, [from, to](const char* s, int l, char* b, int c) { return recode(from, to, s, l, b, c); });
}

work_result<char16_t> wide_copy_work(const char16_t* src, int length)
{
  // Uses the same 4 * n + 10 sizing as the converting forms, though a copy needs only n + 1
  // elements.
  return run_work<char16_t, char16_t>(src, length, wide_copy);
}

}  // namespace TRANS_CODE
