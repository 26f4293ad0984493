// A device and an empty scenario scene for each test, with the scene's
// state, the skip flag and the screen area back at their defaults after it.
#pragma once

#include <stb_image_write.h>
#include <unistd.h>

#include <filesystem>

#include "backends/d3d_fixture.h"
#include "platform/module.h"
#include "script/scene/scene_actions.h"
#include "script/scene/scene_layers.h"
#include "script/scene/scene_objects.h"
#include "script/scene/scene_state.h"
#include "script/system_flags.h"
#include "shell/main_window.h"
#include "script/sprite/sprite_files.h"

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

// A picture of one colour in the picture folder (or a folder below it) for
// one test. The process id keeps the names of tests running side by side
// apart; the suffix follows it in the file name only.
class ScenePicture {
 public:
  ScenePicture(const std::string& folder, const std::string& stem, int w, int h, uint32_t argb,
               const std::string& suffix = "")
      : ScenePicture(folder, stem, w, h, std::vector<uint32_t>(size_t(w) * size_t(h), argb), suffix)
  {
  }
  // A picture of w x h ARGB pixels, row by row.
  ScenePicture(const std::string& folder, const std::string& stem, int w, int h, const std::vector<uint32_t>& argb,
               const std::string& suffix = "")
  {
    const std::string name = stem + std::to_string(::getpid());
    path_ = std::filesystem::path(program_folder()) / "bmp" / folder / (name + suffix + ".png");
    std::vector<uint8_t> rgba;
    for (const uint32_t c : argb)
      rgba.insert(rgba.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), uint8_t(c >> 24)});
    std::filesystem::create_directories(path_.parent_path());
    stbi_write_png(path_.c_str(), w, h, 4, rgba.data(), w * 4);
    name_.assign(name.begin(), name.end());
  }
  ~ScenePicture() { std::filesystem::remove(path_); }
  const char16_t* name() const { return name_.c_str(); }

 private:
  std::filesystem::path path_;
  std::u16string name_;
};
