/*
 * Wraps the TRANS_CODE converters so that callers get a plain count, a text pointer or a string.
 * The work-buffer forms hand on the converter's own pointer, so a text needed for longer than
 * those frames must be copied. Apart from the measuring pass in ansi_to_wide_owned, result codes
 * are dropped here and the caller sees just the count or the text.
 */
#include "foundation/text_work.h"

#include <cstring>

#include "platform/code_page.h"

int ansi_to_wide_fixed(UINT code_page, const char* text, char16_t (&buffer)[kFixedWideCapacity])
{
  return TRANS_CODE::to_wide(code_page, text, -1, buffer, static_cast<int>(kFixedWideCapacity)).count;
}

const char16_t* ansi_to_wide_work(UINT code_page, const char* text, int length)
{
  return TRANS_CODE::to_wide_work(code_page, text, length).text;
}

const char* wide_to_ansi_work(const char16_t* text, int length)
{
  return TRANS_CODE::wide_to_multibyte_work(CP_THREAD_ACP, text, length).text;
}

const char* wide_to_utf8_work(const char16_t* text, int length)
{
  return reinterpret_cast<const char*>(TRANS_CODE::wide_to_utf8_work(text, length).text);
}

const char16_t* utf8_to_wide_work(const char* text) { return TRANS_CODE::to_wide_work(CP_UTF8, text, -1).text; }

const char16_t* ansi_string_to_wide_work(const std::string& text)
{
  return TRANS_CODE::to_wide_work(CP_THREAD_ACP, text.data(), static_cast<int>(text.size())).text;
}

const char16_t* ansi_string_to_wide_work(const char* text, int length)
{
  return TRANS_CODE::to_wide_work(CP_THREAD_ACP, text, length).text;
}

std::unique_ptr<char16_t[]> ansi_to_wide_owned(const char* text)
{
  // A null buffer with room 0 asks for the length alone. A failed measure counts as 0 and
  // make_unique zeroes the array, so even then the caller gets an allocated buffer rather than
  // null.
  const TRANS_CODE::result measured = TRANS_CODE::to_wide(CP_ACP, text, -1, nullptr, 0);
  const int n = FAILED(measured.hr) ? 0 : measured.count;
  auto out = std::make_unique<char16_t[]>(static_cast<std::size_t>(n) + 1);
  TRANS_CODE::to_wide(CP_ACP, text, -1, out.get(), n + 1);
  return out;
}

std::u16string bytes_to_wide_string(const char* bytes, int length, UINT code_page)
{
  std::u16string out;
  TRANS_CODE::StringWriter<char16_t> writer(out);
  TRANS_CODE::to_wide_writer(code_page, bytes, length, writer);
  return out;
}

std::string wide_to_narrow_string(std::u16string_view text, UINT code_page)
{
  std::string out;
  // A size above INT32_MAX would not survive the cast to int below, where a negative length means
  // "up to the terminator"; such a text gives the empty string.
  if (text.size() > static_cast<std::size_t>(INT32_MAX)) return out;
  TRANS_CODE::StringWriter<char> writer(out);
  TRANS_CODE::to_multibyte_writer(code_page, text.data(), static_cast<int>(text.size()), writer);
  return out;
}

int archive_name_to_wide(const char* name, UINT code_page, char16_t* buffer)
{
  return TRANS_CODE::to_wide(code_page, name, -1, buffer, static_cast<int>(kArchiveNameCapacity)).count;
}
