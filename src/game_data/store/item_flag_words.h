// The flag words through which scripts see an item: the item's own flag
// word with its appends folded in, and the fixed flag word of its kind. Both
// put append code k at the same bit, so a script can compare them.
#pragma once

#include <cstdint>

namespace tobiro::info {
struct unitinf_t;
}

namespace tobiro::data {

struct item_t;

// Bits a script may not set: the individual and appraisal bits and the bits
// that stand for appends (8 and 10 to 16).
inline constexpr std::uint32_t item_flags_protected = 0x0001FD5F;

std::uint32_t composed_item_flags(const item_t& item);
// Empties the appends of an individual item and adds one for each append
// bit of n, then takes the unprotected bits from n (a stackable item cannot
// be cursed).
void set_item_flags(item_t& item, std::uint32_t n);
std::uint32_t static_item_flags(const info::unitinf_t& kind);

}  // namespace tobiro::data
