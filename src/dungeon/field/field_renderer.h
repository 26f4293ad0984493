#pragma once
// The field renderer that the cores' 3D layers reach through
// field_renderer() (backends/field_map.h): this library's field maps,
// advanced and drawn by its frame. A program installs it together with the
// field's material definitions that loading a field map fills its
// materials from (field_material_hook.h).
#include "backends/field_map.h"

class field_scene_renderer_t : public field_renderer_t {
 public:
  CFieldMap* create() override;
  void release(CFieldMap* map) override;
  void update(CFieldMap* map, double dt) override;
  void render(CFieldMap* map, const SFieldSetting* settings) override;
};
