#pragma once
// The effect-test scene on a device, below a stand-in scenario process, fed
// by an input object and a pointer the test sets frame by frame. The demo's
// pillar field, its walk area and its actor are copied into the program's
// model folder under names of this process.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dungeon/field/objects/object_list.h"
#include "script/sprite/sprite_files.h"
#include "backends/field_setting.h"
#include "backends/input/di_application.h"
#include "dungeon/field/objects/view_controls.h"
#include "dungeon/field/scene/effect_test_scene.h"
#include "dungeon/field/scene/game_proc.h"
#include "dungeon/field/shared_field_settings.h"
#include "dungeon/field/field_fixture.h"
#include "runtime/ui_sound.h"
#include "script/script_variables.h"
#include "shell/process.h"
#include "support/demo_data.h"

// The stand-in scenario: it records its draws and whether the scene was
// hidden while it drew.
class ScriptProcess : public CProcess {
 public:
  ScriptProcess() : CProcess("Script") {}
  void Draw() override { draws.push_back(CProcess::Find("EffTest") && CProcess::Find("EffTest")->visible); }
  std::vector<bool> draws;
};

class SceneFixture : public FieldFixture {
 protected:
  static constexpr uint8_t kHeld = 0x80;
  enum { kLeft = 0, kRight = 1 };

  void SetUp() override
  {
    FieldFixture::SetUp();
    init_path_tables(u"maker\\product");
    ClearScene();
    input_.keyboard = std::make_unique<DIApplication::keyboard_block>();
    input_.mouse_input = std::make_unique<DIApplication::mouse_block>();
    g_input = &input_;
    pointer() = {{640, 360}, 1280, 720};
    saved_player_ = tobiro::ui_sound::player();
    tobiro::ui_sound::player() = [this](const char16_t* name) { sounds_.emplace_back(name); };
    SetScriptVariable("Result", 0);
    std::filesystem::create_directories(MeshFolder());
    field_ = Tagged("field");
    CopyDemo("efftest_pillar.x", field_ + u".x");
    CopyDemo("efftest_pillar_env.txt", field_ + u"_env.txt");
    CopyDemo("efftest_pillarwayB.x", field_ + u"wayB.x");
    model_ = Tagged("actor");
    CopyDemo("actor.x", model_ + u".x");
  }
  void TearDown() override
  {
    delete process_;
    process_ = nullptr;
    script_.reset();
    ClearScene();
    g_input = nullptr;
    tobiro::ui_sound::player() = saved_player_;
    std::error_code ignored;
    for (const auto& file : written_) std::filesystem::remove(file, ignored);
    FieldFixture::TearDown();
  }

  static std::filesystem::path MeshFolder() { return std::filesystem::path(program_folder()) / "mesh"; }
  // Names carry the process id, as the sprite files' do: tests run in
  // processes of their own beside each other.
  static std::u16string Tagged(const std::string& name)
  {
    const std::string tagged = name + std::to_string(::getpid());
    return std::u16string(tagged.begin(), tagged.end());
  }
  static ferrow::PointerView& pointer()
  {
    static ferrow::PointerView view;
    return view;
  }

  // data/mesh/<source> copied into the model folder as `target`.
  void CopyDemo(const std::string& source, const std::u16string& target)
  {
    const std::string bytes = demo_source("mesh/" + source);
    EXPECT_FALSE(bytes.empty()) << source;
    const std::filesystem::path path = MeshFolder() / std::filesystem::path(target);
    temp_folder::write(path, bytes);
    written_.push_back(path);
  }

  // The scene's process below the scenario, made with that actor; the
  // scene.
  ferrow::CEffTest* Make(const std::u16string& actor, bool* created = nullptr)
  {
    script_ = std::make_unique<ScriptProcess>();
    auto scene = std::make_shared<ferrow::CEffTest>();
    scene->readPointer = [] { return pointer(); };
    process_ = new ferrow::CGameProc(scene, &process_);
    const bool ok = scene->Create(field_.c_str(), actor.c_str());
    if (created) *created = ok;
    return scene.get();
  }
  ferrow::CEffTest* MakeOnTop(const std::u16string& actor)
  {
    ferrow::CEffTest* scene = Make(actor);
    CProcess::BringToTop(process_);
    return scene;
  }

  // One frame of the scene: the keys and buttons held now (the last
  // frame's become the previous ones) at the cursor, then its update.
  void Frame(const std::vector<int>& keys, const std::vector<int>& buttons = {}, POINT cursor = {640, 360},
             double dt = 1.0 / 60.0)
  {
    std::copy(std::begin(input_.keys), std::end(input_.keys), std::begin(input_.previous_keys));
    input_.previous_mouse = input_.mouse;
    std::fill(std::begin(input_.keys), std::end(input_.keys), uint8_t(0));
    input_.mouse = {};
    for (int k : keys) input_.keys[k] = kHeld;
    for (int b : buttons) input_.mouse.buttons[b] = kHeld;
    pointer().cursor = cursor;
    process_->Update(dt);
  }

  std::u16string field_, model_;
  std::unique_ptr<ScriptProcess> script_;
  ferrow::CGameProc* process_ = nullptr;
  DIApplication input_;
  std::vector<std::u16string> sounds_;

 private:
  std::function<void(const char16_t*)> saved_player_;
  std::vector<std::filesystem::path> written_;
};
