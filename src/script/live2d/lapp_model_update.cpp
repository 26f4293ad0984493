// One update of a character: the motion flow, then blink, expressions,
// gaze, breath and lips on top of the motion's pose.
#include <algorithm>
#include <limits>

#include "foundation/random.h"
#include "platform/live2d_core.h"
#include "script/live2d/breath.h"
#include "script/live2d/eye_blink.h"
#include "script/live2d/lapp_model.h"
#include "script/live2d/model_setting_json.h"

namespace {

// The division is done in double because a float cannot hold every 32-bit integer. A draw of
// 4294967295 gives exactly 1, so the upper end is included.
float UniformRandom() { return float(double(xorshift128_next()) / 4294967295.0); }

}  // namespace

void LAppModel::ChooseNextMotion()
{
  const bool has_next = !next_group_.empty();
  int32_t jump = -1;
  float delay = 0;
  if (has_next || play_mode_ == 2) {
    const std::string& group = has_next ? next_group_ : current_group_;
    jump = settings_->GetMotionJumpIndex(group, motion_index_);
    // In a queued group a jump counts only when it goes forward, so the group must run out. With
    // motion_index_ at 2, a jump to 1 or 2 is dropped and index 3 is tried.
    if (has_next && jump <= motion_index_) jump = -1;
    delay = std::max(0.0f, settings_->GetMotionEndDelay(group, motion_index_));
  }
  if (delay > 0) {
    // Zero means no wait is running. At user_time_ 10 a delay of 1.5 sets 11.5, and later calls
    // return early until that time is reached.
    if (wait_until_ == 0) wait_until_ = user_time_ + delay;
    if (user_time_ < wait_until_) return;
    wait_until_ = 0;
  }
  const int32_t index = jump >= 0 ? jump : motion_index_ + 1;
  if (has_next) {
    if (index < settings_->GetMotionCount(next_group_)) {
      BeginMotion(next_group_, index, 1);
      return;
    }
    // The queued group has run out, so its name is cleared before falling back to the current
    // group.
    next_group_.clear();
    if (current_group_.empty()) return;
    if (play_mode_ == 2)
      BeginMotion(current_group_, 0, 1);
    else
      BeginRandomMotion(current_group_, 1);
    return;
  }
  if (current_group_.empty()) return;
  if (play_mode_ == 2) {
    const int32_t count = settings_->GetMotionCount(current_group_);
    // Wraps to the start of the group: after index 2 of 3 motions, 3 % 3 gives 0. The count test
    // avoids a division by zero.
    BeginMotion(current_group_, count > 0 ? index % count : 0, 1);
  } else {
    BeginRandomMotion(current_group_, 1);
  }
}

void LAppModel::Update()
{
  if (!model_ || !settings_) return;
  const float dt = float(double(frame_time) * speed);
  user_time_ += dt;
  lip_time_ += dt;
  const float drag_x = drag_[0], drag_y = drag_[1];

  // Starts from the pose saved by the last update. What is added after SaveParameters below is
  // dropped here, so gaze, breath and lips do not pile up from frame to frame.
  model_->LoadParameters();
  bool motion_updated = false;
  if (motion_manager_.IsFinished()) {
    if (!end_handled_) {
      end_handled_ = 1;
      if (eye_blink_) {
        std::vector<float> weights;
        for (const std::string& id : eye_blink_->Ids()) weights.push_back(model_->GetParameterValue(id));
        eye_blink_->SetWeights(std::move(weights));
        eye_blink_->SetEnabled(true);
      }
      if (breath_) breath_->SetRamp(true, breath_weight_, 1.0f);
    }
    ChooseNextMotion();
    // A motion chosen just now takes its first step in this same update.
    if (!motion_manager_.IsFinished()) motion_updated = motion_manager_.UpdateMotion(*model_, dt);
  } else {
    motion_updated = motion_manager_.UpdateMotion(*model_, dt);
  }
  model_->SaveParameters();

  if (!motion_updated && eye_blink_ && eye_blink_->IsEnabled()) eye_blink_->Update(*model_, dt, UniformRandom);
  for (const std::unique_ptr<CubismMotionManager>& manager : part_managers_)
    if (manager) manager->UpdateMotion(*model_, dt);

  const float x = std::clamp(drag_x, -1.0f, 1.0f) * look_factor;
  const float y = std::clamp(drag_y, -1.0f, 1.0f) * look_factor;
  model_->AddParameterValue("ParamAngleX", x * 30);
  model_->AddParameterValue("ParamAngleY", y * 30);
  model_->AddParameterValue("ParamAngleZ", x * y * -30);
  model_->AddParameterValue("ParamBodyAngleX", x * 10);
  model_->AddParameterValue("ParamEyeBallX", x);
  model_->AddParameterValue("ParamEyeBallY", y);

  if (breath_) breath_->Update(*model_, dt, breath_weight_);

  if (lip_sync_) {
    for (size_t i = 0; i < lip_sync_ids_.size(); ++i) {
      const float weight = i < lip_weights_.size() ? lip_weights_[i] : 1.0f;
      // Timers are the ends of consecutive windows. With timers 0.5 and 1.2, the first id is open
      // from 0 to 0.5, the second from 0.5 to 1.2, and the third from 1.2 without end.
      const float start = i == 0 || i - 1 >= lip_timers_.size() ? 0.0f : lip_timers_[i - 1];
      const float end =
          i < lip_timers_.size() && lip_timers_[i] >= 0 ? lip_timers_[i] : std::numeric_limits<float>::infinity();
      const bool inside = lip_time_ >= start && lip_time_ < end;
      model_->AddParameterValue(lip_sync_ids_[i], inside ? lip_value : 0.0f, weight);
    }
  }
  model_->Update();
}
