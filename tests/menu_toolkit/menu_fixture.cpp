/*
 * Prepares the program folder the menu tests draw from and runs single widget frames. SetUp brings
 * up the device, then encodes small images in memory with png() and writes them, with a 64-byte
 * metrics record, through write_program_file(). Tests then call widgets_frame(), which updates the
 * root widgets before it draws them between BeginScene and EndScene.
 */
#include "menu_fixture.h"

#include "foundation/resource_paths.h"
#include "menu_toolkit/widgets.h"
#include "support/program_files.h"

#include <stb_image_write.h>

#include <cstring>
#include <string>

namespace {
// The PNG writer may hand over its output in several pieces, so each is appended to the string
// behind ctx.
void append(void* ctx, void* data, int size)
{
  static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size_t(size));
}
}  // namespace

std::string MenuFixture::png(int w, int h, uint32_t argb)
{
  return png(w, h, [argb](int, int) { return argb; });
}

std::string MenuFixture::png(int w, int h, const std::function<uint32_t(int x, int y)>& argb_at)
{
  std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
  for (size_t i = 0; i < rgba.size(); i += 4) {
    const int p = int(i / 4);
    // Pixels run row by row: with w = 8, p = 10 is x = 2, y = 1.
    const uint32_t argb = argb_at(p % w, p / w);
    // The colour is 0xAARRGGBB, while the encoder wants the bytes in the order R, G, B, A.
    rgba[i] = uint8_t(argb >> 16);
    rgba[i + 1] = uint8_t(argb >> 8);
    rgba[i + 2] = uint8_t(argb);
    rgba[i + 3] = uint8_t(argb >> 24);
  }
  std::string bytes;
  stbi_write_png_to_func(append, &bytes, w, h, 4, rgba.data(), w * 4);
  return bytes;
}

// The leading :: picks the free function; without it this method would call itself without end.
void MenuFixture::write_program_file(const std::string& relative, const std::string& bytes)
{
  ::write_program_file(relative, bytes);
}

void MenuFixture::SetUp()
{
  D3DFixture::SetUp();
  init_path_tables(u"TallimoWorks\\dorvani_3_trial");
  write_program_file("bmp/frame0.png", png(8, 8, kBackgroundColor));
  write_program_file("bmp/frame1.png", png(16, 16, kVerticalEdgeColor));
  write_program_file("bmp/frame2.png", png(16, 16, kHorizontalEdgeColor));
  write_program_file("bmp/frame3.png", png(16, 16, kCornerColor));
  write_program_file("bmp/frame4.png", png(32, 32, 0xFFFFFFFFu));
  write_program_file("bmp/frame5.png", png(32, 16, 0xFFFFFFFFu));
  write_program_file("bmp/balloon.png", png(64, 64, [](int x, int y) { return balloon_cell_color(x / 16, y / 16); }));
  // Corners from the images, insets left 2, top 3, right 4, bottom 1.
  const int32_t metrics[16] = {0, 0, 2, 3, 4, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  // Sixteen 32-bit values make exactly the 64 bytes copied.
  std::string bytes(64, '\0');
  std::memcpy(bytes.data(), metrics, 64);
  write_program_file("data/mainFrame.dat", bytes);
}

void MenuFixture::widgets_frame()
{
  menu2::CWidgets& root = menu2::GetRootWidgets();
  root.Update(1.0 / 60);
  dev()->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0xFF000000, 1.0f, 0);
  dev()->BeginScene();
  root.Draw();
  root.EndDrawFrame();
  dev()->EndScene();
}
