// Motion groups, expressions and their lip sources.
#include <cstdio>

#include "foundation/log.h"
#include "foundation/random.h"
#include "platform/live2d_core.h"
#include "script/live2d/breath.h"
#include "script/live2d/eye_blink.h"
#include "script/live2d/lapp_model.h"
#include "script/live2d/model_setting_json.h"

namespace {

// The highest priority used here; a motion begun with it sets the reservation outright instead of
// asking for it.
constexpr int32_t kPriorityForce = 3;

// The key into motions_: group "idle" and index 0 give "idle_0".
std::string MotionName(const std::string& group, int32_t index) { return group + "_" + std::to_string(index); }

std::unique_ptr<CubismMotion> ReadMotion(const std::string& bytes)
{
  return CubismMotion::Create(bytes.data(), bytes.size(), nullptr);
}

}  // namespace

int32_t LAppModel::LoadMotionGroup(const std::string& group)
{
  if (!settings_) return 0;
  const int32_t count = settings_->GetMotionCount(group);
  for (int32_t i = 0; i < count; ++i) {
    const std::string name = MotionName(group, i);
    // Motions already read are kept, so playing a group again costs no file access; one that
    // failed to load is tried again on the next call.
    if (motions_.count(name)) continue;
    const std::u16string path = FilePath(settings_->GetMotionFileName(group, i));
    if (debug_logging) debug_log_w(u"[APP]load motion: %s => [%S_%d] ", path.c_str(), group.c_str(), i);
    if (std::unique_ptr<CubismMotion> motion = ReadMotion(ReadFile(path))) motions_[name] = std::move(motion);
  }
  // The count is the settings' own, not the number of motions that could be read.
  return count;
}

int32_t LAppModel::PlayMotionGroup(const std::string& group, int32_t mode)
{
  if (mode == 1) {
    next_group_ = group;
  } else {
    next_group_.clear();
    current_group_ = group;
    play_mode_ = mode;
  }
  LoadMotionGroup(group);
  // The first group played after loading makes the model ready; from then on Draw no longer
  // returns early for it.
  if (updating_) {
    motion_manager_.StopAllMotions();
    initialized_ = true;
    updating_ = false;
  }
  if (mode == 3) {
    // Checked before drawing a number, since an empty group would give the range 0 to -1.
    if (!settings_ || settings_->GetMotionCount(group) == 0) return 0;
    return BeginMotion(group, random_int(0, settings_->GetMotionCount(group) - 1), -1);
  }
  return BeginMotion(group, 0, -1);
}

int32_t LAppModel::BeginRandomMotion(const std::string& group, int32_t priority)
{
  const int32_t count = settings_ ? settings_->GetMotionCount(group) : 0;
  if (count == 0) return -1;
  return BeginMotion(group, random_int(0, count - 1), priority);
}

void LAppModel::PlayReaction(const std::string& group)
{
  next_group_ = group;
  LoadMotionGroup(group);
  BeginRandomMotion(group, -1);
  // BeginMotion resets this time itself when a motion starts; here it is also reset when none
  // could be started.
  if (voice_lip_sync) lip_time_ = 0;
}

// Callers must have checked settings_. For an expression the group is ignored and the index is the
// expression's.
void LAppModel::ReadLipSource(bool from_motion, const std::string& group, int32_t index)
{
  if (from_motion) {
    settings_->GetMotionLipWeights(group, index, lip_weights_);
    settings_->GetMotionLipTimers(group, index, lip_timers_);
  } else {
    settings_->GetExpressionLipWeights(index, lip_weights_);
    settings_->GetExpressionLipTimers(index, lip_timers_);
  }
}

int32_t LAppModel::BeginMotion(const std::string& group, int32_t index, int32_t priority)
{
  if (!settings_) return 0;
  // Read before anything is reserved or started, as it describes the motion that came before.
  const bool was_finished = motion_manager_.IsFinished();
  if (priority == -1) {
    // One above the last motion's priority, capped at force: after 0 come 1, 2 and 3, and it then
    // stays at 3. A refused reservation is raised to force too, so a request with -1 is not turned
    // down here, unlike one with an explicit lower priority.
    priority = motion_priority_ < -1 ? -1 : std::min(motion_priority_ + 1, kPriorityForce);
    if (priority == kPriorityForce || !motion_manager_.ReserveMotion(priority)) {
      priority = kPriorityForce;
      motion_manager_.SetReservePriority(kPriorityForce);
    }
  } else if (priority == kPriorityForce) {
    motion_manager_.SetReservePriority(kPriorityForce);
  } else if (!motion_manager_.ReserveMotion(priority)) {
    if (debug_logging) debug_log("[APP]can't start motion.");
    return -1;
  }

  const std::string name = MotionName(group, index);
  ACubismMotion* motion = FindMotion(name);
  bool auto_delete = false;
  if (!motion && settings_->GetMotionCount(group) > 0 && index >= 0 && index < settings_->GetMotionCount(group)) {
    // A motion missing from motions_ is read on the spot and released to the player, which deletes
    // it when done because auto_delete is set. Those in motions_ stay owned by the map.
    motion = ReadMotion(ReadFile(FilePath(settings_->GetMotionFileName(group, index)))).release();
    auto_delete = true;
  }
  if (!motion) {
    if (debug_logging) debug_log("[APP]motion[%s] is null ", name.c_str());
    return 0;
  }

  const float fade_out = settings_->GetMotionFadeOutTimeValue(group, index);
  // A negative time means the settings give none, and the motion keeps its own.
  if (fade_out >= 0) motion->SetFadeOutTime(fade_out);
  // The first motion has nothing to blend from, so it starts at full strength.
  if (last_group_.empty()) {
    motion->SetFadeInTime(0);
  } else {
    float fade = settings_->GetMotionFadeInTimeValue(group, index);
    // A motion that ran to its end and starts over gets no fade, so the repeat follows on
    // directly. Otherwise the previous motion fades out over the same time as this one fades in.
    // This needs last_group_ and motion_index_ to describe the previous motion still, which is why
    // they are updated further down.
    if (was_finished && group == last_group_ && index == motion_index_) fade = 0;
    if (fade >= 0) {
      if (ACubismMotion* last = FindMotion(MotionName(last_group_, motion_index_))) last->SetFadeOutTime(fade);
      motion->SetFadeInTime(fade);
    }
  }

  if (eye_blink_) eye_blink_->SetEnabled(false);
  // Each motion brings its own lip source; without lip parameters the lips stop following the
  // voice, even if an expression had set them up.
  lip_weights_.clear();
  lip_timers_.clear();
  settings_->GetMotionLipIds(group, index, lip_sync_ids_);
  lip_sync_ = !lip_sync_ids_.empty();
  if (lip_sync_) ReadLipSource(true, group, index);
  motion->SetEffectIds(eye_blink_ids_, lip_sync_ids_);

  breath_weight_ = settings_->GetMotionBreathWeight(group, index);
  if (breath_) breath_->SetRamp(false, breath_weight_, 1.0f);

  last_group_ = group;
  motion_index_ = index;
  motion_priority_ = priority;
  end_handled_ = 0;
  lip_time_ = 0;
  if (debug_logging) debug_log("[APP]start motion: [%s]", name.c_str());
  return motion_manager_.StartMotionPriority(motion, auto_delete, priority);
}

std::string LAppModel::GetMotionMemo(const char* group) const
{
  if (!settings_) return {};
  const std::string name = group && *group ? std::string(group) : !next_group_.empty() ? next_group_ : current_group_;
  return settings_->GetMotionMemo(name);
}

void LAppModel::SetPartExpression(const std::string& name)
{
  const int32_t part = part_numbers_[name];
  last_part_ = part;
  if (part_expressions_.size() <= size_t(part)) part_expressions_.resize(size_t(part) + 1);
  // Remembered by part so that CopyMotionStateFrom can set the same expressions on a copy; parts
  // skipped by the resize hold empty names.
  part_expressions_[size_t(part)] = name;
  ApplyExpression(name, part);
}

void LAppModel::ApplyExpression(const std::string& name, int32_t part)
{
  if (debug_logging) debug_log("[APP]expression: [%s]", name.c_str());
  const auto it = expressions_.find(name);
  if (it == expressions_.end() || part < 0) {
    if (debug_logging) debug_log("[APP]expression[%s] is null ", name.c_str());
    return;
  }
  if (part_managers_.size() <= size_t(part)) part_managers_.resize(size_t(part) + 1);
  // Each part has its own player, made on first use, so an expression replaces only the one on the
  // same part.
  std::unique_ptr<CubismMotionManager>& manager = part_managers_[size_t(part)];
  if (!manager) manager = std::make_unique<CubismMotionManager>();
  // The expression stays owned by expressions_, hence no automatic deletion.
  manager->StartMotionPriority(it->second.get(), false, kPriorityForce);
  if (!settings_) return;
  for (int32_t i = 0; i < settings_->GetExpressionCount(); ++i) {
    if (settings_->GetExpressionName(i) != name) continue;
    std::vector<std::string> ids;
    // An expression without lip parameters leaves the motion's lip source in place; one with them
    // takes over until the next motion begins.
    if (settings_->GetExpressionLipIds(i, ids) == 0) break;
    lip_sync_ids_ = ids;
    ReadLipSource(false, "", i);
    lip_sync_ = true;
    it->second->SetEffectIds(eye_blink_ids_, lip_sync_ids_);
    break;
  }
}
