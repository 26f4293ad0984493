#pragma once
// Bends the probability of a repeated chance roll so that long streaks of
// one outcome are broken: after a streak long enough for the probability at
// hand the opposite outcome is forced.
#include <cstdint>

namespace tobiro {

// The last outcome of one kind of decision and how often it came in a row.
struct chance_streak_t {
  bool last = false;
  uint32_t run = 0;

  // Records an outcome after the roll.
  void record(bool outcome)
  {
    if (outcome == last) {
      ++run;
    } else {
      last = outcome;
      run = 1;
    }
  }
};

// Maps p linearly within its band; true when the band forces at run r.
bool bend(double& p, uint32_t run);

// -1: the outcome is false; 1: true; 0: roll with the (bent) probability p.
int decide(double& p, const chance_streak_t& streak);

}  // namespace tobiro
