#pragma once
// The eyes' blink: an interval, then closing, closed and opening, with a
// random wait before each blink. A motion switches it off while it plays.
#include <cstdint>
#include <string>
#include <vector>

class CubismModel;

class EyeBlinkEx {
 public:
  enum State : int32_t { First, Interval, Closing, Closed, Opening };
  explicit EyeBlinkEx(std::vector<std::string> ids) : ids_(std::move(ids)) {}
  // Enabling a disabled blink starts it over.
  void SetEnabled(bool enabled);
  bool IsEnabled() const { return enabled_; }
  // The factor of each id's value (1 for ids without one).
  void SetWeights(std::vector<float> weights) { weights_ = std::move(weights); }
  const std::vector<std::string>& Ids() const { return ids_; }
  // `random` is uniform in [0, 1].
  void Update(CubismModel& model, float seconds, float (*random)());
  State state() const { return state_; }

 private:
  float NextBlink(float (*random)()) const;
  std::vector<std::string> ids_;
  std::vector<float> weights_;
  State state_ = First;
  float clock_ = 0, next_blink_ = 0, state_start_ = 0;
  float interval_ = 4.0f, closing_ = 0.1f, closed_ = 0.05f, opening_ = 0.15f;
  bool enabled_ = true;
};
