/*
 * Fills or copies rectangles of the bound framebuffer by drawing two triangles over each. draw()
 * and copy() set the write masks and tests for their purpose, choose a program, then share
 * draw_corners() for the geometry and the remaining state. Programs and buffers are built at first
 * use, so a GL context must be current for every call that gets that far.
 */
#include "platform/rect_clear_program.h"

#include "platform/gl_color_program.h"

namespace {

// The depth is the quad's own, placed by the viewport as GL places the quad
// of a clear, so that the depth buffer holds the same values.
const char* const kVertexShader =
    "#version 330 core\n"
    "layout(location = 0) in vec3 a_position;\n"
    "void main() { gl_Position = vec4(a_position, 1.0); }\n";
const char* const kFragmentShader =
    "#version 330 core\n"
    "uniform vec4 u_color;\n"
    "out vec4 o_color;\n"
    "void main() { o_color = u_color; }\n";
// gl_FragCoord holds pixel centres, so 10.5 truncates to texel 10 and each pixel is fetched
// unfiltered from its own place in the picture.
const char* const kCopyShader =
    "#version 330 core\n"
    "uniform sampler2D u_picture;\n"
    "out vec4 o_color;\n"
    "void main() { o_color = texelFetch(u_picture, ivec2(gl_FragCoord.xy), 0); }\n";

}  // namespace

bool RectClearProgram::ready()
{
  // Failure is remembered as well as success, so a program that did not link is not tried again on
  // every frame; release() clears that.
  if (program_ || failed_) return program_ != 0;
  program_ = linked_color_program(kVertexShader, kFragmentShader);
  if (!program_) {
    failed_ = true;
    return false;
  }
  color_at_ = glGetUniformLocation(program_, "u_color");
  glGenVertexArrays(1, &vertex_array_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vertex_array_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
  return true;
}

bool RectClearProgram::draw(const std::vector<RECT>& rects, int width, int height, GLbitfield buffers,
                            const float color[4], float depth, GLint stencil)
{
  if (rects.empty() || width <= 0 || height <= 0 || buffers == 0) return true;
  if (!ready()) return false;
  const bool colors = (buffers & GL_COLOR_BUFFER_BIT) != 0;
  glColorMask(colors, colors, colors, colors);
  if (buffers & GL_DEPTH_BUFFER_BIT) {
    // GL writes no depth while the depth test is disabled, so it is enabled with GL_ALWAYS, which
    // lets every fragment through.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_TRUE);
  } else {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
  }
  if (buffers & GL_STENCIL_BUFFER_BIT) {
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, stencil, 0xFF);
    glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);
    glStencilMask(0xFF);
  } else {
    // With the test disabled the stencil buffer is left alone, whatever its mask.
    glDisable(GL_STENCIL_TEST);
  }
  glUseProgram(program_);
  glUniform4fv(color_at_, 1, color);
  draw_corners(rects, width, height, depth);
  return true;
}

bool RectClearProgram::copy_ready()
{
  if (copy_program_ || copy_failed_) return copy_program_ != 0;
  copy_program_ = linked_color_program(kVertexShader, kCopyShader);
  if (!copy_program_) {
    copy_failed_ = true;
    return false;
  }
  picture_at_ = glGetUniformLocation(copy_program_, "u_picture");
  return true;
}

bool RectClearProgram::copy(const std::vector<RECT>& rects, int width, int height, GLuint picture, GLuint unit)
{
  if (rects.empty() || width <= 0 || height <= 0) return true;
  // The copy also needs ready(), which makes the vertex array and buffer that draw_corners() uses.
  if (!ready() || !copy_ready()) return false;
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_STENCIL_TEST);
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_2D, picture);
  glActiveTexture(GL_TEXTURE0);
  glUseProgram(copy_program_);
  glUniform1i(picture_at_, GLint(unit));
  draw_corners(rects, width, height, 0.0f);
  return true;
}

void RectClearProgram::draw_corners(const std::vector<RECT>& rects, int width, int height, float depth)
{
  // Edges on pixel edges, so each rectangle covers just its pixels whatever
  // the rounding; the depth goes to clip space and back as a clear's does.
  const auto ndc = [](LONG v, int size) { return float(v) / float(size) * 2.0f - 1.0f; };
  // A depth of 0.25 becomes -0.5 here, and the depth range of 0 to 1 set below turns it back into
  // 0.25.
  const float z = depth * 2.0f - 1.0f;
  corners_.clear();
  for (const RECT& r : rects) {
    const float x0 = ndc(r.left, width), y0 = ndc(r.top, height), x1 = ndc(r.right, width), y1 = ndc(r.bottom, height);
    // Six corners of three floats each: two rectangles give 36 floats, drawn as 12 vertices.
    corners_.insert(corners_.end(), {x0, y0, z, x1, y0, z, x1, y1, z, x0, y0, z, x1, y1, z, x0, y1, z});
  }
  // Any of these left on by an earlier draw could blend, cut away or shift the quads.
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_CLIP_DISTANCE0);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glViewport(0, 0, width, height);
  glDepthRange(0.0, 1.0);
  glBindVertexArray(vertex_array_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(corners_.size() * sizeof(float)), corners_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(corners_.size() / 3));
}

// The class has no destructor of its own, so the GL objects are freed only here. Zeroed names and
// flags let a later draw build everything anew.
void RectClearProgram::release()
{
  if (program_) glDeleteProgram(program_);
  if (copy_program_) glDeleteProgram(copy_program_);
  if (vertex_array_) glDeleteVertexArrays(1, &vertex_array_);
  if (buffer_) glDeleteBuffers(1, &buffer_);
  program_ = copy_program_ = vertex_array_ = buffer_ = 0;
  color_at_ = picture_at_ = -1;
  failed_ = copy_failed_ = false;
}
