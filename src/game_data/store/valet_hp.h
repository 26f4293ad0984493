// Valet hit points: the maximum a unit record grows to at a level, and the
// hit points the party status keeps per valet.
#pragma once

#include <cstdint>

namespace tobiro::info {
struct unitinf_t;
}

namespace tobiro::data {

// The first of the record's four base values grown to the level (the base
// value without a growth record); never below 1.0.
double unit_max_hp(const info::unitinf_t& unit, std::int32_t level);
// At the valet's level, or the record's initial level when the roster has
// no such valet; 1.0 without a unit record.
double valet_max_hp(std::int32_t id);
// 0.0 for id 0; full hit points when the status keeps no state for the id.
double valet_hp(std::int32_t id);
// False for id 0; otherwise stores hp in the id's unit state (made when
// missing) and marks both the status and that state changed.
bool set_valet_hp(std::int32_t id, double hp);

}  // namespace tobiro::data
