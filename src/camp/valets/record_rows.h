// The rows of the record menu's two views: view 76 lists every valet of the
// race table by whether it is in the roster; view 77 lists the roster, the
// races kept in the saved records and the remaining race groups, one row
// per group, sorted by their sort texts.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tobiro::camp {

enum class record_kind_t : std::int32_t { unknown = 0, recorded = 1, in_party = 2 };

struct record_row_t {
  std::int32_t valet = 0;
  bool inactive = false;  // known only from a saved record, or not at all
  record_kind_t kind = record_kind_t::unknown;
  // Level, youriki and youkon total.
  std::array<std::int32_t, 3> numbers{};
};

// mode 0 is view 76, mode 1 view 77.
std::vector<record_row_t> record_rows(std::int32_t mode);

std::u16string record_label(const record_row_t& row);
// Three right-aligned columns of 8; an unknown valet shows text 192 three
// characters right of the middle of the 24 instead.
std::u16string record_value_label(const record_row_t& row);
std::uint32_t record_colour(record_kind_t kind);

}  // namespace tobiro::camp
