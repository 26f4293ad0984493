// Which condition entries a cure may take off a unit.
#pragma once

namespace tobiro::info {
struct skillinf_t;
}

namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::logic {

// With the cure record's condition INT_MIN: the unit has an entry whose
// source record is curable; otherwise the unit has an entry of that id.
bool has_curable(const unit::unit_t& unit, const info::skillinf_t& record);

}  // namespace tobiro::battle::logic
