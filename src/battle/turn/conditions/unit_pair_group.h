// The participants of an order about a changed unit and the unit that
// caused the change: both, the changed one first.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "battle/turn/orders/unit_group.h"

namespace tobiro::battle::turn {

class unit_pair_group_t final : public act::unit_group_t {
 public:
  unit_pair_group_t(std::int32_t changed, std::int32_t related) : ids_{changed, related} {}
  std::vector<std::int32_t> unit_ids() const override { return ids_; }

 private:
  std::vector<std::int32_t> ids_;
};

// The group when there is a related unit, none otherwise.
inline std::optional<unit_pair_group_t> pair_group_of(std::int32_t changed, const battle::unit_t* related)
{
  if (!related) return std::nullopt;
  return unit_pair_group_t(changed, related->id);
}

inline const act::unit_group_t* group_ptr(const std::optional<unit_pair_group_t>& group)
{
  return group ? &*group : nullptr;
}

}  // namespace tobiro::battle::turn
