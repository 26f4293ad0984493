// The captures made in the running battle, {race id, cell number}, in the
// order they were made. The battle controller turns them into script
// events the next idle frame, so they never outlive the battle and are not
// saved.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace tobiro::battle {

using noted_capture_t = std::pair<std::int32_t, std::uint32_t>;
std::vector<noted_capture_t>& noted_captures();

}  // namespace tobiro::battle
