// Named fields of an entry of an order-list document; a missing field, or
// one of another type, gives the default.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class tdx_object_t;

namespace tobiro::battle::act {

double number_in(const tdx_object_t& object, std::string_view key, double fallback);
std::int32_t int_in(const tdx_object_t& object, std::string_view key, std::int32_t fallback);
bool flag_in(const tdx_object_t& object, std::string_view key, bool fallback);
std::u16string text_in(const tdx_object_t& object, std::string_view key);
// The integer elements of an array field; none without one.
std::vector<std::int32_t> ints_in(const tdx_object_t& object, std::string_view key);

}  // namespace tobiro::battle::act
