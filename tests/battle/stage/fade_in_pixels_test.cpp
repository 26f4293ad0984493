// The battle system's fade-ins as a player sees them, read back from the
// drawn scene: an actor faded in is unseen at first, partly seen half way
// and whole at the end; a floor object laid after a command stays unseen
// while that command plays and fades in once it has.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backends/texture_stages.h"
#include "battle/kit/stage_kit.h"
#include "battle/hud/battle_stage.h"
#include "dungeon/grid.h"
#include "script/sprite/sprite_files.h"
#include "spr_json.h"
#include "support/offscreen_device.h"
#include "support/temp_folder.h"

namespace {

using namespace tobiro;
using battle_kit::StageFixture;

constexpr double kStep = 0.05;

class FadeInPixels : public StageFixture {
 protected:
  void SetUp() override
  {
    ASSERT_TRUE(create_offscreen_device());
    stratum::set_current_floor_size(10, 10);
    parts.camera_on(5, 5);
    view.camera_target_for_write().distance = 30.0f;
    view.live.camera.distance = 30.0f;
  }
  void TearDown() override
  {
    std::error_code ignored;
    std::filesystem::remove(sprite_path, ignored);
    parts.stage.impl->actors.clear();  // their textures go before the device
    D3DApp::Destroy();
  }

  // The unit's actor on the system's chain, a white square of the kit's
  // sprite record (whose file only this test writes) in the middle of the
  // view.
  void add_white_actor(std::int32_t unit, std::int32_t record)
  {
    const std::string picture =
        std::filesystem::path(files.Picture("unit/white", 32, 32, std::vector<std::uint32_t>(32 * 32, 0xFFFFFFFFu)))
            .filename();
    const spr_json_result_t sprite = spr_from_json(
        R"({"tag": "SPA4", "textures": [{"file": ")" + picture +
        R"(", "blend": 1}], "cells": [{"texture": 0, "frame": 1, "source": [0, 0, 32, 32], "offset": [-16, -32]}],
            "animations": [{"name": "STAND", "text": "s500p1"}]})");
    ASSERT_TRUE(sprite.ok) << sprite.error;
    sprite_path = SpriteFiles::Folder() / "unit" / ("ch0" + std::to_string(record) + ".spr");
    temp_folder::write(sprite_path, std::string(sprite.bytes.begin(), sprite.bytes.end()));
    auto init = init_of(unit, record);
    init->cell = {5, 5};
    parts.append(parts.stage.add_actor(init));
    ASSERT_NE(parts.stage.impl->find_actor(unit), nullptr);
  }

  // The brightest grey of the scene drawn on black: 255 where the white
  // actor is whole, its opacity in between. The game's scene draw sets the
  // modulating first stage every frame, and the field scene refreshes the
  // screen transform that sprites are placed by; without them, so does
  // this draw.
  int brightest()
  {
    IDirect3DDevice9Ex* device = d3d_device();
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    SetModulateStage(device, 0, D3DTA_DIFFUSE);
    device->BeginScene();
    layer.draw([] { D3D_UpdateView(); }, [](core::has_3d_t::LAYER) {});
    device->EndScene();
    int most = 0;
    for (const std::uint32_t argb : back_buffer_picture()) most = std::max(most, int(argb & 0xFF));
    return most;
  }
  void frames(int n)
  {
    for (int i = 0; i < n; ++i) frame(kStep);
  }

  SpriteFiles files;
  std::filesystem::path sprite_path;
  battle::battle_stage_t parts{*core, &layer, &events};
};

TEST_F(FadeInPixels, AnAddedActorFadesInOverItsTimeOrShowsAtOnce)
{
  add_white_actor(8, 15);
  parts.fade_in(8, 0.0);
  EXPECT_EQ(brightest(), 255) << "at once: whole before any frame";
  paused_frame(kStep);
  EXPECT_EQ(brightest(), 255) << "and through a pause";
  parts.append(parts.stage.erase_actor(8));
  frames(1);
  ASSERT_EQ(brightest(), 0);

  add_white_actor(7, 15);
  parts.fade_in(7, 0.5);
  EXPECT_EQ(brightest(), 0) << "unseen before its first frame";
  frames(5);
  EXPECT_NEAR(brightest(), 128, 8) << "half seen half way";
  frames(5);
  EXPECT_EQ(brightest(), 255);
}

TEST_F(FadeInPixels, AnObjectLaidAfterACommandStaysUnseenWhileTheCommandPlays)
{
  auto playing = std::make_shared<int>(0);
  add_white_actor(9, 16);
  parts.fade_in_after(9, playing);
  frames(20);
  EXPECT_EQ(brightest(), 0) << "unseen while the command's token lives";
  playing.reset();
  frames(2);
  EXPECT_NEAR(brightest(), 102, 8) << "fading in at the fader's pace of 0.25 s";
  frames(3);
  EXPECT_EQ(brightest(), 255);

  // A command that has played by the time the chain gets there hides
  // nothing.
  parts.append(parts.stage.erase_actor(9));
  add_white_actor(10, 16);
  parts.fade_in_after(10, std::weak_ptr<int>());
  EXPECT_EQ(brightest(), 255);
}

}  // namespace
