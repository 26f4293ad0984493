// The first unit of the battle's unit map, in key order, that passes a
// caller's filter, optionally only among the units near a reference unit.
// Empty slots are skipped.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace tobiro::battle {
class unit_t;
}

namespace tobiro::battle::logic {

using unit_map_t = std::map<std::int32_t, std::shared_ptr<battle::unit_t>>;
using unit_filter_t = std::function<bool(const battle::unit_t&)>;

unit_map_t::const_iterator unit_map_find_first(const unit_map_t& units, const unit_filter_t& filter);
// Near: the unit's area overlaps the reference unit's area grown by the
// margin on every side (a negative margin counts as 0); touching the grown
// area's edge is not enough.
unit_map_t::const_iterator unit_map_find_first_near(const unit_map_t& units, const unit_filter_t& filter,
                                                    const battle::unit_t& reference, std::int32_t margin);

}  // namespace tobiro::battle::logic
