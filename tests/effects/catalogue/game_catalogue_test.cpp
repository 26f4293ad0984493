// The game's catalogue: the written classes build themselves, the others
// show as the stand-in, and the recipes' sounds go to play_se.
#include <gtest/gtest.h>

#include "effects/effect_probe.h"
#include "effects/effect_spawner.h"
#include "effects/catalogue/game_catalogue.h"
#include "effects/sound_repeat_guard.h"
#include "effects/stand_in_effect.h"
#include "effects/thunder_ball.h"

using tobiro::effects::CEffect;
using tobiro::effects::CThunderBall;
using tobiro::effects::effect_table;
using tobiro::effects::live_effect_count;
using tobiro::effects::sound_repeat_guard;
using tobiro::effects::stand_in_effect_t;

namespace {

using namespace tobiro::effects;

// The fixture sends requests through effect_spawn and reads the outcome back from the shared
// effect table, so a test finds what was built without getting a pointer from the call.
class GameCatalogueTest : public EffectTableTest {
 protected:
  void spawn(int id)
  {
    // The scale keeps its default here. The thunder ball's expected size of 8.1 is 1 * 1.1 + 7, so
    // that test relies on the default being 1.
    EffectSpawnParam block;
    block.id = id;
    block.position = {1, 2, 3};
    effect_spawn(block, catalogue);
  }
  template <class T>
  static T* first_of()
  {
    // A dynamic_cast of a null pointer gives null, so an empty slot is passed over just like an
    // effect of another class.
    for (CEffect* e : effect_table().entries)
      if (auto* found = dynamic_cast<T*>(e)) return found;
    return nullptr;
  }
  game_catalogue catalogue;
};

TEST_F(GameCatalogueTest, AThunderBallIdBuildsTheBallWithTheRecipesArgumentsAndStartsItsSounds)
{
  spawn(36);  // new_thunder_ball(position, (scale*1.1)+7, 0.7, 1, 0.5); ef153, ef098
  const CThunderBall* ball = first_of<CThunderBall>();
  // The ASSERT leaves the test when no ball was built, because the checks below read through the
  // pointer.
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(live_effect_count(), 1);
  EXPECT_EQ(ball->position.x, 1.0f);
  EXPECT_EQ(ball->position.y, 2.0f);
  EXPECT_EQ(ball->position.z, 3.0f);
  EXPECT_FLOAT_EQ(ball->size, 8.1f);
  EXPECT_FLOAT_EQ(ball->scale, 0.7f);
  EXPECT_EQ(ball->blue, 1);
  EXPECT_DOUBLE_EQ(ball->lifetime, 0.5);
  EXPECT_TRUE(sound_repeat_guard().contains(u"ef153"));
  EXPECT_TRUE(sound_repeat_guard().contains(u"ef098"));
}

TEST_F(GameCatalogueTest, ClassesNotYetWrittenShowAsTheStandIn)
{
  spawn(591);  // spawn_effect_591
  EXPECT_NE(first_of<stand_in_effect_t>(), nullptr);
  EXPECT_EQ(live_effect_count(), 1);
}

}  // namespace
