/*
 * Typed readers share one cursor: each takes the next argument through next() and decodes it, so
 * the order of calls must match the order of the arguments. A reader gives its fallback when there
 * is no usable value or when the decode reports itself invalid.
 */
#include "battle/act/part_args.h"

#include "tlib/tdx_value.h"

namespace tobiro::battle::act {

// The index moves before the kind check, so an argument that is no slice is used up and reads as
// missing. For slice, non-slice, slice, three calls give the first, null and the third. At the end
// the index stays put.
const tdx_value_t* part_args_t::next()
{
  if (index_ >= args_.size()) return nullptr;
  const tdx_value_t* value = &args_[index_++];
  return value->is_slice() ? value : nullptr;
}

double part_args_t::next_double(double fallback)
{
  const tdx_value_t* value = next();
  if (!value) return fallback;
  const auto read = value->as_double();
  return read.valid ? read.value : fallback;
}

float part_args_t::next_float(float fallback)
{
  const tdx_value_t* value = next();
  if (!value) return fallback;
  const auto read = value->as_double();
  return read.valid ? static_cast<float>(read.value) : fallback;
}

std::int32_t part_args_t::next_int(std::int32_t fallback)
{
  const tdx_value_t* value = next();
  if (!value) return fallback;
  const auto read = tdx_read_int32(value->tag(), value->buffer_end(), value->string_table());
  return read.valid ? read.value : fallback;
}

std::uint32_t part_args_t::next_uint(std::uint32_t fallback)
{
  const tdx_value_t* value = next();
  if (!value) return fallback;
  const auto read = tdx_read_uint32(value->tag(), value->buffer_end(), value->string_table());
  return read.valid ? read.value : fallback;
}

bool part_args_t::next_bool(bool fallback)
{
  const tdx_value_t* value = next();
  if (!value) return fallback;
  const auto read = tdx_read_bool(value->tag(), value->buffer_end(), value->string_table());
  return read.valid ? read.value : fallback;
}

std::u16string part_args_t::next_text()
{
  const tdx_value_t* value = next();
  // A value of another kind is consumed too, and gives empty text.
  if (!value || !value->is_string()) return {};
  const auto read = value->as_wstring();
  return read.valid ? read.value : std::u16string{};
}

}  // namespace tobiro::battle::act
