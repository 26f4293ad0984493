// The stage's lights in the 3D layer's eight slots.
#include <cmath>

#include "battle/kit/stage_kit.h"
#include "battle/stage/stage_light.h"

namespace {

using namespace tobiro;
using battle_kit::StageFixture;

using StageLights = StageFixture;

// Drives a stage's light call through a fixture and reads the outcome from the view's live tables,
// where `light_enable` and `lights` are indexed by slot. Each light is tied to a shared owner;
// letting the owner go starts the fade-out and, once that is over, leaves the slot free for
// another light. Strength is read off the colours, so a white light at half strength shows 0.5 in
// red.
D3DLIGHT9 white_point(float x = 1.0f, float y = 2.0f, float z = 3.0f)
{
  D3DLIGHT9 light{};
  light.Type = D3DLIGHT_POINT;
  light.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
  light.Ambient = {0.5f, 0.5f, 0.5f, 1.0f};
  light.Position = {x, y, z};
  return light;
}

TEST_F(StageLights, FadesInOverRunningFramesAndOutFromWhereItStands)
{
  struct Case {
    const char* name;
    double fade_in;
    float red_at_start;
  } cases[] = {{"no fade-in: full at once", 0.0, 1.0f}, {"a fade-in starts black", 1.0, 0.0f}};
  for (const Case& c : cases) {
    auto owner = std::make_shared<int>(0);
    run(stage.light(owner, white_point(), c.fade_in, 0.5));
    ASSERT_EQ(view.live.light_enable[0], 1) << c.name;
    EXPECT_FLOAT_EQ(view.live.lights[0].Diffuse.r, c.red_at_start) << c.name;
    owner.reset();
    // Twenty frames of 0.05 make a whole second, twice the fade-out of 0.5, so rounding in the
    // steps cannot decide the result.
    for (int i = 0; i < 20; ++i) frame(0.05);
    EXPECT_EQ(view.live.light_enable[0], 0) << c.name << ": the slot is free after the fade-out";
  }

  auto owner = std::make_shared<int>(0);
  run(stage.light(owner, white_point(), 1.0, 1.0));
  frame(0.25);
  paused_frame(5.0);
  EXPECT_FLOAT_EQ(view.live.lights[0].Diffuse.r, 0.25f) << "paused frames change nothing";
  frame(0.25);
  EXPECT_FLOAT_EQ(view.live.lights[0].Diffuse.r, 0.5f);
  // The ambient colour fades with the diffuse one: 0.5 at half strength is 0.25.
  EXPECT_FLOAT_EQ(view.live.lights[0].Ambient.r, 0.25f);
  owner.reset();  // mid-fade: the fade-out starts from half strength
  frame(0.5);
  EXPECT_FLOAT_EQ(view.live.lights[0].Diffuse.r, 0.25f);
  frame(0.5);
  EXPECT_EQ(view.live.light_enable[0], 0);
}

TEST_F(StageLights, ANinthLightIsDroppedUntilASlotIsFree)
{
  std::vector<std::shared_ptr<int>> owners;
  for (int i = 0; i < 8; ++i) {
    owners.push_back(std::make_shared<int>(i));
    run(stage.light(owners.back(), white_point(float(i)), 0.0, 0.0));
  }
  // Taken with all eight slots in use; an unchanged count after the ninth call shows that nothing
  // was kept for it.
  const std::size_t owned = core->owned.size();
  auto late = std::make_shared<int>(8);
  run(stage.light(late, white_point(99.0f), 0.0, 0.0));
  EXPECT_EQ(core->owned.size(), owned);
  for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(view.live.lights[std::size_t(i)].Position.x, float(i));

  // Asks the implementation directly, because the test needs the light object itself to see its
  // slot.
  auto dropped = std::static_pointer_cast<Interface::light_t>(impl.light(late, white_point(), 0.0, 0.0));
  EXPECT_EQ(dropped->slot, -1);
  EXPECT_FALSE(dropped->has_slot);
  dropped.reset();  // leaving, a light without a slot frees nothing

  // The fourth light's slot lies between used ones, so the next light must find the gap.
  owners[3].reset();
  frame();
  EXPECT_EQ(view.live.light_enable[3], 0);
  run(stage.light(late, white_point(99.0f), 0.0, 0.0));
  EXPECT_EQ(view.live.light_enable[3], 1);
  EXPECT_FLOAT_EQ(view.live.lights[3].Position.x, 99.0f);
}

TEST_F(StageLights, APointLightWithoutAPositionComponentStandsAtZeroThere)
{
  auto owner = std::make_shared<int>(0);
  run(stage.light(owner, white_point(NAN, 4.0f, NAN), 0.0, 0.0));
  EXPECT_EQ(view.live.lights[0].Position.x, 0.0f);
  EXPECT_EQ(view.live.lights[0].Position.y, 4.0f);
  EXPECT_EQ(view.live.lights[0].Position.z, 0.0f);
}

}  // namespace
