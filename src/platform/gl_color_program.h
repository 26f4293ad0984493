#pragma once
// The small programs the device draws with besides its fixed-function ones
// (the window copy, the clear of several rectangles): compiled and linked
// from their two sources, with the colour output at location 0.
#include <epoxy/gl.h>

// The linked program, or 0 when GL refuses either source or the link.
GLuint linked_color_program(const char* vertex_source, const char* fragment_source);
