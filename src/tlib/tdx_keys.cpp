#include "tlib/tdx_keys.h"

std::string tdx_key_from_utf8(std::string_view utf8, bool upper_case) {
  std::string key(utf8);
  if (upper_case)
    for (char& c : key)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return key;
}

std::string tdx_key_to_utf8(std::string_view ansi) { return std::string(ansi); }
