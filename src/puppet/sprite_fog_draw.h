#pragma once
// How a sprite puppet fades into linear fog. Sprites are drawn with the
// fog off; a sprite that fades by distance instead has its alpha lowered,
// and in its depth-aware draw its opaque pixels are tinted toward the fog
// colour through the stencil buffer, so that only the figure takes the fog,
// not the rectangle around it.
#include <cstdint>
#include <optional>

#include "platform/d3dx9_math.h"

class ISprite;

namespace tobiro::render {
struct render_pass_t;
}

namespace tobiro::puppet {

// (fog end - distance from the eye) / (fog end - fog start), not clamped;
// none unless fading is asked, the pass carries fog, the device fogs
// vertices linearly and the fog ends beyond its start.
std::optional<float> fog_fade_factor(bool fog_fade, const render::render_pass_t& pass, const D3DXVECTOR3& at);

// The sprite's colour alpha A replaced by min(A, max(0, floor(A f + 0.5)))
// while the scope lives; without a factor nothing changes.
class faded_alpha_scope_t {
 public:
  faded_alpha_scope_t(ISprite& sprite, std::optional<float> fade);
  ~faded_alpha_scope_t();
  faded_alpha_scope_t(const faded_alpha_scope_t&) = delete;
  faded_alpha_scope_t& operator=(const faded_alpha_scope_t&) = delete;

 private:
  ISprite& sprite_;
  std::uint32_t saved_;
};

// Parts 0 and 1 of the sprite: opaque texels write depth first, the rest
// blends over without writing it. With a fade factor, the opaque pixels
// are marked in the stencil, the rest is drawn with the faded alpha, and a
// quad of the fog colour covers the marked pixels by (1 - f). `alpha` is
// the puppet's render alpha. Every changed state is restored.
void draw_depth_aware(ISprite& sprite, std::uint32_t alpha, std::optional<float> fade,
                      const render::render_pass_t& pass);

}  // namespace tobiro::puppet
