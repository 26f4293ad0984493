// Presentation orders read from a small order-list document: a tdx list
// whose entries are action entries ("user", "motion", "direction",
// "result", "targets", "timing", "suborders") or death entries ("dies",
// "kind", "result", "reason"). Demo lists are written this way under data/; the
// stage sandbox plays them and the timeline tool prints them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/act/suborder_reader.h"

namespace tobiro::battle::act {

class order_t;

// The orders in document order; an entry that is not an object, or names
// neither a user nor a dying unit, is skipped with a log line, and a
// document that is not a list gives none. `area_of` gives a unit's area.
std::vector<std::shared_ptr<order_t>> read_order_list(const std::vector<std::uint8_t>& document,
                                                      const area_of_t& area_of);

}  // namespace tobiro::battle::act
