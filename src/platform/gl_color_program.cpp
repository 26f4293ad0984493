/*
 * Compiles two shaders and links them into a program, cleaning up on each failure so that the
 * caller gets a usable program or 0. A failed vertex shader skips the fragment one.
 */
#include "platform/gl_color_program.h"

namespace {

GLuint compiled(GLenum type, const char* source)
{
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  glDeleteShader(shader);
  return 0;
}

}  // namespace

GLuint linked_color_program(const char* vertex_source, const char* fragment_source)
{
  const GLuint vertex = compiled(GL_VERTEX_SHADER, vertex_source);
  const GLuint fragment = vertex ? compiled(GL_FRAGMENT_SHADER, fragment_source) : 0;
  GLuint program = 0;
  GLint linked = 0;
  if (fragment) {
    program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // The binding takes effect at the next link, so it must come before glLinkProgram.
    glBindFragDataLocation(program, 0, "o_color");
    glLinkProgram(program);
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
  }
  // The shaders are still attached, so GL keeps them until the program goes.
  if (vertex) glDeleteShader(vertex);
  if (fragment) glDeleteShader(fragment);
  if (!linked && program) {
    glDeleteProgram(program);
    program = 0;
  }
  return program;
}
