/*
 * Fades a sprite's figure into linear fog by drawing it in stages that depend on each other. A
 * caller gets a factor from the device's fog states and the eye distance, then either lowers the
 * sprite's alpha for a scope or hands the factor to the depth-aware draw. There the first pass
 * marks solid pixels in the stencil, the second blends the remaining pixels around them, and a
 * last quad lays the fog colour over the marks, so this order must stay.
 */
#include "puppet/sprite_fog_draw.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "backends/d3d_app.h"
#include "backends/graphics_defaults.h"
#include "backends/state_scope.h"
#include "script/sprite/sprite.h"

namespace tobiro::puppet {

namespace {

constexpr std::uint32_t kAlphaMask = 0xFF000000u;

// The member order has to match D3DFVF_XYZRHW | D3DFVF_DIFFUSE: four position floats, then the
// colour.
struct screen_vertex_t {
  float x, y, z, rhw;
  std::uint32_t diffuse;
};

std::uint32_t render_state(IDirect3DDevice9Ex* device, D3DRENDERSTATETYPE state)
{
  std::uint32_t value = 0;
  device->GetRenderState(state, &value);
  return value;
}

// Clamps while the value is still signed, because a negative one would turn into a huge unsigned
// number: -3 gives 0, and 300 with a high of 255 gives 255.
std::uint32_t clamped_byte(long value, std::uint32_t high) { return std::uint32_t(std::clamp(value, 0L, long(high))); }

void draw_parts(ISprite& sprite)
{
  sprite.Draw3D(0);
  sprite.Draw3D(1);
}

// The union of the screen rectangles of parts 0 and 1, floored and ceiled
// and clamped to the viewport; empty when nothing shows.
RECT parts_rect(const ISprite& sprite, const D3DVIEWPORT9& viewport)
{
  std::vector<ISprite::ScreenQuad> quads;
  sprite.CollectScreenQuads(0, quads);
  sprite.CollectScreenQuads(1, quads);
  RECT r{0, 0, 0, 0};
  // Must come before the union, which starts from quads[0].
  if (quads.empty()) return r;
  float left = quads[0].left, top = quads[0].top, right = quads[0].right, bottom = quads[0].bottom;
  for (const ISprite::ScreenQuad& q : quads) {
    left = std::min(left, q.left);
    top = std::min(top, q.top);
    right = std::max(right, q.right);
    bottom = std::max(bottom, q.bottom);
  }
  // With a viewport from 0 to 800, edges at 10.2 and 20.1 become 10 and 21, while a sprite lying
  // wholly to the left gets 0 and 0, which the caller takes as empty.
  const auto low_x = float(viewport.X), low_y = float(viewport.Y);
  const auto high_x = float(viewport.X + viewport.Width), high_y = float(viewport.Y + viewport.Height);
  r.left = long(std::clamp(std::floor(left), low_x, high_x));
  r.top = long(std::clamp(std::floor(top), low_y, high_y));
  r.right = long(std::clamp(std::ceil(right), low_x, high_x));
  r.bottom = long(std::clamp(std::ceil(bottom), low_y, high_y));
  return r;
}

// The fog colour over the stencil-marked pixels of the rectangle.
void fog_quad(IDirect3DDevice9Ex* device, const RECT& r, std::uint32_t colour)
{
  // Only the states set here are local: the stencil reference of 1, the enabled stencil test and
  // the alpha blending come from the caller's scope.
  state_scope_t states;
  states.render(D3DRS_STENCILFUNC, D3DCMP_EQUAL);
  states.render(D3DRS_STENCILPASS, D3DSTENCILOP_KEEP);
  states.render(D3DRS_ALPHATESTENABLE, FALSE);
  states.render(D3DRS_ZENABLE, FALSE);
  states.render(D3DRS_ZWRITEENABLE, FALSE);
  states.render(D3DRS_CULLMODE, D3DCULL_NONE);
  states.render(D3DRS_SPECULARENABLE, FALSE);
  states.render(D3DRS_LIGHTING, FALSE);
  states.render(D3DRS_FOGENABLE, FALSE);
  // GetTexture adds a reference, which is released once the texture has been set again.
  IDirect3DBaseTexture9* texture = nullptr;
  device->GetTexture(0, &texture);
  const std::uint32_t program = device->GetShaderProgram();
  std::uint32_t fvf = 0;
  device->GetFVF(&fvf);
  device->SetTexture(0, nullptr);
  device->SetShaderProgram(0);
  device->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE);
  // Direct3D 9 puts pixel centres at whole coordinates, so the half-pixel shift makes a rectangle
  // from 10 to 21 cover exactly the pixels 10 to 20.
  const float left = float(r.left) - 0.5f, top = float(r.top) - 0.5f;
  const float right = float(r.right) - 0.5f, bottom = float(r.bottom) - 0.5f;
  const screen_vertex_t quad[4] = {{left, top, 0.0f, 1.0f, colour},
                                   {right, top, 0.0f, 1.0f, colour},
                                   {right, bottom, 0.0f, 1.0f, colour},
                                   {left, bottom, 0.0f, 1.0f, colour}};
  device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, quad, sizeof(screen_vertex_t));
  device->SetFVF(fvf);
  device->SetShaderProgram(program);
  device->SetTexture(0, texture);
  if (texture) texture->Release();
}

}  // namespace

std::optional<float> fog_fade_factor(bool fog_fade, const render::render_pass_t& pass, const D3DXVECTOR3& at)
{
  IDirect3DDevice9Ex* device = d3d_device();
  if (!fog_fade || !pass.fog || device == nullptr) return std::nullopt;
  if (render_state(device, D3DRS_FOGVERTEXMODE) != D3DFOG_LINEAR) return std::nullopt;
  // The device keeps these distances as float bits in a DWORD state.
  const float start = state_float(render_state(device, D3DRS_FOGSTART));
  const float end = state_float(render_state(device, D3DRS_FOGEND));
  // Written as a negation so that NaN is refused too, along with a zero divisor.
  if (!(end > start)) return std::nullopt;
  const D3DXVECTOR3 to = at - g_d3d_app->eye;
  // For fog from 100 to 300, a distance of 250 gives 0.25, 50 gives 1.25 and 400 gives -0.5; the
  // users of the factor do the clamping.
  return (end - D3DXVec3Length(&to)) / (end - start);
}

faded_alpha_scope_t::faded_alpha_scope_t(ISprite& sprite, std::optional<float> fade)
    : sprite_(sprite), saved_(sprite.color)
{
  if (!fade) return;
  const std::uint32_t a = sprite.color >> 24;
  // Alpha 200 becomes 50 at factor 0.25, stays 200 at 1.25 and becomes 0 at -0.5, so fading never
  // makes a sprite more opaque.
  const std::uint32_t faded = std::min(a, clamped_byte(long(std::floor(float(a) * *fade + 0.5f)), 255));
  sprite.color = (sprite.color & ~kAlphaMask) | (faded << 24);
}

faded_alpha_scope_t::~faded_alpha_scope_t() { sprite_.color = saved_; }

void draw_depth_aware(ISprite& sprite, std::uint32_t alpha, std::optional<float> fade,
                      const render::render_pass_t& pass)
{
  IDirect3DDevice9Ex* device = d3d_device();
  state_scope_t states;
  // The threshold is 247 for a translucent puppet and 128 for a solid one. GREATER and LESSEQUAL
  // against the same threshold split the pixels, so each passes exactly one of the two draws.
  states.render(D3DRS_ALPHAREF, alpha < 255 ? 0xF7 : 0x80);
  states.render(D3DRS_ALPHABLENDENABLE, TRUE);
  states.render(D3DRS_ALPHATESTENABLE, TRUE);
  if (!fade || device == nullptr) {
    states.render(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
    states.render(D3DRS_ZWRITEENABLE, TRUE);
    draw_parts(sprite);
    states.render(D3DRS_ALPHAFUNC, D3DCMP_LESSEQUAL);
    states.render(D3DRS_ZWRITEENABLE, FALSE);
    draw_parts(sprite);
    return;
  }
  const RECT r = parts_rect(sprite, pass.viewport ? *pass.viewport : render::view_state.viewport);
  if (r.right <= r.left || r.bottom <= r.top) return;
  // Clears only the stencil, so marks left by earlier sprites don't count and the depth buffer
  // stays as it is.
  device->Clear(1, &r, D3DCLEAR_STENCIL, 0, 1.0f, 0);
  const std::uint32_t a = sprite.color >> 24;
  // At sprite alpha 100 the threshold drops to 99, so pixels at the full sprite alpha still pass
  // GREATER and get marked.
  if (a < render_state(device, D3DRS_ALPHAREF)) states.render(D3DRS_ALPHAREF, clamped_byte(long(a) - 1, 255));
  states.render(D3DRS_STENCILENABLE, TRUE);
  states.render(D3DRS_STENCILMASK, 0xFFFFFFFFu);
  states.render(D3DRS_STENCILWRITEMASK, 0xFFFFFFFFu);
  states.render(D3DRS_STENCILFAIL, D3DSTENCILOP_KEEP);
  // A pixel hidden behind nearer geometry stays unmarked, so the fog quad won't tint what stands
  // in front.
  states.render(D3DRS_STENCILZFAIL, D3DSTENCILOP_KEEP);
  states.render(D3DRS_STENCILREF, 1);
  states.render(D3DRS_STENCILPASS, D3DSTENCILOP_REPLACE);
  states.render(D3DRS_STENCILFUNC, D3DCMP_ALWAYS);
  states.render(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
  states.render(D3DRS_ZWRITEENABLE, TRUE);
  draw_parts(sprite);
  states.render(D3DRS_STENCILPASS, D3DSTENCILOP_KEEP);
  // Skips the marked pixels, so nothing blends over the solid figure before the fog colour does.
  states.render(D3DRS_STENCILFUNC, D3DCMP_NOTEQUAL);
  states.render(D3DRS_ALPHAFUNC, D3DCMP_LESSEQUAL);
  states.render(D3DRS_ZWRITEENABLE, FALSE);
  {
    const std::uint32_t saved = sprite.color;
    const std::uint32_t faded = clamped_byte(std::lround(*fade * float(a)), a);
    sprite.color = (saved & ~kAlphaMask) | (faded << 24);
    draw_parts(sprite);
    sprite.color = saved;
  }
  const std::uint32_t fog = render_state(device, D3DRS_FOGCOLOR);
  const std::uint32_t fog_alpha = fog >> 24;
  // Factor 0.25, fog alpha 255 and puppet alpha 128 give 0.75 * 255 * 128 / 255 = 96. A factor
  // above 1 gives 0, and one below 0 can't exceed the fog colour's own alpha.
  const std::uint32_t cover =
      clamped_byte(std::lround((1.0f - *fade) * float(fog_alpha) * float(alpha) / 255.0f), fog_alpha);
  fog_quad(device, r, (fog & ~kAlphaMask) | (cover << 24));
}

}  // namespace tobiro::puppet
