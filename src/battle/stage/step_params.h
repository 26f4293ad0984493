#pragma once
// The parts of a step out and back that callers fill in, apart from the step
// command itself so that the stage facade can name them without it.
#include <cstdint>

#include "dungeon/grid.h"

namespace tobiro::Interface {

struct step_return_point_t {
  float x = 0.0f;
  float y = 0.0f;
  std::int32_t direction = -1;
  bool present = false;
};
struct step_heights_t {
  float out;
  float back;
};
struct step_times_t {
  double out;
  double back;
};
struct step_target_t {
  float_pair point;
  bool present = false;
};

}  // namespace tobiro::Interface
