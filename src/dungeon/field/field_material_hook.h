#pragma once
// What loading a field map does for each material of its model: the
// material's options from the material text, its kind and draw routines,
// its layer textures, and the water surfaces the reflections mirror in.
#include <cstdint>
#include <string>

#include "backends/field_model.h"
#include "backends/xfile_extend.h"

// What one load of a field map gathers over all its materials.
struct field_load_context_t {
  const CXFileExtend* parser = nullptr;
  void* context = nullptr;
  uint32_t material_flags = 0;
  double sum_x = 0.0;
  double sum_z = 0.0;
  float height = 0.0f;
  D3DXVECTOR3 normal{0.0f, 0.0f, 0.0f};
  int32_t surfaces = 0;
};

// The model loader's materials from the field's definitions; the context
// of a fill is a field_load_context_t or null.
field_materials_t& field_definition_materials();
// The file name of layer `layer` of a texture: trailing digits of the stem
// count on from their value with as many digits ("water012.png", 2 gives
// "water014.png"); without digits the number is appended ("water.png", 1
// gives "water1.png").
std::u16string layer_texture_name(const std::u16string& file, int32_t layer);
// Whether the device's depth buffer has stencil bits.
bool depth_has_stencil();
