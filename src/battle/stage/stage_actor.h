// What the stage itself needs of a unit's actor until the stage actors are
// built: where it stands and the flight time its flying command still has
// to use up.
#pragma once

namespace tobiro::Interface {

struct actor_t {
  float position[3] = {0.0f, 0.0f, 0.0f};
  double flight_time = 0.0;
};

}  // namespace tobiro::Interface
