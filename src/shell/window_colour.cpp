/*
 * Converts HSV with alpha to packed ARGB using integers only.
 */
#include "shell/window_colour.h"

uint32_t HsvToColor(const int32_t hsv[4])
{
  const int32_t h = hsv[0], s = hsv[1], v = hsv[2], a = hsv[3];
  int32_t r = v, g = v, b = v;
  if (s != 0) {
    const int32_t f = h % 60;
    const int32_t p = (255 - s) * v / 255;
    // 15300 is 255 * 60, which avoids fractions of a sector. Hue 90 with s and v at 255 gives f 30
    // and q 127 in sector 1: red 127, green 255, blue 0.
    const int32_t q = (15300 - f * s) * v / 15300;
    const int32_t t = ((f - 60) * s + 15300) * v / 15300;
    switch ((h / 60) % 6) {
      case 0:
        r = v, g = t, b = p;
        break;
      case 1:
        r = q, g = v, b = p;
        break;
      case 2:
        r = p, g = v, b = t;
        break;
      case 3:
        r = p, g = q, b = v;
        break;
      case 4:
        r = t, g = p, b = v;
        break;
      default:
        r = v, g = p, b = q;
        break;
    }
  }
  return uint32_t(a & 0xFF) << 24 | uint32_t(r & 0xFF) << 16 | uint32_t(g & 0xFF) << 8 | uint32_t(b & 0xFF);
}
