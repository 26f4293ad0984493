/*
 * Holds the one field_state_t that field code shares and takes it down. The shadow, normal-map and
 * water resources it releases are also cleared from field_material and shadow_map, so the draw
 * routines are not left with pointers to them.
 */
#include "dungeon/field/field_state.h"

#include "backends/d3d_texture.h"
#include "backends/material_draw.h"
#include "backends/material_effect.h"
#include "backends/shadow_map.h"

namespace {

void drop(D3DTexture*& texture)
{
  if (texture) texture->Release();
  texture = nullptr;
}

}  // namespace

field_state_t& field_state()
{
  static field_state_t state;
  return state;
}

void release_field_state(field_state_t& s)
{
  for (D3DTexture** t : {&s.background, &s.reflection, &s.under_water, &s.sky, &s.scene, &s.glare}) drop(*t);
  release_field_shadow();
  release_field_normal_map();
  field_material.reflection_texture = nullptr;
  field_material.under_water_texture = nullptr;
}

void release_field_shadow()
{
  field_state_t& s = field_state();
  // A shadow_map set to some other record stays; the comparison needs the pointer, so it comes
  // before reset().
  if (s.shadow && shadow_map == s.shadow.get()) shadow_map = nullptr;
  s.shadow.reset();
  field_material.shadow_effect = nullptr;
}

void release_field_normal_map()
{
  field_state_t& s = field_state();
  if (s.normal_map && field_material.shader == s.normal_map.get()) field_material.shader = nullptr;
  s.normal_map.reset();
}
