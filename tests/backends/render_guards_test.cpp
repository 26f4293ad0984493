/*
 * Checks the scope guards that change Direct3D 9 state when they are built and put the earlier
 * state back when they are destroyed. The tests open an inner block that holds the guards, read
 * the device inside it, and read it again after the closing brace, which is the step that
 * restores. Values written inside a block differ from the saved ones, so a missing restore shows
 * up. Two globals, texture_reduction_divisor and d3d_2d_depth, outlive a test, so the tests that
 * change them leave them at 1 and 0.
 */
#include <gtest/gtest.h>

#include "backends/d3d_texture.h"
#include "backends/render_guards.h"
#include "d3d_fixture.h"

namespace {

class RenderGuardTest : public D3DFixture {
 protected:
  uint32_t rs(D3DRENDERSTATETYPE s)
  {
    uint32_t v = 0;
    dev()->GetRenderState(s, &v);
    return v;
  }
  uint32_t ss(D3DSAMPLERSTATETYPE s)
  {
    uint32_t v = 0;
    dev()->GetSamplerState(0, s, &v);
    return v;
  }
};

TEST_F(RenderGuardTest, SingleGuardsSetTheirValueAndRestore)
{
  dev()->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESS);
  dev()->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
  dev()->SetRenderState(D3DRS_STENCILREF, 7);
  dev()->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
  {
    CRenderStateGuard<D3DRS_ZFUNC> zfunc(D3DCMP_NEVER);
    // This guard ignores its argument for D3DRS_SRCBLEND: DESTCOLOR is passed, yet the device
    // reads SRCALPHA below.
    CRenderStateGuard<D3DRS_SRCBLEND> src(D3DBLEND_DESTCOLOR);
    // Built without a value, a guard only saves. The 7 stays readable until the test writes 3, and
    // the closing brace brings the 7 back.
    CRenderStateGuard<D3DRS_STENCILREF> ref;
    CSamplerStateGuard<D3DSAMP_MAGFILTER> mag;
    CSamplerStateGuard<D3DSAMP_ADDRESSU> address(D3DTADDRESS_CLAMP);
    EXPECT_EQ(rs(D3DRS_ZFUNC), uint32_t(D3DCMP_NEVER));
    EXPECT_EQ(rs(D3DRS_SRCBLEND), uint32_t(D3DBLEND_SRCALPHA)) << "fixed value wins";
    EXPECT_EQ(rs(D3DRS_STENCILREF), 7u);
    EXPECT_EQ(ss(D3DSAMP_ADDRESSU), uint32_t(D3DTADDRESS_CLAMP));
    dev()->SetRenderState(D3DRS_STENCILREF, 3);
    dev()->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
  }
  EXPECT_EQ(rs(D3DRS_ZFUNC), uint32_t(D3DCMP_LESS));
  EXPECT_EQ(rs(D3DRS_SRCBLEND), uint32_t(D3DBLEND_ONE));
  EXPECT_EQ(rs(D3DRS_STENCILREF), 7u);
  EXPECT_EQ(ss(D3DSAMP_MAGFILTER), uint32_t(D3DTEXF_LINEAR));
  // The test never set this state, so the expected WRAP is the Direct3D default that the guard
  // saved before it set CLAMP.
  EXPECT_EQ(ss(D3DSAMP_ADDRESSU), uint32_t(D3DTADDRESS_WRAP));
}

TEST_F(RenderGuardTest, AFailedReadStillSetsButNeverRestores)
{
  dev()->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESS);
  dev()->SetStateReadsFail(true);
  {
    // With reads failing, these guards cannot learn the old value but still write the new one.
    CRenderStateGuard<D3DRS_ZFUNC> zfunc(D3DCMP_GREATER);
    CFilterGuard filter(D3DTEXF_LINEAR);
    // rs() reads through the same device, so reads must work for the check and fail again before
    // the destructors run.
    dev()->SetStateReadsFail(false);
    EXPECT_EQ(rs(D3DRS_ZFUNC), uint32_t(D3DCMP_GREATER));
    dev()->SetStateReadsFail(true);
  }
  dev()->SetStateReadsFail(false);
  // LESS was never saved, so there is nothing to put back and GREATER outlives the block.
  EXPECT_EQ(rs(D3DRS_ZFUNC), uint32_t(D3DCMP_GREATER));
  EXPECT_EQ(ss(D3DSAMP_MINFILTER), uint32_t(D3DTEXF_LINEAR));
}

TEST_F(RenderGuardTest, ScopedStatesSetOnlyAfterAGoodRead)
{
  dev()->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESS);
  dev()->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  {
    // Unlike CRenderStateGuard, this kind writes only once it has read the old value; active()
    // tells whether that happened.
    ScopedRenderState zfunc(D3DRS_ZFUNC, D3DCMP_GREATER);
    ScopedTextureStageState colour(D3DTSS_COLOROP, D3DTOP_MODULATE2X);
    EXPECT_TRUE(zfunc.active());
    EXPECT_EQ(rs(D3DRS_ZFUNC), uint32_t(D3DCMP_GREATER));
  }
  EXPECT_EQ(rs(D3DRS_ZFUNC), uint32_t(D3DCMP_LESS));
  uint32_t op = 0;
  dev()->GetTextureStageState(0, D3DTSS_COLOROP, &op);
  EXPECT_EQ(op, uint32_t(D3DTOP_MODULATE));

  dev()->SetStateReadsFail(true);
  {
    ScopedRenderState zfunc(D3DRS_ZFUNC, D3DCMP_GREATER);
    EXPECT_FALSE(zfunc.active());
    EXPECT_EQ(zfunc.state(), ScopedDeviceState::kInactiveState);
  }
  dev()->SetStateReadsFail(false);
  // LESS here proves that the inactive guard wrote nothing at either end of its block.
  EXPECT_EQ(rs(D3DRS_ZFUNC), uint32_t(D3DCMP_LESS));
}

TEST_F(RenderGuardTest, NestedDrawStateGuardsRestoreTheOuterStateExactly)
{
  dev()->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  dev()->SetRenderState(D3DRS_STENCILREF, 9);
  dev()->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_MIRROR);
  D3DTexture* tex = nullptr;
  D3DTexture::CreateNew(4, 4, &tex, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT);
  dev()->SetTexture(0, tex->texture);
  dev()->SetFVF(D3DFVF_XYZ);
  texture_reduction_divisor = 3;
  {
    CDrawStateGuard outer(true);
    EXPECT_EQ(ss(D3DSAMP_MINFILTER), uint32_t(D3DTEXF_LINEAR));
    EXPECT_EQ(texture_reduction_divisor, 1);
    // These two writes give the outer block values that neither guard sets, so the inner guard
    // passes only if it restores what it found, not a default.
    dev()->SetRenderState(D3DRS_ZFUNC, D3DCMP_EQUAL);
    texture_reduction_divisor = 2;
    {
      CDrawStateGuard inner(false);
      EXPECT_EQ(ss(D3DSAMP_MAGFILTER), uint32_t(D3DTEXF_POINT));
      EXPECT_EQ(rs(D3DRS_ZFUNC), uint32_t(D3DCMP_ALWAYS));
      dev()->SetTexture(0, nullptr);
      dev()->SetFVF(D3DFVF_XYZRHW);
    }
    EXPECT_EQ(rs(D3DRS_ZFUNC), uint32_t(D3DCMP_EQUAL));
    EXPECT_EQ(ss(D3DSAMP_MAGFILTER), uint32_t(D3DTEXF_LINEAR));
    EXPECT_EQ(texture_reduction_divisor, 2);
  }
  EXPECT_EQ(rs(D3DRS_CULLMODE), uint32_t(D3DCULL_NONE));
  EXPECT_EQ(rs(D3DRS_STENCILREF), 9u);
  EXPECT_EQ(ss(D3DSAMP_ADDRESSV), uint32_t(D3DTADDRESS_MIRROR));
  EXPECT_EQ(ss(D3DSAMP_MINFILTER), uint32_t(D3DTEXF_POINT));
  EXPECT_EQ(texture_reduction_divisor, 3);
  IDirect3DBaseTexture9* now = nullptr;
  dev()->GetTexture(0, &now);
  EXPECT_EQ(now, tex->texture);
  // GetTexture adds a reference, which has to be given back apart from the one that tex holds.
  d3d_release(now);
  uint32_t fvf = 0;
  dev()->GetFVF(&fvf);
  EXPECT_EQ(fvf, uint32_t(D3DFVF_XYZ));
  texture_reduction_divisor = 1;
  dev()->SetTexture(0, nullptr);
  tex->Release();
}

TEST_F(RenderGuardTest, ClipGuardUsesTheScissorAndFallsBackToTheViewport)
{
  const RECT clip{10, 20, 30, 40};
  {
    CClipGuard guard(&clip);
    RECT r{};
    dev()->GetScissorRect(&r);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.bottom, 40);
    EXPECT_EQ(rs(D3DRS_SCISSORTESTENABLE), uint32_t(TRUE));
  }
  EXPECT_EQ(rs(D3DRS_SCISSORTESTENABLE), uint32_t(FALSE));
  // Without the scissor capability the same guard narrows the viewport instead, and the scissor
  // test stays off.
  g_d3d_app->caps.RasterCaps &= ~D3DPRASTERCAPS_SCISSORTEST;
  {
    CClipGuard guard(&clip);
    D3DVIEWPORT9 vp{};
    dev()->GetViewport(&vp);
    EXPECT_EQ(vp.X, 10u);
    // A RECT holds edges and a viewport holds sizes: bottom 40 minus top 20 gives height 20.
    EXPECT_EQ(vp.Height, 20u);
    EXPECT_EQ(vp.MaxZ, 1000.0f);
    EXPECT_EQ(rs(D3DRS_SCISSORTESTENABLE), uint32_t(FALSE));
    const RECT other{0, 0, 5, 5};
    guard.SetRect(&other);
    dev()->GetViewport(&vp);
    EXPECT_EQ(vp.Width, 5u);
  }
  D3DVIEWPORT9 vp{};
  dev()->GetViewport(&vp);
  EXPECT_EQ(vp.Width, 1280u);
  EXPECT_EQ(vp.MaxZ, 1.0f);
}

TEST_F(RenderGuardTest, SmallGuardsPutTheirValuesBack)
{
  d3d_2d_depth = 0.25f;
  texture_reduction_divisor = 0;
  {
    // The depth guard takes no value: it saves 0.25 and undoes the 0.75 written below.
    depth_2d_guard_t depth;
    texture_divisor_guard_t divisor(4);
    d3d_2d_depth = 0.75f;
    EXPECT_EQ(texture_reduction_divisor, 4);
  }
  EXPECT_EQ(d3d_2d_depth, 0.25f);
  EXPECT_EQ(texture_reduction_divisor, 1) << "a saved 0 comes back as 1";
  d3d_2d_depth = 0.0f;
}

}  // namespace
