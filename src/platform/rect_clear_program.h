#pragma once
// A clear of several rectangles of the bound framebuffer as one draw of a
// quad over each, or a copy into them of a picture of its size. A software
// rasteriser turns every clear cut by a scissor into a quad drawn with all
// of its state saved and put back, and makes the next draw set all of its
// own again; a redrawn frame clears each of its rectangles. A blit between
// textures waits for every draw into them to finish first, where a draw that
// samples the picture waits for nothing.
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
  // Writes the colour of `picture` (a 2D texture of the framebuffer's size,
  // its pixels where the framebuffer's are) inside each of `rects`, pixel
  // for pixel, and nothing else. Leaves its program, vertex array, the
  // rasteriser's states and the picture on texture unit `unit` bound, as
  // `draw` does, with unit 0 the active one. False, with nothing drawn,
  // when GL gave no program for it.
  bool copy(const std::vector<RECT>& rects, int width, int height, GLuint picture, GLuint unit);
  void release();

 private:
  bool ready();
  bool copy_ready();
  void draw_corners(const std::vector<RECT>& rects, int width, int height, float depth);
  GLuint program_ = 0, copy_program_ = 0, vertex_array_ = 0, buffer_ = 0;
  GLint color_at_ = -1, picture_at_ = -1;
  bool failed_ = false, copy_failed_ = false;
  std::vector<float> corners_;
};
