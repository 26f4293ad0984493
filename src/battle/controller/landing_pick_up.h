// The player's landing picks up through the battle's controller.
#pragma once

namespace tobiro::battle::turn {
class floor_pick_up_t;
}

namespace tobiro::battle {

turn::floor_pick_up_t& controller_floor_pick_up();

}  // namespace tobiro::battle
