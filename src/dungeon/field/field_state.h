#pragma once
// The state all field maps share: the render features their materials asked
// for, the renderer's targets and effects, the water plane of the
// reflections and the kind of the pass in progress.
#include <cstdint>
#include <memory>

#include "platform/d3dx9_math.h"

class D3DTexture;
class D3DEffect;
struct MaterialEffectRecord;
struct ShadowMapRecord;

// Render features: what the loaded materials ask the renderer for.
enum field_feature : uint32_t {
  feature_stencil_window = 0x2,
  feature_stencil_mark = 0x4,
  feature_see_through = 0x8,
  feature_reflection = 0x20,
  feature_bump = 0x100,
  feature_cube = 0x800,
  feature_background = 0x1000000,
  feature_sky = 0x2000000,
  feature_under_water = 0x4000000,
  feature_glare = 0x8000000,
  feature_shadow = 0x30000000,
  // What every first load of a model name switches on.
  feature_first_load = 0x3b000000,
};

// The features that need pixel shaders 2.0, and vertex shaders 2.0.
constexpr uint32_t kPixelShaderFeatures = 0x20 | 0x100 | 0x800 | 0x4000000 | 0x10000000 | 0x20000000;
constexpr uint32_t kVertexShaderFeatures = 0x20 | 0x100 | 0x800 | 0x4000000;

struct field_state_t {
  uint32_t features = 0;
  D3DTexture* background = nullptr;
  D3DTexture* reflection = nullptr;
  D3DTexture* under_water = nullptr;
  D3DTexture* sky = nullptr;
  D3DTexture* scene = nullptr;
  D3DTexture* glare = nullptr;
  // 0 main, 0x20 reflection, 0x4000000 under water; the shadow bits while
  // their passes run.
  uint32_t pass_mask = 0;
  std::unique_ptr<ShadowMapRecord> shadow;
  std::unique_ptr<MaterialEffectRecord> normal_map;
  D3DXVECTOR3 water_point{0, 0, 0};
  D3DXVECTOR3 water_normal{0, 0, 0};
  D3DXVECTOR4 water_plane{0, 0, 0, 0};  // a, b, c, d
};
field_state_t& field_state();

// Drops every texture, target and effect of the state and what the material
// routines were told of them.
void release_field_state(field_state_t& state);
// Drop the shadow map and the normal-map effect.
void release_field_shadow();
void release_field_normal_map();
