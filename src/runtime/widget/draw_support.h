#pragma once
// What every widget does when it draws: its colour under its own and the
// state's alpha, its points under the state's transform, and the quads and
// fans of pre-transformed vertices.
#include "menu_toolkit/appearance.h"
#include "runtime/draw.h"
#include "runtime/widget/traits.h"

#include <cstdint>

struct IDirect3DBaseTexture9;

namespace tobiro::widget {

// Set by the battle HUD: frames and menus made while it is on blur what
// lies behind them.
inline bool blurred_background = false;

namespace detail {

// The colour c with its alpha byte scaled by alpha x the state's alpha
// (unchanged when that product is exactly 1); false when the result's alpha
// byte is 0, which draws nothing.
bool visible_colour(uint32_t c, double alpha, const draw::draw_state_t& state, uint32_t& out);

// A point under the state's transform (none, or the shared identity,
// leaves it), rounded to whole pixels when `snap`.
D3DXVECTOR3 transformed(const draw::draw_state_t& state, float x, float y, bool snap);

// Draws a fan of coloured vertices with no texture bound; the texture and
// the vertex format are put back.
void draw_plain_fan(const menu2::SPlainVertex* vertices, int count);
// Draws a fan of textured vertices with the texture on stage 0, linear
// filtering when asked; the texture and the vertex format are put back.
void draw_textured_fan(IDirect3DBaseTexture9* texture, const menu2::STexturedVertex* vertices, int count, bool linear);

// Corners under the state: transformed, snapped when `snap`, moved by -0.5.
template <class Vertex>
void place_corners(const draw::draw_state_t& state, const D3DXVECTOR2* corners, Vertex* out, int count, bool snap,
                   uint32_t colour)
{
  for (int i = 0; i < count; ++i) {
    const D3DXVECTOR3 p = transformed(state, corners[i].x, corners[i].y, snap);
    out[i].x = p.x - 0.5f;
    out[i].y = p.y - 0.5f;
    out[i].z = 0.0f;
    out[i].rhw = 1.0f;
    out[i].color = colour;
  }
}

// The decomposed scale and translation of the state's transform, tracked
// by the widgets whose pixel size must not follow the transform.
struct transform_tracker_t {
  // True when the decomposition worked and its scale or translation moved.
  bool update(const draw::draw_state_t& state);
  D3DXVECTOR3 scale{1.0f, 1.0f, 1.0f};
  D3DXVECTOR3 translation{0.0f, 0.0f, 0.0f};
};

// Where a framed box lies in whole pixels: its rectangle under the tracked
// scale and translation, the rotation left out.
struct framed_area_t {
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
};
framed_area_t framed_area(const rect_t& r, const transform_tracker_t& transform);

}  // namespace detail
}  // namespace tobiro::widget
