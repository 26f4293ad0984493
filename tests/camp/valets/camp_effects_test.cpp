// The camp's effect node and the presentation of a valet's growth.
#include <gtest/gtest.h>

#include "camp/valets/buildup_effect.h"
#include "camp/camp_effects.h"
#include "camp/data/camp_io.h"
#include "camp/camp_links.h"
#include "camp/camp_run.h"
#include "camp/facilities/facilities.h"
#include "runtime/three_d.h"
#include "valet_world.h"

using namespace tobiro;
using namespace tobiro::camp;

namespace {

// Differs from the plain interface in this one answer, which is what turns the presentation from
// lights to sounds.
struct battle_io : camp_io_t {
  bool in_battle() override { return true; }
};

// The fixture stands in for the effect engine: it records the lights asked for, adds up the time
// the effects are advanced, and lets a test decide how many effects count as alive.
class CampEffects : public CampValets {
 protected:
  void SetUp() override
  {
    CampValets::SetUp();
    // The hook reads the member at each call, so a test can change live halfway through and the
    // node sees it at its next look.
    camp_links().live_effect_count = [this] { return live; };
    camp_links().spawn_rising_light = [this](system_t&, float x, float y, std::uint32_t colour, float factor) {
      lights.push_back({x, y, colour, factor});
    };
    core::effect_hooks.update = [this](double dt) { updated += dt; };
  }
  void TearDown() override
  {
    // The update hook holds this fixture's address and must be gone before the fixture is
    // destroyed.
    core::effect_hooks = {};
    CampValets::TearDown();
  }
  void start(std::shared_ptr<io_t> io)
  {
    ASSERT_EQ(start_camp_process(std::move(io), std::make_shared<barn_t>(std::nullopt)), 1);
    frame();
    sounds.clear();
  }

  struct light_t {
    float x, y;
    std::uint32_t colour;
    float factor;
    // Floats are compared exactly, so expected positions and factors must be the very values
    // passed.
    bool operator==(const light_t&) const = default;
  };
  std::vector<light_t> lights;
  std::int32_t live = 0;
  double updated = 0.0;
};

TEST_F(CampEffects, OutsideABattleTwoLightsRiseAtTheCorner)
{
  start(std::make_shared<camp_io_t>());
  play_growth_presentation(*running_system());
  // Both lights share one spot and differ in a single colour byte, 32 against 50 in hexadecimal.
  EXPECT_EQ(lights, (std::vector<light_t>{{1184.0f, 684.0f, 0xC8C83232u, 2.0f}, {1184.0f, 684.0f, 0xC8C85032u, 2.0f}}));
  EXPECT_TRUE(sounds.empty());
  EXPECT_TRUE(running_system()->clear_effects_at_end);
}

TEST_F(CampEffects, InABattleThreeSoundsPlay)
{
  start(std::make_shared<battle_io>());
  play_growth_presentation(*running_system());
  EXPECT_TRUE(lights.empty());
  EXPECT_EQ(sounds, (std::vector<std::u16string>{u"ef064", u"ef109", u"ef802"}));
}

TEST_F(CampEffects, TheNodeAdvancesTheEffectsWhileAnyLiveThenGoes)
{
  start(std::make_shared<camp_io_t>());
  live = 2;
  // Held weakly, since the test must not keep the node alive itself. Asking again while it exists
  // gives the same node.
  const std::weak_ptr<effects_t> node = camp_effects(*running_system());
  EXPECT_EQ(camp_effects(*running_system()), node.lock());
  frame(0.5);  // the first look finds effects alive: a second more
  EXPECT_EQ(updated, 0.0);
  frames(3);
  EXPECT_GT(updated, 0.0);
  live = 0;
  // With nothing alive, 1.0 and then 0.1 seconds carry the node past the one second it was last
  // granted.
  frame(1.0);
  frame(0.1);
  EXPECT_TRUE(node.expired());
}

TEST_F(CampEffects, TheBuildUpEffectFlashesAndKeepsTheLightsTenSeconds)
{
  start(std::make_shared<camp_io_t>());
  buildup_effect_t::play_buildup_effect(*running_system());
  // A frame of no length draws the flash before time can fade it.
  frame(0.0);
  EXPECT_EQ(pixel(1200, 700), 0xFFFFFFFFu) << "the whole screen flashes";
  EXPECT_EQ(lights.size(), 2u);
  const std::weak_ptr<effects_t> node = camp_effects(*running_system());
  // Nine whole seconds and 0.9 make 9.9, just short of ten; the further 0.2 makes 10.1. The
  // margins keep rounding of the frame times from deciding the result.
  for (int second = 0; second < 9; ++second) frame(1.0);
  frame(0.9);
  EXPECT_FALSE(node.expired()) << "no effect is counted alive, yet the node stays for ten seconds";
  frame(0.2);
  EXPECT_TRUE(node.expired());
}

TEST_F(CampEffects, InABattleTheBuildUpEffectFlashesWithItsSounds)
{
  start(std::make_shared<battle_io>());
  buildup_effect_t::play_buildup_effect(*running_system());
  frame(0.0);
  // The flash does not depend on the battle; the lights give way to the sounds.
  EXPECT_EQ(pixel(1200, 700), 0xFFFFFFFFu);
  EXPECT_EQ(sounds, (std::vector<std::u16string>{u"ef064", u"ef109", u"ef802"}));
  EXPECT_TRUE(lights.empty());
}

}  // namespace
