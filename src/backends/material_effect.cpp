/*
 * Runs the material effect: it picks a technique by number, fills the effect's parameters from the
 * current device state, and ends the pass. Callers begin a technique, set the parameters, draw,
 * and end the technique only if it began. The technique number is kept in the record, where
 * SetMaterialParameters uses it to decide whether the normal-map parameters are needed. Lights and
 * the eye position are moved into the object's own space by inverse matrices.
 */
#include "backends/material_effect.h"

#include <cstring>
#include <iterator>

#include "backends/d3d_app.h"
#include "backends/d3d_effect.h"
#include "backends/d3d_texture.h"
#include "platform/d3dx9_math.h"

namespace {

// Indexed by the technique number, so the order has to follow the enumeration; the assertion below
// checks the count but not the order.
const char* const kTechniqueNames[] = {
    "DefaultMap", "DefaultMap2", "NormalMap", "ParallaxMap", "ReflectMap", "WaterMap", "UnderMap", "WaterUnderMap",
};
static_assert(std::size(kTechniqueNames) == technique_water_under_map + 1);

// A light the effect must ignore.
constexpr std::uint32_t kLightOff = 0x7FFFFFFF;

// Multiplies a row vector by the matrix, as D3D does, so w = 1 picks up the translation in the
// fourth row and w = 0 leaves it out.
D3DXVECTOR4 times(float x, float y, float z, float w, const D3DXMATRIX& m)
{
  D3DXVECTOR4 out;
  out.x = x * m._11 + y * m._21 + z * m._31 + w * m._41;
  out.y = x * m._12 + y * m._22 + z * m._32 + w * m._42;
  out.z = x * m._13 + y * m._23 + z * m._33 + w * m._43;
  out.w = x * m._14 + y * m._24 + z * m._34 + w * m._44;
  return out;
}

// One device light as the effect's shading expects it, in object space.
D3DLIGHT9 effect_light(IDirect3DDevice9Ex* device, uint32_t index, uint32_t active_limit, bool lighting,
                       const D3DXMATRIX& inverse_world)
{
  BOOL enabled = FALSE;
  if (FAILED(device->GetLightEnable(index, &enabled))) enabled = FALSE;
  D3DLIGHT9 light{};
  device->GetLight(index, &light);
  // A light that is off or beyond the device's limit gets a type matching no case below, so it
  // falls to the default branch and loses its position and direction too.
  if (!enabled || index >= active_limit) {
    light.Type = kLightOff;
    light.Diffuse = light.Specular = light.Ambient = {};
  } else {
    D3DXVECTOR3 direction(light.Direction.x, light.Direction.y, light.Direction.z);
    // TransformNormal ignores the translation, as a direction needs, and the normalising removes
    // any scale the world matrix brought in.
    D3DXVec3TransformNormal(&direction, &direction, &inverse_world);
    D3DXVec3Normalize(&direction, &direction);
    light.Direction = {direction.x, direction.y, direction.z};
    const D3DXVECTOR4 position = times(light.Position.x, light.Position.y, light.Position.z, 1.0f, inverse_world);
    light.Position = {position.x, position.y, position.z};
    // With lighting off, an enabled light becomes plain white without specular or ambient parts.
    if (!lighting) {
      light.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
      light.Specular = light.Ambient = {};
    }
  }
  switch (static_cast<uint32_t>(light.Type)) {
    case D3DLIGHT_POINT:
      light.Direction = {};
      light.Range = 1.0f;
      light.Falloff = light.Theta = light.Phi = 0.0f;
      break;
    case D3DLIGHT_SPOT:
      light.Attenuation0 = 1.0f;
      light.Attenuation1 = light.Attenuation2 = 0.0f;
      break;
    case D3DLIGHT_DIRECTIONAL:
      light.Position = {};
      light.Range = light.Falloff = 0.0f;
      light.Attenuation0 = 1.0f;
      light.Attenuation1 = light.Attenuation2 = 0.0f;
      // A directional light has no cone, so these two fields carry whether lighting is on: 1 and 0
      // when it is, 0 and 1 when it is not.
      light.Theta = lighting ? 1.0f : 0.0f;
      light.Phi = lighting ? 0.0f : 1.0f;
      break;
    default:
      light.Position = light.Direction = {};
      light.Range = light.Falloff = light.Theta = light.Phi = 0.0f;
      light.Attenuation0 = 1.0f;
      light.Attenuation1 = light.Attenuation2 = 0.0f;
      break;
  }
  return light;
}

void set_texture(ID3DXEffect* effect, const char* name, const D3DTexture* texture)
{
  effect->SetTexture(name, texture != nullptr ? texture->texture : nullptr);
}

D3DXMATRIX texture_transform(IDirect3DDevice9Ex* device, uint32_t stage)
{
  uint32_t flags = 0;
  device->GetTextureStageState(stage, D3DTSS_TEXTURETRANSFORMFLAGS, &flags);
  D3DXMATRIX m;
  D3DXMatrixIdentity(&m);
  // A stage whose transform is disabled may still hold an old matrix, so the identity is returned
  // for it instead.
  if (flags != 0) device->GetTransform(D3DTS_TEXTURE0 + stage, &m);
  return m;
}

}  // namespace

MaterialEffectRecord::~MaterialEffectRecord()
{
  if (effect != nullptr) effect->Release();
}

// The type is stored before the effect is looked up, and a missing effect or technique gives a
// failure that lets the caller draw another way. On success pass 0 is open until
// EndMaterialTechnique.
HRESULT BeginMaterialTechnique(MaterialEffectRecord& record, std::int32_t type)
{
  if (type < 0 || type >= static_cast<std::int32_t>(std::size(kTechniqueNames))) return E_FAIL;
  record.technique_type = type;
  if (record.effect == nullptr || record.effect->effect == nullptr) return E_FAIL;
  ID3DXEffect* effect = record.effect->effect;
  const D3DXHANDLE technique = effect->GetTechniqueByName(kTechniqueNames[type]);
  if (technique == nullptr) return E_FAIL;
  HRESULT hr = effect->SetTechnique(technique);
  if (FAILED(hr)) return hr;
  hr = record.effect->Begin();
  if (FAILED(hr)) return hr;
  return effect->BeginPass(0);
}

// Call it with the pass open and after the world matrix, material, lights and texture matrices are
// set on the device, since it reads them from there.
HRESULT SetMaterialParameters(MaterialEffectRecord& record, D3DTexture* base, D3DTexture* normal_map,
                              D3DTexture* reflection_map, D3DTexture* cube_map, D3DTexture* under_map, float wave,
                              float under_wave, float height_scale)
{
  IDirect3DDevice9Ex* device = d3d_device();
  if (device == nullptr || record.effect == nullptr || record.effect->effect == nullptr) return E_FAIL;
  ID3DXEffect* effect = record.effect->effect;

  D3DXMATRIX world, view, projection;
  device->GetTransform(D3DTS_WORLD, &world);
  device->GetTransform(D3DTS_VIEW, &view);
  device->GetTransform(D3DTS_PROJECTION, &projection);
  D3DXMATRIX world_view, inverse_world_view, inverse_world;
  D3DXMatrixMultiply(&world_view, &world, &view);
  effect->SetMatrix("mWV", &world_view);
  // GLSL cannot read the device's projection, so the effect is handed it too.
  effect->SetMatrix("mProj", &projection);
  // A matrix that cannot be inverted, such as one with a scale of 0, is replaced by the identity
  // so the later products stay defined.
  if (D3DXMatrixInverse(&inverse_world_view, nullptr, &world_view) == nullptr) D3DXMatrixIdentity(&inverse_world_view);
  // The camera sits at the origin of view space, so taking (0, 0, 0, 1) back through world and
  // view gives its place in object space.
  const D3DXVECTOR4 eye = times(0.0f, 0.0f, 0.0f, 1.0f, inverse_world_view);
  effect->SetVector("vEyePos", &eye);

  const bool lighting = current_render_state(device, D3DRS_LIGHTING) != 0;
  const uint32_t ambient = current_render_state(device, D3DRS_AMBIENT);
  // Splits the packed colour into red, green and blue: 0x00804020 gives about 0.50, 0.25 and 0.13.
  const D3DXVECTOR4 ambient_colour =
      lighting ? D3DXVECTOR4{((ambient >> 16) & 0xFF) / 255.0f, ((ambient >> 8) & 0xFF) / 255.0f,
                             (ambient & 0xFF) / 255.0f, 0.0f}
               : D3DXVECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
  effect->SetVector("AmbientColor", &ambient_colour);

  D3DCAPS9 caps{};
  device->GetDeviceCaps(&caps);
  if (D3DXMatrixInverse(&inverse_world, nullptr, &world) == nullptr) D3DXMatrixIdentity(&inverse_world);
  D3DLIGHT9 lights[8];
  for (uint32_t i = 0; i < 8; ++i) lights[i] = effect_light(device, i, caps.MaxActiveLights, lighting, inverse_world);
  static_assert(sizeof lights == kLightObjBytes);
  effect->SetValue("LightObj", lights, kLightObjBytes);

  D3DMATERIAL9 material{};
  device->GetMaterial(&material);
  effect->SetValue("Material", &material, sizeof material);
  const D3DXVECTOR4 specular = lighting
                                   ? D3DXVECTOR4{material.Specular.r, material.Specular.g, material.Specular.b, 0.0f}
                                   : D3DXVECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
  effect->SetVector("LightSpecular", &specular);
  effect->SetFloat("Power", lighting ? material.Power : 0.0f);

  D3DXVECTOR4 fog{0.0f, 0.0f, 0.0f, 0.0f};
  if (current_render_state(device, D3DRS_FOGENABLE) != 0) {
    const float start = state_float(current_render_state(device, D3DRS_FOGSTART));
    const float end = state_float(current_render_state(device, D3DRS_FOGEND));
    // x + y * distance is the linear fog factor: start 100 and end 500 give 1.25 and -0.0025, so 1
    // at distance 100 and 0 at 500.
    fog.x = end / (end - start);
    fog.y = -1.0f / (end - start);
  }
  effect->SetVector("vFog", &fog);

  set_texture(effect, "DecaleTex", base);
  const D3DXMATRIX tex0 = texture_transform(device, 0);
  const D3DXMATRIX tex1 = texture_transform(device, 1);
  effect->SetMatrix("mTex0", &tex0);
  effect->SetMatrix("mTex1", &tex1);

  // Relies on the plain map techniques being numbered below technique_normal_map.
  if (record.technique_type >= technique_normal_map) {
    if (normal_map != nullptr) set_texture(effect, "NormalMap", normal_map);
    if (reflection_map != nullptr || cube_map != nullptr) effect->SetFloat("WaterWave", wave);
    if (reflection_map != nullptr) {
      set_texture(effect, "ReflectMap", reflection_map);
      effect->SetFloat("Aspect", static_cast<float>(record.words[3]) / static_cast<float>(record.words[2]));
    }
    // Set in both cases because an effect keeps its parameter values, and the previous subset's
    // setting would otherwise carry over.
    effect->SetBool("ReflectEnable", reflection_map != nullptr);
    if (cube_map != nullptr) set_texture(effect, "CubeMap", cube_map);
    effect->SetBool("CubeEnable", cube_map != nullptr);
    if (under_map != nullptr) {
      set_texture(effect, "UnderMap", under_map);
      effect->SetFloat("UnderWave", under_wave);
    }
    effect->SetFloat("HeightScale", height_scale);
  }
  // The pass is already open, so without this the draw would use the old values.
  return effect->CommitChanges();
}

HRESULT EndMaterialTechnique(MaterialEffectRecord& record)
{
  if (record.effect == nullptr || record.effect->effect == nullptr) return E_FAIL;
  record.effect->effect->EndPass();
  return record.effect->End();
}
