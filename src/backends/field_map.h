#pragma once
// A field map: the floor model with the field text beside it, advanced with
// the frame step and drawn in steps. Between its steps it calls the scene
// callback, through which the 3D layer draws its own passes. The map draws
// its models' opaque pass first, then calls the callback at the steps 1, 5,
// 6, 9, 13, 14 and 15 (phase 0).
#include <cstdint>

#include "backends/field_model.h"
#include "backends/field_setting.h"

using FieldSceneCallback = bool (*)(int32_t step, int32_t phase, void* context);
struct field_scene_callback_t {
  FieldSceneCallback fn = nullptr;
  void* context = nullptr;
};
extern field_scene_callback_t scene_callback;

inline constexpr int32_t kFieldSceneSteps[] = {1, 5, 6, 9, 13, 14, 15};

class CFieldMap {
 public:
  CFieldMap() = default;
  CFieldMap(const CFieldMap&) = delete;
  CFieldMap& operator=(const CFieldMap&) = delete;
  void AddRef() { ++refs; }
  int32_t Release();

  // Loads the model and reads "<folder>\<name>_env.txt" beside it into
  // `settings` (which keeps its defaults when the text is missing).
  HRESULT Load(const char16_t* model_path, SFieldSetting* settings);
  // One field update of every registered model.
  void Update(double dt);
  // Clears to the background colour, draws the models' pass 1, then the steps.
  void Render(const SFieldSetting& live, uint32_t width, uint32_t height);

  int32_t refs = 1;
  CModel* floor = nullptr;

 private:
  ~CFieldMap();
};
