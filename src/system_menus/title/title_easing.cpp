#include "system_menus/title/title_easing.h"

namespace {

const TitleEaseFn* g_curves = nullptr;

}  // namespace

void SetTitleEasingCurves(const TitleEaseFn* curves) { g_curves = curves; }

float TitleEase(int32_t curve, double t)
{
  if (g_curves == nullptr || curve < 0 || curve >= kTitleEasingCount) return static_cast<float>(t);
  return g_curves[curve](t);
}
