/*
 * Folds a cosine with fabs, so the strength is 0.4 at pi/4 seconds and 1 again at pi/2.
 */
#include "menu_toolkit/highlight_pulse.h"

#include <cmath>

namespace menu2 {

double HighlightPulse(double seconds)
{
  return kHighlightPulseFloor + (1.0 - kHighlightPulseFloor) * std::fabs(std::cos(2.0 * seconds));
}

}  // namespace menu2
