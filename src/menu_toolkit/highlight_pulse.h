#pragma once
// The strength of the selection highlight's pulse: full when the selection
// arrives, easing down and back up with a period of pi/2 seconds, never
// below a floor at which the selected row still stands out from the rest.

namespace menu2 {

// The floor of the pulse, as a share of the full strength.
inline constexpr double kHighlightPulseFloor = 0.4;

// 0..1, `seconds` after the selection came.
double HighlightPulse(double seconds);

}  // namespace menu2
