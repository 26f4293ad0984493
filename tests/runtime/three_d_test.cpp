/*
 * Checks how the 3D layer orders and paces its work, first on plain values and then on a test
 * device. The view tests set live values and targets, call update and read what came of it; apply
 * then hands the result to the device object. The layer tests let a recording render node and a
 * recording effect system write short marks into one string, so a single comparison covers the
 * order of passes, effects and layer callbacks. A renderer that draws nothing drives the same path
 * through the pass hook once a map is loaded.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <string>

#include "../backends/d3d_fixture.h"
#include "backends/d3d_object.h"
#include "backends/field_map.h"
#include "backends/render_state.h"
#include "backends/render_view_state.h"
#include "foundation/random.h"
#include "runtime/effect_system.h"
#include "runtime/three_d.h"

using namespace tobiro;

namespace {

TEST(FieldGlide, FactorsAboveOneGlideTheRestJump)
{
  // With dt equal to the period, a factor k above one covers 1 / (k + 1) of the way in a step. The
  // factor is weighed before the time: 0.5 reaches the target with a dt of 0, while 11 stays at
  // the start for a dt of 0 or below.
  struct Case {
    float k;
    double dt, period;
    float expected;
  } cases[] = {
      {11.0f, 1.0 / 60, 1.0 / 60, 1.0f},                                 // 1/12 of the 12 left
      {1.0f, 1.0 / 60, 1.0 / 60, 12.0f},                                 // jumps
      {0.5f, 0.0, 1.0 / 60, 12.0f},                                      // jumps even without time
      {11.0f, 0.0, 1.0 / 60, 0.0f},                                      // holds
      {11.0f, -1.0, 1.0 / 60, 0.0f},     {11.0f, 1.0 / 60, 0.0, 12.0f},  // no frame period: the target
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(field_glide(0.0f, 12.0f, c.k, c.dt, c.period), c.expected) << c.k;
}

TEST(FieldView, TheCameraGlidesAndSettles)
{
  core::field_view_t view;
  view.live.camera_speed = {11, 11, 11, 11, 11, 11};
  view.camera_target_for_write() = {12, 0, 0, 0, 0, 80};
  view.live.camera.distance = 80;
  view.update(1.0 / 60);
  EXPECT_FLOAT_EQ(view.live.camera.at_x, 1.0f);
  // Each step leaves 11/12 of the gap, so 201 steps leave 12 x (11/12)^201, far below the 0.01
  // allowed. An update of no time must then leave the settled value alone.
  for (int i = 0; i < 200; ++i) view.update(1.0 / 60);
  EXPECT_NEAR(view.live.camera.at_x, 12.0f, 0.01f);
  view.update(0.0);
  EXPECT_NEAR(view.live.camera.at_x, 12.0f, 0.01f);
}

TEST(FieldView, AMoveBringsTheEyeAlongAndEnds)
{
  core::field_view_t view;
  view.live.camera = {0, 0, 0, 0, 0, 10};
  view.camera_target_for_write() = {0, 0, 0, 0, 0, 10};
  const float speeds[3] = {1, 1, 1};  // jumps
  // With both angles 0 the eye stands at z = -10, straight behind the target. Had the target alone
  // moved by 5, the distance would have grown to the root of 125, about 11.2; the eye moves by the
  // same 5, so it stays 10.
  view.move_to(D3DXVECTOR3(5, 0, 0), speeds);
  view.update(1.0 / 60);
  EXPECT_EQ(view.move, nullptr);
  EXPECT_FLOAT_EQ(view.live.camera.at_x, 5.0f);
  const D3DXVECTOR3 eye = field_eye(view.live.camera);
  EXPECT_NEAR(eye.x, 5.0f, 1e-4f);
  EXPECT_NEAR(eye.z, -10.0f, 1e-4f);
  EXPECT_NEAR(view.live.camera.distance, 10.0f, 1e-4f);
}

TEST(FieldView, OverlappingShakesTakeTheLargerAndExpire)
{
  core::field_view_t view;
  // The second number is the amplitude, the last the duration, and the strength falls evenly to 0.
  // After 0.25 the shakes give 2 x 0.75 = 1.5 and 5 x 0.5 = 2.5, and the larger counts, not the
  // sum. At 0.75 the second has run out and the first gives 2 x 0.25 = 0.5. The 9 must not show
  // even in the first update.
  view.shakes = {{0, 2.0f, 0, 1.0}, {0, 5.0f, 0, 0.5}, {0, 9.0f, 0, 0.0}};
  view.update(0.25);
  ASSERT_EQ(view.shakes.size(), 2u);  // the one of no duration went at once
  EXPECT_FLOAT_EQ(view.live.shake_amplitude, 2.5f);
  view.update(0.5);
  EXPECT_FLOAT_EQ(view.live.shake_amplitude, 0.5f);
  view.update(1.0);
  EXPECT_TRUE(view.shakes.empty());
  EXPECT_FLOAT_EQ(view.live.shake_amplitude, 0.0f);
}

TEST(ThreeD, PostRenderFunctionsRunNewestFirst)
{
  core::has_3d_t layer;
  std::string log;
  layer.after_render([&] { log += "first "; });
  layer.after_render([&] { log += "second "; });
  layer.draw([] {}, [](core::has_3d_t::LAYER) {});
  EXPECT_EQ(log, "second first ");
  // A registered function serves one draw, so this second draw adds nothing to the log.
  layer.draw([] {}, [](core::has_3d_t::LAYER) {});
  EXPECT_EQ(log, "second first ");
}

struct pass_recorder : render::node_t {
  // The node keeps a reference, so the string must outlive it.
  explicit pass_recorder(std::string& log_) : log(log_) {}
  void render(const render::render_pass_t& pass) override { log += "p" + std::to_string(pass.pass) + " "; }
  std::string& log;
};

// Logs the layers drawn and, for each update, the switches the 3D layer set
// for it ("group2/filter").
struct effect_log : core::null_effect_system_t {
  explicit effect_log(std::string& log_) : log(log_) {}
  void update(double) override { log += "u" + switches() + " "; }
  void draw_layer(int32_t layer, uint32_t) override { log += "e" + std::to_string(layer) + " "; }
  // Reads the shared switches at the moment of the call: from update it shows what the layer set
  // for the effects, after advance what it left behind.
  static std::string switches()
  {
    return std::to_string(core::effect_switches.group2) + "/" + std::to_string(core::effect_switches.update_filter);
  }
  std::string& log;
};

class ThreeDDevice : public D3DFixture {
 protected:
  // Device objects are released first, while the base fixture has not yet taken its device down.
  void TearDown() override
  {
    D3DObject::ReleaseAll();
    D3DFixture::TearDown();
  }
  // The order of these members matters: effects refers to log and installed refers to effects.
  // Members are destroyed in reverse, so the installation ends before the recorder and its string
  // go.
  std::string log;
  effect_log effects{log};
  scoped_install<core::effect_system_t> installed{core::effect_system(), effects};
};

TEST_F(ThreeDDevice, WithoutAMapPassesLayersAndEffectsComeInTheirOrder)
{
  core::has_3d_t layer;
  auto recorder = std::make_shared<pass_recorder>(log);
  layer.renders->add(recorder);
  layer.draw([this] { log += "before "; },
             [this](core::has_3d_t::LAYER l) { log += "L" + std::to_string(int(l)) + " "; });
  // The one node is rendered in each of the passes 0 to 7. The effect layers sit at fixed places
  // between them, not in the order of their numbers: 6 comes before 2, and 8 closes the frame
  // after the L1 callback.
  EXPECT_EQ(log, "before p0 p1 e0 L0 p2 p3 e6 p4 e2 p5 e5 p6 p7 L1 e8 ");
}

TEST_F(ThreeDDevice, APausedLayerAdvancesOnlyTheEffectsOfGroupTwoAsIn3D)
{
  core::has_3d_t layer;
  inputter::state_t state;
  state.dt = 0.1;
  layer.impl->advance(state);
  const auto pause = std::make_shared<int>(0);
  // A pause lasts as long as its owner, so the owner stays in a local to the end. The effects are
  // still updated, but with the switches at 1 and 2. These are global, so values left set would
  // reach later updates of other layers too.
  layer.impl->pause_owner = pause;
  layer.impl->advance(state);
  EXPECT_EQ(log, "u0/0 u1/2 ");
  EXPECT_EQ(effect_log::switches(), "0/0") << "both switches are put back";
}

// A field renderer that draws nothing and calls the pass hook after the
// passes of the main view, in their order, then after the frame.
struct hook_only_renderer : field_renderer_t {
  // The handle only has to be non-null and recognisable. It is the address of a member that is not
  // read through it, so release has nothing to free.
  CFieldMap* create() override { return reinterpret_cast<CFieldMap*>(&the_map); }
  void release(CFieldMap*) override {}
  void update(CFieldMap*, double) override {}
  void render(CFieldMap* map, const SFieldSetting*) override
  {
    for (int32_t pass : {32, 1, 5, 8, 12, 6, 14, 9, 10, 13, 11})
      if (field_pass_hook.fn) field_pass_hook.fn(pass, 0, map, field_pass_hook.context);
    if (field_pass_hook.fn) field_pass_hook.fn(15, 0, nullptr, field_pass_hook.context);
  }
  int the_map = 0;
};

TEST_F(ThreeDDevice, AMapCallsThePassesFromItsSteps)
{
  // Declared before the layer, so that on leaving the test the layer goes first, while the
  // renderer that made its map still exists.
  hook_only_renderer renderer;
  scoped_install<field_renderer_t> installed_renderer(field_renderer(), renderer);
  core::has_3d_t layer;
  auto recorder = std::make_shared<pass_recorder>(log);
  layer.renders->add(recorder);
  ASSERT_TRUE(layer.impl->load_map([](core::field_work_t&) { return true; }));
  layer.draw([] {}, [this](core::has_3d_t::LAYER l) { log += "L" + std::to_string(int(l)) + " "; });
  // Unlike the run without a map, pass 0 does not appear; the other marks keep their order.
  EXPECT_EQ(log, "p1 e0 L0 p2 p3 e6 p4 e2 p5 e5 p6 p7 L1 e8 ");
  log.clear();
  // Another shadow step must not move a pass: the sequence is the same, less the L marks, which
  // this draw's empty callback does not write.
  layer.impl->shadow_step = 5;
  layer.draw([] {}, [](core::has_3d_t::LAYER) {});
  EXPECT_EQ(log, "p1 e0 p2 p3 e6 p4 e2 p5 e5 p6 p7 e8 ");
}

// The battle picks the floor cell under the pointer and tells what is on
// the screen between frames, with the view the passes see: a frame that is
// updated but not drawn must leave it the camera's, not the last drawn one's.
TEST_F(ThreeDDevice, AnUpdateWithoutADrawBringsTheViewToTheCamera)
{
  core::has_3d_t layer;
  core::field_view_t& view = *layer.impl->view;
  view.live.camera = {0, 0, 0, 0, 0.7f, 40};
  view.camera_target_for_write() = {0, 0, 0, 0, 0.7f, 40};
  layer.draw([] {}, [](core::has_3d_t::LAYER) {});
  view.live.camera_speed = {1, 1, 1, 1, 1, 1};  // jumps
  view.camera_target_for_write() = {6, 0, -3, 0.4f, 0.7f, 40};
  inputter::state_t state;
  state.dt = 1.0 / 60;
  layer.impl->advance(state);
  // A reference to the live state, while the matrix and stamp below are copies. The jumping speeds
  // bring the camera to its target in one advance, which is why exact values can be expected
  // before the next draw.
  const render::view_state_t& seen = render::view_state;
  EXPECT_FLOAT_EQ(seen.look_at.x, 6.0f);
  EXPECT_FLOAT_EQ(seen.look_at.z, -3.0f);
  EXPECT_FLOAT_EQ(seen.yaw, 0.4f);
  const D3DXMATRIX updated = seen.view_projection;
  const std::int32_t stamp = seen.stamp;
  layer.draw([] {}, [](core::has_3d_t::LAYER) {});
  EXPECT_EQ(std::memcmp(&updated, &seen.view_projection, sizeof updated), 0)
      << "the draw sees the view the update left";
  EXPECT_EQ(seen.stamp, stamp);
}

TEST_F(ThreeDDevice, ANarrowDisplayWidensTheLoadedFieldOfView)
{
  core::has_3d_t layer;
  // The width counts while the map loads and is put back right after. The angle grows by the ratio
  // of the two aspects: 0.5 x (16/9) / (4/3) = 0.667, in the live perspective and in its target
  // alike.
  g_d3d_app->present.BackBufferWidth = 960;  // 4:3
  layer.impl->load_map([](core::field_work_t& work) {
    work.view.loaded.perspective.fov = 0.5f;
    return true;
  });
  g_d3d_app->present.BackBufferWidth = 1280;
  EXPECT_FLOAT_EQ(layer.impl->view->live.perspective.fov, 0.5f * (16.0f / 9.0f) / (4.0f / 3.0f));
  EXPECT_FLOAT_EQ(layer.impl->view->perspective_target->fov, layer.impl->view->live.perspective.fov);
}

TEST_F(ThreeDDevice, ShakingLeavesTheGameRandomSequenceAlone)
{
  core::field_view_t view;
  view.live.camera = {0, 0, 0, 0, 0, 10};
  view.camera_target_for_write() = {0, 0, 0, 0, 0, 10};
  view.apply();
  // The resting look-at point and eye, taken before a shake exists. The update of no time below
  // brings in the full amplitude of 1 without ageing the shake.
  const D3DXVECTOR3 still = g_d3d_app->look_at, eye = g_d3d_app->eye;
  view.shakes = {{0, 1.0f, 0, 10.0}};
  view.update(0.0);
  // This has to be a copy; after is a reference to the same global state, so two references would
  // compare equal whatever apply drew.
  const xorshift128_state_t before = xorshift128_global();
  view.apply();
  const xorshift128_state_t& after = xorshift128_global();
  EXPECT_EQ(before.x, after.x);
  EXPECT_EQ(before.w, after.w);
  // The target shakes; the eye stays.
  const D3DXVECTOR3 moved = g_d3d_app->look_at - still, eye_moved = g_d3d_app->eye - eye;
  EXPECT_EQ(D3DXVec3Length(&eye_moved), 0.0f);
  EXPECT_GT(D3DXVec3Length(&moved), 0.0f);
  // The amplitude bounds each axis by itself, so the whole displacement may be longer than 1.
  EXPECT_LE(std::fabs(moved.x), 1.0f);
  EXPECT_LE(std::fabs(moved.y), 1.0f);
  EXPECT_LE(std::fabs(moved.z), 1.0f);
}

TEST(ThreeD, TheDebugLinesShowCameraAndPerspective)
{
  core::has_3d_t layer;
  // The Orth triple is the eye: with both angles 0 it lies 10 behind the target, so z is 3 - 10 =
  // -7.
  layer.impl->view->live.camera = {1, 2, 3, 0, 0, 10};
  layer.impl->view->live.perspective = {0, 1.5f, 1, 2000};
  EXPECT_EQ(std::u16string(layer.impl->line(0)),
            u"At(1.000000,2.000000,3.000000)  Axis:0.000000 Angle:0.000000 Dis:10.000000  "
            u"Orth(1.000000,2.000000,-7.000000)");
  EXPECT_EQ(std::u16string(layer.impl->line(1)), u"Fov:0.000000 Aspect:1.500000 Near:1.000000 Far:2000.000000");
  // Null marks the end of the lines.
  EXPECT_EQ(layer.impl->line(2), nullptr);
}

TEST(ThreeD, TheInvertHookInvertsOpaqueAndAlphaPassesOnly)
{
  core::has_3d_t layer;
  auto invert = std::make_shared<std::optional<graphic::auto_invert_texture01_t>>();
  layer.impl->invert = invert;
  const auto hook = &core::has_3d_t::implement_t::field_object_draw_hook;
  // The cases run in sequence on one shared optional, so each starts from what the last one left.
  // Phase 1 of passes 1, 8 and 11 fills it; phase 0 empties it, and so does phase 1 of pass 5 or
  // 12, even with no phase 0 in between.
  const struct {
    int phase;
    int32_t pass;
    bool inverted;
  } cases[] = {{1, 1, true}, {0, 1, false}, {1, 8, true}, {1, 5, false}, {1, 11, true}, {1, 12, false}};
  for (const auto& c : cases) {
    // The hook is a plain function pointer without an object; it finds its layer through the last
    // argument.
    EXPECT_EQ(hook(nullptr, c.phase, c.pass, 0, ~0u, nullptr, layer.raw), 0);
    EXPECT_EQ(invert->has_value(), c.inverted) << c.phase << " " << c.pass;
  }
  invert.reset();
  EXPECT_EQ(hook(nullptr, 1, 1, 0, ~0u, nullptr, layer.raw), 0);  // the optional is gone: nothing happens
}

}  // namespace
