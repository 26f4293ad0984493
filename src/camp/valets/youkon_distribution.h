// Moving youkon from the player's pool into one valet's three youkon values,
// in steps of 5 and for money. The changes stay pending until applied;
// each step cell answers whether it may be taken, or why not.
#pragma once

#include <array>
#include <cstdint>

namespace tobiro::camp {

class youkon_distribution_t {
 public:
  static constexpr std::int32_t kStep = 5;
  // Why a step is refused: the pool is short, the valet's limit is in the
  // way, nothing pending to take back while the valet holds that kind, or
  // while it holds none. -1: allowed.
  enum error_t : std::int32_t { allowed = -1, pool_short = 1, at_limit = 2, nothing_pending = 3, none_held = 4 };

  explicit youkon_distribution_t(std::int32_t valet_) : valet(valet_) {}

  // The same for every row: one pool and one limit serve all three kinds.
  error_t increase_error() const;
  // Row 0 to 2 stands for youkon kind 1 to 3.
  error_t decrease_error(std::int32_t row) const;
  // Takes one step up (+1) or down (-1) when it is allowed.
  bool step(std::int32_t row, std::int32_t direction);
  std::int32_t pending_sum() const;
  // The valet's youkon with the pending changes, and its limit.
  std::int32_t total() const;
  static std::int32_t limit();
  // The money the pending changes cost.
  std::int32_t cost() const;
  // Writes the pending changes: the valet's values within their limits, the
  // valets sharing its youkon, the pool (less only what the values gained)
  // and the money; then clears them.
  void apply();

  std::int32_t valet;
  // Indexed by youkon kind; kind 0 stays 0.
  std::array<std::int32_t, 4> deltas{};
};

// The notice of a refused step's error (1 to 5).
std::int32_t distribution_notice(std::int32_t error);

}  // namespace tobiro::camp
