// Whether a unit's follow-up passive (127) answers the player's action: a
// record answers when the action used one of its three skills and one of
// its flags finds a participant of the action — 0x2 a unit of the unit's
// own side, 0x1 a unit of the other side, 0x4 the unit itself.
#pragma once

namespace tobiro::info {
struct passiveinf_t;
}
namespace tobiro::battle {
class system_t;
}
namespace tobiro::battle::act {
class action_t;
}
namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::turn {

bool follow_up_record_accepts(const info::passiveinf_t& record, const unit::unit_t& unit, const act::action_t& action,
                              const system_t& system);
bool follow_up_accepts(const unit::unit_t& unit, const act::action_t& action, const system_t& system);

}  // namespace tobiro::battle::turn
