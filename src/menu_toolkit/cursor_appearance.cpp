#include "menu_toolkit/cursor_appearance.h"

#include "backends/d3d_app.h"
#include "backends/render_guards.h"
#include "menu_toolkit/highlight_pulse.h"

#include <algorithm>
#include <cmath>

namespace menu2 {

namespace {
// The glow's strength steps this many times a pulse, about 30 times a
// second: a software rasteriser redraws the row under the cursor, outlined
// text and all, at every step, and a step each frame was most of what an
// idle menu cost, for no difference a player sees in a slow glow.
constexpr double kPulseSteps = 48.0;
constexpr double kPulsePeriod = 1.5707963267948966;  // pi / 2 seconds

// `color` with its alpha byte scaled by `factor` (0..1).
std::uint32_t scale_alpha(std::uint32_t color, double factor)
{
  const std::int32_t a =
      std::clamp(static_cast<std::int32_t>(double(color >> 24) / 255.0 * factor * 255.0 + 0.5), 0, 255);
  return (std::uint32_t(a) << 24) | (color & 0xFFFFFFu);
}
}  // namespace

void CCursorAppearance::SetSize(float w, float h)
{
  if (dirty || width != w || height != h) {
    width = w;
    height = h;
    dirty = true;
  }
}

CStandardCursorAppearance::CStandardCursorAppearance(float w, float h) : CCursorAppearance(w, h)
{
  GetAdvancables().Register(this);
  for (SPlainVertex& v : vertices) v = {0, 0, 0, 1.0f, 0};
}

CStandardCursorAppearance::~CStandardCursorAppearance() = default;

void CStandardCursorAppearance::Reset()
{
  clock = 0.0;
  std::fill(std::begin(corner_colors), std::end(corner_colors), colors[std::clamp(state, 0, 2)]);
}

void CStandardCursorAppearance::Build()
{
  const float w = RoundPixel(width) - 0.5f, h = RoundPixel(height) - 0.5f;
  positions[0] = {-0.5f, -0.5f, 0};
  positions[1] = {w, -0.5f, 0};
  positions[2] = {w, h, 0};
  positions[3] = {-0.5f, h, 0};
}

bool CStandardCursorAppearance::Draw(SAppearanceParam& param)
{
  IDirect3DDevice9Ex* device = d3d_device();
  if (param.alpha <= 0.0f || !device) return false;
  const std::uint32_t c = colors[std::clamp(state, 0, 2)];
  if ((c >> 24) == 0) return false;
  if (!steady) {
    const double step = kPulsePeriod / kPulseSteps;
    const std::uint32_t pulsed = scale_alpha(c, HighlightPulse(std::round(clock / step) * step));
    std::fill(std::begin(corner_colors), std::end(corner_colors), pulsed);
  }
  if ((corner_colors[0] >> 24) == 0) return false;
  CRenderStateGuard<D3DRS_DESTBLEND> blend(dest_blend);
  device->SetFVF(kPlainFvf);
  device->SetTexture(0, nullptr);
  TransformPositions(positions, vertices, 4, param.GetTransform());
  for (int i = 0; i < 4; ++i) {
    const std::uint32_t corner = corner_colors[i];
    vertices[i].color = param.alpha <= 0.0f   ? (corner & 0xFFFFFFu)
                        : param.alpha >= 1.0f ? corner
                                              : scale_alpha(corner, param.alpha);
  }
  return SUCCEEDED(device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, vertices, sizeof(SPlainVertex)));
}

}  // namespace menu2
