// What an item is worth to the shops: its selling value and its buying
// price.
#pragma once

#include <cstdint>

namespace tobiro::info {
struct unitinf_t;
}

namespace tobiro::data {

struct item_t;

// Ten times the kind's price field, raised by the level curve and the
// attributes of a given weapon or protection; a storage expansion is worth
// the next expansion's price.
std::int32_t item_value(const info::unitinf_t& record, const item_t* item);
// The value at the configured rate: 0 for a value of 0 or less, else at
// least 1.
std::int32_t item_price(const info::unitinf_t& record, const item_t& item);

}  // namespace tobiro::data
