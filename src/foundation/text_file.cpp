#include "foundation/text_file.h"

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <stdexcept>
#include <string>

#include "foundation/file_layer.h"
#include "foundation/log.h"
#include "foundation/utf_text.h"
#include "platform/code_page.h"

namespace {

const char16_t* shown(const char16_t* path) { return path ? path : u"(NULL)"; }

std::u16string decode_units(const std::uint8_t* p, std::size_t count, bool big_endian)
{
  std::u16string out(count, u'\0');
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t a = p[2 * i], b = p[2 * i + 1];
    out[i] = big_endian ? static_cast<char16_t>((a << 8) | b) : static_cast<char16_t>((b << 8) | a);
  }
  return out;
}

UINT code_page_from_first_line(const std::uint8_t* p, std::size_t size, UINT default_code_page, const char* pattern)
{
  if (!pattern) return default_code_page;
  const std::regex compiled(pattern);
  const char* text = reinterpret_cast<const char*>(p);
  const char* end = std::find_if(text, text + size, [](char c) { return c == '\r' || c == '\n'; });
  std::cmatch match;
  if (!std::regex_search(text, end, match, compiled) || match.size() < 2 || !match[1].matched)
    throw std::runtime_error("Could not get codepage from line.");
  const std::string digits(match[1].first, end);
  return static_cast<UINT>(std::strtoul(digits.c_str(), nullptr, 10));
}

}  // namespace

std::u16string decode_text_file(const std::uint8_t* p, std::size_t size, const char16_t* path, UINT default_code_page,
                                const char* pattern)
{
  if (size >= 4 && ((p[0] == 0xFF && p[1] == 0xFE && p[2] == 0 && p[3] == 0) ||
                    (p[0] == 0 && p[1] == 0 && p[2] == 0xFE && p[3] == 0xFF))) {
    debug_log_w(u"%s \"%s\"", u"Unsupported UTF-XX.", shown(path));
    return {};
  }
  if (size >= 4 && p[0] == '+' && p[1] == '/' && p[2] == 'v' &&
      (p[3] == '8' || p[3] == '9' || p[3] == '+' || p[3] == '/')) {
    std::u16string text = code_page_to_u16(std::string_view(reinterpret_cast<const char*>(p), size), CP_UTF7);
    if (!text.empty() && text[0] == u'\xFEFF') text.erase(0, 1);
    return text;
  }
  if (size >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF)
    return utf8_to_u16(std::string_view(reinterpret_cast<const char*>(p) + 3, size - 3));
  if (size >= 2 && p[0] == 0xFF && p[1] == 0xFE) return decode_units(p + 2, size / 2 - 1, false);
  if (size >= 2 && p[0] == 0xFE && p[1] == 0xFF) return decode_units(p + 2, size / 2 - 1, true);
  const UINT code_page = code_page_from_first_line(p, size, default_code_page, pattern);
  return code_page_to_u16(std::string_view(reinterpret_cast<const char*>(p), size), code_page);
}

std::u16string load_text_file(const char16_t* path, UINT default_code_page, const char* code_page_pattern)
{
  try {
    std::size_t size = 0;
    const loaded_block block = load_file(path, &size);
    if (!block) return {};
    return decode_text_file(block.data(), size, path, default_code_page, code_page_pattern);
  } catch (const std::exception& e) {
    debug_log_w(u"%S \"%s\"", e.what(), shown(path));
  } catch (...) {
    debug_log_w(u"%s \"%s\"", u"Could not load text file.", shown(path));
  }
  return {};
}
