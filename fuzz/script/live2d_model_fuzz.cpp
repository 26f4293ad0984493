// The readers of the animated characters over arbitrary bytes: the first
// byte picks the model description, a motion, an expression or the
// settings; what they accept is then used as the game would.
#include <cstddef>
#include <cstdint>
#include <map>

#include "platform/live2d_core.h"
#include "platform/live2d_motion.h"
#include "script/live2d/model_setting_json.h"

namespace {

// Feeds one of four readers, chosen by the first byte modulo 4. Kind 0 parses a model and updates
// it with extreme parameter values. The others first build this fixed model, which must always
// load; kinds 1 and 2 then play a motion or an expression on it, and kind 3 queries the settings
// reader. Broken guarantees trap.
const char kModel[] = R"({"Canvas": {"Width": 100, "Height": 100, "PixelsPerUnit": 50},
  "Parameters": [{"Id": "P", "Minimum": -10, "Maximum": 10, "Default": 0}],
  "Parts": [{"Id": "A", "Texture": 0, "Rect": [0, 0, 100, 100], "UV": [0, 0, 1, 1],
             "Keys": [{"Parameter": "P", "Kind": "Turn", "Factor": 3}]}]})";

// Loops run from -1 to the count inclusive, so each getter also meets an index just outside either
// end: with two textures, -1, 0, 1 and 2.
void UseSettings(const ModelSettingJsonEx& s)
{
  std::vector<std::string> ids;
  std::vector<float> numbers;
  std::map<std::string, float> layout;
  s.GetModelFileName();
  s.GetTextureDirectory();
  s.GetLayoutMap(layout);
  for (int32_t i = -1; i <= s.GetTextureCount(); ++i) s.GetTextureFileName(i);
  for (int32_t i = -1; i <= s.GetHitAreasCount(); ++i) {
    s.GetHitAreaId(i);
    s.GetHitAreaName(i);
    s.GetHitAreaNumber(i, "ScaleX", 1);
  }
  for (int32_t i = -1; i <= s.GetExpressionCount(); ++i) {
    s.GetExpressionName(i);
    s.GetExpressionFileName(i);
    // The 0 to 255 range must hold for the two outside indexes as well.
    const int32_t part = s.GetExpressionPartsNo(i);
    if (part < 0 || part > 255) __builtin_trap();
    s.GetExpressionLipIds(i, ids);
    s.GetExpressionLipWeights(i, numbers);
    s.GetExpressionLipTimers(i, numbers);
  }
  for (int32_t g = -1; g <= s.GetMotionGroupCount(); ++g) {
    // For an outside index, whatever name comes back is still used as a key in the motion lookups.
    const std::string group = s.GetMotionGroupName(g);
    s.GetMotionMemo(group);
    for (int32_t i = -1; i <= s.GetMotionCount(group); ++i) {
      s.GetMotionFileName(group, i);
      s.GetMotionFadeInTimeValue(group, i);
      s.GetMotionLipIds(group, i, ids);
      s.GetMotionLipWeights(group, i, numbers);
      s.GetMotionLipTimers(group, i, numbers);
      // -1 is the lowest result allowed; anything below it traps.
      if (s.GetMotionJumpIndex(group, i) < -1) __builtin_trap();
      s.GetMotionEndDelay(group, i);
    }
  }
  for (int32_t i = -1; i <= s.GetEyeBlinkParameterCount(); ++i) s.GetEyeBlinkParameterId(i);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  if (size == 0) return 0;
  const uint8_t kind = data[0] % 4;
  // A one-byte input leaves size 0 here, so the readers also see empty data.
  ++data, --size;
  if (kind == 0) {
    if (auto model = CubismModel::Create(data, size, nullptr)) {
      for (int32_t i = 0; i < model->GetParameterCount(); ++i) model->SetParameterValue(i, 1e30f);
      model->Update();
      for (int32_t index : model->GetRenderOrder())
        if (index < 0 || index >= model->GetDrawableCount()) __builtin_trap();
    }
    return 0;
  }
  // The size leaves out the literal's closing null.
  auto model = CubismModel::Create(kModel, sizeof kModel - 1, nullptr);
  if (!model) __builtin_trap();
  if (kind == 3) {
    UseSettings(ModelSettingJsonEx(data, size));
    return 0;
  }
  // Declared before the manager, so the motion outlives it; the manager gets only a raw pointer.
  std::unique_ptr<ACubismMotion> motion;
  if (kind == 1)
    motion = CubismMotion::Create(data, size, nullptr);
  else
    motion = CubismExpressionMotion::Create(data, size, nullptr);
  if (!motion) return 0;
  CubismMotionManager manager;
  manager.StartMotionPriority(motion.get(), false, 3);
  // Four steps of 0.4 advance the time by 1.6 in all.
  for (int frame = 0; frame < 4; ++frame) manager.UpdateMotion(*model, 0.4f);
  model->Update();
  return 0;
}
