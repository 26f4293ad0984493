/*
 * Places a flat quad in the 3D scene and works out how brightly it is lit, with plain functions
 * that keep no state. ProjectSceneCorners turns texel corners into scene points and then into
 * screen positions. Lighting takes two calls: GatherSpriteLights reduces the device lights to
 * strengths and half-way directions, and SpriteLightBrightness adds those to the ambient level.
 * Both lighting calls need the same point and eye, because the half-way directions depend on them.
 */
#include "script/sprite/sprite_scene_geometry.h"

#include <algorithm>
#include <cmath>

namespace {

D3DXVECTOR3 Normalised(const D3DXVECTOR3& v)
{
  const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  // A zero vector stays zero instead of dividing by zero, so it later adds nothing to a dot
  // product.
  return length > 0 ? D3DXVECTOR3(v.x / length, v.y / length, v.z / length) : D3DXVECTOR3(0, 0, 0);
}

float Dot(const D3DXVECTOR3& a, const D3DXVECTOR3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

}  // namespace

bool ProjectSceneCorners(const D3DXMATRIX& m, const SceneQuadFrame& frame, const float texel_corners[4][2],
                         ProjectedCorner out[4])
{
  for (int i = 0; i < 4; ++i) {
    const float across = texel_corners[i][0] * frame.units_x;
    // Texel y runs down and scene height runs up, hence the minus: y = -32 with units_y 0.5 gives
    // height 16, and a lean of 0.25 then moves z by 4.
    const float height = -texel_corners[i][1] * frame.units_y;
    D3DXVECTOR3 p = frame.anchor + frame.right * across + frame.up * height;
    p.z += frame.lean * height;
    const float w = p.x * m._14 + p.y * m._24 + p.z * m._34 + m._44;
    // Written as a negated test so that NaN fails too. Corners before the failing one have already
    // been written to out, so a caller must not use out after false.
    if (!(w > 0)) return false;
    out[i] = {(p.x * m._11 + p.y * m._21 + p.z * m._31 + m._41) / w,
              (p.x * m._12 + p.y * m._22 + p.z * m._32 + m._42) / w,
              (p.x * m._13 + p.y * m._23 + p.z * m._33 + m._43) / w, 1.0f / w};
  }
  return true;
}

float ColourLightness(float r, float g, float b) { return (std::max({r, g, b}) + std::min({r, g, b})) / 2; }

size_t GatherSpriteLights(const D3DLIGHT9* lights, size_t count, const D3DXVECTOR3& at, const D3DXVECTOR3& eye,
                          GatheredLight out[kMaxSpriteLights])
{
  const D3DXVECTOR3 to_eye = Normalised(eye - at);
  size_t kept = 0;
  // The limit counts lights in the order given, before the sort, so the loop ends as soon as out
  // is full.
  for (size_t i = 0; i < count && kept < kMaxSpriteLights; ++i) {
    const D3DLIGHT9& light = lights[i];
    float strength = ColourLightness(light.Diffuse.r, light.Diffuse.g, light.Diffuse.b);
    D3DXVECTOR3 to_light;
    if (light.Type == D3DLIGHT_DIRECTIONAL) {
      // The light's direction is where it shines; the way to it is opposite.
      to_light = Normalised(D3DXVECTOR3(-light.Direction.x, -light.Direction.y, -light.Direction.z));
    } else {
      const D3DXVECTOR3 offset(light.Position.x - at.x, light.Position.y - at.y, light.Position.z - at.z);
      const float distance = std::sqrt(Dot(offset, offset));
      if (distance > light.Range) continue;
      const float falloff =
          light.Attenuation0 + light.Attenuation1 * distance + light.Attenuation2 * distance * distance;
      // Guards the division below: all-zero attenuation, or only distance terms at distance 0,
      // gives a falloff of 0.
      if (!(falloff > 0)) continue;
      strength /= falloff;
      to_light = Normalised(offset);
    }
    if (!(strength > 0)) continue;
    out[kept++] = {strength, Normalised(to_light + to_eye)};
  }
  // The stable sort keeps lights of equal strength in their input order.
  std::stable_sort(out, out + kept,
                   [](const GatheredLight& a, const GatheredLight& b) { return a.strength > b.strength; });
  return kept;
}

float SpriteLightBrightness(const GatheredLight* lights, size_t count, const D3DXVECTOR3& at, const D3DXVECTOR3& eye,
                            float ambient)
{
  // The quad faces the camera, so its normal is the way to the eye.
  const D3DXVECTOR3 normal = Normalised(eye - at);
  float brightness = ambient;
  // A negative dot product counts as 0, so a light never darkens the quad. Ambient 0.3 plus
  // strength 0.8 at a dot product of 0.5 gives 0.7.
  for (size_t i = 0; i < count; ++i) brightness += lights[i].strength * std::max(0.0f, Dot(normal, lights[i].half_way));
  return std::clamp(brightness, 0.0f, 1.0f);
}
