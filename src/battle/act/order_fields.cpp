/*
 * Reads named fields out of a parsed document object, each by finding the key and then converting
 * its value. The readers return no sign of failure, so a caller cannot tell a missing field from
 * one that holds the default.
 */
#include "battle/act/order_fields.h"

#include "battle/act/value_tree.h"
#include "tlib/tdx_value.h"

namespace tobiro::battle::act {

double number_in(const tdx_object_t& object, std::string_view key, double fallback)
{
  const tdx_value_t* value = object.find(key);
  const auto read = value ? value->as_double() : tdx_result_t<double>{};
  return read.valid ? read.value : fallback;
}

std::int32_t int_in(const tdx_object_t& object, std::string_view key, std::int32_t fallback)
{
  const tdx_value_t* value = object.find(key);
  return value ? tdx_get_int(*value, fallback) : fallback;
}

bool flag_in(const tdx_object_t& object, std::string_view key, bool fallback)
{
  const tdx_value_t* value = object.find(key);
  return value ? tdx_get_bool(*value, fallback) : fallback;
}

std::u16string text_in(const tdx_object_t& object, std::string_view key)
{
  const tdx_value_t* value = object.find(key);
  return value ? value_string(*value) : std::u16string{};
}

std::vector<std::int32_t> ints_in(const tdx_object_t& object, std::string_view key)
{
  std::vector<std::int32_t> out;
  const tdx_value_t* value = object.find(key);
  // An element that cannot be read as an integer becomes 0 instead of being dropped, so the result
  // has as many elements as the array and positions still match.
  if (const auto* items = value ? value->array() : nullptr)
    for (const tdx_value_t& item : *items) out.push_back(tdx_get_int(item, 0));
  return out;
}

}  // namespace tobiro::battle::act
