#pragma once
// Lenient readings of tdx nodes for the puppet document: a reading that
// does not apply gives no value and the caller's default.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

class tdx_value_t;

namespace tobiro::puppet::tdx_reading {

std::optional<std::int32_t> integer(const tdx_value_t& v);
std::optional<std::uint32_t> unsigned_integer(const tdx_value_t& v);
std::optional<double> real(const tdx_value_t& v);
std::optional<float> single(const tdx_value_t& v);
std::optional<bool> boolean(const tdx_value_t& v);
// Integer, unsigned or real values.
bool is_numeric(const tdx_value_t& v);
// The text of a scalar: narrow in the ANSI code page, or wide.
std::optional<std::string> narrow_text(const tdx_value_t& v);
std::optional<std::u16string> wide_text(const tdx_value_t& v);
bool is_null(const tdx_value_t& v);

// Walks the elements of an array from a given 0-based index; past the end
// every reading gives none.
class cursor_t {
 public:
  cursor_t(const tdx_value_t& array, std::size_t first);
  bool remains() const;
  // The next element, or null past the end.
  const tdx_value_t* next();

 private:
  const tdx_value_t& array_;
  std::size_t index_;
};

}  // namespace tobiro::puppet::tdx_reading
