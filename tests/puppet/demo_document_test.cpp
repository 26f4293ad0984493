// The demo btPuppet document as the game reads it.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "fake_puppet.h"
#include "puppet/anime_events.h"
#include "puppet/puppet.h"

namespace tobiro::puppet {
namespace {

std::string demo_source()
{
  // A file that cannot be opened gives an empty string here rather than an error, so the failure
  // shows up later, when the text is parsed or its points are counted.
  std::ifstream in(std::string(GAME_DATA_SOURCES) + "/btPuppet.tdx.json");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(PuppetDemoDocument, TheFighterAttacksWithSwordTrailSoundAndShadow)
{
  auto table = testing::table_from_json(demo_source());
  const puppet_def_t& fighter = table->find_or_insert(kind_model, u"FIGHTER");
  ASSERT_EQ(fighter.points.size(), 5u);
  EXPECT_EQ(fighter.shadow_points, (std::vector<std::uint32_t>{3, 4}));
  // ASSERT rather than EXPECT, because the next lines dereference both members and would crash on
  // an empty one.
  ASSERT_TRUE(fighter.trail && fighter.accessory_points);
  EXPECT_EQ(fighter.points[fighter.trail->end_b], "SWORD_B");
  EXPECT_EQ(fighter.points[fighter.accessory_points->at(0)], "R_HAND");

  // The fake holder knows two sets, with periods 2.0 and 0.8. The expected end of 1.0 matches
  // neither, so the timing is not just a set's period passed through.
  testing::fake_puppet_t p(table, u"FIGHTER", 60, {{"BASIC", 2.0}, {"ATTACK01", 0.8}});
  puppet_t handle(p.implement);
  const auto played = handle.play("ATTACK", face_ex{}, 0.0);
  ASSERT_TRUE(played.started);
  EXPECT_DOUBLE_EQ(played.timing->end, 1.0);
  EXPECT_DOUBLE_EQ(played.timing->hold, 0.5);
  const anime_inf_t& attack = *p.implement->find_anime("ATTACK", false);
  int trails = 0, sounds = 0;
  for (const auto& [time, event] : attack.events) {
    // A cast that succeeds adds 1 and a failed one adds 0, so events of other types pass
    // uncounted.
    trails += dynamic_cast<const begin_locus_t*>(event.get()) != nullptr;
    sounds += dynamic_cast<const sound_t*>(event.get()) != nullptr;
  }
  EXPECT_EQ(trails, 1);
  EXPECT_EQ(sounds, 1);
}

}  // namespace
}  // namespace tobiro::puppet
