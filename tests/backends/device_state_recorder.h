#pragma once
// Records the state calls made on the device while it lives: which render,
// sampler and texture-stage states were set, and which of those were not
// put back to the value they had when the recording began.
#include <vector>

#include "platform/d3d9_state_log.h"

class device_state_recorder {
 public:
  // Reads every state first (the reads are not logged).
  device_state_recorder();
  ~device_state_recorder();
  device_state_recorder(const device_state_recorder&) = delete;
  device_state_recorder& operator=(const device_state_recorder&) = delete;

  const std::vector<d3d9_state_call>& calls() const { return calls_; }
  // True when the state was set to `value` at some point.
  bool was_set(d3d9_state_call::kind type, unsigned unit, unsigned state, unsigned value) const;
  // Each state that was set and now differs from its value at the start,
  // with its value now.
  std::vector<d3d9_state_call> left_changed() const;

 private:
  // The state's value now, read without logging.
  unsigned read(d3d9_state_call::kind type, unsigned unit, unsigned state) const;
  std::vector<d3d9_state_call> start_;
  std::vector<d3d9_state_call> calls_;
  std::vector<d3d9_state_call>* log_ = nullptr;  // calls_ while recording
};
