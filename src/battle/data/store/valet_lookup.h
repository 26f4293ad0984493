// Finding the valets of the roster ("dvalet"). Race id 0 never names a
// valet.
#pragma once

#include <cstdint>

#include "battle/data/store/valet_section.h"

namespace tobiro::data {

const valet_t* find_valet_for_reading(std::int32_t id);
// Also marks the roster changed, so the caller's change is saved.
valet_t* find_valet(std::int32_t id);
bool valet_exists(std::int32_t id);
// 0 when the valet does not exist.
std::int32_t valet_level(std::int32_t id);

}  // namespace tobiro::data
