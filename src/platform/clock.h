// The monotonic high-resolution clock of every frame step and timer.
#pragma once

// Seconds since the first call; never smaller than a value returned before.
double GetPreciseTime();

// Replaces the steady clock with `source` (seconds, never decreasing), for
// a driver that steps time itself; null goes back to the steady clock.
void SetPreciseTimeSource(double (*source)());
