// Opening the camp from the script or from the battle.
#pragma once

#include <memory>

namespace tobiro::core {
class core_t;
}

namespace tobiro::camp {

class io_t;
class facilitator_t;

// Starts the camp over the battle's gateway when a battle runs, else over
// a new camp gateway. True when a camp was started or one still runs.
bool run_camp(std::shared_ptr<facilitator_t> facilitator);
// From the battle: kind 1 the base camp, kind 10 the shortcut of that
// number; any other kind is refused. The running camp's core, or empty.
std::shared_ptr<core::core_t> run_camp_from_battle(std::shared_ptr<io_t> io, int kind, int argument);
// Makes the system, registers it with the system menu and lets the facility
// open its first menu: 1 started, -1 a camp body still runs (nothing made),
// 0 it could not start.
int start_camp_process(std::shared_ptr<io_t> io, std::shared_ptr<facilitator_t> facilitator);

}  // namespace tobiro::camp
