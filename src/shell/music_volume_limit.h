// The upper bound of the music volume (0..10000, 10000 at start). The screen
// disguise lowers it to 0 while it is shown.
#pragma once

#include <atomic>

inline std::atomic<int> music_volume_limit{10000};
