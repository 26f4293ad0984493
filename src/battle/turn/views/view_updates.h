// What the player's unit can see after something moved: objects out of
// view keep their actors faded out, the units in view are counted for the
// markers, and, with the exclamation setting on, enemies seen for the first
// time are noted for a greeting. An update is collected object by object
// and then flushed into orders or into a running action.
#pragma once

#include <cstdint>

#include "battle/logic/stage_changes.h"

namespace tobiro::battle {
class object_t;
class system_t;
}  // namespace tobiro::battle
namespace tobiro::battle::act {
class action_t;
}
namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::turn {

class view_recorder_t;

// Records one object: `shown` keeps or ends its fade, `counted` puts it
// among the marked units.
void note_object(logic::scoped_t& update, object_t& object, bool shown, bool counted);

// Mode 1 reveals nothing; mode 2, or a record whose fourth word is 1 on a
// floor with flag bit 1, reveals enemies without passive 85.
bool is_revealed_enemy(const object_t& object, std::int32_t reveal_mode);
// 2 on a floor with flag bit 1, else 1.
std::int32_t floor_reveal_mode();

// Whether the viewer sees the area within `cells` of its own, or anywhere
// with unlimited sight.
bool sees_within(const unit::unit_t& viewer, const object_t& object, std::int32_t cells);

// The collected update as sub-orders of the action: the fades, the held
// objects, the blind mode when it changed, and the markers when they moved.
void flush_view_update(act::action_t& action, logic::scoped_t& update, bool hide_flag, std::int32_t marker_mode,
                       bool force_marker);

// The view rules the player's steps record their updates with.
view_recorder_t& floor_view_recorder();

}  // namespace tobiro::battle::turn
