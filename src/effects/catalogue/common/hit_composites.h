#pragma once
// Fixed combinations of bursts and flashes that make the hit, slash, blood
// and impact effects of battle, and the colour tables the typed ones read by
// the type value of a spawn request (a type without a row takes the last).
#include <cstdint>

#include "platform/d3dx9_math.h"

namespace tobiro::effects {
struct EffectSpawnParam;
}

namespace efEffect {

// The type a request carries, truncated (NaN 0).
int spawn_type(float value);

// Each writes its colours into the places given (null: skipped).
void typed_burst_colours(int type, uint32_t* ball, uint32_t* shine_start, uint32_t* shine_end);
void typed_hit_colours(int type, uint32_t* a, uint32_t* b, uint32_t* c, uint32_t* d);
void typed_glow_colours(int type, uint32_t* a, uint32_t* b, uint32_t* c, uint32_t* d);
void typed_flash_colours(int type, uint32_t* a, uint32_t* b, uint32_t* c, uint32_t* d);

void spawn_spark_impact(const D3DXVECTOR3& position, float size);
void spawn_streak_impact(const D3DXVECTOR3& position, float size);
void spawn_spark_ring_impact(const D3DXVECTOR3& position, float size);
void spawn_streak_shine_impact(const D3DXVECTOR3& position, float size);
void spawn_flash_hit_orange(const D3DXVECTOR3& position, float size, float roll);
void spawn_flash_hit_orange_streaks(const D3DXVECTOR3& position, float size, float roll, double delay);
void spawn_flash_hit_pink(const D3DXVECTOR3& position, float size, float roll);
void spawn_flash_hit_blue(const D3DXVECTOR3& position, float size, float roll);
void spawn_flash_hit_blue_streaks(const D3DXVECTOR3& position, float size, float roll);
// A coloured burst at the request's position and scale in its type's
// colours.
void spawn_typed_burst(const tobiro::effects::EffectSpawnParam& block);
// A line, glow, star and a flying stroke rolled by the request's angle
// (mirrored when its mirror value is negative), in its type's colours.
void spawn_typed_hit(const tobiro::effects::EffectSpawnParam& block, double delay);
void spawn_typed_hit_sound(const tobiro::effects::EffectSpawnParam& block);
// Two slash pairs across the view, streaks, rings and shines.
void spawn_cross_slash(const D3DXVECTOR3& position, float size, float roll);
void spawn_blood_splash(const D3DXVECTOR3& position, float scale);
void spawn_blood_splash_big(const D3DXVECTOR3& position, float scale);

}  // namespace efEffect
