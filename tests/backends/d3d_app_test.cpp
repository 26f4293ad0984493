/*
 * Checks the device record from start-up through loss and reset to drawing and reporting, with a
 * fresh device from D3DFixture for each test. Text is checked by opening a log_lines capture
 * before the call under test and matching what take() returns, drawing by reading pixels back. The
 * loss tests either step the device through its lost and resettable states by hand or use
 * lose_and_reset(). The callback tests share g_calls, so they empty it before counting.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <regex>

#include "backends/d3d_effect.h"
#include "backends/d3d_plane.h"
#include "backends/d3d_texture.h"
#include "backends/device_lifetime.h"
#include "d3d_fixture.h"
#include "platform/hresult.h"

namespace {

using D3DApplicationTest = D3DFixture;

TEST_F(D3DApplicationTest, StartUpLinesHaveTheirShapes)
{
  D3DApp::Create(false);
  log_lines log;
  D3DPRESENT_PARAMETERS pp = present_parameters();
  ASSERT_EQ(D3DApp::SetDevice(&pp, window(), D3DDEVTYPE_HAL), S_OK);
  const std::string text = log.take();
  const char* patterns[] = {
      "Display Driver Name: \\S.*\n",
      "Driver File Name: libGL\\.so\\.1\n",
      "Driver Version: \\d+\\.\\d\\d\\.\\d\\d\\.\\d{4}\n",
      "Device Type: HAL\n",
      "Behavior: Hardware vp\n",
      "Pixel Shader: 3\\.0\nVertex Shader: 3\\.0\n",
      "Backend: Direct3D 9\n",
      "Desktop: \\d+x\\d+x32(\\(\\d+Hz\\))?\n",
      "\r?\nChanged windowed mode: 1280x720x32:\\d+Hz\n",
      "Back Buffer:  1280x720\\(X8R8G8B8\\)\n",
      "Depth Buffer: 1280x720\\(D24S8\\)\n",
  };
  // Each pattern is searched for on its own, so the lines may come in another order; a failure
  // prints the pattern and the whole text.
  for (const char* p : patterns) EXPECT_TRUE(std::regex_search(text, std::regex(p))) << p << "\nin:\n" << text;
}

TEST_F(D3DApplicationTest, ColorFillCoversTheBackBufferFromHalfPixelCorners)
{
  ASSERT_EQ(D3D_ColorFill(static_cast<const float*>(nullptr), 0xFF204060), S_OK);
  for (auto [x, y] : {std::pair{0, 0}, {1279, 0}, {0, 719}, {1279, 719}}) EXPECT_EQ(pixel(x, y), 0xFF204060u);
  // Direct3D 9 puts pixel centres at whole coordinates, so 9.5 to 19.5 covers pixels 10 to 19 and
  // leaves 9 and 20 with the earlier colour.
  const float rect[4] = {9.5f, 9.5f, 19.5f, 19.5f};
  ASSERT_EQ(D3D_ColorFill(rect, 0xFFFFFFFF), S_OK);
  EXPECT_EQ(pixel(10, 10), 0xFFFFFFFFu);
  EXPECT_EQ(pixel(19, 19), 0xFFFFFFFFu);
  EXPECT_EQ(pixel(9, 9), 0xFF204060u);
  EXPECT_EQ(pixel(20, 20), 0xFF204060u);
}

TEST_F(D3DApplicationTest, ColorFillDrawsUnderTheCurrentBlend)
{
  dev()->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  dev()->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  dev()->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  D3D_ColorFill(static_cast<const float*>(nullptr), 0x80FFFFFF);
  // Over the black clear from SetUp, white at alpha 0x80 gives 255 * 128 / 255 = 128 in each
  // colour channel; one step either way is left for rounding.
  const uint32_t p = pixel(5, 5);
  EXPECT_NEAR(int(p & 0xFF), 0x80, 1);
}

// The callback is a plain function, so its calls are gathered in a global that lives on from test
// to test.
std::vector<std::pair<int, int>> g_calls;
void record_callback(int phase, int ok, void*) { g_calls.emplace_back(phase, ok); }

TEST_F(D3DApplicationTest, LostDeviceResetDoesNothingButLogOneLine)
{
  D3DApplication::AddDeviceCallback(record_callback, nullptr);
  g_calls.clear();
  dev()->SimulateDeviceLost();
  log_lines log;
  D3DPRESENT_PARAMETERS pp = present_parameters();
  // While the device is still lost, Reset fails before a callback runs. Once it is resettable, the
  // same call reports phase 0 with ok 0 and then phase 1 with ok 1.
  EXPECT_EQ(D3DApp::Reset(&pp), D3DERR_DEVICELOST);
  EXPECT_EQ(log.take(), "D3DApplication::Reset: D3DERR_DEVICELOST\n");
  EXPECT_TRUE(g_calls.empty());
  dev()->SimulateDeviceResettable();
  EXPECT_EQ(D3DApp::Reset(&pp), S_OK);
  EXPECT_EQ(g_calls, (std::vector<std::pair<int, int>>{{0, 0}, {1, 1}}));
}

TEST_F(D3DApplicationTest, CallbacksRegisteredTwiceRunTwiceAndRemoveTakesTheFirst)
{
  int a = 0;
  g_calls.clear();
  D3DApplication::AddDeviceCallback(record_callback, &a);
  D3DApplication::AddDeviceCallback(record_callback, &a);
  EXPECT_EQ(D3DApplication::RemoveDeviceCallback(record_callback, &a), 1);
  ASSERT_EQ(g_d3d_app->callbacks.size(), 1u);
  // The argument is part of the match, so null removes nothing. With one record left and one added
  // again, a single reset makes 2 records * 2 phases = 4 calls.
  EXPECT_EQ(D3DApplication::RemoveDeviceCallback(record_callback, nullptr), 0);
  D3DApplication::AddDeviceCallback(record_callback, &a);
  lose_and_reset();
  EXPECT_EQ(g_calls.size(), 4u);
}

TEST_F(D3DApplicationTest, ResetBringsBackEveryDefaultPoolRecordWithItsPixels)
{
  D3DTexture* tex = nullptr;
  ASSERT_EQ(D3DTexture::CreateNew(8, 8, &tex, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT), S_OK);
  const RECT quarter{0, 0, 4, 4};
  tex->Fill(nullptr, 0xFF112233);
  tex->Fill(&quarter, 0x80FF0000);

  const std::vector<uint32_t> img(16 * 16, 0xFF00FF00);
  D3DPlane* plane = nullptr;
  ASSERT_EQ(D3DPlane::Create(write_png("plane.png", 16, 16, img).c_str(), &plane, false, 0, 0, D3DPOOL_DEFAULT), S_OK);
  ASSERT_TRUE(plane->flags & D3DPlane::FLAG_SURFACES);

  auto* depth = new D3DSurface;
  ASSERT_EQ(depth->CreateDepthStencilSurface(64, 32, D3DFMT_D24S8, TRUE), S_OK);
  const D3DSURFACE_DESC depth_desc = depth->desc;

  ASSERT_EQ(lose_and_reset(), S_OK);
  // (1, 1) lies inside the 4x4 quarter and (6, 6) outside it, so both fills must come back.
  EXPECT_EQ(texel(tex->texture, 1, 1), 0x80FF0000u);
  EXPECT_EQ(texel(tex->texture, 6, 6), 0xFF112233u);
  D3DLOCKED_RECT lr{};
  ASSERT_EQ(plane->surface->LockRect(&lr, nullptr, D3DLOCK_READONLY), S_OK);
  EXPECT_EQ(*static_cast<uint32_t*>(lr.pBits) | 0xFF000000u, 0xFF00FF00u);
  plane->surface->UnlockRect();
  ASSERT_TRUE(depth->surface);
  D3DSURFACE_DESC now{};
  depth->surface->GetDesc(&now);
  EXPECT_EQ(now.Width, depth_desc.Width);
  EXPECT_EQ(now.Height, depth_desc.Height);
  EXPECT_EQ(now.Format, depth_desc.Format);
  EXPECT_EQ(depth->discard, TRUE);
  tex->Release();
  plane->Release();
  depth->Release();
}

TEST_F(D3DApplicationTest, FormatNames)
{
  struct Case {
    D3DFORMAT f;
    const char* name;
    uint32_t bits;
  } cases[] = {{D3DFMT_X8R8G8B8, "X8R8G8B8", 32},
               {D3DFMT_R5G6B5, "R5G6B5", 16},
               {D3DFMT_A8, "A8", 8},
               {D3DFMT_A32B32G32R32F, "A32B32G32R32F", 128},
               {D3DFMT_DXT1, "DXT1", 0},
               {D3DFMT_R8G8_B8G8, "R8G8_B8G8", 32},
               {12345, "Unknown", 0}};
  for (const auto& c : cases) {
    // Starts at 99, so a call that leaves bits unwritten fails even the rows that expect 0.
    uint32_t bits = 99;
    EXPECT_STREQ(D3DFormatName(c.f, &bits), c.name);
    EXPECT_EQ(bits, c.bits) << c.name;
  }
}

TEST_F(D3DApplicationTest, MemoryReportSizesEveryKindWithoutAnError)
{
  log_lines log;
  D3D_DispInfo();
  const std::string text = log.take();
  EXPECT_TRUE(std::regex_search(text, std::regex("\r?\nAvailableTextureMem     : \\S+.*\n"))) << text;
  for (const char* kind : {"Video Memory", "Local Video Memory", "Non-Local Video Memory", "Texture Memory"}) {
    // Names are padded to 24 columns: "Video Memory" has 12 characters and gets 12 spaces. The
    // newline put before the name in the pattern keeps "Video Memory" from matching inside "Local
    // Video Memory".
    const std::string line = std::string(kind) + std::string(24 - std::strlen(kind), ' ') + ": ";
    EXPECT_TRUE(
        std::regex_search(text, std::regex("\n" + line + "[0-9.]+(byte|[KMGTPE]B)\\(free: [0-9.]+(byte|[KMGTPE]B)\\)")))
        << kind << "\n"
        << text;
  }
  EXPECT_EQ(text.find("D3D_DispInfo"), std::string::npos) << text;
}

TEST_F(D3DApplicationTest, PerspectiveAndViewFeedTheScreenTransform)
{
  ASSERT_EQ(D3D_SetPerspective(0.7853982f, 16.0f / 9.0f, 1.0f, 1000.0f), S_OK);
  D3DXMATRIX expected;
  D3DXMatrixPerspectiveFovLH(&expected, 0.7853982f, 16.0f / 9.0f, 1.0f, 1000.0f);
  EXPECT_EQ(std::memcmp(&g_d3d_app->projection, &expected, sizeof expected), 0);
  const D3DXVECTOR3 eye(0, 10, -10), at(0, 0, 0), up(0, 1, 0);
  ASSERT_EQ(D3D_SetLookAt(&eye, &at, &up), S_OK);
  D3D_UpdateView();
  D3DXVECTOR3 screen;
  // The looked-at point falls in the middle of the 1280x720 buffer, (640, 360), and the inverse
  // carries it back to the origin. Seen from (0, 10, -10), the unit forward vector has y = -10 /
  // sqrt(200), about -0.7071.
  D3DXVec3TransformCoord(&screen, &at, &g_d3d_app->screen_transform);
  EXPECT_NEAR(screen.x, 640.0f, 1e-3);
  EXPECT_NEAR(screen.y, 360.0f, 1e-3);
  ASSERT_TRUE(g_d3d_app->inverse_available);
  D3DXVECTOR3 back;
  D3DXVec3TransformCoord(&back, &screen, g_d3d_app->inverse_available);
  EXPECT_NEAR(back.x, 0.0f, 1e-3);
  EXPECT_NEAR(back.z, 0.0f, 1e-3);
  EXPECT_NEAR(g_d3d_app->forward.y, -0.70710678f, 1e-6);
}

}  // namespace
