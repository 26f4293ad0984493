// The build-up menu's arithmetic: which level counts a valet is offered for
// the money at hand, the message when none is, and the valet row's level,
// colour and one-level price.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace tobiro::camp {

struct buildup_offer_t {
  // Level counts from the largest affordable down to 1.
  std::vector<std::int32_t> counts;
  // With no count: 166 when the valet cannot go higher, 114 when the money
  // is short; 0 otherwise.
  std::int32_t message_text = 0;
  // Price of raising by n levels at index n (index 0 is 0).
  std::vector<std::int32_t> costs;
};

buildup_offer_t buildup_offer(std::int32_t valet);

// The menu item the cursor starts on: the count 1, just above the back item.
std::size_t buildup_start_item(const buildup_offer_t& offer);

// The valet's best level, which a build-up raises; none when it is not in
// the roster.
std::optional<std::int32_t> buildup_row_level(std::int32_t valet);
// White below the level cap; grey at it or for a valet not in the roster
// (the row can still be chosen).
std::uint32_t buildup_row_colour(std::int32_t valet);
// What one more level costs, whether or not the money reaches it; none at
// the cap.
std::optional<std::int32_t> buildup_one_level_price(std::int32_t valet);

}  // namespace tobiro::camp
