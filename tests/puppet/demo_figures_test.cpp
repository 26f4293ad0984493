// The demo figures the puppets show: the fighter's attach points and sets,
// the sword's blade ends and the unit sprite's five directions.
#include <gtest/gtest.h>

#include "../script/sprite/sprite_files.h"
#include "puppet/holder_factory.h"
#include "puppet/sprite_holder.h"
#include "puppet_fixture.h"
#include "script/sprite/sprite.h"
#include "support/demo_data.h"

namespace {

using namespace tobiro::puppet;

class DemoFigures : public PuppetFixture {};

TEST_F(DemoFigures, TheFighterHasItsPointsAndSetsAndTheSwordItsBlade)
{
  // Both meshes have to be written before make_holder is called, since the holders are created
  // from these names.
  put_text("mesh/pup_fighter.x", demo_model("fighter"));
  put_text("mesh/pup_sword.x", demo_model("sword"));
  std::unique_ptr<holder_t> fighter = make_holder('M', u"pup_fighter", 0, 0, 0, nullptr, nullptr);
  std::unique_ptr<holder_t> sword = make_holder('M', u"pup_sword", 0, 0, 0, nullptr, nullptr);
  // Locaters are tied to the lifetime of this token. It has to outlive every position read below,
  // because a locater whose token is gone answers with the origin.
  auto keep_alive = std::make_shared<int>(0);
  for (const char* point : {"R_HAND", "SWORD_A", "SWORD_B", "SHADOW_L", "SHADOW_R"})
    EXPECT_NE(fighter->find_locater(keep_alive, point), nullptr) << point;
  for (const char* set : {"BASIC", "STAND", "RUN", "ATTACK01", "DAMAGE", "DEATH"})
    EXPECT_GT(fighter->anime_length(set), 0.0) << set;
  // A step of zero seconds brings the frames up to date without moving the animation on, so the
  // locater reads a computed position.
  fighter->advance(0.0);
  EXPECT_NEAR(fighter->find_locater(keep_alive, "SHADOW_L")->position()->y, 0.0f, 1e-4f) << "the feet on the ground";
  for (const char* point : {"SWORD_A", "SWORD_B"}) EXPECT_NE(sword->find_locater(keep_alive, point), nullptr) << point;
}

TEST_F(DemoFigures, TheUnitSpriteFacesFiveWays)
{
  SpriteFiles files;
  std::string source = demo_source("sprite/unit/CH001.spr.json");
  const size_t picture = source.find("unit_ch001.png");
  // Stops here when the name is absent, because replace would throw on npos.
  ASSERT_NE(picture, std::string::npos);
  // The 14 is the length of "unit_ch001.png". The name is swapped for a generated 160 x 240
  // picture of one grey, so the sprite's own directions and sets are tested without the real
  // artwork.
  source.replace(picture, 14, files.Picture("ch001", 160, 240, std::vector<uint32_t>(160 * 240, 0xFF808080u)));
  sprite_t holder(ISprite::Create(files.Write("ch001", source).c_str(), 3), 0, nullptr);
  ASSERT_NE(holder.sprite, nullptr);
  for (const char* name : {"STAND", "RUN", "ATTACK01"}) {
    EXPECT_TRUE(holder.play(name, 0.0, false)) << name;
    EXPECT_EQ(holder.direction_mode, 4) << name;
  }
}

}  // namespace
