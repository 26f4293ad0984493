/*
 * Turns title items into Direct3D quads. The animation records of an item are folded into one
 * pose, which is joined with its screen rectangle and an image to give a placement; a group is
 * then drawn from its placements, first the shadows, then images and glow. Drawing leaves the
 * items unchanged; only the advance step ages their records. The quad helpers draw under whatever
 * blend is set, so each change of blend here is followed by a return to ordinary alpha blending.
 */
#include "system_menus/title/title_item_draw.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "backends/d3d_app.h"
#include "backends/d3d_texture.h"
#include "shell/main_window.h"
#include "system_menus/title/title_balloon.h"
#include "system_menus/title/title_easing.h"
#include "system_menus/title/title_state.h"

namespace {

// Compared with the kind number read from the animation records, so the values are fixed by the
// data.
constexpr int32_t kMove = 1, kScale = 2, kRotate = 3, kColour = 4;
constexpr float kShadowShade = 0.625f;
constexpr double kTwoPi = 6.283185307179586;

// The member order must match the vertex format passed to DrawQuad: position, diffuse colour, then
// one texture coordinate pair.
struct textured_vertex {
  float x, y, z, rhw;
  D3DCOLOR colour;
  float u, v;
};
struct plain_vertex {
  float x, y, z, rhw;
  D3DCOLOR colour;
};

// A factor clamped to 0..1 as a colour channel; NaN gives 0.
uint32_t channel(float factor)
{
  // Negated because every comparison with NaN is false, so NaN also ends here.
  if (!(factor > 0.0f)) return 0;
  return static_cast<uint32_t>(std::lround(std::min(factor, 1.0f) * 255.0f));
}

D3DCOLOR colour_of(float r, float g, float b, float a)
{
  return channel(a) << 24 | channel(r) << 16 | channel(g) << 8 | channel(b);
}

// Direct3D 9 has pixel centres at whole coordinates, so the half pixel shift makes the rectangle
// cover exactly the pixels from left to right - 1. The corners run in strip order.
void draw_plain(float left, float top, float right, float bottom, D3DCOLOR colour)
{
  const plain_vertex q[4] = {{left - 0.5f, top - 0.5f, d3d_2d_depth, 1.0f, colour},
                             {right - 0.5f, top - 0.5f, d3d_2d_depth, 1.0f, colour},
                             {left - 0.5f, bottom - 0.5f, d3d_2d_depth, 1.0f, colour},
                             {right - 0.5f, bottom - 0.5f, d3d_2d_depth, 1.0f, colour}};
  D3DTexture::DrawQuad(nullptr, D3DFVF_XYZRHW | D3DFVF_DIFFUSE, q, sizeof(plain_vertex));
}

void set_blend(IDirect3DDevice9Ex* dev, uint32_t source, uint32_t destination)
{
  dev->SetRenderState(D3DRS_SRCBLEND, source);
  dev->SetRenderState(D3DRS_DESTBLEND, destination);
}

// The two strips below and right of the destination, multiplied into the
// picture under the blend the caller set.
void draw_shadow(const float* d, const title_pose& pose, double s)
{
  // Six pixels at scale 1, cut to whole pixels: scale 0.5 gives 3, and below one sixth there is no
  // shadow.
  const int32_t width = static_cast<int32_t>(6.0 * s);
  if (width <= 0) return;
  const D3DCOLOR colour = colour_of(kShadowShade * pose.colour[0], kShadowShade * pose.colour[1],
                                    kShadowShade * pose.colour[2], pose.colour[3]);
  // The strips meet but do not overlap, since a pixel multiplied twice would be darker. For 100,50
  // to 300,90 at scale 1 they cover 300..306 by 56..90 and 106..306 by 90..96.
  draw_plain(d[2], d[1] + width, d[2] + width, d[3], colour);
  draw_plain(d[0] + width, d[3], d[2] + width, d[3] + width, colour);
}

void draw_image(const D3DTexture& image, const RECT& source, const float* d, const title_pose& pose, D3DCOLOR colour)
{
  // Factors from image pixels to texture coordinates. An image 800 wide kept as 400 in a texture
  // of 512 maps pixel 800 to 800 * 0.5 / 512 = 0.78125. A zero size gives 0 instead of a division
  // by zero.
  const float kx = image.image_width && image.width
                       ? float(image.content_width) / float(image.image_width) / float(image.width)
                       : 0.0f;
  const float ky = image.image_height && image.height
                       ? float(image.content_height) / float(image.image_height) / float(image.height)
                       : 0.0f;
  const float u0 = source.left * kx, u1 = source.right * kx, v0 = source.top * ky, v1 = source.bottom * ky;
  textured_vertex q[4] = {{d[0], d[1], d3d_2d_depth, 1.0f, colour, u0, v0},
                          {d[2], d[1], d3d_2d_depth, 1.0f, colour, u1, v0},
                          {d[0], d[3], d3d_2d_depth, 1.0f, colour, u0, v1},
                          {d[2], d[3], d3d_2d_depth, 1.0f, colour, u1, v1}};
  // An unscaled, unturned pose keeps the destination corners exactly, without rounding from the
  // detour over the centre.
  if (pose.scale[0] == 1.0f && pose.scale[1] == 1.0f && pose.turns == 0.0f) {
    for (textured_vertex& v : q) v.x -= 0.5f, v.y -= 0.5f;
  } else {
    // The centre already holds the half pixel shift, so the corners computed from it must not be
    // shifted again.
    const float cx = (d[0] + d[2]) / 2.0f - 0.5f, cy = (d[1] + d[3]) / 2.0f - 0.5f;
    const float hx = (d[2] - d[0]) / 2.0f * pose.scale[0], hy = (d[3] - d[1]) / 2.0f * pose.scale[1];
    // One turn is a full circle; as y grows downwards, 0.25 turns the image 90 degrees clockwise.
    const double angle = pose.turns * kTwoPi;
    const float c = static_cast<float>(std::cos(angle)), sn = static_cast<float>(std::sin(angle));
    const float corners[4][2] = {{-hx, -hy}, {hx, -hy}, {-hx, hy}, {hx, hy}};
    for (int k = 0; k < 4; ++k) {
      q[k].x = corners[k][0] * c - corners[k][1] * sn + cx;
      q[k].y = corners[k][0] * sn + corners[k][1] * c + cy;
    }
  }
  D3DTexture::DrawQuad(const_cast<D3DTexture*>(&image), D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1, q,
                       sizeof(textured_vertex));
}

// Where an item shows in a state: the image drawn (that of the next lower
// state when it has none), the pose and the destination.
struct placement {
  const title_item* item;
  // May be lower than the requested state; the style effects go by this value, while the pose goes
  // by the requested one.
  int32_t drawn;
  title_pose pose;
  float d[4];
};

std::optional<placement> place(const title_item& item, int32_t state, double s)
{
  int32_t drawn = std::clamp(state, 0, 2);
  while (drawn > 0 && !item.images[drawn]) --drawn;
  if (!item.images[drawn]) return std::nullopt;
  placement p{&item, drawn, EvaluateTitleAnimations(item, state), {}};
  // The item's rectangle is already in screen pixels, while the animation offset is unscaled and
  // needs the factor here.
  p.d[0] = static_cast<float>(item.screen.left + p.pose.offset[0] * s);
  p.d[1] = static_cast<float>(item.screen.top + p.pose.offset[1] * s);
  p.d[2] = static_cast<float>(item.screen.right + p.pose.offset[0] * s);
  p.d[3] = static_cast<float>(item.screen.bottom + p.pose.offset[1] * s);
  if (s != 1.0) p.d[2] += 0.5f, p.d[3] += 0.5f;
  return p;
}

}  // namespace

// Walks the records in order. A stopped record, or one not meant for the state, is passed over;
// the first that counts sets its part of the pose and the rest of its run is skipped. A later
// separate run of the same kind overwrites it, and a part no record sets keeps its default.
title_pose EvaluateTitleAnimations(const title_item& item, int32_t state)
{
  title_pose pose;
  // Normal and hover share bit 1, selected has bit 2; a record with 3 serves all states.
  const int32_t bit = state == kTitleSelected ? 2 : 1;
  const std::vector<title_animation>& records = item.animations;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const title_animation& a = records[i];
    if (a.duration == 0.0f || !(a.states & bit)) continue;
    // Start 2, duration 4 and elapsed 3 give 0.25; before the start the result is negative and
    // becomes 0.
    const double progress = (double(a.elapsed) - a.start) / a.duration;
    double p = progress > 0.0 ? std::min(progress, 1.0) : 0.0;
    // Reversed turns go the other way round, while other kinds run from 1 back to 0.
    if (a.reverse) p = a.kind == kRotate || a.kind == 5 ? -p : 1.0 - p;
    const float e = TitleEase(a.easing, p);
    switch (a.kind) {
      case kMove:
        pose.offset[0] = a.values[0] * e;
        pose.offset[1] = a.values[1] * e;
        break;
      case kScale:
        pose.scale[0] = 1.0f + (a.values[0] - 1.0f) * e;
        pose.scale[1] = 1.0f + (a.values[1] - 1.0f) * e;
        break;
      case kRotate:
        pose.turns = a.values[0] * e;
        break;
      case kColour:
        for (int n = 0; n < 4; ++n) pose.colour[n] = 1.0f + (a.values[n] - 1.0f) * e;
        break;
      default:
        break;
    }
    while (i + 1 < records.size() && records[i + 1].kind == a.kind) ++i;
  }
  return pose;
}

void AdvanceTitleAnimations(title_item& item, double step)
{
  // Records waiting behind another of their kind age too, so one whose start equals the end of the
  // first takes over there.
  for (title_animation& a : item.animations) {
    if (a.duration == 0.0f) continue;
    a.elapsed = static_cast<float>(a.elapsed + step);
    if (a.elapsed >= a.start + a.duration) a.duration = 0.0f;
  }
}

void DrawTitleItems(std::span<const title_item* const> items, int32_t state, float glow, double hover_time)
{
  IDirect3DDevice9Ex* dev = d3d_device();
  if (dev == nullptr) return;
  const double s = main_window::game_area.scale;
  std::vector<placement> placed;
  placed.reserve(items.size());
  bool shadows = false;
  for (const title_item* item : items) {
    const std::optional<placement> p = place(*item, state, s);
    if (!p) continue;
    placed.push_back(*p);
    if (!(item->style & 1)) continue;
    // Source colour times the picture; set at the first shadow only, and nothing but shadows is
    // drawn until the blend is put back.
    if (!shadows) set_blend(dev, D3DBLEND_ZERO, D3DBLEND_SRCCOLOR);
    shadows = true;
    draw_shadow(p->d, p->pose, s);
  }
  if (shadows) set_blend(dev, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
  for (const placement& p : placed) {
    const title_item& item = *p.item;
    // Goes by the image in use, so a hovered item without a hover image stays dimmed.
    const float shade = (item.style & 4) && p.drawn == kTitleNormal ? 0.5f : 1.0f;
    // Clamped before the shade: a factor of 2 dimmed by half gives 0.5, not 1.
    const D3DCOLOR colour =
        colour_of(std::clamp(p.pose.colour[0], 0.0f, 1.0f) * shade, std::clamp(p.pose.colour[1], 0.0f, 1.0f) * shade,
                  std::clamp(p.pose.colour[2], 0.0f, 1.0f) * shade, p.pose.colour[3]);
    draw_image(*item.images[p.drawn].get(), item.source[p.drawn], p.d, p.pose, colour);
    // The glow adds blue only; at brightness 255 and a neutral pose it adds 159 of 255.
    if ((item.style & 2) && p.drawn != kTitleNormal) {
      set_blend(dev, D3DBLEND_SRCALPHA, D3DBLEND_ONE);
      draw_plain(p.d[0], p.d[1], p.d[2], p.d[3],
                 colour_of(0.0f, 0.0f, kShadowShade * p.pose.colour[2], glow / 255.0f * p.pose.colour[3]));
      set_blend(dev, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
    }
    if (p.drawn == kTitleHover) ShowTitleBalloonWhenDue(item, hover_time);
  }
}
