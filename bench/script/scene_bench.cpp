// A scenario frame with 50 scene objects: their action queues step and the
// scene is drawn (target: under 2 ms of the 16.7 ms frame).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "backends/d3d_app.h"
#include "foundation/resource_paths.h"
#include "platform/gl_window.h"
#include "platform/module.h"
#include "script/scene/scene_actions.h"
#include "script/scene/scene_draw.h"
#include "script/scene/scene_layers.h"
#include "script/scene/scene_objects.h"
#include "spr_json.h"

namespace {

constexpr int kLayers = 25, kSprites = 25;

void WriteSprite()
{
  const auto folder = std::filesystem::path(program_folder()) / "sprite";
  std::filesystem::create_directories(folder);
  std::vector<uint32_t> pixels(32 * 32, 0xFF80C0FF);
  stbi_write_png((folder / "bench_scene.png").c_str(), 32, 32, 4, pixels.data(), 32 * 4);
  const spr_json_result_t r = spr_from_json(R"({"tag":"SPA4","textures":[{"file":"bench_scene.png"}],
      "cells":[{"texture":0,"frame":1,"source":[0,0,32,32],"offset":[-16,-16]},
               {"texture":0,"frame":2,"source":[0,0,16,16],"offset":[-8,-8]}],
      "animations":[{"name":"a","text":"s100p1,2"}]})");
  std::ofstream(folder / "bench_scene.spr", std::ios::binary)
      .write(reinterpret_cast<const char*>(r.bytes.data()), std::streamsize(r.bytes.size()));
}

struct Scene {
  std::unique_ptr<GlWindow> window;
  bool ready = false;
  Scene()
  {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    init_path_tables(u"maker\\product");
    WriteSprite();
    std::string error;
    window = GlWindow::Create("bench", 1280, 720, false, &error);
    if (!window || !D3DApplication::Create(false)) return;
    D3DPRESENT_PARAMETERS pp{};
    pp.BackBufferWidth = 1280;
    pp.BackBufferHeight = 720;
    pp.BackBufferFormat = D3DFMT_X8R8G8B8;
    pp.Windowed = TRUE;
    pp.EnableAutoDepthStencil = TRUE;
    pp.AutoDepthStencilFormat = D3DFMT_D24S8;
    if (FAILED(D3DApp::SetDevice(&pp, window.get(), D3DDEVTYPE_HAL))) return;
    for (int i = 0; i < kLayers; ++i) {
      const std::u16string name = u"L" + std::u16string(1, char16_t(u'A' + i));
      CreateColorLayer(name.c_str(), 0x80FFFFFF - uint32_t(i) * 0x050301, i, 200, 120);
      CLayer* layer = FindLayer(name);
      SceneAction label = MakeAction(ActionLabel, 0, 0, 0, 0);
      label.text = u"loop";
      SceneAction rewind = MakeAction(ActionRewind, 0, 0, 0, 0);
      rewind.text = u"loop";
      layer->actions = {label,
                        MakeAction(ActionMoveBy, 40, 20, 1.0 + 0.01 * i, 1),
                        MakeIntAction(ActionFade, 64, 0.5),
                        MakeAction(ActionMoveBy, -40, -20, 1.0, -1),
                        MakeIntAction(ActionFade, 255, 0.5),
                        rewind};
    }
    for (int i = 0; i < kSprites; ++i) {
      const std::u16string name = u"S" + std::u16string(1, char16_t(u'A' + i));
      CSprite* sprite = CreateSpriteObject(name.c_str(), u"bench_scene");
      if (!sprite) return;
      sprite->x = float(40 + i * 48);
      sprite->y = 600;
      sprite->PlayByName("a", ISprite::FLAG_PLAYING | ISprite::FLAG_LOOP, 0);
      sprite->actions = {MakeAction(ActionShake, 2, 2, 0, 0)};
    }
    ready = true;
  }
};

void BM_ScenarioFrameWith50Objects(benchmark::State& state)
{
  static Scene scene;
  if (!scene.ready) {
    state.SkipWithError("no device or no sprite");
    return;
  }
  for (auto _ : state) {
    UpdateSceneObjects(1.0 / 60.0);
    ISprite::UpdateAll(1.0 / 60.0);
    DrawScene(1.0f);
    glFinish();
  }
}
BENCHMARK(BM_ScenarioFrameWith50Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
