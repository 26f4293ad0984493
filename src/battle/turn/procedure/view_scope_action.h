// The player's view scope inside a running action: the scope token and the
// view update become sub-orders of the action.
#pragma once

#include <cstdint>

namespace tobiro::battle::act {
class action_t;
}
namespace tobiro::battle::unit {
class unit_t;
struct sight_t;
}  // namespace tobiro::battle::unit

namespace tobiro::battle::turn {

void update_view_scope_in_action(act::action_t& action, unit::unit_t& player, std::int32_t cell,
                                 const unit::sight_t& sight, bool instant, bool forced);

}  // namespace tobiro::battle::turn
