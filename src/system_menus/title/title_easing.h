#pragma once
// The numbered easing curves the title's animation records select.
#include <cstdint>

#include "foundation/easing_curves.h"

inline constexpr int32_t kTitleEasingCount = static_cast<int32_t>(kEasingCurveCount);

// Curve n (0..kTitleEasingCount-1) at t; a number outside is the straight line.
float TitleEase(int32_t curve, double t);
