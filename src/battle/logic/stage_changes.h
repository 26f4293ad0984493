// What one step changed on the stage, collected while the step resolves
// the units' view and flushed afterwards into orders or an action's
// sub-orders: actors to hide, objects to release and the marked units.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

namespace tobiro::battle::logic {

// What the owner of a collector last sent to the stage.
struct shown_state_t {
  std::int32_t blind = 0;
  std::set<std::int32_t> marked;
};

struct scoped_t {
  using hide_entry_t = std::tuple<std::int32_t, double, std::weak_ptr<void>>;

  std::vector<std::shared_ptr<void>> discards;
  std::set<std::int32_t> marked;
  bool marks_dirty = false;
  shown_state_t* shown_state = nullptr;
  std::uint8_t style = 0;
  std::vector<hide_entry_t> hides;
};

}  // namespace tobiro::battle::logic
