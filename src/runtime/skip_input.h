#pragma once
// The skip (fast-forward) input of the game modes and of the scenario.
#include <cstdint>
#include <utility>
#include <vector>

namespace tobiro::core {

// A key and a pad button (counted from 1; 0 for none) that skip.
struct key_binding_t {
  uint8_t key = 0;
  uint8_t button = 0;
};

// The battle controller pushes its binding here while it runs; the last
// entry is the skip binding.
inline std::vector<std::pair<int32_t, const key_binding_t*>> key_binding_stack;

// The skip input of the game modes: the top binding's key (or its twin on
// the other side) or pad button without a trigger; without a binding either
// Control key or pad button 2 without a trigger.
bool skip_input_state();

// The skip input as the scenario sees it: the scenario engine's effect-skip
// flag counts while the scenario's process is on top.
bool skip_input_for_script();

}  // namespace tobiro::core
