#pragma once
// Pi and its multiples as the single-precision values the effects compute
// with (doubling and halving a float are exact).
inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kHalfPi = kPi / 2.0f;
inline constexpr float kTwoPi = kPi * 2.0f;
