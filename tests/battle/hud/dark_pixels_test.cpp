// What a player sees of the darkening: a lit surface facing the camera,
// drawn under the 3D layer's lights and ambient colour, read back from the
// back buffer of a hidden window.
#include <gtest/gtest.h>

#include <memory>

#include "backends/d3d_app.h"
#include "battle/hud/dark.h"
#include "battle/hud/screen_effects.h"
#include "effects_world.h"
#include "runtime/three_d.h"
#include "support/offscreen_device.h"

namespace {

using namespace tobiro::Interface;

class DarkPixels : public effects_world::EffectsFixture {
 protected:
  void SetUp() override
  {
    ASSERT_TRUE(create_offscreen_device());
    // The camera looks along +z at the origin; a white light shines the
    // same way, and the ambient colour is middle grey.
    tobiro::graphic::raw_camera_t& target = view.camera_target_for_write();
    target = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
    view.live.camera = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
    D3DLIGHT9 white{};
    white.Type = D3DLIGHT_DIRECTIONAL;
    white.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    white.Direction = {0.0f, 0.0f, 1.0f};
    view.live.lights[0] = white;
    view.live.light_enable[0] = 1;
    view.live.ambient = view.loaded.ambient = 0xFF808080u;
  }
  void TearDown() override { D3DApp::Destroy(); }

  // The grey of the screen's centre, where a square facing the camera is
  // drawn lit by the layer's lights and ambient colour.
  int lit_grey()
  {
    IDirect3DDevice9Ex* d = d3d_device();
    d->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    d->BeginScene();
    D3DMATRIX identity{};
    identity._11 = identity._22 = identity._33 = identity._44 = 1.0f;
    for (const D3DTRANSFORMSTATETYPE t : {D3DTS_WORLD, D3DTS_VIEW, D3DTS_PROJECTION}) d->SetTransform(t, &identity);
    D3DMATERIAL9 material{};
    material.Diffuse = material.Ambient = {1.0f, 1.0f, 1.0f, 1.0f};
    d->SetMaterial(&material);
    d->SetRenderState(D3DRS_ZENABLE, FALSE);
    d->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    d->SetTexture(0, nullptr);
    view.live.ApplyLights();
    view.live.ApplyAmbient();
    struct vertex_t {
      float x, y, z, nx, ny, nz;
    };
    const vertex_t square[4] = {{-0.5f, -0.5f, 0.5f, 0.0f, 0.0f, -1.0f},
                                {-0.5f, 0.5f, 0.5f, 0.0f, 0.0f, -1.0f},
                                {0.5f, -0.5f, 0.5f, 0.0f, 0.0f, -1.0f},
                                {0.5f, 0.5f, 0.5f, 0.0f, 0.0f, -1.0f}};
    d->SetFVF(D3DFVF_XYZ | D3DFVF_NORMAL);
    d->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, square, sizeof(vertex_t));
    d->EndScene();
    return int(back_buffer_pixel(640, 360) & 0xFF);
  }

  scoped_install<screen_effects_t> real{screen_effects(), hud_screen_effects()};
};

// A quarter darkening takes a quarter off the ambient colour and adds a
// light of -0.25 along the view; the lit sum 0.375 + 1 - 0.25 - 0.25 only
// saturates at the end, so the surface shows 0.875 rather than full white.
TEST_F(DarkPixels, ADarkenedStageShowsTheNegativeLightAndComesBackWhole)
{
  EXPECT_EQ(lit_grey(), 255);
  cockpit.set_dark(0.25f, 1);
  run_for(0.8);
  EXPECT_NEAR(lit_grey(), 223, 2);
  cockpit.set_dark(0.0f, 1);
  run_for(1.6);
  EXPECT_TRUE(cockpit.dark.expired());
  EXPECT_EQ(lit_grey(), 255);
  EXPECT_EQ(view.live.ambient, 0xFF808080u);
}

}  // namespace
