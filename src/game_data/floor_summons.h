// The summon list of a floor record, which the surrounding summons draw
// their races from.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace tobiro::info {
struct floorinf_t;
}

namespace tobiro::data {

// The record's 16 floats read as race ids, truncated. None for no record,
// and for a record holding a value that is no race id (not finite or beyond
// the id range), which is logged.
std::optional<std::array<std::int32_t, 16>> floor_summon_list(const info::floorinf_t* floor);

}  // namespace tobiro::data
