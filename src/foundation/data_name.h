// Data names (paths in data and scripts, archive entries, texture, image,
// sound and effect names) compare without case by one rule, the archive's:
// each UTF-16 unit is upper-cased on its own, ASCII by table, other units by
// their simple upper case when that is one unit too; surrogates stay.
// Every form below (prefix, order, hash) agrees with same_data_name.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/data_name_fold.h"

std::u16string upper_data_name(std::u16string_view name);
bool same_data_name(std::u16string_view a, std::u16string_view b);
bool data_name_starts_with(std::u16string_view text, std::u16string_view prefix);
// A strict weak order whose equivalent names are exactly the same data names:
// the upper-cased units in order, a name before the longer names it begins.
bool data_name_less(std::u16string_view a, std::u16string_view b);

// Narrow data names (table records, sprite and model files) are text in the
// thread's ANSI code page and follow the rule through their UTF-16 form: the
// upper-cased name in that code page, equal for exactly the same names. Of
// text that does not convert there and back unchanged only the ASCII letters
// are upper-cased.
std::string upper_ansi_data_name(std::string_view name);

// For containers keyed by data names as given; transparent, so a lookup
// takes any view without building a string.
struct data_name_hash {
  using is_transparent = void;
  std::size_t operator()(std::u16string_view name) const noexcept;
};
struct data_name_equal {
  using is_transparent = void;
  bool operator()(std::u16string_view a, std::u16string_view b) const noexcept { return same_data_name(a, b); }
};
struct data_name_order {
  using is_transparent = void;
  bool operator()(std::u16string_view a, std::u16string_view b) const noexcept { return data_name_less(a, b); }
};

// The file name of a data path: what follows its last separator, '\\' or '/'.
const char16_t* file_name_part(const char16_t* path);
