#pragma once
// The numbered easing curves the title's animation records select. They
// belong to the effect system, which the program installs here at start-up;
// until then every curve is the straight line.
#include <cstdint>

inline constexpr int32_t kTitleEasingCount = 23;
using TitleEaseFn = float (*)(double t);

// A table of kTitleEasingCount curves (null: the straight line again).
void SetTitleEasingCurves(const TitleEaseFn* curves);
// Curve n (0..kTitleEasingCount-1) at t.
float TitleEase(int32_t curve, double t);
