// The particle field over a scene: made and started by the scripts, its
// spawn rate, its camera, its pool of particles and its batched drawing.
#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "billboard_fixture.h"
#include "effects/scene_field_camera.h"
#include "effects/scene_field_link.h"
#include "effects/scene_mgr.h"
#include "effects/scene_particles.h"
#include "foundation/resource_paths.h"
#include "platform/d3d9_impl.h"
#include "script/lua_test_state.h"
#include "support/script_api_install.h"
#include "script/scene/particle_field.h"
#include "support/program_files.h"

using tobiro::effects::billboard_draw_calls;
using tobiro::effects::BillboardParam;
using tobiro::effects::CBillboard;
using tobiro::effects::clear_all_effects;
using tobiro::effects::CSceneMgr;
using tobiro::effects::draw_effect_layer;
using tobiro::effects::kEffectRegistered;
using tobiro::effects::kEffectUpdated;
using tobiro::effects::kMaxSceneParticles;
using tobiro::effects::kSceneParticleBillboardKind;
using tobiro::effects::live_effect_count;
using tobiro::effects::make_billboard_param;
using tobiro::effects::scene_camera_basis;
using tobiro::effects::scene_exec;
using tobiro::effects::scene_field_instance;
using tobiro::effects::scene_field_link_t;
using tobiro::effects::tween_none;
using tobiro::effects::tween_sway;
using tobiro::effects::update_all_effects;

namespace {

// Starts the scene's particle field through script calls or its settings, steps it with
// update_all_effects, draws it with draw_effect_layer, and checks the pool, the clocks, the camera
// and the pixels. The settings, the camera and the field instance are globals, so the fixture
// resets the first two around each test, and a test that needs a new field releases or clears the
// old one first. A start with true prefills the field; one with false leaves it to fill as time is
// stepped. The constant is bit 31 alone, which as a signed 32-bit integer is INT32_MIN, the group
// the field reports.
constexpr uint32_t kSceneGroup = 0x80000000u;

std::string white_png()
{
  std::string bytes;
  const uint8_t rgba[16] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
  // The callback appends, so the encoded bytes join up however many pieces they come in. The last
  // argument is the row stride: 2 pixels of 4 bytes = 8.
  stbi_write_png_to_func(
      [](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size); },
      &bytes, 2, 2, 4, rgba, 8);
  return bytes;
}

class SceneFieldTest : public BillboardTest {
 protected:
  static void SetUpTestSuite() { install_script_api(); }
  void SetUp() override
  {
    BillboardTest::SetUp();
    init_path_tables(u"test\\effects");
    // These globals outlive a test, so values set by one would otherwise leak into the next.
    SceneSettings() = {};
    SceneCamera() = {};
    link_.emplace(scene_field(), field_link_);
  }
  void TearDown() override
  {
    link_.reset();
    SceneSettings() = {};
    SceneCamera() = {};
    BillboardTest::TearDown();
  }
  std::string Run(const std::string& code) { return lua_.Run(code); }

  // Counts the particles in use. Ended ones stay in the pool without the registered flag, so this
  // can be less than particles.size(). A field must exist, because the instance is dereferenced
  // unchecked.
  static size_t active_particles()
  {
    size_t n = 0;
    for (const CBillboard* b : scene_field_instance->particles) n += (b->flags & kEffectRegistered) != 0;
    return n;
  }

  LuaTestState lua_;
  scene_field_link_t field_link_;
  // Declared after field_link_ and so destroyed before it: the install never outlasts the object
  // it was given.
  std::optional<scoped_install<scene_field_service>> link_;
};

TEST_F(SceneFieldTest, TheScriptsMakeOneFieldOfTheSceneGroupThatTakesTheSettings)
{
  // Taken before the picture, which has a fixed name, is written, and held to the end of the test.
  const program_files_lock pictures_lock;
  write_program_file("bmp/effect/firefly.png", white_png());
  EXPECT_EQ(Run("_SceneRelease() return _SceneIsActive(), _SceneIsVisible()"), "false,false");
  Run("_SceneSetInfo(1, 1, 1, 1, nil) _SceneExec(true)");
  CSceneMgr* field = scene_field_instance;
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->layer, 5);
  EXPECT_EQ(field->group, INT32_MIN);
  EXPECT_EQ(field->draw_mask, kSceneGroup);
  EXPECT_NE(field->texture.get(), nullptr) << "the kind's picture, firefly";
  EXPECT_EQ(Run("return _SceneIsActive(), _SceneIsVisible()"), "true,true");

  // The prefill placed every mote in the box of kind 1 around the look-at
  // point, one unit ahead of the field camera's eye at the origin.
  ASSERT_FALSE(field->particles.empty());
  for (const CBillboard* b : field->particles) {
    EXPECT_LE(std::fabs(b->initial.position.x), 50.0f);
    EXPECT_LE(std::fabs(b->initial.position.y), 20.0f);
    EXPECT_LE(std::fabs(b->initial.position.z - 1.0f), 50.0f);
  }

  const size_t pool = field->particles.size();
  // The field is made inactive only after the restart, so the steps below run on a field that is
  // still visible but must not move.
  Run("_SceneExec(false) _SceneSetActive(false)");
  EXPECT_EQ(scene_field_instance, field) << "a second start restarts the same field";
  EXPECT_EQ(field->particles.size(), pool);
  const double time = field->particles[0]->time;
  // The three steps add up to 0.3 s, yet the first particle's clock has to keep its exact value,
  // hence the comparison without a tolerance.
  for (int i = 0; i < 3; ++i) update_all_effects(0.1);
  EXPECT_EQ(field->particles[0]->time, time) << "an inactive field stands still";
  EXPECT_EQ(Run("return _SceneIsActive(), _SceneIsVisible()"), "false,true");

  Run("_SceneRelease()");
  EXPECT_EQ(scene_field_instance, nullptr);
  EXPECT_EQ(live_effect_count(), 0);
  EXPECT_EQ(Run("return _SceneIsActive(), _SceneIsVisible()"), "false,false");

  Run("_SceneExec(nil)");
  // Clearing must also empty the global pointer, or later script calls would reach a deleted
  // field.
  clear_all_effects();
  EXPECT_EQ(scene_field_instance, nullptr) << "the field goes with every other effect";
}

TEST_F(SceneFieldTest, PrefillRunsTheKindsStepsOfATenthOfASecond)
{
  const struct {
    int kind;
    double seconds;
  } cases[] = {{0, 15.0}, {1, 5.0}, {2, 15.0}, {3, 1.0}, {4, 1.0}, {5, 0.0}};
  for (const auto& c : cases) {
    // The camera's elapsed time serves as the stopwatch for the prefill. Since it stops at the
    // camera's duration, that is set to 100 s, well above the longest prefill of 15 s.
    Run("_SceneRelease() _SceneSetCamera(100, 0, 0, 0)");
    Run("_SceneSetInfo(" + std::to_string(c.kind) + ", 1, 1, 1, nil) _SceneExec(true)");
    EXPECT_NEAR(SceneCamera().elapsed, c.seconds, 1e-9) << "kind " << c.kind;
  }
  // A new field's time is 0 through the prefill: every step of kind 0 at
  // density 1 spawns trunc(0 / 0.05) - trunc(-0.1 / 0.05) = 2 flakes, which
  // live longer than the 15 seconds.
  Run("_SceneRelease() _SceneSetInfo(0, 1, 1, 1, nil) _SceneExec(true)");
  // 15 seconds in steps of a tenth make 150 steps, and 150 * 2 = 300 flakes, none of them ended
  // yet.
  EXPECT_EQ(active_particles(), 300u);
}

TEST_F(SceneFieldTest, DensityOneSpawnsAFlakeEveryTwentiethOfASecondOfEffectTime)
{
  Run("_SceneSetInfo(0, 1, 1, 1, nil) _SceneExec(false)");
  update_all_effects(0.0);
  size_t before = active_particles();
  EXPECT_EQ(before, 0u);
  // 180 frames of 1/60 s are 3 seconds, which at one flake every 0.05 s gives at most 60.
  for (int i = 0; i < 180; ++i) {
    update_all_effects(1.0 / 60.0);
    const size_t now = active_particles();
    // A frame of about 0.017 s is shorter than the 0.05 s between flakes, so it can add one at
    // most. The difference is unsigned: a falling count would wrap to a huge number and fail here
    // too.
    EXPECT_LE(now - before, 1u) << "frame " << i;
    before = now;
  }
  // Each step starts at time - dt, which rounding can put past a boundary
  // that the step before did not reach: a few spawns fall out.
  EXPECT_GE(before, 56u);
  EXPECT_LE(before, 60u);
  // One long step makes up for all the boundaries it crosses: 0.1 / 0.05 = 2 flakes at once.
  update_all_effects(0.1);
  EXPECT_EQ(active_particles() - before, 2u);
}

TEST_F(SceneFieldTest, TheCameraTurnsOverItsDurationThenStaysAndTheFramesCameraComesBack)
{
  // The first call has no duration and so fixes the starting direction at once; the second begins
  // a turn of 90 degrees over 2 seconds from there.
  Run("_SceneSetCamera(0, 0, 0, 0) _SceneSetCamera(2, 90, 0, 0)");
  D3DXVECTOR3 start, target, up;
  scene_camera_basis(SceneCamera(), start, up);
  // A copy moved to its end gives the final direction without advancing the shared camera.
  scene_camera target_camera = SceneCamera();
  target_camera.elapsed = target_camera.duration;
  scene_camera_basis(target_camera, target, up);
  ASSERT_NEAR(D3DXVec3Dot(&start, &target), 0.0f, 1e-5f) << "a quarter turn";

  Run("_SceneSetInfo(0, 1, 1, 1, nil) _SceneExec(false)");
  // Copied by value before the draw, because g_d3d_app points at the live state that the draw is
  // checked for restoring.
  const D3DApplication before = *g_d3d_app;
  const std::vector<double> seconds = {1.0, 1.0, 1.0};
  // Cosines of the angle still to go: 45 degrees after one of the two seconds, then 0 degrees,
  // also after the third second, when the turn is over.
  const float expected_to_target[] = {0.70710678f, 1.0f, 1.0f};
  update_all_effects(0.0);
  for (size_t i = 0; i < seconds.size(); ++i) {
    update_all_effects(seconds[i]);
    D3DXVECTOR3 forward;
    scene_camera_basis(SceneCamera(), forward, up);
    EXPECT_NEAR(D3DXVec3Dot(&forward, &target), expected_to_target[i], 1e-5f) << "after " << i + 1 << " s";
  }
  // Three seconds have passed, but the clock stops at the duration.
  EXPECT_DOUBLE_EQ(SceneCamera().elapsed, 2.0);

  draw_effect_layer(5, kSceneGroup);
  const D3DApplication& after = *g_d3d_app;
  EXPECT_EQ(std::memcmp(&after.eye, &before.eye, sizeof before.eye), 0);
  EXPECT_EQ(std::memcmp(&after.look_at, &before.look_at, sizeof before.look_at), 0);
  EXPECT_EQ(std::memcmp(&after.view, &before.view, sizeof before.view), 0);
  EXPECT_EQ(std::memcmp(&after.projection, &before.projection, sizeof before.projection), 0);
  EXPECT_EQ(std::memcmp(after.perspective, before.perspective, sizeof before.perspective), 0);
}

TEST_F(SceneFieldTest, ParticlesDrawIn256QuadBatchesSkippingFreeOnesAndThoseBehindTheCamera)
{
  // The calls are in_view / 256 rounded up: 257 needs a second batch, while 512 fills two exactly
  // and must not send an empty third. Free particles and those behind take no room in a batch, so
  // 256 with 10 of each is still one call.
  const struct {
    int in_view, free, behind;
    uint64_t calls;
  } cases[] = {{0, 3, 2, 0}, {256, 0, 0, 1}, {256, 10, 10, 1}, {257, 0, 0, 2}, {300, 0, 0, 2}, {512, 0, 0, 2}};
  for (const auto& c : cases) {
    clear_all_effects();
    auto* field = new CSceneMgr();
    // No update runs in this test, so the state that lets the field draw is set by hand.
    field->drawing = 1;
    field->flags |= kEffectUpdated;
    auto add = [&](int count, float z, bool active) {
      for (int i = 0; i < count; ++i) {
        BillboardParam param;
        make_billboard_param(param, {0, 0, z}, 0.1f, 0.1f, 0xFFFFFFFFu, {}, 0);
        auto* b = new CBillboard(10.0, param, kSceneParticleBillboardKind);
        // Without this flag a particle is a free place in the pool and must be skipped, even at a
        // depth that is in view.
        if (active) b->flags |= kEffectRegistered;
        field->particles.push_back(b);
      }
    };
    add(c.free, 5.0f, false);
    add(c.in_view, 5.0f, true);
    add(c.behind, -5.0f, true);
    // The counter runs on across the cases, so only the difference belongs to this draw.
    const uint64_t before = billboard_draw_calls;
    draw_effect_layer(5, kSceneGroup);
    EXPECT_EQ(billboard_draw_calls - before, c.calls) << c.in_view << " in view";
  }
}

// The title's fireflies drift slowly under a still camera: they step every
// other frame, and each frame between draws what the one shown drew, which
// the device then leaves on the screen. A turning camera steps every frame.
TEST_F(SceneFieldTest, FirefliesUnderAStillCameraStepEveryOtherFrameAndTheFramesBetweenRedrawNothing)
{
  const D3DDeviceImpl& device = dev()->impl();
  // One frame of the game; whether the device sees the frame it showed.
  auto frame = [&] {
    update_all_effects(1.0 / 60.0);
    dev()->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    draw_effect_layer(5, kSceneGroup);
    // The last batch may still be gathering: the frame's print is whole
    // once it is sent.
    dev()->EndScene();
    // Read between EndScene and PresentEx: by then the frame's print is whole, and shown_print
    // still belongs to the frame before. A frame counts as shown only if its content is
    // determined, nothing marked it changed and both prints are equal.
    const bool as_shown = device.frame_kind == D3DDeviceImpl::FrameKind::determined && !device.frame_changed &&
                          device.shown_print && *device.shown_print == device.frame_print;
    EXPECT_EQ(dev()->PresentEx(nullptr, nullptr, nullptr, nullptr, 0), S_OK);
    return as_shown;
  };
  // A turn of 0 seconds is over at once, which gives the still camera. One of 100 seconds is still
  // going on after the 5 s prefill and the 14 frames, about 0.23 s, that follow.
  for (const double turn : {0.0, 100.0}) {
    SCOPED_TRACE(turn);
    Run("_SceneRelease() _SceneSetCamera(0, 0, 0, 0) _SceneSetCamera(" + std::to_string(turn) +
        ", 90, 0, 0) _SceneSetInfo(1, 1, 1.5, 2, nil) _SceneExec(true)");
    ASSERT_GT(active_particles(), 10u);
    // Two frames go unrecorded, so that a shown frame exists to compare with and the record starts
    // on a frame that steps.
    frame();
    frame();
    std::string shown;
    for (int k = 0; k < 12; ++k) shown += frame() ? '=' : '*';
    EXPECT_EQ(shown, turn == 0.0 ? "*=*=*=*=*=*=" : "************") << "= a frame as shown, * a new one";
  }
}

TEST_F(SceneFieldTest, AnEndedParticleIsRenewedInPlaceAsANewOne)
{
  // Motes this fast end within their first step.
  Run("_SceneSetInfo(1, 1e6, 1, 1, nil) _SceneExec(false)");
  update_all_effects(0.0);
  update_all_effects(0.1);
  // The mote has ended, but its object stays in the pool as a free place.
  ASSERT_EQ(scene_field_instance->particles.size(), 1u);
  CBillboard* ended = scene_field_instance->particles[0];
  EXPECT_EQ(active_particles(), 0u);

  // Changes the kind of the running field without a restart, so the next spawn is a flake that
  // finds the mote's place free.
  Run("_SceneSetInfo(0, 1, 1, 1, nil)");
  update_all_effects(0.05);
  ASSERT_EQ(scene_field_instance->particles.size(), 1u);
  // The same object and a pool of still one: the free place was used before the pool could grow.
  EXPECT_EQ(scene_field_instance->particles[0], ended);
  EXPECT_EQ(active_particles(), 1u);
  EXPECT_EQ(ended->opacity.callback, tween_none) << "nothing of the mote is left";
  EXPECT_EQ(ended->position.callback, tween_sway);
  // The clock began again at 0 and took this one step; carried over from the mote it would be
  // larger.
  EXPECT_NEAR(ended->time, 0.05, 1e-12);
  EXPECT_GT(ended->lifetime, 20.0);
}

TEST_F(SceneFieldTest, WithTopEqualToBottomTheFallingAndRisingKindsEndAtOnce)
{
  for (int kind : {0, 2, 3, 4}) {
    clear_all_effects();
    // The area's last two numbers are top and bottom. With both at 5 there is no height to cross,
    // so a particle's life is over as it starts.
    Run("_SceneSetInfo(" + std::to_string(kind) + ", 1, 1, 1, nil) _SceneSetArea(50, 5, 5) _SceneExec(false)");
    update_all_effects(0.0);
    update_all_effects(0.1);
    // The pool must not be empty: that shows particles were spawned and ended, not that none were
    // made.
    EXPECT_FALSE(scene_field_instance->particles.empty()) << "kind " << kind;
    EXPECT_EQ(active_particles(), 0u) << "kind " << kind;
  }
}

TEST_F(SceneFieldTest, SettingsThatWouldDivideByZeroOrGrowWithoutEndMakeABoundedField)
{
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Two outcomes are expected. A speed of zero or NaN, a size of zero or infinity, or a density
  // that is NaN or negative spawns nothing, so the pool stays at 0. Valid numbers that ask for too
  // many, by slow particles, huge density or a huge step, stop at kMaxSceneParticles.
  const struct {
    float speed, size;
    double density, step;
    size_t pool;
  } cases[] = {
      {0.0f, 1.0f, 1.0, 0.1, 0},
      {nan, 1.0f, 1.0, 0.1, 0},
      {1.0f, 0.0f, 1.0, 0.1, 0},
      {1.0f, std::numeric_limits<float>::infinity(), 1.0, 0.1, 0},
      {1.0f, 1.0f, std::numeric_limits<double>::quiet_NaN(), 0.1, 0},
      {1.0f, 1.0f, -1.0, 0.1, 0},
      {1e-6f, 1.0f, 100.0, 0.5, kMaxSceneParticles},
      {1.0f, 1.0f, 1e300, 0.1, kMaxSceneParticles},
      {1.0f, 1.0f, 1.0, 1e12, kMaxSceneParticles},
  };
  for (const auto& c : cases) {
    clear_all_effects();
    SceneSettings() = {};
    SceneSettings().kind = 3;
    SceneSettings().speed = c.speed;
    SceneSettings().size = c.size;
    SceneSettings().density = c.density;
    SceneSettings().half_x = SceneSettings().half_z = SceneSettings().top = 50.0f;
    SceneSettings().bottom = -50.0f;
    scene_exec(false);
    update_all_effects(0.0);
    update_all_effects(c.step);
    // The second step asks for more from a pool that may be full already, so the limit has to hold
    // across steps as well as within one.
    update_all_effects(c.step);
    EXPECT_EQ(scene_field_instance->particles.size(), c.pool)
        << "speed " << c.speed << " size " << c.size << " density " << c.density << " step " << c.step;
  }
}

TEST_F(SceneFieldTest, AFieldOverABlackSceneLightsPixelsOnlyInsideItsBoxsProjection)
{
  // Streaks fall straight down, so they keep to the box's x and z: a box of
  // half width 0.5 around the look-at point, one unit ahead of the eye,
  // projects within 312 pixels of the centre column (623 pixels a unit at
  // depth 1, the near plane); their tops, at most 0.4 above the box's top
  // at the look-at height, stay below row 111. The frame's own camera
  // looks away from them.
  const std::string picture = process_file_name("fx_field");
  // Written before the field starts, since the start is what loads the picture.
  write_program_file("bmp/effect/" + picture + ".png", white_png());
  Run("_SceneSetInfo(3, 0.01, 0.1, 1, '" + picture + "') _SceneSetArea(0.5, 0, -0.3) _SceneExec(true)");
  ASSERT_NE(scene_field_instance->texture.get(), nullptr);
  ASSERT_GT(active_particles(), 0u);
  // The eye looks from z = -10 towards -20, while the box lies around z = 1, so lit pixels can
  // only come from the field's own camera.
  const D3DXVECTOR3 eye(0, 0, -10), away(0, 0, -20), up(0, 1, 0);
  D3D_SetLookAt(&eye, &away, &up);
  update_all_effects(0.0);
  dev()->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
  draw_effect_layer(5, kSceneGroup);

  const back_buffer_copy picture_drawn;
  int inside = 0, outside = 0;
  for (int y = 0; y < 720; ++y)
    for (int x = 0; x < 1280; ++x) {
      const bool lit = picture_drawn.pixel(x, y) != 0xFF000000u;
      // The centre column is 640. Allowing 320 to each side leaves 8 pixels beyond the 312 worked
      // out above, and row 105 leaves 6 above row 111.
      if (x < 320 || x >= 960 || y < 105)
        outside += lit;
      else
        inside += lit;
    }
  // Without this an empty picture would pass the check on the outside.
  EXPECT_GT(inside, 100);
  EXPECT_EQ(outside, 0);
}

}  // namespace
