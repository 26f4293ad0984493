// The run of a battle once the set-up stands: the opening that hands over
// to the controller, the preparation token the controller drops, the
// dungeon's stage rank and the resources a battle leaves to the next.
#pragma once

#include <cstdint>

namespace tobiro::battle {

class system_t;

class lifecycle_t {
 public:
  explicit lifecycle_t(system_t& hub) : hub(hub) {}

  // The first run's opening and the controller.
  void begin_run();
  // Drops the preparation token (the controller's preparation step).
  void drop_preparation_token();
  // The dungeon's stage rank, asked of the scripts once.
  std::int32_t stage_rank();
  // Hands the battle's models and its actors' resources to the scripts as
  // it is released; the next battle lets them go once its set-up is done.
  void retain_resources();

  system_t& hub;
  std::int32_t stage_rank_value = 0;
};

}  // namespace tobiro::battle
