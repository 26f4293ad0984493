/*
 * Runs the Direct3D 9 device against known results: small shapes are drawn, then pixels are read
 * back and compared with colours worked out by hand. The tests share one device, which is made
 * fresh before each of them, and table-driven tests refresh it again per case where states would
 * carry over. Other tests cover resource copies, loss and reset, rejected calls and state reads.
 * Expected positions rest on the Direct3D 9 rule that pixel centres lie on whole coordinates.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include <SDL.h>

#include "platform/d3d9_impl.h"
#include "platform/d3d9_pixels.h"
#include "platform/d3d_test_device.h"

namespace {

class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    t_.fresh();
    dev_ = t_.device();
  }
  // One device serves the whole test program, so objects a test creates must be released and
  // switches outside the fresh state put back by the test itself.
  TestDevice& t_ = TestDevice::get();
  IDirect3DDevice9Ex* dev_ = nullptr;
};

// The offscreen driver takes a swap interval and never waits: presents are
// paced by sleeping from the first one, though a screen that changes only
// every other refresh never presents fast enough in a row to show it.
TEST_F(DeviceTest, PresentsUnderADriverThatNeverWaitsArePacedBySleepingFromTheFirst)
{
  if (std::strcmp(SDL_GetCurrentVideoDriver(), "offscreen") != 0) GTEST_SKIP() << "not the offscreen driver";
  EXPECT_EQ(dev_->impl().pacer.current(), PresentPacer::mode::sleeping);
}

TEST_F(DeviceTest, PreTransformedQuadCoversExactlyItsPixels)
{
  dev_->SetRenderState(D3DRS_LIGHTING, FALSE);
  draw_solid_rect(dev_, 10, 20, 14, 23, 0xFF00FF00);
  struct Case {
    int x, y;
    // Left and top edges are inside, right and bottom edges outside: x runs from 10 to 13 and y
    // from 20 to 22. The last four points each lie one pixel beyond a different edge.
    uint32_t want;
  } cases[] = {{10, 20, 0xFF00FF00}, {13, 22, 0xFF00FF00}, {9, 20, 0xFF000000},
               {14, 20, 0xFF000000}, {10, 19, 0xFF000000}, {10, 23, 0xFF000000}};
  for (const auto& c : cases) EXPECT_EQ(t_.pixel(c.x, c.y), c.want) << c.x << "," << c.y;
}

TEST_F(DeviceTest, FullScreenQuadFromHalfPixelCornersCoversTheBackBuffer)
{
  // With pixel centres on whole numbers, -0.5 to 1279.5 spans exactly the centres 0 to 1279.
  // Corners at 0 and 1280 would put the edges right on centres and shift the texels of a textured
  // quad by half a pixel.
  const TlVertex v[4] = {{-0.5f, -0.5f, 0, 1, 0xFF102030},
                         {1279.5f, -0.5f, 0, 1, 0xFF102030},
                         {-0.5f, 719.5f, 0, 1, 0xFF102030},
                         {1279.5f, 719.5f, 0, 1, 0xFF102030}};
  dev_->SetFVF(kFvfTl);
  ASSERT_EQ(dev_->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof v[0]), S_OK);
  for (auto [x, y] : {std::pair{0, 0}, {1279, 0}, {0, 719}, {1279, 719}, {640, 360}})
    EXPECT_EQ(t_.pixel(x, y), 0xFF102030u) << x << "," << y;
}

TEST_F(DeviceTest, TexturePixelsLandWhereTheyBelongWithPointFiltering)
{
  const uint32_t px[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
  IDirect3DTexture9* tex = make_argb_texture(dev_, 2, 2, px);
  ASSERT_TRUE(tex);
  // Two texels stretch over four pixels each way, so each texel fills a block of two by two. The
  // four corner pixels lie in different blocks and show a swapped row or column.
  draw_textured_rect(dev_, tex, 100, 100, 104, 104, 0xFFFFFFFF);
  EXPECT_EQ(t_.pixel(100, 100), 0xFFFF0000u);
  EXPECT_EQ(t_.pixel(103, 100), 0xFF00FF00u);
  EXPECT_EQ(t_.pixel(100, 103), 0xFF0000FFu);
  EXPECT_EQ(t_.pixel(103, 103), 0xFFFFFFFFu);
  tex->Release();
}

TEST_F(DeviceTest, BlendingFactorsAndOperations)
{
  struct Case {
    uint32_t src, dst, op, sep, asrc, adst;
    uint32_t dest_color, color;
    // Per channel: white at alpha 0x80 over black gives 0x80; adding gives 0x40 + 0x20 = 0x60;
    // reverse subtraction takes source from destination, 0x80 - 0x20 = 0x60. Multiplying by the
    // source colour turns 0x80 into 0x40 where the source is 0x80, and keeps it where the source
    // is 0xFF. The last case multiplies the destination by its own inverse: 0xFF gives 0, and 0x80
    // gives about 0x40.
    uint32_t want;
  } cases[] = {
      {D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD, 0, 0, 0, 0xFF000000, 0x80FFFFFF, 0xFF808080},
      {D3DBLEND_SRCALPHA, D3DBLEND_ONE, D3DBLENDOP_ADD, 0, 0, 0, 0xFF404040, 0xFF202020, 0xFF606060},
      {D3DBLEND_SRCALPHA, D3DBLEND_ONE, D3DBLENDOP_REVSUBTRACT, 0, 0, 0, 0xFF808080, 0xFF202020, 0xFF606060},
      {D3DBLEND_ZERO, D3DBLEND_SRCCOLOR, D3DBLENDOP_ADD, 0, 0, 0, 0xFF808080, 0xFF80FF00, 0xFF408000},
      {D3DBLEND_ZERO, D3DBLEND_INVDESTCOLOR, D3DBLENDOP_ADD, 0, 0, 0, 0xFF00FF80, 0xFFFFFFFF, 0xFF000040},
  };
  for (const auto& c : cases) {
    t_.fresh(c.dest_color);
    dev_->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    dev_->SetRenderState(D3DRS_SRCBLEND, c.src);
    dev_->SetRenderState(D3DRS_DESTBLEND, c.dst);
    dev_->SetRenderState(D3DRS_BLENDOP, c.op);
    draw_solid_rect(dev_, 0, 0, 4, 4, c.color);
    const uint32_t got = t_.pixel(1, 1);
    // Compares red, green and blue, each within one step, since the exact rounding of a blend is
    // left open.
    for (int sh : {0, 8, 16}) {
      const int a = int((got >> sh) & 0xFF), b = int((c.want >> sh) & 0xFF);
      EXPECT_NEAR(a, b, 1) << "case src " << c.src << " dst " << c.dst << " op " << c.op;
    }
  }
}

TEST_F(DeviceTest, SeparateAlphaBlendWritesItsOwnAlpha)
{
  IDirect3DSurface9* rt = nullptr;
  ASSERT_EQ(dev_->CreateRenderTarget(8, 8, D3DFMT_A8R8G8B8, 0, 0, FALSE, &rt, nullptr), S_OK);
  dev_->SetRenderTarget(0, rt);
  // The target starts with alpha 0x40. Colour takes the source whole, while the separate alpha
  // factors drop the source alpha and keep the stored one, so the pixel becomes 0x40112233. With
  // shared factors it would be 0xFF112233.
  dev_->Clear(0, nullptr, D3DCLEAR_TARGET, 0x40000000, 1.0f, 0);
  dev_->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  dev_->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
  dev_->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ZERO);
  dev_->SetRenderState(D3DRS_SEPARATEALPHABLENDENABLE, TRUE);
  dev_->SetRenderState(D3DRS_SRCBLENDALPHA, D3DBLEND_ZERO);
  dev_->SetRenderState(D3DRS_DESTBLENDALPHA, D3DBLEND_ONE);
  draw_solid_rect(dev_, 0, 0, 8, 8, 0xFF112233);
  EXPECT_EQ(t_.pixel(2, 2, rt), 0x40112233u);
  // The back buffer goes back on the shared device before the target is released, or later drawing
  // would still go to the small surface. GetBackBuffer adds a reference, hence the release here.
  IDirect3DSurface9* bb = nullptr;
  dev_->GetBackBuffer(0, 0, 0, &bb);
  dev_->SetRenderTarget(0, bb);
  bb->Release();
  rt->Release();
}

TEST_F(DeviceTest, AlphaTestComparesTheEightBitAlphaWithTheReference)
{
  struct Case {
    uint32_t func, ref, alpha;
    // The test reads as alpha, function, reference. Equal values pass "greater or equal" at 0x80
    // but fail "less", and 0x01 against 0 shows that a single step is told apart.
    bool drawn;
  } cases[] = {
      {D3DCMP_GREATER, 0, 0x00, false}, {D3DCMP_GREATER, 0, 0x01, true},  {D3DCMP_GREATEREQUAL, 0x80, 0x80, true},
      {D3DCMP_LESS, 0x80, 0x80, false}, {D3DCMP_EQUAL, 0x40, 0x40, true}, {D3DCMP_NEVER, 0, 0xFF, false},
  };
  for (const auto& c : cases) {
    t_.fresh();
    dev_->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
    dev_->SetRenderState(D3DRS_ALPHAFUNC, c.func);
    dev_->SetRenderState(D3DRS_ALPHAREF, c.ref);
    draw_solid_rect(dev_, 0, 0, 2, 2, (c.alpha << 24) | 0x00FFFFFF);
    // A fragment that passes is written as full white even with alpha 0x01, because blending is
    // off and the back buffer reads back as opaque.
    EXPECT_EQ(t_.pixel(0, 0) == 0xFFFFFFFFu, c.drawn) << "func " << c.func << " alpha " << c.alpha;
  }
}

TEST_F(DeviceTest, TextureStageOperations)
{
  const uint32_t px[1] = {0x80604020};
  struct Case {
    uint32_t op, arg1, arg2;
    uint32_t diffuse;
    uint32_t want_rgb;
  } cases[] = {
      {D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0xFF808080, 0x302010},
      {D3DTOP_MODULATE2X, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0xFF808080, 0x604020},
      {D3DTOP_SUBTRACT, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0xFF101010, 0x503010},
      {D3DTOP_SUBTRACT, D3DTA_TFACTOR, D3DTA_TEXTURE, 0xFF000000, 0x9FBFDF},
      {D3DTOP_ADD, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0xFF202020, 0x806040},
      {D3DTOP_SELECTARG2, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0xFF123456, 0x123456},
      {D3DTOP_SELECTARG1, D3DTA_TEXTURE | D3DTA_COMPLEMENT, D3DTA_DIFFUSE, 0xFF000000, 0x9FBFDF},
  };
  for (const auto& c : cases) {
    t_.fresh();
    IDirect3DTexture9* tex = make_argb_texture(dev_, 1, 1, px);
    dev_->SetTextureStageState(0, D3DTSS_COLOROP, c.op);
    dev_->SetTextureStageState(0, D3DTSS_COLORARG1, c.arg1);
    dev_->SetTextureStageState(0, D3DTSS_COLORARG2, c.arg2);
    draw_textured_rect(dev_, tex, 0, 0, 2, 2, c.diffuse);
    const uint32_t got = t_.pixel(0, 0);
    for (int sh : {0, 8, 16})
      EXPECT_NEAR(int((got >> sh) & 0xFF), int((c.want_rgb >> sh) & 0xFF), 1) << "op " << c.op << " shift " << sh;
    tex->Release();
  }
}

TEST_F(DeviceTest, SecondStageModulatesTheFirstStageResult)
{
  const uint32_t px[1] = {0xFFFF8000};
  IDirect3DTexture9* tex = make_argb_texture(dev_, 1, 1, px);
  dev_->SetRenderState(D3DRS_TEXTUREFACTOR, 0xFF808080);
  // Stage 0 passes the texel FF 80 00 on alone and stage 1 multiplies it by the factor 0x80: red
  // becomes 0x80 and green 0x40. Had stage 1 read the diffuse colour in place of the current
  // result, both would be 0x80.
  dev_->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  dev_->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATE);
  dev_->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_CURRENT);
  dev_->SetTextureStageState(1, D3DTSS_COLORARG2, D3DTA_TFACTOR);
  draw_textured_rect(dev_, tex, 0, 0, 2, 2, 0xFFFFFFFF);
  const uint32_t got = t_.pixel(0, 0);
  EXPECT_NEAR(int((got >> 16) & 0xFF), 0x80, 1);
  EXPECT_NEAR(int((got >> 8) & 0xFF), 0x40, 1);
  tex->Release();
}

TEST_F(DeviceTest, ScissorAndClearRectangles)
{
  dev_->SetRenderState(D3DRS_SCISSORTESTENABLE, TRUE);
  // The right and bottom limits are exclusive: pixel 4 is drawn and pixel 8 is not, though the
  // quad reaches 16.
  const RECT sc{4, 4, 8, 8};
  dev_->SetScissorRect(&sc);
  draw_solid_rect(dev_, 0, 0, 16, 16, 0xFFFF0000);
  EXPECT_EQ(t_.pixel(3, 3), 0xFF000000u);
  EXPECT_EQ(t_.pixel(4, 4), 0xFFFF0000u);
  EXPECT_EQ(t_.pixel(8, 8), 0xFF000000u);
  // The rectangle cleared next lies outside the scissor, so the test is switched off to keep the
  // two from mixing.
  dev_->SetRenderState(D3DRS_SCISSORTESTENABLE, FALSE);
  const RECT r{20, 20, 22, 22};
  dev_->Clear(1, &r, D3DCLEAR_TARGET, 0xFF0000FF, 1.0f, 0);
  EXPECT_EQ(t_.pixel(21, 21), 0xFF0000FFu);
  EXPECT_EQ(t_.pixel(22, 22), 0xFF000000u);
}

TEST_F(DeviceTest, StencilMasksLaterDrawing)
{
  dev_->SetRenderState(D3DRS_STENCILENABLE, TRUE);
  dev_->SetRenderState(D3DRS_STENCILFUNC, D3DCMP_ALWAYS);
  dev_->SetRenderState(D3DRS_STENCILREF, 1);
  dev_->SetRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_REPLACE);
  // The first quad marks the stencil only. If it wrote colour as well, the marked pixels would
  // turn white and the test could no longer tell which draw reached them.
  dev_->SetRenderState(D3DRS_COLORWRITEENABLE, 0);
  draw_solid_rect(dev_, 0, 0, 4, 4, 0xFFFFFFFF);
  dev_->SetRenderState(D3DRS_COLORWRITEENABLE, 0xF);
  // The second quad is larger than the mark. It passes where the stencil equals 1, so (1, 1) turns
  // green while (6, 6), still holding the cleared value, stays black.
  dev_->SetRenderState(D3DRS_STENCILFUNC, D3DCMP_EQUAL);
  dev_->SetRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_KEEP);
  draw_solid_rect(dev_, 0, 0, 8, 8, 0xFF00FF00);
  EXPECT_EQ(t_.pixel(1, 1), 0xFF00FF00u);
  EXPECT_EQ(t_.pixel(6, 6), 0xFF000000u);
}

TEST_F(DeviceTest, TransformedGeometryWithLightAndFog)
{
  struct V {
    float x, y, z, nx, ny, nz;
  };
  const V quad[4] = {{-1, 1, 0, 0, 0, -1}, {1, 1, 0, 0, 0, -1}, {-1, -1, 0, 0, 0, -1}, {1, -1, 0, 0, 0, -1}};
  D3DMATRIX id{};
  // With identity matrices the vertices are already clip coordinates, so the quad from -1 to 1
  // fills the screen and its centre is pixel 640, 360.
  id._11 = id._22 = id._33 = id._44 = 1;
  dev_->SetTransform(D3DTS_WORLD, &id);
  dev_->SetTransform(D3DTS_VIEW, &id);
  dev_->SetTransform(D3DTS_PROJECTION, &id);
  dev_->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  D3DLIGHT9 l{};
  l.Type = D3DLIGHT_DIRECTIONAL;
  l.Diffuse = {1.0f, 0.5f, 0.25f, 1.0f};
  // The light travels along +z and the normals point to -z, straight at it, so the full diffuse
  // colour arrives: 1.0, 0.5 and 0.25 read back as 255, 128 and 64.
  l.Direction = {0, 0, 1};
  dev_->SetLight(0, &l);
  dev_->LightEnable(0, TRUE);
  D3DMATERIAL9 m{};
  m.Diffuse = {1, 1, 1, 1};
  dev_->SetMaterial(&m);
  dev_->SetFVF(D3DFVF_XYZ | D3DFVF_NORMAL);
  dev_->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof quad[0]);
  uint32_t got = t_.pixel(640, 360);
  EXPECT_NEAR(int((got >> 16) & 0xFF), 255, 1);
  EXPECT_NEAR(int((got >> 8) & 0xFF), 128, 1);
  EXPECT_NEAR(int(got & 0xFF), 64, 1);

  dev_->SetRenderState(D3DRS_FOGENABLE, TRUE);
  dev_->SetRenderState(D3DRS_FOGCOLOR, 0xFF0000FF);
  dev_->SetRenderState(D3DRS_FOGTABLEMODE, D3DFOG_LINEAR);
  // Fog limits are floats stored in 32-bit render states, so their bits are copied; a numeric
  // conversion would store a wrong value.
  float start = -1.0f, end = 1.0f;
  uint32_t bits;
  std::memcpy(&bits, &start, 4);
  dev_->SetRenderState(D3DRS_FOGSTART, bits);
  std::memcpy(&bits, &end, 4);
  dev_->SetRenderState(D3DRS_FOGEND, bits);
  dev_->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof quad[0]);
  got = t_.pixel(640, 360);
  // Depth 0 lies halfway between -1 and 1, so half of the lit blue, 32, mixes with half of the
  // fog's 255, about 0x80. The wider margin allows for rounding in both steps.
  EXPECT_NEAR(int(got & 0xFF), 0x80 + 32, 2);
}

TEST_F(DeviceTest, LightingTakesTheVertexColourOnlyWhereTheColourSourceStatesSayAndTheVertexHasOne)
{
  struct V {
    float x, y, z, nx, ny, nz;
    uint32_t colour;
  };
  const V quad[4] = {{-1, 1, 0, 0, 0, -1, 0xFF00FF00},
                     {1, 1, 0, 0, 0, -1, 0xFF00FF00},
                     {-1, -1, 0, 0, 0, -1, 0xFF00FF00},
                     {1, -1, 0, 0, 0, -1, 0xFF00FF00}};
  D3DMATRIX id{};
  id._11 = id._22 = id._33 = id._44 = 1;
  for (D3DTRANSFORMSTATETYPE t : {D3DTS_WORLD, D3DTS_VIEW, D3DTS_PROJECTION}) dev_->SetTransform(t, &id);
  dev_->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  D3DLIGHT9 l{};
  l.Type = D3DLIGHT_DIRECTIONAL;
  l.Diffuse = {1, 1, 1, 1};
  l.Direction = {0, 0, 1};
  dev_->SetLight(0, &l);
  dev_->LightEnable(0, TRUE);
  D3DMATERIAL9 m{};
  m.Diffuse = {1, 0, 0, 1};  // red, where the vertices are green
  dev_->SetMaterial(&m);
  // Light and material are both at full strength in red, so the pixel shows directly which colour
  // was used: green from the vertex or red from the material. A source that names a colour the
  // vertex lacks falls back to the material.
  const struct {
    uint32_t colour_vertex, diffuse_source, fvf, seen;
  } cases[] = {
      {TRUE, D3DMCS_COLOR1, D3DFVF_DIFFUSE, 0x00FF00},    // the device's defaults
      {TRUE, D3DMCS_COLOR1, 0, 0xFF0000},                 // no colour in the vertex
      {TRUE, D3DMCS_MATERIAL, D3DFVF_DIFFUSE, 0xFF0000},  // the material asked for
      {TRUE, D3DMCS_COLOR2, D3DFVF_DIFFUSE, 0xFF0000},    // no specular colour in the vertex
      {FALSE, D3DMCS_COLOR1, D3DFVF_DIFFUSE, 0xFF0000},   // vertex colours off
  };
  for (const auto& c : cases) {
    dev_->SetRenderState(D3DRS_COLORVERTEX, c.colour_vertex);
    dev_->SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, c.diffuse_source);
    dev_->SetFVF(D3DFVF_XYZ | D3DFVF_NORMAL | c.fvf);
    // Without the colour the vertices are read as if it were not there.
    std::vector<uint8_t> bytes;
    for (const V& v : quad) {
      const auto* b = reinterpret_cast<const uint8_t*>(&v);
      // Without the colour each vertex ends at its offset, 24 bytes and not 28. The stride below
      // must agree, or from the second vertex on positions would be read from the wrong place.
      bytes.insert(bytes.end(), b, b + (c.fvf ? sizeof v : offsetof(V, colour)));
    }
    const uint32_t stride = c.fvf ? sizeof(V) : uint32_t(offsetof(V, colour));
    dev_->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, bytes.data(), stride);
    EXPECT_EQ(t_.pixel(640, 360) & 0xFFFFFF, c.seen) << c.colour_vertex << " " << c.diffuse_source << " " << c.fvf;
  }
}

TEST_F(DeviceTest, UserClipPlaneKeepsWhatLiesInFrontOfItInWorldSpace)
{
  struct V {
    float x, y, z;
    uint32_t colour;
  };
  const V quad[4] = {
      {-1, 1, 0, 0xFF00FF00u}, {1, 1, 0, 0xFF00FF00u}, {-1, -1, 0, 0xFF00FF00u}, {1, -1, 0, 0xFF00FF00u}};
  D3DMATRIX id{};
  id._11 = id._22 = id._33 = id._44 = 1;
  D3DMATRIX view = id;
  view._41 = 0.5f;  // the world moves half a screen to the right
  dev_->SetTransform(D3DTS_WORLD, &id);
  dev_->SetTransform(D3DTS_VIEW, &view);
  dev_->SetTransform(D3DTS_PROJECTION, &id);
  dev_->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  dev_->SetRenderState(D3DRS_LIGHTING, FALSE);
  dev_->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE);
  // Keeps points whose world x is at least 0. The view moves that line to clip x 0.5, which is
  // pixel (0.5 + 1) / 2 * 1280 = 960. A plane taken in view space would cut at 640 and leave pixel
  // 700 green.
  const float right_of_origin[4] = {1, 0, 0, 0};
  ASSERT_EQ(dev_->SetClipPlane(0, right_of_origin), S_OK);
  // Only index 0 is accepted by this device; a second plane is refused, not ignored.
  EXPECT_EQ(dev_->SetClipPlane(1, right_of_origin), D3DERR_INVALIDCALL);
  float got[4] = {};
  ASSERT_EQ(dev_->GetClipPlane(0, got), S_OK);
  EXPECT_EQ(got[0], 1.0f);

  dev_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
  dev_->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof quad[0]);
  EXPECT_EQ(t_.pixel(700, 360), 0xFF00FF00u) << "a set plane clips nothing until it is enabled";
  // Wipes the unclipped picture; otherwise its green would still be at 700 and 950 when the
  // clipped quad is checked.
  dev_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
  // This state is a bit mask, where bit 0 stands for plane 0.
  dev_->SetRenderState(D3DRS_CLIPPLANEENABLE, 1);
  dev_->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof quad[0]);
  // World x 0 lies at three quarters of the screen's width.
  EXPECT_EQ(t_.pixel(700, 360), 0xFF000000u);
  EXPECT_EQ(t_.pixel(950, 360), 0xFF000000u);
  EXPECT_EQ(t_.pixel(970, 360), 0xFF00FF00u);
  dev_->SetRenderState(D3DRS_CLIPPLANEENABLE, 0);
}

TEST_F(DeviceTest, FormatsKeepTheirBytesThroughTheDefaultPool)
{
  const D3DFORMAT formats[] = {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_A4R4G4B4, D3DFMT_R5G6B5, D3DFMT_A1R5G5B5,
                               D3DFMT_A8,       D3DFMT_A8L8,     D3DFMT_A4L4,     D3DFMT_R16F,   D3DFMT_R32F};
  for (D3DFORMAT f : formats) {
    const uint32_t bpp = d3d_pixel_bytes(f);
    std::vector<uint8_t> bytes(4 * 4 * bpp);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i * 37 + 11);
    // The fourth byte of this format carries no data and need not survive, so it is set to the
    // value an opaque pixel has.
    if (f == D3DFMT_X8R8G8B8)
      for (size_t i = 3; i < bytes.size(); i += 4) bytes[i] = 0xFF;
    // Clears the sign and limits the exponent, so each half float is finite and below 1. A NaN
    // pattern might come back with other bits.
    if (f == D3DFMT_R16F)
      for (size_t i = 1; i < bytes.size(); i += 2) bytes[i] &= 0x3B;
    // A top byte of 0x3F makes each float lie from 0.5 to just under 2, again keeping NaN patterns
    // out.
    if (f == D3DFMT_R32F)
      for (size_t i = 3; i < bytes.size(); i += 4) bytes[i] = 0x3F;
    IDirect3DTexture9 *sys = nullptr, *gpu = nullptr;
    ASSERT_EQ(dev_->CreateTexture(4, 4, 1, 0, f, D3DPOOL_SYSTEMMEM, &sys, nullptr), S_OK) << f;
    ASSERT_EQ(dev_->CreateTexture(4, 4, 1, 0, f, D3DPOOL_DEFAULT, &gpu, nullptr), S_OK) << f;
    D3DLOCKED_RECT lr;
    sys->LockRect(0, &lr, nullptr, 0);
    // Copied in one run without using the pitch, so it relies on rows being packed. Four pixels
    // per row keep even the one-byte format on a four-byte boundary.
    std::memcpy(lr.pBits, bytes.data(), bytes.size());
    sys->UnlockRect(0);
    ASSERT_EQ(dev_->UpdateTexture(sys, gpu), S_OK);
    gpu->LockRect(0, &lr, nullptr, D3DLOCK_READONLY);
    EXPECT_EQ(std::memcmp(lr.pBits, bytes.data(), bytes.size()), 0) << "format " << f;
    gpu->UnlockRect(0);
    sys->Release();
    gpu->Release();
  }
}

// A fill writes its colour, in the surface's format, over exactly its
// rectangle of every row, in video and in system memory.
TEST_F(DeviceTest, ColorFillCoversItsRectangleInEveryRow)
{
  constexpr D3DCOLOR kColour = 0xC0336699;
  const RECT inside{1, 1, 4, 3};
  for (const D3DPOOL pool : {D3DPOOL_DEFAULT, D3DPOOL_SYSTEMMEM})
    for (const D3DFORMAT f : {D3DFMT_A8R8G8B8, D3DFMT_R5G6B5, D3DFMT_A8}) {
      SCOPED_TRACE(testing::Message() << "format " << f << " pool " << pool);
      const uint32_t bpp = d3d_pixel_bytes(f);
      IDirect3DTexture9* tex = nullptr;
      ASSERT_EQ(dev_->CreateTexture(5, 4, 1, 0, f, pool, &tex, nullptr), S_OK);
      IDirect3DSurface9* level = nullptr;
      ASSERT_EQ(tex->GetSurfaceLevel(0, &level), S_OK);
      // Null means the whole surface. This gives the pixels around the rectangle a known value, so
      // a fill that spills over is noticed.
      ASSERT_EQ(dev_->ColorFill(level, nullptr, 0), S_OK);
      ASSERT_EQ(dev_->ColorFill(level, &inside, kColour), S_OK);
      float rgba[4];
      // The expected bytes go through the same encoder for each format, since a 16-bit or
      // alpha-only pixel can't hold the full colour.
      d3d_color_to_float(kColour, rgba);
      std::vector<uint8_t> colour(bpp), none(bpp);
      d3d_encode_pixel(f, rgba, colour.data());
      d3d_color_to_float(0, rgba);
      d3d_encode_pixel(f, rgba, none.data());
      D3DLOCKED_RECT lr;
      ASSERT_EQ(tex->LockRect(0, &lr, nullptr, D3DLOCK_READONLY), S_OK);
      for (LONG y = 0; y < 4; ++y)
        for (LONG x = 0; x < 5; ++x) {
          const bool in = x >= inside.left && x < inside.right && y >= inside.top && y < inside.bottom;
          // Rows are found by pitch: five pixels of one or two bytes make a row that may be
          // padded.
          const auto* at = static_cast<const uint8_t*>(lr.pBits) + size_t(y) * size_t(lr.Pitch) + size_t(x) * bpp;
          EXPECT_EQ(std::memcmp(at, (in ? colour : none).data(), bpp), 0) << x << "," << y;
        }
      tex->UnlockRect(0);
      level->Release();
      tex->Release();
    }
}

TEST_F(DeviceTest, LossAndResetFollowTheCooperativeLevel)
{
  EXPECT_EQ(dev_->TestCooperativeLevel(), S_OK);
  // The device passes through two states. While it is lost, a present and a reset both fail with
  // the same code; once it is resettable it reports "not reset", and only then does ResetEx
  // succeed and presenting work again.
  dev_->SimulateDeviceLost();
  EXPECT_EQ(dev_->TestCooperativeLevel(), D3DERR_DEVICELOST);
  EXPECT_EQ(dev_->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
  D3DPRESENT_PARAMETERS pp{};
  // Keeps the size and the depth-stencil buffer that the other tests count on, as the reset
  // changes the shared device.
  pp.BackBufferWidth = 1280;
  pp.BackBufferHeight = 720;
  pp.Windowed = TRUE;
  pp.EnableAutoDepthStencil = TRUE;
  pp.AutoDepthStencilFormat = D3DFMT_D24S8;
  EXPECT_EQ(dev_->ResetEx(&pp, nullptr), D3DERR_DEVICELOST);
  dev_->SimulateDeviceResettable();
  EXPECT_EQ(dev_->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
  EXPECT_EQ(dev_->ResetEx(&pp, nullptr), S_OK);
  EXPECT_EQ(dev_->TestCooperativeLevel(), S_OK);
  EXPECT_EQ(dev_->Present(nullptr, nullptr, nullptr, nullptr), S_OK);
}

TEST_F(DeviceTest, IndexedDrawsRejectIndicesOutsideTheirVertices)
{
  const TlVertex v[3] = {{0, 0, 0, 1, 0xFFFFFFFF}, {10, 0, 0, 1, 0xFFFFFFFF}, {0, 10, 0, 1, 0xFFFFFFFF}};
  const uint16_t good[3] = {0, 1, 2}, bad[3] = {0, 1, 7};
  dev_->SetFVF(kFvfTl);
  // The call declares three vertices starting at 0, so indices 0 to 2 are valid. Index 7 would
  // read past the array, and the draw has to be refused before that happens.
  EXPECT_EQ(dev_->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, 3, 1, good, D3DFMT_INDEX16, v, sizeof v[0]), S_OK);
  EXPECT_EQ(dev_->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, 3, 1, bad, D3DFMT_INDEX16, v, sizeof v[0]),
            D3DERR_INVALIDCALL);
}

// Batches of many vertices with changing strides run the vertex ring round
// several times and once past its size: every draw still finds its own
// vertices, wherever in the ring they were written.
TEST_F(DeviceTest, DrawsKeepTheirVerticesAcrossTheStreamRing)
{
  dev_->SetFVF(kFvfTl);
  // The largest factor is 15, which gives 150, 165 and 180 per channel, so no channel carries into
  // the next and each pass keeps a colour of its own.
  const auto color_of = [](int pass) { return 0xFF000000u | uint32_t(pass + 1) * 0x0A0B0Cu; };
  const int passes = 15;
  for (int pass = 0; pass < passes; ++pass) {
    const uint32_t stride = 20 + 8 * uint32_t(pass % 3);  // padding after each vertex
    // Both counts divide by 3, giving whole triangles. The last pass has a stride of 36 bytes, so
    // it alone needs 7,560,000 bytes.
    const size_t count = pass == passes - 1 ? 210000 : 25002;
    std::vector<uint8_t> bytes(count * stride, 0);
    const float x0 = float(20 * pass) - 0.5f, x1 = x0 + 10, y0 = 49.5f, y1 = 59.5f;
    const TlVertex quad[6] = {{x0, y0, 0, 1, color_of(pass)}, {x1, y0, 0, 1, color_of(pass)},
                              {x0, y1, 0, 1, color_of(pass)}, {x0, y1, 0, 1, color_of(pass)},
                              {x1, y0, 0, 1, color_of(pass)}, {x1, y1, 0, 1, color_of(pass)}};
    // Only the first six vertices form a visible quad. The rest stay zero and make triangles
    // without area: they fill the ring but draw nothing.
    for (size_t i = 0; i < 6; ++i) std::memcpy(&bytes[i * stride], &quad[i], sizeof quad[i]);
    ASSERT_EQ(dev_->DrawPrimitiveUP(D3DPT_TRIANGLELIST, uint32_t(count / 3), bytes.data(), stride), S_OK);
  }
  // Read after all passes are submitted, so vertices overwritten by a later pass would show up as
  // a missing or wrongly coloured column.
  for (int pass = 0; pass < passes; ++pass) EXPECT_EQ(t_.pixel(20 * pass + 5, 55), color_of(pass)) << pass;
}

TEST_F(DeviceTest, StatesReadBackAndFailOnRequest)
{
  uint32_t v = 0;
  // The blend and stage values checked here were not set by the test: they are the device's
  // defaults. The sampler value is set first, on sampler 1, to check that it is kept.
  EXPECT_EQ(dev_->GetRenderState(D3DRS_SRCBLEND, &v), S_OK);
  EXPECT_EQ(v, uint32_t(D3DBLEND_ONE));
  dev_->SetSamplerState(1, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
  EXPECT_EQ(dev_->GetSamplerState(1, D3DSAMP_ADDRESSU, &v), S_OK);
  EXPECT_EQ(v, uint32_t(D3DTADDRESS_CLAMP));
  EXPECT_EQ(dev_->GetTextureStageState(0, D3DTSS_COLOROP, &v), S_OK);
  EXPECT_EQ(v, uint32_t(D3DTOP_MODULATE));
  dev_->SetStateReadsFail(true);
  EXPECT_EQ(dev_->GetRenderState(D3DRS_SRCBLEND, &v), D3DERR_INVALIDCALL);
  // Switched off again because the shared device would otherwise go on refusing state reads in
  // later tests.
  dev_->SetStateReadsFail(false);
}

}  // namespace

namespace {

TEST_F(DeviceTest, TransformedGeometryKeepsTheHalfPixelOffsetOfPixelCentres)
{
  // The right edge lands a quarter pixel past the centre of pixel 10: with
  // pixel centres on whole numbers pixel 10 is inside, pixel 11 outside.
  const float right = -1.0f + 2.0f * 10.25f / 1280.0f;
  // The vertices carry no colour, and with lighting off they are drawn white. The right edge falls
  // at x = 10.25, so a centre at 10.5 would leave pixel 10 black.
  const float quad[4][3] = {{-1, 1, 0.5f}, {right, 1, 0.5f}, {-1, -1, 0.5f}, {right, -1, 0.5f}};
  D3DMATRIX id{};
  id._11 = id._22 = id._33 = id._44 = 1;
  dev_->SetTransform(D3DTS_WORLD, &id);
  dev_->SetTransform(D3DTS_VIEW, &id);
  dev_->SetTransform(D3DTS_PROJECTION, &id);
  dev_->SetRenderState(D3DRS_LIGHTING, FALSE);
  dev_->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  dev_->SetFVF(D3DFVF_XYZ);
  dev_->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof quad[0]);
  EXPECT_EQ(t_.pixel(10, 300), 0xFFFFFFFFu);
  EXPECT_EQ(t_.pixel(11, 300), 0xFF000000u);
  EXPECT_EQ(t_.pixel(0, 0), 0xFFFFFFFFu);
}

}  // namespace
