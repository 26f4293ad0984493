#pragma once
// A whirlwind: two spirals of wind quads that circle a column, one climbing
// and one sinking, built of single orbiting wind quads.
#include "platform/d3dx9_math.h"

namespace efEffect {

// A "wind_00" quad that circles the position four times a second at
// `radius` from `azimuth`, spinning a turn a second and growing from `size`
// to `end_size`, mirrored at random; invisible until its fade starts.
// False, with nothing set up, when its manager refused it.
bool spawn_orbit_wind(const D3DXVECTOR3& position, float size, float end_size, float radius, float azimuth,
                      double lifetime, double delay);
// Sixty pairs of orbiting wind quads up a column of `height` over the
// position, widest halfway, and the whirlwind's sounds, all after `delay`.
void spawn_whirlwind(const D3DXVECTOR3& position, float size, float height, double delay);

}  // namespace efEffect
