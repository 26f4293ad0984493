// The product's title, names and version summary, from the version
// resource with their fallbacks. Computed once, on first use.
#pragma once

#include <cstdint>
#include <string>

// The localised addition to the title (interface text 148); set by the
// interface text table before the title is first asked for.
void set_product_title_addition(std::u16string text);

// "FileDescription" (or the program base name), joined by one blank to the
// addition when that is not empty.
const std::u16string& GetProductTitle();
// "ProductName", or the program base name.
const std::u16string& product_name();
// "CompanyName", or "TallimoWorks".
const std::u16string& company_name();

struct version_info_t {
  std::u16string title;
  std::u16string copyright;
  std::uint16_t major;
  std::uint16_t minor;
  std::uint16_t revision;
};
version_info_t get_version_info();
