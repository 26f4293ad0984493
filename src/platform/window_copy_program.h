#pragma once
// The back buffer's picture drawn onto the window as one textured quad, cut
// to a list of window rectangles. A software rasteriser makes every blit a
// pass of its own, with its threads woken and its state set up anew; the
// pieces of one present drawn as one pass cost the pixels they cover.
#include <epoxy/gl.h>

#include <vector>

#include "platform/win_types.h"

// Where the picture goes: the window's size, the picture's, and the box it
// fills, in GL window coordinates (`top` above `bottom`).
struct WindowCopyShape {
  int window_w = 0, window_h = 0, picture_w = 0, picture_h = 0;
  int left = 0, top = 0, right = 0, bottom = 0;
  GLenum filter = GL_NEAREST;
  bool operator==(const WindowCopyShape&) const = default;
};

class WindowCopyProgram {
 public:
  // Draws `texture` (a 2D texture of the picture, its rows top-down) over
  // the shape's box, only within each of `scissors` (GL window coordinates,
  // bottom-up, inside the box), or all over it when there are none: in one
  // draw when the picture is copied unscaled. The GL state it sets is
  // put back as it found it. False, with nothing drawn, when GL gave no
  // program for it.
  bool draw(GLuint texture, const WindowCopyShape& shape, const std::vector<RECT>& scissors);
  // Whether the draw was found to put every pixel where a blit of the shape
  // puts it; false until `compare_with_blit` has run for the shape.
  bool draws_as_blits(const WindowCopyShape& shape) const { return compared_ && shape == shape_ && as_blits_; }
  bool compared(const WindowCopyShape& shape) const { return compared_ && shape == shape_; }
  // Blits a picture of noise into the window's box, draws it, and compares
  // the two: a filter that weighs texels otherwise than the blit changes
  // many of the pixels. Leaves the box holding the noise.
  void compare_with_blit(const WindowCopyShape& shape);
  void release();

 private:
  bool ready();
  GLuint program_ = 0, vertex_array_ = 0, buffer_ = 0;
  GLuint linear_ = 0, nearest_ = 0;
  bool failed_ = false;
  WindowCopyShape shape_;
  bool compared_ = false, as_blits_ = false;
};
