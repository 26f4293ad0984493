// The field renderer's material effect: one effect whose techniques cover
// plain texturing, normal and parallax mapping, reflection and water. A
// material's draw picks a technique, hands the device's fixed-function state
// (transforms, eight lights, material, fog, texture transforms) and its
// textures to the effect, draws and ends the technique.
#pragma once

#include <array>
#include <cstdint>

#include "platform/d3d9.h"

class D3DEffect;
class D3DTexture;

enum material_technique : std::int32_t {
  technique_default_map = 0,
  technique_default_map2 = 1,
  technique_normal_map = 2,
  technique_parallax_map = 3,
  technique_reflect_map = 4,
  technique_water_map = 5,
  technique_under_map = 6,
  technique_water_under_map = 7,
};

// The amounts a material without its own hands the effect.
constexpr float kDefaultWaterWave = 0.06f;
constexpr float kDefaultUnderWave = 0.02f;
constexpr float kDefaultHeightScale = 0.03f;

// The effect's light block: the eight device lights as records of 104 bytes.
constexpr std::uint32_t kLightObjBytes = 832;

struct MaterialEffectRecord {
  MaterialEffectRecord() = default;
  MaterialEffectRecord(const MaterialEffectRecord&) = delete;
  MaterialEffectRecord& operator=(const MaterialEffectRecord&) = delete;
  ~MaterialEffectRecord();

  D3DEffect* effect = nullptr;  // a held reference
  std::int32_t technique_type = technique_normal_map;
  // Words the field map sets; the third and fourth are the reflection
  // texture's width and height, whose ratio the reflection reads.
  std::array<std::uint32_t, 6> words{};
};

// Selects the technique of the type and begins the effect and its first pass.
HRESULT BeginMaterialTechnique(MaterialEffectRecord& record, std::int32_t type);
// Hands the device state and the textures to the effect and commits them.
// Every texture but the base may be null.
HRESULT SetMaterialParameters(MaterialEffectRecord& record, D3DTexture* base, D3DTexture* normal_map,
                              D3DTexture* reflection_map, D3DTexture* cube_map, D3DTexture* under_map, float wave,
                              float under_wave, float height_scale);
HRESULT EndMaterialTechnique(MaterialEffectRecord& record);
