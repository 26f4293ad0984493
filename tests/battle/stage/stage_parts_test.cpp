// The battle system's stage calls played in turn on the stage's chain.
#include "battle/kit/stage_kit.h"
#include "battle/stage/stage_parts.h"
#include "dungeon/grid.h"

namespace {

using namespace tobiro;
using battle_kit::StageFixture;

using SystemStage = StageFixture;

TEST_F(SystemStage, CallsPlayInTurnAndTheDeferredCallWaitsForThem)
{
  stratum::set_current_floor_size(10, 8);
  battle::stage_parts_t parts(*core, &layer, &events);
  auto token = std::make_shared<int>(0);
  std::weak_ptr<int> held = token;
  bool called = false;
  parts.wait_time(0.1);
  parts.play_sound(u"sc299", 1.0);
  parts.hold_until_run(std::move(token));
  parts.camera_on(2, 3);
  parts.wait_drive([&] { called = true; });
  EXPECT_TRUE(sounds.lines.empty());
  EXPECT_FALSE(held.expired());
  frame(0.05);
  EXPECT_TRUE(sounds.lines.empty());
  EXPECT_FALSE(called);
  frame(0.05);  // the wait ends in this frame's order-0 pass; the rest follows at once
  EXPECT_EQ(sounds.lines, (std::vector<std::string>{"sc299 1.000000"}));
  EXPECT_TRUE(held.expired());
  EXPECT_EQ(view.camera_target->target_x, point_to_world({2, 3}).x);
  EXPECT_FALSE(called) << "the deferred call comes in the next frame's driven-wait step";
  frame(0.05);
  EXPECT_TRUE(called);

  parts.play_sound(u"se001", 0.5);  // after a finished chain: at once
  EXPECT_EQ(sounds.lines.back(), "se001 0.500000");
}

}  // namespace
