/*
 * Drives the material effect's begin, set-parameters and end calls against a real device, with the
 * effect built from the demo's NormalMap.fx text. The fixture owns one effect record. Tests change
 * device state such as lights, fog and transforms, call SetMaterialParameters between Begin and
 * End, then read the values back from the effect by name. The last test draws a quad instead and
 * judges the pixels. SetMaterialParameters comes after a successful Begin, because the technique
 * decides which parameters get written.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "backends/d3d_effect.h"
#include "backends/d3d_texture.h"
#include "backends/material_effect.h"
#include "d3d_fixture.h"
#include "platform/d3dx9_math.h"
#include "support/demo_data.h"

namespace {

class MaterialEffectTest : public D3DFixture {
 protected:
  // The base fixture goes first because creating the effect and setting transforms both need its
  // device. Identity transforms make model coordinates equal clip coordinates, which the quad test
  // relies on.
  void SetUp() override
  {
    D3DFixture::SetUp();
    const std::string text = demo_source("shader/NormalMap.fx");
    ASSERT_FALSE(text.empty());
    ASSERT_EQ(D3DEffect::Create(&record_.effect, write_file("NormalMap.fx", text).c_str()), S_OK);
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    for (D3DTRANSFORMSTATETYPE t : {D3DTS_WORLD, D3DTS_VIEW, D3DTS_PROJECTION}) dev()->SetTransform(t, &identity);
  }
  void TearDown() override
  {
    // GoogleTest runs TearDown even when an ASSERT ends SetUp early, so the effect may still be
    // null here. It is released before the base fixture takes the device down.
    if (record_.effect != nullptr) record_.effect->Release();
    record_.effect = nullptr;
    D3DFixture::TearDown();
  }

  // The caller owns the returned reference and must Release it. A failed load is recorded by
  // EXPECT, which doesn't stop the test, so the pointer can come back null.
  D3DTexture* texture(const std::string& name, int w, int h, const std::vector<uint32_t>& argb)
  {
    D3DTexture* t = nullptr;
    EXPECT_EQ(D3DTexture::GetByPath(&t, write_png(name, w, h, argb).c_str(), 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED),
              S_OK);
    return t;
  }

  // `count` is in floats, while GetValue takes bytes, hence the multiplication.
  std::vector<float> value(const char* name, size_t count)
  {
    std::vector<float> v(count);
    EXPECT_EQ(record_.effect->effect->GetValue(name, v.data(), uint32_t(count * sizeof(float))), S_OK) << name;
    return v;
  }
  // GetValue fails for a parameter that nothing has set yet, so this tells "left alone" from "set
  // to zero".
  bool has_value(const char* name)
  {
    float f = 0.0f;
    return record_.effect->effect->GetValue(name, &f, sizeof f) == S_OK;
  }

  MaterialEffectRecord record_;
};

TEST_F(MaterialEffectTest, EveryTechniqueBeginsByTypeAndAnUnknownTypeIsRefused)
{
  for (std::int32_t type = 0; type <= technique_water_under_map; ++type) {
    ASSERT_EQ(BeginMaterialTechnique(record_, type), S_OK) << type;
    EXPECT_EQ(record_.technique_type, type);
    EXPECT_EQ(EndMaterialTechnique(record_), S_OK);
  }
  // A refused type must leave technique_type as the last successful Begin set it, which is the
  // final value of the loop above.
  for (std::int32_t type : {8, -1}) {
    EXPECT_EQ(BeginMaterialTechnique(record_, type), E_FAIL);
    EXPECT_EQ(record_.technique_type, technique_water_under_map);
  }

  // A valid type is still refused when the effect file has no technique for it; this one defines
  // DefaultMap alone.
  MaterialEffectRecord one_technique;
  ASSERT_EQ(D3DEffect::Create(&one_technique.effect,
                              write_file("one.fx",
                                         "technique DefaultMap\npass P0\nvertex\nvoid main() { gl_Position = "
                                         "vec4(0.0); }\nfragment\nout vec4 o;\nvoid main() { o = vec4(1.0); }\nend\n")
                                  .c_str()),
            S_OK);
  EXPECT_EQ(BeginMaterialTechnique(one_technique, technique_normal_map), E_FAIL);
}

TEST_F(MaterialEffectTest, ParametersFollowTheDeviceState)
{
  dev()->SetRenderState(D3DRS_LIGHTING, TRUE);
  dev()->SetRenderState(D3DRS_AMBIENT, 0x00804020);
  D3DLIGHT9 sun{};
  sun.Type = D3DLIGHT_DIRECTIONAL;
  sun.Diffuse = {0.5f, 0.5f, 0.5f, 1.0f};
  sun.Direction = {0.0f, 0.0f, 2.0f};
  sun.Position = {5.0f, 5.0f, 5.0f};
  dev()->SetLight(0, &sun);
  dev()->LightEnable(0, TRUE);
  D3DLIGHT9 lamp = sun;
  // The lamp is stored but disabled, and its Attenuation1 of 0.5 must not reach the shader: the
  // expected entry below has 0 at word 22.
  lamp.Type = D3DLIGHT_POINT;
  lamp.Attenuation1 = 0.5f;
  dev()->SetLight(3, &lamp);
  dev()->LightEnable(3, FALSE);
  D3DXMATRIX moved;
  D3DXMatrixTranslation(&moved, 1.0f, 2.0f, 3.0f);
  dev()->SetTransform(D3DTS_WORLD, &moved);

  // Plain texturing touches no map, wave or scale parameter.
  ASSERT_EQ(BeginMaterialTechnique(record_, technique_default_map), S_OK);
  ASSERT_EQ(SetMaterialParameters(record_, nullptr, nullptr, nullptr, nullptr, nullptr, kDefaultWaterWave,
                                  kDefaultUnderWave, kDefaultHeightScale),
            S_OK);
  // These checks need an effect on which no other technique has run, so they come before the
  // reflect pass, which sets several of these names.
  for (const char* untouched : {"WaterWave", "HeightScale", "ReflectEnable", "CubeEnable", "UnderWave", "Aspect"}) {
    EXPECT_FALSE(has_value(untouched)) << untouched;
  }
  // The eye is given in model space: with an identity view and the world moved by (1, 2, 3), the
  // origin maps back to (-1, -2, -3).
  EXPECT_EQ(value("vEyePos", 4), (std::vector<float>{-1.0f, -2.0f, -3.0f, 1.0f}));
  EXPECT_EQ(value("AmbientColor", 4), (std::vector<float>{128 / 255.0f, 64 / 255.0f, 32 / 255.0f, 0.0f}));
  EXPECT_EQ(value("vFog", 4), (std::vector<float>{0.0f, 0.0f, 0.0f, 0.0f}));

  const std::vector<float> lights = value("LightObj", kLightObjBytes / 4);
  // Each light takes 26 floats in D3DLIGHT9 order: type at 0, position from 13, direction from 16,
  // attenuation from 21, theta at 24.
  const auto word = [&](int light, int k) { return lights[size_t(light * 26 + k)]; };
  std::uint32_t type0 = 0, type3 = 0;
  // The type is an integer stored in a float slot, so its bits are copied out rather than
  // converted.
  std::memcpy(&type0, &lights[0], 4);
  std::memcpy(&type3, &lights[3 * 26], 4);
  EXPECT_EQ(type0, uint32_t(D3DLIGHT_DIRECTIONAL));
  EXPECT_EQ(word(0, 18), 1.0f);  // direction normalised
  EXPECT_EQ(word(0, 13), 0.0f);  // a directional light has no position
  EXPECT_EQ(word(0, 24), 1.0f);  // theta with lighting on
  EXPECT_EQ(type3, 0x7FFFFFFFu);
  const float disabled[26] = {
      state_float(0x7FFFFFFF), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0};
  // Starts at 1 because word 0 holds 0x7FFFFFFF, which read as a float is a NaN and would compare
  // unequal even to itself.
  for (int k = 1; k < 26; ++k) EXPECT_EQ(word(3, k), disabled[k]) << k;
  EXPECT_EQ(EndMaterialTechnique(record_), S_OK);

  dev()->SetRenderState(D3DRS_FOGENABLE, TRUE);
  // Render states are DWORDs, so fog distances travel as the bit pattern of a float.
  dev()->SetRenderState(D3DRS_FOGSTART, float_state(10.0f));
  dev()->SetRenderState(D3DRS_FOGEND, float_state(50.0f));
  record_.words[2] = 640;
  record_.words[3] = 360;
  D3DTexture* mirror = texture("mirror.png", 2, 2, std::vector<uint32_t>(4, 0xFF0000FF));
  ASSERT_EQ(BeginMaterialTechnique(record_, technique_reflect_map), S_OK);
  ASSERT_EQ(SetMaterialParameters(record_, nullptr, nullptr, mirror, nullptr, nullptr, 0.25f, 0.5f, 0.75f), S_OK);
  EXPECT_EQ(EndMaterialTechnique(record_), S_OK);
  // Fog is packed as end / (end - start) and -1 / (end - start), here 1.25 and -0.025. Adding
  // distance times the second gives 1 at distance 10 and 0 at 50.
  EXPECT_EQ(value("vFog", 4), (std::vector<float>{50.0f / 40.0f, -1.0f / 40.0f, 0.0f, 0.0f}));
  EXPECT_EQ(value("WaterWave", 1)[0], 0.25f);
  // Aspect is words[3] over words[2], 360 / 640 = 0.5625.
  EXPECT_EQ(value("Aspect", 1)[0], 360.0f / 640.0f);
  EXPECT_EQ(value("ReflectEnable", 1)[0], 1.0f);
  EXPECT_EQ(value("CubeEnable", 1)[0], 0.0f);
  EXPECT_EQ(value("HeightScale", 1)[0], 0.75f);
  EXPECT_FALSE(has_value("UnderWave"));
  mirror->Release();
}

TEST_F(MaterialEffectTest, ALitQuadThroughTheNormalMapShowsItsBumps)
{
  dev()->SetRenderState(D3DRS_LIGHTING, TRUE);
  dev()->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  D3DLIGHT9 sun{};
  sun.Type = D3DLIGHT_DIRECTIONAL;
  sun.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
  // Normalised, this light meets the quad's (0, 0, -1) normal at 45 degrees, so a flat texel gets
  // sqrt(0.5) of full brightness, about 180 of 255.
  sun.Direction = {1.0f, 0.0f, 1.0f};
  dev()->SetLight(0, &sun);
  dev()->LightEnable(0, TRUE);
  D3DMATERIAL9 material{};
  material.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
  dev()->SetMaterial(&material);

  D3DTexture* white = texture("white.png", 4, 4, std::vector<uint32_t>(16, 0xFFFFFFFF));
  // Left half: normals leaning sideways; right half: flat.
  std::vector<uint32_t> bumps(16);
  // A channel decodes as value / 127.5 - 1: 0xDA gives about 0.71 and 0x80 about 0, so the left
  // texels lean 45 degrees along the first axis while 0x8080FF points straight out.
  for (int i = 0; i < 16; ++i) bumps[size_t(i)] = (i % 4) < 2 ? 0xFFDA80DA : 0xFF8080FF;
  D3DTexture* normals = texture("normals.png", 4, 4, bumps);
  ASSERT_NE(white, nullptr);
  ASSERT_NE(normals, nullptr);

  // Field order must match the FVF given below: position, normal, then one texture coordinate
  // pair.
  struct vertex {
    float x, y, z, nx, ny, nz, u, v;
  };
  const vertex quad[4] = {{-1, 1, 0.5f, 0, 0, -1, 0, 0},
                          {1, 1, 0.5f, 0, 0, -1, 1, 0},
                          {-1, -1, 0.5f, 0, 0, -1, 0, 1},
                          {1, -1, 0.5f, 0, 0, -1, 1, 1}};
  dev()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
  dev()->BeginScene();
  ASSERT_EQ(BeginMaterialTechnique(record_, technique_normal_map), S_OK);
  ASSERT_EQ(SetMaterialParameters(record_, white, normals, nullptr, nullptr, nullptr, 0.06f, 0.02f, 0.03f), S_OK);
  dev()->SetFVF(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1);
  dev()->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(vertex));
  EXPECT_EQ(EndMaterialTechnique(record_), S_OK);
  dev()->EndScene();

  // White light on a white surface gives grey, so the blue byte stands for brightness. At 1280
  // pixels wide, x 320 and 960 are u 0.25 and 0.75, the middle of each half.
  const uint32_t leaning = pixel(320, 360) & 0xFF;
  const uint32_t flat = pixel(960, 360) & 0xFF;
  EXPECT_NEAR(double(flat), 255.0 * std::sqrt(0.5), 6.0);
  // The leaning side may turn towards the light (near 255) or away (near 0); either differs from
  // 180 by well over 40, so the sign isn't tested.
  EXPECT_GT(std::abs(int(leaning) - int(flat)), 40) << leaning << " " << flat;
  white->Release();
  normals->Release();
}

}  // namespace
