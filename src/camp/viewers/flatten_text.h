// Interface text 168 holds a pattern whose matches the short command texts
// of the item menus turn into single spaces (line breaks and spacing meant
// for the long form).
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace tobiro::camp {

class text_flattener_t {
 public:
  // A pattern that does not compile is logged once and leaves texts as
  // they are.
  explicit text_flattener_t(std::u16string_view pattern);
  ~text_flattener_t();
  std::u16string apply(std::u16string_view text) const;

 private:
  struct compiled_t;
  std::unique_ptr<compiled_t> compiled_;
};

// Through the pattern of text 168, compiled on first use.
std::u16string flatten_text(std::u16string_view text);

}  // namespace tobiro::camp
