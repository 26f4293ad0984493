/*
 * Steps a blink through its states on an accumulated clock and writes the resulting eye opening to
 * every id. Each update makes at most one state change, so a long frame does not skip a phase.
 */
#include "script/live2d/eye_blink.h"

#include <algorithm>

#include "platform/live2d_core.h"

void EyeBlinkEx::SetEnabled(bool enabled)
{
  if (enabled && !enabled_) state_ = First;
  enabled_ = enabled;
}

float EyeBlinkEx::NextBlink(float (*random)()) const
{
  // With interval_ at 4 the factor is 7, so the wait is between 0 and 7 seconds.
  return clock_ + (2.0f * interval_ - 1.0f) * std::clamp(random(), 0.0f, 1.0f);
}

void EyeBlinkEx::Update(CubismModel& model, float seconds, float (*random)())
{
  clock_ += seconds;
  float value = 1.0f;
  const float t = clock_ - state_start_;
  switch (state_) {
    case First:
      state_ = Interval;
      next_blink_ = NextBlink(random);
      break;
    case Interval:
      if (clock_ >= next_blink_) {
        state_ = Closing;
        state_start_ = clock_;
      }
      break;
    case Closing:
      // Falls from 1 to 0: 0.05 seconds into a closing time of 0.1 gives 0.5.
      value = 1.0f - std::min(1.0f, t / closing_);
      if (t >= closing_) {
        state_ = Closed;
        state_start_ = clock_;
      }
      break;
    case Closed:
      value = 0.0f;
      if (t >= closed_) {
        state_ = Opening;
        state_start_ = clock_;
      }
      break;
    case Opening:
      value = std::min(1.0f, t / opening_);
      if (t >= opening_) {
        state_ = Interval;
        // The wait runs on next_blink_, so state_start_ needs no update here.
        next_blink_ = NextBlink(random);
      }
      break;
  }
  for (size_t i = 0; i < ids_.size(); ++i)
    model.SetParameterValue(ids_[i], value * (i < weights_.size() ? weights_[i] : 1.0f));
}
