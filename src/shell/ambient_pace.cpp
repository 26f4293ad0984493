#include "shell/ambient_pace.h"

namespace {

// Fifteen steps a second: an idle sway moves two or three pixels a step.
// A battle floor's units stand inside its smoke and flames, so each step of
// theirs draws those again around them too.
constexpr double kAmbientPeriod = 1.0 / 15.0;
// Every other of those steps for the motions whose look changes slowly:
// their frames draw most of the field's effects again.
constexpr double kDriftPeriod = 2.0 / 15.0;

struct ambient_pace_state {
  bool requested = false;
  bool refused = false;
  double gathered = 0.0;  // seconds since the last step, while slowed
  double factor = 1.0;
  double drift_gathered = 0.0;  // seconds since the last slow step
  double drift_factor = 1.0;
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
    pace.factor = pace.drift_factor = slow ? 0.0 : 1.0;
    return;
  }
  pace.gathered += step;
  pace.drift_gathered += step;
  // Due once the gathered time is nearer the period than a frame short of
  // it, so that frames of uneven length keep the rate; the slow motions
  // step only with the others, so the frames between stay still.
  pace.factor = pace.drift_factor = 0.0;
  if (!slow || pace.gathered + 0.5 * step >= kAmbientPeriod) {
    pace.factor = pace.gathered / step;
    pace.gathered = 0.0;
    if (!slow || pace.drift_gathered + 0.5 * step >= kDriftPeriod) {
      pace.drift_factor = pace.drift_gathered / step;
      pace.drift_gathered = 0.0;
    }
  }
}

double ambient_factor() { return pace.factor; }

double ambient_drift_factor() { return pace.drift_factor; }

bool ambient_frame_still() { return pace.factor == 0.0 && pace.requested && !pace.refused; }
