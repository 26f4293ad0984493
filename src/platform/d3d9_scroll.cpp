// A frame whose changes are things moved along by whole pixels over a
// picture of one colour (text rolling up the screen) needs none of them
// drawn again: the back buffer's pixels, moved along by a copy, are what
// drawing them at their new places gives. Only what the copy cannot bring
// (the strip it uncovers, anything else that changed or stays put over the
// moving part) is drawn.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/d3d9_impl.h"
#include "platform/pixel_rect.h"

namespace {

// Below this many pixels the moved part costs no more to draw again.
constexpr int64_t kLeastScrolledPixels = 64 * 64;

float position_at(const std::vector<uint8_t>& vertices, size_t vertex, size_t stride, int axis)
{
  float v;
  std::memcpy(&v, vertices.data() + vertex * stride + size_t(axis) * sizeof v, sizeof v);
  return v;
}

// Whether the op is a plain draw of the fixed pipeline in screen pixels.
bool plain_screen_draw(const D3DDeviceImpl::DeferredOp& op)
{
  return !op.clear && !op.copy && !op.program && op.mode == GL_TRIANGLES &&
         (op.fvf & D3DFVF_POSITION_MASK) == D3DFVF_XYZRHW && op.stride >= 16 && op.slots.size() <= 1 &&
         !tests_depth_or_stencil(op.states);
}

// Whether each pixel of the draw takes one colour that does not depend on
// where on the screen the draw lies: its vertices alike but for their
// places and texture coordinates, and a texture, if any, taken texel for
// pixel at texel centres, unfiltered. Interpolating anything else comes
// out a shade apart here and there once the draw is moved along.
bool draws_alike_anywhere(const D3DDeviceImpl::DeferredOp& op)
{
  FvfLayout layout;
  if (!fvf_layout(op.fvf, &layout)) return false;
  const DrawStates& s = op.states;
  for (size_t stage = 1; stage < s.textures.size(); ++stage)
    if (s.textures[stage]) return false;
  const IDirect3DBaseTexture9* texture = s.textures[0];
  const size_t stride = op.stride, count = op.vertices.size() / stride;
  const int coords = texture ? layout.tex[0] : -1;
  for (size_t v = 1; v < count; ++v)
    for (size_t at = 8; at < stride; ++at) {
      const bool coord = coords >= 0 && at >= size_t(coords) && at < size_t(coords) + 8;
      if (!coord && op.vertices[v * stride + at] != op.vertices[at]) return false;
    }
  if (!texture) return true;
  if (texture->GetType() != D3DRTYPE_TEXTURE || coords < 0 || layout.tex_comps[0] < 2 ||
      s.tss[0][D3DTSS_TEXCOORDINDEX] != 0 || s.tss[0][D3DTSS_TEXTURETRANSFORMFLAGS] != 0 ||
      s.ss[0][D3DSAMP_MINFILTER] != D3DTEXF_POINT || s.ss[0][D3DSAMP_MAGFILTER] != D3DTEXF_POINT ||
      s.ss[0][D3DSAMP_MIPFILTER] > D3DTEXF_POINT)
    return false;
  const D3DSURFACE_DESC& size = texture->level_desc(0);
  const float w = float(size.Width), h = float(size.Height);
  constexpr float kNear = 1.0e-3f;
  float first[2];
  for (size_t v = 0; v < count; ++v)
    for (int axis = 0; axis < 2; ++axis) {
      const float texels = axis == 0 ? w : h;
      const float place = position_at(op.vertices, v, stride, axis);
      float coord;
      std::memcpy(&coord, op.vertices.data() + v * stride + size_t(coords + 4 * axis), sizeof coord);
      // A texel for a pixel, a texel's edge where a pixel's is: half a
      // pixel before its centre.
      const float offset = coord * texels - place, centred = offset - 0.5f;
      if (v == 0) first[axis] = offset;
      if (!(std::fabs(offset - first[axis]) < kNear) || !(std::fabs(centred - std::round(centred)) < kNear))
        return false;
    }
  return true;
}

// The whole-pixel step (dx, dy) by which every vertex of `now` lies from
// its place in `old`, everything else of the two draws alike; none when
// they differ otherwise or do not move.
bool moved_by(const D3DDeviceImpl::ShownOp& old, const D3DDeviceImpl::DeferredOp& now, LONG& dx, LONG& dy)
{
  if (!plain_screen_draw(now) || !old.plain || old.states_print == 0 || old.states_print != now.states_print ||
      old.fvf != now.fvf || old.stride != now.stride || old.mode != now.mode || old.indices != now.indices ||
      old.vertices.size() != now.vertices.size() || now.vertices.empty())
    return false;
  const size_t stride = now.stride, count = now.vertices.size() / stride;
  const float step_x = position_at(now.vertices, 0, stride, 0) - position_at(old.vertices, 0, stride, 0);
  const float step_y = position_at(now.vertices, 0, stride, 1) - position_at(old.vertices, 0, stride, 1);
  if (!(std::fabs(step_x) < 1.0e6f && std::fabs(step_y) < 1.0e6f) || step_x != std::round(step_x) ||
      step_y != std::round(step_y) || (step_x == 0.0f && step_y == 0.0f))
    return false;
  for (size_t v = 0; v < count; ++v) {
    const size_t at = v * stride;
    if (position_at(now.vertices, v, stride, 0) != position_at(old.vertices, v, stride, 0) + step_x ||
        position_at(now.vertices, v, stride, 1) != position_at(old.vertices, v, stride, 1) + step_y ||
        std::memcmp(now.vertices.data() + at + 8, old.vertices.data() + at + 8, stride - 8) != 0)
      return false;
  }
  if (!draws_alike_anywhere(now)) return false;
  dx = LONG(step_x);
  dy = LONG(step_y);
  return true;
}

// The pixels a draw may reach at most: its viewport, and its scissor.
RECT clip_of(const DrawStates& s, const RECT& whole)
{
  RECT clip = rect_meet(whole, RECT{LONG(s.viewport.X), LONG(s.viewport.Y), LONG(s.viewport.X + s.viewport.Width),
                                    LONG(s.viewport.Y + s.viewport.Height)});
  if (s.rs[D3DRS_SCISSORTESTENABLE]) clip = rect_meet(clip, s.scissor);
  return clip;
}

// Of a draw of one colour over a rectangle of whole pixels (a fill of the
// screen or of a panel), the pixels it covers, a pixel in from each edge
// so that how the rasteriser takes an edge does not matter; false for any
// other draw.
bool flat_fill(const D3DDeviceImpl::DeferredOp& op, const RECT& whole, RECT& covered)
{
  if (!plain_screen_draw(op) || op.states.rs[D3DRS_FOGENABLE]) return false;
  for (const IDirect3DBaseTexture9* texture : op.states.textures)
    if (texture) return false;
  FvfLayout layout;
  if (!fvf_layout(op.fvf, &layout) || op.vertices.size() != 4 * size_t(op.stride) || op.indices.size() != 6)
    return false;
  const size_t stride = op.stride;
  for (int v = 1; v < 4 && layout.diffuse >= 0; ++v)
    if (std::memcmp(op.vertices.data() + size_t(layout.diffuse),
                    op.vertices.data() + v * stride + size_t(layout.diffuse), 4) != 0)
      return false;
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (size_t v = 0; v < 4; ++v) {
    const float x = position_at(op.vertices, v, stride, 0), y = position_at(op.vertices, v, stride, 1);
    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  }
  if (!(x1 - x0 < 1.0e6f && y1 - y0 < 1.0e6f)) return false;
  // The four corners, each once, and two triangles that share the diagonal.
  int corners = 0;
  for (size_t v = 0; v < 4; ++v) {
    const float x = position_at(op.vertices, v, stride, 0), y = position_at(op.vertices, v, stride, 1);
    if ((x != x0 && x != x1) || (y != y0 && y != y1)) return false;
    corners |= 1 << ((x == x1 ? 1 : 0) + (y == y1 ? 2 : 0));
  }
  if (corners != 0xF || x0 == x1 || y0 == y1) return false;
  const uint32_t* first = op.indices.data();
  const uint32_t* second = first + 3;
  const auto distinct = [](const uint32_t* t) { return t[0] != t[1] && t[1] != t[2] && t[0] != t[2]; };
  if (!distinct(first) || !distinct(second)) return false;
  for (const uint32_t i : op.indices)
    if (i >= 4) return false;
  std::vector<uint32_t> diagonal;
  for (int k = 0; k < 3; ++k)
    if (std::find(second, second + 3, first[k]) != second + 3) diagonal.push_back(first[k]);
  if (diagonal.size() != 2 || diagonal[0] >= 4 || diagonal[1] >= 4) return false;
  const float ax = position_at(op.vertices, diagonal[0], stride, 0),
              ay = position_at(op.vertices, diagonal[0], stride, 1);
  const float bx = position_at(op.vertices, diagonal[1], stride, 0),
              by = position_at(op.vertices, diagonal[1], stride, 1);
  if (ax == bx || ay == by) return false;
  const auto inside = [](float edge) { return LONG(std::clamp(std::ceil(edge), -1.0e9f, 1.0e9f)); };
  covered = rect_meet(clip_of(op.states, whole), RECT{inside(x0) + 1, inside(y0) + 1, inside(x1) - 1, inside(y1) - 1});
  return true;
}

// Whether the draw leaves each pixel it covers as its own colour alone,
// whatever lay there.
bool opaque(const D3DDeviceImpl::DeferredOp& op)
{
  const auto& rs = op.states.rs;
  if (rs[D3DRS_COLORWRITEENABLE] != 0xF || rs[D3DRS_ALPHATESTENABLE]) return false;
  if (!rs[D3DRS_ALPHABLENDENABLE]) return true;
  if (rs[D3DRS_BLENDOP] != D3DBLENDOP_ADD || rs[D3DRS_SEPARATEALPHABLENDENABLE]) return false;
  if (rs[D3DRS_SRCBLEND] == D3DBLEND_ONE && rs[D3DRS_DESTBLEND] == D3DBLEND_ZERO) return true;
  if (rs[D3DRS_SRCBLEND] != D3DBLEND_SRCALPHA || rs[D3DRS_DESTBLEND] != D3DBLEND_INVSRCALPHA) return false;
  FvfLayout layout;
  if (!fvf_layout(op.fvf, &layout)) return false;
  if (layout.diffuse < 0) return true;  // white
  uint32_t colour;
  std::memcpy(&colour, op.vertices.data() + size_t(layout.diffuse), sizeof colour);
  return colour >> 24 == 0xFF;
}

RECT moved(const RECT& r, LONG dx, LONG dy) { return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

}  // namespace

bool D3DDeviceImpl::find_scroll(const OpMatch& match, ScrollPlan& plan) const
{
  const size_t now = deferred_count, shown = shown_ops.size();
  if (!shown_ops_valid) return false;
  for (size_t i = 0; i < now; ++i)
    if (deferred[i].copy) return false;
  const RECT whole{0, 0, LONG(pp.BackBufferWidth), LONG(pp.BackBufferHeight)};
  plan.moved.assign(now, false);
  plan.old_moved.assign(shown, false);
  plan.first = SIZE_MAX;
  // Each op's step, and the pixels the ops of each step cover: the step
  // of the most is taken, and the others count as changes.
  struct Step {
    LONG dx, dy;
    int64_t pixels;
  };
  std::vector<Step> steps;
  std::vector<size_t> step_of(now, SIZE_MAX);
  for (size_t i = 0; i < now; ++i) {
    const size_t partner = match.partner[i];
    LONG dx = 0, dy = 0;
    if (match.twin[i] != OpMatch::kNone || partner == OpMatch::kNone ||
        !moved_by(shown_ops[partner], deferred[i], dx, dy))
      continue;
    size_t k = 0;
    while (k < steps.size() && (steps[k].dx != dx || steps[k].dy != dy)) ++k;
    if (k == steps.size()) steps.push_back({dx, dy, 0});
    steps[k].pixels += rect_area(deferred[i].shows);
    step_of[i] = k;
  }
  size_t taken = 0;
  for (size_t k = 1; k < steps.size(); ++k)
    if (steps[k].pixels > steps[taken].pixels) taken = k;
  if (steps.empty() || steps[taken].pixels < kLeastScrolledPixels) return false;
  plan.dx = steps[taken].dx;
  plan.dy = steps[taken].dy;
  RECT clip = whole;
  for (size_t i = 0; i < now; ++i) {
    if (step_of[i] != taken) continue;
    plan.first = std::min(plan.first, i);
    plan.moved[i] = true;
    plan.old_moved[match.partner[i]] = true;
    clip = rect_meet(clip, clip_of(deferred[i].states, whole));
  }
  // Under the first moved op: the same ops as in the shown frame, leaving
  // one colour over the area, in both frames.
  RECT area{0, 0, 0, 0};
  for (size_t i = 0; i < plan.first; ++i) {
    const DeferredOp& op = deferred[i];
    if (i >= shown || match.twin[i] != i) return false;
    if (op.clear) {
      if (op.clear_flags & D3DCLEAR_TARGET) area = op.bounds;
      continue;
    }
    RECT covered;
    if (flat_fill(op, whole, covered)) {
      if (opaque(op) || rect_empty(area))
        area = covered;
      else if (!rect_covers(covered, area))
        area = rect_meet(area, covered);
      continue;
    }
    if (rects_meet(op.bounds, area)) return false;
  }
  plan.area = rect_meet(area, clip);
  plan.shifted = rect_meet(plan.area, moved(plan.area, plan.dx, plan.dy));
  plan.moving.clear();
  for (size_t i = plan.first; i < now; ++i)
    if (plan.moved[i])
      plan.moving.push_back(rect_meet(rect_join(deferred[i].shows, shown_ops[match.partner[i]].shows), plan.shifted));
  make_rects_disjoint(plan.moving);
  return rect_area(plan.shifted) >= kLeastScrolledPixels;
}

void D3DDeviceImpl::add_scroll_damage(const OpMatch& match, const ScrollPlan& plan, std::vector<RECT>& changed) const
{
  const RECT& shifted = plan.shifted;
  const auto outside_shifted = [&](const RECT& r) {
    std::vector<RECT> pieces;
    rect_minus(r, shifted, pieces);
    changed.insert(changed.end(), pieces.begin(), pieces.end());
  };
  // The strip the moved pixels leave.
  outside_shifted(plan.area);
  for (size_t i = 0; i < deferred_count; ++i) {
    const DeferredOp& op = deferred[i];
    if (plan.moved[i]) {
      // Within the moved part the copy brings the moved ops; outside it
      // they are drawn where they were and where they are.
      outside_shifted(op.shows);
      outside_shifted(shown_ops[match.partner[i]].shows);
      changed.push_back(changed_reach(op));
    } else if (i >= plan.first) {
      // Whatever else shows over the moved part is drawn there again.
      changed.push_back(rect_meet(op.shows, shifted));
    }
  }
  // Whatever else the shown frame showed there was moved along with it.
  for (size_t o = plan.first; o < shown_ops.size(); ++o)
    if (!plan.old_moved[o]) changed.push_back(rect_meet(moved(shown_ops[o].shows, plan.dx, plan.dy), shifted));
}

bool D3DDeviceImpl::shift_scrolled_pixels(const ScrollPlan& plan)
{
  const D3DImageStore& picture = *back_buffer->store();
  if (scroll_store.width != picture.width || scroll_store.height != picture.height ||
      scroll_store.format != picture.format || scroll_store.gl_tex == 0) {
    release_scroll_store();
    scroll_store.format = picture.format;
    scroll_store.width = picture.width;
    scroll_store.height = picture.height;
    if (!make_own_texture(scroll_store, false)) {
      scroll_store.width = scroll_store.height = 0;
      return false;
    }
  }
  // A copy within one texture may not overlap itself: the moved pixels go
  // by way of a texture of the device's own, all of them before any lands.
  // Pixels of one format go by a copy of images, which a software
  // rasteriser makes a copy of memory, where a blit is a pass of drawing.
  const bool images = copies_images;
  for (const bool landing : {false, true})
    for (const RECT& to : plan.moving) {
      const RECT from = moved(to, -plan.dx, -plan.dy);
      const GLsizei w = GLsizei(to.right - to.left), h = GLsizei(to.bottom - to.top);
      if (images && !landing)
        glCopyImageSubData(picture.gl_tex, picture.gl_target, picture.level, from.left, from.top, 0,
                           scroll_store.gl_tex, GL_TEXTURE_2D, 0, from.left, from.top, 0, w, h, 1);
      else if (images)
        glCopyImageSubData(scroll_store.gl_tex, GL_TEXTURE_2D, 0, from.left, from.top, 0, picture.gl_tex,
                           picture.gl_target, picture.level, to.left, to.top, 0, w, h, 1);
      else if (!landing)
        blit(picture, from, scroll_store, from, GL_NEAREST);
      else
        blit(scroll_store, from, picture, to, GL_NEAREST);
    }
  return true;
}

void D3DDeviceImpl::release_scroll_store()
{
  if (scroll_store.gl_tex != 0) glDeleteTextures(1, &scroll_store.gl_tex);
  scroll_store.gl_tex = 0;
  scroll_store.width = scroll_store.height = 0;
}
