// The effect view, colours, random reals, effect textures and lights.
#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <limits>

#include "backends/d3d_fixture.h"
#include "effects/effect_camera.h"
#include "effects/effect_lights.h"
#include "effects/effect_random.h"
#include "effects/effect_textures.h"
#include "effects/effect_table.h"
#include "effects/effect_view.h"
#include "foundation/random.h"
#include "foundation/resource_paths.h"
#include "support/program_files.h"

using tobiro::effects::apply_effect_lights;
using tobiro::effects::argb_to_colour;
using tobiro::effects::CEffectView;
using tobiro::effects::clear_all_effects;
using tobiro::effects::colour_to_argb;
using tobiro::effects::dir_from_angles;
using tobiro::effects::ease_flicker;
using tobiro::effects::effect_camera_track;
using tobiro::effects::effect_camera_track_t;
using tobiro::effects::effect_fog_t;
using tobiro::effects::effect_frand;
using tobiro::effects::effect_light_release;
using tobiro::effects::effect_light_t;
using tobiro::effects::effect_rand_range;
using tobiro::effects::effect_random_state;
using tobiro::effects::effect_texture_path;
using tobiro::effects::effect_view;
using tobiro::effects::fog_vertex_factor;
using tobiro::effects::keyframe_key_t;
using tobiro::effects::load_effect_texture;
using tobiro::effects::log_set_texture_failure;
using tobiro::effects::premultiply_argb;
using tobiro::effects::random_ground_direction;
using tobiro::effects::random_unit_vector;
using tobiro::effects::seed_effect_random;
using tobiro::effects::update_all_effects;
using tobiro::effects::xorshift_uniform_real;

namespace {

TEST(EffectColours, FogFactorsByMode)
{
  effect_fog_t linear;
  linear.enabled = true;
  linear.mode = 3;
  linear.density_or_start = 10.0f;
  linear.end = 30.0f;
  const struct {
    // Alpha is (end - depth) / (end - start) * 255, cut to a whole number: depth 20 gives 10 / 20
    // * 255 = 127.5, so 127. Depth 5 would give 1.25 and depth 40 -0.5, and both are clamped. The
    // colour bits pass through.
    float depth;
    uint32_t alpha;
  } cases[] = {{20.0f, 127}, {5.0f, 255}, {10.0f, 255}, {30.0f, 0}, {40.0f, 0}};
  for (const auto& c : cases) EXPECT_EQ(fog_vertex_factor(linear, c.depth, 0x00123456u), (c.alpha << 24) | 0x123456u);

  effect_fog_t exponential = linear;
  exponential.mode = 1;
  exponential.density_or_start = 0.1f;
  EXPECT_EQ(fog_vertex_factor(exponential, 10.0f, 0) >> 24, 93u) << "255 / e";
  effect_fog_t none;
  // Without fog the colour comes back whole, its own alpha 0xAB included.
  EXPECT_EQ(fog_vertex_factor(none, 10.0f, 0xAB123456u), 0xAB123456u);
  effect_fog_t flat = linear;
  flat.end = flat.density_or_start;
  EXPECT_NO_FATAL_FAILURE(fog_vertex_factor(flat, 10.0f, 0)) << "start = end divides by zero without harm";
}

TEST(EffectColours, ConversionsKeepEightBits)
{
  // Each channel is multiplied by alpha / 255 and alpha stays: 0x40 is 64, and 64 * 128 / 255 =
  // 32.1 gives 0x20.
  EXPECT_EQ(premultiply_argb(0x80FF4020u), 0x80802010u);
  EXPECT_EQ(premultiply_argb(0xFF123456u), 0xFF123456u);
  // Channels are cut, not rounded: 0.5 * 255 = 127.5 gives 0x7F.
  EXPECT_EQ(colour_to_argb({1.0f, 0.5f, 0.0f, 1.0f}), 0xFFFF7F00u);
  EXPECT_EQ(colour_to_argb(argb_to_colour(0x80C04020u)), 0x80C04020u);
  EXPECT_EQ(colour_to_argb({std::numeric_limits<float>::quiet_NaN(), 1e30f, -1.0f, 1.0f}), 0xFF000001u)
      << "NaN and huge channels give 0; -255 keeps its low byte";
}

TEST(EffectRandom, EqualBoundsDrawNothingAndReversedBoundsSwap)
{
  // The process-wide generator is saved and put back at the end, so the fixed state set below does
  // not leak into other tests.
  const xorshift128_state_t saved = xorshift128_global();
  EXPECT_EQ(effect_rand_range(3.0, 3.0), 3.0);
  EXPECT_EQ(xorshift128_global().w, saved.w) << "the generator is untouched";
  for (int i = 0; i < 50; ++i) {
    const double r = effect_rand_range(2.0, 1.0);
    EXPECT_GE(r, 1.0);
    EXPECT_LT(r, 2.0);
  }
  xorshift128_global() = {1, 2, 3, 4};
  xorshift128_state_t copy = {1, 2, 3, 4};
  const double d0 = xorshift128_step(copy), d1 = xorshift128_step(copy);
  // One real takes two draws, the first as the low 32 bits and the second as the high 32 bits of a
  // number that is divided by 2^64. Swapping them would change every value drawn from a given
  // seed.
  EXPECT_EQ(xorshift_uniform_real(0.0, 10.0), 10.0 * (d0 + d1 * 4294967296.0) / 18446744073709551616.0);
  xorshift128_global() = saved;
}

TEST(EffectRandom, TheEffectRealsDrawFromTheirOwnSeededGeneratorOnly)
{
  const xorshift128_state_t saved_global = xorshift128_global();
  const xorshift128_state_t saved_effect = effect_random_state();
  seed_effect_random(1, 2, 3, 4);
  xorshift128_state_t copy = {1, 2, 3, 4};
  // The expected value comes from a copy stepped by hand, so it does not depend on the function
  // under test.
  const double d0 = xorshift128_step(copy), d1 = xorshift128_step(copy);
  EXPECT_EQ(effect_frand(), (d0 + d1 * 4294967296.0) / 18446744073709551616.0);
  EXPECT_GE(effect_rand_range(5.0, 4.0), 4.0);
  EXPECT_EQ(xorshift128_global().w, saved_global.w) << "the process-wide sequence goes on as if nothing was drawn";
  EXPECT_EQ(xorshift128_global().x, saved_global.x);

  // A xorshift generator whose state is all zero stays at zero for good, so seeding has to avoid
  // that state.
  seed_effect_random(0, 0, 0, 0);
  const double first = effect_frand();
  EXPECT_NE(first + effect_frand(), 0.0) << "an all-zero seed still draws";
  seed_effect_random(0, 0, 0, 0);
  EXPECT_EQ(effect_frand(), first) << "the same seed, the same draws";
  effect_random_state() = saved_effect;
}

// The first angle lifts the direction towards +y and the second turns it towards +z. A ground
// direction has a y of exactly 0, not just close to it.
TEST(EffectRandom, DirectionsAreUnitLengthAndGroundDirectionsFlat)
{
  const D3DXVECTOR3 up = dir_from_angles(1.5707964f, 0.0f);
  EXPECT_NEAR(up.y, 1.0f, 1e-6f);
  const D3DXVECTOR3 z = dir_from_angles(0.0f, 1.5707964f);
  EXPECT_NEAR(z.z, 1.0f, 1e-6f);
  EXPECT_NEAR(z.x, 0.0f, 1e-6f);
  for (int i = 0; i < 50; ++i) {
    D3DXVECTOR3 g, u;
    random_ground_direction(g);
    random_unit_vector(u);
    EXPECT_EQ(g.y, 0.0f);
    EXPECT_NEAR(g.x * g.x + g.z * g.z, 1.0f, 1e-5f);
    EXPECT_NEAR(u.x * u.x + u.y * u.y + u.z * u.z, 1.0f, 1e-5f);
    const double f = effect_frand();
    EXPECT_GE(f, 0.0);
    EXPECT_LT(f, 1.0);
  }
}

// Each call takes exactly one draw from the process-wide generator. The copy is stepped alongside,
// so a second draw inside the curve would put the two out of step.
TEST(EffectRandom, TheFlickerCurveGivesTOrZeroByTheLowestBitOfTheNextDraw)
{
  const xorshift128_state_t saved = xorshift128_global();
  xorshift128_global() = {1, 2, 3, 4};
  xorshift128_state_t copy = {1, 2, 3, 4};
  for (int i = 0; i < 16; ++i) {
    const bool odd = (xorshift128_step(copy) & 1u) != 0;
    EXPECT_EQ(ease_flicker(0.75), odd ? 0.0f : 0.75f) << i;
  }
  xorshift128_global() = saved;
}

// A white, opaque 2 x 2 image: 4 bytes a pixel make rows of 8 bytes, 16 in all. The callback
// appends to the string passed as its context, so the PNG never touches the disk here.
std::string png_bytes()
{
  std::string bytes;
  const uint8_t rgba[16] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
  stbi_write_png_to_func(
      [](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size); },
      &bytes, 2, 2, 4, rgba, 8);
  return bytes;
}

class EffectDeviceTest : public D3DFixture {
 protected:
  void SetUp() override
  {
    D3DFixture::SetUp();
    init_path_tables(u"test\\effects");
  }
};

TEST_F(EffectDeviceTest, EffectImagesComeFromTheirFolderAndAreShared)
{
  const std::u16string path = effect_texture_path(u"circle_04");
  EXPECT_TRUE(path.ends_with(u"bmp\\effect\\circle_04.png")) << std::string(path.begin(), path.end());

  const std::string name = process_file_name("fx_probe");
  write_program_file("bmp/effect/" + name + ".png", png_bytes());
  const std::u16string wide(name.begin(), name.end());
  texture_ref first, second;
  ASSERT_TRUE(load_effect_texture(first, wide.c_str()));
  ASSERT_TRUE(load_effect_texture(second, wide.c_str()));
  // The second load hands out the same texture and counts a reference for it instead of reading
  // the file again.
  EXPECT_EQ(first.get(), second.get());
  EXPECT_EQ(first.get()->refs, 2);
  // The holder still has the first image at this point; a failed load must empty it, so that the
  // old picture is not drawn under the new name.
  EXPECT_FALSE(load_effect_texture(second, u"no_such_effect_image"));
  EXPECT_FALSE(second);
}

TEST_F(EffectDeviceTest, NamesThatLeaveTheResourceFoldersAreRefusedWithALogLine)
{
  // A rooted path, a drive, and two that climb above the start. In the last the depth goes 1, 0,
  // -1; "sub\\..\\circle_04" below goes 1, 0, 1 and never leaves.
  for (const char16_t* name : {u"\\etc\\passwd", u"C:\\x", u"..\\..\\secret", u"a\\..\\..\\b"}) {
    // A new capture for each name, so the line found belongs to this name and not to an earlier
    // one.
    log_lines log;
    texture_ref holder;
    EXPECT_FALSE(load_effect_texture(holder, name));
    EXPECT_NE(log.take().find("load_effect_texture: refused"), std::string::npos);
  }
  EXPECT_FALSE(effect_texture_path(u"sub\\..\\circle_04").empty()) << "a '..' that stays below is fine";
}

TEST_F(EffectDeviceTest, AFailedSetTextureIsLoggedWithItsName)
{
  log_lines log;
  log_set_texture_failure(D3DERR_INVALIDCALL);
  log_set_texture_failure(S_OK);
  const std::string lines = log.take();
  EXPECT_NE(lines.find("D3D_SetTexture: D3DERR_INVALIDCALL"), std::string::npos) << lines;
  // Looks for a second line after the first: S_OK must not log anything.
  EXPECT_EQ(lines.find("D3D_SetTexture", lines.find("D3D_SetTexture") + 1), std::string::npos);
}

TEST_F(EffectDeviceTest, TheViewTakesTheCameraAndAFlatProjectionScalesToZero)
{
  // The eye is 10 up and 10 back from the target, which gives a pitch of 45 degrees, 0.785398, and
  // a distance of sqrt(200) = 14.1421.
  const D3DXVECTOR3 eye(0, 10, -10), at(0, 0, 0), up(0, 1, 0);
  D3D_SetLookAt(&eye, &at, &up);
  D3D_SetPerspective(0.785398f, 1280.0f / 720.0f, 1.0f, 100.0f);
  const D3DVIEWPORT9 viewport{0, 0, 1280, 720, 0.0f, 1.0f};
  D3D_SetViewport(&viewport);
  CEffectView::Begin();
  EXPECT_TRUE(effect_view.active);
  EXPECT_NEAR(effect_view.pitch, 0.785398f, 1e-5f);
  EXPECT_NEAR(effect_view.distance, 14.1421f, 1e-3f);
  EXPECT_NEAR(effect_view.scale, 640.0f * g_d3d_app->projection._11, 1e-2f);
  EXPECT_FLOAT_EQ(effect_view.half_width, 640.0f);
  EXPECT_FLOAT_EQ(effect_view.offset_x, 1.0f);
  CEffectView::End();
  EXPECT_FALSE(effect_view.active);

  // With _34 at 0 the depth does not enter w, so nothing shrinks with distance. The scale must
  // then be 0, although 640 * _11 would give 640.
  D3DXMatrixIdentity(&g_d3d_app->projection);
  g_d3d_app->projection._34 = 0.0f;
  g_d3d_app->projection._44 = 1.0f;
  CEffectView::Begin();
  EXPECT_EQ(effect_view.scale, 0.0f);
  CEffectView::End();
}

// The lights are not passed to apply_effect_lights: an effect_light_t is known to it for as long
// as it exists. Index 0 is never given out here.
TEST_F(EffectDeviceTest, EffectLightsTakeFreeIndicesFromOneAndGiveThemBack)
{
  BOOL on = FALSE;
  {
    effect_light_t a, b;
    a.light.Type = b.light.Type = D3DLIGHT_POINT;
    apply_effect_lights();
    EXPECT_EQ(a.index, 1);
    EXPECT_EQ(b.index, 2);
    dev()->GetLightEnable(2, &on);
    EXPECT_TRUE(on);
    // Release switches the device light off and frees the index but does not remove the light from
    // the list, so the next apply gives it an index again.
    effect_light_release(a);
    dev()->GetLightEnable(1, &on);
    EXPECT_FALSE(on);
    effect_light_t c;
    c.light.Type = D3DLIGHT_POINT;
    // Light a comes before c and takes the free 1; b still holds 2, so c gets 3.
    apply_effect_lights();
    EXPECT_EQ(a.index, 1) << "the lowest free index again";
    EXPECT_EQ(c.index, 3);
  }
  dev()->GetLightEnable(2, &on);
  EXPECT_FALSE(on) << "a light gone is switched off";
}

}  // namespace

namespace {

TEST_F(EffectDeviceTest, TheEffectCameraPlacesTheDeviceCameraWhileHeld)
{
  effect_camera_track_t& camera = effect_camera_track();
  keyframe_key_t key{};
  key[1] = 1.0f;   // target y
  key[7] = 1.0f;   // up y
  key[12] = 5.0f;  // distance
  // Both keys are the same, so every moment between them gives the same camera and the expected
  // numbers do not depend on the interpolation.
  camera.track.keys = {key, key};
  camera.track.times = {0.0, 1.0};
  camera.track.length = 1.0;
  camera.duration = 1.0;
  camera.elapsed = 0.0;
  update_all_effects(0.5);
  EXPECT_FLOAT_EQ(camera.current[12], 5.0f) << "the keys run without a holder";
  EXPECT_NE(g_d3d_app->eye.z, -5.0f) << "but the camera is left alone";

  // Holding is what lets the track write to the device camera. This second half second also brings
  // the elapsed time to the duration of 1, which ends the run.
  camera.hold();
  update_all_effects(0.5);
  EXPECT_FLOAT_EQ(g_d3d_app->eye.x, 0.0f);
  EXPECT_FLOAT_EQ(g_d3d_app->eye.y, 1.0f);
  // With the angles left at 0 the eye lies straight behind the target (0, 1, 0), 5 units towards
  // -z.
  EXPECT_FLOAT_EQ(g_d3d_app->eye.z, -5.0f) << "the distance back from the target";
  EXPECT_EQ(camera.duration, 0.0) << "the run ended";
  // The track is shared by the whole process, so leaving it held would let it move the camera in
  // later tests.
  camera.release();
  EXPECT_TRUE(camera.track.keys.empty()) << "the last holder's release empties the keys";
  clear_all_effects();
}

}  // namespace
