#include "runtime/test_entry.h"

namespace tobiro::process {
namespace {

bool same_word(std::u16string_view a, std::u16string_view b)
{
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

bool is_test_word(const std::u16string& argument)
{
  const std::size_t separator = argument.find_last_of(u"\\/");
  const std::size_t start = separator == std::u16string::npos ? 0 : separator + 1;
  const std::size_t dot = argument.rfind(u'.');
  const std::size_t end = dot == std::u16string::npos || dot < start ? argument.size() : dot;
  const std::u16string_view stem(argument.data() + start, end - start);
  return same_word(stem, u"battle_test") || same_word(stem, u"test");
}

}  // namespace

std::optional<std::u16string> test_argument(const std::vector<std::u16string>& arguments)
{
  if (arguments.empty()) return std::nullopt;
  for (auto it = arguments.rbegin(); it != arguments.rend(); ++it)
    if (!is_test_word(*it)) return *it;
  return arguments.back();
}

}  // namespace tobiro::process
