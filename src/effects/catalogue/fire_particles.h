#pragma once
// Loose particles that fire effects throw: a flame puff that drifts out,
// is braked and floats up; a shell of debris flung up that falls back; and
// a wind swirl circling a point while it widens.
#include <cstdint>

#include "platform/d3dx9_math.h"

class CBillboard;
class CPrimitive;

// A "smoke" puff of kind 5 that spreads out from the position, is braked and
// rises ever faster, growing 2.4 times; `extra_velocity` (per life) is added
// to its drift when given. Null when its manager refused it.
CBillboard* spawn_fire_puff(const D3DXVECTOR3& position, uint32_t argb, float size, const D3DXVECTOR3* extra_velocity,
                            double lifetime);
// `count` billboards of the texture started on a shell of up to
// `shell_radius` around the centre, thrown out and up by `throw_speed` and
// pulled down again. Always true.
bool spawn_thrown_debris(const char16_t* texture, const D3DXVECTOR3& centre, float shell_radius, float throw_speed,
                         float particle_size, uint32_t argb, int kind, int count, uint8_t depth_test, double delay);
// A "wind_00" quad that circles the position at `orbit_radius`, half a turn
// per second from `start_azimuth`, spinning and growing from the start to
// the end size while it fades in and out. Null when its manager refused it.
CPrimitive* spawn_orbit_swirl(const D3DXVECTOR3& position, uint32_t argb, float start_size, float end_size,
                              float orbit_radius, float start_azimuth, int kind, double lifetime);
