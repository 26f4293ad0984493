// Typed readings of the value-tree nodes the presentation tables hold.
// A node counts as absent when it is not a value, when fewer than three
// bytes of the document are left from its tag, or when its bytes run past
// the document: then the caller's default stands. Text numbers are read
// the same way whatever the process locale is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

class tdx_value_t;

namespace tobiro::battle::act {

// A node as a double, or the default.
double value_get_or(const tdx_value_t& node, double fallback);
// A text node as wide text; empty for anything else.
std::u16string value_string(const tdx_value_t& node);

// Walks the elements of an array one per read. An absent element gives the
// default and stops the walk: every later read gives its default too.
class value_cursor_t {
 public:
  explicit value_cursor_t(std::span<const tdx_value_t> items) : items_(items) {}
  float next_float(float fallback);
  std::int32_t next_int(std::int32_t fallback);
  bool at_end() const { return index_ >= items_.size(); }

 private:
  const tdx_value_t* next();
  std::span<const tdx_value_t> items_;
  std::size_t index_ = 0;
};

}  // namespace tobiro::battle::act
