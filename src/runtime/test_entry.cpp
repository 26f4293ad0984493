/*
 * Picks the script argument by walking from the last argument to the first and skipping those
 * whose bare file name is a test word.
 */
#include "runtime/test_entry.h"

#include "foundation/data_name.h"

namespace tobiro::process {
namespace {

bool is_test_word(const std::u16string& argument)
{
  const std::size_t separator = argument.find_last_of(u"\\/");
  const std::size_t start = separator == std::u16string::npos ? 0 : separator + 1;
  const std::size_t dot = argument.rfind(u'.');
  // A dot before the last separator belongs to a folder: for "a.b/test" the stem is the whole of
  // "test".
  const std::size_t end = dot == std::u16string::npos || dot < start ? argument.size() : dot;
  const std::u16string_view stem(argument.data() + start, end - start);
  return same_data_name(stem, u"battle_test") || same_data_name(stem, u"test");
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
