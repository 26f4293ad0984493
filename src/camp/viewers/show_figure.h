// The valet sheet's 3D figure in the lower right corner, made only after a
// short wait (one key-repeat interval plus 0.1 s), so that a cursor held
// down a list does not build a figure for every row it passes.
#pragma once

#include <cstdint>
#include <memory>

namespace tobiro::camp {

class system_t;

// The figure lives while a holder keeps the token; a request for the same
// race while waiting restarts the wait.
std::shared_ptr<void> show_figure(system_t& system, std::int32_t race);

}  // namespace tobiro::camp
