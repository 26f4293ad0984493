// Adding and activating the valets of the roster ("dvalet"); finding them
// is in valet_lookup.h.
// Race id 0 never names a valet.
#pragma once

#include <cstdint>

#include "battle/data/store/valet_lookup.h"
#include "battle/data/store/valet_section.h"

namespace tobiro::info {
struct unitinf_t;
}

namespace tobiro::data {

struct add_valet_result_t {
  valet_t* valet = nullptr;
  bool inserted = false;
};

// A new valet starts at its unit record's initial level, takes back the
// growth values its race left in "build", and is then lowered to the
// requested level (at least 1), noting the experience it had in "bexp".
add_valet_result_t add_valet(std::int32_t id, std::int32_t requested_level);
void set_valet_active(std::int32_t id, bool on);

// The signed initial level byte of a valet's unit record.
std::int32_t valet_initial_level(const info::unitinf_t& unit);

}  // namespace tobiro::data
