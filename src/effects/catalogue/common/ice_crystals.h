#pragma once
// Ice that shoots out of the ground as clusters of glassy crystals, flashes
// and shatters: the ice crystal model every ice effect plants, the helpers
// built on it, and the four-pointed cross flash used for gleams.
#include <cstdint>

#include "foundation/easing_curves.h"
#include "platform/d3dx9_math.h"

namespace tobiro::effects {
class CEffectModel;
class CBillboard;
}  // namespace tobiro::effects

namespace efEffect {

// The largest number of crystals a cluster has places for.
inline constexpr int kClusterPlaces = 9;

// How one ice crystal is made. The crystal grows along `rise` to
// (width, height, width) and holds; at its end it shatters.
struct ice_crystal_spec {
  D3DXVECTOR3 base;
  double lifetime = 0.8;
  float width = 1.0f;
  float height = 1.0f;
  float yaw = 0.0f;
  const D3DXVECTOR3* axis = nullptr;  // the crystal stands along it; upright without
  uint32_t shard_size = 0;            // 0: triangles only, no glints
  uint32_t segments = 0;              // 0: three or four at random
  uint32_t rings = 2;
  bool opaque = false;   // else it fades out towards its top
  bool uv_drift = true;  // the texture drifts slowly
  float uv_extent_u = 2.0f;
  EaseFn rise = nullptr;                                     // null: the square root over the first 15 %
  bool (*on_end)(tobiro::effects::CEffectModel*) = nullptr;  // null: shatter_glacier_crystal
};
// The crystal, entered in the table; null when its mesh could not be built
// (it is deleted then).
tobiro::effects::CEffectModel* plant_ice_crystal(const ice_crystal_spec& spec);

// The crystal's mesh bursts into flying "ice_00" triangles, its texture
// window mapped onto them.
void shatter_crystal_mesh(tobiro::effects::CEffectModel* crystal);
// A crystal's end: its mesh bursts into triangles and, with a shard size,
// two glints fly out. Always false.
bool shatter_glacier_crystal(tobiro::effects::CEffectModel* crystal);

float ease_square_rise_half(double t);

// A "cross_01" sparkle that swells and shrinks over its life over a faint
// "circle_01" ring of a third of its alpha.
void spawn_cross_flash(const D3DXVECTOR3& position, uint32_t argb, double lifetime, float size, float roll,
                       double delay);
// A "ball_02" glow over everything, fading in for the first tenth of its
// life and out from nine tenths.
tobiro::effects::CBillboard* spawn_ice_glow(const D3DXVECTOR3& at, double lifetime, float size, uint32_t argb);
void spawn_ice_crystal(const D3DXVECTOR3& position, const D3DXVECTOR3& tilt, float size);
// Counts above the nine places are held to nine; none below 1.
void spawn_ice_cluster(const D3DXVECTOR3& position, int count, float size, bool sound);
// Five opaque pillars that fall, land at half their life and shatter.
void spawn_ice_pillars(const D3DXVECTOR3& position, float size, bool sound);
void spawn_ice_ball(const D3DXVECTOR3& position, float size);

}  // namespace efEffect
