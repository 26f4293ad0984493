#pragma once
// The message window's background colour as the settings keep it: hue
// 0..359, saturation, value and alpha 0..255, turned into ARGB.
#include <cstdint>

uint32_t HsvToColor(const int32_t hsv[4]);
