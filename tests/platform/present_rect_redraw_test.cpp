// Small things moving apart over a layered scene make several small places
// to redraw, and each of the scene's draws is replayed into all the places
// it reaches. Those places must show what the whole frame drawn again
// shows, with blending, depth, stencil, a scissor, a batch of models and
// a draw of many triangles in play under each of them.
#include <gtest/gtest.h>

#include <vector>

#include "platform/d3d_test_device.h"
#include "platform/d3dx9_math.h"

namespace {

struct XyzVertex {
  float x, y, z;
  uint32_t color;
};
constexpr uint32_t kFvfXyz = D3DFVF_XYZ | D3DFVF_DIFFUSE;

// Where the moving squares start: on the stencilled bands and on the
// tiles, far enough apart to be redrawn as places of their own.
constexpr int kSquares[][2] = {{200, 150}, {980, 505}, {404, 262}, {856, 266}, {514, 424}, {974, 426}, {724, 326}};

// A grid of many triangles in one draw, its colours varying cell by cell;
// its near rows reach behind the eye.
void grid(IDirect3DDevice9Ex* dev)
{
  constexpr int kCells = 12;
  std::vector<XyzVertex> vertices;
  std::vector<uint16_t> indices;
  for (int row = 0; row <= kCells; ++row)
    for (int col = 0; col <= kCells; ++col)
      vertices.push_back({-12.0f + 2.0f * float(col), 0.15f, -16.0f + 2.0f * float(row),
                          0x90000000u | uint32_t(row * 20) << 16 | uint32_t(col * 20) << 8 | 0x80u});
  for (int row = 0; row < kCells; ++row)
    for (int col = 0; col < kCells; ++col) {
      const auto at = [](int r, int c) { return uint16_t(r * (kCells + 1) + c); };
      indices.insert(indices.end(), {at(row, col), at(row, col + 1), at(row + 1, col), at(row + 1, col),
                                     at(row, col + 1), at(row + 1, col + 1)});
    }
  dev->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, uint32_t(vertices.size()), uint32_t(indices.size() / 3),
                              indices.data(), D3DFMT_INDEX16, vertices.data(), sizeof vertices[0]);
}

void quad(IDirect3DDevice9Ex* dev, float x0, float z0, float x1, float z1, float y, uint32_t color)
{
  const XyzVertex v[4] = {{x0, y, z0, color}, {x1, y, z0, color}, {x0, y, z1, color}, {x1, y, z1, color}};
  dev->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof v[0]);
}

// One frame; in frame `k` the squares have moved `k` steps.
void draw_frame(IDirect3DDevice9Ex* dev, IDirect3DTexture9* stripes, int k)
{
  const D3DVIEWPORT9 whole_screen{0, 0, 1280, 720, 0.0f, 1.0f}, field{40, 30, 1200, 660, 0.0f, 1.0f};
  dev->SetViewport(&whole_screen);
  dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0xFF102030, 1.0f, 0);
  draw_textured_rect(dev, stripes, 0, 0, 1280, 720, 0xFFFFFFFF);
  dev->SetTexture(0, nullptr);

  // A band marks the stencil; a blended wash shows only on it.
  dev->SetRenderState(D3DRS_STENCILENABLE, TRUE);
  dev->SetRenderState(D3DRS_STENCILFUNC, D3DCMP_ALWAYS);
  dev->SetRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_REPLACE);
  dev->SetRenderState(D3DRS_STENCILREF, 1);
  draw_solid_rect(dev, 0, 140, 1280, 200, 0xFF406040);
  draw_solid_rect(dev, 0, 500, 1280, 545, 0xFF406040);
  dev->SetRenderState(D3DRS_STENCILFUNC, D3DCMP_EQUAL);
  dev->SetRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_KEEP);
  dev->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  draw_solid_rect(dev, 0, 0, 1280, 720, 0x80FF2000);
  dev->SetRenderState(D3DRS_STENCILENABLE, FALSE);

  // A field under a perspective camera through a viewport of its own: a
  // near floor drawn first hides much of a far one; a batch of tiles, each
  // with a world matrix of its own, over both.
  D3DXMATRIX view, proj, world;
  const D3DXVECTOR3 eye{0.0f, 6.0f, -11.0f}, at{0.0f, 0.0f, 0.0f}, up{0.0f, 1.0f, 0.0f};
  D3DXMatrixLookAtLH(&view, &eye, &at, &up);
  D3DXMatrixPerspectiveFovLH(&proj, 0.9f, 1200.0f / 660.0f, 0.5f, 100.0f);
  D3DXMatrixIdentity(&world);
  dev->SetViewport(&field);
  dev->SetTransform(D3DTS_WORLD, &world);
  dev->SetTransform(D3DTS_VIEW, &view);
  dev->SetTransform(D3DTS_PROJECTION, &proj);
  dev->SetRenderState(D3DRS_LIGHTING, FALSE);
  dev->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  dev->SetRenderState(D3DRS_ZENABLE, TRUE);
  dev->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESS);
  dev->SetFVF(kFvfXyz);
  quad(dev, -9.0f, -6.0f, 9.0f, 3.0f, 0.3f, 0xC060A0FFu);
  quad(dev, -12.0f, -8.0f, 12.0f, 9.0f, 0.0f, 0xFFFFFF00u);
  grid(dev);
  for (int cell = 0; cell < 12; ++cell) {
    D3DXMATRIX turn, shift;
    D3DXMatrixRotationY(&turn, 0.25f * float(cell));
    D3DXMatrixTranslation(&shift, float(cell % 4 - 1.5f) * 3.2f, 0.6f, float(cell / 4 - 1) * 3.0f);
    D3DXMatrixMultiply(&world, &turn, &shift);
    dev->SetTransform(D3DTS_WORLD, &world);
    quad(dev, -1.1f, -1.1f, 1.1f, 1.1f, 0.0f, cell % 2 ? 0xA0FF40C0u : 0xA040FFC0u);
  }
  dev->SetRenderState(D3DRS_ZENABLE, FALSE);
  dev->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
  dev->SetViewport(&whole_screen);

  // A scissored panel that takes in some of the moving squares' places.
  const RECT panel{150, 100, 700, 400};
  dev->SetScissorRect(&panel);
  dev->SetRenderState(D3DRS_SCISSORTESTENABLE, TRUE);
  draw_solid_rect(dev, 0, 0, 1280, 720, 0x6000FFFF);
  dev->SetRenderState(D3DRS_SCISSORTESTENABLE, FALSE);

  for (const auto& at : kSquares)
    draw_solid_rect(dev, at[0] + 3 * k, at[1] + 2 * k, at[0] + 3 * k + 14, at[1] + 2 * k + 14, 0x90FFFFFF);
  dev->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  ASSERT_EQ(dev->PresentEx(nullptr, nullptr, nullptr, nullptr, 0), S_OK);
}

}  // namespace

TEST(PresentRectRedraw, DrawsReplayedIntoManyPlacesShowWhatWholeRedrawsShow)
{
  TestDevice& t = TestDevice::get();
  IDirect3DDevice9Ex* dev = t.device();
  std::vector<uint32_t> lines(32 * 32);
  for (size_t i = 0; i < lines.size(); ++i) lines[i] = (i / 32 + 2 * (i % 32)) % 7 < 3 ? 0xFF305070u : 0xFF806040u;
  IDirect3DTexture9* stripes = make_argb_texture(dev, 32, 32, lines.data());
  ASSERT_NE(stripes, nullptr);
  constexpr int kFrames = 4;
  t.fresh(0xFF000000);
  // Read only from the window: a read of the device would open the next
  // frame, which is then drawn whole.
  for (int again = 0; again < 2; ++again) draw_frame(dev, stripes, 0);
  std::vector<std::vector<uint32_t>> redrawn;
  for (int k = 1; k <= kFrames; ++k) {
    draw_frame(dev, stripes, k);
    redrawn.push_back(t.shown_picture());
  }
  for (int k = 1; k <= kFrames; ++k) {
    t.pixel(0, 0);
    draw_frame(dev, stripes, k);
    EXPECT_EQ(picture_difference(redrawn[size_t(k - 1)], t.shown_picture(), 1280), "") << "frame " << k;
  }
  stripes->Release();
}
