// Builds small tdx documents for tests through the project's tdx writer.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "tlib/tdx_writer.h"

namespace fixture {

struct tv;
// An array of one array is written tv_array{tv(tv_array{...})}: without the
// tv, clang reads tv_array{tv_array{...}} as a copy of the inner array, GCC
// as an array holding it.
using tv_array = std::vector<tv>;
using tv_object = std::vector<std::pair<std::string, tv>>;

struct null_t {};
// A byte string (a nested document, for example).
struct tv_bytes {
  std::vector<std::uint8_t> bytes;
};
struct tv {
  std::variant<null_t, bool, std::int32_t, std::uint32_t, float, double, std::string, tv_array, tv_object, tv_bytes> v;
  // Made, copied and destroyed in the kit, so the variant's members are
  // compiled once rather than in every test that builds a document.
  tv();
  tv(bool b);
  tv(int i);
  tv(std::uint32_t u);
  tv(float f);
  tv(double d);
  tv(const char* s);
  tv(tv_array a);
  tv(tv_object o);
  tv(tv_bytes b);
  tv(const tv&);
  tv(tv&&) noexcept;
  tv& operator=(const tv&);
  tv& operator=(tv&&) noexcept;
  ~tv();
};

// Writes the value into the document the writer builds.
void put(tdx_writer_t& w, const tv& value);

// A document whose root is the given array or object.
std::vector<std::uint8_t> document(const tv& root);

// The check words a valid configuration table carries at its fixed ids.
void set_config_checks(tv_array& config);

}  // namespace fixture
