// The demo actors of the field scenes: the skinned model has every animation
// set a scene plays, the sprite a standing and a running animation for each
// of its four directions.
#include <gtest/gtest.h>

#include "dungeon/field/objects/object_factory.h"
#include "dungeon/field/field_fixture.h"
#include "object_list.h"
#include "script/sprite/sprite_files.h"
#include "support/demo_data.h"

using namespace ferrow;

namespace {

class DemoActors : public FieldFixture {
 protected:
  void SetUp() override
  {
    FieldFixture::SetUp();
    ClearScene();
  }
  // The scene's objects go first, while the base fixture is still up.
  void TearDown() override
  {
    ClearScene();
    FieldFixture::TearDown();
  }
};

TEST_F(DemoActors, TheModelHasEverySceneAnimation)
{
  const std::string source = demo_model("actor");
  ASSERT_FALSE(source.empty());
  const std::shared_ptr<CObject> actor = CreateObject(ObjectInfo::model, write_file("actor.x", source).c_str());
  ASSERT_TRUE(actor);
  for (const char* name :
       {"STAND", "MOVE", "ATTACK01", "ATTACK02", "ATTACK03", "ATTACK04", "CAST", "DAMAGE", "DEATH", "THROW"}) {
    EXPECT_TRUE(actor->HasAnimation(name)) << name;
    // A set that exists but is empty would pass the lookup above, so the length is checked as
    // well.
    EXPECT_GT(actor->GetAnimationLength(name), 0.0) << name;
  }
  actor->PlayAnimation("MOVE", true, 0.25);
  actor->Update(1.0 / 60.0);
  // The lookup is by exact name: a model with MOVE does not answer for RUN.
  EXPECT_FALSE(actor->HasAnimation("RUN"));
}

TEST_F(DemoActors, TheSpriteStandsAndRunsInFourDirections)
{
  SpriteFiles files;
  std::string source = demo_source("sprite/walker.spr.json");
  const size_t picture = source.find("walker.png");
  ASSERT_NE(picture, std::string::npos);
  // The ten characters of "walker.png" give way to the name of a plain grey sheet written for this
  // test, so the demo source loads without its own artwork.
  source.replace(picture, 10, files.Picture("walker", 96, 192, std::vector<uint32_t>(96 * 192, 0xFF808080u)));
  const std::u16string name = files.Write("walker", source);
  const std::shared_ptr<CObject> walker = CreateObject(ObjectInfo::sprite, name.c_str());
  ASSERT_TRUE(walker);
  // Four directions go with the suffixes 0 to 3 checked below, and the count is set before
  // "RUN_%d" is played.
  walker->info.directions = 4;
  for (int i = 0; i < 4; ++i)
    for (const char* motion : {"STAND_", "RUN_"}) {
      const std::string animation = motion + std::to_string(i);
      EXPECT_TRUE(walker->HasAnimation(animation.c_str())) << animation;
    }
  walker->PlayAnimation("RUN_%d", true, 0.0);
  // No name is given, so the length asked for is that of the animation just started.
  EXPECT_GT(walker->GetAnimationLength(nullptr), 0.0);
}

}  // namespace
