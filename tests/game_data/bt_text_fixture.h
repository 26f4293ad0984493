// btText documents for tests, written with the tdx writer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "tlib/tdx_writer.h"

namespace bt_text_fixture {

using array = std::vector<std::optional<std::string>>;  // nullopt: a null element
using value = std::variant<std::string, array, int>;

struct member {
  std::string key;
  value v;
};
struct group {
  std::string key;
  std::vector<member> members;
  bool as_number = false;  // the group's value is a number instead of an object
};

std::vector<std::uint8_t> document(const std::vector<group>& groups);

// One member for each numbered row.
std::vector<member> numbered(const std::vector<std::pair<int, value>>& rows);

}  // namespace bt_text_fixture
