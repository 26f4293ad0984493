#pragma once
// A clear of several rectangles of the bound framebuffer as one draw of a
// quad over each. A software rasteriser turns every clear cut by a scissor
// into a quad drawn with all of its state saved and put back, and makes the
// next draw set all of its own again; a redrawn frame clears each of its
// rectangles.
#include <epoxy/gl.h>

#include <vector>

#include "platform/win_types.h"

class RectClearProgram {
 public:
  // Writes `buffers` (colour, depth, stencil bits as glClear takes them)
  // inside each of `rects` (framebuffer pixels, which must not overlap) of
  // a framebuffer `width` x `height`, with the values a scissored glClear
  // gives. Leaves its program, vertex array and the rasteriser's states
  // bound: the caller sets its own again. False, with nothing drawn, when
  // GL gave no program for it.
  bool draw(const std::vector<RECT>& rects, int width, int height, GLbitfield buffers, const float color[4],
            float depth, GLint stencil);
  void release();

 private:
  bool ready();
  GLuint program_ = 0, vertex_array_ = 0, buffer_ = 0;
  GLint color_at_ = -1;
  bool failed_ = false;
  std::vector<float> corners_;
};
