#include "shell/ambient_pace.h"

namespace {

// Thirty steps a second: an idle sway moves a pixel or two a step.
constexpr double kAmbientPeriod = 1.0 / 30.0;

struct ambient_pace_state {
  bool requested = false;
  bool refused = false;
  double gathered = 0.0;  // seconds since the last step, while slowed
  double factor = 1.0;
};

ambient_pace_state pace;

}  // namespace

void request_ambient_pace() { pace.requested = true; }

void refuse_ambient_pace() { pace.refused = true; }

void begin_ambient_frame(double step)
{
  const bool slow = pace.requested && !pace.refused;
  pace.requested = pace.refused = false;
  if (!(step > 0.0)) {
    pace.factor = slow ? 0.0 : 1.0;
    return;
  }
  pace.gathered += step;
  // Due once the gathered time is nearer the period than a frame short of
  // it, so that frames of uneven length keep the rate.
  if (!slow || pace.gathered + 0.5 * step >= kAmbientPeriod) {
    pace.factor = pace.gathered / step;
    pace.gathered = 0.0;
  } else {
    pace.factor = 0.0;
  }
}

double ambient_factor() { return pace.factor; }

bool ambient_frame_still() { return pace.factor == 0.0 && pace.requested && !pace.refused; }
