#pragma once
// A log of the device's render, sampler and texture-stage state calls, for
// tests that check which states a draw sets and whether it puts them back.
// Main thread only; nothing is logged while no log is installed.
#include <cstdint>
#include <vector>

struct d3d9_state_call {
  enum class kind : std::uint8_t { render, sampler, stage };
  kind type = kind::render;
  bool set = false;  // a set, else a read
  std::uint32_t unit = 0;
  std::uint32_t state = 0;
  std::uint32_t value = 0;
  friend bool operator==(const d3d9_state_call&, const d3d9_state_call&) = default;
};

// Installs the log every later state call is appended to; null stops.
void d3d9_log_state_calls(std::vector<d3d9_state_call>* log);
