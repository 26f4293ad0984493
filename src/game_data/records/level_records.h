// The experience table ("btLevel"): record n is level n, in file order.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tobiro::info {

struct levelinf_t {
  std::int32_t reserved0;
  std::int32_t reserved4;
  std::int32_t experience;  // least experience of this level; INT32_MAX: unreachable
};
static_assert(sizeof(levelinf_t) == 12);
static_assert(offsetof(levelinf_t, experience) == 8);

// The valets' build-up prices ("btBuildUp"): record k is the price of the
// step to level k, in file order.
struct buildupinf_t {
  std::int32_t price;
};
static_assert(sizeof(buildupinf_t) == 4);

}  // namespace tobiro::info
