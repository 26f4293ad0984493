/*
 * Builds a sprite or model by kind number and adds it to the scene list once its file has loaded.
 */
#include "dungeon/field/objects/object_factory.h"

#include "backends/field_model.h"
#include "dungeon/field/field_map.h"
#include "dungeon/field/objects/model_object.h"
#include "dungeon/field/objects/sprite_object.h"

namespace ferrow {

std::shared_ptr<CObject> CreateObject(int kind, const char16_t* path)
{
  std::shared_ptr<CObject> object;
  if (kind == ObjectInfo::sprite) {
    object = std::make_shared<CSpriteObj>();
    if (!object->Load(path)) return {};
  } else if (kind == ObjectInfo::model) {
    auto model = std::make_shared<CModelObj>();
    if (!model->Load(path)) return {};
    // The model runs on the object's own step, not on the field clock.
    model->model->model->flags &= ~uint32_t(CModel::FLAG_FIELD_CLOCK);
    object = model;
  } else {
    return {};
  }
  // Reached only with a loaded object. The list shares ownership with the caller, so dropping the
  // returned pointer does not destroy it.
  scene_objects().push_back(object);
  return object;
}

}  // namespace ferrow
