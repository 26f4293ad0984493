#pragma once
// The booster node that makes a core cut its frames into sub-steps until its
// time runs out; then it leaves itself in the core's graveyard and ends.
#include "runtime/advancer.h"
#include "runtime/suicider.h"

#include <memory>
#include <vector>

namespace tobiro::core {

class advance_booster_t : public advancer::node_t,
                          public suicider::node_t,
                          public std::enable_shared_from_this<advance_booster_t> {
 public:
  advance_booster_t(std::vector<std::shared_ptr<void>>& graveyard_, double seconds)
      : graveyard(&graveyard_), remaining(seconds)
  {
  }
  void advance(const inputter::state_t& state) override;

  std::vector<std::shared_ptr<void>>* graveyard;
  double remaining;
};

}  // namespace tobiro::core
