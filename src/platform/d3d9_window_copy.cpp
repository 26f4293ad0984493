// Putting the back buffer on the window at a present. A software rasteriser
// pays for every pixel it copies, so where the window's own back buffer
// still holds a recent picture only the places changed since are copied.
// Where drawing the picture gives the very pixels a blit gives, the places
// are drawn as textured quads rather than blitted one by one: such a
// rasteriser makes each blit a pass of its own, whose set-up costs far more
// than the few pixels of a firefly.
#include <cmath>

#include "platform/d3d9_impl.h"
#include "platform/gl_window.h"
#include "platform/pixel_rect.h"
#include "platform/pointer.h"

void D3DDeviceImpl::copy_to_window(const back_buffer_change& change, int width, int height, bool whole)
{
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // The back buffer keeps its aspect in a window of any shape: scaled to
  // fit, centred, with black bars.
  const GLint buffer_w = GLint(pp.BackBufferWidth), buffer_h = GLint(pp.BackBufferHeight);
  const letterbox_t box = ComputeLetterbox(width, height, buffer_w, buffer_h);
  const GLint left = box.left, top = height - box.top;
  const bool same_size = box.width == buffer_w && box.height == buffer_h;
  const WindowCopyShape shape{width,
                              height,
                              buffer_w,
                              buffer_h,
                              left,
                              top,
                              left + box.width,
                              top - box.height,
                              same_size ? GLenum(GL_NEAREST) : GLenum(GL_LINEAR)};
  const D3DImageStore& store = *back_buffer->store();
  const bool drawable = store.gpu() && store.gl_target == GL_TEXTURE_2D;
  std::vector<RECT> places;
  bool in_pieces = !whole && recent_changes.since(change, window->BackBufferAge(), places);
  // Found out once for each shape of the window; the check leaves noise in
  // the window, which the whole copy then covers.
  if (in_pieces && drawable && !window_copy.compared(shape)) {
    window_copy.compare_with_blit(shape);
    in_pieces = false;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, read_fbo);
  attach_color(GL_READ_FRAMEBUFFER, back_buffer->store());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  const RECT picture{0, 0, buffer_w, buffer_h};
  window_places.clear();
  if (in_pieces) {
    // Scaled, a piece copied on its own would be filtered from its own
    // edges. The whole picture is copied as always, each time only inside
    // the window pixels whose filter reaches a changed place: every pixel
    // written is the one a whole copy writes, and the rasteriser fills no
    // other.
    const double kx = double(buffer_w) / box.width, ky = double(buffer_h) / box.height;
    std::vector<RECT> scissors;
    for (const RECT& place : places) {
      const RECT r = rect_meet(place, picture);
      if (rect_empty(r)) continue;
      // A window pixel blends the two texels around its centre on each axis.
      const RECT reach =
          same_size ? r
                    : rect_meet(RECT{LONG(std::floor((r.left - 1) / kx)) - 1, LONG(std::floor((r.top - 1) / ky)) - 1,
                                     LONG(std::ceil((r.right + 1) / kx)) + 1, LONG(std::ceil((r.bottom + 1) / ky)) + 1},
                                RECT{0, 0, box.width, box.height});
      if (rect_empty(reach)) continue;
      scissors.push_back(RECT{left + reach.left, top - reach.bottom, left + reach.right, top - reach.top});
    }
    window_places = scissors;
    if (scissors.empty() || (window_copy.draws_as_blits(shape) && window_copy.draw(store.gl_tex, shape, scissors))) {
      recent_changes.add(change);
      return;
    }
    glEnable(GL_SCISSOR_TEST);
    for (const RECT& s : scissors) {
      glScissor(s.left, s.top, s.right - s.left, s.bottom - s.top);
      glBlitFramebuffer(0, 0, buffer_w, buffer_h, left, top, left + box.width, top - box.height, GL_COLOR_BUFFER_BIT,
                        shape.filter);
    }
    glDisable(GL_SCISSOR_TEST);
  } else {
    // Bars only where the picture leaves room, and filtering only where it
    // is scaled: a software rasteriser pays for both on every pixel.
    if (box.width != width || box.height != height) {
      glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT);
    }
    glBlitFramebuffer(0, 0, buffer_w, buffer_h, left, top, left + box.width, top - box.height, GL_COLOR_BUFFER_BIT,
                      shape.filter);
    window_places.push_back(RECT{0, 0, width, height});
  }
  recent_changes.add(whole ? back_buffer_change{} : change);
}
