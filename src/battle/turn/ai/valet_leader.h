// Whom a valet follows: the nearest valet ahead of it in the roster that
// still exists (and lives, when asked), else the player's unit, or the
// unit that last attacked when that is preferred and still exists.
#pragma once

#include <memory>

namespace tobiro::battle {
class unit_t;
}

namespace tobiro::battle::turn {

struct leader_query_t {
  // No leader at all when the player is down and no valet qualifies.
  bool player_alive = true;
  bool member_alive = true;
  bool prefer_last_attacker = false;
};

std::shared_ptr<battle::unit_t> leader_of(const battle::unit_t& unit, const leader_query_t& query);

}  // namespace tobiro::battle::turn
