// The sub-order that shows what a use cost its payer: the gauges after the
// charge and, when TP ran low or out, the payer's action entries to warn
// with.
#pragma once

#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/logic/actions/use_order.h"
#include "battle/system/unit_seam.h"

namespace tobiro::battle::act {

struct consumption_so final : suborder_t {
  std::string describe() const override;
  void accept(suborder_visitor_t& visitor) override { visitor.visit(*this); }
  std::int32_t unit_id = 0;
  // INT_MIN (NaN for HP and DP) where the gauge was not charged.
  double hp = std::nan("");
  double hp_max = 0.0;
  std::int32_t mp = INT_MIN;
  std::int32_t mp_max = INT_MIN;
  std::int32_t tp = INT_MIN;
  std::int32_t tp_max = INT_MIN;
  double dp = std::nan("");
  double dp_max = std::nan("");
  std::shared_ptr<std::vector<action_entry_t>> entries;
};

}  // namespace tobiro::battle::act
