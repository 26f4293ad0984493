/*
 * Holds one settings record and one camera as function-local statics, built on first call and
 * shared by reference, and hands out the slot through which the field is reached.
 */
#include "script/scene/particle_field.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

scene_mgr_settings& SceneSettings()
{
  static scene_mgr_settings settings;
  return settings;
}

scene_camera& SceneCamera()
{
  static scene_camera camera;
  return camera;
}

service_slot<scene_field_service>& scene_field()
{
  return null_object_slot<scene_field_service, null_scene_field_service>();
}
const slot_listing listed_scene_field{scene_field};
