#include <gtest/gtest.h>

#include "backends/d3d_texture.h"
#include "backends/field_setting.h"
#include "dungeon/demo_archive.h"
#include "dungeon/field/field_frame.h"
#include "foundation/resource_paths.h"
#include "platform/product_identity.h"
#include "field_fixture.h"
#include "shell/settings.h"
#include "support/scoped_settings.h"

namespace {

TEST(FieldTargets, SizesFollowTheBackBufferTheReflectLevelAndTheReduction)
{
  const struct {
    uint32_t width, height;
    int32_t level, reduce;
    field_target_sizes_t expected;
  } cases[] = {
      {1280, 720, 1, 0, {256, 512, 128, 1024}},   {1280, 720, 1, 1, {128, 256, 64, 512}},
      {1280, 720, 2, 0, {512, 1024, 128, 1024}},  {200, 150, 1, 0, {64, 128, 32, 256}},
      {1920, 1080, 1, 0, {512, 1024, 256, 2048}},
  };
  for (const auto& c : cases) {
    const field_target_sizes_t got = field_target_sizes(c.width, c.height, c.level, c.reduce);
    EXPECT_EQ(got.reflection, c.expected.reflection) << c.width << " " << c.reduce;
    EXPECT_EQ(got.under_water, c.expected.under_water) << c.width << " " << c.reduce;
    EXPECT_EQ(got.glare, c.expected.glare) << c.width << " " << c.reduce;
    EXPECT_EQ(got.shadow, c.expected.shadow) << c.width << " " << c.reduce;
  }
}

TEST(FieldTargets, GlareDrawsShareTheIntensity)
{
  const float rect[4] = {0, 0, 1280, 720};
  const std::vector<glare_draw_t> star = glare_draws(4, 2, 0.1f, 0.8f, rect, 1280, 720);
  ASSERT_EQ(star.size(), 8u);
  for (const glare_draw_t& d : star) EXPECT_EQ(d.colour, 0xFF1A1A1Au);  // 0.8 / 8 of 255, rounded
  // The first direction points down and right at 45 degrees; its second
  // step reaches the whole spread.
  EXPECT_FLOAT_EQ(star[1].rect[2], 1280.0f + 128.0f * 0.70710678f);
  EXPECT_FLOAT_EQ(star[1].rect[3], 720.0f + 72.0f * 0.70710678f);
  EXPECT_FLOAT_EQ(star[1].rect[0], 0.0f);

  const std::vector<glare_draw_t> halo = glare_draws(1, 2, 0.1f, 0.8f, rect, 1280, 720);
  ASSERT_EQ(halo.size(), 2u);
  EXPECT_EQ(halo[0].colour, 0xFF666666u);
  EXPECT_FLOAT_EQ(halo[0].rect[0], -32.0f);
  EXPECT_FLOAT_EQ(halo[1].rect[3], 720.0f + 36.0f);
  EXPECT_TRUE(glare_draws(4, 0, 0.1f, 0.8f, rect, 1280, 720).empty());
}

class FieldFrameTest : public FieldFixture {
 protected:
  void frame(const SFieldSetting& settings, CFieldMap* map = nullptr)
  {
    dev()->BeginScene();
    EXPECT_EQ(render_field_scene(nullptr, &settings, nullptr, map), 1);
    dev()->EndScene();
  }
  static int brightness(uint32_t c) { return int((c >> 16) & 0xFF) + int((c >> 8) & 0xFF) + int(c & 0xFF); }
  // A red square above a reflecting floor.
  CFieldMap* pond()
  {
    return field("pond", {{"Post", 1, 0, 0, 0, 1, 0}, {"Water", 0.2f, 0.2f, 0.2f, 0, -1, 0, 3, false}},
                 "@material Water\n @reflect\n");
  }
};

TEST_F(FieldFrameTest, WithoutABackgroundColourFogColoursTheReflectionAndTheView)
{
  pond();
  SFieldSetting settings;
  settings.fog_enable = 1;
  settings.fog_color = 0xFF336699u;
  settings.fog_start = 500.0f;
  settings.fog_end = 600.0f;
  settings.ApplyFog();
  frame(settings);
  EXPECT_EQ(pixel(4, 4) & 0xFFFFFF, 0x336699u);
  D3DTexture* reflection = field_state().reflection;
  ASSERT_NE(reflection, nullptr);
  EXPECT_EQ(reflection->width, 256u);
  EXPECT_EQ(texel(reflection->texture, 1, 1) & 0xFFFFFF, 0x336699u);
  // The mirrored post lies in the reflection.
  auto* texture = static_cast<IDirect3DTexture9*>(reflection->texture);
  D3DLOCKED_RECT locked{};
  ASSERT_EQ(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), S_OK);
  int red = 0;
  for (int y = 0; y < 256; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(locked.pBits) + y * locked.Pitch);
    for (int x = 0; x < 256; ++x)
      if (((row[x] >> 16) & 0xFF) > 200 && (row[x] & 0xFF) < 60) ++red;
  }
  texture->UnlockRect(0);
  EXPECT_GT(red, 0);
}

TEST_F(FieldFrameTest, WithoutShadersOrFilesTheirResourcesAreNotMade)
{
  pond();
  SFieldSetting settings;
  settings.glare_counts = {4, 2};
  settings.shadowmap_values = {0.5f, 0.01f};
  settings.bg_image = u"missing_background.png";
  field_state().features |= feature_under_water | feature_bump;
  {
    scoped_setting no_shaders(settings::ShaderEnable, 0);
    prepare_field_targets(settings);
  }
  const field_state_t& s = field_state();
  EXPECT_EQ(s.reflection, nullptr);
  EXPECT_EQ(s.under_water, nullptr);
  EXPECT_EQ(s.normal_map, nullptr);
  EXPECT_EQ(s.shadow, nullptr);
  EXPECT_EQ(s.features & (feature_reflection | feature_under_water | feature_bump | feature_shadow), 0u);
  EXPECT_EQ(s.features & feature_background, 0u) << "a missing image clears its feature";
  EXPECT_NE(s.scene, nullptr) << "glare needs no shader";
  EXPECT_EQ(s.glare->width, 128u);
}

TEST_F(FieldFrameTest, TheBackgroundImageFillsTheViewBehindTheField)
{
  field("post", {{"Post", 1, 0, 0, 0, 0, 0}});
  std::vector<uint32_t> picture(16 * 16, 0xFF20C040u);
  D3DTexture* image = nullptr;
  ASSERT_EQ(D3DTexture::GetByPath(&image, write_png("bg.png", 16, 16, picture).c_str(), 0, 0, D3DFMT_UNKNOWN,
                                  D3DPOOL_MANAGED),
            S_OK);
  field_state().background = image;
  SFieldSetting settings;
  settings.bg_image = u"bg.png";
  settings.bg_color = 0xFFFFFFFFu;
  frame(settings);
  EXPECT_EQ(pixel(10, 10) & 0xFFFFFF, 0x20C040u);
  EXPECT_EQ(pixel(640, 360) & 0xFFFFFF, 0xFF0000u) << "the field draws over it";
  // At half brightness the image is drawn in half its colour.
  settings.light_scale = 0.5f;
  frame(settings);
  EXPECT_NEAR(int((pixel(10, 10) >> 8) & 0xFF), 0x60, 2);
  // The reflection's passes may end with the mirrored culling on.
  settings.light_scale = 1.0f;
  dev()->SetRenderState(D3DRS_CULLMODE, D3DCULL_CW);
  frame(settings);
  EXPECT_EQ(pixel(10, 10) & 0xFFFFFF, 0x20C040u);
}

TEST_F(FieldFrameTest, GlareSpreadsTheLightOfTheScene)
{
  field("lamp", {{"Lamp", 1, 1, 1, 0, 0, 0, 0.5f}});
  SFieldSetting settings;
  settings.bg_color = 0xFF000000u;
  frame(settings);
  const uint32_t plain_centre = pixel(640, 360), plain_near = pixel(527, 296);
  settings.glare_counts = {4, 2};
  settings.glare_values = {0.5f, 0.8f, 0.0f};
  frame(settings);
  ASSERT_NE(field_state().glare, nullptr);
  // Up and left, the first step of the third direction copies the lamp half
  // of its stretch away.
  EXPECT_GT(brightness(pixel(527, 296)), brightness(plain_near) + 30) << "light around the lamp";
  EXPECT_LT(brightness(pixel(640, 360)), brightness(plain_centre) + 1) << "the lamp itself is not brighter";
}

TEST_F(FieldFrameTest, ABoxShadesTheFloorOnTheFarSideFromTheLight)
{
  init_path_tables(kMakerAndProduct);
  ASSERT_TRUE(mount_demo_archive());  // the shadow effect ships in it
  // A stage-sized grey floor and, half a unit above it, the top of a small
  // box, under a camera as far off as a field's: the light's depth range is
  // long, and the box stands less than the field's bias above the floor.
  field("stage",
        {{"Floor", 0.5f, 0.5f, 0.5f, 0, 0, 0, 100, false}, {"Box", 0.5f, 0.5f, 0.5f, 0, 0.5f, 0, 0.5f, false}});
  const D3DXVECTOR3 eye(0, 60, -100), at(0, 0, 0), up(0, 1, 0);
  D3D_SetLookAt(&eye, &at, &up);
  D3D_SetPerspective(0.5236f, 1280.0f / 720.0f, 1.0f, 2000.0f);
  D3DLIGHT9 light{};
  light.Type = D3DLIGHT_DIRECTIONAL;
  light.Direction = {0.7071f, -0.7071f, 0};  // down and toward +x
  dev()->SetLight(0, &light);
  SFieldSetting settings;
  settings.shadowmap_values = {0.7f, 0.01f};
  frame(settings);
  ASSERT_NE(field_state().shadow, nullptr);
  // The box top throws its shadow half a unit toward +x: the floor just past
  // its far edge lies in it. The floor past its near edge, and the floor
  // away from the box, keep their colour: no receiver shades itself.
  const uint32_t far_side = seen(D3DXVECTOR3(0.8f, 0, 0));
  EXPECT_NEAR(int(far_side & 0xFF), 38, 3) << std::hex << far_side;  // 0x80 x (1 - 0.7)
  for (const D3DXVECTOR3& lit : {D3DXVECTOR3(-0.8f, 0, 0), D3DXVECTOR3(-20, 0, 10), D3DXVECTOR3(15, 0, -8)})
    EXPECT_EQ(seen(lit) & 0xFFFFFF, 0x808080u) << lit.x << " " << lit.z;
}

}  // namespace
