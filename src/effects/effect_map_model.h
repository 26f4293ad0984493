#pragma once
// A field-map model shown by an effect (a wall of ice, a raised pillar),
// faded as a whole or along one axis of its bounding box.
#include <cstdint>

#include "backends/field_model.h"
#include "foundation/easing_curves.h"
#include "platform/d3dx9_math.h"

namespace tobiro::effects {

class EffectMapModel {
 public:
  EffectMapModel() = default;
  ~EffectMapModel();
  EffectMapModel(const EffectMapModel&) = delete;
  EffectMapModel& operator=(const EffectMapModel&) = delete;

  // load_field_model into this holder.
  bool load(const char16_t* name, int resource_kind, bool fresh);
  // The whole model at opacity a (0..1).
  void set_alpha(float a);
  // From opacity `from` at the bottom of the box to `to` at its top.
  void set_alpha_gradient(float from, float to);

  int32_t axis = 1;  // of the gradient: 0 x, 1 y, 2 z
  CModel* model = nullptr;
  D3DXVECTOR3 box_min, box_max;
  float alpha_at_min = 1.0f, alpha_at_max = 1.0f;
  EaseFn ease = nullptr;  // null: one opacity for the whole model

 private:
  void apply();
};

// Releases what the holder held and loads the named model of that resource
// kind into it: a model of that path already loaded is shared unless
// `fresh` asks for a copy of its own. Then the holder's box is the model's.
// False, with the holder empty, when the name is refused (logged) or the
// model does not load.
bool load_field_model(EffectMapModel& holder, const char16_t* name, int resource_kind, bool fresh);

}  // namespace tobiro::effects
