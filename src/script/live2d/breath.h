#pragma once
// Breathing: head and body sway on slow sine waves, and the breath
// parameter itself, ramped in after a motion ends.
#include <string>
#include <vector>

class CubismModel;

class BreathEx {
 public:
  struct BreathParameterData {
    std::string id;
    float offset, peak, cycle, weight;
  };
  // The head, body and breath waves every character breathes with.
  BreathEx();
  // During a motion the motion drives the breath parameter: the ramp is
  // off. After it, the breath parameter ramps in over `length` seconds.
  void SetRamp(bool on, float weight, float length);
  // `sway` weighs every parameter but the breath parameter.
  void Update(CubismModel& model, float seconds, float sway);
  const std::vector<BreathParameterData>& Parameters() const { return parameters_; }

 private:
  std::vector<BreathParameterData> parameters_;
  float clock_ = 0;
  std::string breath_id_ = "ParamBreath";
  bool ramp_ = false;
  float weight_ = 1, ramp_length_ = 1, ramp_time_ = 0;
};
