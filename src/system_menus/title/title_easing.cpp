/*
 * Checks the curve number before it indexes the shared easing table.
 */
#include "system_menus/title/title_easing.h"

float TitleEase(int32_t curve, double t)
{
  if (curve < 0 || curve >= kTitleEasingCount) return static_cast<float>(t);
  return easing_table[curve](t);
}
