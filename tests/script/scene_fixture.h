// A device and an empty scenario scene for each test, with the scene's
// state, the skip flag and the screen area back at their defaults after it.
#pragma once

#include "backends/d3d_fixture.h"
#include "script/scene/scene_actions.h"
#include "script/scene/scene_layers.h"
#include "script/scene/scene_objects.h"
#include "script/scene/scene_state.h"
#include "script/system_flags.h"
#include "shell/main_window.h"
#include "sprite_files.h"

class SceneTest : public D3DFixture {
 protected:
  void SetUp() override
  {
    D3DFixture::SetUp();
    main_window::game_area = {};
    SceneState() = {};
  }
  void TearDown() override
  {
    ClearSceneObjects(nullptr);
    StoreSystemFlagValue(MsgSkipFlag, 0);
    SceneState() = {};
    main_window::game_area = {};
    D3DFixture::TearDown();
  }
  CLayer* ColorLayer(const char16_t* name, int32_t priority = 0, uint32_t color = 0xFFFFFFFF)
  {
    EXPECT_EQ(CreateColorLayer(name, color, priority, 16, 16), S_OK);
    return FindLayer(name);
  }
  std::vector<std::u16string> Names() const
  {
    std::vector<std::u16string> names;
    for (const SceneObjectEntry& entry : SceneObjects()) names.push_back(entry.name);
    return names;
  }
  SpriteFiles files_;
};
