#pragma once
// The settings of an animated character (".model3.json"): its model file,
// textures, physics, pose, expressions, motion groups, parameter groups
// and hit areas, with our extra keys for lip sync, motion jumps and end
// delays, breath weights, memos, expression part numbers and hit-area
// adjustments. "Layout" is read under "FileReferences".
#include <picojson.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class ModelSettingJsonEx {
 public:
  // A document that does not parse leaves the reader without one and logs
  // the parser's line.
  ModelSettingJsonEx(const void* bytes, size_t size);
  bool IsValid() const { return valid_; }

  std::string GetModelFileName() const;
  int32_t GetTextureCount() const;
  std::string GetTextureDirectory() const;
  std::string GetTextureFileName(int32_t index) const;
  int32_t GetHitAreasCount() const;
  std::string GetHitAreaId(int32_t index) const;
  std::string GetHitAreaName(int32_t index) const;
  std::string GetPhysicsFileName() const;
  std::string GetPoseFileName() const;
  std::string GetDisplayInfoFileName() const;
  int32_t GetExpressionCount() const;
  std::string GetExpressionName(int32_t index) const;
  std::string GetExpressionFileName(int32_t index) const;
  int32_t GetMotionGroupCount() const;
  std::string GetMotionGroupName(int32_t index) const;
  int32_t GetMotionCount(const std::string& group) const;
  std::string GetMotionFileName(const std::string& group, int32_t index) const;
  std::string GetMotionSoundFileName(const std::string& group, int32_t index) const;
  float GetMotionFadeInTimeValue(const std::string& group, int32_t index) const;   // -1 when absent
  float GetMotionFadeOutTimeValue(const std::string& group, int32_t index) const;  // -1 when absent
  std::string GetUserDataFile() const;
  // False when the settings have no layout; the map is then left alone.
  bool GetLayoutMap(std::map<std::string, float>& layout) const;
  int32_t GetEyeBlinkParameterCount() const;
  std::string GetEyeBlinkParameterId(int32_t index) const;
  int32_t GetLipSyncParameterCount() const;
  std::string GetLipSyncParameterId(int32_t index) const;

  // The extra keys.
  size_t GetMotionLipIds(const std::string& group, int32_t index, std::vector<std::string>& ids) const;
  void GetMotionLipWeights(const std::string& group, int32_t index, std::vector<float>& weights) const;
  void GetMotionLipTimers(const std::string& group, int32_t index, std::vector<float>& timers) const;
  size_t GetExpressionLipIds(int32_t index, std::vector<std::string>& ids) const;
  void GetExpressionLipWeights(int32_t index, std::vector<float>& weights) const;
  void GetExpressionLipTimers(int32_t index, std::vector<float>& timers) const;
  int32_t GetMotionJumpIndex(const std::string& group, int32_t index) const;   // -1 when absent
  float GetMotionEndDelay(const std::string& group, int32_t index) const;      // 0 when absent
  float GetMotionBreathWeight(const std::string& group, int32_t index) const;  // 1 when absent
  std::string GetMotionMemo(const std::string& group) const;                   // of the group's first motion
  int32_t GetExpressionPartsNo(int32_t index) const;                           // 0 when absent
  // "OffsetX", "OffsetY" (0 when absent), "ScaleX", "ScaleY" (1 when absent).
  float GetHitAreaNumber(int32_t index, const char* key, float fallback) const;

 private:
  enum Node { Groups, Moc, Motions, DisplayInfo, Expressions, Textures, Physics, Pose, Layout, HitAreas, NodeCount };
  const picojson::value* Motion(const std::string& group, int32_t index) const;
  const picojson::value* Expression(int32_t index) const;
  const picojson::value* GroupIds(const char* name) const;
  std::string FileReference(const char* key) const;

  picojson::value document_;
  bool valid_ = false;
  const picojson::value* nodes_[NodeCount] = {};
};
