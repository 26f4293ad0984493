#include "foundation/text_regex.h"

#include <regex>

namespace {

template <class Char, class Match>
regex_groups<std::basic_string<Char>> groups_of(const Match& m)
{
  std::vector<std::basic_string<Char>> groups;
  groups.reserve(m.size());
  for (std::size_t i = 0; i < m.size(); ++i) groups.push_back(m.str(i));
  return regex_groups<std::basic_string<Char>>(std::move(groups));
}

}  // namespace

struct narrow_regex::compiled {
  std::regex pattern;
};

narrow_regex::narrow_regex(std::string_view pattern, bool ignore_case)
    : compiled_(std::make_unique<compiled>(
          compiled{std::regex(pattern.begin(), pattern.end(),
                              ignore_case ? std::regex::ECMAScript | std::regex::icase : std::regex::ECMAScript)}))
{
}

narrow_regex::~narrow_regex() = default;

std::optional<regex_groups<std::string>> narrow_regex::match(std::string_view text) const
{
  std::cmatch m;
  if (!std::regex_match(text.data(), text.data() + text.size(), m, compiled_->pattern)) return std::nullopt;
  return groups_of<char>(m);
}

struct wide_regex::compiled {
  std::wregex pattern;
};

wide_regex::wide_regex(std::wstring_view pattern)
    : compiled_(
          std::make_unique<compiled>(compiled{std::wregex(pattern.begin(), pattern.end(), std::regex::ECMAScript)}))
{
}

wide_regex::wide_regex(wide_regex&&) noexcept = default;
wide_regex::~wide_regex() = default;

std::optional<regex_groups<std::wstring>> wide_regex::match(std::wstring_view text) const
{
  std::wcmatch m;
  if (!std::regex_match(text.data(), text.data() + text.size(), m, compiled_->pattern)) return std::nullopt;
  return groups_of<wchar_t>(m);
}

std::wstring wide_regex::replace(std::wstring_view text, std::wstring_view with) const
{
  return std::regex_replace(std::wstring(text), compiled_->pattern, std::wstring(with));
}
