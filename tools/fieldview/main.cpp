// fieldview MODEL OUT.png [--model PATH X Y Z YAW]...
// Draws one 1280x720 frame of a field scene offscreen, as the game draws
// one, and writes it as a PNG: a field object loads MODEL as its field map
// with the material text beside it ("x" turned into "txt") after the scene
// settings of "MODEL_env.txt", whose camera shows the frame; each --model
// places a model object at (X, Y, Z) turned by YAW degrees. Every listed
// object is updated once before the frame is drawn. Exit status 0 when the
// file was written, 1 otherwise.
// MODEL and PATH are files from the current folder or, when there is none,
// data paths in the model folder ("map\demo.x") found in the game's
// archives; the archives beside the game (one folder above this program)
// also give the background and sky images and the effects, as in the game.

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backends/d3d_app.h"
#include "backends/device_lifetime.h"
#include "backends/d3d_object.h"
#include "dungeon/field/field_material_hook.h"
#include "dungeon/field/field_renderer.h"
#include "dungeon/field/objects/field_object.h"
#include "dungeon/field/objects/object_factory.h"
#include "foundation/utf_text.h"
#include "shell/null_services.h"
#include "shell/shell_services.h"
#include "offscreen_frame.h"

namespace {

using offscreen_frame::kHeight;
using offscreen_frame::kWidth;
// The step of the one update before the frame.
constexpr double kFrameStep = 1.0 / 60.0;

// The device's shader versions, as the game reports them.
struct shader_device : null_device_service {
  bool shader_versions(uint32_t& vertex, uint32_t& pixel) override
  {
    if (!g_d3d_app) return false;
    vertex = g_d3d_app->caps.VertexShaderVersion;
    pixel = g_d3d_app->caps.PixelShaderVersion;
    return true;
  }
};

// A file from the current folder by its full path; anything else as a data path.
std::u16string model_path(const char* argument)
{
  std::error_code ec;
  if (!std::filesystem::is_regular_file(argument, ec)) return utf8_to_u16(argument);
  return utf8_to_u16(std::filesystem::absolute(argument, ec).string());
}

struct placed_model {
  std::string path;
  float x, y, z, yaw_degrees;
};

struct arguments {
  std::string field, out;
  std::vector<placed_model> models;
};

bool parse_number(const char* text, float& out)
{
  const char* end = text + std::strlen(text);
  const auto [at, error] = std::from_chars(text, end, out);
  return error == std::errc() && at == end;
}

bool parse_arguments(int argc, char** argv, arguments& args)
{
  if (argc < 3) return false;
  args.field = argv[1];
  args.out = argv[2];
  for (int i = 3; i < argc; i += 6) {
    placed_model m;
    if (i + 6 > argc || std::strcmp(argv[i], "--model") != 0) return false;
    m.path = argv[i + 1];
    if (!parse_number(argv[i + 2], m.x) || !parse_number(argv[i + 3], m.y) || !parse_number(argv[i + 4], m.z) ||
        !parse_number(argv[i + 5], m.yaw_degrees))
      return false;
    args.models.push_back(m);
  }
  return true;
}

// Draws the frame through a field object; false (with a line saying which)
// when a model could not be loaded.
bool draw_scene(const arguments& args)
{
  using namespace ferrow;
  const std::u16string field_path = model_path(args.field.c_str());
  LoadEnvironment(field_path.c_str());
  auto field = std::make_shared<CFieldObj>();
  if (!field->Load(field_path.c_str())) {
    std::fprintf(stderr, "fieldview: %s could not be loaded\n", args.field.c_str());
    return false;
  }
  scene_objects().push_back(field);
  for (const placed_model& m : args.models) {
    const std::shared_ptr<CObject> object = CreateObject(ObjectInfo::model, model_path(m.path.c_str()).c_str());
    if (!object) {
      std::fprintf(stderr, "fieldview: %s could not be loaded\n", m.path.c_str());
      return false;
    }
    object->SetPosition(m.x, m.y, m.z);
    object->SetYaw(float(double(m.yaw_degrees) * M_PI / 180.0));
  }
  const std::vector<std::shared_ptr<CObject>> listed = scene_objects();
  for (const std::shared_ptr<CObject>& object : listed) object->Update(kFrameStep);
  IDirect3DDevice9Ex* device = d3d_device();
  device->BeginScene();
  field->DrawScene(nullptr, nullptr);
  device->EndScene();
  return true;
}

}  // namespace

int main(int argc, char** argv)
{
  arguments args;
  if (!parse_arguments(argc, argv, args)) {
    std::fprintf(stderr, "usage: fieldview MODEL OUT.png [--model PATH X Y Z YAW]...\n");
    return 1;
  }
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  // Mesa's shader cache writes from a thread that may outlive main.
  ::setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
  shader_device shaders;
  shell_device().install(shaders);
  static field_scene_renderer_t renderer;
  field_renderer().install(renderer);
  field_materials().install(field_definition_materials());
  offscreen_frame::mount_game_archives();
  if (!offscreen_frame::create_device("fieldview")) return 1;
  int status = 0;
  if (!draw_scene(args)) {
    status = 1;
  } else if (!offscreen_frame::write_back_buffer(args.out)) {
    std::fprintf(stderr, "fieldview: %s could not be written\n", args.out.c_str());
    status = 1;
  }
  ferrow::scene_objects().clear();
  D3DObject::ReleaseAll();
  D3DApp::Destroy();
  return status;
}
