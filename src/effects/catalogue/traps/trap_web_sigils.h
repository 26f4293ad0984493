#pragma once
// Webs that snap over a unit and three sigils of stacked flat rings, each
// with its own easing curves: one spirals in, one shrinks, one pulses.
#include "foundation/easing_curves.h"
#include "platform/d3dx9_math.h"

namespace efEffect {

// 1 until 0.2, falling to 0 by 0.6.
float ease_hold_then_fall(double t);
// 0 until 0.65, then rising to 1.
float ease_late_rise(double t);
// 0 until 0.3, then rising to 1.
float ease_delayed_rise(double t);
// 0 until 0.2, up to 1 and back by 0.6, up to 1 by 0.8 and held.
float ease_hump_then_rise(double t);

// A position track: start + e p1.x (sin g, 0, cos g) with g = p1.y + e p1.z,
// e the eased time.
bool tween_spiral(void* dst, const void* start, double time, double duration, EaseFn ease, const void* p1,
                  const void* p2);

void spawn_spiderweb(const D3DXVECTOR3& position, float scale);
void spawn_circle_spiral(const D3DXVECTOR3& position, float scale);
void spawn_circle_shrink(const D3DXVECTOR3& position, float scale);
void spawn_circle_pulse(const D3DXVECTOR3& position, float scale);

}  // namespace efEffect
