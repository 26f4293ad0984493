/*
 * Plays picture sweeps from a keyframe table. The constructor loads the pictures and, for four
 * picture numbers, calls layout, which fills keys, the starting trail and the two band planes.
 * Update turns the effect time into the newest position and the flash, steps the bands and then
 * shifts the history; Draw has PictureQuads turn that state into rectangles and lays them over the
 * bands. An empty keys.durations is the sign that no layout ran. The bands are owned by the
 * CCutIn, which updates, draws and deletes them itself.
 */
#include "effects/catalogue/screen_model/cut_in.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "backends/d3d_app.h"
#include "backends/d3d_texture.h"
#include "backends/state_scope.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/common/screen_fades.h"
#include "effects/effect_sounds.h"
#include "effects/effect_table.h"
#include "effects/effect_textures.h"
#include "effects/effect_view.h"
#include "effects/screen_plane.h"
#include "effects/tweens.h"
#include "effects/vertex_mgr.h"
#include "foundation/resource_paths.h"
#include "foundation/utf_text.h"

using tobiro::effects::C2DPlane;
using tobiro::effects::effect_group2_flag;
using tobiro::effects::EffectResources;
using tobiro::effects::set_effect_group2_flag;

namespace efEffect {
namespace {

constexpr int kScreenLayer = 8;
constexpr int kPlaneKind = 5;
constexpr double kEnter = 0.2666667;
constexpr double kDrift = 0.6;
// The moving part of a layout, 1.1333 s. The hold of ten trail periods adds 0.6667 s and brings
// the total to kEnd, so a change to these times has to be carried over to kEnd.
constexpr double kBandLife = kEnter + kDrift + kEnter;
constexpr int kPictureFolderKind = 17;

float virtual_screen_scale()
{
  if (g_d3d_app == nullptr || g_d3d_app->viewport.Width == 0) return 1.0f;
  // The smaller ratio keeps a 1280 x 720 frame inside the viewport both ways: 1920 x 1080 gives
  // 1.5 and 1024 x 768 gives 0.8.
  return std::min(float(g_d3d_app->viewport.Width) / 1280.0f, float(g_d3d_app->viewport.Height) / 720.0f);
}

D3DXVECTOR3 unit(const D3DXVECTOR3& v)
{
  D3DXVECTOR3 out;
  D3DXVec3Normalize(&out, &v);
  return out;
}

// Loads the picture into the list and the holder; a picture that does not
// load leaves the holder empty.
void load_picture(EffectResources& resources, texture_ref& holder, const std::string& name)
{
  // Widening char by char is enough because cut_in_picture_name produces plain ASCII.
  const std::u16string wide(name.begin(), name.end());
  const std::u16string path = make_resource_path(resource_path_kinds, kPictureFolderKind, wide.c_str());
  if (path.empty()) return;
  D3DTexture* texture = nullptr;
  D3DTexture::GetByPath(&texture, path.c_str(), 0, 0, D3DFMT_UNKNOWN, D3DPOOL_DEFAULT);
  holder = texture_ref(texture);
  if (holder) resources.textures.push_back(holder);
}

// The caller has to take charge of the result: layout keeps the bands in band[] and passes the
// streak to emit_billboard.
C2DPlane* make_plane(double lifetime, float cx, float cy, float h, float roll, uint32_t colour, const uv_rect_t& uv)
{
  BillboardParam param;
  make_billboard_param(param, D3DXVECTOR3(cx, cy, 0.0f), h, h, colour, uv, roll);
  return new C2DPlane(lifetime, param, kPlaneKind, false);
}

}  // namespace

std::string cut_in_picture_name(int n, int variant)
{
  char name[48];
  // n = 7 with variant 1 gives "effect\cutin07b", n = 10 with variant -1 gives "effect\cut010",
  // and a variant of 30 is held at 'z'.
  if (variant >= 0) {
    const char letter = char('a' + std::min(variant, 25));
    const char* format = n < 100 ? "effect\\cutin%02d%c" : n < 1000 ? "effect\\cutin%03d%c" : "effect\\cutin%04d%c";
    std::snprintf(name, sizeof name, format, n, letter);
  } else {
    std::snprintf(name, sizeof name, n < 1000 ? "effect\\cut%03d" : "effect\\cut%04d", n);
  }
  return name;
}

CCutIn::CCutIn(int n, int variant, int n2, float opacity_, const D3DXVECTOR3& position, const D3DXVECTOR2& size,
               bool mirror_, bool sound_set)
    : CEffect(kScreenLayer, 1, 1, 0.0, kRegisterAppend),
      draw_scale(virtual_screen_scale()),
      opacity(opacity_),
      mirror(mirror_)
{
  load_picture(resources, picture[0], cut_in_picture_name(n, variant));
  // An n2 of 0 means no second picture. The second picture has no variantless form: a negative
  // variant becomes 0, the letter 'a'.
  if (n2 != 0) load_picture(resources, picture[1], cut_in_picture_name(n2, std::max(variant, 0)));
  // Taken from the loaded picture and not from n2, so when the second fails to load the first gets
  // its single-picture offset.
  const bool second = bool(picture[1]);
  if (n == 10 || n == 37) {
    layout(D3DXVECTOR3(-3, -1, 0), D3DXVECTOR3(-3, -1, 0));
    if (second) {
      offset[1] = {-100, 110};
      picture_scale[1] = {1.45f, 1.45f};
      offset[0] = {200, 150};
    } else {
      offset[0] = {0, 170};
    }
  } else if (n == 20 || n == 38) {
    picture_scale[0] = {1.45f, 1.45f};
    layout(D3DXVECTOR3(-1, 0, 0), D3DXVECTOR3(-1, -4, 0));
    if (second) {
      offset[1] = {-210, 210};
      offset[0] = {210, 70};
    } else {
      offset[0] = {50, 90};
    }
  }
  // position and size count only here. A layout has already filled both histories with its own
  // start points and a size of 1.
  if (keys.durations.empty()) {
    for (int p = 0; p < 2; ++p)
      for (int k = 0; k < kTrail; ++k) {
        position_history[p][k] = position;
        size_history[p][k] = size;
      }
  }
  if (sound_set) {
    play_se(u"ef70z2", 100, 0.0);
    play_se(u"ef906", 100, 0.9);
    play_se(u"ef907", 100, 0.9);
  } else {
    play_se(u"ef720", 100, 0.0);
  }
}

CCutIn::~CCutIn()
{
  // Update nulls a band when it expires, so this deletes just those still running.
  for (C2DPlane*& plane : band) {
    delete plane;
    plane = nullptr;
  }
}

// Direction a carries the pictures through the slow drift, and b is the way picture 1 leaves and
// picture 2 comes in.
void CCutIn::layout(const D3DXVECTOR3& a, const D3DXVECTOR3& b)
{
  const D3DVIEWPORT9 view = g_d3d_app != nullptr ? g_d3d_app->viewport : D3DVIEWPORT9{0, 0, 1280, 720, 0.0f, 1.0f};
  const float diagonal = std::sqrt(float(view.Width) * float(view.Width) + float(view.Height) * float(view.Height));
  const float far = 2.0f * diagonal;
  const D3DXVECTOR3 d1 = unit(a), d2 = unit(b);
  // The lists run in parallel: step i goes from entry i to entry i + 1. The null easing marks the
  // last entry as a hold, which keeps Update from reading past the end.
  keys.durations = {kEnter, kDrift, kEnter, kTrail * trail_period};
  keys.easings = {ease_fn(ease::sqrt), ease_fn(ease::linear), ease_fn(ease::square), nullptr};
  // At 1280 x 720 the diagonal is about 1469, so far is about 2937 pixels, well outside the view.
  // The drift between the two sweeps covers only 80 pixels.
  keys.picture1 = {d1 * -far, d1 * -40.0f, d1 * 40.0f, d2 * far};
  keys.picture2 = {d2 * far, d1 * 40.0f, d1 * -40.0f, d1 * -far};
  keys.flash = {0.0f, 0.0f, 0.0f, 1.0f};
  for (int k = 0; k < kTrail; ++k) {
    position_history[0][k] = keys.picture1[0];
    position_history[1][k] = keys.picture2[0];
    size_history[0][k] = size_history[1][k] = {1.0f, 1.0f};
  }
  const float cx = float(view.X) + float(view.Width) / 2.0f, cy = float(view.Y) + float(view.Height) / 2.0f;
  const float h = 0.6f * diagonal;
  const float angle = std::atan2(d2.y, d2.x) + kPi / 2.0f;
  const struct {
    uint32_t colour;
    float width, fall_start, scroll;
    double start;
  } bands[2] = {{0xC8FFFFFFu, 2.0f, 0.25f, 1.0f, 0.0}, {0x64FFFFFFu, 1.5f, 0.5f, 1.5f, 0.1}};
  for (int i = 0; i < 2; ++i) {
    // Frees the plane of an earlier layout, so that laying out again does not leak it.
    delete band[i];
    C2DPlane* plane = make_plane(kBandLife, cx, cy, h, angle, bands[i].colour, {0.0f, 0.0f, bands[i].width, 1.0f});
    load_effect_texture(plane->texture, u"cutin");
    set_fade(*plane, bands[i].fall_start, 0.75f);
    plane->uv.callback = tween_float4_add;
    plane->uv.ease = ease_fn(ease::square);
    plane->uv.p1[1] = plane->uv.p1[3] = bands[i].scroll;
    // The second band begins 0.1 s into its own life, which keeps the two from fading and
    // scrolling in step.
    plane->time = bands[i].start;
    band[i] = plane;
  }
  // The streak lies a quarter turn from the bands. It goes to emit_billboard and is not kept in
  // band[], so Update and the destructor leave it alone.
  if (streak) {
    C2DPlane* plane = make_plane(kBandLife, cx, cy, h, angle + kPi / 2.0f, 0x80FFFFFFu, {0.1f, 0.6f, 0.4f, 1.4f});
    if (emit_billboard(plane, u"effect06") != nullptr) set_fade(*plane, 0.25f, 0.75f);
  }
}

bool CCutIn::Update(double dt)
{
  const double t = time;
  if (!keys.durations.empty()) {
    double start = 0.0;
    for (std::size_t i = 0; i < keys.durations.size(); ++i) {
      const double end = start + keys.durations[i];
      if (keys.easings[i] == nullptr) {
        // The hold lasts as long as kTrail shifts of the history take, after which the cut-in
        // ends.
        if (t >= end) return false;
        position_history[0][0] = keys.picture1[i];
        position_history[1][0] = keys.picture2[i];
        flash = keys.flash[i];
        break;
      }
      if (t < end) {
        // At t = 0.5 the drift has f = (0.5 - 0.2667) / 0.6 = 0.389, which puts picture 1 at -40 +
        // 80 * 0.389 = -8.9 along a. The flash uses f itself, so it rises evenly whatever the
        // easing.
        const float f = float((t - start) / keys.durations[i]);
        const float w = keys.easings[i](f);
        position_history[0][0] = keys.picture1[i] + (keys.picture1[i + 1] - keys.picture1[i]) * w;
        position_history[1][0] = keys.picture2[i] + (keys.picture2[i + 1] - keys.picture2[i]) * w;
        flash = keys.flash[i] + (keys.flash[i + 1] - keys.flash[i]) * f;
        break;
      }
      start = end;
    }
  } else if (t >= kEnd) {
    // Without a layout the pictures stand for as long as a layout plays.
    return false;
  }
  for (C2DPlane*& plane : band) {
    if (plane == nullptr) continue;
    plane->time += dt;
    if (plane->time >= 0.0 && !plane->Update(dt)) {
      delete plane;
      plane = nullptr;
    }
  }
  // The newest position was written above, so a shift copies this frame's place into slot 1.
  // Several shifts due in one long frame repeat it in several slots.
  for (int n = trail_.due(t, dt, trail_period, std::numeric_limits<double>::infinity()); n > 0; --n)
    for (int p = 0; p < 2; ++p)
      for (int k = kTrail - 1; k > 0; --k) {
        position_history[p][k] = position_history[p][k - 1];
        size_history[p][k] = size_history[p][k - 1];
      }
  return true;
}

std::vector<cut_in_quad> CCutIn::PictureQuads() const
{
  std::vector<cut_in_quad> quads;
  // Without picture 1 nothing is returned, even if picture 2 is loaded, and Draw then leaves out
  // the bands too.
  if (opacity == 0.0f || !picture[0]) return quads;
  const float half_w = g_d3d_app != nullptr ? float(g_d3d_app->viewport.Width) / 2.0f : 640.0f;
  const float half_h = g_d3d_app != nullptr ? float(g_d3d_app->viewport.Height) / 2.0f : 360.0f;
  const float centre_x = float(g_d3d_app != nullptr ? g_d3d_app->viewport.X : 0) + half_w;
  const float centre_y = float(g_d3d_app != nullptr ? g_d3d_app->viewport.Y : 0) + half_h;
  // The pictures stay solid while the flash climbs to 0.5 and then fade: 0.75 gives 0.5, and 1
  // gives 0, so they are gone by the hold.
  const float fade = flash < 0.5f ? 1.0f : 2.0f - 2.0f * flash;
  for (int p = 1; p >= 0; --p) {
    const D3DTexture* texture = picture[p].get();
    // A zero height would divide by zero in the aspect ratio below.
    if (texture == nullptr || texture->content_height == 0) continue;
    const float tw = float(texture->content_width), th = float(texture->content_height);
    for (int e = kTrail - 1; e >= 0; --e) {
      const D3DXVECTOR2 m = {size_history[p][e].x * picture_scale[p].x * draw_scale,
                             size_history[p][e].y * picture_scale[p].y * draw_scale};
      // At scale 1 a picture is 1024 pixels high whatever its texture's size, and the width
      // follows its aspect. The offsets scale with the picture; the keyframe positions are plain
      // pixels.
      const float hh = 512.0f * m.y, hw = 512.0f * m.x * (tw / th);
      const float x = position_history[p][e].x + offset[p].x * m.x + centre_x;
      const float y = position_history[p][e].y + offset[p].y * m.y + centre_y;
      cut_in_quad q;
      q.dest = {LONG(x - hw), LONG(y - hh), LONG(x + hw), LONG(y + hh)};
      q.src = {0, 0, mirror ? -LONG(tw) : LONG(tw), LONG(th)};
      const float f = float(kTrail - e) / float(kTrail);
      // At full opacity before the fade the newest quad has alpha 255, the first afterimage 0.9 *
      // 0.4 * 255, about 91, and the oldest 0.1 * 0.4 * 255, about 10.
      const float alpha = fade * opacity * f * (e > 0 ? 0.4f : 1.0f) * 255.0f;
      const uint32_t a = uint32_t(std::clamp(alpha, 0.0f, 255.0f));
      q.colour = (a << 24) | 0xFFFFFFu;
      const uint32_t grey = uint32_t(std::clamp(flash * 255.0f, 0.0f, 255.0f));
      q.flash_colour = flash > 0.0f ? (a << 24) | (grey << 16) | (grey << 8) | grey : 0u;
      quads.push_back(q);
    }
  }
  return quads;
}

void CCutIn::draw_band(C2DPlane& plane, float depth)
{
  IDirect3DDevice9Ex* device = d3d_device();
  if (device == nullptr) return;
  state_scope_t states;
  // The bands need wrapping: their u runs to 2.0 or 1.5, and the scroll pushes v past 1.
  states.sampler(0, D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP);
  states.sampler(0, D3DSAMP_ADDRESSV, D3DTADDRESS_WRAP);
  states.render(D3DRS_DESTBLEND, D3DBLEND_ONE);
  plane.current.position.z = depth;
  plane.Draw();
}

bool CCutIn::Draw()
{
  const std::vector<cut_in_quad> quads = PictureQuads();
  if (quads.empty() || g_d3d_app == nullptr) return true;
  // The depth of a point at the camera's target, at z = 5, is projected once and shared by the
  // bands and the pictures.
  D3DXVECTOR3 at(g_d3d_app->look_at.x, g_d3d_app->look_at.y, 5.0f), projected;
  D3DXMATRIX view_projection;
  D3DXMatrixMultiply(&view_projection, &g_d3d_app->view, &g_d3d_app->projection);
  D3DXVec3TransformCoord(&projected, &at, &view_projection);
  // d3d_2d_depth is global, so it has to be put back below or later 2D drawing would inherit this
  // depth.
  const float saved_depth = d3d_2d_depth;
  d3d_2d_depth = projected.z;
  {
    state_scope_t states;
    set_over_screen_states(states);
    for (C2DPlane* plane : band)
      if (plane != nullptr) draw_band(*plane, projected.z);
    // index runs on across both pictures, so these loops must keep the order of PictureQuads:
    // picture 2 first, ten quads to a picture.
    std::size_t index = 0;
    for (int p = 1; p >= 0; --p) {
      D3DTexture* texture = picture[p].get();
      if (texture == nullptr) continue;
      for (int e = 0; e < kTrail && index < quads.size(); ++e, ++index) {
        const cut_in_quad& q = quads[index];
        texture->DrawRect(&q.dest, &q.src, q.colour, 0.0f);
        if (q.flash_colour == 0) continue;
        // Confined to the flash pass: the next quad has to be drawn without the fourfold, additive
        // blend.
        state_scope_t flash_states;
        flash_states.stage(0, D3DTSS_COLOROP, D3DTOP_MODULATE4X);
        flash_states.render(D3DRS_DESTBLEND, D3DBLEND_ONE);
        texture->DrawRect(&q.dest, &q.src, q.flash_colour, 0.0f);
      }
    }
  }
  d3d_2d_depth = saved_depth;
  return true;
}

// Shows a single picture at full opacity. scale has an effect only for pictures without a layout,
// since a layout sets its own sizes.
void spawn_cut_in(int n, int variant, float scale, int direction, bool sound_set)
{
  // The flag goes back to what it was: a caller that raised it keeps it.
  const bool was_group2 = effect_group2_flag();
  set_effect_group2_flag(true);
  new CCutIn(n, variant, 0, 1.0f, D3DXVECTOR3(0, 0, 0), {scale, scale}, direction < 0, sound_set);
  set_effect_group2_flag(was_group2);
}

}  // namespace efEffect
