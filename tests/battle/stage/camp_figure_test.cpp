// The camp's figure of a race: a sprite race's figure at the camp's point,
// nothing for a race without a record or of another kind.
#include <gtest/gtest.h>

#include <memory>

#include "battle/kit/stage_kit.h"
#include "battle/stage/camp_figure.h"
#include "battle/stage/shapes.h"

namespace {

using namespace tobiro;
using namespace tobiro::Interface;

class CampFigure : public battle_kit::StageFixture {};

TEST_F(CampFigure, ASpriteRaceStandsAtTheCampsPoint)
{
  const std::shared_ptr<puppet_t> figure = make_sprite_figure(*core, 1, 1184.0f, 684.0f, 0.4f, 1.0);
  auto* shown = dynamic_cast<puppet_ex*>(figure.get());
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->x, 1184.0f);
  EXPECT_EQ(shown->y, 684.0f);
  auto* sprite = dynamic_cast<sprite_shape_t*>(shown->shape.get());
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->priority, kSpriteFigureDrawKey);
  // Only a floating kind bobs.
  EXPECT_FALSE(registered(shown));
}

TEST_F(CampFigure, ARaceWithoutASpriteRecordHasNoFigure)
{
  for (const std::int32_t race : {99, 4, 5}) EXPECT_EQ(make_sprite_figure(*core, race, 0.0f, 0.0f, 1.0f, 1.0), nullptr);
}

}  // namespace
