// The monotonic high-resolution clock of every frame step and timer.
#pragma once

// Seconds since the first call; never smaller than a value returned before.
double GetPreciseTime();
