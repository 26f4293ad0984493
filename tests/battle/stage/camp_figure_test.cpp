// Screen figures: a sprite race's figure at the camp's point, nothing for
// a race without a record or of another kind, a model figure whose
// standing animations are missing, and a model figure faded out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "battle/kit/stage_kit.h"
#include "battle/stage/camp_figure.h"
#include "battle/stage/shapes.h"
#include "foundation/resource_paths.h"
#include "platform/module.h"
#include "script/sprite/sprite.h"
#include "script/sprite/sprite_files.h"
#include "backends/d3d_object.h"
#include "backends/field_model.h"
#include "backends/field_passes.h"
#include "backends/d3d_app.h"
#include "backends/render_view_state.h"
#include "support/offscreen_device.h"
#include "support/temp_folder.h"
#include "tlib/log_capture.h"

namespace {

using namespace tobiro;
using namespace tobiro::Interface;

class CampFigure : public battle_kit::StageFixture {};

TEST_F(CampFigure, ASpriteRaceStandsAtTheCampsPoint)
{
  const std::shared_ptr<puppet_t> figure = make_sprite_figure(*core, 1, 1184.0f, 684.0f, 0.4f, 1.0);
  // Both this pointer and the sprite pointer below are borrowed from the figure, which owns them
  // and has to stay alive through the checks.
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
  // A race without a record and a race of another kind are answered alike, with a null pointer and
  // not an empty figure, so callers have to check for it.
  for (const std::int32_t race : {99, 4, 5}) EXPECT_EQ(make_sprite_figure(*core, race, 0.0f, 0.0f, 1.0f, 1.0), nullptr);
}

TEST_F(CampFigure, ASpriteShapeStandsByTheFirstAnimationItHasAndClampsItsOpacity)
{
  ASSERT_TRUE(create_offscreen_device());
  SpriteFiles files;
  struct row {
    std::string animations;
    // In the first and last rows the expected animation is listed second, so the order in the file
    // does not decide. Standing is preferred to running, and the basic animation to walking.
    const char* shown;
  } rows[] = {{R"({"name": "RUN_1", "text": "s100p1"}, {"name": "STAND_1", "text": "s100p1"})", "STAND_1"},
              {R"({"name": "RUN_1", "text": "s100p1"})", "RUN_1"},
              {R"({"name": "WALK_1", "text": "s100p1"}, {"name": "BASIC_1", "text": "s100p1"})", "BASIC_1"}};
  // One opaque white picture of 4 by 4 serves all the rows. The sprite data refers to it by file
  // name alone, so the folder is cut off.
  const std::string picture =
      std::filesystem::path(files.Picture("unit/pupa", 4, 4, std::vector<uint32_t>(16, 0xFFFFFFFF))).filename();
  int variant = 0;
  for (const row& r : rows) {
    const std::string stem = "unit/ch" + std::to_string(++variant);
    files.Write(stem,
                R"({"tag": "SPA4", "textures": [{"file": ")" + picture +
                    R"(", "blend": 0}], "cells": [{"texture": 0, "frame": 1, "source": [0, 0, 4, 4], "offset": [0, 0]}],
                          "animations": [)" +
                    r.animations + "]}");
    actorinf_t record{};
    record.kind = 'S';
    // The variant's digit is put in front of the process id, so variant 2 in process 345 gets
    // 2345. Each row and each process running side by side thus has a number of its own.
    record.number = std::stoi(std::to_string(variant) + std::to_string(::getpid()));
    record.size_factor = 2.0f;
    const std::shared_ptr<sprite_shape_t> shape = make_sprite_shape(record, *core, 0x7FFF8006);
    ASSERT_NE(shape->sprite, nullptr) << r.shown;
    EXPECT_EQ(shape->sprite->animation_name, r.shown);
    shape->set_scale(2.0f);
    // The record's size factor, the scale set here and the fixed factor 0.575 are multiplied: 2 *
    // 2 * 0.575 = 2.3.
    EXPECT_FLOAT_EQ(shape->sprite->scale_x, 2.0f * 2.0f * 0.575f);
    // The opacity ends up in the top byte of the colour. Values outside 0 to 1 are clamped first,
    // since otherwise they would wrap around in that byte.
    shape->set_opacity(1.2);
    EXPECT_EQ(shape->sprite->color >> 24, 255u);
    shape->set_opacity(-0.1);
    EXPECT_EQ(shape->sprite->color >> 24, 0u);
  }
  D3DApp::Destroy();
}

TEST_F(CampFigure, AModelWithoutStandingAnimationsLogsEachSetItTried)
{
  ASSERT_TRUE(create_offscreen_device());
  init_path_tables(u"maker\\product");
  const std::string name = "PUPA" + std::to_string(::getpid());
  const std::filesystem::path file = std::filesystem::path(program_folder()) / "mesh" / "OBJ" / (name + ".x");
  // The smallest model that still loads: one frame with an identity matrix, no mesh and no
  // animation sets. Loading succeeds, so the failures in the log come from choosing an animation.
  temp_folder::write(
      file, "xof 0303txt 0032\nFrame Root { FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1;; } }\n");
  actorinf_t record{};
  record.kind = 'M';
  record.param1 = -1.0f;
  record.size_factor = 1.0f;
  // The extra byte copies the terminating zero along with the name.
  std::memcpy(record.model, name.c_str(), name.size() + 1);
  // Opened right before the shape is made and emptied right after, so the text holds just what
  // making the shape has logged.
  log_capture log;
  const std::shared_ptr<model_shape_t> shape = make_model_shape(record, layer);
  const std::string lines = log.take();
  // Removed before the first assertion, so a failure there does not leave the file behind.
  std::filesystem::remove(file);
  ASSERT_NE(shape->model, nullptr) << lines;
  // The sets are tried in turn and each failure is logged, so all three names have to appear. The
  // shape keeps its model even when none of them can be set.
  for (const char* set : {"STAND", "MOVE", "STOP"})
    EXPECT_NE(lines.find("D3DObject::SetAnimation: E_FAIL \"" + name + ".x:" + set + "\""), std::string::npos)
        << set << " in " << lines;
  shape->set_position(0.0f, 0.0f);
  // The tilt depends on the height on the screen: 35 degrees at the top edge and 5 at the bottom
  // edge, both negative and in radians.
  EXPECT_NEAR(shape->tilt, -35.0f * 0.017453292f, 1e-6f);
  shape->set_position(0.0f, 720.0f);
  EXPECT_NEAR(shape->tilt, -5.0f * 0.017453292f, 1e-6f);
  shape->set_opacity(1.2);
  EXPECT_EQ(shape->alpha, 255);
  shape->set_opacity(-0.1);
  EXPECT_EQ(shape->alpha, 0);
  // The shape lives on until the end of the case, so its pointer is cleared once the reference is
  // given back. The objects are then released before the device they were made on is destroyed.
  shape->model->Release();
  shape->model = nullptr;
  D3DObject::ReleaseAll();
  D3DApp::Destroy();
}

// A pop-up's model figure at opacity 0 is gone from the screen, as a sprite
// figure is, and comes back when it is shown again.
TEST_F(CampFigure, AModelFigureFadedOutIsNotDrawn)
{
  ASSERT_TRUE(create_offscreen_device());
  init_path_tables(u"maker\\product");
  const std::string name = "QUAD" + std::to_string(::getpid());
  const std::filesystem::path file = std::filesystem::path(program_folder()) / "mesh" / "OBJ" / (name + ".x");
  // A square from -1 to 1 made of two triangles, with one white material, so that wherever it is
  // drawn it leaves pixels that are not black.
  temp_folder::write(file,
                     "xof 0303txt 0032\nFrame Root { FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1;; }\n"
                     "Mesh Q { 4; -1;-1;0;, -1;1;0;, 1;1;0;, 1;-1;0;; 2; 3;0,1,2;, 3;0,2,3;;\n"
                     "MeshMaterialList { 1; 2; 0,0; Material { 1;1;1;1;; 1; 0;0;0;; 1;1;1;; } } } }\n");
  actorinf_t record{};
  record.kind = 'M';
  record.param1 = -1.0f;  // a model of the object folder
  record.size_factor = 1.0f;
  std::memcpy(record.model, name.c_str(), name.size() + 1);
  const std::shared_ptr<model_shape_t> shape = make_model_shape(record, layer);
  std::filesystem::remove(file);
  ASSERT_NE(shape->model, nullptr);
  const D3DXVECTOR3 eye(0.0f, 0.0f, -10.0f), at(0.0f, 0.0f, 0.0f), up(0.0f, 1.0f, 0.0f);
  // The camera stands 10 units in front of the origin and looks at it with a field of view of 45
  // degrees.
  D3D_SetLookAt(&eye, &at, &up);
  D3D_SetPerspective(0.785398f, 16.0f / 9.0f, 1.0f, 100.0f);
  const D3DVIEWPORT9 viewport{0, 0, 1280, 720, 0.0f, 1.0f};
  D3D_SetViewport(&viewport);
  // Must follow the camera and viewport calls, because prepare() below works from this stored view
  // and not from the device.
  render::refresh_view_state(0.0f, 0.0f, 10.0f);
  shape->set_position(640.0f, 360.0f);
  shape->set_scale(0.25f);
  // The lit pixels of the models drawn as the field's opaque pass draws
  // them, without blending.
  IDirect3DDevice9Ex* device = d3d_device();
  // Draws one picture at the given opacity and counts its lit pixels. The opacity is set before
  // prepare(), so the figure is prepared with the new value, and the clear removes what the
  // previous call drew.
  const auto drawn_at = [&](double opacity) {
    shape->set_opacity(opacity);
    shape->prepare(render::view_state);
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    // With blending off, alpha cannot thin out a drawn pixel. A figure at opacity 0 would still
    // appear solid if it were submitted, so a count of 0 means that it was left out of the pass.
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetRenderState(D3DRS_ZENABLE, FALSE);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    device->BeginScene();
    draw_field_pass(1, kAllDrawLevels, ~0u, nullptr);
    device->EndScene();
    int lit = 0;
    // The mask drops the alpha byte, which is 255 even in the cleared background; without it every
    // pixel would count as lit.
    for (const std::uint32_t argb : back_buffer_picture()) lit += (argb & 0xFFFFFFu) != 0;
    return lit;
  };
  EXPECT_GT(drawn_at(1.0), 100) << "shown";
  EXPECT_EQ(drawn_at(0.0), 0) << "faded out";
  // Half opacity comes after the faded-out picture on purpose: it shows that the figure returns to
  // the pass and that opacity 0 did not remove it for good.
  EXPECT_GT(drawn_at(0.5), 100) << "shown again";
  shape->model->Release();
  shape->model = nullptr;
  D3DObject::ReleaseAll();
  D3DApp::Destroy();
}

}  // namespace
