// The units a turn-end order names: the changed unit and the unit that
// caused the change, or the changed unit alone when nothing caused it.
#pragma once

#include <cstdint>
#include <vector>

#include "battle/turn/orders/unit_group.h"

namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::turn {

class turn_end_group_t final : public act::unit_group_t {
 public:
  turn_end_group_t(const unit::unit_t& unit, const unit::unit_t* related);
  std::vector<std::int32_t> unit_ids() const override { return ids_; }
  // The group for the order makers: null without a related unit, so that
  // the order names the unit alone and waits for everything running.
  const act::unit_group_t* get() const { return related_ ? this : nullptr; }

 private:
  std::vector<std::int32_t> ids_;
  bool related_ = false;
};

}  // namespace tobiro::battle::turn
