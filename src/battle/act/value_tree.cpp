/*
 * Reads numbers and text out of value-tree nodes, first checking that enough of the document is
 * left behind the tag. The numeric readers give an empty optional for an absent value, and the
 * public functions turn that into the caller's default. The cursor applies them to an array in
 * order and keeps its position between calls.
 */
#include "battle/act/value_tree.h"

#include <optional>

#include "tlib/tdx_format.h"
#include "tlib/tdx_value.h"

namespace tobiro::battle::act {

namespace {

constexpr std::ptrdiff_t kShortestValue = 3;

// The slice test comes first, so the distance is measured only for nodes that are slices.
bool readable(const tdx_value_t& node) { return node.is_slice() && node.buffer_end() - node.tag() >= kShortestValue; }

// The tdx readers convert text too but call the result not valid; text
// that lies inside the document is a present value here.
template <class T>
std::optional<T> present(const tdx_value_t& node, const tdx_result_t<T>& read)
{
  if (read.valid) return read.value;
  if (node.is_string() && node.as_text().valid) return read.value;
  return std::nullopt;
}

std::optional<double> read_double(const tdx_value_t& node)
{
  if (!readable(node)) return std::nullopt;
  return present(node, tdx_read_double(node.tag(), node.buffer_end(), node.string_table()));
}

std::optional<std::int32_t> read_int(const tdx_value_t& node)
{
  if (!readable(node)) return std::nullopt;
  return present(node, tdx_read_int32(node.tag(), node.buffer_end(), node.string_table()));
}

}  // namespace

double value_get_or(const tdx_value_t& node, double fallback) { return read_double(node).value_or(fallback); }

std::u16string value_string(const tdx_value_t& node)
{
  if (!readable(node) || !node.is_string()) return {};
  const auto read = node.as_wstring();
  return read.valid ? read.value : std::u16string{};
}

const tdx_value_t* value_cursor_t::next()
{
  if (at_end()) return nullptr;
  return &items_[index_++];
}

float value_cursor_t::next_float(float fallback)
{
  const tdx_value_t* node = next();
  const std::optional<double> value = node ? read_double(*node) : std::nullopt;
  // Moving the index to the end is what makes the stop last: with items 5, absent, 7, next_int(1)
  // gives 5, then 1, then 1 again, and the 7 is never read.
  if (!value) index_ = items_.size();
  return value ? static_cast<float>(*value) : fallback;
}

std::int32_t value_cursor_t::next_int(std::int32_t fallback)
{
  const tdx_value_t* node = next();
  const std::optional<std::int32_t> value = node ? read_int(*node) : std::nullopt;
  if (!value) index_ = items_.size();
  return value.value_or(fallback);
}

}  // namespace tobiro::battle::act
