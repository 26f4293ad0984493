// The rendering options a material definition text gives a model's materials
// beyond what the X file says: blend mode, layer, depth and cull rules,
// see-through fading, water, maps, a second layer, scrolling and animation.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "backends/texture_ref.h"

// Depth test, depth write and cull hold this until a text gives them.
constexpr std::int32_t kMaterialNotGiven = 0x7FFFFFFF;

enum material_flag : std::uint32_t {
  material_plain = 0x1,
  material_poket = 0x2,
  material_clip = 0x4,
  material_trans = 0x8,
  material_water = 0x10,
  material_reflect = 0x20,
  material_multi = 0x40,
  material_bump = 0x80,
  material_normalmap = 0x100,
  material_reflect_caster_on = 0x200,
  material_reflect_caster_off = 0x400,
  material_cubemap = 0x800,
  material_shadow_caster = 0x1000,
  material_shadow_receiver = 0x2000,
  material_effect_only = 0x4000,
  material_normal_light = 0x8000,
  material_fog_disable = 0x10000,
  material_trace_x = 0x20000,
  material_trace_y = 0x40000,
  material_trace_z = 0x80000,
  material_light_disable = 0x100000,
  material_water_under = 0x4000000,
};

enum material_blend : std::int32_t {
  blend_none = 0,
  blend_copy = 1,
  blend_copya = 2,
  blend_copym = 3,
  blend_mask = 4,
  blend_step = 5,
  blend_multi = 6,
  blend_anti = 7,
  blend_alpha0 = 8,
  blend_alpha = 9,
  blend_alpha2 = 10,
  blend_alpha3 = 11,
  blend_add0 = 12,
  blend_add = 13,
  blend_sub = 14,
};

enum material_entry_kind : std::int32_t {
  material_kind_default = 0,
  material_kind_texture = 1,
  material_kind_material = 2
};

// The options shared by the loader's entries and the renderer's per-subset
// copies.
struct SCommonMaterialExtend {
  std::int32_t z_test = kMaterialNotGiven;
  std::int32_t z_write = kMaterialNotGiven;
  std::int32_t cull = kMaterialNotGiven;
  float z_bias = 0.0f;
  std::u16string bump_map_name;
  std::int32_t bump_value = 255;
  std::u16string normal_map_name;
  float normal_map_value = 0.0f;
  std::u16string layer_texture_name;
  std::array<float, 2> layer_values{1.0f, 1.0f};
  std::int32_t scroll_mode = 0;
  std::array<float, 3> scroll_values{};
  std::int32_t trans_value = 0;
  // The subset's bounding box, measured by the renderer when it loads the model.
  std::array<float, 3> see_through_min{};
  std::array<float, 3> see_through_max{};
  float trans_power = 4.0f;
  float trans_opacity_scale = 1.0f;
  float trans_minimum_opacity = 0.4f;
  float trans_current_opacity = 1.0f;
  // One texture per frame; the text gives the count, the renderer the textures.
  std::vector<texture_ref> animation_frames;
  float animation_value = 0.0f;
  std::array<float, 2> water_values{0.06f, 0.02f};
  std::u16string cube_map_name;
  texture_ref cube_map_texture;
};

struct SMaterialExtendEntry : SCommonMaterialExtend {
  std::int32_t kind = material_kind_default;
  std::string name;
  std::int32_t blend_mode = blend_copy;
  std::int32_t layer = 0;
  std::uint32_t flags = material_plain | material_shadow_caster | material_shadow_receiver;
};
