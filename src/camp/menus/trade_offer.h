// What a quantity menu offers: a reason why nothing can be traded, or the
// largest quantity (with the one text that replaces a single quantity row).
#pragma once

#include <cstdint>

namespace tobiro::camp {

struct trade_offer_t {
  std::int32_t reason = 0;       // text id of the one disabled row; 0 when quantities are offered
  std::int32_t count = 0;        // the largest quantity
  std::int32_t single_text = 0;  // text id of the one confirmation row, or 0
};

}  // namespace tobiro::camp
