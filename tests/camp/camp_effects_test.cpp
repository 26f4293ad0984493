// The camp's effect node and the presentation of a valet's growth.
#include <gtest/gtest.h>

#include "camp/valets/buildup_effect.h"
#include "camp/camp_effects.h"
#include "camp/data/camp_io.h"
#include "camp/camp_links.h"
#include "camp/facilities/camp_run.h"
#include "camp/facilities/facilities.h"
#include "runtime/effect_system.h"
#include "shell/process.h"
#include "camp/valets/valet_world.h"

using namespace tobiro;
using namespace tobiro::camp;

namespace {

// Answering true is all it takes to switch the growth presentation from lights to sounds.
struct battle_io : camp_io_t {
  bool in_battle() override { return true; }
};

// Records what the camp asks of the effect system.
struct recording_effects_t : core::null_effect_system_t, effect_link_t {
  struct light_t {
    float x, y;
    std::uint32_t colour;
    float factor;
    bool operator==(const light_t&) const = default;
  };

  // Sums the time handed over, so a total of zero shows that the node has not advanced the
  // effects.
  void update(double dt) override { updated += dt; }
  void clear_all_effects() override { ++clears; }
  // Tests set this count by hand to pretend that effects are alive; spawning a light does not
  // raise it.
  std::int32_t live_effect_count() override { return live; }
  void spawn_rising_light(system_t&, float x, float y, std::uint32_t colour, float factor) override
  {
    lights.push_back({x, y, colour, factor});
  }

  std::vector<light_t> lights;
  std::int32_t live = 0;
  double updated = 0.0;
  int clears = 0;
};

class CampEffects : public CampValets {
 protected:
  // Opens a camp on a barn and runs one frame, then forgets the sounds made so far, so that a test
  // sees only those of its own actions.
  void start(std::shared_ptr<io_t> io)
  {
    ASSERT_EQ(start_camp_process(std::move(io), std::make_shared<barn_t>(std::nullopt)), 1);
    frame();
    sounds.clear();
  }

  using light_t = recording_effects_t::light_t;
  // Declared before the two installs that refer to it: members are destroyed in reverse order, so
  // the installs end while the recorder still exists.
  recording_effects_t effects;
  scoped_install<core::effect_system_t> effect_system{core::effect_system(), effects};
  scoped_install<effect_link_t> effect_link{camp::effect_link(), effects};
  std::vector<light_t>& lights = effects.lights;
  std::int32_t& live = effects.live;
  double& updated = effects.updated;
};

TEST_F(CampEffects, OutsideABattleTwoLightsRiseAtTheCorner)
{
  start(std::make_shared<camp_io_t>());
  play_growth_presentation(*running_system());
  // Both lights share the point and the factor and differ only in colour.
  EXPECT_EQ(lights, (std::vector<light_t>{{1184.0f, 684.0f, 0xC8C83232u, 2.0f}, {1184.0f, 684.0f, 0xC8C85032u, 2.0f}}));
  EXPECT_TRUE(sounds.empty());
  EXPECT_TRUE(running_system()->clear_effects_at_end);
}

TEST_F(CampEffects, TheCampClearsTheEffectsAtItsEndOnlyAfterAGrowth)
{
  // Releases processes from the top until none is left, which ends the camp within the test and
  // lets it be started again.
  const auto end_camp = [] {
    while (CProcess* top = CProcess::Top()) top->Release();
  };
  start(std::make_shared<camp_io_t>());
  end_camp();
  EXPECT_EQ(effects.clears, 0);
  start(std::make_shared<camp_io_t>());
  play_growth_presentation(*running_system());
  end_camp();
  EXPECT_EQ(effects.clears, 1);
}

TEST_F(CampEffects, InABattleThreeSoundsPlay)
{
  start(std::make_shared<battle_io>());
  play_growth_presentation(*running_system());
  EXPECT_TRUE(lights.empty());
  // The vectors are compared whole, so the order of the sounds counts as well as their names.
  EXPECT_EQ(sounds, (std::vector<std::u16string>{u"ef064", u"ef109", u"ef802"}));
}

TEST_F(CampEffects, TheNodeAdvancesTheEffectsWhileAnyLiveThenGoes)
{
  start(std::make_shared<camp_io_t>());
  live = 2;
  // Held weakly so that the test does not keep the node alive itself; the lock below lasts for one
  // statement.
  const std::weak_ptr<effects_t> node = camp_effects(*running_system());
  EXPECT_EQ(camp_effects(*running_system()), node.lock());
  frame(0.5);  // the first look finds effects alive: a second more
  EXPECT_EQ(updated, 0.0);
  frames(3);
  EXPECT_GT(updated, 0.0);
  live = 0;
  // With nothing alive, 1.0 and 0.1 come to 1.1 seconds, just past the second that the node was
  // given.
  frame(1.0);
  frame(0.1);
  EXPECT_TRUE(node.expired());
}

TEST_F(CampEffects, TheBuildUpEffectFlashesAndKeepsTheLightsTenSeconds)
{
  // Asked for before any frame runs, because reading a pixel fails the test if the last frame was
  // not filled.
  look_at_pixels();
  start(std::make_shared<camp_io_t>());
  buildup_effect_t::play_buildup_effect(*running_system());
  // A frame of no length draws the flash before any of its time has passed.
  frame(0.0);
  EXPECT_EQ(pixel(1200, 700), 0xFFFFFFFFu) << "the whole screen flashes";
  EXPECT_EQ(lights.size(), 2u);
  const std::weak_ptr<effects_t> node = camp_effects(*running_system());
  // Nine frames of 1.0 and one of 0.9 make 9.9 seconds, still inside the ten; the 0.2 after them
  // makes 10.1 and ends the node.
  for (int second = 0; second < 9; ++second) frame(1.0);
  frame(0.9);
  EXPECT_FALSE(node.expired()) << "no effect is counted alive, yet the node stays for ten seconds";
  frame(0.2);
  EXPECT_TRUE(node.expired());
}

TEST_F(CampEffects, InABattleTheBuildUpEffectFlashesWithItsSounds)
{
  look_at_pixels();
  start(std::make_shared<battle_io>());
  buildup_effect_t::play_buildup_effect(*running_system());
  frame(0.0);
  EXPECT_EQ(pixel(1200, 700), 0xFFFFFFFFu);
  EXPECT_EQ(sounds, (std::vector<std::u16string>{u"ef064", u"ef109", u"ef802"}));
  // In a battle the sounds replace the lights, but the flash stays.
  EXPECT_TRUE(lights.empty());
}

}  // namespace
