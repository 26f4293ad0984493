#pragma once
// The particles of the scene's particle field: plain billboards of kind 5
// that the field owns, one routine per particle kind to place, size, colour,
// time and move them, the pool they are renewed from, and their batched
// drawing.
#include <cstddef>
#include <vector>

#include "effects/tweens.h"
#include "platform/d3dx9_math.h"

struct scene_mgr_settings;

namespace tobiro::effects {

class CBillboard;

inline constexpr int kSceneParticleBillboardKind = 5;
// The pool's limit: a field whose particles outlive their spawn interval
// (a huge density, a tiny speed) stops growing there.
inline constexpr size_t kMaxSceneParticles = 4096;

// A particle of the settings' kind around `at` (the field camera's look-at
// point): renewed in place when `particle` is given, else new. Null for a
// kind outside 0..4, and for a speed or size of 0 or not finite, which
// would give particles without a lifetime or a place.
CBillboard* scene_make_particle(CBillboard* particle, const scene_mgr_settings& s, const D3DXVECTOR3& at);

// Spawns `count` particles: each renews the first free particle of the
// pool, else joins it as a new one while the pool holds fewer than
// kMaxSceneParticles; spawned particles are active.
void scene_spawn_particles(std::vector<CBillboard*>& particles, size_t count, const scene_mgr_settings& s,
                           const D3DXVECTOR3& at);

// Draws the active particles with the effect view's camera, one draw call
// per 256 quads; the caller has set the vertex format and the texture.
void scene_draw_particles(const std::vector<CBillboard*>& particles);

// The falling and rising kinds' position track: from start towards p1,
// circling with radius A in the upright plane facing azimuth phi at omega
// radians a second, p2 = (omega, A, phi).
bool tween_sway(void* dst, const void* start, double time, double duration, EaseFn ease, const void* p1,
                const void* p2);

}  // namespace tobiro::effects
