// The battle system's stage calls played in turn on the stage's chain.
#include <array>
#include <cmath>
#include <filesystem>
#include <string>

#include "battle/kit/stage_kit.h"
#include "battle/hud/battle_stage.h"
#include "battle/system/lower_objects.h"
#include "dungeon/grid.h"
#include "game_data/records/unit_records.h"
#include "script/sprite/sprite_files.h"
#include "spr_json.h"
#include "support/temp_folder.h"

namespace {

using namespace tobiro;
using battle_kit::StageFixture;

using SystemStage = StageFixture;

TEST_F(SystemStage, CallsPlayInTurnAndTheDeferredCallWaitsForThem)
{
  stratum::set_current_floor_size(10, 8);
  battle::battle_stage_t parts(*core, &layer, &events);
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

TEST_F(SystemStage, TheLooksMoveTheLayersCameraGlidingSixtyFramesASecond)
{
  stratum::set_current_floor_size(10, 8);
  battle::battle_stage_t parts(*core, &layer, &events);
  parts.camera_focus({1.0f, 2.0f, 3.0f}, 0, 2.0f, 0.5f);
  parts.camera_angles({0.25f, 0.5f, 40.0f}, 1.0f, false);
  parts.camera_view_angle(0.75f, 0.0f);
  EXPECT_EQ(view.camera_target->target_x, 1.0f);
  EXPECT_EQ(view.camera_target->target_z, 3.0f);
  EXPECT_EQ(view.live.camera_speed.at_x, 30.0f) << "the look-at point takes the focus time";
  EXPECT_EQ(view.camera_target->distance, 40.0f);
  EXPECT_EQ(view.live.camera_speed.yaw, 60.0f);
  EXPECT_EQ(view.live.perspective_speed.fov, 0.0f) << "no time is at once";
  const battle::camera_view_t seen = parts.camera_view();
  EXPECT_EQ(seen.orbit, (std::array<float, 3>{0.25f, 0.5f, 40.0f}));
  EXPECT_FLOAT_EQ(seen.glide_time, view.owner_camera_speeds->yaw / 60.0f);

  // A focus without a point leaves the camera where it looks.
  parts.camera_focus({NAN, NAN, NAN}, 0, 1.0f, 1.0f);
  EXPECT_EQ(view.camera_target->target_x, 1.0f);
}

// A replaced unit's actor: the fade in force is the actor's, and its exit
// waits for the holder, beside the system's chain.
TEST_F(SystemStage, TheActorsExitWaitsForItsHolderAndItsFadeIsTheActors)
{
  stratum::set_current_floor_size(10, 8);
  battle::battle_stage_t parts(*core, &layer, &events);
  info::unitinf_t record{};
  record.id = 0x01000101;
  record.race_id = 4;  // the kit's effect figure
  record.type = 6;
  const battle::lower_t object({nullptr, 0x20000001, &record, {1, 1}});
  parts.show_lower(object);
  frame();
  ASSERT_NE(parts.stage.impl->find_actor(object.id), nullptr);
  EXPECT_FALSE(parts.is_fading(object.id));
  auto fade_owner = std::make_shared<int>(0);
  parts.append(parts.stage.fade(object.id, fade_owner, true, true, 1, 0.0));
  frame();
  EXPECT_TRUE(parts.is_fading(object.id));

  auto holder = std::make_shared<int>(0);
  parts.wait_time(10.0);
  parts.queue_actor_exit(object.id, holder);
  frame();
  frame();
  EXPECT_NE(parts.stage.impl->find_actor(object.id), nullptr) << "held, the actor stays";
  holder.reset();
  frame();
  frame();
  EXPECT_EQ(parts.stage.impl->find_actor(object.id), nullptr) << "released, it goes before the system's wait ends";
}

// The system's calls on one floor object's actor: what it keeps, its mark,
// its drop into place (lifted at once, sunk to the ground once the wait is
// over), its figure's resources and its erasure, and the layer's stage
// mode.
TEST_F(SystemStage, TheActorKeepsDropsGivesItsFigureAndGoesAsTheSystemAsks)
{
  stratum::set_current_floor_size(10, 8);
  battle::battle_stage_t parts(*core, &layer, &events);
  // The kit's sprite record 17, whose file only this test writes.
  const SpriteFiles files;
  const spr_json_result_t sprite = spr_from_json(R"({"tag": "SPA4", "textures": [], "cells": [],
      "animations": [{"name": "STAND", "text": "s500p1"}]})");
  ASSERT_TRUE(sprite.ok) << sprite.error;
  const std::filesystem::path sprite_path = SpriteFiles::Folder() / "unit" / "ch017.spr";
  temp_folder::write(sprite_path, std::string(sprite.bytes.begin(), sprite.bytes.end()));
  info::unitinf_t record{};
  record.id = 0x01000101;
  record.race_id = 17;
  record.type = 6;
  const battle::lower_t object({nullptr, 0x20000001, &record, {1, 1}});
  parts.show_lower(object);
  auto kept = std::make_shared<int>(0);
  const std::weak_ptr<int> watched = kept;
  parts.keep_with_actor(object.id, std::move(kept));
  parts.drop_into_place(object.id, 0.5);
  frame();
  std::shared_ptr<Interface::actor_t> actor = parts.stage.impl->find_actor(object.id);
  ASSERT_NE(actor, nullptr);
  EXPECT_FALSE(watched.expired()) << "the actor keeps the object";
  parts.marker({object.id});
  frame();
  EXPECT_TRUE(actor->marker.watched && actor->marker.shown) << "marked";
  EXPECT_FLOAT_EQ(actor->position.y, 2.0f) << "lifted";
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_FLOAT_EQ(actor->position.y, 2.0f) << "held up while the wait lasts";
  for (int i = 0; i < 60; ++i) frame();
  EXPECT_FLOAT_EQ(actor->position.y, 0.0f) << "sunk into place";

  std::vector<std::shared_ptr<const void>> resources;
  parts.collect_resources(resources);
  EXPECT_FALSE(resources.empty()) << "the figure's loaded data";

  parts.set_stage_mode(5);
  EXPECT_EQ(layer.raw->shadow_step, 5);

  parts.erase_actor(object.id);
  frame();
  EXPECT_EQ(parts.stage.impl->find_actor(object.id), nullptr);
  actor.reset();
  EXPECT_TRUE(watched.expired()) << "what it kept goes with it";
  std::filesystem::remove(sprite_path);
}

// A unit that enters in the middle of an action (a part a split made) gets
// its gauge on the system's chain; the action's next command for it waits
// for that gauge. Once the gauge has run, that command goes on: the chain
// does not keep its last command alive and so hold the unit's commands for
// ever.
TEST_F(SystemStage, ACommandAfterAUnitsGaugeOnTheChainRunsOnceTheGaugeHasRun)
{
  stratum::set_current_floor_size(10, 8);
  battle::battle_stage_t parts(*core, &layer, &events);
  constexpr std::int32_t unit = 0x20000005;
  parts.wait_time(0.1);
  parts.unit_gauge(unit, 10.0, 20.0, false);
  bool ran = false;
  parts.stage.after_unit(unit)->push(parts.stage.callback_function([&ran] { ran = true; }));
  frame(0.05);
  EXPECT_FALSE(ran) << "the gauge waits for the system's wait";
  for (int i = 0; i < 4; ++i) frame(0.05);
  EXPECT_TRUE(ran);
  EXPECT_TRUE(parts.stage.first_driver()->idle());
}

}  // namespace
