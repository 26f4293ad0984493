#include "platform/window_copy_program.h"

#include <array>
#include <cstdint>

#include "platform/gl_color_program.h"

namespace {

// The texture unit the copy samples through, above those the device's draws
// use.
constexpr GLint kUnit = 15;

// Texture coordinates go across the quad linearly, as a blit's do, so that
// the picture lands on the window exactly as a whole blit would put it.
const char* const kVertexShader =
    "#version 330 core\n"
    "layout(location = 0) in vec2 a_position;\n"
    "layout(location = 1) in vec2 a_picture;\n"
    "noperspective out vec2 v_picture;\n"
    "void main() { v_picture = a_picture; gl_Position = vec4(a_position, 0.0, 1.0); }\n";
const char* const kFragmentShader =
    "#version 330 core\n"
    "noperspective in vec2 v_picture;\n"
    "uniform sampler2D u_picture;\n"
    "out vec4 o_color;\n"
    "void main() { o_color = texture(u_picture, v_picture); }\n";

GLuint clamped_sampler(GLenum filter)
{
  GLuint sampler = 0;
  glGenSamplers(1, &sampler);
  glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GLint(filter));
  glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GLint(filter));
  glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return sampler;
}

// The GL state the copy changes, as it was.
class SavedState {
 public:
  SavedState()
  {
    for (size_t i = 0; i < kCaps.size(); ++i) enabled_[i] = glIsEnabled(kCaps[i]);
    glGetIntegerv(GL_VIEWPORT, viewport_.data());
    glGetIntegerv(GL_SCISSOR_BOX, scissor_.data());
    glGetIntegerv(GL_CURRENT_PROGRAM, &program_);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertex_array_);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &buffer_);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &unit_);
    glActiveTexture(GL_TEXTURE0 + kUnit);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture_);
    glGetIntegerv(GL_SAMPLER_BINDING, &sampler_);
  }
  ~SavedState()
  {
    glBindSampler(kUnit, GLuint(sampler_));
    glBindTexture(GL_TEXTURE_2D, GLuint(texture_));
    glActiveTexture(GLenum(unit_));
    glBindBuffer(GL_ARRAY_BUFFER, GLuint(buffer_));
    glBindVertexArray(GLuint(vertex_array_));
    glUseProgram(GLuint(program_));
    glScissor(scissor_[0], scissor_[1], scissor_[2], scissor_[3]);
    glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
    for (size_t i = 0; i < kCaps.size(); ++i) enabled_[i] ? glEnable(kCaps[i]) : glDisable(kCaps[i]);
  }
  SavedState(const SavedState&) = delete;
  SavedState& operator=(const SavedState&) = delete;

  static constexpr std::array<GLenum, 6> kCaps = {GL_BLEND,     GL_DEPTH_TEST,     GL_STENCIL_TEST,
                                                  GL_CULL_FACE, GL_CLIP_DISTANCE0, GL_SCISSOR_TEST};

 private:
  std::array<GLboolean, kCaps.size()> enabled_{};
  std::array<GLint, 4> viewport_{}, scissor_{};
  GLint program_ = 0, vertex_array_ = 0, buffer_ = 0, unit_ = 0, texture_ = 0, sampler_ = 0;
};

}  // namespace

bool WindowCopyProgram::ready()
{
  if (program_ || failed_) return program_ != 0;
  program_ = linked_color_program(kVertexShader, kFragmentShader);
  if (!program_) {
    failed_ = true;
    return false;
  }
  glUseProgram(program_);
  glUniform1i(glGetUniformLocation(program_, "u_picture"), kUnit);
  glGenVertexArrays(1, &vertex_array_);
  glGenBuffers(1, &buffer_);
  linear_ = clamped_sampler(GL_LINEAR);
  nearest_ = clamped_sampler(GL_NEAREST);
  return true;
}

bool WindowCopyProgram::draw(GLuint texture, const WindowCopyShape& shape, const std::vector<RECT>& scissors)
{
  const int window_w = shape.window_w, window_h = shape.window_h;
  const int left = shape.left, top = shape.top, right = shape.right, bottom = shape.bottom;
  if (window_w <= 0 || window_h <= 0) return true;
  const SavedState saved;
  if (!ready()) return false;
  const auto ndc = [](int v, int size) { return float(v) / float(size) * 2.0f - 1.0f; };
  // Copied as it stands, each window pixel shows the texel under its
  // centre, whatever quad covers it: the pieces then go as quads of their
  // own in one draw, rather than one draw of the whole box for each. Their
  // edges lie on pixel edges and their centres' coordinates far from any
  // texel's edge, so no rounding moves a pixel to another texel.
  const bool as_it_stands =
      shape.filter == GL_NEAREST && right - left == shape.picture_w && top - bottom == shape.picture_h;
  std::vector<std::array<float, 4>> quads;
  const auto add_quad = [&quads](float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1) {
    quads.insert(
        quads.end(),
        {{x0, y0, u0, v0}, {x1, y0, u1, v0}, {x1, y1, u1, v1}, {x0, y0, u0, v0}, {x1, y1, u1, v1}, {x0, y1, u0, v1}});
  };
  if (as_it_stands && !scissors.empty()) {
    const float w = float(shape.picture_w), h = float(shape.picture_h);
    for (const RECT& r : scissors)
      add_quad(ndc(r.left, window_w), ndc(r.bottom, window_h), ndc(r.right, window_w), ndc(r.top, window_h),
               float(r.left - left) / w, float(top - r.bottom) / h, float(r.right - left) / w, float(top - r.top) / h);
  } else {
    // Corners as a blit places them: x / size * 2 - 1 in floats, two
    // triangles fanned from the first corner. Rows are placed from the
    // window's top, as the blit's are, and turned up by negation, which
    // loses nothing.
    add_quad(ndc(left, window_w), -ndc(window_h - top, window_h), ndc(right, window_w),
             -ndc(window_h - bottom, window_h), 0, 0, 1, 1);
  }
  for (const GLenum cap : SavedState::kCaps) glDisable(cap);
  glViewport(0, 0, window_w, window_h);
  glBindVertexArray(vertex_array_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(quads.size() * sizeof quads[0]), quads.data(), GL_STREAM_DRAW);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof quads[0], nullptr);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof quads[0], reinterpret_cast<const void*>(2 * sizeof(float)));
  glUseProgram(program_);
  glBindTexture(GL_TEXTURE_2D, texture);
  glBindSampler(kUnit, shape.filter == GL_LINEAR ? linear_ : nearest_);
  if (as_it_stands || scissors.empty()) {
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(quads.size()));
    return true;
  }
  glEnable(GL_SCISSOR_TEST);
  for (const RECT& r : scissors) {
    glScissor(r.left, r.top, r.right - r.left, r.bottom - r.top);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(quads.size()));
  }
  return true;
}

namespace {

// The window's pixels inside the box.
std::vector<uint8_t> box_pixels(const WindowCopyShape& shape)
{
  const int w = shape.right - shape.left, h = shape.top - shape.bottom;
  std::vector<uint8_t> pixels(size_t(w) * size_t(h) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadPixels(shape.left, shape.bottom, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

}  // namespace

void WindowCopyProgram::compare_with_blit(const WindowCopyShape& shape)
{
  shape_ = shape;
  compared_ = true;
  as_blits_ = false;
  if (shape.right <= shape.left || shape.top <= shape.bottom || shape.picture_w <= 0 || shape.picture_h <= 0) return;
  std::vector<uint32_t> noise(size_t(shape.picture_w) * size_t(shape.picture_h));
  uint32_t state = 0x9E3779B9u;
  for (uint32_t& texel : noise) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    texel = state | 0xFF000000u;
  }
  GLint unit = 0, texture_bound = 0, read_buffer = 0, double_buffered = 0;
  glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
  glActiveTexture(GL_TEXTURE0 + kUnit);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture_bound);
  GLuint texture = 0, framebuffer = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, shape.picture_w, shape.picture_h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               noise.data());
  glBindTexture(GL_TEXTURE_2D, GLuint(texture_bound));
  glActiveTexture(GLenum(unit));
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // What the window's own buffer reads as is the one being drawn.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glGetIntegerv(GL_READ_BUFFER, &read_buffer);
  glGetIntegerv(GL_DOUBLEBUFFER, &double_buffered);
  glReadBuffer(double_buffered ? GL_BACK : GL_FRONT);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glDisable(GL_SCISSOR_TEST);
  glBlitFramebuffer(0, 0, shape.picture_w, shape.picture_h, shape.left, shape.top, shape.right, shape.bottom,
                    GL_COLOR_BUFFER_BIT, shape.filter);
  const std::vector<uint8_t> blitted = box_pixels(shape);
  as_blits_ = draw(texture, shape, {}) && box_pixels(shape) == blitted;
  glReadBuffer(GLenum(read_buffer));
  glDeleteFramebuffers(1, &framebuffer);
  glDeleteTextures(1, &texture);
}

void WindowCopyProgram::release()
{
  if (program_) glDeleteProgram(program_);
  if (vertex_array_) glDeleteVertexArrays(1, &vertex_array_);
  if (buffer_) glDeleteBuffers(1, &buffer_);
  if (linear_) glDeleteSamplers(1, &linear_);
  if (nearest_) glDeleteSamplers(1, &nearest_);
  program_ = vertex_array_ = buffer_ = linear_ = nearest_ = 0;
  failed_ = compared_ = as_blits_ = false;
}
