// Conversion of text between code pages and UTF-16 (TRANS_CODE). Results go
// into a caller's buffer, into a writer, or into a work buffer. Every
// operation reports {count of target elements written without the
// terminator, result code}. Code pages other than UTF-8 go through ICU
// converters.
#pragma once

#include <cstddef>
#include <string>

#include "platform/win_types.h"

constexpr UINT CP_ACP = 0;
constexpr UINT CP_OEMCP = 1;
constexpr UINT CP_MACCP = 2;
constexpr UINT CP_THREAD_ACP = 3;
constexpr UINT CP_SYMBOL = 42;
constexpr UINT CP_UTF7 = 65000;
constexpr UINT CP_UTF8 = 65001;

// The system ANSI code page (1252 until the language sets it) and the
// calling thread's ANSI code page (the system one until set for the thread).
UINT GetACP();
UINT GetOEMCP();
void set_system_ansi_code_page(UINT code_page);
UINT thread_ansi_code_page();
void set_thread_ansi_code_page(UINT code_page);

// Resolves the pseudo code pages 0, 1, 2, 3 and 42 to real ones.
UINT resolve_code_page(UINT code_page);

// Whether text converts in this code page: a real one (no pseudo page) that
// has a converter.
bool code_page_supported(UINT code_page);

namespace TRANS_CODE {

struct result {
  int count;
  HRESULT hr;
};

// A sink that owns a growing result: prepare(n) makes room for n elements.
template <class T>
class Writer {
 public:
  struct span {
    T* buffer;
    int capacity;
  };
  virtual ~Writer() = default;
  virtual span prepare(int n) = 0;
  virtual void commit(int count) = 0;
  virtual void clear() = 0;
};

template <class T>
class StringWriter final : public Writer<T> {
 public:
  explicit StringWriter(std::basic_string<T>& target) : target_(target) {}
  typename Writer<T>::span prepare(int n) override
  {
    target_.clear();
    target_.resize(static_cast<std::size_t>(n));
    return {target_.data(), n};
  }
  void commit(int count) override { target_.resize(static_cast<std::size_t>(count)); }
  void clear() override { target_.clear(); }

 private:
  std::basic_string<T>& target_;
};

// Forwards to another writer of the same element type.
template <class T>
class Writer8 final : public Writer<T> {
 public:
  explicit Writer8(Writer<T>& inner) : inner_(inner) {}
  typename Writer<T>::span prepare(int n) override { return inner_.prepare(n); }
  void commit(int count) override { inner_.commit(count); }
  void clear() override { inner_.clear(); }

 private:
  Writer<T>& inner_;
};

// A source length below 0 means "up to the terminator". Buffer contract: a
// null buffer with capacity 0 measures; a result that fills the whole
// capacity gives {0, STRSAFE_E_INSUFFICIENT_BUFFER}; the terminator is
// written after the count.
result to_wide(UINT code_page, const char* src, int length, char16_t* buffer, int capacity);
result utf8_to_wide(const char* src, int length, char16_t* buffer, int capacity);
result to_multibyte(UINT code_page, const char16_t* src, int length, char* buffer, int capacity);
result recode(UINT from, UINT to, const char* src, int length, char* buffer, int capacity);

result to_wide_writer(UINT code_page, const char* src, int length, Writer<char16_t>& writer);
result utf8_to_wide_writer(const char* src, int length, Writer<char16_t>& writer);
result to_multibyte_writer(UINT code_page, const char16_t* src, int length, Writer<char>& writer);
result recode_writer(UINT from, UINT to, const char* src, int length, Writer<char>& writer);
result wide_copy_writer(const char16_t* src, int length, Writer<char16_t>& writer);

// Work forms: the text lives in a work buffer; on failure it is a static
// empty string and hr carries the failure.
template <class T>
struct work_result {
  const T* text;
  int count;
  HRESULT hr;
};
work_result<char16_t> to_wide_work(UINT code_page, const char* src, int length);
work_result<char> wide_to_multibyte_work(UINT code_page, const char16_t* src, int length);
work_result<char8_t> wide_to_utf8_work(const char16_t* src, int length);
work_result<char> to_multibyte_work(UINT from, UINT to, const char* src, int length);
work_result<char16_t> wide_copy_work(const char16_t* src, int length);

}  // namespace TRANS_CODE
