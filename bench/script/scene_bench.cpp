// Scenario frames: the action queues step and the scene is drawn (target:
// under 2 ms of the 16.7 ms frame), with 50 plain objects, and with a
// background, four standing pictures, a rule transition and 20 sprites.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "backends/d3d_app.h"
#include "backends/device_lifetime.h"
#include "foundation/resource_paths.h"
#include "platform/gl_window.h"
#include "platform/module.h"
#include "script/scene/scene_actions.h"
#include "script/scene/scene_draw.h"
#include "script/scene/scene_layers.h"
#include "script/scene/scene_objects.h"
#include "script/scene/scene_transition.h"
#include "script/scene/standing_pictures.h"
#include "shell/settings.h"
#include "shell/shell_services.h"
#include "backends/shader_device_service.h"
#include "spr_json.h"

namespace {

// Each benchmark fills a scene, runs it for as many frames as the library asks and clears it
// again. Ready builds the static Device on its first call, which writes the image files and opens
// the window and the device; on each call it also empties the scene, so objects from a run that
// ended early do not count in the next. RunFrames is the shared loop: the scene's objects step by
// 1/60 s, then the sprites, then the scene is drawn, and glFinish keeps the GL work inside the
// measured time.
constexpr int kLayers = 25, kSprites = 25, kTransitionSprites = 20;

void WriteSprite()
{
  const auto folder = std::filesystem::path(program_folder()) / "sprite";
  std::filesystem::create_directories(folder);
  std::vector<uint32_t> pixels(32 * 32, 0xFF80C0FF);
  stbi_write_png((folder / "bench_scene.png").c_str(), 32, 32, 4, pixels.data(), 32 * 4);
  // Each cell's offset is minus half its size, -16 for 32 pixels and -8 for 16, so both frames are
  // centred on the sprite's position.
  const spr_json_result_t r = spr_from_json(R"({"tag":"SPA4","textures":[{"file":"bench_scene.png"}],
      "cells":[{"texture":0,"frame":1,"source":[0,0,32,32],"offset":[-16,-16]},
               {"texture":0,"frame":2,"source":[0,0,16,16],"offset":[-8,-8]}],
      "animations":[{"name":"a","text":"s100p1,2"}]})");
  // The temporary stream closes the file at the end of the statement, so the sprite is complete
  // before it is loaded.
  std::ofstream(folder / "bench_scene.spr", std::ios::binary)
      .write(reinterpret_cast<const char*>(r.bytes.data()), std::streamsize(r.bytes.size()));
}

// A picture of one colour, w x h, at the path below the program's folder.
void WritePicture(const std::string& path, int w, int h, uint32_t abgr)
{
  const auto file = std::filesystem::path(program_folder()) / path;
  std::filesystem::create_directories(file.parent_path());
  // The colour is named from its high byte down, as a little-endian machine stores it in the R, G,
  // B, A order that stb_image_write takes: 0xFF406080 becomes red 128, green 96, blue 64, opaque.
  std::vector<uint32_t> pixels(size_t(w) * size_t(h), abgr);
  stbi_write_png(file.c_str(), w, h, 4, pixels.data(), w * 4);
}

// A rule rising from left to right, in alpha.
void WriteRule()
{
  const auto file = std::filesystem::path(program_folder()) / "bmp" / "trans" / "bench_rule.png";
  std::filesystem::create_directories(file.parent_path());
  std::vector<uint32_t> pixels;
  // One step for each of the 256 columns, the same in all four channels and in all rows: column
  // 128 is 0x80808080.
  for (int y = 0; y < 64; ++y)
    for (uint32_t x = 0; x < 256; ++x) pixels.push_back(x << 24 | x << 16 | x << 8 | x);
  stbi_write_png(file.c_str(), 256, 64, 4, pixels.data(), 256 * 4);
}

// A fade between 64 and 255 and back, for ever.
SceneActionQueue Pulse(double seconds)
{
  // The label and the rewind must carry the same text, since that is how the rewind finds the
  // place to go on from. With 0.7 seconds a fade, one round takes 1.4 seconds, or 84 frames of
  // 1/60 s.
  SceneAction label = MakeAction(ActionLabel, 0, 0, 0, 0);
  label.text = u"loop";
  SceneAction rewind = MakeAction(ActionRewind, 0, 0, 0, 0);
  rewind.text = u"loop";
  return {label, MakeIntAction(ActionFade, 64, seconds), MakeIntAction(ActionFade, 255, seconds), rewind};
}

// The window is declared first and so destroyed last, after the shader service. The flag stays
// false if the window or the device cannot be made.
struct Device {
  std::unique_ptr<GlWindow> window;
  shader_device_service shaders;
  bool ready = false;
  Device()
  {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    init_path_tables(u"maker\\product");
    WriteSprite();
    WritePicture("bmp/visual/bench_bg.png", 1280, 720, 0xFF406080);
    WritePicture("bmp/visual/bench_bg2.png", 1280, 720, 0xFF80A040);
    // The alpha of 0xC0, 192 of 255, makes the standing pictures translucent, while the two
    // backgrounds above are opaque.
    for (const char* name : {"a", "b", "c", "d"})
      WritePicture(std::string("bmp/stand/bench_") + name + ".png", 240, 480, 0xC0C0D0E0);
    WriteRule();
    std::string error;
    window = GlWindow::Create("bench", 1280, 720, false, &error);
    if (!window || !D3DApp::Create(false)) return;
    D3DPRESENT_PARAMETERS pp{};
    pp.BackBufferWidth = 1280;
    pp.BackBufferHeight = 720;
    pp.BackBufferFormat = D3DFMT_X8R8G8B8;
    pp.Windowed = TRUE;
    pp.EnableAutoDepthStencil = TRUE;
    pp.AutoDepthStencilFormat = D3DFMT_D24S8;
    if (FAILED(D3DApp::SetDevice(&pp, window.get(), D3DDEVTYPE_HAL))) return;
    shell_device().install(shaders);
    ready = true;
  }
};

// SkipWithError only marks the run and does not leave the function, so a caller must return when
// this gives false.
bool Ready(benchmark::State& state)
{
  static Device device;
  ClearSceneObjects(nullptr);
  if (!device.ready) state.SkipWithError("no device");
  return device.ready;
}

// Stops at the first sprite that cannot be made and returns false; those made before it stay until
// the scene is next cleared. Names run from SA, and with 25 sprites the last is SY at x = 40 + 24
// * 48 = 1192, still within the 1280 pixels.
bool AddSprites(int count)
{
  for (int i = 0; i < count; ++i) {
    const std::u16string name = u"S" + std::u16string(1, char16_t(u'A' + i));
    CSprite* sprite = CreateSpriteObject(name.c_str(), u"bench_scene");
    if (!sprite) return false;
    sprite->x = float(40 + i * 48);
    sprite->y = 600;
    sprite->PlayByName("a", ISprite::FLAG_PLAYING | ISprite::FLAG_LOOP, 0);
    sprite->actions = {MakeAction(ActionShake, 2, 2, 0, 0)};
  }
  return true;
}

void RunFrames(benchmark::State& state)
{
  for (auto _ : state) {
    UpdateSceneObjects(1.0 / 60.0);
    ISprite::UpdateAll(1.0 / 60.0);
    DrawScene(1.0f);
    glFinish();
  }
  // The last run's objects would outlive the scene list at exit.
  ClearSceneObjects(nullptr);
}

void BM_ScenarioFrameWith50Objects(benchmark::State& state)
{
  if (!Ready(state)) return;
  for (int i = 0; i < kLayers; ++i) {
    // The names run from LA to LY and must differ, because the layer is looked up by name right
    // after it is made.
    const std::u16string name = u"L" + std::u16string(1, char16_t(u'A' + i));
    // Each layer takes 5 more from red, 3 from green and 1 from blue. At i = 24 that is 120, 72
    // and 24, giving 0x8087B7E7: no channel borrows from the next, so the alpha stays 0x80.
    CreateColorLayer(name.c_str(), 0x80FFFFFF - uint32_t(i) * 0x050301, i, 200, 120);
    CLayer* layer = FindLayer(name);
    SceneAction label = MakeAction(ActionLabel, 0, 0, 0, 0);
    label.text = u"loop";
    SceneAction rewind = MakeAction(ActionRewind, 0, 0, 0, 0);
    rewind.text = u"loop";
    // The two moves cancel out, so a layer does not drift however many rounds it makes. The first
    // move lasts 0.01 s longer for each layer, 1.24 s for the last, which takes the layers out of
    // step.
    layer->actions = {label,
                      MakeAction(ActionMoveBy, 40, 20, 1.0 + 0.01 * i, 1),
                      MakeIntAction(ActionFade, 64, 0.5),
                      MakeAction(ActionMoveBy, -40, -20, 1.0, -1),
                      MakeIntAction(ActionFade, 255, 0.5),
                      rewind};
  }
  if (!AddSprites(kSprites)) {
    state.SkipWithError("no sprite");
    return;
  }
  RunFrames(state);
}
BENCHMARK(BM_ScenarioFrameWith50Objects)->Unit(benchmark::kMicrosecond);

// args: 1 with the transition's effect, 0 with the alpha test.
void BM_ScenarioFrameWithStandingPicturesAndTransition(benchmark::State& state)
{
  if (!Ready(state)) return;
  // The setting is global and keeps its value after the run, so it is set from the argument each
  // time.
  settings::ShaderEnable = int32_t(state.range(0));
  CreatePictureLayer(u"visual\\bench_bg", 0, 1, 1, false, 0, u"BG");
  CreatePictureLayer(u"visual\\bench_bg2", 1, 1, 1, false, 0, u"BG2");
  // The transition and the action queue both refer to BG2 by name, so the layer has to be created
  // first.
  SetTransition(u"BG2", u"bench_rule", 0.1f);
  FindLayer(u"BG2")->actions = Pulse(0.7);
  const int32_t places[] = {2, 4, 5, 8};
  const char16_t* names[] = {u"bench_a", u"bench_b", u"bench_c", u"bench_d"};
  // Name and place are paired by index, bench_a with place 2. A picture that comes back null is
  // passed over and the run goes on without it. The fades last 0.5, 0.6, 0.7 and 0.8 seconds, so
  // the four do not pulse together.
  for (int i = 0; i < 4; ++i)
    if (CLayer* stand = ShowStandingPicture(names[i], places[i], 0, 0, nullptr)) stand->actions = Pulse(0.5 + 0.1 * i);
  if (!AddSprites(kTransitionSprites)) {
    state.SkipWithError("no sprite");
    return;
  }
  RunFrames(state);
}
BENCHMARK(BM_ScenarioFrameWithStandingPicturesAndTransition)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
