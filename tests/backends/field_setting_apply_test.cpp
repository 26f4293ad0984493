/*
 * Checks how SFieldSetting moves toward a goal and how its Apply methods carry it to the device.
 * The gliding cases are plain arithmetic; the others run on D3DFixture and read render states,
 * lights or g_d3d_app back after the Apply calls. Each test builds its own setting, but render
 * states stay on the device from one call to the next, which the fog case has to allow for.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "backends/field_setting.h"
#include "d3d_fixture.h"
#include "foundation/random.h"

namespace {

TEST(FieldSettingChase, RatesOfOneJumpAndHigherRatesGlide)
{
  SFieldSetting s;
  s.camera = {0, 0, 0, 0, 0, 80};
  const SFieldCamera goal{10, 20, 30, 1, 0.5f, 100};
  EXPECT_FALSE(s.GlideCamera(goal, 1.0 / 60, 1.0 / 60)) << "every rate 1: no movement left";
  EXPECT_FLOAT_EQ(s.camera.at_z, 30.0f);
  EXPECT_FLOAT_EQ(s.camera.distance, 100.0f);

  // Rate 4 with one unit of time: a fifth of the way per step.
  s.camera = {0, 0, 0, 0, 0, 80};
  s.camera_speed.at_x = 4.0f;
  EXPECT_TRUE(s.GlideCamera(goal, 0.5, 0.5));
  // 1 / (1 + 4) of the way from 0 to 10 is 2. at_y still has rate 1 and is already at its goal.
  EXPECT_FLOAT_EQ(s.camera.at_x, 2.0f);
  EXPECT_FLOAT_EQ(s.camera.at_y, 20.0f);
  // A unit time of 0 sets every goal.
  EXPECT_FALSE(s.GlideCamera(goal, 0.5, 0.0));
  EXPECT_FLOAT_EQ(s.camera.at_x, 10.0f);

  s.perspective_speed.fov = 4.0f;
  const SFieldPerspective lens{1.0f, 2.0f, 1.0f, 500.0f};
  s.perspective.fov = 0.0f;
  EXPECT_TRUE(s.GlidePerspective(lens, 1.0, 1.0));
  // Rates are kept per value: fov at rate 4 covers 0.2 of the way from 0 to 1, while far_plane
  // lands on 500 at once.
  EXPECT_FLOAT_EQ(s.perspective.fov, 0.2f);
  EXPECT_FLOAT_EQ(s.perspective.far_plane, 500.0f);
}

class FieldSettingApply : public D3DFixture {
 protected:
  uint32_t state(D3DRENDERSTATETYPE type)
  {
    uint32_t v = 0;
    dev()->GetRenderState(type, &v);
    return v;
  }
};

TEST_F(FieldSettingApply, ANegativeShakeMovesTheTargetWithinItsSizeFromTheGlobalGenerator)
{
  SFieldSetting s;
  s.camera = {1, 2, 3, 0, 0, 10};
  s.shake_amplitude = -2.0f;
  const xorshift128_state_t before = xorshift128_global();
  float largest = 0.0f;
  for (int i = 0; i < 200; ++i) {
    s.ApplyView();
    const D3DXVECTOR3 d = g_d3d_app->look_at - D3DXVECTOR3(1, 2, 3);
    largest = std::max({largest, std::fabs(d.x), std::fabs(d.y), std::fabs(d.z)});
    // With yaw and pitch 0 the eye sits 10 in front of z 3, at -7, worked out from the target
    // before it is shaken.
    EXPECT_FLOAT_EQ(g_d3d_app->eye.z, -7.0f) << "the eye stays";
  }
  EXPECT_LE(largest, 2.0f);
  // The lower bound makes a shake that is much too small fail as well.
  EXPECT_GT(largest, 1.5f);
  EXPECT_NE(before.x, xorshift128_global().x);
}

TEST_F(FieldSettingApply, BrightnessScalesLightsAndAmbientAlphaIncluded)
{
  SFieldSetting s;
  s.light_enable[0] = 1;
  s.lights[0].Diffuse = {0.8f, 0.6f, 0.4f, 1.0f};
  s.lights[0].Ambient = {0.2f, 0.2f, 0.2f, 1.0f};
  s.ambient = 0xFF804020u;
  s.light_scale = 0.5f;
  s.ApplyLights();
  s.ApplyAmbient();
  D3DLIGHT9 light{};
  dev()->GetLight(0, &light);
  EXPECT_FLOAT_EQ(light.Diffuse.r, 0.4f);
  EXPECT_FLOAT_EQ(light.Diffuse.a, 0.5f);
  EXPECT_FLOAT_EQ(light.Ambient.g, 0.1f);
  // Each byte is halved, alpha too: 0xFF gives 127.5 and rounds up to 0x80, and 0x80 gives 0x40.
  EXPECT_EQ(state(D3DRS_AMBIENT), 0x80402010u);
  EXPECT_EQ(state(D3DRS_LIGHTING), uint32_t(TRUE));
  s.light_enable[0] = 0;
  s.ApplyLights();
  EXPECT_EQ(state(D3DRS_LIGHTING), uint32_t(FALSE));
}

TEST_F(FieldSettingApply, FogFollowsTheCameraDistanceAndFallsBackToTableFog)
{
  SFieldSetting s;
  s.fog_enable = 1;
  s.camera.distance = 80.0f;
  s.fog_offset = 100.0f;
  // The shift is distance minus offset, 80 - 100 = -20: 50..300 becomes 30..280, and a start of 10
  // would become -10 but is held at 0.
  const struct {
    float start, end, shifted_start, shifted_end;
  } cases[] = {{50, 300, 30, 280}, {10, 300, 0, 280}};
  for (const auto& c : cases) {
    s.fog_start = c.start;
    s.fog_end = c.end;
    s.ApplyFog();
    EXPECT_FLOAT_EQ(state_float(state(D3DRS_FOGSTART)), c.shifted_start);
    EXPECT_FLOAT_EQ(state_float(state(D3DRS_FOGEND)), c.shifted_end);
  }
  EXPECT_EQ(state(D3DRS_FOGVERTEXMODE), uint32_t(D3DFOG_LINEAR));
  EXPECT_EQ(state(D3DRS_FOGTABLEMODE), uint32_t(D3DFOG_NONE));

  g_d3d_app->direct3d->SetRefusesVertexFog(true);
  // The loop above left the vertex mode linear; without this reset the check below could not tell
  // that ApplyFog avoided it.
  dev()->SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_NONE);
  s.ApplyFog();
  g_d3d_app->direct3d->SetRefusesVertexFog(false);
  EXPECT_EQ(state(D3DRS_FOGVERTEXMODE), uint32_t(D3DFOG_NONE));
  EXPECT_EQ(state(D3DRS_FOGTABLEMODE), uint32_t(D3DFOG_LINEAR));
}

}  // namespace
