#pragma once
// Motions and expressions of the stand-in core, in our own JSON, and the
// player that runs them on a model with priorities and fades.
//
// A motion: {"Duration": s, "Loop": bool, "FadeInTime": s, "FadeOutTime": s,
//            "Curves": [{"Id": parameter, "Points": [t0, v0, t1, v1, ...]}]}
// with linear curves (times not decreasing). An expression:
//   {"FadeInTime": s, "FadeOutTime": s,
//    "Parameters": [{"Id": parameter, "Value": v, "Blend": "Add"|"Multiply"|"Overwrite"}]}
// and plays until another one replaces it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CubismModel;

inline constexpr size_t kMaxMotionCurves = 1024;
inline constexpr size_t kMaxCurvePoints = 4096;

// What the player drives: a motion or an expression.
class ACubismMotion {
 public:
  virtual ~ACubismMotion() = default;
  float GetFadeInTime() const { return fade_in_; }
  float GetFadeOutTime() const { return fade_out_; }
  void SetFadeInTime(float seconds) { fade_in_ = seconds; }
  void SetFadeOutTime(float seconds) { fade_out_ = seconds; }
  // Seconds of one run; negative: until stopped.
  virtual float GetDuration() const = 0;
  // Applies the motion at `time` seconds after its start with the weight.
  virtual void Apply(CubismModel& model, float time, float weight) const = 0;
  // The ids that eye blink and lip sync drive while the motion plays.
  void SetEffectIds(std::vector<std::string> blink, std::vector<std::string> lips);
  const std::vector<std::string>& BlinkIds() const { return blink_ids_; }
  const std::vector<std::string>& LipIds() const { return lip_ids_; }

 protected:
  float fade_in_ = 0, fade_out_ = 0;
  std::vector<std::string> blink_ids_, lip_ids_;
};

class CubismMotion : public ACubismMotion {
 public:
  // Null, with the reason, for anything but a sound motion.
  static std::unique_ptr<CubismMotion> Create(const void* bytes, size_t size, std::string* error);
  float GetDuration() const override { return loop_ ? -1.0f : duration_; }
  void Apply(CubismModel& model, float time, float weight) const override;

 private:
  struct Curve {
    std::string id;
    std::vector<float> points;  // time, value pairs
  };
  float duration_ = 0;
  bool loop_ = false;
  std::vector<Curve> curves_;
};

class CubismExpressionMotion : public ACubismMotion {
 public:
  static std::unique_ptr<CubismExpressionMotion> Create(const void* bytes, size_t size, std::string* error);
  float GetDuration() const override { return -1.0f; }
  void Apply(CubismModel& model, float time, float weight) const override;

 private:
  enum Blend : int32_t { Add, Multiply, Overwrite };
  struct Value {
    std::string id;
    float value = 0;
    Blend blend = Add;
  };
  std::vector<Value> values_;
};

// Runs motions on a model. Starting one fades out those playing; a motion
// ends after its duration (a fading one after its fade-out). Priorities:
// a start may first reserve the player with a priority above both the one
// playing and the one reserved.
class CubismMotionManager {
 public:
  using Handle = int32_t;
  ~CubismMotionManager();
  // The motion is deleted when it ends if `auto_delete` is set.
  Handle StartMotionPriority(ACubismMotion* motion, bool auto_delete, int32_t priority);
  bool ReserveMotion(int32_t priority);
  void SetReservePriority(int32_t priority) { reserve_priority_ = priority; }
  int32_t GetCurrentPriority() const { return current_priority_; }
  // Applies the playing motions; false when none played.
  bool UpdateMotion(CubismModel& model, float seconds);
  bool IsFinished() const { return entries_.empty(); }
  void StopAllMotions();

 private:
  struct Entry {
    ACubismMotion* motion = nullptr;
    bool auto_delete = false;
    float start = -1;     // user time of the first update
    float end = -1;       // negative: none
    float fade_out = -1;  // the fade's length once it is fading
    Handle handle = 0;
  };
  void Drop(Entry& entry);
  std::vector<Entry> entries_;
  float time_ = 0;
  int32_t current_priority_ = 0, reserve_priority_ = 0;
  Handle next_handle_ = 1;
};
