#pragma once
// The geometry and lighting of a sprite placed in the 3D scene, apart from
// the sprite so that both can be checked with plain numbers.
#include <cstddef>

#include "platform/d3d9_types.h"
#include "platform/d3dx9_math.h"

// A cell's quad as scene points: the anchor, the camera's right and up
// directions, and how many scene units one texel is along each.
struct SceneQuadFrame {
  D3DXVECTOR3 anchor, right, up;
  float units_x = 0, units_y = 0;
  // Scene-z lean per unit of height above the anchor (tall cells tip back).
  float lean = 0;
};

// A corner projected to the screen: pixel position, depth and 1/w.
struct ProjectedCorner {
  float x, y, z, rhw;
};

// Places the four texel corners (x right, y down from the anchor; top-left,
// top-right, bottom-left, bottom-right) in the scene and projects each one;
// false when a corner is at or behind the camera plane.
bool ProjectSceneCorners(const D3DXMATRIX& screen_transform, const SceneQuadFrame& frame,
                         const float texel_corners[4][2], ProjectedCorner out[4]);

constexpr size_t kMaxSpriteLights = 8;

struct GatheredLight {
  float strength;        // lightness of the diffuse colour after attenuation
  D3DXVECTOR3 half_way;  // unit, between the way to the light and the way to the eye
};

// The lights that reach `at`, strongest first; lights out of range or with
// no strength are dropped. Returns how many were written.
size_t GatherSpriteLights(const D3DLIGHT9* lights, size_t count, const D3DXVECTOR3& at, const D3DXVECTOR3& eye,
                          GatheredLight out[kMaxSpriteLights]);

// How bright a camera-facing quad at `at` is under the gathered lights and
// the ambient lightness, 0..1.
float SpriteLightBrightness(const GatheredLight* lights, size_t count, const D3DXVECTOR3& at, const D3DXVECTOR3& eye,
                            float ambient);

// The lightness of a colour: (largest + smallest channel) / 2.
float ColourLightness(float r, float g, float b);
