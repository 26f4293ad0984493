// Lines through transformed points land where the transform puts them, keep
// their depth, and lose the part behind the eye.
#include <gtest/gtest.h>

#include "platform/d3d_test_device.h"
#include "platform/d3dx9_line.h"

namespace {

constexpr uint32_t kRed = 0xFFFF0000;

class LineTransformTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    t_.fresh();
    dev_ = t_.device();
    dev_->SetRenderState(D3DRS_LIGHTING, FALSE);
    ASSERT_EQ(D3DXCreateLine(dev_, &line_), S_OK);
    line_->SetWidth(3.0f);
  }
  void TearDown() override { line_->Release(); }

  TestDevice& t_ = TestDevice::get();
  IDirect3DDevice9Ex* dev_ = nullptr;
  ID3DXLine* line_ = nullptr;
};

TEST_F(LineTransformTest, ClipSpacePointsLandOnTheViewportAndKeepTheirDepth)
{
  // The left half of the screen is nearer than the line, the right half
  // farther.
  dev_->SetRenderState(D3DRS_ZENABLE, TRUE);
  dev_->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
  const TlVertex near_half[] = {{0, 0, 0.25f, 1, 0xFF000000},
                                {640, 0, 0.25f, 1, 0xFF000000},
                                {0, 720, 0.25f, 1, 0xFF000000},
                                {640, 720, 0.25f, 1, 0xFF000000}};
  dev_->SetFVF(kFvfTl);
  dev_->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, near_half, sizeof(TlVertex));
  dev_->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);

  D3DXMATRIX identity;
  D3DXMatrixIdentity(&identity);
  const D3DXVECTOR3 points[] = {{-0.75f, 0.0f, 0.5f}, {0.75f, 0.0f, 0.5f}};
  ASSERT_EQ(line_->DrawTransform(points, 2, &identity, kRed), S_OK);
  EXPECT_EQ(t_.pixel(900, 360), kRed);
  EXPECT_EQ(t_.pixel(900, 356), 0xFF000000u);   // beside the 3-pixel band
  EXPECT_EQ(t_.pixel(1200, 360), 0xFF000000u);  // past its end
  EXPECT_EQ(t_.pixel(300, 360), 0xFF000000u);   // behind the nearer half
}

TEST_F(LineTransformTest, APartBehindTheEyeIsCutAway)
{
  D3DXMATRIX projection;
  D3DXMatrixPerspectiveFovLH(&projection, 1.5707964f, 16.0f / 9.0f, 1.0f, 100.0f);
  // From 5 units ahead, one unit right, to 5 units behind the eye: only the
  // part up to the near plane shows, from x 712 (ahead) to 1000 (the near
  // plane). Uncut, the far end would fold back across the centre to 568.
  const D3DXVECTOR3 points[] = {{1.0f, 0.0f, 5.0f}, {1.0f, 0.0f, -5.0f}};
  ASSERT_EQ(line_->DrawTransform(points, 2, &projection, kRed), S_OK);
  EXPECT_EQ(t_.pixel(800, 360), kRed);
  EXPECT_EQ(t_.pixel(990, 360), kRed);
  EXPECT_EQ(t_.pixel(1010, 360), 0xFF000000u);
  EXPECT_EQ(t_.pixel(600, 360), 0xFF000000u);
}

TEST_F(LineTransformTest, BeginHoldsTheLineStatesUntilEnd)
{
  dev_->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  ASSERT_EQ(line_->Begin(), S_OK);
  EXPECT_EQ(line_->Begin(), D3DERR_INVALIDCALL);
  const D3DXVECTOR2 points[] = {{100, 100}, {200, 100}};
  line_->Draw(points, 2, kRed);
  uint32_t blend = FALSE;
  dev_->GetRenderState(D3DRS_ALPHABLENDENABLE, &blend);
  EXPECT_EQ(blend, uint32_t(TRUE));
  ASSERT_EQ(line_->End(), S_OK);
  dev_->GetRenderState(D3DRS_ALPHABLENDENABLE, &blend);
  EXPECT_EQ(blend, uint32_t(FALSE));
  EXPECT_EQ(t_.pixel(150, 100), kRed);
}

}  // namespace
