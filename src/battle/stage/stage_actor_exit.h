// The running battle's stage answers for the actors of replaced units:
// whether one still fades, and its exit once the new units stand.
#pragma once

namespace tobiro::battle::logic {
class actor_exit_t;
}

namespace tobiro::battle {

logic::actor_exit_t& stage_actor_exit();

}  // namespace tobiro::battle
