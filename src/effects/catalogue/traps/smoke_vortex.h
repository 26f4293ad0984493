#pragma once
// A two-armed spiral of smoke in the screen plane that winds into a point
// and ends in a dark poison cloud there, its smoke billows, and the dark
// poison cloud alone.
#include <cstdint>

#include "platform/d3dx9_math.h"

namespace tobiro::effects {
class CBillboard;
}  // namespace tobiro::effects

namespace efEffect {

// A "smoke_00" puff thrown out sideways at up to `speed` times its size
// that rises and grows; `start_time` below 0 delays it. Null when its
// manager refused it.
tobiro::effects::CBillboard* spawn_smoke_billow(const D3DXVECTOR3& position, uint32_t argb, float size, float speed,
                                                int kind, double lifetime, double start_time);
// 200 pairs of billows whose arms turn by `turn` while they shrink from
// `radius` to the centre, each shown after its share of `delay`; then two
// dark poison clouds after the whole delay.
void spawn_smoke_vortex(const D3DXVECTOR3& position, float scale, float radius, float turn, double delay);
void spawn_dark_poison_cloud(const D3DXVECTOR3& position, float scale);

}  // namespace efEffect
