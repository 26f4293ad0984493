#pragma once
// Appearances and widgets draw their ids from one counter. Ids are unique
// among the objects alive together; numbering restarts at 1 once every one
// of them is gone.
#include <cstdint>

namespace menu2 {

// Counts a new living object and returns its id.
std::int32_t NewMenuObjectId();
// Counts one living object less; the last one resets the counter.
void ReleaseMenuObjectId();

}  // namespace menu2
