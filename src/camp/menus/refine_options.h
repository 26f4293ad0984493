// What refining a weapon costs: the level steps the money pays for from the
// item's level, each with the total paid for that many steps, and what the
// refinery makes of a level change once it was asked for.
#pragma once

#include <cstdint>
#include <map>

#include "camp/io.h"

namespace tobiro::camp {

// Number of steps (1, 2, ...) to minus the total cost of that many steps.
using refine_options_t = std::map<std::int32_t, std::int32_t>;

// Fills `options`: all steps with `include_all`, else those the money pays
// for. False when the item cannot be refined at all (no kind record, or at
// the top of the step-cost table).
bool refine_options(refine_options_t& options, const data::item_t& item, std::int32_t money, bool include_all);

struct refine_outcome_t {
  bool refined = false;     // the level rose: flash and sounds
  bool charged = false;     // the applied steps had a price
  std::int32_t charge = 0;  // the (negative) change of the money
};
// A change that applied no level is no refinement, whatever its code, so
// that nothing is paid or celebrated for it.
refine_outcome_t refine_outcome(const refine_options_t& options, io_t::counted_t change);

}  // namespace tobiro::camp
