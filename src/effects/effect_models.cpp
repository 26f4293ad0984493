/*
 * Loads effect models by name into counted holds and shares them through aliases.
 * load_effect_model tries the alias first, then the object folder, then the enemy folder, and
 * names a newly loaded model so that the next call with that alias finds it.
 */
#include "effects/effect_models.h"

#include <string>

#include "backends/render_guards.h"
#include "foundation/file_layer.h"
#include "foundation/log.h"
#include "foundation/resource_paths.h"
#include "foundation/utf_text.h"

namespace tobiro::effects {

namespace {

constexpr int kObjectModelKind = 24;
constexpr int kEnemyModelKind = 25;

}  // namespace

bool load_effect_model(model_ref& holder, const char16_t* name, const char16_t* alias)
{
  // Emptied first, so each failing return leaves the holder with nothing.
  holder = model_ref();
  if (alias != nullptr) {
    if (D3DObject* loaded = D3DObject::AcquireByName(alias)) {
      // The acquired reference is adopted as it is; another AddRef would keep the model from ever
      // being released.
      holder = model_ref(loaded);
      return true;
    }
  }
  if (name == nullptr || !stays_below(name)) {
    debug_log_utf8("load_effect_model: refused \"%s\": effect models stay inside the resource folders",
                   name ? u16_to_utf8(name).c_str() : "");
    return false;
  }
  std::u16string path = make_resource_path(resource_path_kinds, kObjectModelKind, name);
  // The enemy path is not tested for existence: a missing file shows up as a failed Create.
  if (!file_exists(path.c_str())) path = make_resource_path(resource_path_kinds, kEnemyModelKind, name);
  if (path.empty()) return false;
  D3DObject* model = nullptr;
  {
    // Effect models load at full size, as effect images do.
    texture_divisor_guard_t full_size(1);
    if (FAILED(D3DObject::Create(&model, path.c_str(), 0))) model = nullptr;
  }
  // A failed load adopts null, which makes the result below false.
  holder = model_ref(model);
  if (model != nullptr && alias != nullptr) model->SetName(alias);
  return bool(holder);
}

void model_set_animation(D3DObject* model, int32_t animation, double period)
{
  if (model != nullptr) model->SetAnimation(animation, period);
}

void release_effect_resources(EffectResources& resources)
{
  resources.textures.clear();
  resources.models.clear();
}

}  // namespace tobiro::effects
