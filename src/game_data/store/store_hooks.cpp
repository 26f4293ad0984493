/*
 * Holds the slots for the load clock and the build-up costs, each backed by a null object, so
 * callers can read through a slot without testing it. Seconds are 0 and the table is empty until
 * something is installed.
 */
#include "game_data/store/store_hooks.h"

#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"
#include "platform/clock.h"

namespace tobiro::data {

namespace {

class precise_clock_t final : public load_clock_t {
 public:
  double seconds() override { return GetPreciseTime(); }
};

}  // namespace

service_slot<load_clock_t>& load_clock() { return null_object_slot<load_clock_t, null_load_clock_t>(); }
const slot_listing listed_load_clock{load_clock};

load_clock_t& precise_load_clock()
{
  // Created on the first call and kept until the program ends, so the reference stays valid.
  static precise_clock_t precise;
  return precise;
}

double load_clock_seconds() { return load_clock()->seconds(); }

service_slot<buildup_costs_t>& buildup_costs() { return null_object_slot<buildup_costs_t, null_buildup_costs_t>(); }
const slot_listing listed_buildup_costs{buildup_costs};

std::span<const std::int32_t> buildup_cost_table() { return buildup_costs()->table(); }

}  // namespace tobiro::data
