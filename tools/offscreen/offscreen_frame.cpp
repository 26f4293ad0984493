/*
 * Sets up what a tool needs to draw a frame without the game's own start: the archives, a GL
 * window with a Direct3D device on it, and a way to save the back buffer as a PNG. The device is
 * shared through d3d_device(), so create_device must succeed before write_back_buffer is called.
 */
#include "offscreen_frame.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "backends/d3d_app.h"
#include "backends/device_lifetime.h"
#include "foundation/archives.h"
#include "foundation/resource_paths.h"
#include "foundation/utf_text.h"
#include "platform/gl_window.h"
#include "platform/image_write.h"
#include "platform/module.h"
#include "platform/product_identity.h"

namespace offscreen_frame {

void mount_game_archives()
{
  init_path_tables(kMakerAndProduct);
  const std::filesystem::path tools = std::filesystem::path(u16_to_utf8(program_folder()));
  // For a program folder "/game/tools/", the first parent_path drops the trailing separator and
  // the second the last folder, giving "/game".
  const std::filesystem::path game = tools.parent_path().parent_path();
  // Waits until mounting is reported done, so callers can read from the archives straight away;
  // when mount_archives returns false there is no wait.
  if (mount_archives(utf8_to_u16((game / "*.pak").string())))
    while (!archives_mounted()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The window is made on the first call only; later calls reuse it, whatever name or visibility
// they pass.
bool create_device(const char* program, bool visible)
{
  std::string error;
  // The window stays until the process ends: closing it unloads the GL
  // driver, whose last allocations the leak checker could then not name.
  static GlWindow* window = GlWindow::Create(program, kWidth, kHeight, visible, &error).release();
  if (!window || !D3DApp::Create(false)) {
    std::fprintf(stderr, "%s: no device: %s\n", program, error.c_str());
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
    std::fprintf(stderr, "%s: the device could not be made\n", program);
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
  // GetRenderTargetData needs a system memory surface of the back buffer's size and format, so the
  // copy repeats those set in create_device.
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
  // Both pointers start as null, so whichever step failed, just the surfaces obtained are
  // released.
  if (copy) copy->Release();
  if (back) back->Release();
  return written;
}

}  // namespace offscreen_frame
