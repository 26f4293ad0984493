// fieldview MODEL OUT.png
// Loads MODEL as a field map with the material text beside it ("x" turned
// into "txt") and the scene settings of "MODEL_env.txt", draws one 1280x720
// frame of it offscreen as the game draws a field scene and writes the frame
// as a PNG. Exit status 0 when the file was written, 1 otherwise.
// MODEL is a file from the current folder or, when there is none, a data
// path ("mesh\map\demo.x") found in the game's archives; the archives
// beside the game (one folder above this program) also give the background
// and sky images and the effects, as in the game.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "backends/d3d_app.h"
#include "backends/d3d_object.h"
#include "backends/field_setting.h"
#include "dungeon/field/field_frame.h"
#include "dungeon/field/field_map.h"
#include "dungeon/field/field_renderer.h"
#include "foundation/archives.h"
#include "foundation/resource_paths.h"
#include "foundation/utf_text.h"
#include "platform/gl_window.h"
#include "platform/image_write.h"
#include "platform/module.h"
#include "platform/product_identity.h"
#include "shell/null_services.h"
#include "shell/shell_services.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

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

void mount_game_archives()
{
  init_path_tables(kMakerAndProduct);
  const std::filesystem::path tools = std::filesystem::path(u16_to_utf8(program_folder()));
  const std::filesystem::path game = tools.parent_path().parent_path();
  if (mount_archives(utf8_to_u16((game / "*.pak").string())))
    while (!archives_mounted()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// A file from the current folder by its full path; anything else as a data path.
std::u16string model_path(const char* argument)
{
  std::error_code ec;
  if (!std::filesystem::is_regular_file(argument, ec)) return utf8_to_u16(argument);
  return utf8_to_u16(std::filesystem::absolute(argument, ec).string());
}

bool create_device()
{
  std::string error;
  // The window stays until the process ends: closing it unloads the GL
  // driver, whose last allocations the leak checker could then not name.
  static GlWindow* window = GlWindow::Create("fieldview", kWidth, kHeight, false, &error).release();
  if (!window || !D3DApplication::Create(false)) {
    std::fprintf(stderr, "fieldview: no device: %s\n", error.c_str());
    return false;
  }
  D3DPRESENT_PARAMETERS pp{};
  pp.BackBufferWidth = kWidth;
  pp.BackBufferHeight = kHeight;
  pp.BackBufferFormat = D3DFMT_X8R8G8B8;
  pp.BackBufferCount = 1;
  pp.Windowed = TRUE;
  pp.EnableAutoDepthStencil = TRUE;
  pp.AutoDepthStencilFormat = D3DFMT_D24S8;
  pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
  if (D3DApp::SetDevice(&pp, window, D3DDEVTYPE_HAL) != S_OK) {
    std::fprintf(stderr, "fieldview: the device could not be made\n");
    return false;
  }
  return true;
}

bool write_back_buffer(const std::string& path)
{
  IDirect3DDevice9Ex* device = d3d_device();
  IDirect3DSurface9* back = nullptr;
  IDirect3DSurface9* copy = nullptr;
  bool written = false;
  if (SUCCEEDED(device->GetBackBuffer(0, 0, 0, &back)) &&
      SUCCEEDED(
          device->CreateOffscreenPlainSurface(kWidth, kHeight, D3DFMT_X8R8G8B8, D3DPOOL_SYSTEMMEM, &copy, nullptr)) &&
      SUCCEEDED(device->GetRenderTargetData(back, copy))) {
    D3DLOCKED_RECT locked{};
    if (SUCCEEDED(copy->LockRect(&locked, nullptr, D3DLOCK_READONLY))) {
      written = write_image_file(path, image_file_format::png, static_cast<const uint8_t*>(locked.pBits), kWidth,
                                 kHeight, locked.Pitch);
      copy->UnlockRect();
    }
  }
  if (copy) copy->Release();
  if (back) back->Release();
  return written;
}

// Draws the frame; false when the model could not be loaded.
bool draw_field(const std::u16string& model)
{
  SFieldSetting settings;
  std::u16string env = model;
  const size_t dot = env.find_last_of(u'.');
  if (dot != std::u16string::npos && env.find_first_of(u"\\/", dot) == std::u16string::npos) env.erase(dot);
  if (!settings.Load(env + u"_env.txt")) settings = SFieldSetting();
  auto* map = new CFieldMap();
  const std::unique_ptr<CXFileExtend> materials = load_xfile_extend(model.c_str());
  const bool loaded = map->Load(model.c_str(), materials.get(), &settings, nullptr, false, 0) != nullptr;
  if (loaded) {
    update_field_maps(map, 0.0);
    settings.ApplyView();
    const SFieldPerspective& p = settings.perspective;
    D3D_SetPerspective(p.fov, p.aspect, p.near_plane, p.far_plane);
    settings.ApplyLights();
    settings.ApplyAmbient();
    settings.ApplyFog();
    IDirect3DDevice9Ex* device = d3d_device();
    device->SetRenderState(D3DRS_SPECULARENABLE, settings.specular ? TRUE : FALSE);
    device->BeginScene();
    render_field_scene(nullptr, &settings, nullptr, map);
    device->EndScene();
  }
  map->Release();
  return loaded;
}

}  // namespace

int main(int argc, char** argv)
{
  if (argc != 3) {
    std::fprintf(stderr, "usage: fieldview MODEL OUT.png\n");
    return 1;
  }
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  // Mesa's shader cache writes from a thread that may outlive main.
  ::setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
  shader_device shaders;
  services().install(shaders);
  install_field_renderer();
  mount_game_archives();
  if (!create_device()) return 1;
  int status = 0;
  if (!draw_field(model_path(argv[1]))) {
    std::fprintf(stderr, "fieldview: %s could not be loaded\n", argv[1]);
    status = 1;
  } else if (!write_back_buffer(argv[2])) {
    std::fprintf(stderr, "fieldview: %s could not be written\n", argv[2]);
    status = 1;
  }
  D3DObject::ReleaseAll();
  D3DApplication::Destroy();
  return status;
}
