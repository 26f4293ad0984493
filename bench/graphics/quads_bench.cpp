// 5,000 textured quads per frame drawn from user memory through the device,
// beside a plain GL baseline that uploads the same quads in one buffer.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/d3d9.h"
#include "platform/gl_window.h"

namespace {

// Draws the same small quads through the device and through plain GL, and times each up to a
// finished frame. One scene, built on first use, holds the window, the device and the quad corners
// for both. The device benchmark makes one draw call per quad, while the baseline unrolls the
// corners into triangles and draws them with a single call. Both end each pass by reading back a
// pixel, so queued GL work is counted too.
constexpr int kQuads = 5000;

// The member order is fixed by the vertex format given to SetFVF: 16 bytes of position, 4 of
// color, 8 of texture coordinates, 28 in all. The baseline also hard-codes the offsets 16 and 20.
struct Vertex {
  float x, y, z, rhw;
  uint32_t color;
  float u, v;
};

struct Scene {
  std::unique_ptr<GlWindow> window;
  IDirect3D9Ex* d3d = nullptr;
  IDirect3DDevice9Ex* device = nullptr;
  IDirect3DTexture9* texture = nullptr;
  std::vector<Vertex> quads;  // four strip corners per quad

  Scene()
  {
    // The final 0 keeps a driver already set in the environment. SDL reads the variable when video
    // starts, so this has to precede the window.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    window = GlWindow::Create("bench", 1280, 720, false, &error);
    Direct3DCreate9Ex(D3D_SDK_VERSION, &d3d);
    D3DPRESENT_PARAMETERS pp{};
    pp.BackBufferWidth = 1280;
    pp.BackBufferHeight = 720;
    pp.Windowed = TRUE;
    d3d->CreateDeviceEx(0, D3DDEVTYPE_HAL, window.get(), D3DCREATE_HARDWARE_VERTEXPROCESSING, &pp, nullptr, &device);
    device->CreateTexture(16, 16, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &texture, nullptr);
    for (int i = 0; i < kQuads; ++i) {
      // The remainders keep each 16-pixel quad inside 1280 x 720. For i = 40, x is 1480 % 1260 =
      // 220 and y is 2120 % 700 = 20.
      const float x = float((i * 37) % 1260), y = float((i * 53) % 700);
      // The product wraps in 32 bits and is then shifted, leaving 24 scattered color bits below an
      // opaque alpha.
      const uint32_t c = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
      // Direct3D 9 has pixel centers at whole coordinates, so the half-pixel shift makes a quad at
      // x = 37 cover pixels 37 to 52 exactly.
      quads.push_back({x - 0.5f, y - 0.5f, 0, 1, c, 0, 0});
      quads.push_back({x + 15.5f, y - 0.5f, 0, 1, c, 1, 0});
      quads.push_back({x - 0.5f, y + 15.5f, 0, 1, c, 0, 1});
      quads.push_back({x + 15.5f, y + 15.5f, 0, 1, c, 1, 1});
    }
  }
};

Scene& scene()
{
  static Scene s;
  return s;
}

// GL may only queue the draws. Reading a pixel into client memory waits until they are done, so
// the time covers the drawing itself.
void finish()
{
  uint32_t px;
  glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &px);
  benchmark::DoNotOptimize(px);
}

void BM_DeviceQuads(benchmark::State& state)
{
  Scene& s = scene();
  IDirect3DDevice9Ex* dev = s.device;
  for (auto _ : state) {
    dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    dev->BeginScene();
    dev->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    for (int i = 0; i < kQuads; ++i) {
      // Texture and format are set again for each quad although they never change, so the per-quad
      // call cost is part of the measurement.
      dev->SetTexture(0, s.texture);
      dev->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1);
      dev->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, &s.quads[size_t(i) * 4], sizeof(Vertex));
    }
    dev->EndScene();
    finish();
  }
}
BENCHMARK(BM_DeviceQuads)->Unit(benchmark::kMillisecond);

void BM_GlBaseline(benchmark::State& state)
{
  Scene& s = scene();
  s.device->EndScene();
  // Static, so the GL objects are made on the first entry and reused when the library calls the
  // function again.
  static GLuint program = 0, vao = 0, vbo = 0, fbo = 0, target = 0, tex = 0;
  if (!program) {
    // Adding 0.5 undoes the half-pixel shift of the corners: x = -0.5 maps to -1 and x = 1279.5 to
    // 1.
    const char* vs =
        "#version 330 core\nlayout(location=0) in vec4 p; layout(location=2) in vec4 c; layout(location=4) in vec2 t;\n"
        "out vec4 vc; out vec2 vt;\nvoid main(){ vc=c; vt=t; gl_Position=vec4((p.x+0.5)/640.0-1.0,(p.y+0.5)/360.0-1.0,0,1);}";
    const char* fs =
        "#version 330 core\nin vec4 vc; in vec2 vt; uniform sampler2D s; out vec4 o;\nvoid main(){ o = texture(s, vt) * vc; }";
    const auto compile = [](GLenum type, const char* src) {
      GLuint sh = glCreateShader(type);
      glShaderSource(sh, 1, &src, nullptr);
      glCompileShader(sh);
      return sh;
    };
    program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, vs));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, fs));
    glLinkProgram(program);
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 16, 16, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter wants mipmaps; with only level 0 present the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glGenTextures(1, &target);
    glBindTexture(GL_TEXTURE_2D, target);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1280, 720, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
  }
  // The same quads as triangles in one buffer.
  std::vector<Vertex> tris;
  tris.reserve(size_t(kQuads) * 6);
  for (int i = 0; i < kQuads; ++i) {
    const Vertex* q = &s.quads[size_t(i) * 4];
    // The strip's two triangles written out, sharing corners 1 and 2. This gives 30,000 vertices.
    for (int k : {0, 1, 2, 2, 1, 3}) tris.push_back(q[k]);
  }
  for (auto _ : state) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, 1280, 720);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program);
    glBindVertexArray(vao);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // The upload is inside the loop, 30,000 x 28 = 840,000 bytes per frame, because the device
    // path also passes its vertices anew each time.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(tris.size() * sizeof(Vertex)), tris.data(), GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(2);
    // The color is a 0xAARRGGBB integer, stored as B, G, R, A on a little-endian machine. GL_BGRA
    // restores the order and requires the normalized flag.
    glVertexAttribPointer(2, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(16));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(20));
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(tris.size()));
    finish();
  }
}
BENCHMARK(BM_GlBaseline)->Unit(benchmark::kMillisecond);

}  // namespace
