// The demo scenes effectview draws for --bolt and --beam instead of an
// effect id: a lightning volt with a thunder ball above it, and a beam trail
// chasing a point round a circle.
#pragma once

#include <string_view>

struct effect_demo {
  std::string_view option;
  // Puts the scene's effects up.
  void (*start)();
  // Runs before each frame's update with the time that update reaches.
  void (*frame)(double time);
};

// The demo of a command-line option, or null.
const effect_demo* find_lightning_demo(std::string_view option);
