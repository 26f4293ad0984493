// A race's figure shown for a while beside the action: where it stands,
// how it fades in and out, and that it goes at its end.
#include <gtest/gtest.h>

#include <vector>

#include "battle/act/effect_flight_parts.h"
#include "battle/hud/hud_commands.h"
#include "battle/hud/satellite.h"
#include "battle/kit/hud_kit.h"
#include "puppet/holder.h"
#include "puppet/puppet.h"

namespace {

namespace act = tobiro::battle::act;
using tobiro::Interface::satellite_fader_t;
using tobiro::puppet::implement_t;

constexpr std::int32_t kSpriteRace = 1;  // a sprite record of the kit
constexpr double kStep = 1.0 / 64.0;     // exact in binary, so times add up exactly

class Satellite : public battle_kit::HudFixture {
 protected:
  // The pointers are borrowed from the core and go stale once a frame lets a fader end, so fetch
  // them again after stepping.
  std::vector<satellite_fader_t*> faders()
  {
    std::vector<satellite_fader_t*> found;
    for (const auto& node : core->owned)
      if (auto* fader = dynamic_cast<satellite_fader_t*>(node.get())) found.push_back(fader);
    return found;
  }
  // Multiplies the live factors together. A puppet without any counts as fully visible, 1.0.
  static double opacity_of(implement_t& puppet)
  {
    double product = 1.0;
    if (puppet.opacity_factors)
      for (const auto& entry : puppet.opacity_factors->live()) product *= *entry;
    return product;
  }
  void steps(int n)
  {
    for (int i = 0; i < n; ++i) frame(kStep);
  }
};

TEST_F(Satellite, TheSupporterStandsAtItsPointTurnedAndStartsUnseen)
{
  act::satellite_t shown;
  shown.race = kSpriteRace;
  shown.position = {3.0f, 0.5f, -2.0f};
  shown.angle = 1.25f;
  shown.motion = "support";
  shown.face_count = 3;
  shown.duration = 1.0;
  shown.fade_in = 0.25;
  shown.fade_out = 0.25;
  // This goes through the act's own interface, where the other tests use the command or call the
  // cockpit directly. No frame runs before the checks, so the opacity is still at the start of the
  // fade-in.
  act::satellite_shower()->show(stage, shown);
  ASSERT_EQ(faders().size(), 1u);
  implement_t& puppet = *faders()[0]->puppet->raw;
  EXPECT_FLOAT_EQ(puppet.position.x, 3.0f);
  EXPECT_FLOAT_EQ(puppet.position.y, 0.5f);
  EXPECT_FLOAT_EQ(puppet.position.z, -2.0f);
  ASSERT_NE(puppet.holder, nullptr);
  EXPECT_FLOAT_EQ(puppet.holder->facing, 1.25f);
  EXPECT_DOUBLE_EQ(opacity_of(puppet), 0.0);
}

TEST_F(Satellite, NothingShowsForARaceWithoutRecordAndNothingBeforeTheCommandRuns)
{
  const auto command = tobiro::Interface::hud_command::satellite(stage, kSpriteRace, D3DXVECTOR3(0.0f, 0.0f, 0.0f),
                                                                 0.0f, "STAND", 0, 1.0, 0.0, 0.0);
  // A frame passes between making the command and running it, to show that making it alone puts
  // nothing on the stage.
  frame();
  EXPECT_TRUE(faders().empty());
  run(command);
  frame();
  EXPECT_EQ(faders().size(), 1u);
  // Race 999 has no record, so the count stays at the one figure the command brought.
  cockpit.satellite(999, D3DXVECTOR3(0.0f, 0.0f, 0.0f), 0.0f, "STAND", 0, 1.0, 0.0, 0.0);
  EXPECT_EQ(faders().size(), 1u);
}

// Opacity after a number of 1/64 s steps; a negative value: the figure is
// gone.
struct fade_case_t {
  const char* name;
  double duration, fade_in, fade_out;
  std::vector<std::pair<int, double>> seen;
};

TEST_F(Satellite, FadesInHoldsFadesOutAndGoesAtItsEnd)
{
  // One second is 64 steps. Step 8 is half of the 0.25 s fade-in, step 56 leaves half of the
  // fade-out, and step 63 leaves 1/64 s of 1/4 s, an opacity of 1/16.
  const fade_case_t cases[] = {
      {"both fades", 1.0, 0.25, 0.25, {{8, 0.5}, {32, 1.0}, {56, 0.5}, {63, 1.0 / 16.0}, {64, -1.0}}},
      {"no fade-in: seen at once", 0.5, 0.0, 0.25, {{1, 1.0}}},
      {"no fade-out: gone without fading", 0.5, 0.25, 0.0, {{31, 1.0}, {32, -1.0}}},
      {"no duration: gone on the first step", 0.0, 0.2, 0.3, {{1, -1.0}}},
  };
  for (const fade_case_t& c : cases) {
    SCOPED_TRACE(c.name);
    cockpit.satellite(kSpriteRace, D3DXVECTOR3(0.0f, 0.0f, 0.0f), 0.0f, "STAND", 0, c.duration, c.fade_in, c.fade_out);
    ASSERT_EQ(faders().size(), 1u);
    // Held weakly, so that the test itself doesn't keep the figure alive and hide a leak. The bare
    // pointer below may be read only while the fader is still there.
    const std::weak_ptr<tobiro::puppet::puppet_t> figure = faders()[0]->puppet;
    implement_t* puppet = faders()[0]->puppet->raw;
    int done = 0;
    for (const auto& [at, opacity] : c.seen) {
      // The table counts steps from the start of the case, so only the difference is run.
      steps(at - done);
      done = at;
      if (opacity < 0.0) {
        EXPECT_TRUE(faders().empty()) << "at step " << at;
        EXPECT_TRUE(figure.expired()) << "the figure goes with its fader";
        break;
      }
      ASSERT_EQ(faders().size(), 1u) << "at step " << at;
      EXPECT_DOUBLE_EQ(opacity_of(*puppet), opacity) << "at step " << at;
    }
    // The second case stops looking at step 1 of 32. These steps let its figure end, so that the
    // next case starts with none.
    steps(64);
    ASSERT_TRUE(faders().empty());
  }
}

}  // namespace
