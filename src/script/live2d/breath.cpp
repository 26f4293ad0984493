/*
 * Adds sine waves to model parameters on one running clock, weighting the breath parameter by its
 * own ramp and the others by sway.
 */
#include "script/live2d/breath.h"

#include <algorithm>
#include <cmath>

#include "platform/live2d_core.h"

BreathEx::BreathEx()
    : parameters_{{"ParamAngleX", 0, 15, 6.5345f, 0.5f},
                  {"ParamAngleY", 0, 8, 3.5345f, 0.5f},
                  {"ParamAngleZ", 0, 10, 5.5345f, 0.5f},
                  {"ParamBodyAngleX", 0, 4, 15.5345f, 0.5f},
                  {"ParamBreath", 0.5f, 0.5f, 3.2345f, 0.5f}}
{
}

void BreathEx::SetRamp(bool on, float weight, float length)
{
  ramp_ = on;
  weight_ = weight;
  ramp_length_ = length;
  ramp_time_ = 0;
}

void BreathEx::Update(CubismModel& model, float seconds, float sway)
{
  clock_ += seconds;
  float ramp = 0;
  if (ramp_) {
    ramp_time_ = std::min(ramp_time_ + seconds, ramp_length_);
    // Halfway through the ramp gives half of weight_; a length of zero gives full weight at once.
    ramp = ramp_length_ > 0 ? ramp_time_ / ramp_length_ * weight_ : weight_;
  }
  for (const BreathParameterData& p : parameters_) {
    // An offset and peak of 0.5 swing the breath value between 0 and 1.
    const float value = p.offset + p.peak * std::sin(2.0f * 3.14159f * clock_ / p.cycle);
    if (p.id == breath_id_) {
      if (ramp_) model.AddParameterValue(p.id, value, ramp * p.weight);
    } else {
      model.AddParameterValue(p.id, value, p.weight * sway);
    }
  }
}
