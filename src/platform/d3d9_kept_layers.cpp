// The layers under the changing part of a determined frame, kept between
// presents. A character that moves every frame between a still background
// and still windows makes the layers under it draw again in the same place
// each frame; copying back what they drew costs one pass over those pixels
// instead of one per layer.
#include "platform/byte_print.h"
#include "platform/d3d9_impl.h"
#include "platform/pixel_rect.h"

namespace {

// The kept area reaches this far past the rectangles it was kept for, so
// that a thing swaying by a few pixels stays inside it.
constexpr LONG kKeptMargin = 32;
// Putting the kept layers back costs one copy over all the rectangles and a
// clear of their depth; drawing them again costs a pass of each draw in
// each rectangle. Below this many draws times rectangles, the layers cost
// no more to draw again (a backdrop under a single rectangle).
constexpr size_t kDrawsWorthKeeping = 2;
// Kept anew, the layers are drawn over one area around all the rectangles,
// and the whole frame after them: rectangles scattered over the screen
// (units idling across a battle field) would be drawn as the box around
// them all. They are kept there only where the box is mostly the
// rectangles...
constexpr int64_t kMostlyRects = 2;
// ...or else over the whole screen, once the layers have stayed still in
// this many partial presents in a row: a few dozen things drifting all over
// a still backdrop (fireflies over a title) then cost one whole redraw, and
// afterwards one copy a frame instead of the backdrop drawn again into
// every rectangle. Layers that change every few frames never pay for it.
constexpr int kStillPresentsToKeepWhole = 30;

}  // namespace

uint64_t D3DDeviceImpl::lead_print(size_t count) const
{
  uint64_t print = 0;
  for (size_t i = 0; i < count && i < deferred_count; ++i) print = chain_print(print, deferred[i].print);
  return print;
}

namespace {

bool tests_depth(const D3DDeviceImpl::DeferredOp& op)
{
  return !op.clear && !op.copy && (op.states.rs[D3DRS_ZENABLE] || op.states.rs[D3DRS_STENCILENABLE]);
}

bool clears_depth(const D3DDeviceImpl::DeferredOp& op)
{
  return op.clear && (op.clear_flags & uint32_t(D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) != 0;
}

}  // namespace

size_t D3DDeviceImpl::still_lead() const
{
  size_t lead = 0;
  const IDirect3DSurface9* depth = nullptr;
  while (lead < deferred_count && lead < shown_ops.size()) {
    const DeferredOp& op = deferred[lead];
    if (op.print != shown_ops[lead].print) break;
    // A copy whose texture (or stand-in) already holds what it would copy
    // changes nothing, so the layers under and over it may still be kept: a
    // menu's blurred backdrop taken again every frame from a still screen.
    if (op.copy) {
      if (!op.current) break;
      ++lead;
      continue;
    }
    if (!rect_empty(changed_reach(op))) break;
    // Depth and stencil under the kept layers are what their clears leave,
    // cleared again where the layers are put back, or what their draws
    // leave in one depth buffer, kept with them.
    if (tests_depth(op) || clears_depth(op)) {
      const IDirect3DSurface9* used = op.states.depth_stencil;
      if (tests_depth(op) && (!used || used->gl_renderbuffer() == 0)) break;
      if (used && depth && used != depth) break;
      if (used) depth = used;
    }
    ++lead;
  }
  return lead;
}

const IDirect3DSurface9* D3DDeviceImpl::lead_depth(size_t count) const
{
  for (size_t i = 0; i < count && i < deferred_count; ++i)
    if (tests_depth(deferred[i])) return deferred[i].states.depth_stencil;
  return nullptr;
}

void D3DDeviceImpl::copy_kept_depth(const IDirect3DSurface9* surface, const std::vector<RECT>& areas, bool keeping)
{
  KeptLayers& kept = kept_layers;
  const D3DSURFACE_DESC& desc = surface->desc();
  if (keeping && (kept.depth == 0 || kept.depth_width != desc.Width || kept.depth_height != desc.Height ||
                  kept.depth_format != desc.Format)) {
    if (kept.depth == 0) glGenRenderbuffers(1, &kept.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, kept.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, desc.Format == D3DFMT_D16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH24_STENCIL8,
                          GLsizei(desc.Width), GLsizei(desc.Height));
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    kept.depth_width = desc.Width;
    kept.depth_height = desc.Height;
    kept.depth_format = desc.Format;
  }
  const bool stencil = desc.Format != D3DFMT_D16;
  const GLenum attachment = stencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
  const GLbitfield mask = GL_DEPTH_BUFFER_BIT | (stencil ? GL_STENCIL_BUFFER_BIT : 0);
  // Depth alone, through framebuffers of no colour.
  const GLuint from = keeping ? surface->gl_renderbuffer() : kept.depth;
  const GLuint to = keeping ? kept.depth : surface->gl_renderbuffer();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, read_fbo);
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
  glFramebufferRenderbuffer(GL_READ_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
  glFramebufferRenderbuffer(GL_READ_FRAMEBUFFER, attachment, GL_RENDERBUFFER, from);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, draw_fbo);
  glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
  glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
  glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, attachment, GL_RENDERBUFFER, to);
  // A blit bypasses the fragment tests but for the scissor.
  glDisable(GL_SCISSOR_TEST);
  for (const RECT& r : areas)
    glBlitFramebuffer(r.left, r.top, r.right, r.bottom, r.left, r.top, r.right, r.bottom, mask, GL_NEAREST);
  glFramebufferRenderbuffer(GL_READ_FRAMEBUFFER, attachment, GL_RENDERBUFFER, 0);
  glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, attachment, GL_RENDERBUFFER, 0);
  fbo_dirty = gl_dirty = true;
}

void D3DDeviceImpl::forget_kept_layers()
{
  kept_layers.count = 0;
  kept_layers.depth_of = nullptr;
  kept_layers.still_presents.clear();
}

void D3DDeviceImpl::put_back_kept_layers(const std::vector<RECT>& rects)
{
  IDirect3DSurface9* const target = render_target;
  render_target = back_buffer;
  fbo_dirty = true;
  bind_framebuffer();
  const D3DImageStore& picture = *back_buffer->store();
  if (rect_clear.copy(rects, int(picture.width), int(picture.height), kept_layers.store.gl_tex, 15)) {
    gl_dirty = true;
    bound_program = 0;
  } else {
    for (const RECT& r : rects) blit(kept_layers.store, r, picture, r, GL_NEAREST);
  }
  render_target = target;
  fbo_dirty = true;
  if (kept_layers.depth_of) return copy_kept_depth(kept_layers.depth_of, rects, false);
  // Only clears leave depth or stencil under these kept layers.
  render_target = back_buffer;
  const RECT whole{0, 0, LONG(pp.BackBufferWidth), LONG(pp.BackBufferHeight)};
  const DrawStates live_states = *this;
  for (size_t i = 0; i < kept_layers.count; ++i) {
    DeferredOp& op = deferred[i];
    const uint32_t flags = op.clear_flags & uint32_t(D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL);
    if (!op.clear || flags == 0) continue;
    take_states(op.states);
    const RECT area = op.clear_whole ? whole : op.clear_area;
    cleared_rects.clear();
    for (const RECT& r : rects)
      if (rects_meet(area, r)) cleared_rects.push_back(rect_meet(area, r));
    clear_rects(flags, op.clear_color, op.clear_z, op.clear_stencil, cleared_rects);
  }
  take_states(live_states);
  render_target = target;
  fbo_dirty = true;
}

size_t D3DDeviceImpl::redraw_from_kept_layers(std::vector<RECT>& rects)
{
  const size_t lead = still_lead();
  KeptLayers& kept = kept_layers;
  // What was kept stands for its ops only while each frame since drew them
  // alike, sampling no texel that changed.
  if (kept.count > 0 && (kept.count > lead || lead_print(kept.count) != kept.print)) forget_kept_layers();
  // Each leading op's partial presents in a row in which it stayed still,
  // counted no further than settling needs: a title left for months would
  // otherwise run the count past its type.
  std::vector<int>& still = kept.still_presents;
  if (still.size() < lead) still.resize(lead, 0);
  for (size_t i = 0; i < still.size(); ++i) still[i] = i < lead ? std::min(still[i] + 1, kStillPresentsToKeepWhole) : 0;
  size_t settled = 0;
  while (settled < lead && still[settled] >= kStillPresentsToKeepWhole) ++settled;
  const auto worth_keeping = [&](size_t count) {
    size_t draws = 0;
    for (size_t i = 0; i < count; ++i) draws += deferred[i].clear || deferred[i].copy ? 0 : 1;
    return draws * rects.size() >= kDrawsWorthKeeping;
  };
  if (!worth_keeping(lead)) return 0;
  const D3DImageStore& picture = *back_buffer->store();
  // More ops than were kept may stay still now; they are kept anew once
  // they have settled, so that one still for a frame now and then (a cursor
  // between two blinks) does not throw away what was kept for the others.
  if (kept.count > 0 && settled <= kept.count &&
      std::all_of(rects.begin(), rects.end(), [&](const RECT& r) { return rect_covers(kept.area, r); })) {
    put_back_kept_layers(rects);
    // The draws after the kept layers sample the stand-ins their copies
    // name, as when the layers are drawn.
    for (size_t i = 0; i < kept.count; ++i)
      if (deferred[i].copy) pass_copy(deferred[i]);
    return kept.count;
  }
  // The ops below the changing ones are drawn over the rectangles and a
  // margin, and kept; the rest are then drawn over all of that, so that the
  // margin shows the whole frame again, as it did.
  RECT area{0, 0, 0, 0};
  int64_t rects_area = 0;
  for (const RECT& r : rects) {
    area = rect_join(area, r);
    rects_area += rect_area(r);
  }
  const RECT whole{0, 0, LONG(picture.width), LONG(picture.height)};
  size_t keep = lead;
  if (rect_area(area) <= kMostlyRects * rects_area) {
    area = rect_meet(
        RECT{area.left - kKeptMargin, area.top - kKeptMargin, area.right + kKeptMargin, area.bottom + kKeptMargin},
        whole);
  } else if (settled > 0 && worth_keeping(settled)) {
    area = whole;
    keep = settled;
  } else {
    return 0;
  }
  if (kept.store.width != picture.width || kept.store.height != picture.height || kept.store.format != picture.format) {
    release_kept_layers();
    kept.store.format = picture.format;
    kept.store.width = picture.width;
    kept.store.height = picture.height;
    if (!make_own_texture(kept.store, false)) {
      kept.store.width = kept.store.height = 0;
      return 0;
    }
  }
  const std::vector<RECT> around(1, area);
  replay_deferred(0, keep, &around);
  blit(picture, area, kept.store, area, GL_NEAREST);
  kept.depth_of = lead_depth(keep);
  if (kept.depth_of) copy_kept_depth(kept.depth_of, around, true);
  kept.count = keep;
  kept.print = lead_print(keep);
  kept.area = area;
  rects.assign(1, area);
  return keep;
}

void D3DDeviceImpl::release_kept_layers()
{
  if (kept_layers.store.gl_tex != 0) glDeleteTextures(1, &kept_layers.store.gl_tex);
  kept_layers.store.gl_tex = 0;
  if (kept_layers.depth != 0) glDeleteRenderbuffers(1, &kept_layers.depth);
  kept_layers.depth = 0;
  kept_layers.depth_width = kept_layers.depth_height = 0;
  kept_layers.store.width = kept_layers.store.height = 0;
  forget_kept_layers();
}
