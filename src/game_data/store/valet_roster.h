// Finding, adding and activating the valets of the roster ("dvalet").
// Race id 0 never names a valet.
#pragma once

#include <cstdint>

#include "game_data/store/valet_section.h"

namespace tobiro::info {
struct unitinf_t;
}

namespace tobiro::data {

const valet_t* find_valet_for_reading(std::int32_t id);
// Also marks the roster changed, so the caller's change is saved.
valet_t* find_valet(std::int32_t id);
bool valet_exists(std::int32_t id);
// 0 when the valet does not exist.
std::int32_t valet_level(std::int32_t id);

struct add_valet_result_t {
  valet_t* valet = nullptr;
  bool inserted = false;
};

// A new valet starts at its unit record's initial level, takes back the
// growth values its race left in "build", and is then lowered to the
// requested level (at least 1), noting the experience it had in "bexp".
add_valet_result_t add_valet(std::int32_t id, std::int32_t requested_level);

void set_valet_active(std::int32_t id, bool on);
bool valet_active(std::int32_t id);
// Out of the active set, the party status (when there is one) and the
// roster.
void erase_valet(std::int32_t id);

// The signed initial level byte of a valet's unit record.
std::int32_t valet_initial_level(const info::unitinf_t& unit);

}  // namespace tobiro::data
