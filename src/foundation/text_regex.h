#pragma once
// Whole-text matching and replacing with the standard library's ECMAScript
// regular expressions. The engine's templates take many seconds to compile
// in every file that uses them, so text_regex.cpp is the one place that
// instantiates them; the patterns behave exactly as std::regex and
// std::wregex do.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The sub-matches of a whole-text match, read as std::match_results reads
// them: str(0) is the whole match, and a group that took no part or that the
// pattern does not have is empty.
template <class String>
class regex_groups {
 public:
  explicit regex_groups(std::vector<String> groups) : groups_(std::move(groups)) {}
  String str(std::size_t i) const { return i < groups_.size() ? groups_[i] : String(); }

 private:
  std::vector<String> groups_;
};

// A pattern over narrow text. Construction throws std::regex_error (a
// std::runtime_error) for a pattern that does not compile.
class narrow_regex {
 public:
  explicit narrow_regex(std::string_view pattern, bool ignore_case = false);
  ~narrow_regex();
  // The groups when the whole text matches, else none.
  std::optional<regex_groups<std::string>> match(std::string_view text) const;

 private:
  struct compiled;
  std::unique_ptr<compiled> compiled_;
};

// The same over wide text.
class wide_regex {
 public:
  explicit wide_regex(std::wstring_view pattern);
  wide_regex(wide_regex&&) noexcept;
  ~wide_regex();
  std::optional<regex_groups<std::wstring>> match(std::wstring_view text) const;
  // Every match replaced by `with`; throws std::regex_error when the engine
  // gives up on the text.
  std::wstring replace(std::wstring_view text, std::wstring_view with) const;

 private:
  struct compiled;
  std::unique_ptr<compiled> compiled_;
};
