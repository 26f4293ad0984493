// Data names (paths in data and scripts, archive entries, texture, image,
// sound and effect names) compare without case by one rule, the archive's:
// each UTF-16 unit is upper-cased on its own, ASCII by table, other units by
// their simple upper case when that is one unit too; surrogates stay.
#pragma once

#include <string>
#include <string_view>

char16_t upper_data_name_unit(char16_t c);
std::u16string upper_data_name(std::u16string_view name);
bool same_data_name(std::u16string_view a, std::u16string_view b);

// The file name of a data path: what follows its last separator, '\\' or '/'.
const char16_t* file_name_part(const char16_t* path);
